#pragma once
#include <cstdint>
#include <string>

class EFont;
class EInventory;
class EInventoryItem;
class KGraphic;

// One of the six slots of the inventory bar: 71 pixels square from its top-left corner, its
// centre at (x + 35, y + 35). It shows an item of the global list (not owned), its name band
// while hovered, the pulsing mark over a combinable item and the counter of a pieces item,
// and turns clicks into taking, putting back and combining items. Main thread only.
class EInventoryCell {
public:
    static constexpr int kSize = 71;
    static constexpr int kHalf = 35;
    // The mark of a combinable item, a badge of its own: drawn whole on the cell, it must not
    // pass for the mouse pointer (the pointer's puzzle picture, "arrow_puzzle", is an arrow).
    static constexpr const char* kMarkPicture = "inventory_combine";

    EInventoryCell(EInventory* lpInventory, int x, int y);
    ~EInventoryCell();
    EInventoryCell(const EInventoryCell&) = delete;
    EInventoryCell& operator=(const EInventoryCell&) = delete;

    // The hover test and the click; true while the pointer is over the cell.
    bool Check();
    void Draw(float fBlend);
    // Shows that item (or none); a new item starts the mark's pulse.
    void SetItem(EInventoryItem* lpItem);
    // Starts the three pulses of the mark.
    void StartPulse();
    int getCenterX() const { return _nX + kHalf; }
    int getCenterY() const { return _nY + kHalf; }

    bool _bPulseActive = true;
    int32_t _nPulseCount = 0;
    EInventory* _lpInventory = nullptr;
    EInventoryItem* _lpItem = nullptr;  // shown, not owned
    KGraphic* _lpRectGraphic = nullptr;  // owned; only fills rectangles (may be null headless)
    KGraphic* _lpMarkGraphic = nullptr;  // the picture bank's kMarkPicture
    float _fPulse = 0;
    int32_t _nPulseDirection = 0;  // 0 rising, -1 falling
    EFont* _lpFont = nullptr;  // owned
    int32_t _nX = 0, _nY = 0;
    bool _bHovered = false;

private:
    void DrawNameBand();
    void DrawMark();
    void AdvancePulse();
    void DrawCounter();
    // The id whose "complete pieces item" error was logged last, so it is logged once.
    std::string _szLoggedCompleteId;
};
