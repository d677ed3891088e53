// The loader fixtures of the scene suite (a data archive made on the spot, decoding
// pictures, the loader's globals put back between tests), compiled into this suite as well
// for the emitter bank's tests, which need the loader threads and the picture bank.
#include "tests/scene/SceneTestSupport.cpp"  // NOLINT(bugprone-suspicious-include)
