#include "tests/support/MiniGameSight.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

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

}  // namespace minigamesight
