#pragma once
// Helpers of the game tests: pictures of the demo data, pixel comparison, scene files.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/d3d9/Image.h"

namespace shelltest {

// The pixel (x, y) of a picture of the data (from the mounted archives), as ARGB.
uint32_t dataPixel(const std::string& path, int x, int y);
// Whether two ARGB colours differ by at most nTolerance in each of red, green and blue.
bool near(uint32_t a, uint32_t b, int nTolerance = 3);
// Whether the log holds these messages in this order (others may come between).
bool logHasInOrder(const std::vector<std::string>& lines);
// Counts the log messages that start with `prefix`.
int countLogStarting(const std::string& prefix);

}  // namespace shelltest
