/*
 * Gives the banner maker a body: 1 for any text pointer, 0 for null.
 */
#include "game/player/Banner.h"

namespace {
int helper(int n) { return n; }
}  // namespace

int MakeBanner(const char* szText) {
    return szText ? helper(1) : 0;
}
