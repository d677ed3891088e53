/*
 * Builds the new-player window on the shared window base: an inert title button, the name field,
 * OK and Cancel, and a note whose font the window owns. hide empties the field and the note, so
 * each opening starts blank. setNote keeps the looked-up text for getNote. getTypedName cuts the
 * field's text to a player name's length on a character boundary.
 */
#include "game/player/KUINewPlayerWindow.h"

#include "engine/ui/KUILayout.h"
#include "engine/ui/KUIText.h"
#include "game/assets/EFont.h"
#include "game/assets/EFontBank.h"
#include "game/player/EUserProfile.h"
#include "game/player/KUIMyButton.h"
#include "game/player/KUIMyEditField.h"
#include "game/player/PlayerWindowText.h"

namespace {
// The note's band: the window's width less a margin, above the title.
constexpr float kNoteX = 30, kNoteY = 62, kNoteWidth = 800, kNoteHeight = 56;
}  // namespace

KUINewPlayerWindow::KUINewPlayerWindow(KUIElement* lpParent)
    : playerwindows::WindowBase(lpParent, "menu_newplayer.png") {
    addButton("menu_butnew.png", 300, 134, "UI_NEWPLAYER")->setInteractive(false);
    _lpNameField = new KUIMyEditField(_lpLayout);
    _lpNameField->setSize(392, 71);
    _lpNameField->setPosition(235, 215);
    _lpOkButton = addButton("menu_butok.png", 216, 318, "UI_OK");
    _lpCancelButton = addButton("menu_butcancel.png", 455, 318, "UI_CANCEL");
    _lpNoteFont = EFontBank::getFont("tahoma.ttf", 20);
    _lpNote = new KUIText(_lpLayout);
    _lpNote->setFont(_lpNoteFont, -1);
    _lpNote->setPosition(kNoteX, kNoteY);
    _lpNote->setSize(kNoteWidth, kNoteHeight);
    _lpNote->setTextAlignment(2);
    _lpNote->setTextVAlignment(2);
    _lpNote->setTextColor(1, 0.93f, 0.75f, 1);
    _lpNote->setOutlineSize(2);
    _lpNote->setOutlineColor(0, 0, 0, 0.125f);
    _lpNote->setInteractive(false);
    _lpNote->setText("");
}

KUINewPlayerWindow::~KUINewPlayerWindow() {
    // The note goes with the tree after this body: it must not keep the font it draws with.
    _lpNote->setFont(nullptr, -1);
    delete _lpNoteFont;
}

void KUINewPlayerWindow::setNote(const char* szTextId) {
    // A null or empty id empties the note without a strings-table lookup.
    _note = szTextId && szTextId[0] ? playerwindows::GetText(szTextId) : "";
    _lpNote->setText(_note.c_str());
}

void KUINewPlayerWindow::show() {
    showAtRest();
    _lpNameField->setFocus();
}

void KUINewPlayerWindow::hide() {
    _lpNameField->setText("");
    setNote(nullptr);
    // Once inert, isOpen is already false, while isShown stays true until the fade ends.
    setState(K_UIELEMENT_INERT);
    animateBlend(1, 0, 0, 25, K_EASE_LINEAR);
}

std::string KUINewPlayerWindow::getTypedName() const {
    const char* szText = _lpNameField->getText();
    if (!szText) return "";
    std::string name(szText);
    if (name.size() <= EUserProfile::kMaxNameLength) return name;
    // A multi-byte text is cut before the character that would not fit whole.
    size_t nCut = EUserProfile::kMaxNameLength;
    while (nCut > 0 && (static_cast<unsigned char>(name[nCut]) & 0xC0) == 0x80) nCut--;
    // The cut steps back over continuation bytes (10xxxxxx). With a 15-byte limit, take fourteen
    // letters followed by a two-byte letter at bytes 14 and 15: byte 15 is a continuation, so the
    // cut moves to 14 and the two-byte letter is dropped whole.
    return name.substr(0, nCut);
}
