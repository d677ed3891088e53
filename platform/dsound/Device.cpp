/*
 * Creates sound devices and their buffers. A device and every buffer it makes share one mixer. The
 * device plays through an SDL audio output unless the hooks ask for pull mode, in which case the
 * mixer is handed to the hooks instead. Each hooked operation first takes any result injected for
 * it, and returns that result when it is not kOk.
 */
#include "platform/dsound/Device.h"

#include <new>

#include "platform/dsound/AudioOutput.h"
#include "platform/dsound/Hooks.h"
#include "platform/dsound/Mixer.h"
#include "platform/dsound/SoundBuffer.h"
#include "platform/dsound/Voice.h"

namespace platform::dsound {

Result Device::create(Device** device) {
    if (!device) return kErrInvalidParam;
    *device = nullptr;
    Result injected = hooks::takeInjected(Operation::CreateDevice);
    if (injected != kOk) return injected;
    auto mixer = std::make_shared<Mixer>();
    std::unique_ptr<AudioOutput> output;
    // In pull mode no output is opened, so creating the device cannot fail for lack of a sound
    // driver.
    if (!hooks::pullMode()) {
        Result result = kOk;
        output = AudioOutput::open(mixer, result);
        if (!output) return result;
    }
    Device* made = new Device();
    made->mixer_ = std::move(mixer);
    made->output_ = std::move(output);
    // With no output, the hooks hold the mixer until the destructor clears it.
    if (!made->output_) hooks::setPullMixer(made->mixer_);
    *device = made;
    return kOk;
}

Device::~Device() {
    output_.reset();  // outside the mixer's lock: closing waits for the callback
    hooks::clearPullMixer(mixer_.get());
}

void Device::release() { delete this; }

Result Device::setCooperativeLevel(void*, uint32_t level) {
    Result injected = hooks::takeInjected(Operation::SetCooperativeLevel);
    if (injected != kOk) return injected;
    if (level != kCoopNormal && level != kCoopPriority) return kErrInvalidParam;
    cooperativeLevel_ = level;
    return kOk;
}

Result Device::createSoundBuffer(const BufferDesc* desc, SoundBuffer** buffer) {
    if (!desc || !buffer || desc->size != sizeof(BufferDesc)) return kErrInvalidParam;
    *buffer = nullptr;
    if (desc->flags & kCapsPrimaryBuffer) {
        Result injected = hooks::takeInjected(Operation::CreatePrimaryBuffer);
        if (injected != kOk) return injected;
        // A primary buffer must come with no size and no format, and it gets no voice.
        if (desc->bufferBytes != 0 || desc->format) return kErrInvalidParam;
        *buffer = new SoundBuffer(mixer_, desc->flags, nullptr);
        return kOk;
    }
    Result injected = hooks::takeInjected(Operation::CreateSecondaryBuffer);
    if (injected != kOk) return injected;
    if (!desc->format || desc->bufferBytes == 0 || desc->bufferBytes > kMaxBufferBytes)
        return kErrInvalidParam;
    if (!Voice::isValidFormat(*desc->format)) return kErrBadFormat;
    std::shared_ptr<Voice::Data> data;
    // A failed allocation of the sample bytes is returned as kErrOutOfMemory instead of escaping
    // as an exception.
    try {
        data = std::make_shared<Voice::Data>(desc->bufferBytes);
    } catch (const std::bad_alloc&) {
        return kErrOutOfMemory;
    }
    *buffer = new SoundBuffer(mixer_, desc->flags, std::make_unique<Voice>(std::move(data), *desc->format));
    return kOk;
}

Result Device::duplicateSoundBuffer(SoundBuffer* original, SoundBuffer** duplicate) {
    if (!original || !duplicate) return kErrInvalidParam;
    *duplicate = nullptr;
    // A primary buffer has no voice to copy, and a buffer made on another device's mixer is
    // refused.
    if (original->isPrimary() || original->mixer_ != mixer_) return kErrInvalidCall;
    Result injected = hooks::takeInjected(Operation::DuplicateBuffer);
    if (injected != kOk) return injected;
    std::unique_ptr<Voice> voice;
    {
        // The original's voice is duplicated while the mixer's lock is held. The duplicate keeps
        // the original's flags and mixer.
        std::lock_guard<std::recursive_mutex> guard(mixer_->mutex());
        voice = original->voice_->duplicate();
    }
    *duplicate = new SoundBuffer(mixer_, original->flags_, std::move(voice));
    return kOk;
}

}  // namespace platform::dsound
