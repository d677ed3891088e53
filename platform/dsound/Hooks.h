#pragma once
// Test hooks of the sound stand-in: the pull mixer (no device: the caller asks for frames)
// and fault injection.
#include <cstdint>
#include <memory>

#include "platform/dsound/Types.h"

namespace platform::dsound {

class Mixer;

// Operations whose result can be injected.
enum class Operation {
    CreateDevice,
    SetCooperativeLevel,
    CreatePrimaryBuffer,
    SetFormat,
    PlayPrimary,
    CreateSecondaryBuffer,
    DuplicateBuffer,
    Lock,
    Play,
};

namespace hooks {

// Devices created while pull mode is on open no SDL device; their mix is produced only by
// pull(). Set it before the first device is created.
void setPullMode(bool enabled);
bool pullMode();

// Mixes `frames` stereo frames of the device created in pull mode (the newest one still
// alive) into `out`, moving its cursors; silence when there is none.
void pull(int16_t* out, uint32_t frames);

// The next `count` calls of `op` fail with `result` and change nothing (a secondary Play
// with kErrBufferLost stands for a lost buffer).
void injectFailure(Operation op, Result result, int count = 1);
void clearFailures();

// For the stand-in itself.
Result takeInjected(Operation op);
void setPullMixer(const std::shared_ptr<Mixer>& mixer);
void clearPullMixer(const Mixer* mixer);

}  // namespace hooks
}  // namespace platform::dsound
