#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/KLock.h"
#include "engine/core/KResourceHandle.h"

class KGraphic;
class KSound;
class KThread;

// One playing Ogg video: a Theora picture stream and/or a Vorbis sound track. A decode thread
// keeps eight frames and eight sound slots ready ahead of time; presentFrame (main thread)
// uploads the frame that is due into the video's picture. The clock follows the sound track
// when there is one, else the millisecond clock. A second video can serve as an alpha mask.
class KVideo {
public:
    static constexpr int32_t kSlotCount = 8;
    static constexpr int32_t kChunkSize = 4096;
    static constexpr uint32_t kMaxFrameSize = 4096;

    KVideo();
    ~KVideo();
    KVideo(const KVideo&) = delete;
    KVideo& operator=(const KVideo&) = delete;

    bool open(const char* szFileName, bool bPreload, KVideo* lpAlphaVideo, KSound* lpSound, bool bLoop,
              bool bComputeDuration);
    void close();
    static void closeAll();
    // The program is on its way out: every video's decode thread ends after the frame it is
    // decoding (close joins it). Never waits.
    static void stopAllDecoding();

    void presentFrame();
    void pause();
    void resume();
    void rewind();

    double getTime();
    double getDuration();
    float getWidth();
    float getHeight();
    bool isFinished();
    bool hasFrame();
    KGraphic* getGraphic() { return _lpGraphic; }

    // The sound track's fill callback (streaming thread; tests call it directly).
    static int32_t audioFillCallback(void* lpUserData, unsigned char* lpBuffer, int32_t nBytes);

    // One pass of the decode thread: fills one free frame slot and one free sound slot. False
    // when there was nothing to do. Runs on the decode thread, or on the caller's thread in
    // manual decoding.
    bool decodeStep();

    // Test hooks. Videos opened while manual decoding is on start no decode thread: the
    // caller runs decodeStep. The picture maker replaces createRendererGraphic.
    static void setManualDecoding(bool bManual);
    using GraphicMaker = KGraphic* (*)();
    static void setGraphicMaker(GraphicMaker lpMaker);

private:
    static constexpr int64_t kMaxAudioSlotSize = 1 << 18;  // samples; bounds odd sound tracks

    struct Decoder;
    struct VideoSlot {
        std::unique_ptr<uint32_t[]> pixels;  // allocated when first filled, not cleared
        double fStartTime = 0;
        int32_t nPass = 0;
        int32_t nFrame = 0;
    };
    struct AudioSlot {
        std::vector<int16_t> pcm;
        int32_t nFilledBytes = 0;
        int32_t nRemainingBytes = 0;
        int64_t nFirstSample = 0;
        int32_t nPass = 0;
    };
    enum class MaskMatch { Found, NotYet, Missing };

    static void decodeThreadProc(void* lpUserData, int32_t nParam);

    bool openSource(const char* szFileName, bool bPreload);
    bool parseHeaders(bool bWantAudio);
    bool readStreamHeaders();
    bool logEndOfHeaders();
    bool checkVideoStream();
    bool startSynthesis();
    void computeDuration();
    bool attachMask(KVideo* lpMask, bool bLoop);
    void becomeMask(bool bLoop);
    void startPlayback(KSound* lpSound, bool bLoop);

    int32_t readChunk(bool bScan = false);
    bool seekSource(uint32_t nPosition);
    void queuePage();
    bool isHeaderPacket(bool bVideo) const;
    void decodeSlots(int32_t nVideoSlot, int32_t nAudioSlot);
    bool readPages();
    bool fillAudioSlot(int32_t nSlot);
    void finishAudioSlot(int32_t nSlot);
    bool decodeVideoFrame(int32_t nSlot);
    bool convertInto(VideoSlot& slot);
    void restartPass();
    void resetDecoding();
    double frameTime(int64_t nFrame) const;

    double readClock();
    int32_t dueFrameLocked();
    void showFrame(int32_t nSlot);
    MaskMatch takeMaskFrame(int32_t nPass, int32_t nFrame, int32_t& nMaskSlot);
    void releaseMaskSlot(int32_t nMaskSlot);
    void uploadFrame(VideoSlot& slot);
    void uploadMaskedFrame(VideoSlot& slot, const VideoSlot& maskSlot);
    void updateFinishedLocked();
    int32_t copyAudio(unsigned char* lpBuffer, int32_t nBytes);
    void pauseOne();
    void resumeOne();
    void rewindOne();
    void rewindLocked();
    void resetSlotsLocked();

    // Global list of videos.
    static KVideo* _lpFirstVideo;
    static KVideo* _lpLastVideo;
    static int32_t _nVideoCount;
    static std::mutex _listMutex;
    static bool _bManualDecoding;
    static GraphicMaker _lpGraphicMaker;
    KVideo* _lpNext = nullptr;
    KVideo* _lpPrev = nullptr;

    KThread* _lpDecodeThread = nullptr;
    std::atomic<bool> _bStop{false};
    // Held by the decoding pass; rewind and close take it to park the decode thread while
    // they reset the decoders. Taken before the video lock.
    std::mutex _decodeMutex;
    // Guards the slot queues and headers, the clock and the flags shared with the sound.
    KLock _lock;

    double _fCurrentTime = 0;
    int32_t _nFrameNumber = 0;
    KSound* _lpSound = nullptr;
    bool _bSoundStarted = false;

    KResourceHandle _source;
    std::unique_ptr<unsigned char[]> _lpPreloaded;
    uint32_t _nSourceSize = 0;
    uint32_t _nReadPosition = 0;
    std::string _path;

    KVideo* _lpMaskVideo = nullptr;
    // Frames leave their alpha to the mask (kept apart from the pointer, which a mask's
    // destructor clears while the decode thread converts).
    bool _bMasked = false;
    bool _bIsMask = false;
    bool _bLoop = false;
    bool _bOpened = false;
    bool _bVideoNeedsData = true;
    bool _bAudioNeedsData = true;
    bool _bEndOfData = false;
    bool _bFinished = false;
    bool _bHasFrame = false;

    KGraphic* _lpGraphic = nullptr;

    int64_t _nStartTick = -1;
    int64_t _nLastTick = -1;
    int64_t _nPauseTick = -1;
    bool _bClockRunning = false;
    double _fClockOffset = 0;

    int32_t _nVideoHeaders = 0;
    int32_t _nAudioHeaders = 0;
    int32_t _nPostProcLevel = 0;
    int32_t _nPostProcMax = 0;
    int32_t _nPostProcChange = 0;
    int32_t _nPresentedPass = 0;
    int32_t _nDecodedPass = 0;
    double _fPassLength = 0;
    double _fDuration = -1;
    // The current loop pass gave a frame or sound (a pass that gives nothing is not looped).
    bool _bPassHadData = false;

    int32_t _nFrameWidth = 0;
    int32_t _nFrameHeight = 0;
    VideoSlot _videoSlots[kSlotCount];
    std::deque<int32_t> _freeVideo, _readyVideo;
    std::unique_ptr<uint32_t[]> _lpAlphaTable;
    AudioSlot _audioSlots[kSlotCount];
    std::deque<int32_t> _freeAudio, _readyAudio;
    int32_t _nAudioSlotSize = 0;
    int32_t _nChannels = 0;
    int32_t _nSampleRate = 0;

    std::unique_ptr<Decoder> _lpDecoder;
};
