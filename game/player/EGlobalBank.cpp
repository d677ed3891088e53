#include "game/player/EGlobalBank.h"

#include <climits>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "engine/core/KPlatform.h"

KObjectList g_GlobalBankList;

namespace {

EGlobalBank::TaskListHook* g_lpTaskListHook = nullptr;

// Every listed entry by its key. The views point into the entries' own keys, which never
// change while they are listed.
std::unordered_map<std::string_view, EGlobalBankEntry*>& keyIndex() {
    static std::unordered_map<std::string_view, EGlobalBankEntry*> index;
    return index;
}

bool isBlankOrLineEnd(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A refused key as the log shows it: cut short, anything unprintable as "?".
std::string shownKey(const char* szKey) {
    if (!szKey) return "(null)";
    std::string shown;
    for (const char* p = szKey; *p && shown.size() < 64; ++p)
        shown += (static_cast<unsigned char>(*p) < 0x20 || *p == 0x7f) ? '?' : *p;
    return shown;
}

bool hasBlankOrLineEnd(const char* szText) {
    for (const char* p = szText; *p; ++p)
        if (isBlankOrLineEnd(*p)) return true;
    return false;
}

// atoi's reading without its undefined overflow: the result saturates.
int readInt(const char* szText) {
    const char* p = szText;
    while (isBlankOrLineEnd(*p)) ++p;
    bool bNegative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    long long nValue = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        nValue = nValue * 10 + (*p - '0');
        if (nValue > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (bNegative) nValue = -nValue;
    if (nValue > INT_MAX) return INT_MAX;
    if (nValue < INT_MIN) return INT_MIN;
    return static_cast<int>(nValue);
}

// The two tests that keep a task, objective or question from being opened again: it reads
// 1 (done), or it exists and reads 0 (open).
bool isOpenOrDone(const char* szKey) {
    return EGlobalBank::getIntValue(szKey, 0) == 1 || EGlobalBank::getIntValue(szKey, -1) == 0;
}

bool isGivenId(const char* szId) { return szId && szId[0]; }

std::string joinKey(const char* szKind, const char* szWorld, const char* szObjective,
                    const char* szQuestion = nullptr) {
    std::string key = szKind;
    key += '_';
    key += szWorld ? szWorld : "";
    key += '_';
    key += szObjective ? szObjective : "";
    if (szQuestion) {
        key += '_';
        key += szQuestion;
    }
    return key;
}

void freeEntry(EGlobalBankEntry* lpEntry) {
    EGlobalBank::unlinkEntry(lpEntry);
    delete lpEntry;
}

}  // namespace

void EGlobalBank::setTaskListHook(TaskListHook* lpHook) { g_lpTaskListHook = lpHook; }

void EGlobalBank::rebuildTaskList() {
    if (g_lpTaskListHook) g_lpTaskListHook->Refresh();
}

EGlobalBankEntry* EGlobalBank::find(const char* szKey) {
    if (!szKey) return nullptr;
    auto& index = keyIndex();
    auto it = index.find(std::string_view(szKey));
    return it == index.end() ? nullptr : it->second;
}

bool EGlobalBank::isValidKey(const char* szKey) {
    return szKey && szKey[0] && strlen(szKey) <= kMaxKeyLength && !hasBlankOrLineEnd(szKey) &&
           strcmp(szKey, kEndKey) != 0;
}

bool EGlobalBank::isValidValue(const char* szValue) { return szValue && !hasBlankOrLineEnd(szValue); }

const char* EGlobalBank::getValue(const char* szKey, const char* szDefault) {
    EGlobalBankEntry* lpEntry = find(szKey);
    return lpEntry ? lpEntry->_szValue.c_str() : szDefault;
}

int EGlobalBank::getIntValue(const char* szKey, int nDefault) {
    EGlobalBankEntry* lpEntry = find(szKey);
    return lpEntry ? readInt(lpEntry->_szValue.c_str()) : nDefault;
}

bool EGlobalBank::hasValue(const char* szKey) { return find(szKey) != nullptr; }

bool EGlobalBank::setValue(const char* szKey, const char* szValue) { return addValue(szKey, szValue, false); }

bool EGlobalBank::addValue(const char* szKey, const char* szValue, bool bTask) {
    if (!szValue) szValue = "";
    // Such a variable would make every later save of the profile unreadable.
    if (!isValidKey(szKey)) {
        KPlatform::writeLog("EGlobalBank: refused the key '%s': empty, longer than %zu bytes, "
                            "reserved, or holding a blank or a line end",
                            shownKey(szKey).c_str(), kMaxKeyLength);
        return false;
    }
    if (!isValidValue(szValue)) {
        KPlatform::writeLog("EGlobalBank: refused a value of '%s' holding a blank or a line end",
                            shownKey(szKey).c_str());
        return false;
    }
    // One lookup: the new entry's own key goes into the index, or finds the entry there.
    EGlobalBankEntry* lpEntry = new EGlobalBankEntry;
    lpEntry->_szKey = szKey;
    auto [it, bAdded] = keyIndex().try_emplace(std::string_view(lpEntry->_szKey), lpEntry);
    if (!bAdded) {
        delete lpEntry;
        it->second->_szValue = szValue;
        return true;
    }
    lpEntry->_szValue = szValue;
    lpEntry->_bTask = bTask;
    g_GlobalBankList.append(lpEntry);
    return true;
}

bool EGlobalBank::removeValue(const char* szKey) {
    EGlobalBankEntry* lpEntry = find(szKey);
    if (!lpEntry) return false;
    freeEntry(lpEntry);
    return true;
}

void EGlobalBank::removeValuesContaining(const char* szText) {
    if (!szText) return;
    EGlobalBankEntry* lpEntry = nullptr;
    bool bMore = g_GlobalBankList.getFirst(lpEntry);
    while (bMore) {
        EGlobalBankEntry* lpCurrent = lpEntry;
        bMore = g_GlobalBankList.getNext(lpEntry);
        const char* szKey = lpCurrent->_szKey.c_str();
        if (strstr(szKey, szText) && strcmp(szKey, szText) != 0) freeEntry(lpCurrent);
    }
}

void EGlobalBank::unlinkEntry(EGlobalBankEntry* lpEntry) {
    if (!lpEntry) return;
    auto& index = keyIndex();
    auto it = index.find(std::string_view(lpEntry->_szKey));
    if (it != index.end() && it->second == lpEntry) index.erase(it);
    g_GlobalBankList.remove(lpEntry);
    lpEntry->_lpNext = nullptr;
    lpEntry->_lpPrev = nullptr;
}

void EGlobalBank::Reserve(size_t nVariables) { keyIndex().reserve(nVariables); }

void EGlobalBank::CleanUp() {
    keyIndex().clear();
    EGlobalBankEntry* lpEntry = nullptr;
    while (g_GlobalBankList.getFirst(lpEntry)) {
        g_GlobalBankList.remove(lpEntry);
        delete lpEntry;
    }
}

void EGlobalBank::AddTask(const char* szKey) {
    if (isOpenOrDone(szKey)) return;
    addValue(szKey, "0", true);
    rebuildTaskList();
}

void EGlobalBank::ResolveTask(const char* szKey) {
    setValue(szKey, "1");
    rebuildTaskList();
}

void EGlobalBank::AddObjective(const char* szWorld, const char* szObjective) {
    K_ASSERT(isGivenId(szWorld));
    K_ASSERT(isGivenId(szObjective));
    std::string key = joinKey("objective", szWorld, szObjective);
    if (isOpenOrDone(key.c_str())) return;
    addValue(key.c_str(), "0", true);
    if (g_lpTaskListHook) g_lpTaskListHook->ShowNewObjective(key.c_str());
    rebuildTaskList();
}

void EGlobalBank::ResolveObjective(const char* szWorld, const char* szObjective) {
    setValue(joinKey("objective", szWorld, szObjective).c_str(), "1");
    removeValuesContaining(joinKey("question", szWorld, szObjective).c_str());
    rebuildTaskList();
}

bool EGlobalBank::IsObjectiveResolved(const char* szWorld, const char* szObjective) {
    return getIntValue(joinKey("objective", szWorld, szObjective).c_str(), 0) == 1;
}

void EGlobalBank::AddQuestion(const char* szWorld, const char* szObjective, const char* szQuestion) {
    K_ASSERT(isGivenId(szWorld));
    K_ASSERT(isGivenId(szObjective));
    K_ASSERT(isGivenId(szQuestion));
    std::string key = joinKey("question", szWorld, szObjective, szQuestion);
    if (isOpenOrDone(key.c_str())) return;
    addValue(key.c_str(), "0", true);
    rebuildTaskList();
}

void EGlobalBank::ResolveQuestion(const char* szWorld, const char* szObjective, const char* szQuestion) {
    K_ASSERT(isGivenId(szWorld));
    K_ASSERT(isGivenId(szObjective));
    K_ASSERT(isGivenId(szQuestion));
    removeValue(joinKey("question", szWorld, szObjective, szQuestion).c_str());
    rebuildTaskList();
}
