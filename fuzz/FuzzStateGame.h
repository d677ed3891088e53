#pragma once
// A game with no window whose state folder is the given one: what the profile and player-list
// code asks of the running game.
#include <string>

#include "engine/app/KGame.h"

namespace fuzzing {

class StateGame : public KGame {
public:
    explicit StateGame(const std::string& folder) { _szStatePath = folder; }
    const char* getGameName() override { return "Fuzz"; }
    const char* getGameShortName() override { return "Fuzz"; }
    const char* getDeveloperName() override { return "Fuzz"; }
    const char* getGameVersion() override { return "1"; }
    KWindow* createGameWindow() override { return nullptr; }
    void Run() override {}
    void destroyGameWindow(KWindow*) override {}
};

}  // namespace fuzzing
