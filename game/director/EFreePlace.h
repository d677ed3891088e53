#pragma once
// Where the HUD writes its own texts (the new objective's banner, the line under the pointer):
// on a part of the screen that none of the place's pictures lies on, so that the text hides
// nothing written on them. The place is the scene shown, or the close-up and the scene shown
// behind it; its backgrounds (as large as the screen) are no pictures to keep clear of.
#include <vector>

class EScene;

namespace freeplace {

struct Rect {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The topmost shown picture (not a background) at (x, y): its rectangle; false for none.
bool pictureAt(float x, float y, const std::vector<EScene*>& scenes, Rect& r);

// The area two rectangles share.
float sharedArea(const Rect& a, const Rect& b);

// The first of the rectangles that no shown picture of those scenes (and none of `avoid`)
// covers, else the one covered least (each picture's share counted); -1 for none.
int clearest(const std::vector<Rect>& candidates, const std::vector<EScene*>& scenes,
             const std::vector<Rect>& avoid = {});

}  // namespace freeplace
