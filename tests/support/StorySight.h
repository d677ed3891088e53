#pragma once
// What a player's eyes need before a story step: the thing the step clicks, or uses an item
// on, is drawn at that moment as a picture of its own with a caption, and an exit is drawn as
// a picture whose caption says where it leads. Judged from the scene objects' state and the
// demo data's picture lists (the captions the pictures are made with), without rasterizing a
// frame: a bare zone, a hidden picture, a picture under another one or an uncaptioned one is
// nothing a player can find; a glint (casual mode) does not count.
#include <string>

class EScene;

namespace storysight {

// The caption written on the picture at that path inside the pak ("pictures/house/x.png"),
// from the picture lists of the data sources; empty when the lists make no such picture or
// write nothing on it.
std::string captionOf(const std::string& picture);

// The captions of the backgrounds a scene file draws: the words a player knows the place by.
std::string placeCaptions(const std::string& scene);

// "" when `object` (the topmost image of that name: a close-up's own over its scene's) is
// drawn there for a player to click: visible, a picture of its own with a caption, its
// middle (where a player clicks it) under no later picture that takes the click there, and
// no later picture hiding it whole. `destination`, when not empty, makes it an exit whose
// caption must also name that place by a word of the place's own captions. Otherwise the
// reason it is not.
std::string undrawnReason(const std::string& object, const std::string& destination = "");

// Where the topmost image of that name leads when it is an exit, else "".
std::string exitOf(const std::string& object);

// The universe of the scene that holds `object` ("house", "inca", ..., "none"), or "".
std::string universeOf(const std::string& object);

}  // namespace storysight
