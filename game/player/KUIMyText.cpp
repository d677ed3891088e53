#include "game/player/KUIMyText.h"

#include <cstring>

#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "game/assets/EFont.h"
#include "game/assets/EFontBank.h"
#include "game/player/PlayerWindowText.h"

namespace {
constexpr float kLineWidth = 250, kLineHeight = 30, kOutline = 2;
}  // namespace

KUIMyText::KUIMyText(KUIElement* lpParent) : KUIText(lpParent) {
    _lpBand = createRendererGraphic();
    _lpFont = EFontBank::getFont("tahoma.ttf", 20);
    setFont(_lpFont, -1);
    setInteractive(true);
    setSilent(false);
    addClassTag(kClassTag);
    setSize(kLineWidth, kLineHeight);
    setTextAlignment(2);
    setTextVAlignment(2);
    setOutlineSize(kOutline);
    setOutlineColor(0, 0, 0, 0.125f);
    setPlayer(nullptr);
}

KUIMyText::~KUIMyText() {
    setFont(nullptr, -1);
    delete _lpFont;
    delete _lpBand;
}

bool KUIMyText::isEmptyLine() const { return strcmp(getName(), kEmptyName) == 0; }

void KUIMyText::onDown() {
    KUIText::onDown();
    if (!isEmptyLine()) setSelected(true);
}

void KUIMyText::draw(float fBlend, const KTransformMatrix* lpMatrix) {
    // The band keeps its place about the line's middle when the line is widened.
    const float d = (getWidth() - kLineWidth) / 2;
    if (_bSelected && _lpBand) _lpBand->fillRect(40 + d, 0, 220 + d, 40, 0, 0, 0, 0.3f * fBlend);
    KUIText::draw(fBlend, lpMatrix);
}

void KUIMyText::setPlayer(const char* szName) {
    const bool bPlayer = szName && szName[0];
    setText(bPlayer ? szName : "");
    // A name wider than the line is drawn smaller about the line's middle: the line widens
    // by as much as it shrinks, so that the text is not cut at its edges.
    const float fScale = bPlayer ? playerwindows::FitScale(_lpFont, szName, kLineWidth - 2 * kOutline) : 1;
    const float w = kLineWidth / fScale;
    setPosition(getX() + (getWidth() - w) / 2, getY());
    setSize(w, kLineHeight);
    setScale(fScale);
    setName(bPlayer ? szName : kEmptyName);
    setSelected(false);
}

void KUIMyText::setSelected(bool bSelected) {
    _bSelected = bSelected;
    if (bSelected)
        setOutlineColor(1, 0, 0, 0.125f);
    else
        setOutlineColor(0, 0, 0, 0.125f);
}
