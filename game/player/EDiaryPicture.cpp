/*
 * Loads a diary picture from the picture bank under "pictures/", pins it in the bank's cache for
 * as long as this object lives, and unpins it when destroyed.
 */
#include "engine/core/KPlatform.h"
#include "game/player/EDiaryPage.h"
#include "game/assets/EImageBank.h"

EDiaryPicture::EDiaryPicture(const char* szFileName) : _szName(szFileName ? szFileName : "") {
    const size_t nDot = _szName.rfind('.');
    // A name without "." is used whole as the base, with an empty extension.
    const std::string base = _szName.substr(0, nDot), extension = nDot == std::string::npos ? "" : _szName.substr(nDot + 1);
    _lpGraphic = EImageBank::getImage(base.c_str(), extension.c_str(), false, false, false, "pictures/");
    if (_lpGraphic) EImageBank::KeepInCache(_lpGraphic);
}

EDiaryPicture::~EDiaryPicture() {
    if (_lpGraphic) EImageBank::NotKeepInCache(_lpGraphic);
}
