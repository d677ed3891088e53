#pragma once
// The smallest game object, for tests that need what KGame keeps (the strings table, the
// state folder) but no window and no loop: its names are all "Test", it makes no window and
// its Run returns at once.
#include <string>
#include <string_view>

#include "engine/app/KGame.h"

namespace testsupport {

class StubGame : public KGame {
public:
    StubGame() = default;
    // With that strings table, in the table file's own text.
    explicit StubGame(std::string_view table) {
        readStringsTable(reinterpret_cast<const unsigned char*>(table.data()), static_cast<uint32_t>(table.size()));
    }

    const char* getGameName() override { return "Test"; }
    const char* getGameShortName() override { return "Test"; }
    const char* getDeveloperName() override { return "Test"; }
    const char* getGameVersion() override { return "1"; }
    KWindow* createGameWindow() override { return nullptr; }
    void Run() override {}
    void destroyGameWindow(KWindow*) override {}

    void setStatePath(const std::string& path) { _szStatePath = path; }
};

}  // namespace testsupport
