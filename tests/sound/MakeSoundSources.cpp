// makesound's signal and encoder code, built into the suite so that the fixtures are made
// the way the demo data is.
#include "tools/makesound/OggVorbisWriter.cpp"
#include "tools/makesound/Signal.cpp"
