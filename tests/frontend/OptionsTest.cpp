// The options window through the real game: volumes, window mode, the system cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/KPlatform.h"
#include "engine/render/KInputState.h"
#include "engine/ui/KUIButton.h"
#include "engine/ui/KUIImage.h"
#include "engine/ui/KUISelector.h"
#include "engine/ui/KUISlider.h"
#include "engine/app/KGame.h"
#include "game/assets/EFont.h"
#include "game/player/KUIPlayerListWindow.h"
#include "game/director/EMusicArranger.h"
#include "game/director/ESceneDirector.h"
#include "game/shell/EGameWindows.h"
#include "game/shell/EOptionsWindow.h"
#include "game/shell/MyGame.h"
#include "platform/window/TestHooks.h"
#include "tests/frontend/FrontEndTestSupport.h"

namespace {

namespace pw = platform::window;

// Each test starts with one player, "Ada", at the menu, with the options window opened through the
// scene's Options object. The game is built in SetUp and held in a unique_ptr. state_ points at
// the options window reached through windows() and is not owned here, so it is only used while
// game_ lives.
class Options : public ::testing::Test {
protected:
    // The opening is run to its end, with the blend exactly 1, before any test acts, so no click
    // lands during the fade-in. The test of OK while opening builds that state itself.
    void SetUp() override {
        game_ = std::make_unique<gamedriver::GameDriver>(fetest::optionsWithPlayers({"Ada"}));
        game_->start();
        fetest::runToMenu(*game_);
        ASSERT_TRUE(game_->clickObject("but_options"));
        fetest::settleWindows(*game_);
        state_ = fetest::windows()._lpOptions;
        ASSERT_TRUE(state_->IsOpen());
        ASSERT_EQ(state_->_lpWindow->getBlend(), 1.0f);
    }
    // A simulated desktop set by a test is cleared after every test, including one stopped by a
    // failed ASSERT, so the next test starts with no simulated desktop.
    void TearDown() override { pw::testing::setSimulatedDesktop(std::nullopt); }

    // The game is quit before settings.ini is read, so the text checked is the file as it stands
    // after the quit. The game is gone afterwards, so this call is always a test's last step.
    std::string settingsAfterQuit() {
        game_->quit();
        return game_->readStateFile("settings.ini");
    }

    std::unique_ptr<gamedriver::GameDriver> game_;
    EOptionsWindow* state_ = nullptr;
};

TEST_F(Options, WhileOpenTheSceneGetsNoClick) {
    EXPECT_TRUE(fetest::windows().isOptionsShown());
    game_->clearLog();
    ASSERT_TRUE(game_->clickObject("but_play"));  // under the window's panel or beside it
    game_->frame(5);
    // Five frames after the click the scene is still the menu: the open window kept the click from
    // starting the game.
    EXPECT_EQ(game_->sceneId(), "menu");
    fetest::clickElement(*game_, state_->_lpOkButton);
    fetest::settleWindows(*game_);
    EXPECT_FALSE(state_->IsOpen());
    // After the fade the closed window is fully transparent, not half drawn, and no longer counts
    // as shown.
    EXPECT_EQ(state_->_lpWindow->getBlend(), 0.0f);
    EXPECT_FALSE(fetest::windows().isOptionsShown());
}

TEST_F(Options, VolumesApplyAtOnceAsWholePercentagesAndAreKept) {
    EMusicArranger* lpArranger = game_->director()->getMusicArranger();
    // A press on the music track moves the thumb there and applies at once.
    fetest::clickElement(*game_, state_->_lpMusicSlider);
    const float fMusic = state_->_lpMusicSlider->getValue();
    // The value is expected near 0.5, the middle of the track, within 0.1.
    EXPECT_NEAR(fMusic, 0.5f, 0.1f);
    // The arranger takes whole percentages by truncation, so 0.53 gives 53. The game keeps the
    // slider's float unchanged.
    EXPECT_EQ(lpArranger->_nVolume, static_cast<int>(fMusic * 100));
    EXPECT_EQ(game_->game()._fMusicVolume, fMusic);

    // Moving only the sound slider reads and applies both.
    lpArranger->_nVolume = -1;
    state_->_lpSoundSlider->setValue(0.999f);
    game_->frame();
    EXPECT_EQ(lpArranger->_nVolume, static_cast<int>(fMusic * 100));
    // The effects volume is kept as the exact float, not rounded to a percentage.
    EXPECT_EQ(game_->game()._fSfxVolume, 0.999f);
    state_->_lpMusicSlider->setValue(0.999f);
    game_->frame();
    EXPECT_EQ(lpArranger->_nVolume, 99);  // 0.999 is 99 percent, not 100

    const std::string settings = settingsAfterQuit();
    // Both volumes are written as six-decimal text, 0.999000, so the float is kept and not the
    // truncated percentage.
    EXPECT_NE(settings.find("music=0.999000\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("sfx=0.999000\n"), std::string::npos) << settings;
}

TEST_F(Options, FullScreenAndBackToAWindowRefusedOnASmallDesktop) {
    // Full screen on a desktop of the game's size keeps the pointer's pixels the game's.
    pw::testing::setSimulatedDesktop(pw::DisplayMode{1024, 768, 60});
    EXPECT_FALSE(fetest::isFullScreen());
    fetest::clickElement(*game_, state_->_lpFullScreenBox);
    EXPECT_TRUE(fetest::isFullScreen());
    EXPECT_FALSE(state_->_bWindowed);
    EXPECT_FALSE(game_->game()._bWindowed);

    pw::testing::setSimulatedDesktop(pw::DisplayMode{800, 600, 60});
    // 800/1024 is this desktop's width over the game's, and the click is given that factor because
    // on a smaller full-screen desktop the pointer's pixels are no longer the game's.
    fetest::clickElement(*game_, state_->_lpWindowedBox, 800.0f / 1024);
    // A 1024 by 768 window does not fit an 800 by 600 desktop. The mode stays full screen and a
    // message box shows, yet the selector keeps the windowed box that was clicked.
    EXPECT_TRUE(fetest::isFullScreen());
    EXPECT_FALSE(state_->_bWindowed);
    EXPECT_TRUE(game_->director()->isMessageBoxShown());
    EXPECT_EQ(state_->_lpModeSelector->getSelected(), state_->_lpWindowedBox);

    // On a desktop large enough the window comes back.
    pw::testing::setSimulatedDesktop(pw::DisplayMode{1024, 768, 60});
    fetest::clickElement(*game_, state_->_lpFullScreenBox);
    EXPECT_TRUE(fetest::isFullScreen());
    fetest::clickElement(*game_, state_->_lpWindowedBox);
    EXPECT_FALSE(fetest::isFullScreen());
    EXPECT_TRUE(state_->_bWindowed);
    EXPECT_NE(settingsAfterQuit().find("windowed=1\n"), std::string::npos);
}

TEST_F(Options, TheCursorBoxTogglesTheSystemCursor) {
    ESceneDirector* lpDirector = game_->director();
    // The game begins with its soft cursor. Each click on the box flips between the soft cursor
    // and the system cursor, and the system's pointer is hidden exactly while the soft cursor is
    // in use.
    ASSERT_FALSE(lpDirector->isSystemCursor());
    fetest::clickElement(*game_, state_->_lpCursorBox);
    EXPECT_TRUE(lpDirector->isSystemCursor());
    EXPECT_FALSE(lpDirector->isSoftCursor());
    EXPECT_FALSE(KInputState::isCursorHidden());
    fetest::clickElement(*game_, state_->_lpCursorBox);
    EXPECT_FALSE(lpDirector->isSystemCursor());
    EXPECT_TRUE(lpDirector->isSoftCursor());
    EXPECT_TRUE(KInputState::isCursorHidden());
    // A third click leaves the system cursor on, so the saved settings must show systemcursor=1.
    fetest::clickElement(*game_, state_->_lpCursorBox);
    EXPECT_NE(settingsAfterQuit().find("systemcursor=1\n"), std::string::npos);
}

TEST_F(Options, OkWhileOpeningClosesAtOnceAndARequestWhileShownIsDropped) {
    // The window is closed and faded first, so the request below opens it from nothing.
    fetest::clickElement(*game_, state_->_lpOkButton);
    fetest::settleWindows(*game_);
    game_->director()->requests().AskOptions();
    game_->frame();
    EXPECT_TRUE(state_->IsOpen());
    state_->_lpOkButton->click();  // before the opening animation is over
    game_->frame();
    EXPECT_FALSE(state_->IsOpen());
    // OK also clears the pending request, so the window does not open again on a later frame.
    EXPECT_FALSE(game_->director()->requests().isOptionsAsked());
    fetest::settleWindows(*game_);
    EXPECT_EQ(state_->_lpWindow->getBlend(), 0.0f);

    // While the player list shows, a request to open is dropped (and cleared).
    game_->director()->requests().AskPlayerList();
    fetest::settleWindows(*game_);
    // The list must really be on screen for the dropped request below to prove anything.
    ASSERT_GT(fetest::windows()._lpPlayerList->getBlend(), 0.0f);
    game_->director()->requests().AskOptions();
    game_->frame();
    EXPECT_FALSE(state_->IsOpen());
    EXPECT_FALSE(game_->director()->requests().isOptionsAsked());
}

}  // namespace

namespace {

// The demo strings table with one text replaced.
std::string stringsWith(const std::string& id, const std::string& text) {
    // The table lies under demo-data beside the data path, and the whole file is read as bytes
    // into one string.
    const std::string path = std::string(KPlatform::getDataPath()) + "/../demo-data/l10n/tradfile.txt";
    const std::vector<uint8_t> bytes = testsupport::readFile(path);
    std::string table(bytes.begin(), bytes.end());
    // Searching for a newline, the id and a tab matches a whole id at the start of a line, never a
    // longer id that begins with it. An id on the file's very first line is not found this way.
    const size_t nAt = table.find("\n" + id + "\t");
    EXPECT_NE(nAt, std::string::npos);
    const size_t nEnd = table.find('\n', nAt + 1);
    // The text after the line's newline, up to the next newline, is replaced. For UI_FULLSCREEN
    // the line becomes UI_FULLSCREEN, a tab and the new text, and the newlines around it are kept.
    table.replace(nAt + 1, nEnd - nAt - 1, id + "\t" + text);
    return table;
}

TEST(OptionsLabels, TheFullScreenTextIsMeasuredWholeEvenWhenShort) {
    gamedriver::Options options = fetest::optionsWithPlayers({"Ada"});
    options.extraFiles = {{"l10n/tradfile.txt", stringsWith("UI_FULLSCREEN", "FS")}};
    gamedriver::GameDriver game(options);
    game.start();
    EOptionsWindow* lpState = fetest::windows()._lpOptions;
    // The labels are the panel's first children: music, effects, full screen, ...
    KUIElement* lpLabel = lpState->_lpWindow->getFirstChild();
    // Two steps past the first child give the third label, which is the full-screen one.
    for (int i = 0; i < 2; i++) lpLabel = lpLabel->getNextSibling();
    ASSERT_NE(lpLabel, nullptr);
    KUIElement* lpText = lpLabel->getFirstChild();
    ASSERT_NE(lpText, nullptr);
    // The expected width is measured with the window's own label font, plus 4, so even a
    // two-letter text gets an element of its whole measured width. The height is fixed at 55.
    EXPECT_EQ(lpText->getWidth(), lpState->_lpLabelFont->getTextBoxWidth("FS", 0, 800, 0, 0, 0, -1) + 4);
    EXPECT_EQ(lpText->getHeight(), 55);
}

// Each label's text lies clear of every slider and check box: a person reads "Music volume"
// above its slider, not behind the other one, and "Window" beside its box.
TEST(OptionsLabels, TextsStayClearOfTheSlidersAndBoxes) {
    gamedriver::GameDriver game(fetest::optionsWithPlayers({"Ada"}));
    game.start();
    EOptionsWindow* lpState = fetest::windows()._lpOptions;
    struct Box {
        float x1, y1, x2, y2;
    };
    // Returns an element's rectangle in the panel's coordinates. dx and dy add the parent's
    // position for elements one level down, such as the selector's boxes and the labels' texts.
    const auto boxOf = [](KUIElement* lpElement, float dx, float dy) {
        return Box{dx + lpElement->getX(), dy + lpElement->getY(), dx + lpElement->getX() + lpElement->getWidth(),
                   dy + lpElement->getY() + lpElement->getHeight()};
    };
    KUIElement* lpSelector = lpState->_lpModeSelector;
    std::vector<Box> controls = {boxOf(lpState->_lpMusicSlider, 0, 0), boxOf(lpState->_lpSoundSlider, 0, 0),
                                 boxOf(lpState->_lpCursorBox, 0, 0), boxOf(lpState->_lpOkButton, 0, 0)};
    for (KUIElement* lpBox = lpSelector->getFirstChild(); lpBox; lpBox = lpBox->getNextSibling())
        controls.push_back(boxOf(lpBox, lpSelector->getX(), lpSelector->getY()));
    // The two sliders, the cursor box and OK make four, so a total of six means the mode selector
    // has exactly two boxes.
    ASSERT_EQ(controls.size(), 6u);
    // The labels are the panel's first five children, in this order.
    const char* const kLabelIds[] = {"UI_MUSICVOL", "UI_SFXVOL", "UI_FULLSCREEN", "UI_WINDOWED", "UI_SYSTEMCURSOR"};
    EFont* lpFont = lpState->_lpLabelFont;
    const float fLine = static_cast<float>(lpFont->getLineHeight());
    KUIElement* lpLabel = lpState->_lpWindow->getFirstChild();
    for (int i = 0; i < 5; i++, lpLabel = lpLabel->getNextSibling()) {
        ASSERT_NE(lpLabel, nullptr);
        KUIElement* lpText = lpLabel->getFirstChild();
        ASSERT_NE(lpText, nullptr);
        const char* szText = g_lpGame->getString(kLabelIds[i]);
        ASSERT_NE(szText, nullptr) << kLabelIds[i];
        // What is drawn, left-aligned from the element's left: one line centred on it, or two
        // when a text of several words is wider than its element (one word runs on).
        const Box element = boxOf(lpText, lpLabel->getX(), lpLabel->getY());
        // For example, a 180-pixel text that contains a space, in a 150-pixel element, wraps: its
        // box spans the element's width and two line heights about its middle. A single word wider
        // than its element does not wrap, and its box runs past the element's right edge.
        const float fWidth = lpFont->getTextWidth(szText, 0, 1, -1);
        const bool bWraps = fWidth > element.x2 - element.x1 && std::strchr(szText, ' ');
        const float fHeight = fLine * (bWraps ? 2 : 1);
        const float yMid = (element.y1 + element.y2) / 2;
        const Box drawn{element.x1, yMid - fHeight / 2, bWraps ? element.x2 : element.x1 + fWidth, yMid + fHeight / 2};
        EXPECT_GE(drawn.x1, 0) << szText;
        EXPECT_LE(drawn.x2, lpState->_lpWindow->getWidth()) << szText;
        for (const Box& c : controls) {
            // The comparisons are strict, so a text that only touches a control's edge does not
            // count as over it.
            const bool bOverlaps = drawn.x1 < c.x2 && c.x1 < drawn.x2 && drawn.y1 < c.y2 && c.y1 < drawn.y2;
            EXPECT_FALSE(bOverlaps) << "'" << szText << "' (" << drawn.x1 << ", " << drawn.y1 << ")-(" << drawn.x2
                                    << ", " << drawn.y2 << ") over the control at (" << c.x1 << ", " << c.y1 << ")-("
                                    << c.x2 << ", " << c.y2 << ")";
        }
    }
}

}  // namespace
