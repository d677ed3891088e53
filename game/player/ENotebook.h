#pragma once
#include <cstdint>

class EDiary;
class EFont;
class EObjectiveBanner;
class ESmartImage;
class ETaskList;
class KGraphic;

// The notebook's pages: 0 the objectives and hints (task list), 1 the diary; a new notebook
// has no page (2) and draws nothing until it is first opened.
enum ENotebookTab : int32_t {
    NOTEBOOK_TAB_TASKS = 0,
    NOTEBOOK_TAB_DIARY = 1,
    NOTEBOOK_TAB_NONE = 2,
};

// The book that slides down over the scene with two tabs: the objectives and hints page (the
// task list) and the diary page. It owns both, runs the slide (600 ms, eased out, between
// y -650 and y 63) and routes clicks: a tab switches pages, a click beside the book closes
// it. The scene director owns the one notebook. While the notebook exists its task list is
// the global bank's task-list hook. Main thread only.
class ENotebook {
public:
    static constexpr float kBookX = 127, kBookHiddenY = -650, kBookShownY = 63;
    static constexpr float kStripX = 915, kStripHiddenY = -625, kStripShownY = 88;
    static constexpr float kSlideMs = 600;
    static constexpr int32_t kPageObjectives = NOTEBOOK_TAB_TASKS;
    static constexpr int32_t kPageDiary = NOTEBOOK_TAB_DIARY;
    static constexpr float kHiddenY = kBookHiddenY;

    // The new-objective banner maker goes to the task list (ETaskList::BannerMaker).
    explicit ENotebook(EObjectiveBanner* (*lpMakeBanner)(const char* szText) = nullptr);
    ~ENotebook();
    ENotebook(const ENotebook&) = delete;
    ENotebook& operator=(const ENotebook&) = delete;

    // Opens on that page ("book_pageturn" unless it is open there already); page 0 puts the
    // task list in hint mode and rebuilds it. The slide starts at the next draw.
    void Open(int nPage);
    // Starts closing when open ("book_pageturn"); the slide starts once the book stands still.
    void Close();
    // Open on that page and away from the hidden position.
    bool IsOpen(int nPage) const;
    // Open on any page (or coming down); closing: going up after a close, until it has gone.
    bool IsShown() const { return _bOpen; }
    bool IsClosing() const { return _bClosing; }
    // The director's diary button, which plays its own sounds: the diary page opens, or the
    // book starts closing when open.
    void ShowDiaryPage();
    void HideDiaryPage();
    // The open book's input pass.
    void Check();
    // The slide and the drawing, every frame.
    void Draw();
    void DrawDiaryTabLabel();
    void DrawHintTabLabel();
    // The book's current y, moving or not.
    float getBookY() const;

    // ---- what the director asks of the diary and the task list through the notebook
    // The diary has a page the player has not seen (the HUD's open-diary button).
    bool HasNewDiaryEntries() const;
    void SaveDiary();
    void RestoreDiary();
    void ResetDiary();
    void RefreshTaskList();
    // The world whose objectives the task list shows.
    void SetTaskListUniverse(const char* szUniverse);
    // The new-objective banner while it runs (the director steps and draws it), or null.
    EObjectiveBanner* getNewObjectiveBanner();

    ETaskList* _lpTaskList = nullptr;  // owned
    EDiary* _lpDiary = nullptr;        // owned
    int32_t _nPage = NOTEBOOK_TAB_NONE;
    ESmartImage* _lpBook = nullptr;       // owned
    KGraphic* _lpLogo = nullptr;          // the picture bank's
    ESmartImage* _lpTabStrip = nullptr;   // owned
    KGraphic* _lpTabStripGraphic = nullptr;
    KGraphic* _lpDiaryTabGraphic = nullptr;
    KGraphic* _lpHintTabGraphic = nullptr;
    EFont* _lpFont = nullptr;  // owned
    // The diary page's Close line ("armadillo.ttf" 28), as the objectives page has its own.
    EFont* _lpCloseFont = nullptr;  // owned

private:
    bool _bOpen = false;
    bool _bClosing = false;

    float getStripY() const;
    void DrawTab(KGraphic* lpTab, float x, float y, const char* szTextId, float fTextY);
    bool TabHit(KGraphic* lpTab, float x, float fTop) const;
};
