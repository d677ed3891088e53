/*
 * Plays samples and streams through the platform dsound device. The first KSound built creates the
 * device, its primary buffer, the class lock and a high-priority thread that checks playing
 * streams every 20 ms. A sample is decoded whole from WAV or Ogg bytes into voices played in turn.
 * A stream has one voice of two halves, refilled from Ogg over kept bytes or from a fill callback.
 * A sound is in _lPlayingStreams while _bInPlayingList is set and in _lAllSounds otherwise; list
 * moves, volume walks and stream updates run under the class lock. shutdown undoes the class-wide
 * setup, and a later constructor redoes it.
 */
#include "engine/media/KSound.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <strings.h>

#include "engine/core/KLock.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/core/KThread.h"
#include "platform/dsound/AudioOutput.h"
#include "platform/dsound/Device.h"
#include "platform/dsound/SoundBuffer.h"
#include "platform/dsound/Types.h"

namespace ds = platform::dsound;

std::atomic<bool> KSound::_bInitialized{false};
std::atomic<bool> KSound::_bSuspended{false};
std::atomic<bool> KSound::_bStopThread{false};
ds::Device* KSound::_lpDirectSound = nullptr;
ds::SoundBuffer* KSound::_lpPrimaryBuffer = nullptr;
KThread* KSound::_lpStreamThread = nullptr;
KLock* KSound::_lpSoundLock = nullptr;
KObjectList KSound::_lPlayingStreams;
KObjectList KSound::_lAllSounds;
int32_t KSound::_nStreamVolume = 100;
int32_t KSound::_nSampleVolume = 100;
// Attenuation for each volume percent, index 0 to 100; filled by buildTables.
int32_t KSound::_nVolumeTable[101] = {};
// Pan attenuation indexed by pan + 100, so pan -100 (full left) is index 0.
int32_t KSound::_nPanTable[201] = {};

namespace {

// Flags of every secondary voice: volume and pan control, a readable play position, global focus
// and software mixing.
constexpr uint32_t kVoiceFlags = ds::kCapsGetCurrentPosition2 | ds::kCapsGlobalFocus | ds::kCapsCtrlVolume |
                                 ds::kCapsCtrlPan | ds::kCapsLocSoftware;
// GetStatus bits that count as playing.
constexpr uint32_t kPlayingMask =
    ds::kStatusPlaying | ds::kStatusLooping | ds::kStatusLocHardware | ds::kStatusLocSoftware;
// The build fails if the four status bits stop combining to this mask.
static_assert(kPlayingMask == 0x1D);
// The primary buffer's format: the device's own output, 16-bit samples.
constexpr uint16_t kOutputBits = 16;
// Bytes per frame: two channels of 16 bits give 4.
constexpr uint16_t kOutputBlockAlign = ds::kOutputChannels * kOutputBits / 8;
// What every format record of the engine gives as its extra size (the record's own size).
constexpr uint16_t kFormatExtraSize = 18;
// Bytes in one half of a stream voice, and in one Ogg decode chunk.
constexpr int32_t kDefaultHalfSize = 32768;

// Holds the sound lock when the sound system has one (it has none after shutdown).
class SoundLockGuard {
public:
    // A null lock, before the first sound or after shutdown, makes the guard do nothing.
    explicit SoundLockGuard(KLock* lpLock) : _lpLock(lpLock) {
        if (_lpLock) _lpLock->enter();
    }
    ~SoundLockGuard() {
        if (_lpLock) _lpLock->leave();
    }
    SoundLockGuard(const SoundLockGuard&) = delete;
    SoundLockGuard& operator=(const SoundLockGuard&) = delete;

private:
    KLock* _lpLock;
};

// Runs fn on every sound of a list; fn may move the sound to another list.
template <class Fn>
void forEachSound(KObjectList& list, Fn fn) {
    KSound* lpSound = nullptr;
    if (!list.getFirst(lpSound)) return;
    for (;;) {
        // The successor is fetched before fn runs, so fn may remove or move the current sound
        // without breaking the walk: with sounds A and B, B is already held when fn runs on A.
        KSound* lpNext = lpSound;
        const bool bMore = list.getNext(lpNext);
        fn(lpSound);
        if (!bMore) break;
        lpSound = lpNext;
    }
}

// Little-endian regardless of the host, as RIFF stores its fields.
uint32_t readLe32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t readLe16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

std::mutex& initMutex() {
    // A function-local static is built on first use, so the mutex exists before any constructor
    // needs it.
    static std::mutex m;
    return m;
}

}  // namespace

// ---- construction and the class-wide side ----

KSound::KSound() {
    {
        std::lock_guard<std::mutex> guard(initMutex());
        // Only the first sound after start or after shutdown sets up the class side; the mutex
        // keeps two sounds built at once from both doing it.
        if (!_bInitialized) {
            // A device failure is only logged: setup goes on, and later loads fail because
            // _lpDirectSound is null.
            initDirectSound();
            _bStopThread = false;
            _lpSoundLock = new KLock();
            _lpStreamThread = new KThread(&KSound::streamThreadProc, this, 0);
            // Priority 1 maps to nice -10; setPriority waits until the new thread has published
            // its id.
            _lpStreamThread->setPriority(1);
            // Set last, so callers that test it without the mutex find the lock and the thread
            // already made.
            _bInitialized = true;
        }
    }
    // Each sound has its own decoder state, which openOgg binds to this sound's kept bytes.
    _lpOggFile = new OggVorbis_File();
    SoundLockGuard guard(_lpSoundLock);
    // Appended under the lock because the stream thread and the volume and suspension walks read
    // the lists.
    _lAllSounds.append(this);
}

KSound::~KSound() {
    {
        SoundLockGuard guard(_lpSoundLock);
        // Unlisted under the lock first, so the stream thread cannot be updating this sound while
        // freeSound releases its voices.
        if (_bInPlayingList) {
            _lPlayingStreams.remove(this);
            _bInPlayingList = false;
        } else {
            _lAllSounds.remove(this);
        }
    }
    freeSound();
    delete _lpOggFile;
}

void KSound::initDirectSound() {
    // Each failure below is logged and ends the setup. Only a failed device creation leaves
    // _lpDirectSound null, so voices can still be made without a primary buffer.
    ds::Result r = ds::Device::create(&_lpDirectSound);
    if (ds::failed(r)) {
        KPlatform::writeLog("Sound: DirectSoundCreate returned 0x%X, ERROR", r);
        _lpDirectSound = nullptr;
        return;
    }
    // The tables are built only when a device exists; without one they stay zero.
    buildTables();
    KPlatform::writeLog("Sound: DirectSound initialized");
    r = _lpDirectSound->setCooperativeLevel(nullptr, ds::kCoopPriority);
    if (ds::failed(r)) {
        KPlatform::writeLog("Sound: SetCooperativeLevel returned 0x%X, ERROR", r);
        return;
    }
    ds::BufferDesc desc;
    desc.flags = ds::kCapsPrimaryBuffer;
    r = _lpDirectSound->createSoundBuffer(&desc, &_lpPrimaryBuffer);
    if (ds::failed(r)) {
        KPlatform::writeLog("Sound: CreateSoundBuffer (primary) returned 0x%X, ERROR", r);
        _lpPrimaryBuffer = nullptr;
        return;
    }
    // Average bytes per second is rate times frame size; for example, 44100 Hz times 4 bytes gives
    // 176400.
    const ds::WaveFormat format{ds::kFormatPcm,
                                ds::kOutputChannels,
                                ds::kOutputRate,
                                ds::kOutputRate * kOutputBlockAlign,
                                kOutputBlockAlign,
                                kOutputBits,
                                kFormatExtraSize};
    r = _lpPrimaryBuffer->setFormat(&format);
    if (ds::failed(r)) {
        KPlatform::writeLog("Sound: SetFormat (primary) returned 0x%X, ERROR", r);
        return;
    }
    // From here the primary buffer plays looping until releaseDirectSound.
    r = _lpPrimaryBuffer->play(ds::kPlayLooping);
    if (ds::failed(r)) {
        KPlatform::writeLog("Sound: play (primary) returned 0x%X, ERROR", r);
        return;
    }
    KPlatform::writeLog("Sound: primary buffer started");
}

void KSound::releaseDirectSound() {
    // The buffer goes before the device that made it; both pointers are cleared, so a second call
    // does nothing.
    if (_lpPrimaryBuffer) _lpPrimaryBuffer->release();
    _lpPrimaryBuffer = nullptr;
    if (_lpDirectSound) _lpDirectSound->release();
    _lpDirectSound = nullptr;
}

// Volume: attenuation in hundredths of a decibel for 0..100 %, each percent step 0.92 of
// the next. Pan: entry pan + 100; the far ends are full attenuation of the other channel.
void KSound::buildTables() {
    _nVolumeTable[0] = ds::kVolumeMin;
    for (int p = 1; p <= 100; ++p) {
        // For p = 50, -100 x ln 0.5 / ln 0.92 is about -831, that is -8.31 dB; p = 100 gives 0,
        // and values below kVolumeMin are raised to it.
        const auto v = static_cast<int32_t>(-100.0 * std::log(p / 100.0) / std::log(0.92));
        _nVolumeTable[p] = std::max(v, ds::kVolumeMin);
    }
    for (int p = 1; p <= 100; ++p) {
        // For p = 50 this gives about -1505, stored at index 50 (pan -50) and negated at index 150
        // (pan 50); p = 100 writes 0 at index 100, so pan 0 is centred.
        const auto v = static_cast<int32_t>(-100.0 * std::log(p / 100.0) / std::log(0.954999));
        _nPanTable[p] = std::max(v, ds::kPanLeft);
        _nPanTable[200 - p] = -_nPanTable[p];
    }
    _nPanTable[0] = ds::kPanLeft;
    _nPanTable[200] = ds::kPanRight;
}

void KSound::streamThreadProc(void*, int32_t) {
    // The flag is checked again after the sleep so that a stop request skips the last update. A
    // default 32768-byte half at 176400 bytes per second lasts about 186 ms, several periods.
    while (!_bStopThread) {
        KThread::sleep(20);
        if (!_bStopThread) updateStreams();
    }
}

void KSound::updateStreams() {
    // No lock means shutdown has already torn down the class side.
    if (!_lpSoundLock) return;
    SoundLockGuard guard(_lpSoundLock);
    forEachSound(_lPlayingStreams, [](KSound* s) { s->updateStream(); });
}

void KSound::setGlobalVolumes(int32_t nStreamVolume, int32_t nSampleVolume) {
    // While suspended, the new values are dropped, not stored.
    if (_bSuspended) return;
    SoundLockGuard guard(_lpSoundLock);
    _nStreamVolume = nStreamVolume;
    _nSampleVolume = nSampleVolume;
    // Reapplying each sound's own volume makes scaledVolume pick up the new percentages.
    forEachSound(_lPlayingStreams, [](KSound* s) { s->setVolume(s->_nVolume); });
    forEachSound(_lAllSounds, [](KSound* s) { s->setVolume(s->_nVolume); });
}

void KSound::suspendAll() {
    // Stops what is audible and marks it, so resumeAll restarts only those sounds.
    if (!_bInitialized || _bSuspended) return;
    SoundLockGuard guard(_lpSoundLock);
    auto suspend = [](KSound* s) {
        s->_bPausedBySuspension = false;
        s->pause(true);
        // pause on a non-looping sample stops it without setting _bPaused, so such a sample is not
        // marked and stays stopped after resumeAll.
        if (s->_bPaused) s->_bPausedBySuspension = true;
    };
    forEachSound(_lPlayingStreams, [&](KSound* s) {
        if (!s->_bPaused) suspend(s);
    });
    forEachSound(_lAllSounds, [&](KSound* s) {
        if (!s->_bPaused && s->isPlaying()) suspend(s);
    });
    // Set only after the walk, because pause returns at once while suspended.
    _bSuspended = true;
}

void KSound::resumeAll() {
    if (!_bInitialized || !_bSuspended) return;
    SoundLockGuard guard(_lpSoundLock);
    // Cleared before the walk for the same reason: pause(false) does nothing while suspended.
    _bSuspended = false;
    auto resume = [](KSound* s) {
        if (!s->_bPausedBySuspension) return;
        s->_bPausedBySuspension = false;
        s->pause(false);
    };
    forEachSound(_lPlayingStreams, resume);
    forEachSound(_lAllSounds, resume);
}

void KSound::stopStreaming() {
    // Only asks the thread to end within one 20 ms period; shutdown joins it.
    if (_bInitialized) _bStopThread = true;
}

void KSound::shutdown() {
    if (!_bInitialized) return;
    _bStopThread = true;
    // Deleting the thread joins it, so no stream update runs during the teardown below.
    delete _lpStreamThread;  // waits for it
    _lpStreamThread = nullptr;
    {
        SoundLockGuard guard(_lpSoundLock);
        forEachSound(_lPlayingStreams, [](KSound* s) {
            // Playing streams are moved back first, so one walk over _lAllSounds frees every
            // sound.
            _lPlayingStreams.remove(s);
            _lAllSounds.append(s);
            s->_bInPlayingList = false;
        });
        forEachSound(_lAllSounds, [](KSound* s) { s->freeSound(); });
    }
    // Sounds destroyed after this find the lock null, and their guards lock nothing.
    delete _lpSoundLock;
    _lpSoundLock = nullptr;
    releaseDirectSound();
    _bSuspended = false;
    // The next KSound constructor sets everything up again.
    _bInitialized = false;
}

// ---- loading ----

int32_t KSound::getFileFormat(const char* szFileName) {
    const char* lpDot = szFileName ? strrchr(szFileName, '.') : nullptr;
    // Only the text after the last dot counts, ignoring case: "a.WAV" is WAV, while "a.ogg.bak"
    // and names without a dot are unknown.
    if (!lpDot) return kFormatUnknown;
    if (strcasecmp(lpDot, ".wav") == 0) return kFormatWav;
    if (strcasecmp(lpDot, ".ogg") == 0) return kFormatOgg;
    return kFormatUnknown;
}

bool KSound::loadStream(const char* szFileName) {
    if (_bSuspended) return false;
    unsigned char* lpBuffer = nullptr;
    uint32_t nSize = 0;
    if (!KResourceRegistry::loadFile(szFileName, lpBuffer, nSize)) return false;
    std::unique_ptr<unsigned char[]> lpBytes(lpBuffer);
    // The size must fit the int32 positions the decoders use.
    if (nSize > INT32_MAX) return false;
    // The bytes stay with the sound as the stream's source.
    return openStreamFromMemory(std::move(lpBytes), static_cast<int32_t>(nSize));
}

bool KSound::loadSample(const char* szFileName, int32_t nVolume, bool bLoop, int32_t nVoices) {
    if (_bSuspended) return false;
    unsigned char* lpBuffer = nullptr;
    uint32_t nSize = 0;
    if (!KResourceRegistry::loadFile(szFileName, lpBuffer, nSize)) return false;
    std::unique_ptr<unsigned char[]> lpBytes(lpBuffer);
    if (nSize > INT32_MAX) return false;
    // The format comes from the file name's extension.
    return decodeSample(std::move(lpBytes), static_cast<int32_t>(nSize), getFileFormat(szFileName), nVolume,
                        bLoop, nVoices);
}

bool KSound::loadSampleFromMemory(const char* lpData, int32_t nSize, int32_t nFormat, int32_t nVolume, bool bLoop,
                                  int32_t nVoices) {
    if (_bSuspended || nSize < 0 || (nSize > 0 && !lpData)) return false;
    // At least one byte is allocated, so an empty sample still has a non-null buffer; WAV parsing
    // then rejects it as shorter than 12 bytes.
    std::unique_ptr<unsigned char[]> lpBytes(new (std::nothrow) unsigned char[nSize > 0 ? nSize : 1]);
    if (!lpBytes) return false;
    if (nSize > 0) memcpy(lpBytes.get(), lpData, static_cast<size_t>(nSize));
    return decodeSample(std::move(lpBytes), nSize, nFormat, nVolume, bLoop, nVoices);
}

// Takes the bytes in every case: they are kept on success and freed on failure.
bool KSound::decodeSample(std::unique_ptr<unsigned char[]> lpData, int32_t nSize, int32_t nFormat, int32_t nVolume,
                          bool bLoop, int32_t nVoices) {
    // A loader thread decodes into a sound that is already listed: the main thread's walks
    // over every sound (volumes, suspension) must not meet it half made.
    SoundLockGuard guard(_lpSoundLock);
    // Returning here frees the bytes, since lpData still owns them.
    if (!_lpDirectSound) return false;
    // freeSound clears _lpKeptBytes; the bytes from reloadSample survive it because they were
    // moved into lpData first.
    freeSound();
    _bKeptLoop = bLoop;
    // Clamped to 0 through kMaxVoices; 0 voices loads a sample that has nothing to play.
    _nKeptVoices = static_cast<int16_t>(std::clamp(nVoices, 0, kMaxVoices));
    _nFormat = nFormat;
    _lpKeptBytes = std::move(lpData);
    _nKeptSize = nSize;
    _nReadPosition = 0;

    std::vector<unsigned char> pcm;
    bool bDecoded = false;
    if (nFormat == kFormatWav) {
        bDecoded = parseWav(pcm);
    } else if (nFormat == kFormatOgg && openOgg()) {
        bDecoded = decodeOgg(pcm);
        closeOgg();
    }
    // Every voice is sized to hold the whole PCM.
    if (!bDecoded || !createSampleVoices(static_cast<uint32_t>(pcm.size()))) {
        freeSound();
        return false;
    }
    _bLoaded = true;
    if (!fillSampleVoices(pcm, nVolume)) {
        freeSound();
        return false;
    }
    _nVolume = nVolume;
    _bLoopingSample = bLoop;
    return true;
}

// Voice 0 holds the PCM; the others share it when duplication works, else get a copy.
bool KSound::createSampleVoices(uint32_t nBytes) {
    _nVoiceCount = _nKeptVoices;
    for (int32_t i = 0; i < _nVoiceCount; ++i) {
        // Voice 0, and any voice whose duplication fails, gets a buffer of its own, which
        // fillSampleVoices fills with its own copy.
        if (i == 0 || !_lpVoice[0] || ds::failed(_lpDirectSound->duplicateSoundBuffer(_lpVoice[0], &_lpVoice[i]))) {
            _lpVoice[i] = nullptr;
            createVoice(i, nBytes);
        } else {
            int32_t nRead = 0;
            _lpVoice[i]->getVolume(&nRead);
            // A value different from the one read is set, then the read value again, so the
            // duplicate gets a volume call that changes it.
            _lpVoice[i]->setVolume(nRead != 0 ? 0 : 100);
            _lpVoice[i]->setVolume(nRead);
            _bDuplicated[i] = true;
        }
        // A single voice that cannot be made fails the whole load.
        if (!_lpVoice[i]) return false;
    }
    return true;
}

bool KSound::fillSampleVoices(const std::vector<unsigned char>& pcm, int32_t nVolume) {
    for (int32_t i = 0; i < _nVoiceCount; ++i) {
        // Duplicated voices share voice 0's memory and only get their volume and pan.
        if (!_bDuplicated[i]) {
            void* lpRegion = nullptr;
            uint32_t nRegion = 0;
            ds::Result r = _lpVoice[i]->lock(0, 0, &lpRegion, &nRegion, nullptr, nullptr, ds::kLockEntireBuffer);
            if (ds::failed(r) || !lpRegion) {
                KPlatform::writeLog("Sound: Lock (sample) returned 0x%X, ERROR", r);
                return false;
            }
            // The region is the whole buffer, which createSampleVoices sized to the PCM; the
            // minimum keeps the copy inside both.
            memcpy(lpRegion, pcm.data(), std::min<size_t>(nRegion, pcm.size()));
            _lpVoice[i]->unlock(lpRegion, nRegion, nullptr, 0);
        }
        setVoiceVolume(i, nVolume);
        setVoicePan(i, _nPan);
    }
    return true;
}

// Decodes the kept bytes again (a voice was lost), keeping the play state around it.
bool KSound::reloadSample() {
    int32_t nSaved[kMaxVoices];
    // Saved positions are copied out because the freeSound inside decodeSample zeroes them.
    std::copy(std::begin(_nSavedPosition), std::end(_nSavedPosition), nSaved);
    const bool bPaused = _bPaused;
    const int32_t nCurrent = _nCurrentVoice;
    const bool bOk =
        decodeSample(std::move(_lpKeptBytes), _nKeptSize, _nFormat, _nVolume, _bKeptLoop, _nKeptVoices);
    // On failure the kept bytes are gone too, so a later reload cannot succeed.
    if (!bOk) return false;
    std::copy(std::begin(nSaved), std::end(nSaved), _nSavedPosition);
    _bPaused = bPaused;
    // With 4 voices and voice 3 current, a reload that yields 2 voices restarts the turn at 0.
    _nCurrentVoice = nCurrent < _nVoiceCount ? nCurrent : 0;
    return true;
}

void KSound::setFormat(uint32_t nChannels, uint32_t nFrequency, uint32_t nBitsPerSample) {
    _waveFormat = WaveFormat();
    // For 2 channels of 16 bits at 22050 Hz, a block is 4 bytes and the rate is 88200 bytes per
    // second.
    const uint32_t nBlockAlign = nChannels * nBitsPerSample / 8;
    _waveFormat.nFormatTag = ds::kFormatPcm;
    _waveFormat.nChannels = static_cast<uint16_t>(nChannels);
    _waveFormat.nSamplesPerSec = nFrequency;
    _waveFormat.nAvgBytesPerSec = nBlockAlign * nFrequency;
    _waveFormat.nBlockAlign = static_cast<uint16_t>(nBlockAlign);
    _waveFormat.nBitsPerSample = static_cast<uint16_t>(nBitsPerSample);
    _waveFormat.cbSize = kFormatExtraSize;
}

// RIFF WAVE: the chunks are walked within the declared size (never past the bytes), in 64
// bits so that no length can wrap.
bool KSound::parseWav(std::vector<unsigned char>& pcm) {
    const unsigned char* d = _lpKeptBytes.get();
    // The limit is the declared RIFF size plus the 8-byte header, cut to the bytes present; a
    // 44-byte file declaring 36 gives 44.
    const uint64_t nBytes = static_cast<uint64_t>(std::max(_nKeptSize, 0));
    if (!d || nBytes < 12 || memcmp(d, "RIFF", 4) != 0 || memcmp(d + 8, "WAVE", 4) != 0) return false;
    const uint64_t nLimit = std::min<uint64_t>(static_cast<uint64_t>(readLe32(d + 4)) + 8, nBytes);
    bool bFormat = false, bData = false;
    // A chunk is read only when its 8-byte header lies within the limit; the walk ends once both
    // fmt and data are found.
    for (uint64_t nPos = 12; nPos + 8 <= nLimit && !(bFormat && bData);) {
        const uint64_t nLength = readLe32(d + nPos + 4);
        const uint64_t nBody = nPos + 8;
        if (memcmp(d + nPos, "fmt ", 4) == 0) {
            if (nLength < 16 || nBody + 16 > nLimit) return false;
            // Channels at +2, rate at +4 and bits per sample at +14 of the body; all 16 bytes must
            // lie inside the limit.
            setFormat(readLe16(d + nBody + 2), readLe32(d + nBody + 4), readLe16(d + nBody + 14));
            bFormat = true;
        } else if (memcmp(d + nPos, "data", 4) == 0) {
            // A data chunk longer than the file is cut at the limit instead of refused.
            const uint64_t nEnd = std::min(nBody + nLength, nLimit);
            pcm.insert(pcm.end(), d + nBody, d + nEnd);
            bData = true;
        }
        // In 64 bits a length of 0xFFFFFFFF only moves nPos past the limit, which ends the loop.
        nPos = nBody + nLength;
    }
    // Success needs only a fmt chunk.
    return bFormat;
}

bool KSound::openOgg() {
    // A decoder left open by an earlier load is cleared before reuse.
    closeOgg();
    const ov_callbacks callbacks{&KSound::oggRead, &KSound::oggSeek, &KSound::oggClose, &KSound::oggTell};
    // libvorbisfile reads the kept bytes through the static callbacks, starting at _nReadPosition,
    // which callers set to 0.
    if (ov_open_callbacks(this, _lpOggFile, nullptr, 0, callbacks) != 0) return false;
    _bOggOpen = true;
    const vorbis_info* lpInfo = ov_info(_lpOggFile, -1);
    if (!lpInfo) {
        closeOgg();
        return false;
    }
    // Always 16 bits, since every ov_read call here asks for 2-byte words.
    setFormat(static_cast<uint32_t>(lpInfo->channels), static_cast<uint32_t>(lpInfo->rate), 16);
    return true;
}

// The whole file as 16-bit PCM; never more than a voice can hold.
bool KSound::decodeOgg(std::vector<unsigned char>& pcm) {
    std::vector<char> chunk(static_cast<size_t>(kDefaultHalfSize));
    for (;;) {
        int nBitstream = 0;
        // Little-endian (0), 16-bit (2), signed (1) PCM; 0 means end of stream, a negative value
        // an error.
        const long n = ov_read(_lpOggFile, chunk.data(), static_cast<int>(chunk.size()), 0, 2, 1, &nBitstream);
        if (n == 0) return true;
        // The cap keeps the whole sound within one voice buffer.
        if (n < 0 || pcm.size() + static_cast<size_t>(n) > ds::kMaxBufferBytes) {
            closeOgg();
            return false;
        }
        pcm.insert(pcm.end(), chunk.data(), chunk.data() + n);
    }
}

void KSound::closeOgg() {
    // The flag keeps ov_clear off a decoder that is not open, so a repeated call does nothing.
    if (_bOggOpen) ov_clear(_lpOggFile);
    _bOggOpen = false;
}

// ---- voices ----

void KSound::createVoice(int32_t nVoice, uint32_t nBytes) {
    // Any voice already at this index is released first; when creation fails the slot stays null.
    freeVoice(nVoice);
    if (!_lpDirectSound) return;
    const ds::WaveFormat format{_waveFormat.nFormatTag,   _waveFormat.nChannels,      _waveFormat.nSamplesPerSec,
                                _waveFormat.nAvgBytesPerSec, _waveFormat.nBlockAlign, _waveFormat.nBitsPerSample,
                                _waveFormat.cbSize};
    ds::BufferDesc desc;
    desc.flags = kVoiceFlags;
    desc.bufferBytes = nBytes;
    desc.format = &format;
    ds::Result r = _lpDirectSound->createSoundBuffer(&desc, &_lpVoice[nVoice]);
    if (ds::failed(r)) {
        KPlatform::writeLog("Sound: CreateSoundBuffer (secondary) returned 0x%X, ERROR", r);
        _lpVoice[nVoice] = nullptr;
        return;
    }
    void* lpRegion = nullptr;
    uint32_t nRegion = 0;
    r = _lpVoice[nVoice]->lock(0, 0, &lpRegion, &nRegion, nullptr, nullptr, ds::kLockEntireBuffer);
    if (ds::failed(r) || !lpRegion) {
        KPlatform::writeLog("Sound: Lock (create secondary) returned 0x%X, ERROR", r);
        return;
    }
    // Zeroed so that a new voice plays silence until filled; after a failed lock the voice is kept
    // unzeroed.
    memset(lpRegion, 0, nRegion);
    _lpVoice[nVoice]->unlock(lpRegion, nRegion, nullptr, 0);
}

void KSound::freeVoice(int32_t nVoice) {
    if (_lpVoice[nVoice]) {
        // Stopped before release; the duplicate flag is cleared even for an empty slot.
        _lpVoice[nVoice]->stop();
        _lpVoice[nVoice]->release();
        _lpVoice[nVoice] = nullptr;
    }
    _bDuplicated[nVoice] = false;
}

void KSound::setVoiceVolume(int32_t nVoice, int32_t nVolume) {
    if (!_lpVoice[nVoice]) return;
    // Out-of-range volumes clamp: 150 uses entry 100 (no attenuation) and -5 uses entry 0.
    _lpVoice[nVoice]->setVolume(_nVolumeTable[std::clamp(nVolume, 0, 100)]);
}

void KSound::setVoicePan(int32_t nVoice, int32_t nPan) {
    if (!_lpVoice[nVoice]) return;
    _lpVoice[nVoice]->setPan(_nPanTable[std::clamp(nPan, -100, 100) + 100]);
}

// The sound's volume scaled by its global percentage (integer division).
int32_t KSound::scaledVolume() const {
    // In 64 bits the product cannot overflow; volume 80 with a stream volume of 50 gives 40.
    const int64_t nPercent = _bIsStream ? _nStreamVolume : _nSampleVolume;
    return static_cast<int32_t>(std::clamp<int64_t>(_nVolume * nPercent / 100, INT32_MIN, INT32_MAX));
}

// Volume and pan are applied before each start, so global changes made meanwhile take effect; the
// device result is returned so callers can detect a lost buffer.
uint32_t KSound::startVoice(int32_t nVoice, uint32_t nPosition, bool bLoop) {
    setVoiceVolume(nVoice, scaledVolume());
    setVoicePan(nVoice, _nPan);
    _lpVoice[nVoice]->setCurrentPosition(nPosition);
    return _lpVoice[nVoice]->play(bLoop ? ds::kPlayLooping : 0);
}

void KSound::freeSound() {
    // File streams close their Ogg decoder here; a callback stream never opened one.
    if (_bIsStream) {
        stopStream();
        if (!isCallbackStream()) closeOgg();
    }
    _bIsStream = false;
    // _nVolume and _nPan are left alone, so they carry over to the next load.
    for (int32_t i = 0; i < kMaxVoices; ++i) freeVoice(i);
    _bLoaded = false;
    _bPaused = false;
    _bPausedBySuspension = false;
    _bStreamEnding = false;
    _nVoiceCount = 0;
    _nCurrentVoice = 0;
    std::fill(std::begin(_nSavedPosition), std::end(_nSavedPosition), 0);
    _lpDecodeBuffer.reset();
    _lpKeptBytes.reset();
    _nKeptSize = 0;
    _nReadPosition = 0;
    _lpResetCallback = nullptr;
    _lpFillCallback = nullptr;
    _lpUserData = nullptr;
}

// ---- samples ----

void KSound::setVolume(int32_t nVolume) {
    // Stored even when unloaded or suspended, so the next start uses it.
    _nVolume = nVolume;
    if (!_bLoaded || _bSuspended) return;
    const int32_t nScaled = scaledVolume();
    for (int32_t i = 0; i < _nVoiceCount; ++i) setVoiceVolume(i, nScaled);
}

void KSound::playSample() {
    // Samples play round robin: with 3 voices, successive calls use voices 0, 1, 2, 0, so up to 3
    // copies overlap.
    if (!_bLoaded || _bPaused || _bSuspended) return;
    const int32_t nVoice = _nCurrentVoice;
    if (nVoice < _nVoiceCount && _lpVoice[nVoice]) {
        ds::Result r = startVoice(nVoice, 0, _bLoopingSample);
        // A lost buffer is reloaded from the kept bytes and started once more; the reload may
        // change the voice count, hence the pointer check.
        if (r == ds::kErrBufferLost) {
            KPlatform::writeLog("Sound: buffer lost, reloading sample before playing");
            if (reloadSample() && _lpVoice[nVoice]) r = startVoice(nVoice, 0, _bLoopingSample);
        }
        if (r != ds::kOk) KPlatform::writeLog("Sound: Play returned 0x%X for sample when playing, WARNING", r);
    }
    // The turn advances even when the voice was missing or failed to start.
    if (++_nCurrentVoice >= _nVoiceCount) _nCurrentVoice = 0;
}

void KSound::stopSample() {
    if (!_bLoaded || _bSuspended) return;
    for (int32_t i = 0; i < _nVoiceCount; ++i)
        if (_lpVoice[i]) _lpVoice[i]->stop();
    _bPaused = false;
}

bool KSound::isPlaying() {
    // Taken so that the flags and voices read here cannot change under a running stream update.
    SoundLockGuard guard(_lpSoundLock);
    if (!_bLoaded || _bPaused || _bSuspended) return false;
    // A listed stream counts as playing without asking the device, even while its silent last half
    // plays.
    if (_bIsStream && _bInPlayingList) return true;
    for (int32_t i = 0; i < _nVoiceCount; ++i) {
        uint32_t nStatus = 0;
        if (_lpVoice[i] && !ds::failed(_lpVoice[i]->getStatus(&nStatus)) && (nStatus & kPlayingMask)) return true;
    }
    return false;
}

void KSound::pause(bool bPause) {
    if (!_bLoaded || _bSuspended) return;
    SoundLockGuard guard(_lpSoundLock);
    if (bPause) {
        if (_bPaused) return;
        if (_bIsStream) {
            // Only a listed stream can be paused; it stays listed, and updateStream skips it while
            // _bPaused is set.
            if (!_bInPlayingList || !_lpVoice[0]) return;
            uint32_t nCursor = 0;
            _lpVoice[0]->getCurrentPosition(&nCursor, nullptr);
            _lpVoice[0]->stop();
            _bPaused = true;
            _nSavedPosition[0] = static_cast<int32_t>(nCursor);
        } else if (_bLoopingSample) {
            _bPaused = true;
            for (int32_t i = 0; i < _nVoiceCount; ++i) {
                uint32_t nStatus = 0, nCursor = 0;
                // -1 marks a voice that was not playing, so resuming skips it.
                _nSavedPosition[i] = -1;
                if (!_lpVoice[i] || ds::failed(_lpVoice[i]->getStatus(&nStatus)) || !(nStatus & kPlayingMask))
                    continue;
                _lpVoice[i]->getCurrentPosition(&nCursor, nullptr);
                _nSavedPosition[i] = static_cast<int32_t>(nCursor);
                _lpVoice[i]->stop();
            }
        } else {
            // A one-shot sample is simply stopped; _bPaused stays false, so there is nothing to
            // resume.
            stopSample();
        }
        return;
    }
    if (!_bPaused) return;
    // Only streams and looping samples can be paused, so only they resume.
    if (_bIsStream)
        resumeStream();
    else if (_bLoopingSample)
        resumeLoopingSample();
}

// Restarts the voices that a pause stopped, from where they were; the first failure.
uint32_t KSound::playSavedVoices() {
    ds::Result result = ds::kOk;
    for (int32_t i = 0; i < _nVoiceCount; ++i) {
        if (!_lpVoice[i] || _nSavedPosition[i] < 0) continue;
        const ds::Result r = startVoice(i, static_cast<uint32_t>(_nSavedPosition[i]), true);
        // A lost buffer stops the walk at once so the caller can reload and retry every voice;
        // other failures are remembered while the rest still start.
        if (r == ds::kErrBufferLost) return r;
        if (r != ds::kOk && result == ds::kOk) result = r;
    }
    return result;
}

void KSound::resumeLoopingSample() {
    ds::Result r = playSavedVoices();
    if (r == ds::kErrBufferLost) {
        KPlatform::writeLog("Sound: buffer lost, reloading sample before resuming");
        if (reloadSample()) r = playSavedVoices();
    }
    if (r != ds::kOk) {
        KPlatform::writeLog("Sound: Play returned 0x%X for sample when resuming, WARNING", r);
        return;
    }
    // On failure _bPaused stays set, so a later pause(false) tries again.
    _bPaused = false;
}

// ---- streams ----

bool KSound::openStreamFromMemory(std::unique_ptr<unsigned char[]> lpData, int32_t nSize) {
    // Drops any earlier sample or stream and its kept bytes.
    freeSound();
    // Memory streams always use the default half and Ogg decoding.
    _nHalfSize = kDefaultHalfSize;
    _nFormat = kFormatOgg;
    _lpKeptBytes = std::move(lpData);
    _nKeptSize = nSize;
    _nReadPosition = 0;
    if (!openOgg()) {
        // When Ogg cannot open the bytes, they are dropped rather than kept.
        _lpKeptBytes.reset();
        _nKeptSize = 0;
        return false;
    }
    createStreamBuffer();
    return true;
}

bool KSound::openCallbackStream(int32_t nChannels, int32_t nBitsPerSample, int32_t nFrequency,
                                KSoundResetCallback lpResetCallback, KSoundFillCallback lpFillCallback,
                                void* lpUserData, int32_t nBufferSize) {
    // Freed first, so a refused call leaves the sound empty.
    freeSound();
    if (!lpFillCallback || nBufferSize <= 0) return false;
    // Values the format record and a voice of two halves can hold.
    if (nChannels < 1 || nChannels > 0xFFFF || nBitsPerSample < 1 || nBitsPerSample > 0xFFFF || nFrequency < 1 ||
        static_cast<uint32_t>(nBufferSize) > ds::kMaxBufferBytes / 2)
        return false;
    _lpResetCallback = lpResetCallback;
    _lpFillCallback = lpFillCallback;
    _lpUserData = lpUserData;
    _nHalfSize = nBufferSize;
    _nFormat = kFormatOgg;
    setFormat(static_cast<uint32_t>(nChannels), static_cast<uint32_t>(nFrequency),
              static_cast<uint32_t>(nBitsPerSample));
    return createStreamBuffer();
}

bool KSound::createStreamBuffer() {
    // The decode buffer holds one half and the voice holds two, for example 65536 bytes for the
    // default half.
    if (!_lpDecodeBuffer) _lpDecodeBuffer.reset(new (std::nothrow) unsigned char[static_cast<size_t>(_nHalfSize)]);
    if (_lpDecodeBuffer) createVoice(0, static_cast<uint32_t>(_nHalfSize) * 2);
    // If either allocation fails, the sound stays unloaded and the decode buffer is dropped.
    if (!_lpVoice[0]) {
        _lpDecodeBuffer.reset();
        return false;
    }
    _bLoaded = true;
    _nVoiceCount = 1;
    _bIsStream = true;
    return true;
}

int32_t KSound::readStreamOnce(unsigned char* lpBuffer, int32_t nBytes) {
    // Each source returns the bytes read, 0 at the end and a negative value on error.
    if (isCallbackStream()) return _lpFillCallback(_lpUserData, lpBuffer, nBytes);
    if (!_bOggOpen) return -1;
    int nBitstream = 0;
    return static_cast<int32_t>(ov_read(_lpOggFile, reinterpret_cast<char*>(lpBuffer), nBytes, 0, 2, 1, &nBitstream));
}

// One read; at the end of the data a looping stream starts over and reads once more.
int32_t KSound::readStream(unsigned char* lpBuffer, int32_t nBytes) {
    int32_t n = readStreamOnce(lpBuffer, nBytes);
    // For a looping stream, an end or error resets the source (reset callback or seek to time 0)
    // and reads once more; a second 0 then really ends it.
    if (n < 1 && _bStreamLoops) {
        if (isCallbackStream()) {
            if (_lpResetCallback) _lpResetCallback(_lpUserData);
        } else if (_bOggOpen) {
            ov_time_seek(_lpOggFile, 0.0);
        }
        n = readStreamOnce(lpBuffer, nBytes);
    }
    return n;
}

KSound::StreamFill KSound::fillStreamHalf(int32_t nHalf) {
    unsigned char* lpBuffer = _lpDecodeBuffer.get();
    int32_t nCount = 0;
    // Reads repeat until the half is full; a source that returns more than asked counts only as
    // what was asked.
    while (nCount < _nHalfSize) {
        const int32_t nWanted = _nHalfSize - nCount;
        const int32_t n = readStream(lpBuffer + nCount, nWanted);
        // With a 32768-byte half and 10000 bytes left, 10000 are copied, the other 22768 zeroed
        // and Data returned; the next fill gives Empty.
        if (n == 0) break;
        if (n < 0) return StreamFill::Failed;
        nCount += std::min(n, nWanted);
    }
    void* lpRegion = nullptr;
    uint32_t nRegion = 0;
    // Half 1 starts one half size in, at byte 32768 for the default.
    const ds::Result r = _lpVoice[0]->lock(static_cast<uint32_t>(nHalf * _nHalfSize),
                                           static_cast<uint32_t>(_nHalfSize), &lpRegion, &nRegion, nullptr, nullptr, 0);
    // A failed lock is only logged; the result still follows the bytes read.
    if (ds::failed(r) || !lpRegion) {
        KPlatform::writeLog("Sound: Lock (stream) returned 0x%X, FAILED", r);
    } else {
        const uint32_t nCopy = std::min(nRegion, static_cast<uint32_t>(nCount));
        memcpy(lpRegion, lpBuffer, nCopy);
        memset(static_cast<unsigned char*>(lpRegion) + nCopy, 0, nRegion - nCopy);
        _lpVoice[0]->unlock(lpRegion, nRegion, nullptr, 0);
    }
    return nCount > 0 ? StreamFill::Data : StreamFill::Empty;
}

void KSound::playStream(bool bLoop) {
    SoundLockGuard guard(_lpSoundLock);
    // A paused stream is not restarted here unless the system is suspended, in which case the
    // pause is cleared below.
    if (_bPaused && !_bSuspended) return;
    stopStream();
    if (!_bLoaded || _nVoiceCount < 1 || !_lpVoice[0]) return;
    // The loop flag is set before the first fills, so that a stream shorter than the two
    // halves repeats in them too.
    _bStreamLoops = bLoop;
    _bStreamEnding = false;
    _nCurrentVoice = 0;
    // Callback streams start their source over.
    if (_lpResetCallback && _lpFillCallback) _lpResetCallback(_lpUserData);
    // With nothing for the first half, the stream is neither started nor listed.
    if (fillStreamHalf(0) != StreamFill::Data) return;
    const StreamFill second = fillStreamHalf(1);
    if (second == StreamFill::Failed) return;
    // When the second half got no data and the stream does not loop, the first refill stops it as
    // the cursor enters that silent half.
    _bStreamEnding = second == StreamFill::Empty && !bLoop;

    setVoiceVolume(0, scaledVolume());
    _lpVoice[0]->setCurrentPosition(0);
    ds::Result r = _lpVoice[0]->play(ds::kPlayLooping);
    if (r == ds::kErrBufferLost) {
        KPlatform::writeLog("Sound: buffer lost, re-creating for stream");
        // The new voice is not started by this call, and the warning below reports the lost
        // buffer.
        createVoice(0, static_cast<uint32_t>(_nHalfSize) * 2);
    }
    if (r != ds::kOk) KPlatform::writeLog("Sound: Play returned 0x%X for stream, WARNING", r);

    if (!_bInPlayingList) {
        // Moved to the playing list, whose streams the thread refills every period.
        _lAllSounds.remove(this);
        _lPlayingStreams.append(this);
    } else {
        // Still listed because the stop above did nothing while suspended: it now plays.
        _bPaused = false;
        _bPausedBySuspension = false;
        _nSavedPosition[0] = -1;
    }
    _bInPlayingList = true;
    _bStreamLoops = bLoop;
}

void KSound::stopStream() {
    // While suspended nothing happens, so suspended streams stay listed with their saved cursor.
    if (_bSuspended) return;
    SoundLockGuard guard(_lpSoundLock);
    if (_bInPlayingList) {
        _lPlayingStreams.remove(this);
        _lAllSounds.append(this);
    }
    if (_bLoaded && _bIsStream && _lpVoice[0]) {
        _lpVoice[0]->stop();
        // File streams rewind so that the next playStream starts from the beginning.
        if (!isCallbackStream() && _bOggOpen) ov_time_seek(_lpOggFile, 0.0);
    }
    _nSavedPosition[0] = -1;
    _bPaused = false;
    _bInPlayingList = false;
    _bStreamLoops = false;
    _bStreamEnding = false;
}

void KSound::resumeStream() {
    if (!_bInPlayingList || !_lpVoice[0]) return;
    setVoiceVolume(0, scaledVolume());
    setVoicePan(0, _nPan);
    // The cursor saved by pause, or 0 when none was saved.
    _lpVoice[0]->setCurrentPosition(static_cast<uint32_t>(std::max(_nSavedPosition[0], 0)));
    ds::Result r = _lpVoice[0]->play(ds::kPlayLooping);
    if (r == ds::kErrBufferLost) {
        KPlatform::writeLog("Sound: buffer lost, re-creating for stream");
        createVoice(0, static_cast<uint32_t>(_nHalfSize) * 2);
        if (_lpVoice[0]) {
            // A re-created voice is silent from 0 until the thread refills its halves.
            _lpVoice[0]->setCurrentPosition(0);
            r = _lpVoice[0]->play(ds::kPlayLooping);
        }
    }
    if (r != ds::kOk) {
        KPlatform::writeLog("Sound: Play returned 0x%X for stream, WARNING", r);
        return;
    }
    _bPaused = false;
    _nSavedPosition[0] = -1;
}

// Fills the half the cursor has just left. A stream that has run out stops here, once its
// last data has played; one whose decoding fails stops at once, looping or not.
bool KSound::refillHalf(int32_t nHalf) {
    // An earlier empty fill set _bStreamEnding, so the half the cursor just left held the last
    // data.
    if (_bStreamEnding) {
        stopStream();
        return false;
    }
    const StreamFill fill = fillStreamHalf(nHalf);
    if (fill == StreamFill::Failed) {
        stopStream();
        return false;
    }
    // An empty fill of a non-looping stream lets the other half play out first.
    if (fill == StreamFill::Empty && !_bStreamLoops) _bStreamEnding = true;
    return true;
}

void KSound::updateStream() {
    if (!_lpVoice[0] || _bPaused) return;
    uint32_t nCursor = 0;
    _lpVoice[0]->getCurrentPosition(&nCursor, nullptr);
    const auto nHalf = static_cast<uint32_t>(_nHalfSize);
    // _nCurrentVoice holds the half being played. With a 32768-byte half, a cursor at 40000 while
    // it is 0 means half 0 is done, so half 0 is refilled and 1 becomes current; when the cursor
    // wraps below 32768, half 1 is refilled.
    if (_nCurrentVoice == 0 && nCursor >= nHalf) {
        if (!refillHalf(0)) return;
        _nCurrentVoice = 1;
    }
    if (_nCurrentVoice == 1 && nCursor < nHalf) {
        if (!refillHalf(1)) return;
        _nCurrentVoice = 0;
    }
}

// ---- Ogg Vorbis over the kept bytes ----

size_t KSound::oggRead(void* lpBuffer, size_t nSize, size_t nCount, void* lpSource) {
    auto* s = static_cast<KSound*>(lpSource);
    if (!s->_lpKeptBytes || nSize == 0) return 0;
    const size_t nLeft = static_cast<size_t>(s->_nKeptSize - s->_nReadPosition);
    // At most what is left is copied: size 1 and count 4096 with 1000 bytes left copies 1000.
    const size_t nBytes = nCount > nLeft / nSize ? nLeft : nSize * nCount;
    memcpy(lpBuffer, s->_lpKeptBytes.get() + s->_nReadPosition, nBytes);
    s->_nReadPosition += static_cast<int32_t>(nBytes);
    return nBytes;
}

int KSound::oggSeek(void* lpSource, int64_t nOffset, int nWhence) {
    auto* s = static_cast<KSound*>(lpSource);
    if (!s->_lpKeptBytes) return 0;
    int64_t nPosition = s->_nReadPosition;
    if (nWhence == SEEK_SET)
        nPosition = nOffset;
    else if (nWhence == SEEK_CUR)
        nPosition = (nOffset > INT64_MAX - nPosition) ? INT64_MAX : nPosition + nOffset;
    else if (nWhence == SEEK_END)
        nPosition = s->_nKeptSize;
    // Positions are clamped to the kept bytes and every seek reports success; SEEK_CUR saturates
    // instead of overflowing.
    s->_nReadPosition = static_cast<int32_t>(std::clamp<int64_t>(nPosition, 0, s->_nKeptSize));
    return 0;
}

int KSound::oggClose(void* lpSource) {
    // Only rewinds: the bytes stay with the sound until freeSound.
    static_cast<KSound*>(lpSource)->_nReadPosition = 0;
    return 0;
}

long KSound::oggTell(void* lpSource) { return static_cast<KSound*>(lpSource)->_nReadPosition; }

bool KSound::initializeAudio() { return platform::dsound::AudioOutput::initializeAudio(); }
