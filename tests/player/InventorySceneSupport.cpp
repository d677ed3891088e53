// The scene suite's fixtures (the test archive, decoding pictures, the loader threads),
// built into this suite as well: the panels load their pictures and fonts through the same
// banks.
#include "tests/scene/SceneTestSupport.cpp"  // NOLINT(bugprone-suspicious-include)
