/*
 * Wraps a tutorial box as a queued step. Start asks the box to show itself. Check and Draw both
 * retry through ShowWhenFree, which matters while another box holds the single shown slot. Only
 * the box that is shown handles presses, and the step ends once the box is closing and its blend
 * has reached zero.
 */
#include "game/sequencer/ESequenceTutobox.h"

#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ETutoBox.h"
#include "game/scene/SceneObject.h"

ESequenceTutobox::ESequenceTutobox(ESceneDirectorServices* lpSceneDirector, const char* szText, int x, int y,
                                   int nAngle, int nDistance)
    : _x(x), _y(y), _nAngle(nAngle), _nDistance(nDistance) {
    _lpSceneDirector = lpSceneDirector;
    CopySceneText(_szText, szText);
    // The box gets the stored copy of the text, and the director as both its navigation and its
    // HUD.
    _lpBox = std::make_unique<ETutoBox>(_szText, static_cast<float>(x), static_cast<float>(y),
                                        static_cast<float>(nAngle), static_cast<float>(nDistance), lpSceneDirector,
                                        lpSceneDirector);
}

ESequenceTutobox::~ESequenceTutobox() = default;

void ESequenceTutobox::Start() {
    _bStarted = true;
    _lpBox->Show();
}

void ESequenceTutobox::ShowWhenFree() {
    if (!_lpBox->IsClosing() && ETutoBox::Shown() == nullptr) _lpBox->Show();
}

void ESequenceTutobox::Check() {
    ShowWhenFree();
    // A box that is not shown takes no press.
    if (ETutoBox::Shown() == _lpBox.get()) _lpBox->Check();
}

void ESequenceTutobox::Draw() {
    ShowWhenFree();
    _lpBox->Draw();
}

// Closing alone is not enough: the step waits for the fade-out to bring the blend to zero.
bool ESequenceTutobox::isFinished() { return _lpBox->IsClosing() && _lpBox->_fBlend <= 0; }
