// The recording text face of the box tests, shared rather than copied: the tutorial box lays
// its text boxes out through it.
#include "tests/player/BoxTestDoubles.cpp"  // NOLINT(bugprone-suspicious-include)
