/*
 * Implements a slider that owns a track image and a thumb button and maps a value from 0 to 1 onto
 * the thumb's position inside the slide area. Five per-state looks hold the track and thumb
 * pictures: setState applies the track of the new state, and the thumb is sized to the largest
 * thumb picture. handleEvent turns left-button or touch presses, moves and releases into dragging
 * or paging, and update repeats paging on a timer while the pointer stays on the slider. Value
 * changes go through setValue, which raises the changed flag, calls onValueChanged and sends
 * K_UISLIDER_MSG_CHANGED.
 */
#include "engine/ui/KUISlider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/KUIButton.h"
#include "engine/ui/KUIImage.h"
#include "engine/render/KWindow.h"

namespace {

// Paging never divides the track into more steps than this.
constexpr float kMostPages = 1e6f;

// Keeps the value in 0..1; NaN fails f > 0 and becomes 0.
float clampValue(float f) { return f > 0 ? std::min(f, 1.0f) : 0.0f; }

}  // namespace

KUISlider::KUISlider(KUIElement* lpParent) : KUIElement(lpParent) {
    addClassTag("KUISlider");
    _lpTrack = new KUIImage(this);
    _lpTrack->setBlend(1);
    // The slider handles the pointer itself; the thumb only shows its state.
    _lpThumb = new KUIButton(this);
    _lpThumb->setSilent(true);
    _lpThumb->setInteractive(false);
    _lpThumb->setBlend(1);
    setInteractive(true);
}

KUISlider::~KUISlider() {
    delete _lpThumb;
    delete _lpTrack;
}

// ---- Per-state settings ---------------------------------------------------------------

const KUISlider::StateLook& KUISlider::currentLook() const {
    // A state outside 0 to 4 reads the NORMAL look.
    return _looks[isStateIndex(_nState) ? _nState : K_UIELEMENT_NORMAL];
}

void KUISlider::applyTrack(const StateLook& look) {
    const KFloatRect& r = look.rcTrack;
    _lpTrack->setGraphic(look.lpTrack, r.x1, r.y1, r.x2, r.y2);
    _lpTrack->setStretch(look.bStretchX, look.fStretchX1, look.fStretchX2, look.bStretchY, look.fStretchY1,
                         look.fStretchY2);
    _lpTrack->setPosition(look.fTrackX, look.fTrackY);
}

void KUISlider::setBackground(int32_t nState, KGraphic* lpGraphic, float fX1, float fY1, float fX2, float fY2) {
    if (!isStateIndex(nState)) return;
    _looks[nState].lpTrack = lpGraphic;
    _looks[nState].rcTrack.set(fX1, fY1, fX2, fY2);
    // The look is stored for nState, but the track shows the current state's look, so a change to
    // another state shows only once setState switches to it.
    applyTrack(currentLook());
}

void KUISlider::setBackgroundStretch(int32_t nState, bool bStretchX, float fX1, float fX2, bool bStretchY, float fY1,
                                     float fY2) {
    if (!isStateIndex(nState)) return;
    StateLook& look = _looks[nState];
    look.bStretchX = bStretchX, look.fStretchX1 = fX1, look.fStretchX2 = fX2;
    look.bStretchY = bStretchY, look.fStretchY1 = fY1, look.fStretchY2 = fY2;
    applyTrack(currentLook());
}

void KUISlider::setBackgroundPosition(int32_t nState, float fX, float fY) {
    if (!isStateIndex(nState)) return;
    _looks[nState].fTrackX = fX, _looks[nState].fTrackY = fY;
    applyTrack(currentLook());
}

void KUISlider::setThumb(int32_t nState, KGraphic* lpGraphic, float fX1, float fY1, float fX2, float fY2) {
    if (!isStateIndex(nState)) return;
    _lpThumb->setBackground(nState, lpGraphic, fX1, fY1, fX2, fY2);
    _looks[nState].lpThumb = lpGraphic;
    _looks[nState].rcThumb.set(fX1, fY1, fX2, fY2);
    sizeThumb();
}

// The thumb is as large as the largest of its pictures.
void KUISlider::sizeThumb() {
    float w = 0, h = 0;
    for (const StateLook& look : _looks) {
        w = std::max(w, look.rcThumb.x2 - look.rcThumb.x1);
        h = std::max(h, look.rcThumb.y2 - look.rcThumb.y1);
    }
    _lpThumb->setSize(w, h);
}

// ---- Value and placement --------------------------------------------------------------

KFloatRect KUISlider::slideArea() const {
    KFloatRect r;
    if (!_bUseSlideArea) {
        r.set(0, 0, _fWidth, _fHeight);
        return r;
    }
    // The stored rectangle is clamped to the element's bounds each time it is read, so it follows
    // later size changes.
    r.set(std::max(_rcSlideArea.x1, 0.0f), std::max(_rcSlideArea.y1, 0.0f), std::min(_rcSlideArea.x2, _fWidth),
          std::min(_rcSlideArea.y2, _fHeight));
    return r;
}

void KUISlider::placeThumb(bool bFloor) {
    const KFloatRect a = slideArea();
    const float w = _lpThumb->getWidth(), h = _lpThumb->getHeight();
    if (isVertical()) {
        // The thumb travels the area's length minus its own size. Example: an area from 0 to 200,
        // a thumb 20 tall and value 0.5 give y = 180 × 0.5 = 90.
        const float y = (a.y2 - a.y1 - h) * _fValue + a.y1;
        // Only setValue asks for flooring; changes to the area or orientation place the thumb
        // unrounded.
        _lpThumb->setPosition(a.x1, bFloor ? std::floor(y) : y);
    } else {
        const float x = (a.x2 - a.x1 - w) * _fValue + a.x1;
        _lpThumb->setPosition(bFloor ? std::floor(x) : x, a.y1);
    }
}

void KUISlider::setSlideArea(bool bUseArea, float fX1, float fY1, float fX2, float fY2) {
    _bUseSlideArea = bUseArea;
    _rcSlideArea.set(fX1, fY1, fX2, fY2);
    placeThumb(false);
}

void KUISlider::setOrientation(int32_t nOrientation) {
    if (nOrientation == _nOrientation) return;
    _nOrientation = nOrientation;
    placeThumb(false);
}

void KUISlider::setStep(float fStep) {
    fStep = clampValue(fStep);
    // The step is clamped to 0..1 first, so zero and negative steps both mean no paging.
    if (fStep == _fStep) return;
    _fStep = fStep;
    sizeThumb();
}

void KUISlider::setValue(float fValue) {
    fValue = clampValue(fValue);
    const float fOld = _fValue;
    _fValue = fValue;
    // The thumb is placed again even when the clamped value is unchanged; the flag, hook and
    // message follow, in that order, only on a real change.
    placeThumb(true);
    if (fValue == fOld) return;
    _bValueChanged = true;
    onValueChanged();
    sendMessage(K_UISLIDER_MSG_CHANGED, 0, 0, 0, 0);
}

bool KUISlider::isValueChanged() {
    const bool bChanged = _bValueChanged;
    _bValueChanged = false;
    return bChanged;
}

// A thumb as long as the slide area cannot travel: the value stays.
float KUISlider::valueAtPointer(float fX, float fY) const {
    const KFloatRect a = slideArea();
    const float fTravel = isVertical() ? a.y2 - a.y1 - _lpThumb->getHeight() : a.x2 - a.x1 - _lpThumb->getWidth();
    // The negated test also treats a NaN travel as no travel.
    if (!(fTravel > 0)) return _fValue;
    if (isVertical()) return (fY - _lpThumb->getHeight() / 2 - a.y1) / fTravel;
    // Example: an area from 0 to 200, a thumb 20 wide and the pointer at 100 give (100 - 10 - 0) /
    // 180 = 0.5; setValue clamps results outside 0..1.
    return (fX - _lpThumb->getWidth() / 2 - a.x1) / fTravel;
}

// A step above one half still pages: one page then spans the whole track.
int32_t KUISlider::pageCount() const {
    if (!(_fStep > 0)) return 1;
    const float fPages = std::min(1.0f / _fStep, kMostPages);
    // Example: step 0.25 gives 4 - 1 = 3 pages; step 0.6 gives 1.67, truncated to 1, minus 1 is 0,
    // raised to 1. kMostPages keeps the integer conversion in range for tiny steps.
    return std::max(static_cast<int32_t>(fPages) - 1, 1);
}

void KUISlider::page(int32_t nDirection) {
    const int32_t n = pageCount();
    // Snaps to the page below the value before stepping: with 3 pages and value 0.5, k = 1, so
    // forward gives 2/3 and backward gives 0. setValue clamps steps past either end.
    const int32_t k = static_cast<int32_t>(static_cast<float>(n) * _fValue);
    setValue(static_cast<float>(k + nDirection) / static_cast<float>(n));
}

// ---- Input --------------------------------------------------------------------------

bool KUISlider::handleEvent(KEvent* lpEvent) {
    if (!lpEvent) return KUIElement::handleEvent(lpEvent);
    const int32_t nType = lpEvent->nType;
    const bool bTouch = nType == K_EVENT_TOUCH;
    // Mouse presses and releases count only for button 1; touch states 0, 1 and 2 are press, move
    // and release.
    const bool bPress = (nType == K_EVENT_MOUSE_DOWN && lpEvent->nButton == 1) || (bTouch && lpEvent->nTouchState == 0);
    const bool bMove = nType == K_EVENT_MOUSE_MOVE || (bTouch && lpEvent->nTouchState == 1);
    const bool bRelease = (nType == K_EVENT_MOUSE_UP && lpEvent->nButton == 1) || (bTouch && lpEvent->nTouchState == 2);
    if (!bPress && !bMove && !bRelease) return KUIElement::handleEvent(lpEvent);

    const float px = static_cast<float>(bTouch ? lpEvent->nTouchX : lpEvent->nMouseX);
    const float py = static_cast<float>(bTouch ? lpEvent->nTouchY : lpEvent->nMouseY);
    // For touch, the thumb's hit rectangle grows by the touch margin on every side.
    const float m = bTouch ? _fTouchMargin : 0;
    const float tx = _lpThumb->getX(), ty = _lpThumb->getY();
    KFloatRect rcThumb;
    rcThumb.set(tx - m, ty - m, tx + _lpThumb->getWidth() + m, ty + _lpThumb->getHeight() + m);
    _bOverThumb = rcThumb.contains(px, py);
    // Hover is not shown while a page is in progress.
    if (_bOverThumb && _nPageDirection == 0) {
        _lpThumb->setState(_bDragging ? K_UIELEMENT_DOWN : K_UIELEMENT_HOVER);
    } else if (!_bOverThumb && _lpThumb->getState() > K_UIELEMENT_NORMAL) {
        _lpThumb->setState(K_UIELEMENT_NORMAL);
    }
    const KFloatRect area = slideArea();
    const bool bInArea = area.contains(px, py);
    if (bPress && bInArea) {
        onDown();
        sendMessage(K_UISLIDER_MSG_DOWN, 0, 0, 0, 0);
    }

    if (bPress || (bMove && _bDragging)) {
        // Without a step, any press jumps the thumb to the pointer; with a step, only a press on
        // the thumb or a drag already under way moves it.
        if (_fStep == 0 || _bOverThumb || _bDragging) {
            setValue(valueAtPointer(px, py));
            // Only these cases start a drag and cancel paging; a drag that carries on off the
            // thumb keeps its state.
            if (_fStep == 0 || _bOverThumb) {
                _bDragging = true;
                _nPageDirection = 0;
                _fRepeatTimer = 0;
            }
            // A horizontal drag that leaves the slide area shows the thumb as NORMAL.
            _lpThumb->setState(isVertical() || bInArea ? K_UIELEMENT_DOWN : K_UIELEMENT_NORMAL);
        } else if (bPress) {
            // The page goes toward the pointer, backward when the thumb's leading edge lies past
            // it.
            const bool bBeyond = isVertical() ? ty > py : tx > px;
            _nPageDirection = bBeyond ? -1 : 1;
            page(_nPageDirection);
            // The first repeat waits kFirstRepeatMs; update waits kRepeatMs for the later ones.
            _fRepeatTimer = kFirstRepeatMs;
            _bDragging = false;
        }
    }
    if (bRelease) {
        _bDragging = false;
        _nPageDirection = 0;
        _fRepeatTimer = 0;
        _lpThumb->setState(K_UIELEMENT_NORMAL);
    }
    // Every event still reaches the base handler, including the ones handled here.
    return KUIElement::handleEvent(lpEvent);
}

void KUISlider::onCaptureLost() {
    _lpThumb->setState(K_UIELEMENT_NORMAL);
    _bDragging = false;
    _nPageDirection = 0;
    _fRepeatTimer = 0;
}

// Paging repeats while the pointer stays on the slider and the thumb has not passed it.
void KUISlider::update() {
    // Runs only while a page repeat is pending.
    if (!(_fRepeatTimer > 0)) return;
    _fRepeatTimer -= _lpWindow ? _lpWindow->getFrameTime() : 0;
    if (_fRepeatTimer > 0) return;
    // A frame that overshoots the timer by more than kStallMs ends the repeat instead of paging.
    const bool bStalled = _fRepeatTimer < -kStallMs;
    _fRepeatTimer = 0;
    if (bStalled || !_lpRootElem) return;
    const KUIPointerState p = readPointer();
    float x = p.nX, y = p.nY;
    // The pointer must hit this slider itself; x and y are passed by address and then compared
    // with the thumb's position.
    if (getElementAtPoint(_lpRootElem, &x, &y) != this) return;
    const float fThumb = isVertical() ? _lpThumb->getY() : _lpThumb->getX();
    const float fPointer = isVertical() ? y : x;
    // Paging goes on only while the thumb has not passed the pointer in the paging direction;
    // otherwise the timer stays at 0 and the repeats stop.
    if ((fThumb <= fPointer && _nPageDirection == 1) || (fThumb > fPointer && _nPageDirection == -1)) {
        page(_nPageDirection);
        _fRepeatTimer = kRepeatMs;
    }
}

void KUISlider::onValueChanged() {}
void KUISlider::onUnusedHook() {}

// ---- Element operations ---------------------------------------------------------------

void KUISlider::setState(int32_t nState) {
    if (isStateIndex(nState)) applyTrack(_looks[nState]);
    // The thumb always follows INERT and NORMAL, and other states only while the pointer is over
    // it.
    if (nState == K_UIELEMENT_INERT || nState == K_UIELEMENT_NORMAL || _bOverThumb) _lpThumb->setState(nState);
    KUIElement::setState(nState);
}

void KUISlider::setLayer(void* lpLayer) {
    _lpTrack->setLayer(lpLayer);
    _lpThumb->setLayer(lpLayer);
    KUIElement::setLayer(lpLayer);
}

void KUISlider::setSize(float fWidth, float fHeight) {
    // The track is stretched to the slider's size; the thumb is not placed again here.
    _lpTrack->setSize(fWidth, fHeight);
    KUIElement::setSize(fWidth, fHeight);
}

void KUISlider::copyFromTemplate(KUIElement* lpTemplate) {
    auto* t = lpTemplate && lpTemplate->hasClassTag("KUISlider") ? dynamic_cast<KUISlider*>(lpTemplate) : nullptr;
    if (t) {
        setOrientation(t->_nOrientation);
        const KFloatRect& r = t->_rcSlideArea;
        setSlideArea(t->_bUseSlideArea, r.x1, r.y1, r.x2, r.y2);
        setValue(t->_fValue);
        setStep(t->_fStep);
        // The looks are copied directly rather than through the setters, and the current look is
        // then applied once.
        for (int32_t i = 0; i < kStateCount; i++) _looks[i] = t->_looks[i];
        applyTrack(currentLook());
        _lpTrack->copyFromTemplate(t->_lpTrack);
        _lpThumb->copyFromTemplate(t->_lpThumb);
        // Sized after the thumb's template copy, from the copied looks.
        sizeThumb();
    }
    KUIElement::copyFromTemplate(lpTemplate);
}
