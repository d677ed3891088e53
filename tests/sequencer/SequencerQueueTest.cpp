// The queue: the nineteen kinds with their codes, finish rules and input blocking; ids,
// speech replacing speech, the order of starts and ends, purges and shutdown.
#include <functional>
#include <vector>

#include "game/minigames/EMiniJeuBase.h"

#include "game/player/EEnergyFlame.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/EObjectContainer.h"
#include "game/assets/EPointer.h"
#include "game/sequencer/ESequenceBase.h"
#include "game/sequencer/ESequenceContainer.h"
#include "game/sequencer/ESequenceTalk.h"
#include "game/assets/ESmartImage.h"
#include "game/scene/SceneObjectImage.h"
#include "tests/sequencer/SequencerFixture.h"

namespace seqtest {
namespace {

using Action = std::function<void(SequencerTest&)>;

struct KindCase {
    const char* name;
    int code;
    Action add;
    bool bAtOnce;       // over in the tick it starts
    Action finish;      // what makes a waiting step end
    bool bBlocksInput;  // full screen, or the scene's clicks ignored
};

class KindTable : public SequencerTest {
public:
    static std::vector<KindCase> cases();
    using SequencerTest::frame;
    using SequencerTest::frames;
    using SequencerTest::press;
    using SequencerTest::addImage;
    Host& director() { return host; }
    ESceneSequencer& seq() { return *sequencer; }
    SceneObjectImage* image = nullptr;

    // Draws the object's picture along with each frame, as the scene would.
    void drawImageFrames(int n) {
        for (int i = 0; i < n; ++i) {
            image->GetSmartImage()->Draw();
            frame();
        }
    }
};

void pressFrame(SequencerTest& t) { static_cast<KindTable&>(t).frame(true); }
KindTable& T(SequencerTest& t) { return static_cast<KindTable&>(t); }

std::vector<KindCase> KindTable::cases() {
    return {
        {"VoiceOver", 0, [](SequencerTest& t) { T(t).seq().VoiceOver(nullptr, "Hi", "", 0); }, false,
         [](SequencerTest& t) { T(t).frames(200); }, false},
        {"Talk", 1,
         [](SequencerTest& t) { T(t).seq().Talk(nullptr, 500, 400, "Hi", "", false, false, nullptr); }, false,
         [](SequencerTest& t) {
             pressFrame(t);  // completes the fade-in
             pressFrame(t);  // ends the reading
             T(t).frames(30);
         },
         true},
        {"EarthQuake", 2, [](SequencerTest& t) { T(t).seq().EarthQuake(nullptr, true, ""); }, true, nullptr, false},
        {"ShowImage", 3,
         [](SequencerTest& t) {
             T(t).image = T(t).addImage("door", false);
             T(t).seq().ShowImage(nullptr, "door", true, true);
         },
         false, [](SequencerTest& t) { T(t).drawImageFrames(60); }, true},
        {"SwitchImage", 4,
         [](SequencerTest& t) {
             T(t).image = T(t).addImage("open", false);
             T(t).seq().SwitchImage(nullptr, "closed", "open");
         },
         false, [](SequencerTest& t) { T(t).drawImageFrames(60); }, false},
        {"ShowEmitter", 5, [](SequencerTest& t) { T(t).seq().ShowEmitter(nullptr, "smoke", true); }, true, nullptr,
         true},
        {"PlaySound", 6, [](SequencerTest& t) { T(t).seq().PlaySound(nullptr, "bell", false); }, true, nullptr, true},
        {"Animation", 7, [](SequencerTest& t) { T(t).seq().Animation(nullptr, "swing", true); }, true, nullptr, true},
        {"PickupItem", 8, [](SequencerTest& t) { T(t).seq().PickupItem(nullptr, "inv_key", 10, 20, 1); }, false,
         [](SequencerTest& t) {
             T(t).director().EndTravellingItem();
             T(t).frame();
         },
         false},
        {"NarrationMode", 9, [](SequencerTest& t) { T(t).seq().NarrationMode(nullptr, 0, true); }, true, nullptr,
         false},
        {"CloseVignette", 10,
         [](SequencerTest& t) {
             T(t).director().vignette = T(t).director().scene;
             T(t).seq().CloseVignette(nullptr);
         },
         false,
         [](SequencerTest& t) {
             T(t).director().vignette = nullptr;
             T(t).frame();
         },
         false},
        {"GotoScene", 11,
         [](SequencerTest& t) {
             T(t).director().sceneFadeInDone = false;
             T(t).seq().GotoScene(nullptr, "house_hall", "", false);
         },
         false,
         [](SequencerTest& t) {
             T(t).director().sceneFadeInDone = true;
             T(t).frame();
         },
         false},
        {"Wait", 12, [](SequencerTest& t) { T(t).seq().Wait(nullptr, 100); }, false,
         [](SequencerTest& t) { T(t).frames(11); }, false},
        {"Minigame", 13, [](SequencerTest& t) { T(t).seq().Minigame("bonzai", nullptr); }, true, nullptr, false},
        {"Energy", 14, [](SequencerTest& t) { T(t).seq().Energy(nullptr, 500, 300, 50, 20, 900, 700); }, false,
         [](SequencerTest& t) {
             for (int i = 0; i < 401; ++i) {
                 UpdateEnergyFlames();
                 T(t).frame();
             }
         },
         true},
        {"Tutobox", 15, [](SequencerTest& t) { T(t).seq().Tutobox(nullptr, "Look", -1, -1, 0, 0); }, false,
         [](SequencerTest& t) {
             T(t).frames(3);
             pressFrame(t);
             T(t).frames(32);
         },
         false},
        {"Objective", 16,
         [](SequencerTest& t) {
             T(t).director().objectivesShown = true;
             T(t).seq().Objective(nullptr, "house", "door");
         },
         false,
         [](SequencerTest& t) {
             T(t).director().objectivesShown = false;
             T(t).frames(2);
         },
         false},
        {"GotoVideo", 17, [](SequencerTest& t) { T(t).seq().GotoVideo(nullptr, "intro", "theme"); }, false,
         [](SequencerTest& t) {
             pressFrame(t);
             T(t).frames(51);
         },
         true},
        {"Callback", 18, [](SequencerTest& t) { T(t).seq().Callback(nullptr, "tutoask"); }, true, nullptr, false},
    };
}

TEST_F(KindTable, EveryKindWithItsCodeFinishAndInputBlocking) {
    const std::vector<KindCase> table = cases();
    ASSERT_EQ(table.size(), 19u);
    for (const KindCase& c : table) {
        SCOPED_TRACE(c.name);
        sequencer->Purge();
        EObjectContainer::CleanUpScene("house_livingroom");
        testsupport::clearLog();
        c.add(*this);
        ASSERT_EQ(queued(), 1);
        auto* lpContainer = static_cast<ESequenceContainer*>(g_SequenceList.first());
        EXPECT_EQ(lpContainer->_nType, c.code);
        EXPECT_EQ(lpContainer->_szSceneName, "house_livingroom");
        ESequenceBase* lpStep = lpContainer->GetSequence();
        EXPECT_EQ(lpStep->isFullScreen() || !lpStep->_bLetInput, c.bBlocksInput);

        frame();
        EXPECT_TRUE(testsupport::logHas("ESceneSequencer::getNextSequence() return type " + std::to_string(c.code)));
        if (c.bAtOnce) {
            EXPECT_EQ(queued(), 0) << "over in the tick it started";
            continue;
        }
        ASSERT_EQ(queued(), 1) << "waits";
        EXPECT_TRUE(running()->_bStarted);
        frames(2);
        EXPECT_EQ(queued(), 1) << "still waits";
        c.finish(*this);
        EXPECT_EQ(queued(), 0) << "over";
        EXPECT_EQ(running(), nullptr);
    }
}

// Steps queued with an id: the same id is refused while queued (running or waiting), free
// again once the step is gone; steps without an id never collide.
TEST_F(SequencerTest, AnIdAlreadyQueuedIsRefused) {
    sequencer->Wait("pause", 100);
    sequencer->Wait("pause", 500);
    EXPECT_EQ(queued(), 1);
    EXPECT_TRUE(testsupport::logHas("ESceneSequencer::isAlready return true for pause"));

    frame();  // running now
    sequencer->PlaySound("pause", "bell", false);
    EXPECT_EQ(queued(), 1);

    sequencer->Wait(nullptr, 10);
    sequencer->Wait(nullptr, 10);
    EXPECT_EQ(queued(), 3);

    frames(9);  // the pause is over, its step removed at the next tick
    ASSERT_NE(sequencer->isAlready("pause"), nullptr);
    frame();
    EXPECT_EQ(sequencer->isAlready("pause"), nullptr);
    const int nQueued = queued();
    sequencer->Wait("pause", 100);
    EXPECT_EQ(queued(), nQueued + 1);
}

TEST_F(SequencerTest, AnEmptyIdEqualsTheIdOfStepsQueuedWithout) {
    sequencer->Wait(nullptr, 10);
    sequencer->Wait("", 10);
    EXPECT_EQ(queued(), 1);
    sequencer->Purge();
    sequencer->Wait("", 10);
    sequencer->Wait("", 10);
    EXPECT_EQ(queued(), 1);
}

TEST_F(SequencerTest, IdsAreCutAt255Characters) {
    const std::string longId(300, 'a');
    sequencer->Wait(longId.c_str(), 10);
    auto* lpContainer = static_cast<ESequenceContainer*>(g_SequenceList.first());
    EXPECT_EQ(std::string(lpContainer->_szId), longId.substr(0, 255));
    sequencer->Wait(longId.c_str(), 10);  // the same id, cut the same way
    sequencer->Wait(longId.substr(0, 255).c_str(), 10);
    EXPECT_EQ(queued(), 1);
}

TEST_F(SequencerTest, KindsWithoutIdIgnoreTheOneGiven) {
    sequencer->Callback("x", "a");
    sequencer->Callback("x", "b");
    sequencer->Objective("x", "house", "door");
    EXPECT_EQ(queued(), 3);
    EXPECT_STREQ(static_cast<ESequenceContainer*>(g_SequenceList.first())->_szId, "");
}

// A game that counts its destructions (only one game may live at a time).
class CountedGame : public EMiniJeuBase {
public:
    ~CountedGame() override { destroyed++; }
    bool IsResolved() override { return false; }
    void Resolve() override {}
    void GiveHint(int) override {}
    void GameReset() override {}
    static inline int destroyed = 0;

protected:
    void GameCheck() override {}
    void GameLogic() override {}
    void GameDraw() override {}
};

TEST_F(SequencerTest, AMiniGameTheQueueRefusesOrPurgesIsDeleted) {
    CountedGame::destroyed = 0;
    sequencer->Minigame("bonzai", nullptr);
    sequencer->Minigame("bonzai", new CountedGame);  // the id is queued already: refused
    EXPECT_EQ(CountedGame::destroyed, 1);
    EXPECT_EQ(EMiniJeuBase::Current(), nullptr);
    // A game whose step never started goes with its step.
    sequencer->Minigame("cubes", new CountedGame);
    sequencer->Purge();
    EXPECT_EQ(CountedGame::destroyed, 2);
    EXPECT_EQ(EMiniJeuBase::Current(), nullptr);
    // One that started went to the director, which owns it now.
    auto* lpStarted = new CountedGame;
    sequencer->Minigame("poltergeist_b", lpStarted);
    frame();
    EXPECT_TRUE(host.called("GoToMiniGame(poltergeist_b,poltergeist)"));
    EXPECT_EQ(CountedGame::destroyed, 2);
    EXPECT_EQ(queued(), 0);
    delete lpStarted;  // this director stand-in keeps nothing
}

// Without a director a location reaches the director that does nothing and its idle
// sequencer: nothing is queued, run or purged, and a game handed to either is destroyed.
TEST_F(SequencerTest, WithoutADirectorNothingIsQueuedAndAHandedGameIsDestroyed) {
    CountedGame::destroyed = 0;
    sequencer->Wait("kept", 100);
    ESceneSequencer* lpIdle = ESceneSequencer::getIdle();
    const std::vector<Action> adds = {
        [](SequencerTest&) { ESceneSequencer::getIdle()->Talk(nullptr, 1, 2, "line", "", true, false, nullptr); },
        [](SequencerTest&) { ESceneSequencer::getIdle()->VoiceOver("v", "line", "", 0); },
        [](SequencerTest&) { ESceneSequencer::getIdle()->ShowImage(nullptr, "door", true, false); },
        [](SequencerTest&) { ESceneSequencer::getIdle()->SwitchImage(nullptr, "a", "b"); },
        [](SequencerTest&) { ESceneSequencer::getIdle()->GotoVideo(nullptr, "videos/none.ogv", "music"); },
        [](SequencerTest&) { ESceneSequencer::getIdle()->Tutobox(nullptr, "tip", 1, 2, 0, 0); },
        [](SequencerTest&) { ESceneSequencer::getIdle()->Objective(nullptr, "house", "door"); },
        [](SequencerTest&) { ESceneSequencer::getIdle()->Callback(nullptr, "x"); },
        [](SequencerTest&) { ESceneSequencer::getIdle()->Wait("kept2", 10); },
    };
    for (const Action& add : adds) add(*this);
    lpIdle->Run();
    lpIdle->Purge();
    lpIdle->PurgeScene("");
    EXPECT_EQ(queued(), 1);
    EXPECT_EQ(lpIdle->getRunningStep(), nullptr);
    EXPECT_TRUE(assets.soundRequests.empty());
    EXPECT_TRUE(assets.pictureRequests.empty());

    lpIdle->Minigame("cubes", new CountedGame);
    EXPECT_EQ(CountedGame::destroyed, 1);
    ESceneDirectorNull none;
    none.GoToMiniGame("cubes", new CountedGame, "minijeu");
    EXPECT_EQ(CountedGame::destroyed, 2);
    EXPECT_EQ(EMiniJeuBase::Current(), nullptr);
    EXPECT_EQ(none.getSequencer(), lpIdle);
    EXPECT_EQ(queued(), 1);
}

TEST_F(SequencerTest, TheMiniGameHostDependsOnTheName) {
    sequencer->Minigame("bonzai", nullptr);
    frame();
    EXPECT_TRUE(host.called("GoToMiniGame(bonzai,minijeu)"));
}

TEST_F(SequencerTest, MissingTextsAndGameNamesAreProgrammingErrors) {
    EXPECT_DEATH(sequencer->Talk(nullptr, 150, 620, nullptr, "", true, false, nullptr), "");
    EXPECT_DEATH(sequencer->VoiceOver(nullptr, nullptr, "", 0), "");
    EXPECT_DEATH(sequencer->Minigame(nullptr, nullptr), "");
}

// A new speech removes a running one at once (its voice stops) and waits behind the steps
// queued before it.
TEST_F(SequencerTest, TalkReplacesARunningTalkOrVoiceOver) {
    for (bool bVoiceOver : {false, true}) {
        SCOPED_TRACE(bVoiceOver ? "voice-over running" : "talk running");
        sequencer->Purge();
        assets.sound("line1").playing = false;
        if (bVoiceOver)
            sequencer->VoiceOver(nullptr, "First", "line1", 0);
        else
            sequencer->Talk(nullptr, 150, 620, "First", "line1", true, false, nullptr);
        sequencer->Wait(nullptr, 50);
        frame();
        ASSERT_TRUE(assets.sound("line1").playing);
        const int nStops = assets.sound("line1").stops;

        sequencer->Talk(nullptr, 150, 620, "Second", "", true, false, nullptr);
        EXPECT_EQ(running(), nullptr);
        EXPECT_EQ(queued(), 2);
        // A talk stops its voice when it goes; a voice-over lets its voice play on.
        EXPECT_EQ(assets.sound("line1").stops, nStops + (bVoiceOver ? 0 : 1));

        frame();  // the wait starts first
        EXPECT_EQ(static_cast<ESequenceContainer*>(g_SequenceList.first())->_nType, SEQUENCE_WAIT);
        frames(6);
        ASSERT_NE(running(), nullptr);
        EXPECT_STREQ(static_cast<ESequenceTalk*>(running())->_szText, "Second");
    }
}

TEST_F(SequencerTest, ASpeechDoesNotReplaceOtherRunningKinds) {
    sequencer->Wait(nullptr, 100);
    frame();
    sequencer->VoiceOver(nullptr, "Hello", "", 0);
    EXPECT_NE(running(), nullptr);
    EXPECT_EQ(queued(), 2);
}

// PlaySound, PlaySound, Wait: the first tick starts and ends the first sound and starts the
// second; the second tick ends it and starts the wait.
TEST_F(SequencerTest, AtMostOneEndAndTwoStartsPerTick) {
    sequencer->PlaySound(nullptr, "a", false);
    sequencer->PlaySound(nullptr, "b", false);
    sequencer->Wait(nullptr, 1000);
    sequencer->Run();
    EXPECT_EQ(assets.played, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(queued(), 2);
    EXPECT_EQ(countLog("getNextSequence() return type"), 2);
    testsupport::clearLog();
    sequencer->Run();
    EXPECT_EQ(queued(), 1);
    EXPECT_EQ(countLog("getNextSequence() return type 12"), 1);
    EXPECT_TRUE(running()->_bStarted);

    // However many steps end at once, each tick removes one.
    sequencer->Purge();
    for (int i = 0; i < 6; ++i) sequencer->Callback(nullptr, "c");
    for (int nTick = 0; queued() > 0; ++nTick) {
        ASSERT_LT(nTick, 10);
        testsupport::clearLog();
        const int nBefore = queued();
        sequencer->Run();
        EXPECT_LE(nBefore - queued(), 1);
        EXPECT_LE(countLog("getNextSequence() return type"), 2);
    }
}

TEST_F(SequencerTest, AnEmptyQueueRunsNothingAndLogsNothing) {
    sequencer->Run();
    EXPECT_EQ(sequencer->getNextSequence(), nullptr);
    EXPECT_EQ(countLog("ESceneSequencer"), 0);
    EXPECT_TRUE(sequencer->isQueueEmpty());
}

// Steps remember the scene that was current: a scene change drops them, also those queued
// behind a scene change that were still waiting.
TEST_F(SequencerTest, PurgesOnSceneChangeAndMiniGameStart) {
    sequencer->Wait(nullptr, 10);
    host.sceneName = "house_hall";
    sequencer->Wait(nullptr, 10);
    sequencer->PurgeScene("house_livingroom");
    EXPECT_EQ(queued(), 1);
    EXPECT_EQ(static_cast<ESequenceContainer*>(g_SequenceList.first())->_szSceneName, "house_hall");

    // The scene change: the old scene's steps, then everything.
    sequencer->GotoScene(nullptr, "house_attic", "", false);
    sequencer->Talk(nullptr, 150, 620, "Behind", "", true, false, nullptr);
    frames(2);
    EXPECT_TRUE(host.called("GoToScene(house_attic,,0)"));
    EXPECT_TRUE(host.called("SetExitZoom(1)"));
    sequencer->PurgeScene("house_hall");
    sequencer->Purge();
    EXPECT_EQ(queued(), 0);
    EXPECT_EQ(running(), nullptr);
    EXPECT_TRUE(testsupport::logHas("ESequenceContainer::PurgePickup(house_hall)"));
    frame();  // nothing left to run

    // A mini-game start purges the queue with the step that started it.
    sequencer->Minigame("bonzai", nullptr);
    sequencer->Talk(nullptr, 150, 620, "After", "", true, false, nullptr);
    frame();
    EXPECT_EQ(queued(), 0);
}

TEST_F(SequencerTest, RemovingTheRunningStepByItsSceneForgetsIt) {
    sequencer->Wait(nullptr, 1000);
    frame();
    ASSERT_NE(running(), nullptr);
    sequencer->PurgeScene("house_livingroom");
    EXPECT_EQ(running(), nullptr);
    sequencer->Talk(nullptr, 150, 620, "Fine", "", true, false, nullptr);
    frame();
    EXPECT_NE(running(), nullptr);
}

// A pickup never started lands its item when its step goes, whatever removes it.
TEST_F(SequencerTest, APurgedPickupLandsItsItem) {
    sequencer->Wait(nullptr, 1000);
    sequencer->PickupItem(nullptr, "inv_key", 100, 200, 1);
    frame();
    sequencer->Purge();
    EXPECT_EQ(host.landed, std::vector<std::string>{"inv_key"});
    EXPECT_TRUE(host.called("setTravellingItem(inv_key,100,200,1,1)"));
    EXPECT_TRUE(testsupport::logHas("ESequencePickupItem::~ESequencePickupItem force start for inv_key"));
    EXPECT_FALSE(host.isTravellingItem());
}

TEST_F(SequencerTest, APickupWaitsForTheItemFlyingBefore) {
    sequencer->PickupItem(nullptr, "inv_a", 1, 2, 1);
    sequencer->PickupItem(nullptr, "inv_b", 3, 4, 1);
    frame();
    EXPECT_EQ(host.travelling, "inv_a");
    // The director runs no step while an item flies; once landed the second starts.
    host.EndTravellingItem();
    frame();
    EXPECT_EQ(host.travelling, "inv_b");
    // A start while one still flies lands that one first.
    sequencer->Purge();
    host.travelling = "inv_c";
    sequencer->PickupItem(nullptr, "inv_d", 0, 0, 1);
    frame();
    EXPECT_TRUE(testsupport::logHas(
        "ESequencePickupItem::Start - _lpSceneDirector->isTravellingItem() returned true"));
    EXPECT_EQ(host.landed.back(), "inv_c");
    EXPECT_EQ(host.travelling, "inv_d");
}

// An objective still queued when the queue is purged is recorded all the same.
TEST_F(SequencerTest, AQueuedObjectiveIsRecordedBeforeAPurge) {
    host.objectivesShown = true;
    sequencer->Objective(nullptr, "house", "door");
    frame();
    EXPECT_FALSE(EGlobalBank::hasValue("objective_house_door"));
    sequencer->Purge();
    EXPECT_TRUE(EGlobalBank::hasValue("objective_house_door"));
}

// The queue outlives the director: steps left when it goes never call it.
TEST_F(SequencerTest, StepsLeftAtShutdownDoNotCallTheDirector) {
    sequencer->PickupItem(nullptr, "inv_key", 1, 2, 1);
    sequencer.reset();
    host.sequencer = nullptr;
    ESceneSequencer::CleanUp();
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(g_SequenceList.getCount(), 0);
    sequencer = std::make_unique<ESceneSequencer>(&host);
}

}  // namespace
}  // namespace seqtest
