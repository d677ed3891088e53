// EInventory: the bar, its scrolling and where items land.
#include "game/player/EInventory.h"

#include "engine/core/KPlatform.h"
#include "game/assets/CreepingSmokeEmitter.h"
#include "game/assets/EEmitterBank.h"
#include "game/player/EInventoryCell.h"
#include "game/player/EInventoryItem.h"
#include "game/player/EInventoryItemList.h"
#include "game/player/EPanelHost.h"

namespace {
// The glow's name in the emitter bank.
constexpr const char* kGlowName = "inventoryglow";
}  // namespace

// Cell i sits at x 309 + 73·i, so cell 0 is at 309 and cell 5 at 674, all at y 681. Refresh also
// calls EPanelHost::get() and saves the list, so the host must answer before the bar is built.
EInventory::EInventory() {
    for (int i = 0; i < kCells; ++i) _lpCells[i] = new EInventoryCell(this, CellX(i), CellY());
    // The glow is the emitter bank's creeping smoke; it waits, stopped, for the first item to
    // mark.
    _lpGlow = EEmitterBank::getEmitter(kGlowName, "particles/ui_glitter.cse", "", false);
    KPlatform::writeLog("Stop Emitter %s", kGlowName);
    // The glow stays stopped until BlingItem moves it over a cell and starts it.
    if (_lpGlow) _lpGlow->_bActive = false;
    Refresh(true);
}

EInventory::~EInventory() {
    for (EInventoryCell*& lpCell : _lpCells) {
        delete lpCell;
        lpCell = nullptr;
    }
    // The glow is not deleted because it belongs to the emitter bank; only its particles are
    // cleared.
    FreeAllItems();
    if (_lpGlow) _lpGlow->ClearParticles();
}

void EInventory::SetUniverse(const char* szUniverse) {
    const std::string universe = szUniverse ? szUniverse : "";
    // Re-entering the same world keeps the scroll; a different world starts from its first item.
    if (universe == _szUniverseName) return;
    _szUniverseName = universe.substr(0, EInventoryItem::kMaxNameLength);
    _nFirstVisible = 0;
    Refresh(false);
}

int EInventory::CountItems() const {
    int n = 0;
    for (const EInventoryItem* p = g_InventoryItemList._lpFirst; p; p = p->_lpNext)
        if (p->_szUniverseName == _szUniverseName) ++n;
    return n;
}

void EInventory::Refresh(bool bKeepScroll) {
    if (!bKeepScroll) {
        const int n = CountItems();
        // With 8 items and an offset of 4, only 4 would show, so the offset becomes 2 and items 2
        // to 7 fill the bar; with 3 items it becomes 0.
        if (n - _nFirstVisible < kCells) _nFirstVisible = n - kCells > 0 ? n - kCells : 0;
    }
    // Cells are emptied first so that cells past the world's last item show nothing.
    for (EInventoryCell* lpCell : _lpCells) lpCell->SetItem(nullptr);
    int nIndex = 0, nCell = 0;
    for (EInventoryItem* p = g_InventoryItemList._lpFirst; p && nCell < kCells; p = p->_lpNext) {
        if (p->_szUniverseName != _szUniverseName) continue;
        if (nIndex++ < _nFirstVisible) continue;
        EInventoryCell* lpCell = _lpCells[nCell++];
        lpCell->SetItem(p);
        // The flag is cleared on the first showing, so a new item pulses only once.
        if (p->_bNew) {
            p->_bNew = false;
            lpCell->StartPulse();
        }
        p->SetPosition(static_cast<float>(lpCell->getCenterX() - p->getFrameWidth() / 2),
                       static_cast<float>(lpCell->getCenterY() - p->getFrameHeight() / 2), false);
    }
    // The arrows follow every change of the bar: a seventh item restored with the profile, or
    // one dropped, shows or hides them at once.
    EPanelHost::get()->UpdateInventoryArrows();
    Save();
}

bool EInventory::Check() {
    bool bOver = false;
    // There is no early exit, so every cell runs its hover and click test each frame.
    for (EInventoryCell* lpCell : _lpCells)
        if (lpCell->Check()) bOver = true;
    return bOver;
}

void EInventory::Draw(float fBlend) {
    if (_lpGlow) {
        _lpGlow->Update();
        _lpGlow->Render();
    }
    const char* szHand = EPanelHost::get()->getHandItemName();
    for (EInventoryCell* lpCell : _lpCells) {
        // The match is by id, so every cell showing the held item's id is drawn at half blend.
        const bool bInHand = szHand && lpCell->_lpItem && lpCell->_lpItem->_szItemName == szHand;
        lpCell->Draw(bInHand ? fBlend * 0.5f : fBlend);
    }
}

void EInventory::TakeItem(EInventoryItem* lpItem) {
    if (lpItem)
        EPanelHost::get()->SetHandItem(lpItem->_szItemName.c_str());
    else
        EPanelHost::get()->ReleaseHandItem();
}

int EInventory::GetCellIndex(const char* szItemName) const {
    if (!szItemName) return -1;
    for (int i = 0; i < kCells; ++i)
        if (_lpCells[i]->_lpItem && _lpCells[i]->_lpItem->_szItemName == szItemName) return i;
    return -1;
}

int EInventory::IndexInUniverse(const char* szItemName) const {
    int nIndex = 0;
    for (const EInventoryItem* p = g_InventoryItemList._lpFirst; p; p = p->_lpNext) {
        if (p->_szItemName == szItemName) return nIndex;
        // Only current-world items are counted, so the returned index is the item's place among
        // this world's items.
        if (p->_szUniverseName == _szUniverseName) ++nIndex;
    }
    return -1;
}

void EInventory::ScrollToItem(const char* szItemName) {
    // An item already in a cell needs no scrolling.
    if (GetCellIndex(szItemName) >= 0) return;
    const int nIndex = szItemName ? IndexInUniverse(szItemName) : -1;
    if (nIndex < 0) KPlatform::writeLog("EInventory::ScrollToItem %s is not in the inventory, ERROR", szItemName);
    K_ASSERT(nIndex >= 0);
    // With six cells, index 8 gives an offset of 3 and puts the item in the last cell, while index
    // 2 gives an offset of 2 and puts it in the first.
    _nFirstVisible = nIndex >= kCells ? nIndex - (kCells - 1) : nIndex;
    Refresh(true);
}

void EInventory::GetCellPositionForItem(const char* szItemName, int& x, int& y) {
    const EInventoryItem* lpItem = GetItem(szItemName);
    // An unfinished pieces item of this world: the piece lands on it. One of another world
    // cannot be shown; its piece lands where a new item would.
    if (lpItem && lpItem->_nNbPartCurrent < lpItem->_nNbPartNeeded && lpItem->_szUniverseName == _szUniverseName) {
        ScrollToItem(szItemName);
        const int nCell = GetCellIndex(szItemName);
        if (nCell >= 0) {
            x = _lpCells[nCell]->getCenterX();
            y = _lpCells[nCell]->getCenterY();
            return;
        }
    }
    const int n = CountItems();
    // The new item lands after the last one. With 4 items and an offset of 0 it lands in cell 4.
    // With 6 items the offset becomes 1, leaving cell 5 free for the seventh.
    int nCell = n - _nFirstVisible;
    if (n >= kCells) {
        _nFirstVisible = n - (kCells - 1);
        Refresh(true);
        nCell = kCells - 1;
    }
    // These clamps keep the index inside the six cells when the offset lies beyond the count.
    if (nCell < 0) nCell = 0;
    if (nCell >= kCells) nCell = kCells - 1;
    x = _lpCells[nCell]->getCenterX();
    y = _lpCells[nCell]->getCenterY();
}

void EInventory::BlingItem(const char* szItemName) {
    if (!GetItem(szItemName)) return;
    ScrollToItem(szItemName);
    EPanelHost::get()->PlaySample("success");
    const int nCell = GetCellIndex(szItemName);
    // The sound has already played when no cell shows the item; only the glow is skipped.
    if (nCell < 0) {
        KPlatform::writeLog("BlingItem failed for %s", szItemName);
        return;
    }
    const float x = static_cast<float>(_lpCells[nCell]->getCenterX());
    const float y = static_cast<float>(_lpCells[nCell]->getCenterY());
    KPlatform::writeLog("Start Emitter %s", kGlowName);
    if (!_lpGlow) return;
    _lpGlow->_fX = x;
    _lpGlow->_fY = y;
    _lpGlow->Start();
}

void EInventory::setTravellingItem(EInventoryItem* lpItem, int& x, int& y) {
    // The director lands a flight before it starts the next; one still recorded here lands
    // now, so that the new item's cell counts it.
    if (_lpTravellingItem && _lpTravellingItem != lpItem) ValidateTravellingItem();
    GetCellPositionForItem(lpItem ? lpItem->_szItemName.c_str() : "", x, y);
    KPlatform::writeLog("EInventory::setTravellingItem(EInventoryItem lpItem=%s)",
                        lpItem ? lpItem->_szItemName.c_str() : "(null)");
    _lpTravellingItem = lpItem;
}
