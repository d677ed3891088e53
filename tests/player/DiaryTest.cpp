// The diary: its saved value, its pages, the page turning and the closing areas.
#include <memory>
#include <string>
#include <vector>

#include "game/player/EDiary.h"
#include "game/player/EDiaryPage.h"
#include "game/player/EFancyString.h"
#include "game/assets/EFont.h"
#include "game/player/EGlobalBank.h"
#include "tests/player/InventoryPanelFixture.h"

using namespace paneltest;

namespace {

// Pictures are written "i:name,", backgrounds "b:name," and texts as an id followed by font, x and
// y, each ending in a comma. A ";" closes each page.
constexpr const char* kTwoPages =
    "i:diary_attic.png,s:DIARY_ATTIC,0,0,0,;b:letterpaper.png,i:logofraternity.png,s:ENVELOPE_ATTIC,1,0,0,;";

// The "(none)" default makes a missing bank value distinct from a stored value.
std::string saved() { return EGlobalBank::getValue("__diary__", "(none)"); }

// A page as "[background] item item ...", items "i:<name>" or "s:<id>/<font>/<x>/<y>".
std::string describe(const EDiaryPage& page) {
    // A page with no background shows as "[]". Text coordinates are cut down to int so the
    // description stays short.
    std::string out = page._lpBackground ? "[" + page._lpBackground->_szName + "]" : "[]";
    for (const auto& lpItem : page._lstItems) {
        if (lpItem->_lpPicture) out += " i:" + lpItem->_lpPicture->_szName;
        if (lpItem->_lpText)
            out += " s:" + lpItem->_lpText->_szTextId + "/" + std::to_string(lpItem->_lpText->_lpText->_nTag) + "/" +
                   std::to_string(int(lpItem->_lpText->_fX)) + "/" + std::to_string(int(lpItem->_lpText->_fY));
    }
    return out;
}

std::vector<std::string> pages(const EDiary& diary) {
    std::vector<std::string> out;
    for (const auto& lpPage : diary._lstPages) out.push_back(describe(*lpPage));
    return out;
}

class DiaryTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        diary = std::make_unique<EDiary>();
        // Every expected y in these tests is measured from this page top of 63.
        diary->_fPageTop = 63;
    }
    void FreePanels() override { diary.reset(); }

    // This builds the same two pages that kTwoPages spells out. The first test checks that the
    // saved value equals that string after the second AddPage.
    void writeTwoPages(EDiary& d) {
        d.NewPage(nullptr);
        d.AddPicture("diary_attic.png");
        d.AddText("DIARY_ATTIC", 0, 0, 0);
        d.AddPage();
        d.NewPage("letterpaper.png");
        d.AddPicture("logofraternity.png");
        d.AddText("ENVELOPE_ATTIC", 1, 0, 0);
        d.AddPage();
    }
    // n pages of one text each, "P0" ...
    void writePages(int n) {
        for (int i = 0; i < n; ++i) {
            diary->NewPage(nullptr);
            diary->AddText(("P" + std::to_string(i)).c_str(), 0, 0, 0);
            diary->AddPage();
        }
    }
    // The value is written to the bank first, because Restore reads the diary from there.
    void restore(const std::string& value) {
        EGlobalBank::addValue("__diary__", value.c_str(), false);
        diary->Restore();
    }
    // The press alone does nothing; Check is what lets the diary handle it.
    void clickAt(float x, float y) {
        press(x, y);
        diary->Check();
    }

    std::unique_ptr<EDiary> diary;
};

TEST_F(DiaryTest, TheTwoPageExampleIsSavedAndRestoredAsItWas) {
    writeTwoPages(*diary);
    EXPECT_EQ(saved(), kTwoPages);
    // A second diary reads the same bank value the first one wrote, so the round trip goes through
    // the saved string only.
    EDiary other;
    other.Restore();
    EXPECT_EQ(pages(other), pages(*diary));
    EXPECT_EQ(pages(other), (std::vector<std::string>{"[] i:diary_attic.png s:DIARY_ATTIC/0/0/0",
                                                      "[letterpaper.png] i:logofraternity.png s:ENVELOPE_ATTIC/1/0/0"}));
    // Fonts and colours come with the font number.
    const ETextLine& text = *other._lstPages[1]->_lstItems[1]->_lpText;
    EXPECT_EQ(text._lpText->_lpFace, static_cast<KTextFace*>(other._fonts[1]._lpFont));
    EXPECT_EQ(text._szText, "A letter");
}

TEST_F(DiaryTest, RestoringDoesNotSaveAgain) {
    // The rest after the last ";" is not a page; a restore that saved would drop it.
    const std::string value = std::string(kTwoPages) + "i:diary_attic.png,";
    restore(value);
    EXPECT_EQ(diary->getPageCount(), 2);
    EXPECT_EQ(saved(), value);
}

TEST_F(DiaryTest, AnEqualPageIsKeptOnce) {
    writeTwoPages(*diary);
    diary->Draw();
    EXPECT_FALSE(diary->hasNewPage());
    // Same items in the same order, another background: the same page.
    diary->NewPage("letterpaper.png");
    diary->AddPicture("diary_attic.png");
    // Only the picture name and the text id are compared. The different background, font and
    // position do not make a new page.
    diary->AddText("DIARY_ATTIC", 1, 40, 40);
    diary->AddPage();
    EXPECT_EQ(diary->getPageCount(), 2);
    EXPECT_FALSE(diary->hasNewPage());
    // A page without items equals no page: added every time.
    diary->NewPage("letterpaper.png");
    diary->AddPage();
    diary->NewPage("letterpaper.png");
    diary->AddPage();
    EXPECT_EQ(diary->getPageCount(), 4);
    EXPECT_TRUE(diary->hasNewPage());
}

TEST_F(DiaryTest, TheBookShowsSpreadsAndItsArrows) {
    writeTwoPages(*diary);
    drawn().clear();
    diary->Draw();
    // The new page opens the book on its spread: pages 0 and 1.
    EXPECT_EQ(diary->_nCurrentPage, 1);
    const std::vector<Drawn> attic = drawnOf("diary_attic.png");
    ASSERT_EQ(attic.size(), 1u);
    // The picture is drawn at 170 + 165 - 100 on the left page and 30 below the page top. The
    // background of page 1 starts 25 left of 560 and 15 below the top.
    EXPECT_EQ(attic[0].x, 170 + 165 - 100);
    EXPECT_EQ(attic[0].y, 63 + 30);
    const std::vector<Drawn> paper = drawnOf("letterpaper.png");
    ASSERT_EQ(paper.size(), 1u);
    EXPECT_EQ(paper[0].x, 560 - 25);
    EXPECT_EQ(paper[0].y, 63 + 15);
    EXPECT_TRUE(drawnOf("diary_arrow_left.png").empty());
    EXPECT_TRUE(drawnOf("diary_arrow_right.png").empty());
    // The text below the picture: 100 high, 10 apart.
    const ETextLine& text = *diary->_lstPages[0]->_lstItems[1]->_lpText;
    // Drawing moves the text to its place on the page and then sets it back, so the stored
    // position stays 0.
    EXPECT_EQ(text._lpText->_fX, 0);  // put back after drawing
    batch.clear();
    diary->Draw();
    ASSERT_FALSE(batch.quads.empty());
    EXPECT_EQ(batch.quads[0].y, 63 + 30 + 100 + 10);
}

TEST_F(DiaryTest, TheArrowsTurnSpreadsAndStopSilentlyAtTheEnds) {
    writePages(5);
    diary->Draw();
    // Drawing opens the book on the newest page, 4, which sits alone on its spread; so only the
    // left arrow is drawn.
    EXPECT_EQ(diary->_nCurrentPage, 4);
    drawn().clear();
    diary->Draw();
    ASSERT_EQ(drawnOf("diary_arrow_left.png").size(), 1u);
    EXPECT_EQ(drawnOf("diary_arrow_left.png")[0].x, 108);
    EXPECT_EQ(drawnOf("diary_arrow_left.png")[0].y, 63 + 545);
    EXPECT_TRUE(drawnOf("diary_arrow_right.png").empty());
    clickAt(110, 63 + 550);
    EXPECT_EQ(diary->_nCurrentPage, 3);  // pages 2 and 3
    EXPECT_EQ(host.count("Play:book_pageturn"), 1);
    drawn().clear();
    diary->Draw();
    EXPECT_EQ(drawnOf("diary_arrow_left.png").size(), 1u);
    ASSERT_EQ(drawnOf("diary_arrow_right.png").size(), 1u);
    EXPECT_EQ(drawnOf("diary_arrow_right.png")[0].x, 901);
    clickAt(110, 63 + 550);
    EXPECT_EQ(diary->_nCurrentPage, 1);
    clickAt(110, 63 + 550);
    EXPECT_EQ(diary->_nCurrentPage, 0);
    clickAt(110, 63 + 550);
    EXPECT_EQ(diary->_nCurrentPage, 0);
    // Three changes of _nCurrentPage and one stopped click make two sounds, so not every change of
    // page plays the page-turn sound.
    EXPECT_EQ(host.count("Play:book_pageturn"), 2);
    // Forward: 0 -> 2 -> 4, then the last page without a sound.
    clickAt(905, 63 + 550);
    clickAt(905, 63 + 550);
    EXPECT_EQ(diary->_nCurrentPage, 4);
    clickAt(905, 63 + 550);
    EXPECT_EQ(diary->_nCurrentPage, 4);
    EXPECT_EQ(host.count("Play:book_pageturn"), 4);
    // The right arrow lies beyond x 880, yet its click does not close the book.
    EXPECT_TRUE(host.eventsOf("ShowDiary:").empty());
}

TEST_F(DiaryTest, ClicksBesideTheBookCloseIt) {
    writePages(2);
    clickAt(50, 700);  // below the left edge: nothing
    EXPECT_TRUE(host.eventsOf("ShowDiary:").empty());
    // The click below the left edge is still taken by the diary, even though it sends no event.
    EXPECT_TRUE(clickConsumed());
    clickAt(50, 600);
    clickAt(900, 300);
    clickAt(400, 700);
    clickAt(400, 300);  // on the book
    EXPECT_EQ(host.eventsOf("ShowDiary:"), (std::vector<std::string>{"ShowDiary:0", "ShowDiary:0", "ShowDiary:0"}));
    // A press another handler has taken (the HUD's diary button) is not the book's.
    host.events.clear();
    // A press another handler already holds is not treated as a click on the book.
    hold(400, 700);
    diary->Check();
    EXPECT_TRUE(host.events.empty());
}

TEST_F(DiaryTest, TheCurrentPageFollowsAShorterDiary) {
    writePages(5);
    diary->Draw();
    ASSERT_EQ(diary->_nCurrentPage, 4);
    restore(kTwoPages);
    EXPECT_EQ(diary->getPageCount(), 2);
    // After restoring only two pages, the current page must fall within them, so a later Draw does
    // not read past the end.
    EXPECT_LE(diary->_nCurrentPage, 1);
    diary->Draw();
    diary->Reset();
    EXPECT_EQ(diary->_nCurrentPage, 0);
    diary->Draw();  // nothing to draw
    clickAt(905, 63 + 550);
    EXPECT_EQ(diary->_nCurrentPage, 0);
}

// A damaged save value, the page descriptions expected after restoring it, and a fragment of the
// expected log line (null when no message is checked).
struct DamagedDiary {
    const char* value;
    std::vector<std::string> pages;
    const char* log;
};

class DiaryDamagedTest : public DiaryTest, public ::testing::WithParamInterface<DamagedDiary> {};

TEST_P(DiaryDamagedTest, DamagedItemsAreLeftOutAndTheRestComesBack) {
    const DamagedDiary& c = GetParam();
    testsupport::clearLog();
    restore(c.value);
    EXPECT_EQ(pages(*diary), c.pages);
    if (c.log) {
        EXPECT_TRUE(testsupport::logContains(c.log)) << c.log;
    }
    EXPECT_EQ(scenetest::countBoxes(), 0);
    // Draw must also cope with whatever came back from a damaged value.
    diary->Draw();
}

// A value without a final ";" gives no page. A damaged item is dropped, but its page and the items
// around it are kept. Coordinates beyond the range come back as 4096 and -4096. An unknown item
// "xx" still closes an empty page.
INSTANTIATE_TEST_SUITE_P(
    Values, DiaryDamagedTest,
    ::testing::Values(
        DamagedDiary{"", {}, nullptr},
        DamagedDiary{"i:diary_attic.png,s:DIARY_ATTIC,0,0,0,", {}, nullptr},
        DamagedDiary{"s:DIARY_ATTIC,7,0,0,;", {"[]"}, "left out a damaged text"},
        DamagedDiary{"s:,0,0,0,i:diary_attic.png,;", {"[] i:diary_attic.png"}, "left out a damaged text"},
        DamagedDiary{"s:A,0,x,1,;", {"[]"}, "left out a damaged text"},
        DamagedDiary{"s:A,00,1,1,;", {"[]"}, "left out a damaged text"},
        DamagedDiary{"i:noextension,s:A,1,2,3,;", {"[] s:A/1/2/3"}, "left out a damaged picture"},
        DamagedDiary{"i:../../secret.png,;", {"[]"}, "left out a damaged picture"},
        DamagedDiary{"b:../bad.png,i:diary_attic.png,;", {"[] i:diary_attic.png"}, "left out a damaged background"},
        DamagedDiary{"b:letterpaper.png;i:diary_attic.png,;", {"[] i:diary_attic.png"}, "dropped a page cut short"},
        DamagedDiary{"i:diary_attic.png,s:DIARY_ATTIC,0,0;", {"[] i:diary_attic.png"}, "cut short"},
        DamagedDiary{"s:DIARY_ATTIC,0,0,0,i:diary_attic.png;", {"[] s:DIARY_ATTIC/0/0/0"}, "cut short"},
        DamagedDiary{"s:A,0,99999999,-99999999,;", {"[] s:A/0/4096/-4096"}, "moved a text back"},
        DamagedDiary{"xx;s:A,2,5,6,;", {"[]", "[] s:A/2/5/6"}, nullptr}));

}  // namespace
