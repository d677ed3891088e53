#pragma once
// Diary pages as every place writes them, and whether the tutorial is on.
#include <string>
#include <vector>

class EDiary;

namespace location {

// A diary page, written part by part in the order given, then added.
class DiaryPage {
public:
    // The page's background picture, or none ("").
    explicit DiaryPage(const char* szBackground = "");
    DiaryPage& picture(const char* szFileName);
    DiaryPage& text(const char* szTextId, int nFont = 0);
    // Writes the page into that diary (nothing without one).
    void add(EDiary* lpDiary);

private:
    struct Part {
        bool bPicture;
        std::string name;
        int nFont;
    };
    std::string _szBackground;
    std::vector<Part> _parts;
};

// The player accepted the tutorial.
bool tutorialOn();

}  // namespace location
