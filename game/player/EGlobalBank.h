#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/KObjectList.h"
#include "engine/core/KObjectListable.h"

// One game-state variable: a key, a text value and the task flag that lets the task list
// show it. Keys are unique and at most 255 bytes; neither keys nor values hold blanks or
// line ends (the profile file separates its fields by blanks and its variables by lines).
class EGlobalBankEntry : public KObjectListable {
public:
    EGlobalBankEntry() = default;
    EGlobalBankEntry(std::string_view key, std::string_view value, bool bTask)
        : _szKey(key), _szValue(value), _bTask(bTask) {}

    std::string _szKey;
    std::string _szValue;
    bool _bTask = false;

    // Entries live in blocks of the bank's own (EGlobalBank::Reserve makes one block for a
    // whole profile), given back when the last entry is deleted. new and delete work as
    // usual; like the bank, on the main thread only.
    static void* operator new(size_t nSize);
    static void operator delete(void* lpEntry, size_t nSize);
};

// A variable as a restored profile gives it: views into the caller's text.
struct EGlobalBankValue {
    std::string_view key;
    std::string_view value;
    bool bTask = false;
};

// The list of every variable, in the order of first creation: the order the profile is
// written and read back in. Entries are EGlobalBankEntry; the bank owns them. Readers such
// as the task list walk it with getFirst and getNext; only the bank's own operations add or
// take out entries, so that its index by key stays true to the list.
extern KObjectList g_GlobalBankList;

// The global game-state bank: the whole saved progress of the current player. It has no
// instance; every operation works on g_GlobalBankList, with an index by key beside it so
// that a lookup costs the same for a few hundred variables as for a restored profile of
// hundreds of thousands. Main thread only.
class EGlobalBank {
public:
    // Longest key; values have no limit of their own (the diary grows with the game).
    static constexpr size_t kMaxKeyLength = 255;

    // The bank's view of the notebook's task list. The director's notebook plugs its task
    // list in with setTaskListHook once it exists and takes it out (null) before it goes;
    // while none is plugged in, the task operations change the variables and rebuild
    // nothing.
    class TaskListHook {
    public:
        virtual ~TaskListHook() = default;
        // Rebuilds the objective and question lines from the flagged variables
        // (ETaskList::Refresh).
        virtual void Refresh() = 0;
        // A new objective was opened under this key (ETaskList::ShowNewObjective: the
        // banner, when the objective was not listed yet).
        virtual void ShowNewObjective(const char* szObjectiveKey) = 0;
    };
    static void setTaskListHook(TaskListHook* lpHook);

    // The value, or szDefault when there is no such variable. The text belongs to the bank
    // and stays valid until the variable is changed or removed.
    static const char* getValue(const char* szKey, const char* szDefault);
    // The value read as a decimal integer (leading blanks, an optional sign, the digits up
    // to the first other character; no digits read 0; out of range saturates), or nDefault
    // when there is no such variable.
    static int getIntValue(const char* szKey, int nDefault);
    static bool hasValue(const char* szKey);
    // Replaces the value of a variable (place and flag kept) or appends a new one with the
    // flag clear. A key or value the profile could not hold is refused with a log line:
    // false, nothing changes.
    static bool setValue(const char* szKey, const char* szValue);
    // An existing key: exactly setValue (the flag given is ignored). Otherwise appends a new
    // variable with that flag. Refuses as setValue does.
    static bool addValue(const char* szKey, const char* szValue, bool bTask);
    static bool addValue(std::string_view key, std::string_view value, bool bTask);
    // addValue for each variable in turn (a restored profile): the same result and refusals,
    // at a fraction of the cost for hundreds of thousands.
    static void addValues(const EGlobalBankValue* lpValues, size_t nCount);
    // Removes and frees the variable; false when there was none.
    static bool removeValue(const char* szKey);
    // Removes and frees every variable whose key contains szText but is not equal to it.
    static void removeValuesContaining(const char* szText);
    // Takes the entry out of the list without freeing it (the caller owns it then).
    static void unlinkEntry(EGlobalBankEntry* lpEntry);
    // Removes and frees every variable.
    static void CleanUp();
    // Makes room for that many variables in all, so that adding a whole profile's
    // variables never rebuilds the index or allocates on the way. Room kept from a far
    // larger bank, now empty, is given back.
    static void Reserve(size_t nVariables);

    // Opens a task "0" with the flag set, unless the variable already reads 1 or 0; then
    // rebuilds the task list.
    static void AddTask(const char* szKey);
    // Sets the variable to "1" (created without the flag when missing); rebuilds.
    static void ResolveTask(const char* szKey);
    // "objective_<world>_<objective>": opened once with the flag set, with the banner and a
    // rebuild. Empty or missing ids are a programming error (fatal assertion).
    static void AddObjective(const char* szWorld, const char* szObjective);
    // Sets the objective to "1" and removes every variable whose key contains
    // "question_<world>_<objective>" (also the questions of any objective of the world
    // whose id begins with this one); rebuilds.
    static void ResolveObjective(const char* szWorld, const char* szObjective);
    static bool IsObjectiveResolved(const char* szWorld, const char* szObjective);
    // "question_<world>_<objective>_<question>": opened once ("0", flag set); rebuilds.
    static void AddQuestion(const char* szWorld, const char* szObjective, const char* szQuestion);
    // Removes the question's variable; rebuilds.
    static void ResolveQuestion(const char* szWorld, const char* szObjective, const char* szQuestion);

    // Whether the profile file can hold this key or value (see EGlobalBankEntry).
    static bool isValidKey(const char* szKey);
    static bool isValidKey(std::string_view key);
    static bool isValidValue(const char* szValue);
    static bool isValidValue(std::string_view value);

    // The key that closes a profile file; no variable may have it.
    static constexpr const char* kEndKey = "__end_save__";

private:
    static EGlobalBankEntry* find(const char* szKey);
    // The refusals of addValue, with their log lines.
    static bool isAcceptable(std::string_view key, std::string_view value);
    // Adds or replaces an acceptable variable whose key hashes to nHash.
    static void addChecked(std::string_view key, std::string_view value, bool bTask, size_t nHash);
    static void rebuildTaskList();
};
