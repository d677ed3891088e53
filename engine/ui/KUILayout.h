#pragma once
#include <cstdint>

#include "engine/ui/KUIElement.h"

// Places its children in a row, a column or a grid, with automatic or fixed gaps, in either
// direction; re-arranges whenever its size, its children or its settings change. Type 0 is a
// plain container that moves nothing.
class KUILayout : public KUIElement {
public:
    enum : int32_t { kNone = 0, kRow = 1, kColumn = 2, kGrid = 3 };

    explicit KUILayout(KUIElement* lpParent);
    ~KUILayout() override;

    void copyFromTemplate(KUIElement* lpTemplate) override;
    void setSize(float fWidth, float fHeight) override;
    void layoutChildren() override;

    void setLayoutType(int32_t nType);
    // x of each child in a column: 0 left, 1 right, 2 centred.
    void setHAlign(int32_t nAlign);
    // y of each child in a row: 0 top, 1 bottom, 2 centred.
    void setVAlign(int32_t nAlign);
    // A negative gap means automatic spacing.
    void setHSpacing(float fSpacing);
    void setVSpacing(float fSpacing);
    void setRightToLeft(bool bRightToLeft);
    void setBottomToTop(bool bBottomToTop);
    // Grid columns; -1 automatic.
    void setColumns(int32_t nColumns);
    void arrange();

protected:
    void arrangeLine(bool bRow);
    void arrangeGrid();

    int32_t _nLayoutType = kRow;
    int32_t _nHAlign = 0;
    int32_t _nVAlign = 0;
    bool _bAutoHSpacing = true;
    float _fHSpacing = -1;
    bool _bRightToLeft = false;
    bool _bAutoVSpacing = true;
    float _fVSpacing = -1;
    bool _bBottomToTop = false;
    int32_t _nColumns = -1;
};
