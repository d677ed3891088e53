#include "game/player/EGlobalBank.h"

#include <climits>
#include <cstring>
#include <string_view>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/KPlatform.h"

KObjectList g_GlobalBankList;

namespace {

EGlobalBank::TaskListHook* g_lpTaskListHook = nullptr;

// Storage kept from a larger bank is given back once it is this many times more than the
// next bank asks for.
constexpr size_t kKeptFactor = 4;

// Every listed entry by its key: open addressing with linear probing over one array of
// slots, each holding a key's hash and its entry (null: free). A lookup reads one or two
// neighbouring slots and, only when the hashes agree, the entry's key; adding allocates
// nothing until the array doubles. Removal shifts the following slots of the run back, so
// no slot is ever marked as deleted. Keys are the entries' own, which never change while
// they are listed.
class KeyIndex {
public:
    static size_t hashOf(std::string_view key) { return std::hash<std::string_view>()(key); }

    EGlobalBankEntry* find(std::string_view key, size_t nHash) const {
        if (_slots.empty()) return nullptr;
        for (size_t i = nHash & _nMask;; i = (i + 1) & _nMask) {
            const Slot& slot = _slots[i];
            if (!slot.lpEntry) return nullptr;
            if (slot.nHash == nHash && slot.lpEntry->_szKey == key) return slot.lpEntry;
        }
    }

    // The entry's key is not listed yet.
    void insert(EGlobalBankEntry* lpEntry, size_t nHash) {
        if (_nCount + 1 > _slots.size() / 4 * 3) reserve(_nCount + 1);
        place(Slot{nHash, lpEntry});
        ++_nCount;
    }

    void erase(const EGlobalBankEntry* lpEntry) {
        if (_slots.empty()) return;
        size_t i = hashOf(lpEntry->_szKey) & _nMask;
        while (_slots[i].lpEntry != lpEntry) {
            if (!_slots[i].lpEntry) return;  // not listed
            i = (i + 1) & _nMask;
        }
        // Each later slot of the run whose home is not between the hole and itself moves
        // into the hole, so that every key stays reachable from its home slot.
        for (size_t j = (i + 1) & _nMask; _slots[j].lpEntry; j = (j + 1) & _nMask) {
            const size_t nHome = _slots[j].nHash & _nMask;
            const bool bStays = i <= j ? (i < nHome && nHome <= j) : (i < nHome || nHome <= j);
            if (bStays) continue;
            _slots[i] = _slots[j];
            i = j;
        }
        _slots[i] = Slot{};
        --_nCount;
    }

    // Room for nKeys without growing: the array stays at most three quarters full. With
    // bFit, an empty index kept from a larger bank is given back when it is far larger than
    // asked for.
    void reserve(size_t nKeys, bool bFit = false) {
        if (!bFit && nKeys <= _slots.size() / 4 * 3) return;
        size_t nCapacity = kMinSlots;
        while (nKeys > nCapacity / 4 * 3) nCapacity *= 2;
        const bool bShrink = bFit && _nCount == 0 && nCapacity * kKeptFactor < _slots.size();
        if (nCapacity <= _slots.size() && !bShrink) return;
        std::vector<Slot> old(nCapacity);
        old.swap(_slots);
        _nMask = nCapacity - 1;
        for (const Slot& slot : old)
            if (slot.lpEntry) place(slot);
    }

    void prefetch(size_t nHash) const {
        if (!_slots.empty()) __builtin_prefetch(&_slots[nHash & _nMask]);
    }

    // Forgets every key. The array is kept for the next bank, which is most often a restore
    // of about the same size.
    void clear() {
        std::fill(_slots.begin(), _slots.end(), Slot{});
        _nCount = 0;
    }

private:
    static constexpr size_t kMinSlots = 16;

    struct Slot {
        size_t nHash = 0;
        EGlobalBankEntry* lpEntry = nullptr;
    };

    void place(const Slot& slot) {
        size_t i = slot.nHash & _nMask;
        while (_slots[i].lpEntry) i = (i + 1) & _nMask;
        _slots[i] = slot;
    }

    std::vector<Slot> _slots;
    size_t _nMask = 0;
    size_t _nCount = 0;
};

KeyIndex& keyIndex() {
    static KeyIndex index;
    return index;
}

// The storage of the entries: blocks of entry-sized places. A block's places are handed out
// in address order, a deleted entry's place is chained for the next one. A profile's worth
// of entries costs one allocation instead of one each, and deleting them touches no
// allocator until the last one goes, which gives every block back.
class EntryPool {
public:

    void* take() {
        void* lpPlace;
        if (_lpFree) {
            lpPlace = _lpFree;
            _lpFree = _lpFree->lpNext;
            --_nFree;
        } else {
            if (_nUnused == 0) addBlock(std::max<size_t>(kMinBlock, _nLive / 2));
            lpPlace = _lpUnused++;
            --_nUnused;
        }
        ++_nLive;
        return lpPlace;
    }

    void give(void* lpStorage) {
        Place* lpPlace = static_cast<Place*>(lpStorage);
        lpPlace->lpNext = _lpFree;
        _lpFree = lpPlace;
        ++_nFree;
        --_nLive;
    }

    // Room for nEntries live entries in all without another block. With bFit, blocks with no
    // entry left, kept for the next bank, are given back when they are far more than asked
    // for.
    void reserve(size_t nEntries, bool bFit = false) {
        if (bFit && _nLive == 0 && nEntries * kKeptFactor < _nFree + _nUnused) releaseBlocks();
        const size_t nRoom = _nLive + _nFree + _nUnused;
        if (nEntries > nRoom) addBlock(nEntries - nRoom);
    }

private:
    static constexpr size_t kMinBlock = 64;
    union Place {
        Place* lpNext;
        alignas(EGlobalBankEntry) unsigned char storage[sizeof(EGlobalBankEntry)];
    };

    void addBlock(size_t nPlaces) {
        // The last block's places not handed out yet are chained first.
        for (; _nUnused > 0; --_nUnused) {
            Place* lpPlace = _lpUnused++;
            lpPlace->lpNext = _lpFree;
            _lpFree = lpPlace;
            ++_nFree;
        }
        _blocks.emplace_back(new Place[nPlaces]);
        _lpUnused = _blocks.back().get();
        _nUnused = nPlaces;
    }

    void releaseBlocks() {
        _blocks.clear();
        _lpFree = nullptr;
        _nFree = 0;
        _lpUnused = nullptr;
        _nUnused = 0;
    }

    std::vector<std::unique_ptr<Place[]>> _blocks;
    Place* _lpFree = nullptr;  // deleted entries' places
    size_t _nFree = 0;
    Place* _lpUnused = nullptr;  // the newest block's places never handed out
    size_t _nUnused = 0;
    size_t _nLive = 0;
};

// Never destroyed: entries still listed at exit keep their places.
EntryPool& entryPool() {
    static EntryPool* lpPool = new EntryPool;
    return *lpPool;
}

constexpr bool isBlankOrLineEnd(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A refused key as the log shows it: cut short, anything unprintable as "?".
std::string shownKey(std::string_view key) {
    std::string shown;
    for (size_t i = 0; i < key.size() && shown.size() < 64; ++i)
        shown += (static_cast<unsigned char>(key[i]) < 0x20 || key[i] == 0x7f) ? '?' : key[i];
    return shown;
}

// The characters no key or value may hold, one flag a byte value. A zero byte counts too:
// the key or value would end there in every C string.
struct RefusedCharacters {
    bool bRefused[256] = {};
    constexpr RefusedCharacters() {
        for (int c = 0; c < 256; ++c) bRefused[c] = c == 0 || isBlankOrLineEnd(static_cast<char>(c));
    }
};
constexpr RefusedCharacters kRefused;

// One table look-up a character: a restore checks every byte of hundreds of thousands.
bool hasBlankOrLineEnd(std::string_view text) {
    for (char c : text)
        if (kRefused.bRefused[static_cast<unsigned char>(c)]) return true;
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

void* EGlobalBankEntry::operator new(size_t nSize) {
    if (nSize != sizeof(EGlobalBankEntry)) return ::operator new(nSize);  // a derived class
    return entryPool().take();
}

void EGlobalBankEntry::operator delete(void* lpEntry, size_t nSize) {
    if (!lpEntry) return;
    if (nSize != sizeof(EGlobalBankEntry)) return ::operator delete(lpEntry);
    entryPool().give(lpEntry);
}

void EGlobalBank::setTaskListHook(TaskListHook* lpHook) { g_lpTaskListHook = lpHook; }

void EGlobalBank::rebuildTaskList() {
    if (g_lpTaskListHook) g_lpTaskListHook->Refresh();
}

EGlobalBankEntry* EGlobalBank::find(const char* szKey) {
    if (!szKey) return nullptr;
    const std::string_view key(szKey);
    return keyIndex().find(key, KeyIndex::hashOf(key));
}

bool EGlobalBank::isValidKey(const char* szKey) { return szKey && isValidKey(std::string_view(szKey)); }

bool EGlobalBank::isValidKey(std::string_view key) {
    return !key.empty() && key.size() <= kMaxKeyLength && !hasBlankOrLineEnd(key) && key != kEndKey;
}

bool EGlobalBank::isValidValue(const char* szValue) { return szValue && isValidValue(std::string_view(szValue)); }

bool EGlobalBank::isValidValue(std::string_view value) { return !hasBlankOrLineEnd(value); }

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
    if (!szKey) {
        KPlatform::writeLog("EGlobalBank: refused the key '(null)'");
        return false;
    }
    return addValue(std::string_view(szKey), std::string_view(szValue ? szValue : ""), bTask);
}

bool EGlobalBank::addValue(std::string_view key, std::string_view value, bool bTask) {
    if (!isAcceptable(key, value)) return false;
    addChecked(key, value, bTask, KeyIndex::hashOf(key));
    return true;
}

void EGlobalBank::addValues(const EGlobalBankValue* lpValues, size_t nCount) {
    const size_t nAtMost = static_cast<size_t>(g_GlobalBankList.getCount()) + nCount;
    keyIndex().reserve(nAtMost);
    entryPool().reserve(nAtMost);
    // The index slots of the next few keys are fetched while this one is added: the
    // lookups of a large profile wait for memory together rather than one by one.
    constexpr size_t kAhead = 16;
    size_t hashes[kAhead];
    const KeyIndex& index = keyIndex();
    for (size_t i = 0; i < nCount && i < kAhead; ++i) {
        hashes[i] = KeyIndex::hashOf(lpValues[i].key);
        index.prefetch(hashes[i]);
    }
    for (size_t i = 0; i < nCount; ++i) {
        const size_t nHash = hashes[i % kAhead];
        if (i + kAhead < nCount) {
            hashes[i % kAhead] = KeyIndex::hashOf(lpValues[i + kAhead].key);
            index.prefetch(hashes[i % kAhead]);
        }
        const EGlobalBankValue& v = lpValues[i];
        if (isAcceptable(v.key, v.value)) addChecked(v.key, v.value, v.bTask, nHash);
    }
}

bool EGlobalBank::isAcceptable(std::string_view key, std::string_view value) {
    // Such a variable would make every later save of the profile unreadable.
    if (!isValidKey(key)) {
        KPlatform::writeLog("EGlobalBank: refused the key '%s': empty, longer than %zu bytes, "
                            "reserved, or holding a blank or a line end",
                            shownKey(key).c_str(), kMaxKeyLength);
        return false;
    }
    if (!isValidValue(value)) {
        KPlatform::writeLog("EGlobalBank: refused a value of '%s' holding a blank or a line end",
                            shownKey(key).c_str());
        return false;
    }
    return true;
}

void EGlobalBank::addChecked(std::string_view key, std::string_view value, bool bTask, size_t nHash) {
    KeyIndex& index = keyIndex();
    if (EGlobalBankEntry* lpEntry = index.find(key, nHash)) {
        lpEntry->_szValue.assign(value);
        return;
    }
    EGlobalBankEntry* lpEntry = new EGlobalBankEntry(key, value, bTask);
    index.insert(lpEntry, nHash);
    g_GlobalBankList.append(lpEntry);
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
    keyIndex().erase(lpEntry);
    g_GlobalBankList.remove(lpEntry);
    lpEntry->_lpNext = nullptr;
    lpEntry->_lpPrev = nullptr;
}

void EGlobalBank::Reserve(size_t nVariables) {
    keyIndex().reserve(nVariables, true);
    entryPool().reserve(nVariables, true);
}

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
