#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class EDiaryPage;
class EFont;
class KGraphic;

// A font of the diary's texts and its colour.
struct EDiaryFont {
    EFont* _lpFont = nullptr;  // owned
    float _fRed = 1, _fGreen = 1, _fBlue = 1, _fAlpha = 1;
};

// The player's diary of clues: pages of pictures and texts that the house's scenes write,
// shown two at a time as an open book in the notebook. A page equal to one already there is
// dropped; a new page opens the book on it next time. The whole diary is saved into the
// global-bank variable "__diary__" after every page and rebuilt from it on a profile
// restore. Main thread only.
//
// "__diary__" holds the pages, each ended by ";": "b:<background>," when the page has one,
// then per item "s:<text id>,<font>,<x>,<y>," or "i:<picture>,".
class EDiary {
public:
    static constexpr int kFontCount = 3;
    static constexpr const char* kSaveKey = "__diary__";
    // The two pages' left edges on the screen; a text's column ends kColumnRight from its
    // page's edge, at x 875 on the right page, where the hints' column ends too: inside the
    // clicks the book keeps (to x 880), with the paper running on past it; a picture is
    // centred on kPictureMiddle.
    static constexpr float kLeftPageX = 170, kRightPageX = 560;
    static constexpr float kColumnRight = 315, kPictureMiddle = 165;
    // The first item's top and the gap under every item, from the page's top.
    static constexpr float kFlowTop = 30, kItemGap = 10;

    EDiary();
    ~EDiary();
    EDiary(const EDiary&) = delete;
    EDiary& operator=(const EDiary&) = delete;

    // ---- writing (the scenes)
    // Starts a page (dropping one still being built), with the background "pictures/" +
    // szFileName when given. A name without "." is a programming error.
    void NewPage(const char* szFileName);
    void AddPicture(const char* szFileName);
    // A text of the strings table in font 0 to 2 at (x, y) of the page's column.
    void AddText(const char* szTextId, int nFont, float x, float y);
    // Adds the page being built unless an equal page is there; saves unless restoring.
    void AddPage();
    // Some page has as many items, at least one, each equal (same picture name or text id).
    bool HasPage(const EDiaryPage* lpPage) const;

    // ---- saved value
    void Save();
    // Rebuilds the pages from "__diary__" without saving; damaged items are skipped with a
    // log line and a page cut short ends there.
    void Restore();
    // Frees every page; the current page goes back within the (now empty) diary.
    void Reset();

    // ---- the book (the notebook calls these, after setting _fPageTop)
    void Draw();
    void Check();

    int getPageCount() const { return static_cast<int>(_lstPages.size()); }
    bool hasNewPage() const { return _bNewPage; }

    float _fPageTop = 0;
    bool _bRestoring = false;
    std::vector<std::unique_ptr<EDiaryPage>> _lstPages;
    std::unique_ptr<EDiaryPage> _lpBuildingPage;
    bool _bNewPage = false;
    int32_t _nCurrentPage = 0;
    KGraphic* _lpArrowLeft = nullptr;   // the picture bank's
    KGraphic* _lpArrowRight = nullptr;  // the picture bank's
    EDiaryFont _fonts[kFontCount];

private:
    void ClampCurrentPage();
    void DrawPage(const EDiaryPage& page, float fPageX);
    bool ArrowHit(int x, int y, int nArrowX) const;
    void TurnPage(int nDelta);
};
