// Talk, voice-over and text fade: their layouts, their timing by drawn frame time and what
// a press does.
#include <cstring>

#include "engine/render/KTextFace.h"
#include "game/player/EParticleEffect.h"
#include "game/assets/EPointer.h"
#include "game/sequencer/ESequenceTalk.h"
#include "game/sequencer/ESequenceTextFade.h"
#include "game/sequencer/ESequenceVoiceOver.h"
#include "tests/sequencer/SequencerFixture.h"

namespace seqtest {
namespace {

// The height the recording face gives a text in that column, as the steps measure it.
int boxHeight(const char* szText, int x1, int x2, int nAlign) {
    boxtest::RecordingFace face;
    return face.getTextBoxHeight(szText, x1, x2, 0, nAlign, -1, 23);
}

class TalkTest : public SequencerTest {
protected:
    void SetUp() override {
        SequencerTest::SetUp();
        assets.strings["DIALOG_CLOSETXT"] = "Click to continue";
        portrait = std::make_unique<Picture>(120, 160);
        host.portraits["house"] = portrait.get();
    }
    // The faces a talk asks for: narration and portrait, bubble, close hint.
    boxtest::FaceLog& face(int n) { return *assets.fonts[assets.fonts.size() - 3 + n].log; }
    ESequenceTalk* talk() { return static_cast<ESequenceTalk*>(running()); }
    // Frames until the running talk ends (or n frames); the number run.
    int framesUntilOver(int n) {
        for (int i = 0; i < n; ++i) {
            if (queued() == 0) return i;
            frame();
        }
        return n;
    }
    std::unique_ptr<Picture> portrait;
};

struct BubbleCase {
    int x, y;
    int drawnX, drawnY;  // the speaker's place after the clamps
};

TEST_F(TalkTest, TheBubbleIsClampedToTheScreen) {
    const BubbleCase cases[] = {
        {500, 400, 500, 400}, {100, 400, 270, 400}, {249, 400, 270, 400}, {250, 400, 250, 400},
        {774, 400, 774, 400}, {775, 400, 754, 400}, {900, 400, 754, 400}, {500, 50, 500, 140},
        {500, 139, 500, 140}, {100, 0, 270, 140},
    };
    const char* szText = "Who goes there?";
    for (const BubbleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        sequencer->Purge();
        assets.picture("ihm_bulle")->draws.clear();
        sequencer->Talk(nullptr, c.x, c.y, szText, "", true, false, nullptr);
        frame();
        const auto& bubble = assets.picture("ihm_bulle")->draws;
        ASSERT_EQ(bubble.size(), 1u);
        EXPECT_EQ(bubble[0].op, "rotated");
        EXPECT_EQ(bubble[0].dx, c.drawnX - 250);
        EXPECT_EQ(bubble[0].dy, c.drawnY - 140);
        EXPECT_EQ(bubble[0].x2, 100);  // the whole picture
        const auto& text = face(1).draws;
        ASSERT_EQ(text.size(), 1u);
        EXPECT_EQ(text[0].op, "box");
        EXPECT_EQ(text[0].x1, c.drawnX - 230);
        EXPECT_EQ(text[0].x2, c.drawnX + 210);
        EXPECT_EQ(text[0].align, K_TEXTBOX_ALIGN_CENTER);
        const int h = boxHeight(szText, c.drawnX - 230, c.drawnX + 210, K_TEXTBOX_ALIGN_CENTER);
        EXPECT_EQ(text[0].y1, c.drawnY - 140 + (120 - h) / 2);
        EXPECT_TRUE(face(0).draws.empty());
    }
}

TEST_F(TalkTest, AtX150ThePortraitBandIsUsedWhateverY) {
    for (int y : {0, 140, 620, 760}) {
        SCOPED_TRACE(y);
        sequencer->Purge();
        portrait->draws.clear();
        window.views.clear();
        sequencer->Talk(nullptr, 150, y, "Hmm, a locked door.", "", true, false, nullptr);
        frame();
        ASSERT_EQ(portrait->draws.size(), 1u);
        const float b = 0.75f * 160 + 10;
        EXPECT_EQ(portrait->draws[0].dx, 5);
        EXPECT_EQ(portrait->draws[0].dy, 5);
        EXPECT_FLOAT_EQ(portrait->draws[0].zoom, 0.75f);
        // The band slides in with the fade-in and the view is put back.
        ASSERT_EQ(window.views.size(), 2u);
        EXPECT_GT(window.views[0].second, 0);
        EXPECT_FLOAT_EQ(window.views[0].second, b * (1 - portrait->draws[0].opacity));
        EXPECT_FLOAT_EQ(window.views[1].second, 0);
        ESequenceTalk* lpTalk = talk();
        ASSERT_EQ(lpTalk->_lpRect->getWidth(), 0);  // the bare picture
        const auto& fill = static_cast<Picture*>(lpTalk->_lpRect.get())->draws;
        ASSERT_EQ(fill.size(), 1u);
        EXPECT_EQ(fill[0].x2, 1024);
        EXPECT_FLOAT_EQ(fill[0].y2, b);
        const auto& text = face(0).draws;
        ASSERT_EQ(text.size(), 1u);
        const int x1 = static_cast<int>(0.75f * 120 * 1.25f + 20);
        EXPECT_EQ(text[0].x1, x1);
        EXPECT_EQ(text[0].x2, 1009);
        EXPECT_EQ(text[0].y1, static_cast<int>((b - boxHeight("Hmm, a locked door.", x1, 1009, 0)) / 2));
        EXPECT_TRUE(assets.picture("ihm_bulle")->draws.empty());
    }
}

TEST_F(TalkTest, APortraitTalkInAnUnknownUniverseDrawsNothingButRuns) {
    scene->SetUniverse("moon");
    sequencer->Talk(nullptr, 150, 620, "Odd.", "", true, false, nullptr);
    frames(50);
    EXPECT_TRUE(portrait->draws.empty());
    EXPECT_TRUE(face(0).draws.empty());
    EXPECT_GT(framesUntilOver(600), 0);
    EXPECT_EQ(queued(), 0);
}

TEST_F(TalkTest, NarrationStyleNeedsNarrationMode) {
    // Off: the talk falls back to its position's style and shows the HUD.
    sequencer->Talk(nullptr, 500, 400, "Long ago...", "", false, true, nullptr);
    frame();
    EXPECT_TRUE(host.called("ShowIHM(1)"));
    EXPECT_EQ(assets.picture("ihm_bulle")->draws.size(), 1u);
    EXPECT_TRUE(face(0).draws.empty());

    sequencer->Purge();
    host.calls.clear();
    host.narration = true;
    sequencer->Talk(nullptr, 500, 400, "Long ago...", "", false, true, nullptr);
    frame();
    EXPECT_FALSE(host.called("ShowIHM(1)"));
    const auto& text = face(0).draws;
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].x1, 225);
    EXPECT_EQ(text[0].x2, 870);
    EXPECT_EQ(text[0].y1, 660);
    EXPECT_EQ(text[0].align, K_TEXTBOX_ALIGN_LEFT);
    const auto& hint = face(2).draws;
    ASSERT_EQ(hint.size(), 1u);
    EXPECT_EQ(hint[0].op, "right");
    EXPECT_EQ(hint[0].text, "Click to continue");
    EXPECT_EQ(hint[0].x1, 1014);
    EXPECT_EQ(hint[0].y1, 738);
    EXPECT_FLOAT_EQ(hint[0].color[3], 0.9f);
}

// The reading time starts after the 200 ms fade-in: max(4000, 100 a byte); the 200 ms
// fade-out follows.
TEST_F(TalkTest, ReadingTimeIsFourSecondsOrATenthOfASecondAByte) {
    EXPECT_EQ(ESequenceTalk::ReadingTime(10), 4000);
    EXPECT_EQ(ESequenceTalk::ReadingTime(40), 4000);
    EXPECT_EQ(ESequenceTalk::ReadingTime(60), 6000);
    for (size_t nBytes : {10u, 60u}) {
        SCOPED_TRACE(nBytes);
        const std::string text(nBytes, 'a');
        sequencer->Talk(nullptr, 150, 620, text.c_str(), "", true, false, nullptr);
        int nFrames = 0;
        while (!talk() || !talk()->_lpFadeOut) {
            frame();
            ASSERT_LT(++nFrames, 1000);
        }
        // 20 frames of fade-in, then the reading counter from the next pass on.
        EXPECT_EQ(nFrames, 20 + static_cast<int>(ESequenceTalk::ReadingTime(nBytes)) / 10);
        EXPECT_EQ(framesUntilOver(100), 20);
    }
}

TEST_F(TalkTest, TheReadingWaitsForTheVoice) {
    sequencer->Talk(nullptr, 150, 620, "Listen.", "ghost_line", true, false, nullptr);
    frame();
    EXPECT_TRUE(assets.sound("ghost_line").playing);
    EXPECT_EQ(assets.sound("ghost_line").volume, 100);
    EXPECT_EQ(assets.played, (std::vector<std::string>{"talkdialog", "ghost_line"}));
    frames(600);
    EXPECT_EQ(talk()->_lpFadeOut, nullptr) << "the voice still plays";
    assets.sound("ghost_line").playing = false;
    frame();
    EXPECT_NE(talk()->_lpFadeOut, nullptr);
}

TEST_F(TalkTest, APressEndsTheReadingAndTheVoiceFadesWithTheText) {
    KSound* lpCompanion = assets.soundHandle("companion");
    sequencer->Talk(nullptr, 600, 300, "Go away!", "ghost_line", true, false, lpCompanion);
    frame();
    // A press during the fade-in only completes it.
    frame(true);
    EXPECT_TRUE(talk()->_lpFadeIn->isCompleted());
    EXPECT_EQ(talk()->_lpFadeOut, nullptr);
    frame();
    ASSERT_NE(talk()->_lpReading, nullptr);
    frame(true);
    ASSERT_NE(talk()->_lpFadeOut, nullptr);
    EXPECT_EQ(talk()->_lpReading, nullptr);
    frames(9);
    // The press is not consumed: it stays for the scene.
    const int nHalf = assets.sound("ghost_line").volume;
    EXPECT_GT(nHalf, 0);
    EXPECT_LT(nHalf, 100);
    EXPECT_EQ(assets.sound("companion").volume, nHalf);
    frames(20);
    EXPECT_EQ(queued(), 0);
    // Gone with its step: the voice stopped, the companion silenced (its owner stops it).
    EXPECT_EQ(assets.sound("ghost_line").stops, 1);
    EXPECT_FALSE(assets.sound("ghost_line").playing);
    EXPECT_EQ(assets.sound("companion").volume, 0);
    EXPECT_EQ(assets.sound("companion").stops, 0);
}

TEST_F(TalkTest, APressIsLeftForTheScene) {
    sequencer->Talk(nullptr, 600, 300, "Hey.", "", true, false, nullptr);
    frame();
    press(10, 10);
    sequencer->Run();
    running()->Check();
    EXPECT_TRUE(EPointer::isLeftClicked());
}

TEST_F(TalkTest, TextsAreCopiedAndCutAt1023Bytes) {
    std::string text(2000, 'x');
    sequencer->Talk(nullptr, 150, 620, text.c_str(), std::string(400, 'v').c_str(), true, false, nullptr);
    text.assign(2000, 'y');  // the caller's buffer may change or go
    frame();
    EXPECT_EQ(strlen(talk()->_szText), 1023u);
    EXPECT_EQ(talk()->_szText[0], 'x');
    EXPECT_EQ(strlen(talk()->_szVoice), 255u);
}

class VoiceOverTest : public SequencerTest {
protected:
    ESequenceVoiceOver* voiceOver() { return static_cast<ESequenceVoiceOver*>(running()); }
    int framesUntilOver(int n) {
        for (int i = 0; i < n; ++i) {
            if (queued() == 0) return i;
            frame();
        }
        return n;
    }
};

// 500 ms in, 100 ms a byte held, a second out. The hold counter is made in the pass after
// the fade-in ends and moves in that pass; the frame that ends its delay moves it too.
TEST_F(VoiceOverTest, TimingWithoutAndWithAVoice) {
    sequencer->VoiceOver(nullptr, std::string(20, 'a').c_str(), "", 0);
    EXPECT_EQ(framesUntilOver(1000), 50 + 200 + 100);
    EXPECT_EQ(assets.played, std::vector<std::string>{"talkdialog"});

    sequencer->VoiceOver(nullptr, "Boo", "ghost_boo", 0);
    frames(500);
    EXPECT_EQ(queued(), 1) << "its voice still plays";
    assets.sound("ghost_boo").playing = false;
    frames(2);
    EXPECT_EQ(queued(), 0);
}

TEST_F(VoiceOverTest, APressShortensTheHoldAndASecondEndsIt) {
    sequencer->VoiceOver(nullptr, std::string(150, 'a').c_str(), "ghost", 0);
    frames(51);  // faded in; the hold counter made
    ASSERT_NE(voiceOver()->_lpHold, nullptr);
    frame(true);
    EXPECT_EQ(assets.sound("ghost").stops, 1);
    EXPECT_FALSE(EPointer::isLeftClicked()) << "the press is consumed";
    // 15000 ms of delay less the 9999 the press skips, then the second of fade-out.
    const int nLeft = framesUntilOver(2000);
    EXPECT_NEAR(nLeft, (15000 - 9999 + 1000) / 10, 2);

    sequencer->VoiceOver(nullptr, std::string(150, 'a').c_str(), "", 0);
    frames(60);
    frame(true);
    frame(true);
    EXPECT_LE(framesUntilOver(200), 101);
}

TEST_F(VoiceOverTest, APressDuringTheFadeInFadesOutInHalfASecond) {
    sequencer->VoiceOver(nullptr, std::string(100, 'a').c_str(), "", 0);
    frames(10);
    frame(true);
    EXPECT_TRUE(voiceOver()->_lpFadeIn->isCompleted());
    // 50 frames of fade-out, removed at the next tick.
    EXPECT_EQ(framesUntilOver(100), 51);
}

TEST_F(VoiceOverTest, TheBandAndItsText) {
    for (int nStyle : {0, 1}) {
        for (bool bCutscene : {false, true}) {
            SCOPED_TRACE(testing::Message() << "style " << nStyle << (bCutscene ? " cut-scene" : ""));
            sequencer->Purge();
            host.cutscene = bCutscene;
            assets.picture("voiceover_red")->draws.clear();
            window.views.clear();
            sequencer->VoiceOver(nullptr, "Who is there?", "", nStyle);
            frames(60);
            auto* lpRect = static_cast<Picture*>(voiceOver()->_lpRect.get());
            const auto& red = assets.picture("voiceover_red")->draws;
            if (bCutscene) {
                EXPECT_TRUE(red.empty());
                EXPECT_TRUE(lpRect->draws.empty());
            } else if (nStyle == 1) {
                ASSERT_FALSE(red.empty());
                EXPECT_EQ(red.back().op, "blended");
                EXPECT_EQ(red.back().x2, 1024);
                EXPECT_EQ(red.back().y2, 100);
                EXPECT_TRUE(lpRect->draws.empty());
            } else {
                ASSERT_FALSE(lpRect->draws.empty());
                EXPECT_EQ(lpRect->draws.back().y2, 110);
                EXPECT_TRUE(red.empty());
            }
            const auto& text = assets.fonts.back().log->draws;
            ASSERT_FALSE(text.empty());
            EXPECT_EQ(text.back().x1, 15);
            EXPECT_EQ(text.back().x2, 1009);
            EXPECT_EQ(text.back().y1, (110 - boxHeight("Who is there?", 15, 1009, K_TEXTBOX_ALIGN_CENTER)) / 2);
            // Slid down from above while fading in, settled once in.
            EXPECT_GT(window.views.front().second, 0);
            EXPECT_FLOAT_EQ(window.views[window.views.size() - 2].second, 0);
        }
    }
}

// Never queued: driven by its owner, Start, Logic each tick and Draw each frame.
TEST_F(SequencerTest, TextFadeFadesHoldsFadesAndDissolvesIntoStars) {
    ESequenceTextFade fade("New objective");
    fade.Start();
    EXPECT_FALSE(fade._bStarted);
    const auto& draws = assets.fonts.back().log->draws;
    int nFrames = 0;
    auto step = [&] {
        fade.Logic();
        fade.Draw();
        ++nFrames;
    };
    while (!fade._lpStars) step();
    // Each phase's counter is made in the frame after the previous one ended.
    EXPECT_EQ(nFrames, 150 + 200 + 100 + 1);
    ASSERT_FALSE(draws.empty());
    // Drawn centred at the middle line, then outlined; faded in at the start.
    const boxtest::TextDraw* lpCentred = nullptr;
    for (const auto& d : draws)
        if (d.op == "centered") lpCentred = &d;
    ASSERT_NE(lpCentred, nullptr);
    EXPECT_EQ(lpCentred->x1, 0);
    EXPECT_EQ(lpCentred->x2, 1024);
    EXPECT_EQ(lpCentred->y1, 384 - 20 / 2);
    EXPECT_EQ(assets.keeps("particule-etoile2"), 1);

    const size_t nTextDraws = draws.size();
    int nStarFrames = 0;
    while (!fade.isFinished()) {
        step();
        ASSERT_LT(++nStarFrames, 1000);
    }
    EXPECT_EQ(draws.size(), nTextDraws) << "no text once the stars fly";
    // 420 pixels at 1.054 x 5 pixels a 10 ms frame: 80 drifts, the first in the frame the
    // stars appeared.
    EXPECT_EQ(nStarFrames, 79);
    EXPECT_FALSE(fade._lpStars->_bRunning);
}

TEST_F(SequencerTest, TextFadeWithoutItsStarPictureStillEnds) {
    assets.missingPictures = {"particule-etoile2"};
    ESequenceTextFade fade("x");
    fade.Start();
    for (int i = 0; i < 1000 && !fade.isFinished(); ++i) fade.Draw();
    EXPECT_TRUE(fade.isFinished());
    EXPECT_EQ(fade._lpStars->getParticleCount(), 0);
}

}  // namespace
}  // namespace seqtest
