#pragma once
#include <cstdint>

// The kind of a queued sequencer step. The codes are fixed: every container records one and
// the log shows it.
enum ESequenceType : int32_t {
    SEQUENCE_VOICEOVER = 0,
    SEQUENCE_TALK = 1,
    SEQUENCE_EARTHQUAKE = 2,
    SEQUENCE_SHOWIMAGE = 3,
    SEQUENCE_SWITCHIMAGE = 4,
    SEQUENCE_SHOWEMITTER = 5,
    SEQUENCE_PLAYSOUND = 6,
    SEQUENCE_ANIMATION = 7,
    SEQUENCE_PICKUPITEM = 8,
    SEQUENCE_NARRATIONMODE = 9,
    SEQUENCE_CLOSEVIGNETTE = 10,
    SEQUENCE_GOTOSCENE = 11,
    SEQUENCE_WAIT = 12,
    SEQUENCE_MINIGAME = 13,
    SEQUENCE_ENERGY = 14,
    SEQUENCE_TUTOBOX = 15,
    SEQUENCE_OBJECTIVE = 16,
    SEQUENCE_GOTOVIDEO = 17,
    SEQUENCE_CALLBACK = 18,
};
