#pragma once
// What the attic's, the underworld's and the ending's parts of the play-through share with
// their development tests.
#include <string>

namespace playthrough {

// A few frames of these parts are written as PNG files into that folder (none when empty,
// the default), to be looked at by a person.
void saveAtticFramesTo(const std::string& folder);

}  // namespace playthrough
