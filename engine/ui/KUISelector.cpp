/*
 * Treats the button children of a layout as a radio group, keeping the selected button disabled to
 * show the choice. Every change of selection runs onSelectionChanged and then sends
 * K_UISELECTOR_MSG_CHANGED. The selection is set either by setSelected or by update, which picks
 * from the buttons clicked since the last look.
 */
#include "engine/ui/KUISelector.h"

#include "engine/ui/KUIButton.h"

KUISelector::KUISelector(KUIElement* lpParent) : KUILayout(lpParent) { addClassTag("KUISelector"); }

KUISelector::~KUISelector() { _lpSelected = nullptr; }

// The selected button is disabled, any other disabled one comes back.
void KUISelector::showSelection() {
    for (KUIElement* c = getFirstChild(); c; c = c->getNextSibling()) {
        KUIButton* lpButton = KUIButton::fromElement(c);
        if (!lpButton) continue;
        const int32_t nState = lpButton->getState();
        if (lpButton == _lpSelected) {
            // Only a button in the NORMAL to DOWN range is disabled; any other state on the
            // selected button is left as it is.
            if (nState >= K_UIELEMENT_NORMAL && nState <= K_UIELEMENT_DOWN) lpButton->setState(K_UIELEMENT_DISABLED);
        } else if (nState == K_UIELEMENT_DISABLED) {
            lpButton->setState(K_UIELEMENT_NORMAL);
        }
    }
}

void KUISelector::reportChange() {
    onSelectionChanged();
    sendMessage(K_UISELECTOR_MSG_CHANGED, 0, 0, 0, 0);
}

void KUISelector::setSelected(KUIButton* lpButton) {
    if (lpButton == _lpSelected) return;
    select(lpButton);
}

void KUISelector::select(KUIButton* lpButton) {
    _lpSelected = lpButton;
    // The element copy lets layoutChildren compare the selection with the children without using
    // the button pointer.
    _lpSelectedElem = lpButton;
    _bSelectionChanged = true;
    showSelection();
    reportChange();
}

bool KUISelector::isSelectionChanged() {
    const bool bChanged = _bSelectionChanged;
    _bSelectionChanged = false;
    return bChanged;
}

// Reading the buttons' clicks clears them: owners watch the selection instead. Of two clicks
// since the last look, the later one is the choice.
void KUISelector::update() {
    KUIButton* lpClicked = nullptr;
    for (KUIElement* c = getFirstChild(); c; c = c->getNextSibling()) {
        KUIButton* lpButton = KUIButton::fromElement(c);
        if (!lpButton || !lpButton->isClicked()) continue;
        // The test is strictly greater, so when click orders are equal the earlier child wins.
        if (!lpClicked || lpButton->getClickOrder() > lpClicked->getClickOrder()) lpClicked = lpButton;
    }
    if (lpClicked && lpClicked != _lpSelected) select(lpClicked);
}

void KUISelector::layoutChildren() {
    KUILayout::layoutChildren();
    if (!_lpSelectedElem) return;
    for (KUIElement* c = getFirstChild(); c; c = c->getNextSibling())
        if (c == _lpSelectedElem) return;
    // The selected element is no longer a child, so the selection is cleared and the change
    // reported.
    _lpSelected = nullptr;
    _lpSelectedElem = nullptr;
    reportChange();
}

void KUISelector::onSelectionChanged() {}
