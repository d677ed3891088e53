#pragma once
#include <string>

class ESmartImage;
class KGraphic;

// PLACEHOLDER for the inventory item, until the inventory is built: what the director needs
// of an item to fly it into the bar and to hold it on the cursor. The picture is
// "pictures/<item id>.png" from the picture bank (kept in the cache while the item holds it),
// shown by a smart image; an item whose picture is missing draws nothing but still flies.
class EInventoryItemPlaceholder {
public:
    EInventoryItemPlaceholder(const char* szUniverse, const char* szItemName, int nNbPartNeeded, int nPart);
    ~EInventoryItemPlaceholder();
    EInventoryItemPlaceholder(const EInventoryItemPlaceholder&) = delete;
    EInventoryItemPlaceholder& operator=(const EInventoryItemPlaceholder&) = delete;

    // Top-left corner at (x, y), or centred on it (halves of the frame size truncated).
    void SetPosition(float x, float y, bool bCenter);
    // Follows the smart image while it moves (else places it at the item), then draws it.
    void Draw(float fBlend);
    // The frame size: the video's, else the picture's (0 without a picture).
    int getFrameWidth() const;
    int getFrameHeight() const;

    std::string _szUniverseName;
    std::string _szItemName;
    int _nNbPartNeeded = 1;
    int _nNbPartCurrent = 1;
    float _fX = 0, _fY = 0;
    KGraphic* _lpGraphic = nullptr;
    ESmartImage* _lpSmartImage = nullptr;  // owned
};
