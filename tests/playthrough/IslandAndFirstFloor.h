#pragma once
// The island and first-floor part of the play-through (playIslandAndFirstFloor in
// PlayThrough.h) saves a few of the frames a player sees into that folder as PNG files,
// when one is given; an empty folder (the default) saves none.
#include <string>

namespace playthrough {

void saveFramesIn(const std::string& folder);

}  // namespace playthrough
