#pragma once
#include <cstdint>
#include <functional>
#include <vector>

class KUIButton;

// What a frame serves from its toolkit buttons, in the order the presses were made. The
// toolkit takes all the window's messages of a frame at once and its buttons keep their clicks
// for owners that read them once a frame: served in the owner's order, two clicks of one frame
// (Cancel, then OK of the same box) would act the other way round, and a click after one that
// closed its window would still act. Each action checks, when its turn comes, that what it
// acts on is still open.
namespace pressorder {

class Steps {
public:
    // The button's click, when it has one (the click is taken): the action runs in its turn.
    void AddClick(KUIButton* lpButton, std::function<void()> action);
    // A press that acted between the buttons' clicks (a player's line, Enter in a field), made
    // when the buttons had been clicked nClicks times in all (KUIButton::getClickCount then).
    void AddAfter(uint32_t nClicks, std::function<void()> action);
    // Runs the actions, the oldest press first, and forgets them.
    void Run();

private:
    struct Step {
        uint64_t nTurn;
        std::function<void()> action;
    };
    std::vector<Step> _steps;
};

}  // namespace pressorder
