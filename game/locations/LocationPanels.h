#pragma once
// Diary pages, envelope pieces and tutorial boxes, as every place writes them.
#include <string>
#include <vector>

class EScene;

namespace location {

// A diary page, written part by part in the order given, then added.
class DiaryPage {
public:
    // The page's background picture, or none ("").
    explicit DiaryPage(const char* szBackground = "");
    DiaryPage& picture(const char* szFileName);
    DiaryPage& text(const char* szTextId, int nFont = 0);
    // Writes the page into the diary (nothing without a director).
    void add();

private:
    struct Part {
        bool bPicture;
        std::string name;
        int nFont;
    };
    std::string _szBackground;
    std::vector<Part> _parts;
};

// One piece of the envelope taken from the place: it stops the piece's glitter (unless
// bStopFlake is false), flies as "ihm_envelope" and writes the letter page with that text.
void takeEnvelopePiece(EScene& scene, const char* szObject, const char* szTextId, bool bStopFlake = true);

// The player accepted the tutorial.
bool tutorialOn();
// Queues a tutorial box while the tutorial is on: text, the point the arrow shows, the
// arrow's angle and the click radius (0: a click anywhere closes it).
void tutorialBox(const char* szText, int x, int y, int nAngle, int nRadius);

}  // namespace location
