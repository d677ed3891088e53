/*
 * Supplies the recording doubles and the fixture for the panel tests. Pictures made through
 * EImageBank append each draw and fill to one shared list, which drawn() and drawnOf() read back.
 * Fonts load from stub descriptions and share one table of uniform 10-by-20 glyphs. RecordingHost
 * turns each host call into a "Name:args" event and keeps the hand up to date. SetUp installs the
 * strings, the picture maker, the font loader, the text batch, the window and the host, registers
 * the archive pictures and only then calls startUp. TearDown frees the panels first and removes
 * what SetUp installed.
 */
#include "tests/player/InventoryPanelFixture.h"

#include <map>
#include <memory>

#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/render/KText.h"
#include "game/player/EFancyStringAnim.h"
#include "game/player/EGlobalBank.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"

namespace paneltest {

namespace {

// Shared by every RecordingPicture. It is cleared in SetUp and TearDown, and by tests before a
// Draw, so it holds only one frame's calls.
std::vector<Drawn> g_drawn;

// Drops everything up to and including the last "pictures/" (9 characters), so
// "data/pictures/inv_a.png" becomes "inv_a.png" and "…/pictures/diary/x.png" becomes
// "diary/x.png". A path without that text is kept whole.
std::string tail(const std::string& path) { return path.substr(path.rfind("pictures/") == std::string::npos ? 0 : path.rfind("pictures/") + 9); }

// Fonts: a font loads when its description is in the archive; every glyph is 10 pixels wide
// and the line 20 high.
std::vector<KTextGlyph> g_glyphs;
// The fonts get only raw pointers to these page pictures, so they must stay alive until TearDown
// clears them after the font loader is removed.
std::vector<std::unique_ptr<testsupport::RecordingGraphic>> g_pages;

// A font loads only if its description file is registered; its text is never read. Every loaded
// font points at g_glyphs' buffer, so that vector must not be rebuilt while fonts loaded from it
// are in use.
bool loadFont(KText* lpFont, const char* szDescription, const char*) {
    KResourceFileInfo info;
    if (!KResourceRegistry::getFileInfo(szDescription, info)) return false;
    lpFont->setGlyphTable(g_glyphs.data());
    g_pages.push_back(std::make_unique<testsupport::RecordingGraphic>());
    lpFont->setPagePicture(0, g_pages.back().get());
    return true;
}

// One key and one quoted text per line. It is passed without its terminating NUL, because of
// sizeof minus 1.
const char kStrings[] =
    "ERR_TITLE \"Missing file\"\n"
    "ERR_BODY \"Cannot load %s\"\n"
    "UI_DIARY \"Diary\"\n"
    "UI_HINT \"Hints\"\n"
    "UI_TASK_GUIDE \"Guide\"\n"
    "UI_TASK_HINTAVAILABLE \"Click a question\"\n"
    "UI_TASKHINTNO \"Close\"\n"
    "UI_TASK_NEWOBJECTIF \"New objective: \"\n"
    "objective_none \"Nothing to do\"\n"
    "objective_house_key \"Find the key\"\n"
    "question_house_key_door \"Where is the door?\"\n"
    "answer_house_key_door \"Behind the clock, under the stairs\"\n"
    "question_house_key_lock \"Which lock?\"\n"
    "answer_house_key_lock \"The old one\"\n"
    "mo_hall \"The hall\"\n"
    "inv_a \"Old key\"\n"
    "DIARY_ATTIC \"The attic smells of dust\"\n"
    "ENVELOPE_ATTIC \"A letter\"\n"
    "GLOBAL_TUTO_COMBINEITEM \"Combine it\"\n";

// The PNG size sets where an item is placed: inv_tall at 20x60 is centred at cellX-10, kCellY-30,
// while the 40x30 items sit at cellX-20, kCellY-15.
void addPicture(scenetest::TestData& data, const std::string& name, int w, int h) {
    data.add("pictures/" + name, scenetest::pngBytes(w, h));
}

}  // namespace

// ---------------------------------------------------------------- pictures

void RecordingPicture::drawRegionBlendedFloat(float x1, float y1, float x2, float y2, float x, float y, bool, bool) {
    // The width and height come from the source rectangle, and the opacity is always recorded as
    // 1.
    g_drawn.push_back({tail(name), x, y, x2 - x1, y2 - y1, 1});
}

// The integer position is widened to float, so it compares the same way as the float variants.
void RecordingPicture::drawRegionBlended(float x1, float y1, float x2, float y2, int16_t x, int16_t y, bool, bool) {
    g_drawn.push_back({tail(name), float(x), float(y), x2 - x1, y2 - y1, 1});
}

void RecordingPicture::drawRegionBlendedRotatedFloat(float x1, float y1, float x2, float y2, float x, float y, float,
                                                     float, float fOpacity, bool, bool, float, float) {
    // Only this rotated variant records the caller's opacity, and the half-opacity check of the
    // held item relies on that.
    g_drawn.push_back({tail(name), x, y, x2 - x1, y2 - y1, fOpacity});
}

// Records the corners, not a size: the w and h fields hold x2 and y2, so tests compare them with
// the fill's right and bottom edges.
void RecordingPicture::fillRect(float x1, float y1, float x2, float y2, float, float, float, float a) {
    g_drawn.push_back({"fill", x1, y1, x2, y2, a});
}

// Returned by reference so that tests can clear the shared list themselves.
std::vector<Drawn>& drawn() { return g_drawn; }

// Matches by suffix, so "inv_b.png" finds a draw whatever its folder, and "fill" finds only fills,
// whose recorded name is exactly "fill".
std::vector<Drawn> drawnOf(const std::string& name) {
    std::vector<Drawn> out;
    for (const Drawn& d : g_drawn)
        if (d.name.size() >= name.size() && d.name.compare(d.name.size() - name.size(), name.size(), name) == 0)
            out.push_back(d);
    return out;
}

// ---------------------------------------------------------------- host

void RecordingHost::Tutobox(const char* s, int x, int y, int a, int d) {
    // For example "Tutobox:Combine it,<x>,<y>,-90,0", the form the combine-tutorial test builds.
    events.push_back(std::string("Tutobox:") + s + "," + std::to_string(x) + "," + std::to_string(y) + "," +
                     std::to_string(a) + "," + std::to_string(d));
}

void RecordingHost::ShowDiary(bool b) {
    events.push_back(std::string("ShowDiary:") + (b ? "1" : "0"));
    // The event is pushed before the callback runs, so events the callback causes come after it.
    if (onShowDiary) onShowDiary(b);
}

void RecordingHost::SetHandItem(const char* s) {
    events.push_back(std::string("SetHand:") + s);
    // The hand mirrors the last item set, which is what the click tests read from host.hand.
    hand = s;
}

void RecordingHost::ReleaseHandItem() {
    events.push_back("ReleaseHand");
    hand.clear();
}

// Records both ids in the order the panel passes them and runs onCombine. It empties the hand only
// when combines is true. Returning false lets the panel fall back, seen as "SetHand:inv_a" after
// the Combine event.
bool RecordingHost::CombineItems(const char* a, const char* b) {
    events.push_back(std::string("Combine:") + a + "," + b);
    if (onCombine) onCombine(a, b);
    if (combines) hand.clear();
    return combines;
}

void RecordingHost::ItemCompleted(const char* s) {
    events.push_back(std::string("ItemCompleted:") + s);
    if (onItemCompleted) onItemCompleted(s);
}

std::vector<std::string> RecordingHost::eventsOf(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& e : events)
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

int RecordingHost::count(const std::string& event) const {
    int n = 0;
    // The comparison adds 1 for each exact match.
    for (const std::string& e : events) n += e == event;
    return n;
}

// ---------------------------------------------------------------- fixture

void PanelTest::SetUp() {
    // The base fixture runs first, so data and the loader exist before anything is registered.
    LoaderTest::SetUp();
    game_.readStringsTable(reinterpret_cast<const unsigned char*>(kStrings), sizeof kStrings - 1);
    EImageBank::SetPictureMaker(&RecordingPicture::make);
    // The table is rebuilt here, before startUp loads any font from it: printable ASCII 32 to 126,
    // each with a 0–9 by 0–19 box, an advance of 10 and a line height of 20, followed by one
    // zero-filled entry.
    g_glyphs.clear();
    for (uint32_t c = 32; c < 127; ++c) {
        KTextGlyph g{};
        g.nCode = c;
        g.nX1 = 0, g.nY1 = 0, g.nX2 = 9, g.nY2 = 19;
        g.nAdvance = 10;
        g.nLineHeight = 20;
        g_glyphs.push_back(g);
    }
    g_glyphs.push_back(KTextGlyph{});
    EFontBank::SetFontLoader(&loadFont);
    // The previous shared batch is saved so TearDown can put it back.
    savedBatch_ = g_lpSharedTextBatch;
    g_lpSharedTextBatch = &batch;
    KPlatform::setCurrentWindow(&window);
    EFancyStringAnim::SetFrameWindow(&window);
    EPanelHost::install(&host);

    // Each description holds only "%ktext ", because loadFont checks only that the file exists.
    for (const char* font : {"armadillo16-0", "armadillo20-0", "armadillo24-0", "armadillo28-0", "tahoma12-0",
                             "tahoma15-0", "tahoma16-0", "OldNewspaperTypes15-0", "jancientgrey22"})
        data.add(std::string("fonts/") + font + ".txt", std::string("%ktext "));
    for (const char* item : {"inv_a", "inv_b", "inv_c", "inv_d", "inv_e", "inv_f", "inv_g", "inv_h", "inv_i",
                             "inv_vase", "inv_vase_2", "inv_whole", "inv_sling"})
        addPicture(data, std::string(item) + ".png", 40, 30);
    addPicture(data, "inv_tall.png", 20, 60);
    addPicture(data, "inventory_combine.png", 70, 70);
    addPicture(data, "arrow_puzzle.png", 48, 48);
    addPicture(data, "diary/house_diary_croped.png", 760, 600);
    addPicture(data, "logo-for-notepad.png", 100, 80);
    addPicture(data, "diary/onglet_diary_close.png", 90, 200);
    addPicture(data, "diary/onglet_diary_simple.png", 120, 40);
    addPicture(data, "diary/diary_arrow_left.png", 40, 30);
    addPicture(data, "diary/diary_arrow_right.png", 40, 30);
    addPicture(data, "diary_attic.png", 200, 100);
    addPicture(data, "letterpaper.png", 340, 500);
    addPicture(data, "logofraternity.png", 80, 60);
    addPicture(data, "interrogation.png", 40, 40);
    addPicture(data, "map/house_map_house.png", 800, 600);
    addPicture(data, "map/house_map_cross.png", 20, 20);
    addPicture(data, "map/house_map_closebutton.png", 64, 64);
    addPicture(data, "map/inca.png", 180, 140);
    addPicture(data, "map/inca_noVisited.png", 180, 140);
    // The emitter description names glitter_sheet.png, which is registered next.
    data.add("particles/ui_glitter.cse", std::string("_lpSpriteGraphic glitter_sheet.png\n_nSpriteDiv 2\n"));
    addPicture(data, "glitter_sheet.png", 64, 64);
    // Every archive entry is added before startUp is called.
    startUp();
    // Emptied after startUp, so each test begins with no bank variables.
    EGlobalBank::CleanUp();
    drawn().clear();
    batch.clear();
    // Puts the pointer at the origin with no button held, so state left by the previous test is
    // cleared.
    EPointer::setPosition(0, 0);
    EPointer::ReleaseAll();
    testsupport::clearLog();
}

void PanelTest::TearDown() {
    // Panels are freed first, while the host, fonts and bank they may use are still installed.
    FreePanels();
    EPanelHost::install(nullptr);
    EGlobalBank::CleanUp();
    LoaderTest::TearDown();
    EFontBank::SetFontLoader(nullptr);
    g_lpSharedTextBatch = savedBatch_;
    KPlatform::setCurrentWindow(nullptr);
    EFancyStringAnim::SetFrameWindow(nullptr);
    g_pages.clear();
    drawn().clear();
}

void PanelTest::pointerAt(float x, float y) {
    EPointer::setPosition(x, y);
    // pointerAt has the button up, press has it down as a fresh press, and hold has it down as if
    // already taken.
    EPointer::SetButton(0, false, false);
}

void PanelTest::press(float x, float y) {
    EPointer::setPosition(x, y);
    EPointer::SetButton(0, true, false);
}

void PanelTest::hold(float x, float y) {
    EPointer::setPosition(x, y);
    EPointer::SetButton(0, true, true);
}

// True when the button's previous state matches its current one, meaning no fresh press is left
// pending.
bool PanelTest::clickConsumed() { return EPointer::wasDown(0) == EPointer::isDown(0); }

}  // namespace paneltest
