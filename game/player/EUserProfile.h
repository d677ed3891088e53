#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/KObjectListable.h"

// One player record: a member of g_PlayerList, or the separate current player
// (g_lpCurrentPlayer), whose name names the profile files.
class EUserProfile : public KObjectListable {
public:
    static constexpr size_t kMaxNameLength = 15;

    // Links cleared, the name copied (at most 15 bytes), not selected.
    explicit EUserProfile(const char* szName);
    // Clears the name field and copies at most 15 bytes of szName into it.
    void setName(const char* szName);

    // Whether a name may name a player and its files: 1 to 15 bytes, no "/", "\" or
    // control character, neither "." nor "..". Blanks are allowed. Anything else must
    // never become a path; whoever takes a name from outside (the new-player window,
    // "settings.ini", a file name) checks it here.
    static bool isValidName(const char* szName);

    char _szName[kMaxNameLength + 1] = {};
    uint8_t _bSelected = 0;
};
