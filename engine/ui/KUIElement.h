#pragma once
#include <cstdint>

#include "engine/core/KEasedValue.h"
#include "engine/core/KObjectList.h"
#include "engine/core/KObjectListable.h"
#include "engine/core/KTransformMatrix.h"
#include "engine/ui/KUIMessage.h"
#include "engine/render/KEvent.h"

class KGraphic;
class KWindow;

// Interaction state of an element; the widgets' per-state tables are indexed by it.
enum KUIElementState : int32_t {
    K_UIELEMENT_INERT = 0,     // drawn, but it and its subtree get no input
    K_UIELEMENT_NORMAL = 1,
    K_UIELEMENT_HOVER = 2,
    K_UIELEMENT_DOWN = 3,      // pressed
    K_UIELEMENT_DISABLED = 4,  // never hovered or pressed by input
};

// The pointer between events: position in game coordinates and whether the left button (or
// the emulated touch) is down.
struct KUIPointerState {
    int16_t nX = 0;
    int16_t nY = 0;
    bool bLeftDown = false;
};
using KUIPointerReader = KUIPointerState (*)();

// A node of the retained UI tree: a rectangle with position (its top-left corner in the
// parent's coordinates), size, pivot, opacity, scale and rotation (degrees, clockwise on
// screen), an interaction state, and messages for its owner's callback. The class-wide side
// routes input with hover, capture and keyboard focus, animates and draws the tree.
// Main thread only.
class KUIElement : public KObjectListable {
public:
    static constexpr int32_t kMaxClassTags = 8;
    static constexpr int32_t kClassTagSize = 32;
    static constexpr int32_t kNameSize = 100;

    // Animation flags.
    static constexpr int32_t kAnimPosition = 1;
    static constexpr int32_t kAnimBlend = 2;
    static constexpr int32_t kAnimScale = 4;
    static constexpr int32_t kAnimRotation = 8;

    // A null parent means the root; the root itself (made by initialize) has none.
    explicit KUIElement(KUIElement* lpParent);
    KUIElement(const KUIElement&) = delete;
    KUIElement& operator=(const KUIElement&) = delete;
    virtual ~KUIElement();

    virtual void copyFromTemplate(KUIElement* lpTemplate);
    virtual void setName(const char* szName);
    virtual void setUserData(int32_t nUserData);
    virtual void setUserData2(int32_t nUserData);
    virtual void setState(int32_t nState);
    virtual void setLayer(void* lpLayer);
    virtual void setInteractive(bool bInteractive);
    virtual void setInputEnabled(bool bEnabled);
    virtual void setMessageCallback(KUIMessageCallback lpCallback);
    virtual void setPosition(float fX, float fY);
    virtual void animatePosition(float fFromX, float fFromY, float fToX, float fToY, double fDelay,
                                 double fDuration, int32_t nCurve);
    virtual void setSize(float fWidth, float fHeight);
    virtual void setCenter(float fX, float fY);
    virtual void setBlend(float fBlend);
    virtual void animateBlend(float fFrom, float fTo, double fDelay, double fDuration, int32_t nCurve);
    virtual void setVisible(bool bVisible);
    virtual void setScale(float fScale);
    virtual void animateScale(float fFrom, float fTo, double fDelay, double fDuration, int32_t nCurve);
    virtual void setRotation(float fAngle);
    virtual void animateRotation(float fFrom, float fTo, double fDelay, double fDuration, int32_t nCurve);
    virtual void setTouchMargin(float fMargin);
    virtual void onMouseEnter();
    virtual void onMouseLeave();
    virtual void onDown();
    virtual void onUp();
    virtual void onDisable();
    virtual void onEnable();
    // Final say on a point inside the rectangle, in element coordinates.
    virtual bool hitTest(float fX, float fY);
    // The event's position is already in element coordinates. True when consumed.
    virtual bool handleEvent(KEvent* lpEvent);
    virtual void onCaptureLost();
    // Told when the keyboard focus comes (true) or goes (false); answers whether it takes it.
    virtual bool acceptFocus(bool bFocus);
    // After a child was added, removed or resized.
    virtual void layoutChildren();
    // Once a frame, after the element's animations moved.
    virtual void update();
    // Below the children, then above them; the window's view matrix is the element's.
    virtual void draw(float fBlend, const KTransformMatrix* lpMatrix);
    virtual void drawOverChildren(float fBlend, const KTransformMatrix* lpMatrix);

    // The tree.
    static void initialize(KWindow* lpWindow);
    static void cleanup();
    static bool processEvent(KEvent* lpEvent);
    static void updateAll();
    static void drawAll(void* lpLayer);
    static KUIElement* getRootElement();
    static KUIElement* getFocusedElement();
    static KUIElement* getElementByName(const char* szName);
    // The topmost interactive element under the point (game coordinates in, the element's
    // coordinates out), searched from lpFrom; null when none.
    static KUIElement* getElementAtPoint(KUIElement* lpFrom, float* lpX, float* lpY);

    // Test hooks: where the pointer is read between events (null: the input state), and what
    // makes the shared flat-rectangle picture (null: createRendererGraphic).
    static void setPointerReader(KUIPointerReader lpReader);
    using GraphicMaker = KGraphic* (*)();
    static void setGraphicMaker(GraphicMaker lpMaker);

    KUIElement* getFirstChild() const;
    KUIElement* getNextSibling() const;
    void setFocus();
    const char* getName() const { return _szName; }
    int32_t getState() const { return _nState; }
    float getX() const { return _fX; }
    float getY() const { return _fY; }
    float getWidth() const { return _fWidth; }
    float getHeight() const { return _fHeight; }
    float getBlend() const { return _fBlend; }
    bool isVisible() const { return _bVisible; }
    float getTouchMargin() const { return _fTouchMargin; }
    // Ignored once eight tags exist; longer tags are cut to 31 characters.
    void addClassTag(const char* szTag);
    bool hasClassTag(const char* szTag) const;
    void setSilent(bool bSilent) { _bSilent = bSilent; }
    // Sends to the nearest callback up the tree; returns its nResult (nResult itself when the
    // element is silent or nobody listens).
    int32_t sendMessage(int32_t nMessage, float fParam1, float fParam2, int32_t nParam, int32_t nResult);
    KUIElement* getChildByName(const char* szName);

    bool dispatchEvent(KEvent* lpEvent, const KTransformMatrix& parent, KUIElement* lpTarget);
    KUIElement* getElementAt(float* lpX, float* lpY, const KTransformMatrix& parent);
    void updateTree();
    void drawTree(void* lpLayer, float fBlend, const KTransformMatrix& parent);

protected:
    // The element's transform composed with its parent's, in the y-up space of the window's
    // view matrices.
    void composeTransform(KTransformMatrix& out, const KTransformMatrix& parent) const;
    static KUIPointerState readPointer();

    float _fX = 0;
    float _fY = 0;
    float _fWidth = 0;
    float _fHeight = 0;
    int32_t _nClassTagCount = 0;
    char _szClassTags[kMaxClassTags][kClassTagSize] = {};
    KUIElement* _lpParent = nullptr;
    KObjectList _children;  // first child bottom-most
    int32_t _nState = K_UIELEMENT_NORMAL;
    void* _lpLayer = nullptr;
    bool _bInteractive = false;
    bool _bInputEnabled = true;
    KUIMessageCallback _lpMessageCallback = nullptr;
    bool _bSilent = false;
    float _fCenterX = 0;
    float _fCenterY = 0;
    float _fBlend = 1;
    bool _bVisible = true;
    float _fRotation = 0;
    float _fScale = 1;
    float _fTouchMargin = 10;
    char _szName[kNameSize] = {};
    int32_t _nUserData = 0;
    int32_t _nUserData2 = 0;
    int32_t _nAnimFlags = 0;
    KEasedValue _animX;
    KEasedValue _animY;
    KEasedValue _animBlend;
    KEasedValue _animScale;
    KEasedValue _animRotation;

    static KWindow* _lpWindow;
    static KUIElement* _lpRootElem;
    static KGraphic* _lpSharedGraphic;
    static KUIElement* _lpHoveredElem;
    static KUIElement* _lpCapturedElem;
    static KUIElement* _lpFocusedElem;
    static int32_t _nElementCount;
    static bool _bTouchDown;
    static bool _bResendMouseMove;
    static const KTransformMatrix _matIdentity;

private:
    bool isReachable() const;
    bool toLocal(const KTransformMatrix& m, float fX, float fY, float* lpX, float* lpY) const;
    bool acceptsPoint(float fX, float fY, float fMargin);
    void hoverThis();
    static void releaseCapture();
    static void releaseHover();
    static void sendPointerMove();
};
