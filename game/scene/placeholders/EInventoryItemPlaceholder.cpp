/*
 * Wraps one inventory item's picture in a smart image that moves and draws it. SetPosition and
 * Draw keep the item's position and the smart image's in step, taking whichever side is moving.
 */
#include "game/scene/placeholders/EInventoryItemPlaceholder.h"

#include "engine/media/KVideo.h"
#include "engine/render/KGraphic.h"
#include "game/scene/EImageBank.h"
#include "game/scene/ESmartImage.h"

EInventoryItemPlaceholder::EInventoryItemPlaceholder(const char* szUniverse, const char* szItemName,
                                                     int nNbPartNeeded, int nPart)
    : _szUniverseName(szUniverse ? szUniverse : ""), _szItemName(szItemName ? szItemName : ""),
      _nNbPartNeeded(nNbPartNeeded) {
    (void)nPart;
    _lpGraphic = EImageBank::getImage(_szItemName.c_str(), "png", false, true, false, "pictures/");
    // Pinned in the cache for the item's lifetime; the destructor releases this pin.
    if (_lpGraphic) EImageBank::KeepInCache(_lpGraphic);
    _lpSmartImage = new ESmartImage(_lpGraphic, 0, 0, 1, true, true, 500);
}

EInventoryItemPlaceholder::~EInventoryItemPlaceholder() {
    delete _lpSmartImage;
    if (_lpGraphic) EImageBank::NotKeepInCache(_lpGraphic);
}

int EInventoryItemPlaceholder::getFrameWidth() const {
    // A video on the smart image takes precedence over the still picture.
    if (_lpSmartImage && _lpSmartImage->_lpVideo) return static_cast<int>(_lpSmartImage->_lpVideo->getWidth());
    return _lpGraphic ? static_cast<int>(_lpGraphic->getWidth()) : 0;
}

int EInventoryItemPlaceholder::getFrameHeight() const {
    if (_lpSmartImage && _lpSmartImage->_lpVideo) return static_cast<int>(_lpSmartImage->_lpVideo->getHeight());
    return _lpGraphic ? static_cast<int>(_lpGraphic->getHeight()) : 0;
}

void EInventoryItemPlaceholder::SetPosition(float x, float y, bool bCenter) {
    if (bCenter) {
        // Integer halves: a 71-pixel frame shifts by 35, not 35.5.
        x -= static_cast<float>(getFrameWidth() / 2);
        y -= static_cast<float>(getFrameHeight() / 2);
    }
    _fX = x;
    _fY = y;
    _lpSmartImage->_fX = x;
    _lpSmartImage->_fY = y;
}

void EInventoryItemPlaceholder::Draw(float fBlend) {
    // While the smart image moves (flying into the bar), the item adopts its position. Once it is
    // still, the smart image is pinned back to the item's position, so a later SetPosition takes
    // effect.
    if (_lpSmartImage->isMoving()) {
        _fX = _lpSmartImage->getCurrentX();
        _fY = _lpSmartImage->getCurrentY();
    } else {
        _lpSmartImage->_fX = _fX;
        _lpSmartImage->_fY = _fY;
    }
    // Drawn even without a picture: the smart image still moves and turns.
    _lpSmartImage->_fMaxBlend = fBlend;
    _lpSmartImage->Draw();
}
