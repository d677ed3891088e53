/*
 * Keeps the notebook's open flags and page, snaps the panel's position in Draw, and plays the
 * page-turn sound on opening.
 */
#include "game/scene/placeholders/ENotebookPlaceholder.h"

#include "game/scene/ESoundBank.h"
#include "engine/media/KSound.h"

namespace {
void pageTurn() { ESoundBank::getSound("book_pageturn", false, false, false)->playSample(); }
}  // namespace

void ENotebookPlaceholder::Open(int nPage) {
    // IsOpen also needs the shown position, which only Draw sets, so opening from hidden always
    // turns the page.
    if (!(IsOpen(nPage))) pageTurn();
    _nPage = nPage;
    _bOpen = true;
    _bClosing = false;
}

bool ENotebookPlaceholder::IsOpen(int nPage) const { return _bOpen && _nPage == nPage && _fY != kHiddenY; }

void ENotebookPlaceholder::Close() {
    _bClosing = true;
    _bOpen = false;
}

void ENotebookPlaceholder::Draw() {
    // Without the slide the panel is at once where its flags send it.
    if (_bOpen) {
        _fY = 0;
    } else {
        _bClosing = false;
        _fY = kHiddenY;
    }
}
