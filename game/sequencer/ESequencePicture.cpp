/*
 * Fetches the picture at construction and marks it kept in the asset cache; the destructor removes
 * the mark.
 */
#include "game/sequencer/ESequencePicture.h"

#include "game/sequencer/ESequenceAssets.h"

ESequencePicture::ESequencePicture(const char* szName) {
    _lpPicture = ESequenceAssets::get().getPicture(szName, false);
    ESequenceAssets::get().keepPicture(_lpPicture, true);
}

ESequencePicture::~ESequencePicture() { ESequenceAssets::get().keepPicture(_lpPicture, false); }
