/*
 * Holds one carried object: its clipped world and item ids, the part counts, and a picture shown
 * through a smart image. The constructor picks a part picture or the id's picture. ShowPicture and
 * ReleaseImage pair each picture with the image bank's keep-in-cache and not-keep-in-cache calls,
 * and LoadImage swaps the picture through both. Draw takes the position from the smart image while
 * it moves and pushes the item's own position into it otherwise. Without a picture, it draws the
 * id as text.
 */
#include "game/player/EInventoryItem.h"

#include <cstdint>

#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/media/KVideo.h"
#include "engine/render/KGraphic.h"
#include "game/assets/EFont.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/ELogId.h"
#include "game/assets/ESmartImage.h"
#include "game/assets/ThreadLoaderGlobals.h"

namespace {

// Passed to every smart image this item creates.
constexpr int kFadeMs = 500;

// A null text becomes an empty id. Anything over kMaxNameLength is truncated to that length, with
// a warning naming szWhat.
std::string cut(const char* szText, const char* szWhat) {
    std::string text = szText ? szText : "";
    if (text.size() > EInventoryItem::kMaxNameLength) {
        KPlatform::writeLog("EInventoryItem: %s cut to %zu characters, WARNING", szWhat,
                            EInventoryItem::kMaxNameLength);
        text.resize(EInventoryItem::kMaxNameLength);
    }
    return text;
}

// Whether "pictures/<name>.png" is there, asked without the picture bank's error box.
bool pictureExists(const std::string& name) {
    std::string path;
    // Builds the same path the bank would use, then asks the resource registry under the loader's
    // file lock, which guards registry access from the loader.
    EImageBank::MakePath("pictures/", name.c_str(), "png", path);
    KScopedLock lock(Loader::_csFile);
    KResourceFileInfo info;
    return KResourceRegistry::getFileInfo(path.c_str(), info);
}

// The bank's getImage is called with the same flags here and in LoadImage, so both ask for the
// picture the same way.
KGraphic* takePicture(const std::string& name) {
    return EImageBank::getImage(name.c_str(), "png", false, false, false, "pictures/");
}

}  // namespace

EInventoryItem::EInventoryItem(const char* szUniverse, const char* szItemName, int nNbPartNeeded, int nPart)
    : _szUniverseName(cut(szUniverse, "world")), _szItemName(cut(szItemName, "item id")) {
    _lpCounterFont = EFontBank::getFont("OldNewspaperTypes.ttf", 15);
    std::string name = _szItemName;
    KGraphic* lpPicture = nullptr;
    // Only a pieces item given a non-zero part tries "<id>_<part>"; for example "key_2" for part 2
    // of "key". A missing or unloadable part picture falls back to the id's own picture.
    if (nNbPartNeeded > 1 && nPart != 0) {
        const std::string part = _szItemName + "_" + std::to_string(nPart);
        if (pictureExists(part)) {
            lpPicture = takePicture(part);
            if (lpPicture) name = part;
        }
    }
    if (!lpPicture) lpPicture = takePicture(_szItemName);
    ShowPicture(lpPicture);
    // Logs the picture's id together with the name that was actually chosen.
    KPlatform::writeLog("EInventoryItem: image %08x, name %s", idOf(lpPicture), name.c_str());
    _nNbPartNeeded = nNbPartNeeded;
    // Every new item holds exactly one part, whatever nPart was.
    _nNbPartCurrent = 1;
}

EInventoryItem::~EInventoryItem() {
    ReleaseImage();
    delete _lpCounterFont;
}

// The smart image is built even for a null picture, so Draw and SetPosition can always use
// _lpSmartImage.
void EInventoryItem::ShowPicture(KGraphic* lpPicture) {
    _lpGraphic = lpPicture;
    if (_lpGraphic) EImageBank::KeepInCache(_lpGraphic);
    _lpSmartImage = new ESmartImage(_lpGraphic, 0, 0, 1, true, true, kFadeMs);
}

// The smart image is freed first, before its graphic leaves the bank's cache.
void EInventoryItem::ReleaseImage() {
    delete _lpSmartImage;
    _lpSmartImage = nullptr;
    if (!_lpGraphic) return;
    KPlatform::writeLog("~EInventoryItem: release %08x", idOf(_lpGraphic));
    EImageBank::NotKeepInCache(_lpGraphic);
    _lpGraphic = nullptr;
}

// Drops any part picture chosen by the constructor for the picture named by the id alone.
void EInventoryItem::LoadImage() {
    ReleaseImage();
    ShowPicture(takePicture(_szItemName));
}

int EInventoryItem::getFrameWidth() const {
    if (_lpSmartImage && _lpSmartImage->getVideo()) return static_cast<int>(_lpSmartImage->getVideo()->getWidth());
    if (!_lpGraphic) return 0;
    // A strip picture holds its frames side by side: 300 pixels wide with 3 frames gives 100.
    const int nFrames = _lpSmartImage && _lpSmartImage->getStripFrames() > 1 ? _lpSmartImage->getStripFrames() : 1;
    return static_cast<int>(_lpGraphic->getWidth() / static_cast<float>(nFrames));
}

int EInventoryItem::getFrameHeight() const {
    if (_lpSmartImage && _lpSmartImage->getVideo()) return static_cast<int>(_lpSmartImage->getVideo()->getHeight());
    return _lpGraphic ? static_cast<int>(_lpGraphic->getHeight()) : 0;
}

void EInventoryItem::SetPosition(float x, float y, bool bCenter) {
    if (bCenter) {
        // Halves are taken in integers first, so a frame 71 wide moves x back by 35.
        x -= static_cast<float>(getFrameWidth() / 2);
        y -= static_cast<float>(getFrameHeight() / 2);
    }
    _fX = x;
    _fY = y;
    _lpSmartImage->setX(x);
    _lpSmartImage->setY(y);
}

void EInventoryItem::Draw(float fBlend) {
    // While the smart image moves, the item follows it. Otherwise the item's own position is
    // pushed into the smart image, so that SetPosition and direct changes to _fX/_fY take effect.
    if (_lpSmartImage->isMoving()) {
        _fX = _lpSmartImage->getCurrentX();
        _fY = _lpSmartImage->getCurrentY();
    } else {
        _lpSmartImage->setX(_fX);
        _lpSmartImage->setY(_fY);
    }
    // Drawn even without a picture: the smart image's move advances only while it is drawn.
    _lpSmartImage->setMaxBlend(fBlend);
    _lpSmartImage->Draw();
    if (_lpSmartImage->getGraphic() || !_lpCounterFont) return;
    const int x = static_cast<int>(_fX), y = static_cast<int>(_fY);
    _lpCounterFont->setColor(1, 1, 1, 1);
    _lpCounterFont->setOpacity(fBlend);
    // Left and right are both x, so the id is centred on the item's x at its top y.
    _lpCounterFont->drawTextCentered(_szItemName.c_str(), x, x, y, 0);
    _lpCounterFont->setOpacity(1);
}
