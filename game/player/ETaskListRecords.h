#pragma once
#include <memory>
#include <vector>

#include "game/player/ETextLine.h"

// One open question of an objective: its line ("- " and the question's text) and its answer
// (the hint), hidden until the player clicks the question. The answer line's visible flag
// is the answer-shown flag.
class ETaskQuestion {
public:
    ETextLine _question;
    ETextLine _answer;
};

// One open objective of the task list with its open questions, in the order added.
class ETaskObjective {
public:
    ETextLine _line;
    std::vector<std::unique_ptr<ETaskQuestion>> _questions;
};
