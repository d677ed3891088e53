#pragma once
// Objects that a place moves itself: a heavy stone that slides from where the scene file
// puts it, a figure set down on a given spot.
class EScene;

namespace location {

// Puts the object back where its scene file places it, then shifts it by dx and a vertical
// tremor in [-1, 1) pixels (a new draw at each call). A scene without that object is left
// alone: false, with a log line.
bool slideFromStart(EScene& scene, const char* szObject, float dx);
// Puts the object's top-left corner (and its picture) at (x, y). False, with a log line,
// when the scene has no such object.
bool placeObjectAt(EScene& scene, const char* szObject, float x, float y);

}  // namespace location
