#include "game/player/PressOrder.h"

#include <algorithm>
#include <utility>

#include "engine/ui/KUIButton.h"

namespace pressorder {

// Click n has turn 2n; what came after n clicks, turn 2n + 1: after that click, before the next.
void Steps::AddClick(KUIButton* lpButton, std::function<void()> action) {
    if (!lpButton || !lpButton->isClicked()) return;
    _steps.push_back({2 * static_cast<uint64_t>(lpButton->getClickOrder()), std::move(action)});
}

void Steps::AddAfter(uint32_t nClicks, std::function<void()> action) {
    _steps.push_back({2 * static_cast<uint64_t>(nClicks) + 1, std::move(action)});
}

void Steps::Run() {
    std::vector<Step> steps;
    steps.swap(_steps);
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.nTurn < b.nTurn; });
    for (Step& step : steps) step.action();
}

}  // namespace pressorder
