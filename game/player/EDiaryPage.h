#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/player/ETextLine.h"

class KGraphic;

// A picture of a diary page: the picture bank's picture, kept in its cache while the page
// holds it, and its file name with extension ("diary_attic.png") as the diary saves it.
class EDiaryPicture {
public:
    // "pictures/" + szFileName (split at its last "."); the bank shows its error box when the
    // file is missing, and the picture then stays null.
    explicit EDiaryPicture(const char* szFileName);
    ~EDiaryPicture();
    EDiaryPicture(const EDiaryPicture&) = delete;
    EDiaryPicture& operator=(const EDiaryPicture&) = delete;

    KGraphic* _lpGraphic = nullptr;
    std::string _szName;
};

// One item of a diary page: a picture or a text, never both.
class EDiaryItem {
public:
    std::unique_ptr<EDiaryPicture> _lpPicture;
    std::unique_ptr<ETextLine> _lpText;
};

// One diary page: an optional background and its items in order.
class EDiaryPage {
public:
    std::unique_ptr<EDiaryPicture> _lpBackground;
    std::vector<std::unique_ptr<EDiaryItem>> _lstItems;
};
