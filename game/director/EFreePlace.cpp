/*
 * Finds where on screen the HUD can put a text so that it covers none of the pictures the given
 * scenes show. Each query walks the global object container list and keeps the visible image nodes
 * that belong to one of the scenes by name and are not screen-sized backgrounds. pictureAt
 * hit-tests a point against those pictures. clearest scores candidate rectangles by the area they
 * share with the pictures and with extra rectangles to avoid.
 */
#include "game/director/EFreePlace.h"

#include <algorithm>
#include <string>

#include "game/scene/EObjectContainer.h"
#include "game/scene/EScene.h"
#include "game/scene/SceneObjectImage.h"

namespace freeplace {

namespace {

// A picture as large as the screen is the place's background (or a veil over it).
constexpr int kBackgroundWidth = 1000, kBackgroundHeight = 500;

bool shownIn(EObjectContainerNode* p, const std::vector<EScene*>& scenes) {
    if (p->_nType != SCENEOBJECT_IMAGE || !p->_lpImage) return false;
    const bool bOfThem = std::any_of(scenes.begin(), scenes.end(),
                                     [&](EScene* lpScene) { return lpScene && p->_strSceneName == lpScene->GetName(); });
    SceneObjectImage* lpImage = p->_lpImage;
    if (!bOfThem || !lpImage->IsVisible() || !lpImage->GetFile()[0]) return false;
    // A picture counts unless it is at least 1000 wide and 500 tall: a 1000 by 300 banner is kept,
    // and a 1000 by 500 background is not.
    return lpImage->GetWidth() < kBackgroundWidth || lpImage->GetHeight() < kBackgroundHeight;
}

Rect rectOf(SceneObjectImage* lpImage) {
    const float x = lpImage->GetX(), y = lpImage->GetY();
    return {x, y, x + float(lpImage->GetWidth()), y + float(lpImage->GetHeight())};
}

// The length of the overlap of two spans, never negative: [0,10] and [5,20] give 5, and [0,10] and
// [12,20] give 0.
float overlap(float a1, float a2, float b1, float b2) { return std::max(0.0f, std::min(a2, b2) - std::max(a1, b1)); }

// The rectangles of the shown pictures, read once for all the candidates of a placement.
std::vector<Rect> shownPictures(const std::vector<EScene*>& scenes) {
    std::vector<Rect> pictures;
    for (EObjectContainerNode* p = g_ObjectContainerList._lpFirst; p; p = p->_lpNext)
        if (shownIn(p, scenes)) pictures.push_back(rectOf(p->_lpImage));
    return pictures;
}

}  // namespace

bool pictureAt(float x, float y, const std::vector<EScene*>& scenes, Rect& r) {
    bool bFound = false;
    for (const Rect& picture : shownPictures(scenes)) {
        // The x2 and y2 edges lie outside the rectangle, so a point on a shared edge hits only the
        // picture to its right or below.
        if (x < picture.x1 || y < picture.y1 || x >= picture.x2 || y >= picture.y2) continue;
        r = picture;  // a later one lies over it
        bFound = true;
    }
    return bFound;
}

float sharedArea(const Rect& a, const Rect& b) { return overlap(a.x1, a.x2, b.x1, b.x2) * overlap(a.y1, a.y2, b.y1, b.y2); }

int clearest(const std::vector<Rect>& candidates, const std::vector<EScene*>& scenes, const std::vector<Rect>& avoid) {
    const std::vector<Rect> pictures = shownPictures(scenes);
    int nBest = -1;
    float fBest = 0;
    for (size_t i = 0; i < candidates.size(); i++) {
        float fArea = 0;
        for (const Rect& r : pictures) fArea += sharedArea(candidates[i], r);
        for (const Rect& r : avoid) fArea += sharedArea(candidates[i], r);
        // A candidate that touches nothing ends the search at once. Otherwise only a strictly
        // smaller sum replaces the best, so ties keep the earlier candidate: sums 40, 10, 10 give
        // index 1. An empty candidate list gives -1.
        if (fArea <= 0) return int(i);
        if (nBest < 0 || fArea < fBest) nBest = int(i), fBest = fArea;
    }
    return nBest;
}

}  // namespace freeplace
