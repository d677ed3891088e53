#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/KObjectList.h"
#include "engine/media/KSoundBase.h"

class KLock;
class KThread;
struct OggVorbis_File;
namespace platform::dsound {
class Device;
class SoundBuffer;
}  // namespace platform::dsound

// One sample (a WAV or Ogg Vorbis file decoded at load into 1 to 16 voices played in turn),
// stream (Ogg Vorbis decoded piecewise into the two halves of one looping voice, refilled by
// the streaming thread) or callback stream (a stream fed by the caller's fill callback).
// The first sound made starts the sound system: the device, the volume and pan tables, the
// sound lock and the streaming thread; shutdown() stops it.
class KSound final : public KSoundBase {
public:
    static constexpr int32_t kMaxVoices = 16;
    // Sound file formats.
    static constexpr int32_t kFormatUnknown = -1;
    static constexpr int32_t kFormatWav = 0;
    static constexpr int32_t kFormatOgg = 1;  // Ogg Vorbis

    KSound();
    ~KSound();
    KSound(const KSound&) = delete;
    KSound& operator=(const KSound&) = delete;

    bool loadStream(const char* szFileName);
    bool loadSample(const char* szFileName, int32_t nVolume, bool bLoop, int32_t nVoices);
    // nFormat: kFormatWav or kFormatOgg. The bytes are copied.
    bool loadSampleFromMemory(const char* lpData, int32_t nSize, int32_t nFormat, int32_t nVolume, bool bLoop,
                              int32_t nVoices);

    void playStream(bool bLoop) override;
    void stopStream() override;
    // True when the stream is ready to play.
    bool openCallbackStream(int32_t nChannels, int32_t nBitsPerSample, int32_t nFrequency,
                            KSoundResetCallback lpResetCallback, KSoundFillCallback lpFillCallback,
                            void* lpUserData, int32_t nBufferSize) override;
    void pause(bool bPause) override;

    void setVolume(int32_t nVolume);
    void playSample();
    void stopSample();
    bool isPlaying();

    static void setGlobalVolumes(int32_t nStreamVolume, int32_t nSampleVolume);
    static void suspendAll();
    static void resumeAll();
    // True between suspendAll and resumeAll: loads are refused meanwhile. Any thread.
    static bool isSuspended() { return _bSuspended; }
    static void shutdown();
    // The program is on its way out: the streaming thread ends after its current pass and
    // refills nothing more (shutdown joins it). Never waits.
    static void stopStreaming();
    // Starts the system's audio drivers on the calling thread (the program entry calls it on
    // the main thread at start-up, so that they never start on a loader thread). Idempotent.
    static bool initializeAudio();
    // One pass of the streaming thread: refills every playing stream whose cursor has left a
    // half. The thread runs it every 20 ms; tests call it directly.
    static void updateStreams();

private:
    friend struct KSoundTestAccess;

    // The PCM format shared by every voice of the sound.
    struct WaveFormat {
        uint16_t nFormatTag = 0;
        uint16_t nChannels = 0;
        uint32_t nSamplesPerSec = 0;
        uint32_t nAvgBytesPerSec = 0;
        uint16_t nBlockAlign = 0;
        uint16_t nBitsPerSample = 0;
        uint16_t cbSize = 0;
    };
    // What a stream refill got.
    enum class StreamFill { Data, Empty, Failed };

    static int32_t getFileFormat(const char* szFileName);
    static void initDirectSound();
    static void releaseDirectSound();
    static void buildTables();
    static void streamThreadProc(void* lpUserData, int32_t nParam);

    void freeSound();
    bool openStreamFromMemory(std::unique_ptr<unsigned char[]> lpData, int32_t nSize);
    bool decodeSample(std::unique_ptr<unsigned char[]> lpData, int32_t nSize, int32_t nFormat, int32_t nVolume,
                      bool bLoop, int32_t nVoices);
    bool reloadSample();
    bool createSampleVoices(uint32_t nBytes);
    bool fillSampleVoices(const std::vector<unsigned char>& pcm, int32_t nVolume);
    bool parseWav(std::vector<unsigned char>& pcm);
    void setFormat(uint32_t nChannels, uint32_t nFrequency, uint32_t nBitsPerSample);
    bool openOgg();
    bool decodeOgg(std::vector<unsigned char>& pcm);
    void closeOgg();
    void createVoice(int32_t nVoice, uint32_t nBytes);
    void freeVoice(int32_t nVoice);
    void setVoiceVolume(int32_t nVoice, int32_t nVolume);
    void setVoicePan(int32_t nVoice, int32_t nPan);
    uint32_t startVoice(int32_t nVoice, uint32_t nPosition, bool bLoop);
    uint32_t playSavedVoices();
    bool createStreamBuffer();
    StreamFill fillStreamHalf(int32_t nHalf);
    int32_t readStream(unsigned char* lpBuffer, int32_t nBytes);
    int32_t readStreamOnce(unsigned char* lpBuffer, int32_t nBytes);
    bool refillHalf(int32_t nHalf);
    void updateStream();
    void resumeStream();
    void resumeLoopingSample();
    int32_t scaledVolume() const;
    bool isCallbackStream() const { return _lpFillCallback != nullptr; }

    static size_t oggRead(void* lpBuffer, size_t nSize, size_t nCount, void* lpSource);
    static int oggSeek(void* lpSource, int64_t nOffset, int nWhence);
    static int oggClose(void* lpSource);
    static long oggTell(void* lpSource);

    int32_t _nHalfSize = 32768;
    OggVorbis_File* _lpOggFile = nullptr;
    bool _bOggOpen = false;
    WaveFormat _waveFormat;
    platform::dsound::SoundBuffer* _lpVoice[kMaxVoices] = {};
    bool _bDuplicated[kMaxVoices] = {};
    // Cursor of each voice saved by a pause; -1: the voice was not playing (for a stream,
    // entry 0 is -1 while it is not paused).
    int32_t _nSavedPosition[kMaxVoices] = {};
    bool _bLoaded = false;
    bool _bPaused = false;
    bool _bPausedBySuspension = false;
    bool _bLoopingSample = false;
    int32_t _nVolume = 100;
    int32_t _nPan = 0;
    int32_t _nVoiceCount = 0;
    // A sample's next voice; a stream's half that the refill expects the cursor to leave.
    int32_t _nCurrentVoice = 0;
    bool _bIsStream = false;
    bool _bInPlayingList = false;
    bool _bStreamLoops = false;
    // A non-looping stream has no more data: it stops when the cursor leaves its last half.
    bool _bStreamEnding = false;
    bool _bKeptLoop = false;
    int16_t _nKeptVoices = 0;
    int32_t _nFormat = kFormatUnknown;
    std::unique_ptr<unsigned char[]> _lpKeptBytes;
    int32_t _nKeptSize = 0;
    int32_t _nReadPosition = 0;
    std::unique_ptr<unsigned char[]> _lpDecodeBuffer;
    KSoundResetCallback _lpResetCallback = nullptr;
    KSoundFillCallback _lpFillCallback = nullptr;
    void* _lpUserData = nullptr;

    static std::atomic<bool> _bInitialized;
    static std::atomic<bool> _bSuspended;
    static std::atomic<bool> _bStopThread;
    static platform::dsound::Device* _lpDirectSound;
    static platform::dsound::SoundBuffer* _lpPrimaryBuffer;
    static KThread* _lpStreamThread;
    static KLock* _lpSoundLock;
    static KObjectList _lPlayingStreams;
    static KObjectList _lAllSounds;
    static int32_t _nStreamVolume;
    static int32_t _nSampleVolume;
    static int32_t _nVolumeTable[101];
    static int32_t _nPanTable[201];
};
