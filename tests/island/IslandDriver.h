#pragma once
// The island tests play with the story player and its prepared profiles.
#include "tests/support/StoryDriver.h"

namespace islandtest {

using Island = storytest::Story;

inline storytest::Values profile(const std::string& scene, storytest::Values values) {
    return storytest::profile(scene, std::move(values));
}

}  // namespace islandtest
