#pragma once
#include <cstdint>
#include <vector>

#include "game/player/EBoxEnums.h"

// A retained layout box for the game's panels. A box has a corner, a size computed from its
// children and its own minimum, four margins, and an ordered list of owned child boxes that
// it stacks vertically or side by side, aligns, and (for stretching children) widens into
// the free space. Every mutating call recomputes the size and lays the children out at
// once, so a panel is consistent after each call.
//
// Plain boxes draw only their children; EImgBox, EImgExpendableBox and ETextBox draw a
// picture, a framed picture or a wrapped text first. Owners derive panels from these and
// replace the destructor and Draw only. Owners also read and write the fields directly
// (corner, size, keep-centred flag, effective blend), so they are public.
//
// Main thread only.
class EBox {
public:
    // Reads the pointer's position for IsMouseOver; false when none is known. By default
    // the game's pointer (EPointer) is read; tests install their own, and null means no box
    // is under the mouse.
    using PointerReader = bool (*)(float* lpX, float* lpY);
    static void SetPointerReader(PointerReader lpReader);

    EBox(float x, float y, float fWidth, float fHeight, float fLeft, float fRight, float fTop, float fBottom);
    EBox(const EBox&) = delete;
    EBox& operator=(const EBox&) = delete;

    // The fifteen virtual operations, in the order of their slots.
    virtual ~EBox();
    virtual void Draw();
    virtual float GetWidth();
    virtual float GetHeight();
    virtual void AddChild(EBox* lpBox);
    virtual void RemoveChild(EBox* lpBox);
    virtual void SetParent(EBox* lpParent);
    virtual EBox* GetParent();
    // 0 or more: that blend times the own blend; below 0: the parent's effective blend times
    // the own blend (0 without a parent). The whole subtree follows.
    virtual void SetBlend(float fBlend);
    virtual float GetContentMinWidth();
    virtual float GetContentMinHeight();
    virtual void UpdateMinWidth();
    virtual void UpdateMinHeight();
    // The width (height) the box needs now; sizes stretching children on the way but does
    // not store the box's own result.
    virtual float ComputeWidth();
    virtual float ComputeHeight();

    void Move(float dx, float dy);
    void MoveTo(float x, float y);
    void SetCenter(float cx, float cy);
    void SetSize(float w, float h);
    void SetWidth(float w);
    void SetHeight(float h);
    void SetMargins(float fLeft, float fRight, float fTop, float fBottom);
    void UpdateSize();
    void FitToParent();
    bool HasChild(EBox* lpBox) const;
    // Strictly inside on both axes, or exactly on the top-left or the bottom-right corner;
    // any other edge point is outside (layouts rely on this).
    bool IsInside(float px, float py);
    bool IsMouseOver();
    void Layout();
    void SetDirection(int32_t nDirection);
    void SetHAlign(int32_t nAlign);
    void SetVAlign(int32_t nAlign);
    // Only keeps the parent's count of stretching children; the owner adds the box or
    // refreshes afterwards.
    void SetSizeMode(int32_t nMode);
    void SetKeepCentred(bool bKeepCentred);
    void ResetChildCursor();
    EBox* GetNextChild();

    float _fX = 0, _fY = 0;
    float _fWidth = 0, _fHeight = 0;
    float _fFixedWidth = 0, _fFixedHeight = 0;  // 0 or negative: no request
    float _fMinContentWidth = 0, _fMinContentHeight = 0;
    float _fContentWidth = 0, _fContentHeight = 0;
    float _fMarginLeft = 0, _fMarginRight = 0, _fMarginTop = 0, _fMarginBottom = 0;
    int32_t _nDirection = EBOX_DIRECTION_VERTICAL;
    std::vector<EBox*> _lpChildren;  // owned, in drawing and layout order
    int32_t _nChildCursor = 0;
    int32_t _nHAlign = EBOX_ALIGN_CENTER, _nVAlign = EBOX_ALIGN_CENTER;
    int32_t _nSizeMode = EBOX_SIZE_FIT_PARENT;
    bool _bKeepCentred = false;
    float _fCenterX = 0, _fCenterY = 0;
    EBox* _lpParent = nullptr;  // not owned
    float _fOwnBlend = 1;
    float _fBlend = 1;  // the effective blend, used for drawing
    int32_t _nStretchCount = 0;

private:
    // width, then height, then the children's places.
    void Refresh();
    // Sizes each stretching child for the free space along one axis.
    void StretchChildrenWide(float fContent);
    void StretchChildrenHigh(float fContent);
};
