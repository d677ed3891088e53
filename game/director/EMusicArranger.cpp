/*
 * Cross-fades background music between two channels, each with its own stream and a linear fade
 * from the current volume to zero. Play fades out whatever is playing, then either starts the new
 * piece at once or keeps its name until a fade ends. Update runs each frame: it advances the
 * fades, stops any stream whose fade is complete, and then starts the kept piece.
 */
#include "game/director/EMusicArranger.h"

#include "engine/core/KEasedValue.h"
#include "engine/core/KPlatform.h"
#include "engine/media/KSound.h"
#include "game/assets/EMusicBank.h"

namespace {
constexpr size_t kMaxName = 255;
}

// Each channel owns its fade object for the arranger's whole life, and the destructor deletes
// them; this ownership is why copies are refused.
EMusicArranger::EMusicArranger() {
    for (Channel& channel : _channel) channel._lpFade = new KEasedValue();
}

EMusicArranger::~EMusicArranger() {
    for (Channel& channel : _channel) delete channel._lpFade;
}

void EMusicArranger::FadeOut(Channel& channel, double fDuration) {
    channel._nState = kFading;
    channel._lpFade->start(static_cast<float>(_nVolume), 0.0f, 0.0, fDuration, K_EASE_LINEAR);
}

void EMusicArranger::StartOn(Channel& channel, const char* szMusicName) {
    if (channel._lpStream) channel._lpStream->stopStream();
    channel._lpStream = EMusicBank::getMusic(szMusicName);
    K_ASSERT(channel._lpStream);
    channel._lpStream->setVolume(_nVolume);
    channel._lpStream->playStream(true);
    channel._nState = kPlaying;
}

void EMusicArranger::Play(const char* szMusicName, bool bNow) {
    for (Channel& channel : _channel)
        if (channel._nState == kPlaying) FadeOut(channel, kFadeMs);
    Channel* lpFading = _channel[1]._nState == kFading   ? &_channel[1]
                        : _channel[0]._nState == kFading ? &_channel[0]
                                                         : nullptr;
    if (!bNow) {
        if (lpFading) {
            // Play a, then Play b without bNow: a fades on channel 0 and b is kept here. When the
            // fade ends, Update replays b with bNow on the now idle channel 0.
            _szPending = szMusicName ? szMusicName : "";
            if (_szPending.size() > kMaxName) _szPending.resize(kMaxName);
        } else {
            StartOn(_channel[0], szMusicName);
        }
    } else if (_channel[0]._nState == kFading && _channel[1]._nState != kFading) {
        StartOn(_channel[1], szMusicName);
    } else {
        StartOn(_channel[0], szMusicName);
    }
}

void EMusicArranger::Stop(bool bImmediate) {
    for (Channel& channel : _channel)
        if (channel._nState == kPlaying) FadeOut(channel, bImmediate ? 0.0 : kFadeMs);
}

void EMusicArranger::Update(float fElapsed) {
    for (Channel& channel : _channel) {
        if (channel._nState != kFading) continue;
        channel._lpFade->move(fElapsed);
        if (channel._lpStream) channel._lpStream->setVolume(static_cast<int>(channel._lpFade->getValue()));
        if (!channel._lpFade->isCompleted()) continue;
        if (channel._lpStream) channel._lpStream->stopStream();
        channel._nState = kIdle;
        if (!_szPending.empty()) {
            // Copied and cleared before the call so that the kept name is used only once.
            const std::string pending = _szPending;
            _szPending.clear();
            Play(pending.c_str(), true);
        }
    }
}
