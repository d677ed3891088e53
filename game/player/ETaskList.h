#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/player/EGlobalBank.h"

class EFont;
class ENotebook;
class EObjectiveBanner;
class ETaskObjective;
class ETextLine;

// The objectives page of the notebook: the open objectives of the current world, each with
// its open questions; clicking a question reveals its answer (the game's hints). Rebuilt from
// the flagged variables of the global bank whenever they change (the bank reaches it through
// its task-list hook); owns the banner that announces a new objective. Main thread only.
//
// Objectives are the flagged variables "objective_..." reading "0" whose key holds
// "_<world>_"; questions are the flagged "question_<world>_<objective>_<question>" reading "0",
// attached to the objective "objective_<world>_<objective>".
class ETaskList : public EGlobalBank::TaskListHook {
public:
    static constexpr int32_t kModeNone = 0;
    static constexpr int32_t kModeHint = 1;
    // The lines' places: each is drawn kTextX to the right of its x. A question is indented
    // under its objective and its column narrower by as much, so that every line ends where
    // the objectives do, inside the book's right page.
    static constexpr float kColumnWidth = 330;
    static constexpr float kTextX = 105;
    static constexpr float kObjectiveX = 440, kQuestionX = 455, kAnswerX = 440;
    static constexpr float kQuestionWidth = kColumnWidth - (kQuestionX - kObjectiveX);

    // Makes the banner announcing a new objective (the text is the caller's to keep).
    using BannerMaker = EObjectiveBanner* (*)(const char* szText);

    // Without a banner maker a new objective is listed without a banner.
    explicit ETaskList(BannerMaker lpMakeBanner = nullptr);
    ~ETaskList() override;
    ETaskList(const ETaskList&) = delete;
    ETaskList& operator=(const ETaskList&) = delete;

    // Rebuilds the objectives from the bank (answers shown before are hidden again).
    void Refresh() override;
    // Lists the objective (once) and replaces the banner with one announcing it.
    void ShowNewObjective(const char* szObjectiveKey) override;
    // Appends an objective; with bCheck, false when one of that key is listed already.
    bool AddObjectiveLine(const char* szObjectiveKey, bool bCheck);
    // Appends the question to its objective when that objective is listed.
    void AddQuestionLine(const char* szQuestionKey);
    // Places the lines and makes their text objects.
    void Layout();
    // Draws the page (hint mode only) relative to _fOriginY.
    void Draw();
    // The page's share of the input pass (the notebook calls it before it takes the click):
    // a click on a question shows or hides its answer, a click on the close button closes
    // the notebook. True when the click was the page's; it is then consumed.
    bool Check();
    // Toggles the answer of the question under the pointer (x, y).
    void ClickQuestion(float x, float y, float fOffset, int nBase, EFont* lpFont);
    // Hides every answer and restarts its reveal.
    void HideAnswers();

    void SetUniverse(const char* szUniverse);
    bool hasObjectives() const { return _lpObjectives && !_lpObjectives->empty(); }
    // The banner while it runs; a banner that is over is deleted here and null answered.
    EObjectiveBanner* getBanner();

    float _fOriginY = 0;
    std::string _szUniverseName;
    int32_t _nMode = kModeNone;
    EFont* _lpGuideFont = nullptr;          // "armadillo.ttf" 28
    EFont* _lpHintAvailableFont = nullptr;  // "armadillo.ttf" 16
    EFont* _lpCloseFont = nullptr;          // "armadillo.ttf" 28
    EFont* _lpObjectiveFont = nullptr;      // "armadillo.ttf" 20
    EFont* _lpQuestionFont = nullptr;       // "armadillo.ttf" 20
    // Absent until the first rebuild or banner.
    std::unique_ptr<std::vector<std::unique_ptr<ETaskObjective>>> _lpObjectives;
    bool _bLayoutDirty = true;
    BannerMaker _lpMakeBanner = nullptr;
    EObjectiveBanner* _lpBanner = nullptr;  // owned
    std::string _szBannerText;              // what the banner says
    ENotebook* _lpNotebook = nullptr;       // the owner, closed by the close button

private:
    // A line as the page shows it now: its text object's corner and whether the pointer is
    // over it.
    struct PlacedLine {
        ETextLine* lpLine;
        float x, y, fBase;
        bool bHovered;
    };
    std::vector<PlacedLine> PlaceLines();
    bool isCloseHovered();
    void DrawTitles();
    void DrawCloseButton();
};

// The strings-table text of an id, or the id itself when the table has none.
std::string TaskListText(const std::string& id);
