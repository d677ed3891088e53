#pragma once
// The leak check of a sanitizer build, run by a test itself while the graphics driver is still
// loaded (its own blocks, allocated from code it unloads by exit, would name no library at exit).
#include <string>

namespace testsupport {

// Whether this build has the leak checker (AddressSanitizer's).
bool hasLeakChecker();
// Runs the leak checker now and gives the reports of the leaked blocks that this program's
// own code allocated (a frame of its stack lies in this program); "" when there are none.
std::string leaksOfThisProgram();

}  // namespace testsupport
