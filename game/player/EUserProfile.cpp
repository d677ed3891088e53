/*
 * Keeps a player's name in a fixed-size field and checks whether a name may name a player and its
 * files.
 */
#include "game/player/EUserProfile.h"

#include <cstring>

EUserProfile::EUserProfile(const char* szName) { setName(szName); }

void EUserProfile::setName(const char* szName) {
    memset(_szName, 0, sizeof(_szName));
    // The field is zeroed first and strncpy copies at most 15 bytes, so the 16th byte stays 0 and
    // a longer name is cut to its first 15 bytes.
    if (szName) strncpy(_szName, szName, kMaxNameLength);
}

bool EUserProfile::isValidName(const char* szName) {
    if (!szName) return false;
    // strnlen stops at 16, so an overlong name is rejected without scanning past that length.
    size_t nLength = strnlen(szName, kMaxNameLength + 1);
    if (nLength == 0 || nLength > kMaxNameLength) return false;
    if (strcmp(szName, ".") == 0 || strcmp(szName, "..") == 0) return false;
    for (const char* p = szName; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
    }
    return true;
}
