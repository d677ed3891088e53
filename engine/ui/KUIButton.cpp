/*
 * A button element made of three silent child elements, a background image, an icon and a caption,
 * drawn in that order. Each press state has its own StateLook. Every per-state setter stores into
 * that state's look and then re-applies the current state's look, so editing another state shows
 * nothing until setState switches to it. handleEvent turns left-button and touch press and release
 * into press and click notifications. Each update eases the background and caption zoom toward the
 * current look's values, scaled by frame time. Clicks are latched for isClicked and numbered by
 * one counter shared by all buttons.
 */
#include "engine/ui/KUIButton.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/KUIImage.h"
#include "engine/ui/KUIText.h"
#include "engine/render/KWindow.h"

namespace {

// Zoom change per millisecond of frame time.
constexpr double kZoomSpeed = 0.0006;

// The clicks of every button so far (main thread).
uint32_t g_nClickCount = 0;

// Steps fCurrent toward fTarget by at most fStep without overshooting: with target 1.2 and step
// 0.05, 1.0 gives 1.05 and 1.18 gives 1.2. A step of 0 leaves the value unchanged.
float moveToward(float fCurrent, float fTarget, float fStep) {
    if (fCurrent < fTarget) return std::min(fCurrent + fStep, fTarget);
    return std::max(fCurrent - fStep, fTarget);
}

// Sizes are divided by a zoom; a zoom of 0 shows nothing.
float inverseOf(float fZoom) { return fZoom != 0 ? 1.0f / fZoom : 0.0f; }

}  // namespace

KUIButton::KUIButton(KUIElement* lpParent) : KUIElement(lpParent) {
    _looks[K_UIELEMENT_DOWN].fTextX = 1;  // caption and icon move while pressed
    _looks[K_UIELEMENT_DOWN].fTextY = 1;
    addClassTag("KUIButton");
    // Drawn bottom to top: background, icon, caption.
    _lpBackground = new KUIImage(this);
    _lpIcon = new KUIImage(this);
    _lpCaption = new KUIText(this);
    for (KUIElement* lpChild : {static_cast<KUIElement*>(_lpBackground), static_cast<KUIElement*>(_lpIcon),
                                static_cast<KUIElement*>(_lpCaption)}) {
        lpChild->setSilent(true);
        lpChild->setPosition(0, 0);
        lpChild->setSize(_fWidth, _fHeight);
        lpChild->setBlend(1);
    }
    _lpCaption->setTextAlignment(2);
    _lpCaption->setTextVAlignment(2);
    setInteractive(true);
}

// The three children created in the constructor are deleted here.
KUIButton::~KUIButton() {
    delete _lpIcon;
    delete _lpCaption;
    delete _lpBackground;
}

// An out-of-range _nState falls back to the normal state's look, so this never indexes past
// _looks.
const KUIButton::StateLook& KUIButton::currentLook() const {
    return _looks[isStateIndex(_nState) ? _nState : K_UIELEMENT_NORMAL];
}

// Pushes one look's background graphic, source rectangle, stretch, position and centre to the
// background child; its scale is left to update's easing.
void KUIButton::applyBackground(const StateLook& look) {
    const KFloatRect& r = look.rcBack;
    _lpBackground->setGraphic(look.lpBack, r.x1, r.y1, r.x2, r.y2);
    _lpBackground->setStretch(look.bStretchX, look.fStretchX1, look.fStretchX2, look.bStretchY, look.fStretchY1,
                              look.fStretchY2);
    _lpBackground->setPosition(look.fBackX, look.fBackY);
    _lpBackground->setCenter(look.fBackCenterX, look.fBackCenterY);
}

// The icon is centred in the button and follows the caption offset.
void KUIButton::applyIcon(const StateLook& look) {
    const KFloatRect& r = look.rcIcon;
    const float w = r.x2 - r.x1, h = r.y2 - r.y1;
    _lpIcon->setGraphic(look.lpIcon, r.x1, r.y1, r.x2, r.y2);
    // Example: a 100×40 button with a 32×32 icon rectangle and the pressed offset (1, 1) puts the
    // icon at (floor(34) + 1, floor(4) + 1) = (35, 5).
    _lpIcon->setPosition(std::floor((_fWidth - w) / 2) + look.fTextX, std::floor((_fHeight - h) / 2) + look.fTextY);
}

// ---- Per-state settings ---------------------------------------------------------------

void KUIButton::setBackground(int32_t nState, KGraphic* lpGraphic, float fX1, float fY1, float fX2, float fY2) {
    // Invalid state indices are ignored without any effect.
    if (!isStateIndex(nState)) return;
    _looks[nState].lpBack = lpGraphic;
    _looks[nState].rcBack.set(fX1, fY1, fX2, fY2);
    const KFloatRect& r = currentLook().rcBack;
    _lpBackground->setGraphic(currentLook().lpBack, r.x1, r.y1, r.x2, r.y2);
}

void KUIButton::setBackgroundStretch(int32_t nState, bool bStretchX, float fX1, float fX2, bool bStretchY, float fY1,
                                     float fY2) {
    if (!isStateIndex(nState)) return;
    StateLook& look = _looks[nState];
    look.bStretchX = bStretchX, look.fStretchX1 = fX1, look.fStretchX2 = fX2;
    look.bStretchY = bStretchY, look.fStretchY1 = fY1, look.fStretchY2 = fY2;
    const StateLook& c = currentLook();
    _lpBackground->setStretch(c.bStretchX, c.fStretchX1, c.fStretchX2, c.bStretchY, c.fStretchY1, c.fStretchY2);
}

void KUIButton::setBackgroundPosition(int32_t nState, float fX, float fY) {
    if (!isStateIndex(nState)) return;
    _looks[nState].fBackX = fX, _looks[nState].fBackY = fY;
    _lpBackground->setPosition(currentLook().fBackX, currentLook().fBackY);
}

void KUIButton::setBackgroundCenter(int32_t nState, float fX, float fY) {
    if (!isStateIndex(nState)) return;
    _looks[nState].fBackCenterX = fX, _looks[nState].fBackCenterY = fY;
    _lpBackground->setCenter(currentLook().fBackCenterX, currentLook().fBackCenterY);
}

void KUIButton::setBackgroundScale(int32_t nState, float fScale) {
    if (!isStateIndex(nState)) return;
    _looks[nState].fBackZoom = fScale;
    // The eased zoom jumps straight to the current look's target, so a scale change skips update's
    // gradual approach.
    _fBackZoom = currentLook().fBackZoom;
    _lpBackground->setScale(_fBackZoom);
}

void KUIButton::setTextPosition(int32_t nState, float fX, float fY) {
    if (!isStateIndex(nState)) return;
    _looks[nState].fTextX = fX, _looks[nState].fTextY = fY;
    _lpCaption->setPosition(currentLook().fTextX, currentLook().fTextY);
}

void KUIButton::setTextScale(int32_t nState, float fScale) {
    if (!isStateIndex(nState)) return;
    _looks[nState].fTextZoom = fScale;
    // The icon follows the caption's zoom, not the background's.
    _fTextZoom = currentLook().fTextZoom;
    _lpCaption->setScale(_fTextZoom);
    _lpIcon->setScale(_fTextZoom);
}

void KUIButton::setIcon(int32_t nState, KGraphic* lpGraphic, float fX1, float fY1, float fX2, float fY2) {
    if (!isStateIndex(nState)) return;
    _looks[nState].lpIcon = lpGraphic;
    _looks[nState].rcIcon.set(fX1, fY1, fX2, fY2);
    // applyIcon re-centres the icon from the current look's rectangle; the icon child is then
    // sized to that rectangle instead of the whole button.
    applyIcon(currentLook());
    const KFloatRect& r = currentLook().rcIcon;
    _lpIcon->setSize(r.x2 - r.x1, r.y2 - r.y1);
}

// ---- Caption --------------------------------------------------------------------------

void KUIButton::setTextFont(KTextFace* lpFont, float fHeight) { _lpCaption->setFont(lpFont, fHeight); }
void KUIButton::setText(const char* szText) { _lpCaption->setText(szText); }
void KUIButton::setTextAlignment(int32_t nAlignment) { _lpCaption->setTextAlignment(nAlignment); }
void KUIButton::setTextVAlignment(int32_t nAlignment) { _lpCaption->setTextVAlignment(nAlignment); }
void KUIButton::setTextColor(float r, float g, float b, float a) { _lpCaption->setTextColor(r, g, b, a); }
void KUIButton::setTextOutlineSize(float fSize) { _lpCaption->setOutlineSize(fSize); }
void KUIButton::setTextOutlineColor(float r, float g, float b, float a) { _lpCaption->setOutlineColor(r, g, b, a); }

// ---- Element operations ---------------------------------------------------------------

void KUIButton::setState(int32_t nState) {
    // Only the background, the icon placement and the caption offset switch at once; the zooms
    // move toward the new look over the following update calls. Invalid states still reach the
    // base class.
    if (isStateIndex(nState)) {
        const StateLook& look = _looks[nState];
        applyBackground(look);
        applyIcon(look);
        _lpCaption->setPosition(look.fTextX, look.fTextY);
    }
    KUIElement::setState(nState);
}

void KUIButton::setLayer(void* lpLayer) {
    _lpBackground->setLayer(lpLayer);
    _lpIcon->setLayer(lpLayer);
    _lpCaption->setLayer(lpLayer);
    KUIElement::setLayer(lpLayer);
}

void KUIButton::setSize(float fWidth, float fHeight) {
    _lpBackground->setSize(fWidth, fHeight);
    // The icon is also given the full button size here, replacing the size that setIcon gave it.
    _lpIcon->setSize(fWidth, fHeight);
    _lpCaption->setSize(fWidth, fHeight);
    KUIElement::setSize(fWidth, fHeight);
}

bool KUIButton::handleEvent(KEvent* lpEvent) {
    if (!lpEvent) return false;
    const int32_t nType = lpEvent->nType;
    // Left-button press: the onPress hook runs before the DOWN message is sent.
    if (nType == K_EVENT_MOUSE_DOWN && lpEvent->nButton == 1) {
        onPress();
        sendMessage(K_UIBUTTON_MSG_DOWN, 0, 0, 0, 0);
    }
    // A release clicks only while the pointer is still on the pressed button.
    if (nType == K_EVENT_MOUSE_UP && lpEvent->nButton == 1 && _nState == K_UIELEMENT_DOWN) click();
    // A touch in state 0 is handled like a left-button press, and one in state 2 like a release.
    if (nType == K_EVENT_TOUCH && lpEvent->nTouchState == 0) {
        onPress();
        sendMessage(K_UIBUTTON_MSG_DOWN, 0, 0, 0, 0);
    }
    if (nType == K_EVENT_TOUCH && lpEvent->nTouchState == 2 && _nState == K_UIELEMENT_DOWN) click();
    if (nType == K_EVENT_DOUBLE_CLICK || nType == K_EVENT_DOUBLE_TAP) {
        onDoubleClick();
        sendMessage(K_UIBUTTON_MSG_DOUBLECLICKED, 0, 0, 0, 0);
    }
    // The base class sees every event after the button's own handling, and its result is what is
    // returned.
    return KUIElement::handleEvent(lpEvent);
}

void KUIButton::update() {
    // Step = frame time × 0.0006: a 16 ms frame moves a zoom by 0.0096, so going from 1.0 to 1.1
    // takes 11 frames. Without a window the step is 0 and the zooms stay where they are.
    const float fStep = static_cast<float>((_lpWindow ? _lpWindow->getFrameTime() : 0) * kZoomSpeed);
    const StateLook& look = currentLook();

    _fBackZoom = moveToward(_fBackZoom, look.fBackZoom, fStep);
    // Size and centre are divided by the zoom: a 100-wide button at zoom 2 gives the background
    // width 50 and half its centre. At zoom 0 both become 0.
    const float fBack = inverseOf(_fBackZoom);
    _lpBackground->setScale(_fBackZoom);
    _lpBackground->setSize(_fWidth * fBack, _fHeight * fBack);
    _lpBackground->setCenter(look.fBackCenterX * fBack, look.fBackCenterY * fBack);

    _fTextZoom = moveToward(_fTextZoom, look.fTextZoom, fStep);
    const float fText = inverseOf(_fTextZoom);
    // Keeps the caption centred as it zooms: a width of 100 at zoom 2 gives x = 50 − 25 + fTextX
    // and size 50.
    _lpCaption->setPosition(_fWidth / 2 - _fWidth / 2 * fText + look.fTextX,
                            _fHeight / 2 - _fHeight / 2 * fText + look.fTextY);
    _lpCaption->setSize(_fWidth * fText, _fHeight * fText);
    _lpCaption->setScale(_fTextZoom);
    _lpIcon->setScale(_fTextZoom);
}

// Empty by default; click, handleEvent and handleEvent call them before sending the matching
// message.
void KUIButton::onClick() {}
void KUIButton::onDoubleClick() {}
void KUIButton::onPress() {}

// Reading clears the latch, so each click reports once, and several clicks between reads report as
// one.
bool KUIButton::isClicked() {
    const bool bClicked = _bClicked;
    _bClicked = false;
    return bClicked;
}

// One counter shared by all buttons; comparing the _nClickOrder values that click assigns orders
// clicks across buttons.
uint32_t KUIButton::getClickCount() { return g_nClickCount; }

void KUIButton::click() {
    // The latch and order number are set before onClick and the CLICKED message, so both already
    // see them.
    _bClicked = true;
    _nClickOrder = ++g_nClickCount;
    onClick();
    sendMessage(K_UIBUTTON_MSG_CLICKED, 0, 0, 0, 0);
}

// The class tag is checked before the dynamic_cast; a null or untagged element gives null.
KUIButton* KUIButton::fromElement(KUIElement* lpElement) {
    if (!lpElement || !lpElement->hasClassTag("KUIButton")) return nullptr;
    return dynamic_cast<KUIButton*>(lpElement);
}

void KUIButton::copyFromTemplate(KUIElement* lpTemplate) {
    if (KUIButton* t = fromElement(lpTemplate)) {
        // Copies every state through the setters, each of which re-applies the current look. The
        // children then copy their own template settings, and the base class copies last.
        for (int32_t i = 0; i < kStateCount; i++) {
            const StateLook& s = t->_looks[i];
            setBackground(i, s.lpBack, s.rcBack.x1, s.rcBack.y1, s.rcBack.x2, s.rcBack.y2);
            setBackgroundStretch(i, s.bStretchX, s.fStretchX1, s.fStretchX2, s.bStretchY, s.fStretchY1,
                                 s.fStretchY2);
            setBackgroundPosition(i, s.fBackX, s.fBackY);
            setBackgroundCenter(i, s.fBackCenterX, s.fBackCenterY);
            setBackgroundScale(i, s.fBackZoom);
            setTextPosition(i, s.fTextX, s.fTextY);
            setTextScale(i, s.fTextZoom);
            setIcon(i, s.lpIcon, s.rcIcon.x1, s.rcIcon.y1, s.rcIcon.x2, s.rcIcon.y2);
        }
        _lpBackground->copyFromTemplate(t->_lpBackground);
        _lpIcon->copyFromTemplate(t->_lpIcon);
        _lpCaption->copyFromTemplate(t->_lpCaption);
    }
    KUIElement::copyFromTemplate(lpTemplate);
}
