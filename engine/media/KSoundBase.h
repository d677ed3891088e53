#pragma once
#include <cstdint>

#include "engine/core/KObjectListable.h"

// Called by a callback stream when it wraps (looping) and before it starts.
using KSoundResetCallback = void (*)(void* lpUserData);
// Fills up to nBytes bytes of PCM; returns the bytes written, below 1 at the end of the data.
using KSoundFillCallback = int32_t (*)(void* lpUserData, unsigned char* lpBuffer, int32_t nBytes);

// The abstract sound: the four operations that every sound object answers. Listable, so
// that every sound can sit in an engine list. Not deleted through this base.
class KSoundBase : public KObjectListable {
public:
    virtual void playStream(bool bLoop) = 0;
    virtual void stopStream() = 0;
    virtual bool openCallbackStream(int32_t nChannels, int32_t nBitsPerSample, int32_t nFrequency,
                                    KSoundResetCallback lpResetCallback, KSoundFillCallback lpFillCallback,
                                    void* lpUserData, int32_t nBufferSize) = 0;
    virtual void pause(bool bPause) = 0;

protected:
    KSoundBase() = default;
    ~KSoundBase() = default;
};
