// The clip maker of tools/makevideo, built into the suite so tests make their own clips.
#include "tools/makevideo/VideoMaker.cpp"
