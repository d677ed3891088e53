#pragma once
// A strings table without a window and a mini-game won by a flag, for the framework tests.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/minigames/EMiniJeuBase.h"
#include "game/player/EGlobalBank.h"
#include "tests/support/RecordingGraphic.h"
#include "tests/support/StubGame.h"
#include "tests/support/TestSupport.h"

namespace minigametest {

// A game won by setting a flag.
class FlagGame : public EMiniJeuBase {
public:
    explicit FlagGame(EMiniJeuHooks hooks = {}) : EMiniJeuBase(std::move(hooks)) {}
    bool solved = false;
    int resets = 0;
    std::vector<int> hints;
    void GameCheck() override {}
    void GameLogic() override {}
    void GameDraw() override {}
    bool IsResolved() override { return solved; }
    void Resolve() override { solved = true; }
    void GiveHint(int nLevel) override {
        hints.push_back(nLevel);
        if (nLevel == 4 && _nState < 4) {
            Resolve();
            TestResolved();
        } else if (nLevel != 4) {
            ShowHint(nLevel);
        }
    }
    void GameReset() override { resets++, solved = false; }
};

// Texts, a clean global bank, and the sounds, messages and music stops recorded.
class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string table =
            "CAPTION_T\tThe caption\nRULES_T\tThe rules\nHINT1_T\tFirst hint\nHINTQUERY1_T\tQuery one\n"
            "CAPTION_N\tNo hints\nRULES_N\tRules\nHINT1_N\t\nMINIGAME_HINT_NUMBER\t%d hint(s) left, 100%%\n"
            "MINIGAME_SKIP_QUERY\tSkip?\nMINIGAME_SKIP_MORE_HELP_QUERY\tMore?\n"
            "MINIGAME_SKIP_MORE_HELP_QUERY_HINT\tA hint?\nMINIGAME_HINT_GET_HINT\tGet a hint\n"
            "MINIGAME_HINT_SKIP_NOW\tSkip\nMINIGAME_HINT_NO_THANKS\tNo, thanks\n"
            "CAPTION_BONZAIMG\tBonsai\nRULES_BONZAIMG\tCut the seven branches.\nHINT1_BONZAIMG\tOne branch\n"
            "HINT2_BONZAIMG\tAnother branch\nCAPTION_CUBES\tCubes\nRULES_CUBES\tCount the cubes.\n"
            "HINT1_CUBES\tLook at the corners\n";
        game.readStringsTable(reinterpret_cast<const unsigned char*>(table.data()), uint32_t(table.size()));
        EGlobalBank::CleanUp();
        // The log holds 8192 bytes: each test starts with it empty.
        testsupport::clearLog();
        hooks.playSound = [this](const char* s) { sounds.push_back(s); };
        hooks.playEndSound = [this](KSound*) { sounds.push_back("end"); };
        hooks.stopMusic = [this] { musicStops++; };
        hooks.showMessage = [this](const char* s) { messages.push_back(s); };
        hooks.getPicture = [this](const char* szName, const char*) -> KGraphic* {
            auto& p = pictures[szName];
            if (!p) {
                p = std::make_unique<testsupport::RecordingGraphic>();
                p->width = p->height = 40;
            }
            return p.get();
        };
    }
    void TearDown() override { EGlobalBank::CleanUp(); }
    // Runs the end screen's drawn time by hand (no window here).
    static void runEndScreen(EMiniJeuBase& g, double ms) {
        if (KEasedValue* lpCounter = g.GetEndCounter()) lpCounter->move(ms);
    }

    testsupport::StubGame game;
    // Pictures by name, 40 by 40 unless a test sizes them first.
    std::map<std::string, std::unique_ptr<testsupport::RecordingGraphic>> pictures;
    std::vector<std::string> sounds, messages;
    int musicStops = 0;
    // The hooks each test gives the games it makes: sounds, messages and music stops
    // recorded, pictures from the map above.
    EMiniJeuHooks hooks;
};

}  // namespace minigametest
