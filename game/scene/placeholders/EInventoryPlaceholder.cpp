/*
 * Holds every universe's items in one owned list and maps the current universe's items, from the
 * scroll offset on, onto six fixed cells. Refresh rebuilds the cell table from the list and must
 * follow any change to the list, the scroll or the universe. GetCellPositionForItem picks the
 * landing cell for an item in flight, scrolling when needed, and ValidateTravellingItem adds that
 * item on arrival. The director is told to update its arrows when the scroll is pulled back or an
 * item lands.
 */
#include "game/scene/placeholders/EInventoryPlaceholder.h"

#include "engine/core/KPlatform.h"
#include "game/scene/EPointer.h"
#include "game/scene/ESceneDirector.h"
#include "game/scene/placeholders/EInventoryItemPlaceholder.h"

// Refresh on the empty list just clears the cells.
EInventoryPlaceholder::EInventoryPlaceholder(ESceneDirector* lpDirector) : _lpDirector(lpDirector) { Refresh(true); }

EInventoryPlaceholder::~EInventoryPlaceholder() { FreeAllItems(); }

bool EInventoryPlaceholder::Check() {
    const float x = EPointer::getX(), y = EPointer::getY();
    for (int i = 0; i < kCells; i++)
        if (x >= CellX(i) && x <= CellX(i) + kCellSize && y >= CellY() && y <= CellY() + kCellSize) return true;
    return false;
}

void EInventoryPlaceholder::Draw(float fBlend) {
    for (EInventoryItemPlaceholder* lpItem : _lpCells)
        if (lpItem) lpItem->Draw(fBlend);
}

int EInventoryPlaceholder::CountItems() const {
    int n = 0;
    for (const EInventoryItemPlaceholder* lpItem : _lstItems)
        if (lpItem->_szUniverseName == _szUniverseName) n++;
    return n;
}

void EInventoryPlaceholder::Refresh(bool bKeepScroll) {
    // Pulls back so the last page is full: with 8 items and offset 4 only 4 are visible, so the
    // offset becomes 2 and the cells show items 2 to 7.
    if (!bKeepScroll && CountItems() - _nFirstVisible < kCells) {
        _nFirstVisible = CountItems() - kCells;
        if (_nFirstVisible < 0) _nFirstVisible = 0;
        if (_lpDirector) _lpDirector->UpdateInventoryArrows();
    }
    for (EInventoryItemPlaceholder*& lpCell : _lpCells) lpCell = nullptr;
    int nIndex = 0, nCell = 0;
    for (EInventoryItemPlaceholder* lpItem : _lstItems) {
        if (lpItem->_szUniverseName != _szUniverseName) continue;
        // Items before the offset are counted but skipped; those past the sixth cell are left out.
        if (nIndex++ < _nFirstVisible || nCell >= kCells) continue;
        _lpCells[nCell] = lpItem;
        // Centred 35 pixels in, the middle of a 71-pixel cell.
        lpItem->SetPosition(static_cast<float>(CellX(nCell) + 35), static_cast<float>(CellY() + 35), true);
        nCell++;
    }
}

int EInventoryPlaceholder::IndexInUniverse(const char* szName) const {
    int nIndex = 0;
    for (const EInventoryItemPlaceholder* lpItem : _lstItems) {
        if (lpItem->_szUniverseName != _szUniverseName) continue;
        if (lpItem->_szItemName == szName) return nIndex;
        nIndex++;
    }
    return -1;
}

void EInventoryPlaceholder::GetCellPositionForItem(const char* szName, int& x, int& y) {
    const EInventoryItemPlaceholder* lpItem = GetItem(szName);
    const int nIndex = lpItem ? IndexInUniverse(szName) : -1;
    // A further piece of an incomplete multi-part item lands on the cell already holding it. If
    // that cell is off screen it is scrolled in: an index of 6 or more goes to the last cell
    // (index 8 gives offset 3, cell 5), a smaller one to the first.
    if (lpItem && nIndex >= 0 && lpItem->_nNbPartCurrent < lpItem->_nNbPartNeeded) {
        if (GetCellIndex(szName) < 0) {
            _nFirstVisible = nIndex >= kCells ? nIndex - (kCells - 1) : nIndex;
            Refresh(true);
        }
        const int nCell = GetCellIndex(szName) < 0 ? 0 : GetCellIndex(szName);
        x = CellX(nCell) + 35;
        y = CellY() + 35;
        return;
    }
    // A new item lands just after the last one: with 7 items the offset becomes 2 and it takes
    // cell 5, the sixth.
    const int n = CountItems();
    int nCell = n - _nFirstVisible;
    if (n >= kCells) {
        _nFirstVisible = n - (kCells - 1);
        Refresh(true);
        nCell = kCells - 1;
    }
    x = CellX(nCell) + 35;
    y = CellY() + 35;
}

void EInventoryPlaceholder::ValidateTravellingItem() {
    if (!_lpTravellingItem) return;
    EInventoryItemPlaceholder* lpItem = _lpTravellingItem;
    // Cleared first so the item is no longer in flight, whichever way it lands.
    _lpTravellingItem = nullptr;
    EInventoryItemPlaceholder* lpSame = GetItem(lpItem->_szItemName.c_str());
    if (lpSame && lpSame->_nNbPartNeeded > 1) {
        // A further piece of an item already held.
        if (lpSame->_nNbPartCurrent < lpSame->_nNbPartNeeded) lpSame->_nNbPartCurrent++;
        delete lpItem;
    } else {
        _lstItems.push_back(lpItem);
    }
    Refresh(false);
    if (_lpDirector) _lpDirector->UpdateInventoryArrows();
}

void EInventoryPlaceholder::SetUniverse(const char* szUniverse) {
    if (_szUniverseName == (szUniverse ? szUniverse : "")) return;
    _szUniverseName = szUniverse ? szUniverse : "";
    _nFirstVisible = 0;
    Refresh(false);
}

void EInventoryPlaceholder::FreeItem(EInventoryItemPlaceholder* lpItem) {
    for (auto it = _lstItems.begin(); it != _lstItems.end(); ++it)
        if (*it == lpItem) {
            _lstItems.erase(it);
            break;
        }
    for (EInventoryItemPlaceholder*& lpCell : _lpCells)
        if (lpCell == lpItem) lpCell = nullptr;
    if (_lpTravellingItem == lpItem) _lpTravellingItem = nullptr;
    delete lpItem;
}

void EInventoryPlaceholder::FreeAllItems() {
    for (EInventoryItemPlaceholder* lpItem : _lstItems) delete lpItem;
    _lstItems.clear();
    for (EInventoryItemPlaceholder*& lpCell : _lpCells) lpCell = nullptr;
}

EInventoryItemPlaceholder* EInventoryPlaceholder::GetItem(const char* szName) const {
    for (EInventoryItemPlaceholder* lpItem : _lstItems)
        if (lpItem->_szItemName == szName) return lpItem;
    return nullptr;
}

int EInventoryPlaceholder::GetCellIndex(const char* szName) const {
    for (int i = 0; i < kCells; i++)
        if (_lpCells[i] && _lpCells[i]->_szItemName == szName) return i;
    return -1;
}
