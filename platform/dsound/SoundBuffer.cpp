/*
 * Buffer operations take the mixer's recursive lock around every change to a voice, so the output
 * never renders a half-changed state. lock() keeps that hold after it returns, which blocks mixing
 * until the same thread calls unlock() or frees the buffer. The primary buffer has no voice and
 * only records its format and playing flag, while secondary buffers pass playback, cursor, volume
 * and pan to their voice. lock, play and setFormat first ask hooks::takeInjected, so tests can
 * force a failure.
 */
#include "platform/dsound/SoundBuffer.h"

#include <algorithm>

#include "platform/dsound/Hooks.h"
#include "platform/dsound/Mixer.h"
#include "platform/dsound/Voice.h"

namespace platform::dsound {

using Guard = std::lock_guard<std::recursive_mutex>;

SoundBuffer::SoundBuffer(std::shared_ptr<Mixer> mixer, uint32_t flags, std::unique_ptr<Voice> voice)
    : mixer_(std::move(mixer)), flags_(flags), voice_(std::move(voice)) {
    Guard guard(mixer_->mutex());
    // The primary buffer has no voice, so only secondary buffers join the mix.
    if (voice_) mixer_->attach(voice_.get());
}

SoundBuffer::~SoundBuffer() {
    Guard guard(mixer_->mutex());
    // A buffer freed while this thread still holds its lock gives back that extra hold; without
    // this the mutex would stay taken and the mixer would stall.
    if (locked_ && lockOwner_ == std::this_thread::get_id()) {
        locked_ = false;
        mixer_->mutex().unlock();
    }
    if (voice_) mixer_->detach(voice_.get());
}

// The constructor and destructor are private, so buffers end only here; the pointer must not be
// used afterwards.
void SoundBuffer::release() { delete this; }

bool SoundBuffer::regionsOf(uint32_t offset, uint32_t bytes, uint32_t flags, uint32_t& first,
                            uint32_t& firstBytes, uint32_t& secondBytes) const {
    const uint32_t size = voice_->byteSize();
    if (flags & kLockEntireBuffer) {
        offset = 0;
        bytes = size;
    }
    // Rejects an offset at or past the end, zero bytes, or more bytes than the buffer. Example:
    // size 1000, offset 900, 300 bytes gives 100 bytes at 900 and 200 from the start.
    if (offset >= size || bytes == 0 || bytes > size) return false;
    first = offset;
    firstBytes = std::min(bytes, size - offset);
    secondBytes = bytes - firstBytes;
    return true;
}

Result SoundBuffer::lock(uint32_t offset, uint32_t bytes, void** region1, uint32_t* bytes1, void** region2,
                         uint32_t* bytes2, uint32_t flags) {
    if (!region1 || !bytes1) return kErrInvalidParam;
    // Taken directly, not with a guard, because on success the hold must outlast this call.
    mixer_->mutex().lock();
    uint32_t first = 0, firstBytes = 0, secondBytes = 0;
    Result result = kOk;
    // locked_ rejects a second lock of the same buffer; the recursive mutex alone would let the
    // same thread take it again.
    if (isPrimary() || locked_)
        result = kErrInvalidCall;
    else if (!regionsOf(offset, bytes, flags, first, firstBytes, secondBytes))
        result = kErrInvalidParam;
    else
        result = hooks::takeInjected(Operation::Lock);
    // Each failure gives the hold back before returning, so only a successful lock leaves the
    // mixer blocked.
    if (result != kOk) {
        mixer_->mutex().unlock();
        return result;
    }
    // The mutex stays held until unlock.
    locked_ = true;
    lockOwner_ = std::this_thread::get_id();
    *region1 = voice_->bytes() + first;
    *bytes1 = firstBytes;
    if (region2) *region2 = secondBytes ? voice_->bytes() : nullptr;
    if (bytes2) *bytes2 = secondBytes;
    return kOk;
}

Result SoundBuffer::unlock(void*, uint32_t, void*, uint32_t) {
    Guard guard(mixer_->mutex());
    // Another thread cannot unlock, because the extra hold on the recursive mutex belongs to the
    // locking thread.
    if (!locked_ || lockOwner_ != std::this_thread::get_id()) return kErrInvalidCall;
    locked_ = false;
    mixer_->mutex().unlock();  // the hold taken by lock; the guard still holds its own
    return kOk;
}

Result SoundBuffer::play(uint32_t flags) {
    Guard guard(mixer_->mutex());
    if (isPrimary()) {
        Result injected = hooks::takeInjected(Operation::PlayPrimary);
        if (injected != kOk) return injected;
        primaryPlaying_ = true;
        return kOk;
    }
    Result injected = hooks::takeInjected(Operation::Play);
    if (injected != kOk) return injected;
    // On a buffer that is already playing this only updates the looping flag; the cursor is left
    // alone.
    voice_->play((flags & kPlayLooping) != 0);
    return kOk;
}

Result SoundBuffer::stop() {
    Guard guard(mixer_->mutex());
    if (isPrimary())
        primaryPlaying_ = false;
    else
        voice_->stop();
    return kOk;
}

Result SoundBuffer::setCurrentPosition(uint32_t offset) {
    Guard guard(mixer_->mutex());
    if (isPrimary()) return kErrInvalidCall;
    // The voice rounds the offset down to a whole frame: with 4-byte frames, offset 10 becomes 8.
    if (offset != 0 && offset >= voice_->byteSize()) return kErrInvalidParam;
    voice_->setCursorBytes(offset);
    return kOk;
}

Result SoundBuffer::getCurrentPosition(uint32_t* playCursor, uint32_t* writeCursor) {
    Guard guard(mixer_->mutex());
    if (isPrimary()) return kErrInvalidCall;
    const uint32_t cursor = voice_->cursorBytes();
    if (playCursor) *playCursor = cursor;
    if (writeCursor) *writeCursor = cursor;
    return kOk;
}

Result SoundBuffer::getStatus(uint32_t* status) {
    if (!status) return kErrInvalidParam;
    Guard guard(mixer_->mutex());
    if (isPrimary()) {
        *status = primaryPlaying_ ? (kStatusPlaying | kStatusLooping) : 0;
        return kOk;
    }
    *status = 0;
    if (voice_->isPlaying()) *status = kStatusPlaying | (voice_->isLooping() ? kStatusLooping : 0);
    return kOk;
}

Result SoundBuffer::setVolume(int32_t volume) {
    Guard guard(mixer_->mutex());
    // Volume needs kCapsCtrlVolume from creation; the primary buffer never has it.
    if (isPrimary() || !(flags_ & kCapsCtrlVolume)) return kErrControlUnavailable;
    if (volume < kVolumeMin || volume > kVolumeMax) return kErrInvalidParam;
    voice_->setVolume(volume);
    return kOk;
}

Result SoundBuffer::getVolume(int32_t* volume) {
    if (!volume) return kErrInvalidParam;
    Guard guard(mixer_->mutex());
    if (isPrimary() || !(flags_ & kCapsCtrlVolume)) return kErrControlUnavailable;
    *volume = voice_->volume();
    return kOk;
}

Result SoundBuffer::setPan(int32_t pan) {
    Guard guard(mixer_->mutex());
    if (isPrimary() || !(flags_ & kCapsCtrlPan)) return kErrControlUnavailable;
    if (pan < kPanLeft || pan > kPanRight) return kErrInvalidParam;
    voice_->setPan(pan);
    return kOk;
}

Result SoundBuffer::getPan(int32_t* pan) {
    if (!pan) return kErrInvalidParam;
    Guard guard(mixer_->mutex());
    if (isPrimary() || !(flags_ & kCapsCtrlPan)) return kErrControlUnavailable;
    *pan = voice_->pan();
    return kOk;
}

Result SoundBuffer::setFormat(const WaveFormat* format) {
    if (!format) return kErrInvalidParam;
    Guard guard(mixer_->mutex());
    if (!isPrimary()) return kErrInvalidCall;
    Result injected = hooks::takeInjected(Operation::SetFormat);
    if (injected != kOk) return injected;
    // An injected result is returned before the format is checked. A valid format is only stored;
    // the output format does not change.
    if (!Voice::isValidFormat(*format)) return kErrBadFormat;
    primaryFormat_ = *format;
    return kOk;
}

}  // namespace platform::dsound
