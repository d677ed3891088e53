#pragma once
#include <string>

class ESequenceBase;

// PLACEHOLDER for the notebook panel with its diary and task list, until they are built:
// the open and closing flags, the page and the panel's position the director reads and
// writes, and the calls it makes. The panel draws nothing and has no clicks; it is either
// shown (y 0) or at its hidden position (y -650), without the slide.
class ENotebookPlaceholder {
public:
    static constexpr float kHiddenY = -650;
    static constexpr int kPageObjectives = 0;
    static constexpr int kPageDiary = 1;

    // Open on that page (plays "book_pageturn" unless already open there).
    void Open(int nPage);
    // Open on that page and away from the hidden position.
    bool IsOpen(int nPage) const;
    // Open on any page and away from the hidden position.
    bool IsShown() const { return _bOpen && _fY != kHiddenY; }
    // The director's close: closing flag set, open flag cleared.
    void Close();
    void Check() {}
    void Draw();

    // The diary: its new-entries flag, and its save to and restore from the bank.
    bool HasNewDiaryEntries() const { return _bDiaryNewEntries; }
    void SaveDiary() {}
    void RestoreDiary() {}
    void ResetDiary() {}
    // The task list: its rebuild, its current universe, its new-objective banner.
    void RefreshTaskList() {}
    void SetTaskListUniverse(const char* szUniverse) { _szTaskUniverse = szUniverse ? szUniverse : ""; }
    ESequenceBase* getNewObjectiveBanner() const { return nullptr; }

    bool _bClosing = false;
    bool _bOpen = false;
    int _nPage = kPageObjectives;
    float _fY = kHiddenY;
    bool _bDiaryNewEntries = false;
    std::string _szTaskUniverse;
};
