#pragma once
#include <cstdint>
#include <string>

class EFont;
class ESmartImage;
class KGraphic;

// One object the player carries, in any world. An ordinary object needs 1 part; an object in
// pieces needs more and counts the pieces collected in _nNbPartCurrent; an object meant to be
// combined with another needs -1 (the bar pulses an arrow over it). All items live in
// g_InventoryItemList (EInventoryItemList.h) once added; the bar's cells only point at them.
// The item shows "pictures/<id>.png" through a smart image that the director also moves and
// spins for the pickup flight. Main thread only.
class EInventoryItem {
public:
    // Longest world and item id kept; longer ones are cut (logged).
    static constexpr size_t kMaxNameLength = 255;

    // An item of that world and id needing nNbPartNeeded parts, holding one. A pieces item
    // made for its part nPart (not 0) shows "<id>_<nPart>" when that picture exists.
    EInventoryItem(const char* szUniverse, const char* szItemName, int nNbPartNeeded, int nPart);
    ~EInventoryItem();
    EInventoryItem(const EInventoryItem&) = delete;
    EInventoryItem& operator=(const EInventoryItem&) = delete;

    // Lets the current picture go and shows "pictures/<id>.png" (an error box when missing).
    void LoadImage();
    // Top-left corner at (x, y), or with bCenter centred on it (halves of the frame size
    // truncated); the smart image goes to the same point.
    void SetPosition(float x, float y, bool bCenter);
    // Follows the smart image while it moves, else puts it at the item; draws the picture at
    // that opacity, or without a picture the id in white.
    void Draw(float fBlend);

    // The frame size: the video's, else the picture's width over its frame count; 0 without.
    int getFrameWidth() const;
    int getFrameHeight() const;
    // A pieces item (more than one part needed).
    bool isPieces() const { return _nNbPartNeeded > 1; }

    // Links of g_InventoryItemList (null while the item is in no list).
    EInventoryItem* _lpNext = nullptr;
    EInventoryItem* _lpPrev = nullptr;
    bool _bNew = true;  // not yet shown in a cell
    float _fX = 0, _fY = 0;
    int32_t _nNbPartCurrent = 1;
    int32_t _nNbPartNeeded = 1;
    KGraphic* _lpGraphic = nullptr;        // the picture bank's; kept in its cache while held
    ESmartImage* _lpSmartImage = nullptr;  // owned
    EFont* _lpCounterFont = nullptr;       // owned
    std::string _szUniverseName;
    std::string _szItemName;

private:
    void ReleaseImage();
    void ShowPicture(KGraphic* lpPicture);
};
