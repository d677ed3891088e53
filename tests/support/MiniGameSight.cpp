#include "tests/support/MiniGameSight.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/KImageBuffer.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"

namespace minigamesight {

namespace {

// Per channel, 0..255; a difference below this is the same colour to the eye (and covers
// the rasterizer's rounding between two draws of one picture).
constexpr int kChannelStep = 24;
// Sum of the three channels' mean differences between a place and its surroundings.
constexpr double kPlaceContrast = 90;
// A caption on a plate of its own may stand out little from its surroundings as a whole (the
// plate reaches past the place): its strokes do, dark on light or light on dark. Brightness is
// the sum of the three channels; each of the two sides covers at least a tenth of the place.
constexpr int kStrokeSpread = 300;
constexpr int kStrokeBand = 60;

bool inside(const platform::d3d9::Image& f, int x, int y) {
    return x >= 0 && y >= 0 && x < int(f.width) && y < int(f.height);
}

int channel(uint32_t argb, int shift) { return int((argb >> shift) & 0xFF); }

std::string at(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

}  // namespace

bool showsPiece(const platform::d3d9::Image& shown, const platform::d3d9::Image& bare, int x, int y,
                std::string& why) {
    if (shown.width != bare.width || shown.height != bare.height || !inside(shown, x, y)) {
        why = "the point " + at(x, y) + " is off the screen";
        return false;
    }
    int differing = 0, counted = 0;
    for (int dy = -3; dy <= 3; dy++)
        for (int dx = -3; dx <= 3; dx++) {
            if (!inside(shown, x + dx, y + dy)) continue;
            counted++;
            const uint32_t a = shown.argb(uint32_t(x + dx), uint32_t(y + dy));
            const uint32_t b = bare.argb(uint32_t(x + dx), uint32_t(y + dy));
            for (int shift : {0, 8, 16})
                if (std::abs(channel(a, shift) - channel(b, shift)) > kChannelStep) {
                    differing++;
                    break;
                }
        }
    // A fifth of the square: a piece, or a caption's strokes; a piece whose picture is blank
    // or missing changes no pixel.
    if (5 * differing >= counted) return true;
    why = "nothing of the game is drawn at " + at(x, y) + " (" + std::to_string(differing) + " of " +
          std::to_string(counted) + " pixels differ from the background)";
    return false;
}

// Whether the brightnesses hold two far-apart sides, each large enough to be strokes or ground.
bool holdsStrokes(const std::vector<int>& brightness) {
    if (brightness.empty()) return false;
    const auto [lo, hi] = std::minmax_element(brightness.begin(), brightness.end());
    if (*hi - *lo < kStrokeSpread) return false;
    size_t dark = 0, light = 0;
    for (int b : brightness) {
        if (b <= *lo + kStrokeBand) dark++;
        if (b >= *hi - kStrokeBand) light++;
    }
    return 10 * dark >= brightness.size() && 10 * light >= brightness.size();
}

bool showsPlace(const platform::d3d9::Image& frame, int x, int y, int nRadius, std::string& why) {
    double disc[3] = {0, 0, 0}, ring[3] = {0, 0, 0};
    std::vector<int> discBrightness;
    int nDisc = 0, nRing = 0;
    const double r = nRadius;
    const int reach = int(std::ceil(2 * r));
    for (int dy = -reach; dy <= reach; dy++)
        for (int dx = -reach; dx <= reach; dx++) {
            if (!inside(frame, x + dx, y + dy)) continue;
            const double d = std::hypot(double(dx), double(dy));
            double* sum = d <= r / 2 ? disc : d >= 1.4 * r && d <= 2 * r ? ring : nullptr;
            if (!sum) continue;
            (sum == disc ? nDisc : nRing)++;
            const uint32_t p = frame.argb(uint32_t(x + dx), uint32_t(y + dy));
            for (int k = 0; k < 3; k++) sum[k] += channel(p, 8 * k);
            if (sum == disc) discBrightness.push_back(channel(p, 0) + channel(p, 8) + channel(p, 16));
        }
    if (nDisc == 0 || nRing == 0) {
        why = "the point " + at(x, y) + " is off the screen";
        return false;
    }
    double contrast = 0;
    for (int k = 0; k < 3; k++) contrast += std::fabs(disc[k] / nDisc - ring[k] / nRing);
    if (contrast >= kPlaceContrast || holdsStrokes(discBrightness)) return true;
    why = "no mark is drawn at " + at(x, y) + " (contrast with its surroundings " +
          std::to_string(int(contrast)) + ")";
    return false;
}

namespace {

// Two frames differ at a pixel when a channel does by more than the same-colour step.
bool differs(const platform::d3d9::Image& a, const platform::d3d9::Image& b, int x, int y) {
    const uint32_t p = a.argb(uint32_t(x), uint32_t(y)), q = b.argb(uint32_t(x), uint32_t(y));
    for (int shift : {0, 8, 16})
        if (std::abs(channel(p, shift) - channel(q, shift)) > kChannelStep) return true;
    return false;
}

bool sameSize(const platform::d3d9::Image& a, const platform::d3d9::Image& b) {
    return a.width == b.width && a.height == b.height;
}

}  // namespace

void Spots::add(int x, int y) {
    n++;
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
}

std::string Spots::where() const {
    if (n == 0) return "no pixel";
    return std::to_string(n) + " pixels in " + at(x0, y0) + "-" + at(x1, y1);
}

namespace {

// A piece stands still over the four frames; scenery that moves on its own changes a pixel in
// one frame, not in every one.
bool apart(const platform::d3d9::Image& a, const platform::d3d9::Image& aAgain, const platform::d3d9::Image& b,
           const platform::d3d9::Image& bAgain, int x, int y) {
    return differs(a, b, x, y) && differs(a, bAgain, x, y) && differs(aAgain, b, x, y) && differs(aAgain, bAgain, x, y);
}
bool drawn(const Moment& m, int x, int y) { return apart(m.shown, m.shownAgain, m.bare, m.bareAgain, x, y); }
bool whole(const Moment& m) {
    return sameSize(m.shown, m.bare) && sameSize(m.shown, m.bareAgain) && sameSize(m.shown, m.shownAgain);
}

}  // namespace

std::vector<std::pair<int, int>> captionPixels(const std::string& path, uint8_t nInk) {
    std::vector<std::pair<int, int>> ink;
    unsigned char* lpData = nullptr;
    uint32_t nSize = 0;
    if (!KResourceRegistry::loadFile(KPlatform::makeDataPath(path.c_str()), lpData, nSize)) return ink;
    KImageBuffer image;
    const bool bDecoded = image.decode(K_IMAGE_PNG, lpData, nSize);
    delete[] lpData;
    if (!bDecoded) return ink;
    const auto* lpPixels = reinterpret_cast<const uint8_t*>(image.getPixels());
    for (uint32_t y = 0; y < image.getHeight(); y++)
        for (uint32_t x = 0; x < image.getWidth(); x++) {
            const uint8_t* p = lpPixels + (size_t(y) * image.getWidth() + x) * 4;
            if (p[3] == 255 && p[0] == nInk && p[1] == nInk && p[2] == nInk) ink.emplace_back(int(x), int(y));
        }
    return ink;
}

size_t captionShown(const platform::d3d9::Image& frame, const std::vector<std::pair<int, int>>& caption, int x,
                    int y, uint8_t nInk) {
    size_t nShown = 0;
    for (const auto& [px, py] : caption) {
        if (!inside(frame, x + px, y + py)) continue;
        const uint32_t p = frame.argb(uint32_t(x + px), uint32_t(y + py));
        bool bInk = true;
        for (int shift : {0, 8, 16}) bInk = bInk && std::abs(channel(p, shift) - int(nInk)) <= 25;
        nShown += bInk;
    }
    return nShown;
}

Spots hiddenByPanel(const Moment& withPanel, const Moment& clear, int nPanelTop) {
    Spots spots;
    if (!whole(withPanel) || !whole(clear) || !sameSize(withPanel.shown, clear.shown)) return spots;
    for (int y = std::max(0, nPanelTop); y < int(clear.shown.height); y++)
        for (int x = 0; x < int(clear.shown.width); x++)
            if (apart(withPanel.bare, withPanel.bareAgain, clear.bare, clear.bareAgain, x, y) && drawn(clear, x, y) &&
                !differs(withPanel.shown, withPanel.bare, x, y))
                spots.add(x, y);
    return spots;
}

Spots atScreenEdge(const Moment& m, int nBand, bool bTop, bool bSides) {
    Spots spots;
    if (!whole(m)) return spots;
    const int w = int(m.shown.width), h = int(m.shown.height);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if (((bTop && y < nBand) || (bSides && (x < nBand || x >= w - nBand))) && drawn(m, x, y)) spots.add(x, y);
    return spots;
}

}  // namespace minigamesight
