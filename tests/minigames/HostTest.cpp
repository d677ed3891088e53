// The host scene's zones and the hint dialog, driven by pointer states set by hand.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/render/KText.h"
#include "game/minigames/EMiniJeuHintDlg.h"
#include "game/minigames/SceneMiniJeu.h"
#include "game/assets/EFont.h"
#include "game/player/ETextBox.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EPointer.h"
#include "game/director/ESceneDirectorNull.h"
#include "tests/minigames/FrameworkTestSupport.h"

namespace {

using minigametest::FlagGame;

// Fonts measured without a window: every glyph 10 pixels wide on 20-pixel lines.
std::vector<KTextGlyph> g_glyphs;
// One recording page picture is shared by every font the loader fills, so drawing text needs no
// window.
testsupport::RecordingGraphic g_page;

// Ignores both names. Each font gets glyphs for codes 32 to 126, each 10 wide on a 20-pixel line,
// followed by one zero-initialised entry.
bool loadMeasuringFont(KText* lpFont, const char*, const char*) {
    // The table is filled on the first call only, so every font gets the same table address.
    if (g_glyphs.empty()) {
        for (uint32_t c = 32; c < 127; ++c) {
            KTextGlyph g{};
            g.nCode = c, g.nX2 = 9, g.nY2 = 19, g.nAdvance = 10, g.nLineHeight = 20;
            g_glyphs.push_back(g);
        }
        g_glyphs.push_back(KTextGlyph{});
    }
    lpFont->setGlyphTable(g_glyphs.data());
    lpFont->setPagePicture(0, &g_page);
    return true;
}

class Host : public minigametest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // Closing the host and showing a tutorial are counted for the tests below.
        hooks.closeHost = [this] { closes++; };
        hooks.showTutorial = [this](const char*) { tutorials++; };
        // The dialog on pictures of the demo data's sizes, with fonts that measure.
        for (auto [name, w, h] : {std::tuple{"dialogbox.png", 600, 300}, std::tuple{"dialogboxYN", 600, 320},
                                  std::tuple{"dialogbox_halo.png", 200, 56}}) {
            // These pictures are sized before the game is built, so the getPicture hook returns
            // them instead of making 40 by 40 ones.
            pictures[name] = std::make_unique<testsupport::RecordingGraphic>();
            pictures[name]->width = float(w), pictures[name]->height = float(h);
        }
        // From here on, fonts loaded through the bank are filled by loadMeasuringFont.
        EFontBank::SetFontLoader(&loadMeasuringFont);
        ETextBox::SetFontCopier([](KTextFace* f) -> KTextFace* { return new EFont(*static_cast<EFont*>(f)); });
        // The dialog's font getter is static, so it is saved here and put back in TearDown.
        savedFont = EMiniJeuHintDlg::_getFont;
        // A positive size asks the bank for a sized font; any other size asks for the bitmap font
        // at size 0.
        EMiniJeuHintDlg::_getFont = [](const char* szName, int nSize) {
            return nSize > 0 ? EFontBank::getFont(szName, nSize) : EFontBank::getBitmapFont(szName, 0);
        };
        // The test never deletes lpGame; the host built below is given it.
        lpGame = new FlagGame(hooks);
        // The suffix T picks the CAPTION_T, RULES_T, HINT1_T and HINTQUERY1_T texts from the
        // table.
        lpGame->LoadTexts("T");
        host = std::make_unique<SceneMiniJeu>(nullptr, lpGame);
    }
    void TearDown() override {
        // The host goes before the static font getter, the copier and the font bank are restored
        // or cleaned.
        host.reset();
        EMiniJeuHintDlg::_getFont = savedFont;
        ETextBox::SetFontCopier(nullptr);
        EFontBank::CleanUp();
        EFontBank::SetFontLoader(nullptr);
        FrameworkTest::TearDown();
    }
    // A fresh left press at (x, y).
    static void press(float x, float y) {
        EPointer::setPosition(x, y);
        EPointer::SetButton(0, true, false);
    }
    // Sets a press at the same point the zone is reported clicked, so the zone handler sees a
    // fresh press it can consume or leave.
    void click(const char* zone) {
        press(10, 10);
        host->ObjectClicked(zone, 10, 10);
    }
    // Opens the dialog and lets its fade run.
    void openDialog() {
        host->GetHintDialog()->Show();
        // 400 ms finishes the fade, since 200 ms reaches half of it in the help test.
        host->GetHintDialog()->Advance(400);
    }
    // Presses the middle of the rectangle, lets the dialog handle it, then runs 400 ms so any
    // closing fade ends.
    void pressIn(const EMiniJeuHintDlg::Rect& r) {
        press((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
        host->GetHintDialog()->Check();
        host->GetHintDialog()->Advance(400);
    }

    FlagGame* lpGame = nullptr;
    std::unique_ptr<SceneMiniJeu> host;
    int closes = 0, tutorials = 0;
    std::function<EFont*(const char*, int)> savedFont;
};

// The skip solves the game at once; a second press meets the ending already running and does not
// reach GiveHint again.
TEST_F(Host, SkipZoneSolvesAndASecondPressIsHarmless) {
    click("skipzone");
    EXPECT_EQ(lpGame->GetState(), 4);
    EXPECT_EQ(lpGame->GetHintLevel(), 4);
    EXPECT_TRUE(EPointer::wasDown(0));  // consumed
    click("skipzone");
    EXPECT_EQ(lpGame->hints, std::vector<int>{4});
    // The second press meets the running ending: refused with "mg_forbid".
    EXPECT_EQ(sounds, (std::vector<std::string>{"mg_select_deselect", "mg_forbid"}));
}

// A hint level of 4 alone does not block the skip zone while the game is unsolved.
TEST_F(Host, SkipThatDidNotFinishCanBePressedAgain) {
    lpGame->SetHintLevel(4);  // an earlier skip that left the game unsolved
    click("skipzone");
    EXPECT_EQ(lpGame->GetState(), 4);
}

TEST_F(Host, CancelDuringTheSuccessScreenIsRefused) {
    lpGame->solved = true;
    lpGame->TestResolved();
    // Starts the success screen, during which the host refuses to be cancelled.
    lpGame->UpdateEndSequence();
    click("cancelzone");
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(sounds.back(), "mg_forbid");
    runEndScreen(*lpGame, 3000);
    // After the end counter has run out, Logic closes the host once and reports the game resolved.
    host->Logic();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(host->IsGameResolved());
}

TEST_F(Host, CancelResetAndSubmitZones) {
    click("resetzone");
    // The reset zone reaches the game's GameReset.
    EXPECT_EQ(lpGame->resets, 1);
    click("submitzone");  // automatic mode: not a zone, buttons left alone
    EXPECT_FALSE(EPointer::wasDown(0));
    EXPECT_EQ(lpGame->GetState(), 0);
    lpGame->SetMode(MINIJEU_MODE_SUBMIT);
    click("submitzone");
    // The flag game is unsolved, so submitting loses and gives state 5.
    EXPECT_EQ(lpGame->GetState(), 5);
    host->Logic();  // the failure screen starts
    click("cancelzone");
    EXPECT_EQ(closes, 0);  // refused during the ending
    runEndScreen(*lpGame, 3000);
    host->Logic();  // restarted
    EXPECT_EQ(lpGame->GetState(), 0);
    click("cancelzone");
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(host->IsGameResolved());
}

TEST_F(Host, HelpZoneDoesNotOpenWhileFading) {
    // While the scene fades in, the help zone leaves the dialog shut.
    host->_nFadeState = SCENEFADE_IN;
    click("helpzone");
    EXPECT_EQ(host->GetHintDialog()->GetBlend(), 0);
    host->_nFadeState = SCENEFADE_NONE;
    click("helpzone");
    host->GetHintDialog()->Advance(200);
    // Half the fade after 200 ms.
    EXPECT_FLOAT_EQ(host->GetHintDialog()->GetBlend(), 0.5f);
}

TEST_F(Host, HintsBoughtThroughTheDialogThenTheYesNoForm) {
    EMiniJeuHintDlg& dlg = *host->GetHintDialog();
    openDialog();
    // The table's %% reads as a single % once the count is filled in.
    EXPECT_EQ(dlg.GetCounterText(), "2 hint(s) left, 100%");
    EXPECT_EQ(dlg.GetQueryText(), "A hint?");
    // Buying the first hint raises the level to 1, passes it to the game, shows its HINT1_T text
    // and closes the dialog.
    pressIn(dlg.HintButtonRect());
    EXPECT_EQ(lpGame->GetHintLevel(), 1);
    EXPECT_EQ(lpGame->hints, std::vector<int>{1});
    EXPECT_EQ(messages, std::vector<std::string>{"First hint"});
    EXPECT_EQ(dlg.GetBlend(), 0);  // closed
    openDialog();
    EXPECT_EQ(dlg.GetCounterText(), "1 hint(s) left, 100%");
    EXPECT_EQ(dlg.GetQueryText(), "More?");  // no second hint text
    // The second purchase sets level 2 and marks the yes/no form for the next opening.
    pressIn(dlg.HintButtonRect());
    EXPECT_EQ(lpGame->GetHintLevel(), 2);
    EXPECT_TRUE(dlg._bYesNoPending);
    openDialog();
    EXPECT_TRUE(dlg.IsYesNo());
    EXPECT_EQ(dlg.GetQueryText(), "Skip?");
    // The yes/no picture, and the skip and no-thanks texts side by side in one row, each
    // half the dialog's inside.
    EXPECT_EQ(dlg._lpGraphic, pictures["dialogboxYN"].get());
    const auto skip = dlg.SkipButtonRect(), no = dlg.NoButtonRect();
    // Both buttons share the dialog picture's width minus 52, in two equal halves.
    EXPECT_FLOAT_EQ(skip.x2 - skip.x1, (600 - 52) / 2.0f);
    EXPECT_FLOAT_EQ(no.x2 - no.x1, skip.x2 - skip.x1);
    EXPECT_EQ(skip.y1, no.y1);
    EXPECT_LE(skip.x2, no.x1);
    EXPECT_EQ(dlg.GetCounterText(), "");
    // No thanks plays the select sound and leaves the game unsolved.
    pressIn(dlg.NoButtonRect());
    EXPECT_EQ(sounds.back(), "mg_select_deselect");  // the click reached the button
    EXPECT_EQ(lpGame->GetState(), 0);
    openDialog();
    // Skip from the yes/no form wins and sets the hint level to 4.
    pressIn(dlg.SkipButtonRect());
    EXPECT_EQ(lpGame->GetState(), 4);
    EXPECT_EQ(lpGame->GetHintLevel(), 4);
}

// Once the game is won, the skip button gives no hint, leaves the level at 0 and only closes the
// dialog.
TEST_F(Host, SkipAfterTheWinOnlyClosesTheDialog) {
    lpGame->solved = true;
    lpGame->TestResolved();
    EMiniJeuHintDlg& dlg = *host->GetHintDialog();
    openDialog();
    pressIn(dlg.SkipButtonRect());
    EXPECT_TRUE(lpGame->hints.empty());
    EXPECT_EQ(lpGame->GetHintLevel(), 0);
    EXPECT_EQ(sounds.back(), "mg_select_deselect");
    EXPECT_EQ(dlg.GetBlend(), 0);
}

TEST_F(Host, DialogConsumesEveryPressOverIt) {
    openDialog();
    EMiniJeuHintDlg& dlg = *host->GetHintDialog();
    // Two pixels inside the dialog's corner, away from every button.
    press(dlg.DialogRect().x1 + 2, dlg.DialogRect().y1 + 2);
    dlg.Check();
    EXPECT_TRUE(EPointer::wasDown(0));
    EXPECT_EQ(lpGame->GetHintLevel(), 0);
}

// The first showing sets minijeu_tuto_help in the global bank, which stops a second one.
TEST_F(Host, TutorialOncePerPlayerNeverForTheSkipBar) {
    host->ShowTutorial();
    host->ShowTutorial();
    EXPECT_EQ(tutorials, 1);
    EXPECT_EQ(EGlobalBank::getIntValue("minijeu_tuto_help", 0), 1);
    // With the flag cleared, only the skip-bar setting keeps the count at 1.
    EGlobalBank::CleanUp();
    lpGame->SetSkipBarOnly();
    host->ShowTutorial();
    EXPECT_EQ(tutorials, 1);
}

// A director that records what a hosted game and its host ask of it.
class RecordingDirector : public ESceneDirectorNull {
public:
    void ShowMiniGameMessage(const char* szText) override { calls.push_back(std::string("message ") + szText); }
    void SetMusic(int nMusic, bool) override { calls.push_back("music " + std::to_string(nMusic)); }
    void CloseMiniGame() override { calls.push_back("close"); }
    std::vector<std::string> calls;
};

// Where a game's own hooks leave the message, the music and the closing to the game, they
// reach the director its host was made with, and nothing reaches the test's recorders.
TEST_F(Host, AGameWithoutThoseHooksReachesTheDirectorOfItsHost) {
    host.reset();  // one game at a time
    RecordingDirector director;
    EMiniJeuHooks own = hooks;
    // Without these three hooks, the message, the music and the closing go to the host's director.
    own.showMessage = nullptr, own.stopMusic = nullptr, own.closeHost = nullptr;
    auto* lpOwn = new FlagGame(own);
    lpOwn->LoadTexts("T");
    SceneMiniJeu hosted(&director, lpOwn);
    lpOwn->SetHintLevel(1);
    // The hint's text reaches the director as "message First hint".
    lpOwn->GiveHint(1);
    lpOwn->solved = true;
    lpOwn->TestResolved();
    // Up to four passes, ending once the director has been asked to close; each pass runs the end
    // counter by a huge time so every end step finishes.
    for (int i = 0; i < 4 && (director.calls.empty() || director.calls.back() != "close"); i++) {
        hosted.Logic();
        runEndScreen(*lpOwn, 1e9);
    }
    EXPECT_EQ(director.calls, (std::vector<std::string>{"message First hint", "music 0", "close"}));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(musicStops, 0);
    EXPECT_EQ(closes, 0);
}

// Only the first %d is replaced. Any other % sequence stays as written, and a null format gives an
// empty string.
TEST(HintNumber, FilledByHandNeverAsAFormat) {
    EXPECT_EQ(EMiniJeuHintDlg::FillNumber("%d left", 2), "2 left");
    EXPECT_EQ(EMiniJeuHintDlg::FillNumber("%s %n %d %d", 1), "%s %n 1 %d");
    EXPECT_EQ(EMiniJeuHintDlg::FillNumber("none", 1), "none");
    EXPECT_EQ(EMiniJeuHintDlg::FillNumber(nullptr, 1), "");
}

}  // namespace
