/*
 * Keeps the UI as a tree of elements under one root, with static state for the window, the one
 * hovered, captured and focused element, and a picture shared while any element exists.
 * processEvent is the input entry: keyboard events go to the focused element, pointer events
 * during a held press to the captured one, the rest through dispatchEvent, which tries children
 * topmost first, maps points through composed transforms and lets handleEvent drive states,
 * capture and focus. updateAll steps animations and update each frame; drawAll draws one layer,
 * children over parents. initialize must precede element creation; cleanup deletes the tree.
 */
#include "engine/ui/KUIElement.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/render/KInputState.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KVec3.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "engine/render/KWindow.h"

// Shared by every element: the window and root set by initialize, the common picture, and the
// single hovered, captured and focused element.
KWindow* KUIElement::_lpWindow = nullptr;
KUIElement* KUIElement::_lpRootElem = nullptr;
KGraphic* KUIElement::_lpSharedGraphic = nullptr;
KUIElement* KUIElement::_lpHoveredElem = nullptr;
KUIElement* KUIElement::_lpCapturedElem = nullptr;
KUIElement* KUIElement::_lpFocusedElem = nullptr;
// Counts live elements: the first one made creates the shared picture and the last one destroyed
// deletes it.
int32_t KUIElement::_nElementCount = 0;
bool KUIElement::_bTouchDown = false;
// Once updateTree sets this, updateAll sends a pointer move every frame until cleanup.
bool KUIElement::_bResendMouseMove = false;
// The identity transform serves as the root's parent and resets the view after drawing.
const KTransformMatrix KUIElement::_matIdentity;

namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

KUIPointerReader g_lpPointerReader = nullptr;
KUIElement::GraphicMaker g_lpGraphicMaker = nullptr;

bool isMouseEvent(int32_t nType) {
    return nType == K_EVENT_MOUSE_MOVE || nType == K_EVENT_MOUSE_UP || nType == K_EVENT_MOUSE_DOWN ||
           nType == K_EVENT_DOUBLE_CLICK;
}

bool isTouchEvent(int32_t nType) { return nType == K_EVENT_TOUCH || nType == K_EVENT_DOUBLE_TAP; }

bool isKeyboardEvent(int32_t nType) {
    return nType == K_EVENT_CHAR || nType == K_EVENT_WIDE_CHAR || nType == K_EVENT_KEY_DOWN ||
           nType == K_EVENT_KEY_UP;
}

// Hover and down are the states a press holds and a capture release undoes.
bool isPressedState(int32_t nState) { return nState == K_UIELEMENT_HOVER || nState == K_UIELEMENT_DOWN; }

// The live states run from normal to down; the comparisons in setState rely on normal, hover and
// down being ordered that way.
bool isLiveState(int32_t nState) { return nState >= K_UIELEMENT_NORMAL && nState <= K_UIELEMENT_DOWN; }

// Element coordinates go to the handlers as integers, truncated.
int32_t truncated(float f) {
    // NaN and values at or below the int32 minimum give INT32_MIN, values from 2147483520, the
    // largest float below 2^31, give INT32_MAX; others truncate toward zero, so -3.7 gives -3.
    if (!(f > -2147483648.0f)) return INT32_MIN;
    if (!(f < 2147483520.0f)) return INT32_MAX;
    return static_cast<int32_t>(f);
}

// Children are linked as KObjectListable, and every linked object is a KUIElement.
KUIElement* childOf(KObjectListable* lpLink) { return static_cast<KUIElement*>(lpLink); }

}  // namespace

// ---- Construction -------------------------------------------------------------------

KUIElement::KUIElement(KUIElement* lpParent) {
    // Creating an element before initialize only logs; without a parent such an element stays
    // detached.
    if (!_lpWindow) KPlatform::writeLog("UI: element created before KUIElement::initialize() was called, WARNING");
    if (_nElementCount == 0 && !_lpSharedGraphic) {
        // A graphic maker, when set, replaces the renderer's default picture.
        _lpSharedGraphic = g_lpGraphicMaker ? g_lpGraphicMaker() : createRendererGraphic();
        if (_lpSharedGraphic) _lpSharedGraphic->setTextureFilter(true);
    }
    _nElementCount++;
    // A null parent means the root; the root itself is built while _lpRootElem is still null, so
    // it gets no parent.
    _lpParent = lpParent ? lpParent : _lpRootElem;
    if (_lpParent) {
        // Appended last, the new child is drawn last and hit-tested first.
        _lpParent->_children.append(this);
        // Only the base setLayer runs here; subclasses with children of their own pass the layer
        // on in their setLayer override.
        KUIElement::setLayer(_lpParent->_lpLayer);
        _lpParent->layoutChildren();
    }
}

KUIElement::~KUIElement() {
    // Leaving the parent first lets it lay out again without this element.
    if (_lpParent) {
        _lpParent->_children.remove(this);
        _lpParent->layoutChildren();
        _lpParent = nullptr;
    }
    // Each child is unlinked and its parent cleared before deletion, so its destructor skips the
    // parent step and leaves this list alone.
    while (KObjectListable* lpLink = _children.first()) {
        KUIElement* lpChild = childOf(lpLink);
        _children.remove(lpChild);
        lpChild->_lpNext = lpChild->_lpPrev = nullptr;
        lpChild->_lpParent = nullptr;
        delete lpChild;
    }
    // Static pointers to this element are cleared, so no hover, capture or focus points at freed
    // memory.
    if (_lpRootElem == this) _lpRootElem = nullptr;
    if (_lpFocusedElem == this) _lpFocusedElem = nullptr;
    if (_lpCapturedElem == this) _lpCapturedElem = nullptr;
    if (_lpHoveredElem == this) _lpHoveredElem = nullptr;
    // The last element alive deletes the shared picture; the next element created makes a new one.
    if (--_nElementCount == 0) {
        delete _lpSharedGraphic;
        _lpSharedGraphic = nullptr;
    }
}

// ---- Setters ------------------------------------------------------------------------

void KUIElement::copyFromTemplate(KUIElement* lpTemplate) {
    if (!lpTemplate) return;
    // Geometry goes through the virtual setters, so overrides apply; position, name, state and
    // children are not copied.
    setSize(lpTemplate->_fWidth, lpTemplate->_fHeight);
    setCenter(lpTemplate->_fCenterX, lpTemplate->_fCenterY);
    setBlend(lpTemplate->_fBlend);
    setRotation(lpTemplate->_fRotation);
    setScale(lpTemplate->_fScale);
    setTouchMargin(lpTemplate->_fTouchMargin);
}

void KUIElement::setName(const char* szName) {
    _szName[0] = 0;
    // Names longer than kNameSize - 1 characters are cut; null gives an empty name.
    if (szName) strncat(_szName, szName, kNameSize - 1);
}

void KUIElement::setUserData(int32_t nUserData) { _nUserData = nUserData; }
void KUIElement::setUserData2(int32_t nUserData) { _nUserData2 = nUserData; }

// Each transition fires its hook, then its message, in the order enter, leave, down, up, disable,
// enable; one change may fire several: down to normal fires leave then up, hover to down fires
// only down.
void KUIElement::setState(int32_t nState) {
    const int32_t nOld = _nState;
    _nState = nState;
    if (nOld == K_UIELEMENT_NORMAL && nState == K_UIELEMENT_HOVER) {
        onMouseEnter();
        sendMessage(K_UIELEMENT_MSG_MOUSEENTER, 0, 0, 0, 0);
    }
    if (nOld > K_UIELEMENT_NORMAL && nState == K_UIELEMENT_NORMAL) {
        onMouseLeave();
        sendMessage(K_UIELEMENT_MSG_MOUSELEAVE, 0, 0, 0, 0);
    }
    if (nOld < K_UIELEMENT_DOWN && nState == K_UIELEMENT_DOWN) {
        onDown();
        sendMessage(K_UIELEMENT_MSG_DOWN, 0, 0, 0, 0);
    }
    if (nOld == K_UIELEMENT_DOWN && nState <= K_UIELEMENT_HOVER) {
        onUp();
        sendMessage(K_UIELEMENT_MSG_UP, 0, 0, 0, 0);
    }
    if (nOld != K_UIELEMENT_DISABLED && nState == K_UIELEMENT_DISABLED) {
        onDisable();
        sendMessage(K_UIELEMENT_MSG_DISABLED, 0, 0, 0, 0);
    }
    if (nOld == K_UIELEMENT_DISABLED && nState != K_UIELEMENT_DISABLED) {
        onEnable();
        sendMessage(K_UIELEMENT_MSG_ENABLED, 0, 0, 0, 0);
    }
}

void KUIElement::setLayer(void* lpLayer) { _lpLayer = lpLayer; }

void KUIElement::setInteractive(bool bInteractive) {
    // Turning interaction off drops a capture or hover held by this element, so it does not stay
    // pressed or hovered.
    if (_bInteractive && !bInteractive) {
        if (_lpCapturedElem == this) releaseCapture();
        if (_lpHoveredElem == this) releaseHover();
    }
    _bInteractive = bInteractive;
}

void KUIElement::setInputEnabled(bool bEnabled) {
    if (_bInputEnabled && !bEnabled) {
        if (_lpCapturedElem == this) releaseCapture();
        if (_lpHoveredElem == this) releaseHover();
    }
    _bInputEnabled = bEnabled;
}

void KUIElement::setMessageCallback(KUIMessageCallback lpCallback) { _lpMessageCallback = lpCallback; }

void KUIElement::setPosition(float fX, float fY) {
    _fX = fX;
    _fY = fY;
}

void KUIElement::animatePosition(float fFromX, float fFromY, float fToX, float fToY, double fDelay,
                                 double fDuration, int32_t nCurve) {
    // updateTree applies the values; while any animation runs, the element and its subtree take no
    // input (isReachable).
    _animX.start(fFromX, fToX, fDelay, fDuration, nCurve);
    _animY.start(fFromY, fToY, fDelay, fDuration, nCurve);
    _nAnimFlags |= kAnimPosition;
}

void KUIElement::setSize(float fWidth, float fHeight) {
    _fWidth = fWidth;
    _fHeight = fHeight;
    if (_lpParent) _lpParent->layoutChildren();
}

void KUIElement::setCenter(float fX, float fY) {
    _fCenterX = fX;
    _fCenterY = fY;
}

// Blend is clamped to [0, 1]; NaN gives 0.
void KUIElement::setBlend(float fBlend) { _fBlend = fBlend > 0 ? std::min(fBlend, 1.0f) : 0.0f; }

void KUIElement::animateBlend(float fFrom, float fTo, double fDelay, double fDuration, int32_t nCurve) {
    _animBlend.start(fFrom, fTo, fDelay, fDuration, nCurve);
    _nAnimFlags |= kAnimBlend;
}

void KUIElement::setVisible(bool bVisible) {
    if (_bVisible == bVisible) return;
    _bVisible = bVisible;
    // Showing or hiding an element can change what lies under a still pointer, so a synthetic move
    // refreshes hover; touch emulation skips it.
    if (_lpWindow && !_lpWindow->getTouchEmulation()) sendPointerMove();
}

void KUIElement::setScale(float fScale) { _fScale = fScale; }

void KUIElement::animateScale(float fFrom, float fTo, double fDelay, double fDuration, int32_t nCurve) {
    _animScale.start(fFrom, fTo, fDelay, fDuration, nCurve);
    _nAnimFlags |= kAnimScale;
}

void KUIElement::setRotation(float fAngle) { _fRotation = fAngle; }

void KUIElement::animateRotation(float fFrom, float fTo, double fDelay, double fDuration, int32_t nCurve) {
    _animRotation.start(fFrom, fTo, fDelay, fDuration, nCurve);
    _nAnimFlags |= kAnimRotation;
}

void KUIElement::setTouchMargin(float fMargin) { _fTouchMargin = fMargin; }

// The state hooks and the per-frame hooks do nothing here.
void KUIElement::onMouseEnter() {}
void KUIElement::onMouseLeave() {}
void KUIElement::onDown() {}
void KUIElement::onUp() {}
void KUIElement::onDisable() {}
void KUIElement::onEnable() {}
void KUIElement::onCaptureLost() {}
void KUIElement::layoutChildren() {}
void KUIElement::update() {}
void KUIElement::draw(float, const KTransformMatrix*) {}
void KUIElement::drawOverChildren(float, const KTransformMatrix*) {}

// By default every point inside the bounds hits.
bool KUIElement::hitTest(float, float) { return true; }
// Plain elements refuse, so they never hold the focus.
bool KUIElement::acceptFocus(bool) { return false; }

// ---- Input handling of one element ----------------------------------------------------

void KUIElement::hoverThis() {
    // Nothing changes while this element is already hovered or holds the capture; a captured
    // element's state is left to dispatchEvent.
    if (_lpHoveredElem == this || _lpCapturedElem == this) return;
    KUIElement* lpOld = _lpHoveredElem;
    // The previously hovered element goes back to normal unless it is disabled or already normal.
    if (lpOld && lpOld->_nState > K_UIELEMENT_NORMAL && lpOld->_nState != K_UIELEMENT_DISABLED)
        lpOld->setState(K_UIELEMENT_NORMAL);
    _lpHoveredElem = this;
    // Only live states become hover; coming from down this also fires onUp.
    if (isLiveState(_nState)) setState(K_UIELEMENT_HOVER);
}

void KUIElement::releaseCapture() {
    KUIElement* lpCaptured = _lpCapturedElem;
    if (!lpCaptured) return;
    // onCaptureLost runs before the state drops, so the element still sees its pressed state
    // there.
    lpCaptured->onCaptureLost();
    if (isPressedState(lpCaptured->_nState)) lpCaptured->setState(K_UIELEMENT_NORMAL);
    _lpCapturedElem = nullptr;
}

void KUIElement::releaseHover() {
    KUIElement* lpHovered = _lpHoveredElem;
    // Only a hovered state drops; a pressed element stays down.
    if (lpHovered && lpHovered->_nState == K_UIELEMENT_HOVER) lpHovered->setState(K_UIELEMENT_NORMAL);
    _lpHoveredElem = nullptr;
}

bool KUIElement::handleEvent(KEvent* lpEvent) {
    if (!lpEvent) return false;
    const int32_t nType = lpEvent->nType;
    const bool bTouchBegan = nType == K_EVENT_TOUCH && lpEvent->nTouchState == 0;
    const bool bTouchEnded = nType == K_EVENT_TOUCH && lpEvent->nTouchState == 2;
    // The root only clears the focus on a press and never consumes, so processEvent treats the
    // event as falling on empty space.
    if (this == _lpRootElem) {
        // A press on empty space takes the keyboard focus away.
        if ((nType == K_EVENT_MOUSE_DOWN && lpEvent->nButton == 1) || bTouchBegan) {
            if (_lpFocusedElem) {
                KUIElement* lpFocused = _lpFocusedElem;
                // The pointer is cleared before acceptFocus(false), so during that call no element
                // is focused.
                _lpFocusedElem = nullptr;
                lpFocused->acceptFocus(false);
            }
        }
        return false;
    }
    if (!_bInteractive) return false;

    // A move releases another element's capture and hovers this one.
    if (nType == K_EVENT_MOUSE_MOVE) {
        if (_lpCapturedElem && _lpCapturedElem != this) releaseCapture();
        hoverThis();
        return true;
    }
    if (nType == K_EVENT_MOUSE_DOWN || bTouchBegan) {
        // Other buttons are consumed without changing anything.
        if (nType == K_EVENT_MOUSE_DOWN && lpEvent->nButton != 1) return true;
        hoverThis();
        if (_lpCapturedElem && _lpCapturedElem != this) releaseCapture();
        // Only live states are pressed and offered the focus; other states still take the capture
        // below without being pressed.
        if (isLiveState(_nState)) {
            setState(K_UIELEMENT_DOWN);
            if (_lpFocusedElem != this) {
                // This element is asked first, and the old focus is dropped even when it refuses,
                // so pressing an element that refuses leaves no element focused.
                const bool bTakes = acceptFocus(true);
                if (KUIElement* lpOld = _lpFocusedElem) {
                    _lpFocusedElem = nullptr;
                    lpOld->acceptFocus(false);
                }
                if (bTakes) _lpFocusedElem = this;
            }
        }
        _lpCapturedElem = this;
        return true;
    }
    // A left release or touch end closes the capture: the captured element returns to hover if it
    // is the hovered one, else to normal.
    if ((nType == K_EVENT_MOUSE_UP && lpEvent->nButton == 1) || bTouchEnded) {
        if (KUIElement* lpCaptured = _lpCapturedElem) {
            lpCaptured->onCaptureLost();
            if (isPressedState(lpCaptured->_nState))
                lpCaptured->setState(lpCaptured == _lpHoveredElem ? K_UIELEMENT_HOVER : K_UIELEMENT_NORMAL);
            _lpCapturedElem = nullptr;
        }
        // After a touch ends nothing stays hovered.
        if (bTouchEnded) {
            releaseHover();
            if (isPressedState(_nState)) setState(K_UIELEMENT_NORMAL);
            return true;
        }
        // A release makes this the hovered element, for instance after a drag that began on
        // another element.
        if (_lpHoveredElem != this) {
            if (_lpHoveredElem && _lpHoveredElem->_nState == K_UIELEMENT_HOVER)
                _lpHoveredElem->setState(K_UIELEMENT_NORMAL);
            _lpHoveredElem = this;
        }
        if (isLiveState(_nState)) setState(K_UIELEMENT_HOVER);
        return true;
    }
    return nType == K_EVENT_MOUSE_UP;  // other buttons: consumed, nothing else
}

// ---- Transforms and hit tests ---------------------------------------------------------

void KUIElement::composeTransform(KTransformMatrix& out, const KTransformMatrix& parent) const {
    // The window's view matrices work on (x, -y): every y below is negated, and a clockwise
    // turn on screen is a negative angle there.
    const float fPivotX = _fWidth / 2 + _fCenterX, fPivotY = _fHeight / 2 + _fCenterY;
    // The matrices are chained as: pivot to origin, scale, rotate, move to the element's place
    // plus pivot, then the parent's transform. Example: a 100 by 40 element at (10, 20) with no
    // center offset has its pivot at (50, 20) and is moved back by (60, -40).
    KTransformMatrix toPivot, scale, rotate, back;
    toPivot.setTranslation(-fPivotX, fPivotY, 0);
    scale.setScaling(_fScale, _fScale, 1);
    // fmod keeps the angle within one turn, keeping its sign, before conversion.
    rotate.setRotationZ(-std::fmod(_fRotation, 360.0f) * kDegreesToRadians);
    back.setTranslation(_fX + fPivotX, -(_fY + fPivotY), 0);
    toPivot.multiply(out, scale);
    out.multiply(out, rotate);
    out.multiply(out, back);
    out.multiply(out, parent);
}

// False when the transform cannot be undone (scale 0): such an element covers no point.
bool KUIElement::toLocal(const KTransformMatrix& m, float fX, float fY, float* lpX, float* lpY) const {
    // Negative determinants are refused as well as zero and NaN.
    if (!(m.determinant() > 0)) return false;
    KTransformMatrix inverse;
    m.inverse(inverse);
    KVec3 p;
    // The point goes in with y negated and comes back negated again, matching composeTransform.
    p.set(fX, -fY, 0);
    inverse.transformPoint(p, p);
    *lpX = p.x;
    *lpY = -p.y;
    return true;
}

bool KUIElement::isReachable() const {
    // An element that is transparent, hidden, input-disabled, animating, inert or empty gets no
    // input, and neither do its children.
    return _fBlend > 0 && _bVisible && _bInputEnabled && _nAnimFlags == 0 && _nState != K_UIELEMENT_INERT &&
           _fWidth > 0 && _fHeight > 0;
}

bool KUIElement::acceptsPoint(float fX, float fY, float fMargin) {
    // The bounds are half-open with the margin on every side: width 100 and margin 10 accept x
    // from -10 up to, not including, 110.
    if (!(fX >= -fMargin && fX < _fWidth + fMargin && fY >= -fMargin && fY < _fHeight + fMargin)) return false;
    // The hit-test message defaults to 1, so only a callback answering 0 rejects; the virtual
    // hitTest then decides.
    if (sendMessage(K_UIELEMENT_MSG_HITTEST, fX, fY, 0, 1) == 0) return false;
    return hitTest(fX, fY);
}

// ---- Routing ----------------------------------------------------------------------------

bool KUIElement::dispatchEvent(KEvent* lpEvent, const KTransformMatrix& parent, KUIElement* lpTarget) {
    // An unreachable element hides its whole subtree.
    if (!isReachable()) return false;
    KTransformMatrix m;
    composeTransform(m, parent);
    // Children are tried from last to first, topmost first; the previous link is read before the
    // call so a child that leaves the list does not break the walk.
    for (KObjectListable* lpLink = _children.last(); lpLink;) {
        KObjectListable* lpPrev = lpLink->_lpPrev;
        if (childOf(lpLink)->dispatchEvent(lpEvent, m, lpTarget)) return true;
        lpLink = lpPrev;
    }
    // With a target, only the target handles the event; its ancestors just pass it down.
    if (lpTarget && lpTarget != this) return false;

    const int32_t nType = lpEvent->nType;
    // Character and key-down events reach only the focused element; other non-pointer events go to
    // each reachable element in turn until one consumes them.
    if (!isMouseEvent(nType) && !isTouchEvent(nType)) {
        const bool bFocusOnly =
            nType == K_EVENT_CHAR || nType == K_EVENT_WIDE_CHAR || nType == K_EVENT_KEY_DOWN;
        if (bFocusOnly && this != _lpFocusedElem) return false;
        return handleEvent(lpEvent);
    }

    const bool bTouch = isTouchEvent(nType);
    float fX = 0, fY = 0;
    const float fPointX = static_cast<float>(bTouch ? lpEvent->nTouchX : lpEvent->nMouseX);
    const float fPointY = static_cast<float>(bTouch ? lpEvent->nTouchY : lpEvent->nMouseY);
    // An element whose transform cannot be undone takes no pointer event.
    if (!toLocal(m, fPointX, fPointY, &fX, &fY)) return false;
    if (!lpTarget) {
        // Touches get the touch margin, mouse events none.
        if (!acceptsPoint(fX, fY, bTouch ? _fTouchMargin : 0)) return false;
    } else if (nType == K_EVENT_MOUSE_MOVE || (nType == K_EVENT_TOUCH && lpEvent->nTouchState == 1)) {
        // A captured element is pressed while the pointer is on it and released while it is off.
        const bool bInside = fX >= 0 && fX < _fWidth && fY >= 0 && fY < _fHeight;
        // The inside test here uses no touch margin.
        if (bInside && (_nState == K_UIELEMENT_NORMAL || _nState == K_UIELEMENT_HOVER))
            setState(K_UIELEMENT_DOWN);
        else if (!bInside && isPressedState(_nState))
            setState(K_UIELEMENT_NORMAL);
    }
    // Handlers get a copy with the point in this element's coordinates, truncated; the caller's
    // event is unchanged.
    KEvent local = *lpEvent;
    if (bTouch) {
        local.nTouchX = truncated(fX);
        local.nTouchY = truncated(fY);
    } else {
        local.nMouseX = truncated(fX);
        local.nMouseY = truncated(fY);
    }
    return handleEvent(&local);
}

bool KUIElement::processEvent(KEvent* lpEvent) {
    if (!lpEvent || !_lpWindow || !_lpRootElem) return false;
    const int32_t nType = lpEvent->nType;
    // Under touch emulation real mouse events are ignored.
    if (_lpWindow->getTouchEmulation() && isMouseEvent(nType)) return false;
    if (nType == K_EVENT_TOUCH) {
        // _bTouchDown tracks a held touch for the capture check below.
        if (lpEvent->nTouchState == 0) _bTouchDown = true;
        if (lpEvent->nTouchState == 2) _bTouchDown = false;
    }
    // With a focused element, keyboard events skip the tree and its reachability checks.
    if (isKeyboardEvent(nType) && _lpFocusedElem) return _lpFocusedElem->handleEvent(lpEvent);
    // While the left button or a touch is held, pointer events go only to the captured element,
    // routed through the tree so its transform applies.
    if (_lpCapturedElem && ((isMouseEvent(nType) && readPointer().bLeftDown) || (isTouchEvent(nType) && _bTouchDown)))
        return _lpRootElem->dispatchEvent(lpEvent, _matIdentity, _lpCapturedElem);

    const bool bConsumed = _lpRootElem->dispatchEvent(lpEvent, _matIdentity, nullptr);
    if (!bConsumed) {
        // Unconsumed moves, deactivation, left presses and releases, and touches drop both capture
        // and hover.
        const bool bLeftButton =
            (nType == K_EVENT_MOUSE_DOWN || nType == K_EVENT_MOUSE_UP) && lpEvent->nButton == 1;
        if (nType == K_EVENT_MOUSE_MOVE || nType == K_EVENT_DEACTIVATED || bLeftButton || isTouchEvent(nType)) {
            releaseCapture();
            releaseHover();
        }
        // A press on empty space holds the capture, so that dragging onto an element does
        // not press it.
        const bool bPress = nType == K_EVENT_MOUSE_DOWN || (nType == K_EVENT_TOUCH && lpEvent->nTouchState == 0);
        if (bPress && !_lpCapturedElem) _lpCapturedElem = _lpRootElem;
    }
    return bConsumed;
}

KUIElement* KUIElement::getElementAt(float* lpX, float* lpY, const KTransformMatrix& parent) {
    // Mirrors dispatchEvent's hit test without sending events; non-interactive elements are passed
    // over, but their children are searched.
    if (!isReachable()) return nullptr;
    KTransformMatrix m;
    composeTransform(m, parent);
    for (KObjectListable* lpLink = _children.last(); lpLink; lpLink = lpLink->_lpPrev) {
        if (KUIElement* lpFound = childOf(lpLink)->getElementAt(lpX, lpY, m)) return lpFound;
    }
    if (!_bInteractive) return nullptr;
    float fX = 0, fY = 0;
    // On a hit the point is replaced by local coordinates; on a miss it is left as given.
    if (!toLocal(m, *lpX, *lpY, &fX, &fY) || !acceptsPoint(fX, fY, 0)) return nullptr;
    *lpX = fX;
    *lpY = fY;
    return this;
}

KUIElement* KUIElement::getElementAtPoint(KUIElement* lpFrom, float* lpX, float* lpY) {
    if (!lpFrom || !lpX || !lpY) return nullptr;
    return lpFrom->getElementAt(lpX, lpY, _matIdentity);
}

// ---- The tree -------------------------------------------------------------------------

void KUIElement::initialize(KWindow* lpWindow) {
    _lpWindow = lpWindow;
    // The window is replaced on each call, but the root is made only once, sized to the game area.
    if (_lpRootElem || !lpWindow) return;
    KUIElement* lpRoot = new KUIElement(nullptr);
    _lpRootElem = lpRoot;
    lpRoot->setPosition(0, 0);
    lpRoot->setSize(static_cast<float>(lpWindow->getGameWidth()), static_cast<float>(lpWindow->getGameHeight()));
}

void KUIElement::cleanup() {
    // Deleting the root deletes the whole tree, and the destructors clear focus, capture and
    // hover.
    delete _lpRootElem;
    _lpRootElem = nullptr;
    _lpWindow = nullptr;
    _bTouchDown = false;
    _bResendMouseMove = false;
}

KUIElement* KUIElement::getRootElement() { return _lpRootElem; }
KUIElement* KUIElement::getFocusedElement() { return _lpFocusedElem; }

KUIElement* KUIElement::getElementByName(const char* szName) {
    return _lpRootElem ? _lpRootElem->getChildByName(szName) : nullptr;
}

void KUIElement::setPointerReader(KUIPointerReader lpReader) { g_lpPointerReader = lpReader; }
void KUIElement::setGraphicMaker(GraphicMaker lpMaker) { g_lpGraphicMaker = lpMaker; }

// The input state, its coordinates taken as 16-bit values and the button from the low byte.
KUIPointerState KUIElement::readPointer() {
    if (g_lpPointerReader) return g_lpPointerReader();
    KUIPointerState p;
    p.nX = static_cast<int16_t>(KInputState::mouseX());
    p.nY = static_cast<int16_t>(KInputState::mouseY());
    p.bLeftDown = (KInputState::isLeftButtonDown() & 0xFF) != 0;
    return p;
}

void KUIElement::sendPointerMove() {
    // The move goes through processEvent, so capture and hover update as for a real move.
    KUIPointerState p = readPointer();
    KEvent event{};
    event.nType = K_EVENT_MOUSE_MOVE;
    event.nMouseX = p.nX;
    event.nMouseY = p.nY;
    processEvent(&event);
}

void KUIElement::updateAll() {
    if (!_lpWindow || !_lpRootElem) return;
    _lpRootElem->updateTree();
    // Sent after updating, so hover follows elements moved this frame.
    if (_bResendMouseMove && _lpWindow && !_lpWindow->getTouchEmulation()) sendPointerMove();
}

void KUIElement::updateTree() {
    // Without a window the animations do not advance.
    const double fStep = _lpWindow ? _lpWindow->getFrameTime() : 0;
    // Every animator steps each frame; only flagged ones are applied, through the virtual setters.
    _animX.move(fStep);
    _animY.move(fStep);
    _animBlend.move(fStep);
    _animScale.move(fStep);
    _animRotation.move(fStep);
    const int32_t nBefore = _nAnimFlags;
    if (_nAnimFlags & kAnimPosition) {
        setPosition(_animX.getValue(), _animY.getValue());
        if (_animX.isCompleted() && _animY.isCompleted()) _nAnimFlags &= ~kAnimPosition;
    }
    if (_nAnimFlags & kAnimBlend) {
        setBlend(_animBlend.getValue());
        if (_animBlend.isCompleted()) _nAnimFlags &= ~kAnimBlend;
    }
    if (_nAnimFlags & kAnimScale) {
        setScale(_animScale.getValue());
        if (_animScale.isCompleted()) _nAnimFlags &= ~kAnimScale;
    }
    if (_nAnimFlags & kAnimRotation) {
        setRotation(_animRotation.getValue());
        if (_animRotation.isCompleted()) _nAnimFlags &= ~kAnimRotation;
    }
    // From the first finished animation on, hover follows elements that move under the pointer.
    if (nBefore != 0 && _nAnimFlags == 0) _bResendMouseMove = true;
    // update runs after this element's animations are applied and before its children's.
    update();
    for (KObjectListable* lpLink = _children.first(); lpLink;) {
        // The next link is saved first, so a child that leaves the list during its update does not
        // break the walk.
        KObjectListable* lpNext = lpLink->_lpNext;
        childOf(lpLink)->updateTree();
        lpLink = lpNext;
    }
}

void KUIElement::drawAll(void* lpLayer) {
    if (!_lpWindow || !_lpRootElem) return;
    _lpRootElem->drawTree(lpLayer, 1.0f, _matIdentity);
    // The view goes back to identity after the tree.
    _lpWindow->setViewMatrix(_matIdentity.m);
}

void KUIElement::drawTree(void* lpLayer, float fBlend, const KTransformMatrix& parent) {
    // The root is drawn for any layer; other elements only for their own layer.
    if (this != _lpRootElem && _lpLayer != lpLayer) return;
    // Blend multiplies down the tree: 0.5 on a parent and 0.6 on a child draw the child at 0.3.
    fBlend *= _fBlend;
    // A transparent, hidden or zero-sized element skips its subtree too.
    if (!(fBlend > 0) || !_bVisible || _fWidth == 0 || _fHeight == 0) return;
    KTransformMatrix m;
    composeTransform(m, parent);
    if (_lpWindow) _lpWindow->setViewMatrix(m.m);
    draw(fBlend, &m);
    for (KObjectListable* lpLink = _children.first(); lpLink; lpLink = lpLink->_lpNext) {
        KUIElement* lpChild = childOf(lpLink);
        if (lpChild->_lpLayer == lpLayer) lpChild->drawTree(lpLayer, fBlend, m);
    }
    // The view is set again because drawing the children changed it.
    if (_lpWindow) _lpWindow->setViewMatrix(m.m);
    drawOverChildren(fBlend, &m);
}

// ---- Instance helpers -----------------------------------------------------------------

KUIElement* KUIElement::getFirstChild() const { return childOf(_children.first()); }

// The root has no siblings.
KUIElement* KUIElement::getNextSibling() const { return _lpParent ? childOf(_lpNext) : nullptr; }

void KUIElement::setFocus() {
    if (_lpFocusedElem == this) return;
    if (KUIElement* lpOld = _lpFocusedElem) {
        _lpFocusedElem = nullptr;
        lpOld->acceptFocus(false);
    }
    // An element that refuses leaves no element focused.
    if (acceptFocus(true)) _lpFocusedElem = this;
}

void KUIElement::addClassTag(const char* szTag) {
    // Tags past kMaxClassTags are dropped without notice; each is cut to kClassTagSize - 1
    // characters.
    if (!szTag || _nClassTagCount >= kMaxClassTags) return;
    char* szSlot = _szClassTags[_nClassTagCount++];
    szSlot[0] = 0;
    strncat(szSlot, szTag, kClassTagSize - 1);
}

bool KUIElement::hasClassTag(const char* szTag) const {
    if (!szTag) return false;
    for (int32_t i = 0; i < _nClassTagCount; i++)
        if (strcmp(_szClassTags[i], szTag) == 0) return true;
    return false;
}

int32_t KUIElement::sendMessage(int32_t nMessage, float fParam1, float fParam2, int32_t nParam, int32_t nResult) {
    // A silent element sends nothing and returns the default result.
    if (_bSilent) return nResult;
    // Only the nearest element with a callback, from this one upward, receives the message, with
    // this element as sender; its result is returned.
    for (KUIElement* lpElem = this; lpElem; lpElem = lpElem->_lpParent) {
        if (!lpElem->_lpMessageCallback) continue;
        KUIMessage message{nMessage, this, fParam1, fParam2, nParam, nResult};
        lpElem->_lpMessageCallback(&message);
        return message.nResult;
    }
    return nResult;
}

KUIElement* KUIElement::getChildByName(const char* szName) {
    if (!szName) return nullptr;
    // Depth first: this element, then each child's subtree in order; the first match wins.
    if (strcmp(_szName, szName) == 0) return this;
    for (KObjectListable* lpLink = _children.first(); lpLink; lpLink = lpLink->_lpNext) {
        if (KUIElement* lpFound = childOf(lpLink)->getChildByName(szName)) return lpFound;
    }
    return nullptr;
}
