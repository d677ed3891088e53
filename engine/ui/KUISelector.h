#pragma once
#include "engine/ui/KUILayout.h"

class KUIButton;

// A layout whose button children act as radio options: the selected one is shown disabled
// (state 4) and a change is reported.
class KUISelector : public KUILayout {
public:
    explicit KUISelector(KUIElement* lpParent);
    ~KUISelector() override;

    void layoutChildren() override;
    void update() override;
    virtual void onSelectionChanged();

    void setSelected(KUIButton* lpButton);
    KUIButton* getSelected() const { return _lpSelected; }
    // Returns the changed flag and clears it.
    bool isSelectionChanged();

protected:
    void showSelection();
    void reportChange();

    bool _bSelectionChanged = false;
    KUIButton* _lpSelected = nullptr;

private:
    void select(KUIButton* lpButton);

    // The selection as an element, compared while a deleted button leaves the children.
    const KUIElement* _lpSelectedElem = nullptr;
};
