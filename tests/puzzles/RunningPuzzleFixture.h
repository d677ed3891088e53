#pragma once
// A puzzle of the factory built in the running game on the demo data, on a seeded generator,
// driven through its own methods: presses are handed to the game's input pass as the host
// would, sounds and hint messages are recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/KMersenneTwister.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/assets/EPointer.h"
#include "tests/support/GameDriver.h"

namespace puzzles_frescoes_sticks_mirrors {

class PuzzleTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver_ = std::make_unique<gamedriver::GameDriver>();
        driver_->start();
        EMiniJeuBase::InitShared();
        KMersenneTwister::seed(seed());
        hooks.playSound = [this](const char* s) { sounds.push_back(s); };
        hooks.showMessage = [this](const char* s) { messages.push_back(s); };
    }
    void TearDown() override {
        game_.reset();
        EMiniJeuBase::FreeShared();
        driver_.reset();
    }
    virtual uint32_t seed() const { return 1; }

    template <class T>
    T* build(int nEntry) {
        game_.reset();
        game_.reset(EMiniJeuFactory::Build(nEntry, hooks));
        return dynamic_cast<T*>(game_.get());
    }
    // A fresh press of a button at (x, y) through the game's input pass, then its release.
    void press(float x, float y, int nButton = 0) {
        EPointer::setPosition(x, y);
        EPointer::SetButton(nButton, true, false);
        game_->Check();
        EPointer::SetButton(nButton, false, true);
        game_->Check();
        EPointer::SetButton(nButton, false, false);
    }
    void hint(int nLevel) {
        game_->SetHintLevel(nLevel);
        game_->GiveHint(nLevel);
    }
    // The base's end sequence run to its end (the failure title, then the restart).
    void finishEndSequence() {
        for (int i = 0; i < 4 && game_->GetState() >= MINIJEU_STATE_RESOLVED; i++) {
            game_->UpdateEndSequence();
            if (game_->GetEndCounter()) game_->GetEndCounter()->move(1e9);
        }
    }
    bool played(const std::string& s) const { return std::find(sounds.begin(), sounds.end(), s) != sounds.end(); }

    std::unique_ptr<gamedriver::GameDriver> driver_;
    std::unique_ptr<EMiniJeuBase> game_;
    std::vector<std::string> sounds, messages;
    // The hooks the games a test builds are given: sounds and messages recorded.
    EMiniJeuHooks hooks;
};

}  // namespace puzzles_frescoes_sticks_mirrors
