#pragma once
// Helpers of the living-room tests: the story player, and the profiles the chapter starts from.
#include <string>
#include <utility>
#include <vector>

#include "tests/support/StoryDriver.h"

namespace livingtest {

using Values = storytest::Values;

using Living = storytest::Story;

// Long frames: the chapter's cut-scenes, lines and waits pass in few frames.
gamedriver::Options longFrames();
// Where the first chapter of the house ends: the living-room door open, the small rooms
// searched, the objective of the ghost's contact given.
Values endOfFirstChapter();
// A prepared profile that resumes in that scene with these values added.
Values profile(const std::string& scene, Values values);
// The inventory value that holds these items (one part each).
std::string inventory(const std::vector<std::string>& items);

}  // namespace livingtest
