#include "engine/media/KVideo.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

#include "engine/core/KPlatform.h"
#include "engine/core/KThread.h"
#include "engine/media/KSound.h"
#include "engine/media/KVideoConverter.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"

// The codec states of one video. Touched only by whoever holds the video's decode mutex
// (or by open and close, when no decode thread runs).
struct KVideo::Decoder {
    ogg_sync_state sync{}, scan{};
    ogg_stream_state videoStream{}, audioStream{};
    ogg_page page{};
    ogg_packet packet{};
    th_info theoraInfo{};
    th_comment theoraComment{};
    th_setup_info* lpSetup = nullptr;
    th_dec_ctx* lpTheora = nullptr;
    vorbis_info vorbisInfo{};
    vorbis_comment vorbisComment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    bool bInitialized = false, bVideoStream = false, bAudioStream = false, bSynthesis = false;
    // Position of the next decoded sound sample, in frames.
    int64_t nSamplePosition = 0;

    void init() {
        clear();
        ogg_sync_init(&sync);
        th_info_init(&theoraInfo);
        th_comment_init(&theoraComment);
        vorbis_info_init(&vorbisInfo);
        vorbis_comment_init(&vorbisComment);
        bInitialized = true;
    }
    void clear() {
        if (!bInitialized) return;
        if (bSynthesis) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        if (bAudioStream) ogg_stream_clear(&audioStream);
        if (bVideoStream) ogg_stream_clear(&videoStream);
        if (lpTheora) th_decode_free(lpTheora);
        if (lpSetup) th_setup_free(lpSetup);
        vorbis_comment_clear(&vorbisComment);
        vorbis_info_clear(&vorbisInfo);
        th_comment_clear(&theoraComment);
        th_info_clear(&theoraInfo);
        ogg_sync_clear(&sync);
        lpTheora = nullptr;
        lpSetup = nullptr;
        bInitialized = bVideoStream = bAudioStream = bSynthesis = false;
        nSamplePosition = 0;
    }
    ~Decoder() { clear(); }
};

KVideo* KVideo::_lpFirstVideo = nullptr;
KVideo* KVideo::_lpLastVideo = nullptr;
int32_t KVideo::_nVideoCount = 0;
std::mutex KVideo::_listMutex;
bool KVideo::_bManualDecoding = false;
KVideo::GraphicMaker KVideo::_lpGraphicMaker = nullptr;

namespace {

bool hasVideoExtension(const char* szFileName) {
    const char* dot = szFileName ? strrchr(szFileName, '.') : nullptr;
    return dot && (strcasecmp(dot, ".ogv") == 0 || strcasecmp(dot, ".ogg") == 0);
}

int16_t toSample(float x) {
    float v = std::trunc(x * 32767.0f + 0.5f);
    if (!(v > -32768.0f)) return -32768;  // also NaN
    if (v > 32767.0f) return 32767;
    return static_cast<int16_t>(v);
}

int64_t tickNow() { return static_cast<int64_t>(KPlatform::getTickMs()); }

}  // namespace

// ---------------------------------------------------------------------------------------
// Life cycle and the global list

KVideo::KVideo() : _lpDecoder(std::make_unique<Decoder>()) {
    std::lock_guard<std::mutex> guard(_listMutex);
    _lpPrev = _lpLastVideo;
    if (_lpLastVideo) _lpLastVideo->_lpNext = this;
    else _lpFirstVideo = this;
    _lpLastVideo = this;
    _nVideoCount++;
}

KVideo::~KVideo() {
    close();
    std::lock_guard<std::mutex> guard(_listMutex);
    // A colour video must not keep using a mask that is gone.
    for (KVideo* v = _lpFirstVideo; v; v = v->_lpNext)
        if (v->_lpMaskVideo == this) v->_lpMaskVideo = nullptr;
    if (_lpPrev) _lpPrev->_lpNext = _lpNext;
    else _lpFirstVideo = _lpNext;
    if (_lpNext) _lpNext->_lpPrev = _lpPrev;
    else _lpLastVideo = _lpPrev;
    _nVideoCount--;
}

void KVideo::closeAll() {
    // Closing stops sound streams, which waits for the sound lock: never under the list lock,
    // which the sound callback takes inside the sound lock.
    std::vector<KVideo*> videos;
    {
        std::lock_guard<std::mutex> guard(_listMutex);
        for (KVideo* v = _lpFirstVideo; v; v = v->_lpNext) videos.push_back(v);
    }
    for (KVideo* v : videos) v->close();
}

void KVideo::stopAllDecoding() {
    std::lock_guard<std::mutex> guard(_listMutex);
    for (KVideo* v = _lpFirstVideo; v; v = v->_lpNext) v->_bStop.store(true);
}

void KVideo::setManualDecoding(bool bManual) { _bManualDecoding = bManual; }
void KVideo::setGraphicMaker(GraphicMaker lpMaker) { _lpGraphicMaker = lpMaker; }

// ---------------------------------------------------------------------------------------
// Opening

bool KVideo::open(const char* szFileName, bool bPreload, KVideo* lpAlphaVideo, KSound* lpSound, bool bLoop,
                  bool bComputeDuration) {
    close();
    if (!hasVideoExtension(szFileName) || strlen(szFileName) > KPlatform::kMaxPath) return false;
    _path = szFileName;
    if (!openSource(szFileName, bPreload)) return false;
    _lpDecoder->init();
    if (!parseHeaders(lpSound != nullptr) || (_nVideoHeaders && !checkVideoStream()) || !startSynthesis()) {
        close();
        return false;
    }
    if (bComputeDuration && _nVideoHeaders) computeDuration();
    if (lpAlphaVideo && !attachMask(lpAlphaVideo, bLoop)) {
        close();
        return false;
    }
    if (!_nVideoHeaders && !_nAudioHeaders) return true;  // nothing will play
    startPlayback(lpSound, bLoop);
    return true;
}

bool KVideo::openSource(const char* szFileName, bool bPreload) {
    if (_source.open(szFileName) != K_RESOURCE_OK) return false;
    uint32_t nSize = 0;
    if (_source.seek(K_RESOURCE_SEEK_END, 0) != K_RESOURCE_OK || _source.tell(nSize) != K_RESOURCE_OK ||
        _source.seek(K_RESOURCE_SEEK_SET, 0) != K_RESOURCE_OK) {
        _source.close();
        return false;
    }
    _nSourceSize = nSize;
    _nReadPosition = 0;
    if (bPreload) {
        _lpPreloaded.reset(new unsigned char[nSize ? nSize : 1]);
        bool bRead = nSize == 0 || _source.read(_lpPreloaded.get(), nSize) == K_RESOURCE_OK;
        _source.close();
        if (!bRead) {
            _lpPreloaded.reset();
            return false;
        }
    }
    return true;
}

// Sets the video and audio streams from the first pages, then reads their other headers.
bool KVideo::parseHeaders(bool bWantAudio) {
    Decoder& d = *_lpDecoder;
    for (;;) {
        int r = ogg_sync_pageout(&d.sync, &d.page);
        if (r < 0) continue;  // skipped bytes to find the next page
        if (r == 0) {
            if (readChunk() == 0) return logEndOfHeaders();
            continue;
        }
        if (!ogg_page_bos(&d.page)) {
            queuePage();
            break;
        }
        ogg_stream_state test;
        ogg_stream_init(&test, ogg_page_serialno(&d.page));
        ogg_stream_pagein(&test, &d.page);
        bool bKept = false;
        if (ogg_stream_packetout(&test, &d.packet) == 1) {
            if (!d.bVideoStream && th_decode_headerin(&d.theoraInfo, &d.theoraComment, &d.lpSetup, &d.packet) > 0) {
                d.videoStream = test;
                d.bVideoStream = bKept = true;
                _nVideoHeaders = 1;
            } else if (bWantAudio && !d.bAudioStream &&
                       vorbis_synthesis_headerin(&d.vorbisInfo, &d.vorbisComment, &d.packet) == 0) {
                d.audioStream = test;
                d.bAudioStream = bKept = true;
                _nAudioHeaders = 1;
            }
        }
        if (!bKept) ogg_stream_clear(&test);
    }
    return readStreamHeaders();
}

bool KVideo::readStreamHeaders() {
    Decoder& d = *_lpDecoder;
    while ((_nVideoHeaders && _nVideoHeaders < 3) || (_nAudioHeaders && _nAudioHeaders < 3)) {
        while (_nVideoHeaders && _nVideoHeaders < 3) {
            int r = ogg_stream_packetout(&d.videoStream, &d.packet);
            if (r == 0) break;
            if (r < 0 || th_decode_headerin(&d.theoraInfo, &d.theoraComment, &d.lpSetup, &d.packet) <= 0) {
                KPlatform::writeLog("KVideo: %s: error parsing Theora stream headers; corrupt stream?", _path.c_str());
                return false;
            }
            _nVideoHeaders++;
        }
        while (_nAudioHeaders && _nAudioHeaders < 3) {
            int r = ogg_stream_packetout(&d.audioStream, &d.packet);
            if (r == 0) break;
            if (r < 0 || vorbis_synthesis_headerin(&d.vorbisInfo, &d.vorbisComment, &d.packet) != 0) {
                KPlatform::writeLog("KVideo: %s: error parsing Vorbis stream headers; corrupt stream?", _path.c_str());
                return false;
            }
            _nAudioHeaders++;
        }
        if ((!_nVideoHeaders || _nVideoHeaders == 3) && (!_nAudioHeaders || _nAudioHeaders == 3)) break;
        int r = ogg_sync_pageout(&d.sync, &d.page);
        if (r > 0) queuePage();
        else if (r == 0 && readChunk() == 0) return logEndOfHeaders();
    }
    return true;
}

bool KVideo::logEndOfHeaders() {
    KPlatform::writeLog("KVideo: %s: end of file while searching for codec headers, ERROR", _path.c_str());
    return false;
}

// Refuses what cannot be played sensibly, sets the decoder up and logs the stream.
bool KVideo::checkVideoStream() {
    Decoder& d = *_lpDecoder;
    const th_info& ti = d.theoraInfo;
    const char* szPath = _path.c_str();
    // The sound slots are sized by whole frames a second, and slower clips are not ours.
    if (ti.fps_denominator == 0 || ti.fps_numerator < ti.fps_denominator) {
        KPlatform::writeLog("KVideo: %s: frame rate %u/%u is below one frame a second, ERROR", szPath,
                            ti.fps_numerator, ti.fps_denominator);
        return false;
    }
    if (ti.frame_width > kMaxFrameSize || ti.frame_height > kMaxFrameSize || ti.pic_width == 0 ||
        ti.pic_height == 0) {
        KPlatform::writeLog("KVideo: %s: frame size %ux%u is not within 4096x4096, ERROR", szPath, ti.frame_width,
                            ti.frame_height);
        return false;
    }
    d.lpTheora = th_decode_alloc(&ti, d.lpSetup);
    th_setup_free(d.lpSetup);
    d.lpSetup = nullptr;
    if (!d.lpTheora) {
        KPlatform::writeLog("KVideo: %s: error parsing Theora stream headers; corrupt stream?", szPath);
        return false;
    }
    if (ti.pixel_fmt != TH_PF_420 && ti.pixel_fmt != TH_PF_422 && ti.pixel_fmt != TH_PF_444)
        KPlatform::writeLog("KVideo: %s: chroma sampling unknown, WARNING", szPath);
    if (ti.pic_width < ti.frame_width || ti.pic_height < ti.frame_height)
        KPlatform::writeLog("KVideo: %s: frame content is %dx%d with offset (%d,%d).", szPath, int(ti.pic_width),
                            int(ti.pic_height), int(ti.pic_x), int(ti.pic_y));
    if (ti.colorspace >= TH_CS_NSPACES)
        KPlatform::writeLog("KVideo: %s: encoder specified unknown colorspace (%d), WARNING", szPath,
                            int(ti.colorspace));
    th_decode_ctl(d.lpTheora, TH_DECCTL_GET_PPLEVEL_MAX, &_nPostProcMax, sizeof(_nPostProcMax));
    _nPostProcLevel = _nPostProcMax;
    th_decode_ctl(d.lpTheora, TH_DECCTL_SET_PPLEVEL, &_nPostProcLevel, sizeof(_nPostProcLevel));
    _nFrameWidth = int32_t(ti.pic_width);
    _nFrameHeight = int32_t(ti.pic_height);
    KPlatform::writeLog("KVideo: %s: video stream found, %dx%d %.02f fps", szPath, int(ti.frame_width),
                        int(ti.frame_height), double(ti.fps_numerator) / ti.fps_denominator);
    return true;
}

bool KVideo::startSynthesis() {
    Decoder& d = *_lpDecoder;
    if (!_nVideoHeaders) KPlatform::writeLog("KVideo: %s: no video stream found, WARNING", _path.c_str());
    if (!_nAudioHeaders) return true;
    if (vorbis_synthesis_init(&d.dsp, &d.vorbisInfo) != 0) {
        KPlatform::writeLog("KVideo: %s: error parsing Vorbis stream headers; corrupt stream?", _path.c_str());
        return false;
    }
    vorbis_block_init(&d.dsp, &d.block);
    d.bSynthesis = true;
    _nChannels = d.vorbisInfo.channels;
    _nSampleRate = int32_t(d.vorbisInfo.rate);
    KPlatform::writeLog("KVideo: %s: audio stream found, %d channel%s, %d Hz", _path.c_str(), _nChannels,
                        _nChannels == 1 ? "" : "s", _nSampleRate);
    return true;
}

// Reads the whole file once with a sync state of its own; the playing read position is kept.
void KVideo::computeDuration() {
    Decoder& d = *_lpDecoder;
    const uint32_t nResume = _nReadPosition;
    const int nSerial = d.videoStream.serialno;
    ogg_sync_state& scan = d.scan;
    ogg_sync_init(&scan);
    ogg_page page;
    double fLongest = -1;
    int64_t nLastFrame = -1;
    bool bTimed = seekSource(0);
    while (bTimed && readChunk(true) > 0) {
        int r;
        while ((r = ogg_sync_pageout(&scan, &page)) != 0) {
            if (r < 0) continue;  // skipped bytes: no page
            ogg_int64_t nGranule = ogg_page_granulepos(&page);
            if (ogg_page_serialno(&page) != nSerial || nGranule < 0) continue;
            fLongest = std::max(fLongest, th_granule_time(d.lpTheora, nGranule));
            nLastFrame = std::max<int64_t>(nLastFrame, th_granule_frame(d.lpTheora, nGranule));
        }
    }
    ogg_sync_clear(&scan);
    seekSource(nResume);
    if (fLongest < 0) {
        KPlatform::writeLog("KVideo: %s: undetermined duration", _path.c_str());
        return;
    }
    _fDuration = fLongest;
    int64_t nFrames = std::clamp<int64_t>(nLastFrame + 1, 0, INT32_MAX);
    KPlatform::writeLog("KVideo: %s: duration is %f seconds, %d frames", _path.c_str(), _fDuration, int(nFrames));
}

bool KVideo::attachMask(KVideo* lpMask, bool bLoop) {
    float fMaskWidth = lpMask == this ? 0 : lpMask->getWidth();
    float fMaskHeight = lpMask == this ? 0 : lpMask->getHeight();
    if (!_nVideoHeaders || fMaskWidth != float(_nFrameWidth) || fMaskHeight != float(_nFrameHeight)) {
        KPlatform::writeLog("KVideo: %s: mask is %dx%d, the video is %dx%d, ERROR", _path.c_str(), int(fMaskWidth),
                            int(fMaskHeight), int(_nFrameWidth), int(_nFrameHeight));
        return false;
    }
    lpMask->becomeMask(bLoop);
    _lpMaskVideo = lpMask;
    _bMasked = true;
    return true;
}

// Parks the decode thread, so that every frame converted from now on is a mask frame, and
// starts again from the beginning (frames already converted in colour are dropped).
void KVideo::becomeMask(bool bLoop) {
    std::lock_guard<std::mutex> park(_decodeMutex);
    KScopedLock lock(_lock);
    if (!_lpAlphaTable) {
        _lpAlphaTable.reset(new uint32_t[256]);
        KVideoConverter::buildAlphaTable(_lpAlphaTable.get());
    }
    _bIsMask = true;
    _bLoop = bLoop;
    rewindLocked();
}

void KVideo::startPlayback(KSound* lpSound, bool bLoop) {
    _bLoop = bLoop;
    _bOpened = true;
    _bSoundStarted = false;
    resetSlotsLocked();
    if (_nVideoHeaders) {
        _lpGraphic = _lpGraphicMaker ? _lpGraphicMaker() : createRendererGraphic();
        if (_lpGraphic) _lpGraphic->setTextureFilter(true);
    }
    if (_nAudioHeaders) {
        int64_t nSize = 16384;
        if (_nVideoHeaders) {
            const th_info& ti = _lpDecoder->theoraInfo;
            int64_t nFps = ti.fps_numerator / ti.fps_denominator;
            nSize = std::clamp<int64_t>(int64_t(_nSampleRate) * _nChannels * 4 / nFps, 512, kMaxAudioSlotSize);
        }
        _nAudioSlotSize = int32_t(nSize - nSize % _nChannels);
        for (AudioSlot& slot : _audioSlots) slot.pcm.assign(size_t(_nAudioSlotSize), 0);
        _lpSound = lpSound;
        if (!_lpSound->openCallbackStream(_nChannels, 16, _nSampleRate, nullptr, &KVideo::audioFillCallback, this,
                                          _nAudioSlotSize * 2)) {
            // Played without its sound rather than frozen waiting for a sound that never starts.
            KPlatform::writeLog("KVideo: %s: the sound track cannot be played, WARNING", _path.c_str());
            _lpSound = nullptr;
            _nAudioHeaders = 0;
        }
    }
    _bClockRunning = !(_nVideoHeaders && _nAudioHeaders);
    _fClockOffset = 0;
    _nStartTick = _nLastTick = _nPauseTick = -1;
    _fCurrentTime = getTime();
    _nFrameNumber = 0;
    if (_bManualDecoding) return;
    _lpDecodeThread = new KThread(&KVideo::decodeThreadProc, this, 0);
    _lpDecodeThread->setPriority(-1);
}

// ---------------------------------------------------------------------------------------
// Closing

void KVideo::close() {
    if (_bOpened) {
        _bStop.store(true);
        if (_lpDecodeThread) {
            _lpDecodeThread->wait();
            delete _lpDecodeThread;
            _lpDecodeThread = nullptr;
        }
        _bStop.store(false);
        // Stopped before the buffers go; no video lock is held around a sound call.
        if (_lpSound) _lpSound->stopStream();
    }
    std::lock_guard<std::mutex> park(_decodeMutex);
    {
        KScopedLock lock(_lock);
        _lpSound = nullptr;
        delete _lpGraphic;
        _lpGraphic = nullptr;
        for (VideoSlot& slot : _videoSlots) slot = VideoSlot();
        for (AudioSlot& slot : _audioSlots) slot = AudioSlot();
        _freeVideo.clear();
        _readyVideo.clear();
        _freeAudio.clear();
        _readyAudio.clear();
        _lpAlphaTable.reset();
        _lpMaskVideo = nullptr;
        _bMasked = false;
        _bIsMask = _bLoop = _bOpened = _bSoundStarted = false;
        _bVideoNeedsData = _bAudioNeedsData = true;
        _bEndOfData = _bFinished = _bHasFrame = false;
        _bClockRunning = false;
        _fClockOffset = 0;
        _nStartTick = _nLastTick = _nPauseTick = -1;
        _fCurrentTime = 0;
        _nFrameNumber = 0;
        _nVideoHeaders = _nAudioHeaders = 0;
        _nPostProcLevel = _nPostProcMax = _nPostProcChange = 0;
        _nPresentedPass = _nDecodedPass = 0;
        _fPassLength = 0;
        _fDuration = -1;
        _nFrameWidth = _nFrameHeight = 0;
        _nAudioSlotSize = _nChannels = _nSampleRate = 0;
        _bPassHadData = false;
    }
    _lpDecoder->clear();
    _source.close();
    _lpPreloaded.reset();
    _nSourceSize = _nReadPosition = 0;
}

// ---------------------------------------------------------------------------------------
// Reading

// Feeds the next 4096 bytes of the file to the playing sync state, or to the scan's.
int32_t KVideo::readChunk(bool bScan) {
    ogg_sync_state& sync = bScan ? _lpDecoder->scan : _lpDecoder->sync;
    uint32_t nCount = std::min<uint32_t>(kChunkSize, _nSourceSize - _nReadPosition);
    if (nCount == 0) return 0;
    char* lpBuffer = ogg_sync_buffer(&sync, long(nCount));
    if (!lpBuffer) return 0;
    if (_lpPreloaded) memcpy(lpBuffer, _lpPreloaded.get() + _nReadPosition, nCount);
    else if (_source.read(lpBuffer, nCount) != K_RESOURCE_OK) return 0;
    ogg_sync_wrote(&sync, long(nCount));
    _nReadPosition += nCount;
    return int32_t(nCount);
}

bool KVideo::seekSource(uint32_t nPosition) {
    if (nPosition > _nSourceSize) return false;
    if (!_lpPreloaded && _source.seek(K_RESOURCE_SEEK_SET, int32_t(nPosition)) != K_RESOURCE_OK) return false;
    _nReadPosition = nPosition;
    return true;
}

// Hands the current page to the streams being played (each takes only its own pages).
void KVideo::queuePage() {
    Decoder& d = *_lpDecoder;
    if (d.bVideoStream) ogg_stream_pagein(&d.videoStream, &d.page);
    if (d.bAudioStream) ogg_stream_pagein(&d.audioStream, &d.page);
}

// Header packets come again after a rewind or a loop; both decoders skip them.
bool KVideo::isHeaderPacket(bool bVideo) const {
    const ogg_packet& op = _lpDecoder->packet;
    if (op.bytes <= 0) return false;
    return bVideo ? (op.packet[0] & 0x80) != 0 : (op.packet[0] & 0x01) != 0;
}

// ---------------------------------------------------------------------------------------
// Decoding (decode thread, or the caller in manual decoding)

void KVideo::decodeThreadProc(void* lpUserData, int32_t) {
    KVideo* lpVideo = static_cast<KVideo*>(lpUserData);
    while (!lpVideo->_bStop.load()) {
        lpVideo->decodeStep();
        KThread::sleep(1);
    }
}

bool KVideo::decodeStep() {
    std::lock_guard<std::mutex> park(_decodeMutex);
    int32_t nVideoSlot = -1, nAudioSlot = -1;
    {
        KScopedLock lock(_lock);
        if (!_bOpened || _bEndOfData) return false;
        if (_nVideoHeaders && !_freeVideo.empty()) {
            nVideoSlot = _freeVideo.front();
            _freeVideo.pop_front();
        }
        if (_nAudioHeaders && !_freeAudio.empty()) {
            nAudioSlot = _freeAudio.front();
            _freeAudio.pop_front();
        }
    }
    if (nVideoSlot < 0 && nAudioSlot < 0) return false;
    decodeSlots(nVideoSlot, nAudioSlot);
    return true;
}

void KVideo::decodeSlots(int32_t nVideoSlot, int32_t nAudioSlot) {
    if (nAudioSlot >= 0) _audioSlots[nAudioSlot].nFilledBytes = 0;
    while (nVideoSlot >= 0 || nAudioSlot >= 0) {
        if (nAudioSlot >= 0 && fillAudioSlot(nAudioSlot)) {
            finishAudioSlot(nAudioSlot);
            nAudioSlot = -1;
        }
        if (nVideoSlot >= 0 && decodeVideoFrame(nVideoSlot)) nVideoSlot = -1;
        if (nVideoSlot < 0 && nAudioSlot < 0) break;
        if ((nVideoSlot < 0 || _bVideoNeedsData) && (nAudioSlot < 0 || _bAudioNeedsData)) {
            if (readPages()) continue;
            // A pass that gave nothing would loop for ever.
            if (_bLoop && _bPassHadData) {
                restartPass();
                continue;
            }
            KScopedLock lock(_lock);
            _bEndOfData = true;
            break;
        }
    }
    if (nAudioSlot >= 0 && _audioSlots[nAudioSlot].nFilledBytes > 0) {
        finishAudioSlot(nAudioSlot);
        nAudioSlot = -1;
    }
    KScopedLock lock(_lock);
    if (nAudioSlot >= 0) _freeAudio.push_front(nAudioSlot);
    if (nVideoSlot >= 0) _freeVideo.push_front(nVideoSlot);
}

// Hands the complete pages held by the sync state to the streams, reading chunks until there
// is one. False at the end of the data.
bool KVideo::readPages() {
    Decoder& d = *_lpDecoder;
    for (;;) {
        bool bQueued = false;
        int r;
        while ((r = ogg_sync_pageout(&d.sync, &d.page)) != 0) {
            if (r < 0) continue;  // skipped bytes to find the next page
            queuePage();
            bQueued = true;
        }
        if (bQueued) {
            _bVideoNeedsData = _bAudioNeedsData = false;
            return true;
        }
        if (readChunk() == 0) return false;
    }
}

// Takes decoded sound into the slot until it is full (true) or the stream needs data.
bool KVideo::fillAudioSlot(int32_t nSlot) {
    Decoder& d = *_lpDecoder;
    AudioSlot& slot = _audioSlots[nSlot];
    int32_t nFilled = slot.nFilledBytes / 2;
    while (nFilled < _nAudioSlotSize) {
        float** lpPcm = nullptr;
        int nAvailable = vorbis_synthesis_pcmout(&d.dsp, &lpPcm);
        if (nAvailable > 0) {
            int nFrames = std::min(nAvailable, (_nAudioSlotSize - nFilled) / _nChannels);
            int16_t* lpOut = slot.pcm.data() + nFilled;
            for (int f = 0; f < nFrames; f++)
                for (int c = 0; c < _nChannels; c++) *lpOut++ = toSample(lpPcm[c][f]);
            vorbis_synthesis_read(&d.dsp, nFrames);
            nFilled += nFrames * _nChannels;
            d.nSamplePosition = d.dsp.granulepos >= 0 ? d.dsp.granulepos - nAvailable + nFrames
                                                       : d.nSamplePosition + nFrames;
            _bPassHadData = true;
            continue;
        }
        int r = ogg_stream_packetout(&d.audioStream, &d.packet);
        if (r < 0) continue;  // a gap in the stream
        if (r == 0) {
            _bAudioNeedsData = true;
            break;
        }
        if (!isHeaderPacket(false) && vorbis_synthesis(&d.block, &d.packet) == 0)
            vorbis_synthesis_blockin(&d.dsp, &d.block);
    }
    slot.nFilledBytes = nFilled * 2;
    return nFilled >= _nAudioSlotSize;
}

void KVideo::finishAudioSlot(int32_t nSlot) {
    AudioSlot& slot = _audioSlots[nSlot];
    slot.nRemainingBytes = slot.nFilledBytes;
    slot.nFirstSample = _lpDecoder->nSamplePosition - slot.nFilledBytes / 2 / _nChannels;
    slot.nPass = _nDecodedPass;
    KScopedLock lock(_lock);
    _readyAudio.push_back(nSlot);
}

// Decodes packets until a frame that is not late is converted into the slot (true), or the
// stream needs data.
bool KVideo::decodeVideoFrame(int32_t nSlot) {
    Decoder& d = *_lpDecoder;
    for (;;) {
        int r = ogg_stream_packetout(&d.videoStream, &d.packet);
        if (r < 0) continue;
        if (r == 0) {
            _bVideoNeedsData = true;
            return false;
        }
        if (isHeaderPacket(true)) continue;
        if (_nPostProcChange < 0 && _nPostProcLevel > 0) {
            _nPostProcLevel--;
            th_decode_ctl(d.lpTheora, TH_DECCTL_SET_PPLEVEL, &_nPostProcLevel, sizeof(_nPostProcLevel));
        }
        _nPostProcChange = 0;
        if (d.packet.granulepos >= 0)
            th_decode_ctl(d.lpTheora, TH_DECCTL_SET_GRANPOS, &d.packet.granulepos, sizeof(d.packet.granulepos));
        ogg_int64_t nGranule = -1;
        if (th_decode_packetin(d.lpTheora, &d.packet, &nGranule) < 0) continue;
        _bPassHadData = true;
        // Times from the frame number, multiplied before dividing, so that frame k starts at
        // exactly k / fps of the clock.
        const int64_t nFrame = std::clamp<int64_t>(th_granule_frame(d.lpTheora, nGranule), -1, INT32_MAX);
        const double fEnd = frameTime(nFrame + 1);
        double fCurrent;
        int32_t nPresentedPass;
        {
            KScopedLock lock(_lock);
            if (fEnd > _fPassLength) _fPassLength = fEnd;
            fCurrent = _fCurrentTime;
            nPresentedPass = _nPresentedPass;
        }
        if (fEnd < fCurrent && _nDecodedPass == nPresentedPass) {
            // Late: dropped unconverted, and the decoder is made cheaper.
            if (_nPostProcLevel > 0) _nPostProcChange = -1;
            continue;
        }
        VideoSlot& slot = _videoSlots[nSlot];
        if (!convertInto(slot)) continue;
        KScopedLock lock(_lock);
        slot.fStartTime = frameTime(nFrame);
        slot.nPass = _nDecodedPass;
        slot.nFrame = int32_t(nFrame);
        _readyVideo.push_back(nSlot);
        return true;
    }
}

bool KVideo::convertInto(VideoSlot& slot) {
    th_ycbcr_buffer planes;
    if (th_decode_ycbcr_out(_lpDecoder->lpTheora, planes) != 0) return false;
    const th_info& ti = _lpDecoder->theoraInfo;
    KVideoPicture picture;
    for (int i = 0; i < 3; i++) {
        picture.lpPlane[i] = planes[i].data;
        picture.nStride[i] = planes[i].stride;
        picture.nPlaneWidth[i] = planes[i].width;
        picture.nPlaneHeight[i] = planes[i].height;
    }
    picture.nX = int32_t(ti.pic_x);
    picture.nY = int32_t(ti.pic_y);
    picture.nWidth = _nFrameWidth;
    picture.nHeight = _nFrameHeight;
    // Each layout with its own chroma resolution; an unknown one is taken as 4:2:0.
    picture.nChromaShiftX = ti.pixel_fmt == TH_PF_444 ? 0 : 1;
    picture.nChromaShiftY = (ti.pixel_fmt == TH_PF_444 || ti.pixel_fmt == TH_PF_422) ? 0 : 1;
    if (!slot.pixels) slot.pixels.reset(new uint32_t[size_t(_nFrameWidth) * size_t(_nFrameHeight)]);
    if (_bIsMask) return KVideoConverter::convertMaskFrame(picture, slot.pixels.get(), _lpAlphaTable.get());
    return KVideoConverter::convertFrame(picture, slot.pixels.get(), _bMasked);
}

// Starts the next loop pass from the beginning of the file.
void KVideo::restartPass() {
    resetDecoding();
    _bPassHadData = false;
    KScopedLock lock(_lock);  // the clock reads it
    _nDecodedPass++;
}

void KVideo::resetDecoding() {
    Decoder& d = *_lpDecoder;
    seekSource(0);
    if (d.lpTheora) {
        // The granule position given is the next frame's. Granule 0 would number it -1 in
        // streams whose first frame has granule 1 (keyframe 1, offset 0).
        ogg_int64_t nFirst = ogg_int64_t(1) << d.theoraInfo.keyframe_granule_shift;
        if (th_granule_frame(d.lpTheora, nFirst) != 0) nFirst = 0;
        th_decode_ctl(d.lpTheora, TH_DECCTL_SET_GRANPOS, &nFirst, sizeof(nFirst));
    }
    ogg_sync_reset(&d.sync);
    if (d.bVideoStream) ogg_stream_reset(&d.videoStream);
    if (d.bAudioStream) ogg_stream_reset(&d.audioStream);
    if (d.bSynthesis) vorbis_synthesis_restart(&d.dsp);
    d.nSamplePosition = 0;
    _bVideoNeedsData = _bAudioNeedsData = true;
    KScopedLock lock(_lock);
    _bEndOfData = false;
}

double KVideo::frameTime(int64_t nFrame) const {
    const th_info& ti = _lpDecoder->theoraInfo;
    return double(nFrame) * ti.fps_denominator / ti.fps_numerator;
}

// ---------------------------------------------------------------------------------------
// Clock

double KVideo::readClock() {
    KScopedLock lock(_lock);
    int64_t nNow = tickNow();
    if (_nStartTick == -1) _nStartTick = nNow;
    if (_nPauseTick != -1) {
        nNow = _nPauseTick;
    } else {
        // A stall longer than a loop pass skips whole passes, so that they are not replayed.
        // Only once the pass length is known: before the first wrap it is the length decoded
        // so far, and a stall would throw the clock back by that much.
        int64_t nPassMs = _bLoop && _nDecodedPass > 0 ? int64_t(_fPassLength * 1000.0) : 0;
        if (_nLastTick != -1 && nPassMs > 0 && nNow - _nLastTick > nPassMs) {
            int64_t nGap = nNow - _nLastTick;
            _nStartTick = std::min(_nStartTick + nGap - nGap % nPassMs, nNow);
        }
        _nLastTick = nNow;
    }
    return double(nNow - _nStartTick) / 1000.0;
}

double KVideo::getTime() {
    KScopedLock lock(_lock);
    return _bClockRunning ? readClock() + _fClockOffset : 0.0;
}

double KVideo::getDuration() {
    KScopedLock lock(_lock);
    return _fDuration >= 0 ? _fDuration : 0.0;
}

float KVideo::getWidth() {
    KScopedLock lock(_lock);
    return _bOpened ? float(_nFrameWidth) : 0.0f;
}

float KVideo::getHeight() {
    KScopedLock lock(_lock);
    return _bOpened ? float(_nFrameHeight) : 0.0f;
}

bool KVideo::isFinished() {
    KScopedLock lock(_lock);
    return _bFinished;
}

bool KVideo::hasFrame() {
    KScopedLock lock(_lock);
    return _bHasFrame;
}

// ---------------------------------------------------------------------------------------
// Presenting (main thread)

void KVideo::presentFrame() {
    if (_bIsMask) return;  // its colour video presents its frames
    bool bStartSound = false;
    int32_t nSlot = -1;
    {
        KScopedLock lock(_lock);
        if (!_bOpened || _nPauseTick != -1) return;
        _fCurrentTime = getTime();
        // A sound shorter than two slots starts once it is all decoded.
        if (_nAudioHeaders && !_bSoundStarted &&
            (_readyAudio.size() > 1 || (_bEndOfData && !_readyAudio.empty())))
            _bSoundStarted = bStartSound = true;
        if (_nVideoHeaders) nSlot = dueFrameLocked();
    }
    if (nSlot >= 0) showFrame(nSlot);
    bool bFinished;
    {
        KScopedLock lock(_lock);
        updateFinishedLocked();
        bFinished = _bFinished;
    }
    // Sound calls take the sound lock, which comes before the video lock.
    if (bStartSound && _lpSound) _lpSound->playStream(true);
    if (_nVideoHeaders && !bFinished) KThread::sleep(0);  // let the decode thread run
}

// The front ready frame when it is due (it stays queued), else -1. Moves the clock back by
// one pass when the frame starts a new loop pass.
int32_t KVideo::dueFrameLocked() {
    if (_readyVideo.empty()) return -1;
    int32_t nSlot = _readyVideo.front();
    const VideoSlot& slot = _videoSlots[nSlot];
    if (slot.nPass != _nPresentedPass) {
        _nPresentedPass = slot.nPass;
        int64_t nPassMs = int64_t(_fPassLength * 1000.0);
        if (_nStartTick != -1) _nStartTick += nPassMs;
        if (_nPauseTick != -1) _nPauseTick += nPassMs;
        _fCurrentTime = getTime();
    }
    return _fCurrentTime >= slot.fStartTime ? nSlot : -1;
}

// Uploads the due frame (with its mask frame when there is a mask) and frees its slot. Only
// the main thread takes frames off the ready queue, so the slot stays at its front meanwhile.
void KVideo::showFrame(int32_t nSlot) {
    VideoSlot& slot = _videoSlots[nSlot];
    bool bConsume = true;
    if (_lpMaskVideo) {
        int32_t nMaskSlot = -1;
        MaskMatch match = _lpMaskVideo->takeMaskFrame(slot.nPass, slot.nFrame, nMaskSlot);
        if (match == MaskMatch::NotYet) bConsume = false;  // the mask's frame is still decoding
        if (match == MaskMatch::Found) {
            uploadMaskedFrame(slot, _lpMaskVideo->_videoSlots[nMaskSlot]);
            _lpMaskVideo->releaseMaskSlot(nMaskSlot);
        }
    } else {
        uploadFrame(slot);
    }
    if (!bConsume) return;
    KScopedLock lock(_lock);
    _nFrameNumber = slot.nFrame;
    _readyVideo.pop_front();
    _freeVideo.push_back(nSlot);
}

// The mask frame of the same pass and number as the colour frame. Older mask frames are
// dropped; a newer one means the mask has no such frame (the colour frame is not shown).
KVideo::MaskMatch KVideo::takeMaskFrame(int32_t nPass, int32_t nFrame, int32_t& nMaskSlot) {
    KScopedLock lock(_lock);
    if (!_bOpened) return MaskMatch::Missing;
    while (!_readyVideo.empty()) {
        int32_t nSlot = _readyVideo.front();
        const VideoSlot& slot = _videoSlots[nSlot];
        if (slot.nPass > nPass || (slot.nPass == nPass && slot.nFrame > nFrame)) return MaskMatch::Missing;
        _readyVideo.pop_front();
        if (slot.nPass == nPass && slot.nFrame == nFrame) {
            nMaskSlot = nSlot;
            _nFrameNumber = nFrame;
            return MaskMatch::Found;
        }
        _freeVideo.push_back(nSlot);
    }
    return _bEndOfData ? MaskMatch::Missing : MaskMatch::NotYet;
}

void KVideo::releaseMaskSlot(int32_t nMaskSlot) {
    KScopedLock lock(_lock);
    if (_bOpened) _freeVideo.push_back(nMaskSlot);
}

void KVideo::uploadFrame(VideoSlot& slot) {
    if (_lpGraphic)
        _lpGraphic->makePictureFromArray(slot.pixels.get(), _nFrameWidth, _nFrameHeight, true, false, false, nullptr);
    KScopedLock lock(_lock);
    _bHasFrame = true;
}

void KVideo::uploadMaskedFrame(VideoSlot& slot, const VideoSlot& maskSlot) {
    // Both frames are filled (a slot is queued only once converted) and of one size.
    const size_t nCount = size_t(_nFrameWidth) * size_t(_nFrameHeight);
    for (size_t i = 0; i < nCount; i++) slot.pixels[i] |= maskSlot.pixels[i];
    if (_lpGraphic)
        _lpGraphic->makePictureFromArray(slot.pixels.get(), _nFrameWidth, _nFrameHeight, true, true, false, nullptr);
    KScopedLock lock(_lock);
    _bHasFrame = true;
}

void KVideo::updateFinishedLocked() {
    if (_nVideoHeaders) _bFinished = _bEndOfData && _readyVideo.empty();
    else _bFinished = _bEndOfData && _readyAudio.empty();
}

// ---------------------------------------------------------------------------------------
// Sound track (streaming thread, under the sound lock)

int32_t KVideo::audioFillCallback(void* lpUserData, unsigned char* lpBuffer, int32_t nBytes) {
    if (!lpBuffer || nBytes <= 0) return 0;
    // A stream that outlived its video (stopping is ignored while sounds are suspended)
    // finds it gone from the list and plays silence.
    std::lock_guard<std::mutex> guard(_listMutex);
    KVideo* lpVideo = _lpFirstVideo;
    while (lpVideo && lpVideo != lpUserData) lpVideo = lpVideo->_lpNext;
    int32_t nCopied = lpVideo ? lpVideo->copyAudio(lpBuffer, nBytes) : 0;
    if (nCopied > 0) return nCopied;
    memset(lpBuffer, 0, size_t(nBytes));
    return nBytes;
}

int32_t KVideo::copyAudio(unsigned char* lpBuffer, int32_t nBytes) {
    KScopedLock lock(_lock);
    if (!_bOpened || !_nAudioHeaders) return 0;
    int32_t nCopied = 0;
    bool bSynced = false;
    double fSyncTime = 0;
    while (nCopied < nBytes && !_readyAudio.empty()) {
        int32_t nSlot = _readyAudio.front();
        AudioSlot& slot = _audioSlots[nSlot];
        int32_t nUsed = slot.nFilledBytes - slot.nRemainingBytes;
        int32_t nCount = std::min(nBytes - nCopied, slot.nRemainingBytes);
        if (!bSynced && slot.nPass == _nPresentedPass) {
            // This data is heard one half buffer from now.
            int64_t nPosition = slot.nFirstSample + nUsed / 2 / _nChannels - _nAudioSlotSize / _nChannels;
            fSyncTime = double(nPosition) / _nSampleRate;
            bSynced = true;
        }
        memcpy(lpBuffer + nCopied, reinterpret_cast<const unsigned char*>(slot.pcm.data()) + nUsed, size_t(nCount));
        nCopied += nCount;
        slot.nRemainingBytes -= nCount;
        if (slot.nRemainingBytes <= 0) {
            _readyAudio.pop_front();
            _freeAudio.push_back(nSlot);
        }
    }
    if (bSynced) {
        _bClockRunning = true;
        _fClockOffset = fSyncTime - readClock();
    }
    return nCopied;
}

// ---------------------------------------------------------------------------------------
// Pause, resume, rewind (main thread)

void KVideo::pause() {
    pauseOne();
    if (_lpMaskVideo) _lpMaskVideo->pauseOne();
}

void KVideo::resume() {
    resumeOne();
    if (_lpMaskVideo) _lpMaskVideo->resumeOne();
}

void KVideo::pauseOne() {
    {
        KScopedLock lock(_lock);
        if (!_bOpened || _nPauseTick != -1) return;
        readClock();
        _nPauseTick = tickNow();
    }
    if (_lpSound) _lpSound->pause(true);
}

void KVideo::resumeOne() {
    {
        KScopedLock lock(_lock);
        if (!_bOpened || _nPauseTick == -1) return;
        int64_t nNow = tickNow();
        _nLastTick = nNow;
        _nStartTick += nNow - _nPauseTick;
        _nPauseTick = -1;
        // With a sound track the offset still holds; the clock keeps waiting for the sound
        // when it had not started yet.
        if (!_nAudioHeaders || !_nVideoHeaders) _bClockRunning = true;
    }
    if (_lpSound) _lpSound->pause(false);
}

void KVideo::rewind() {
    if (_lpMaskVideo) _lpMaskVideo->rewindOne();
    rewindOne();
}

void KVideo::rewindOne() {
    std::lock_guard<std::mutex> park(_decodeMutex);
    KScopedLock lock(_lock);
    if (_bOpened) rewindLocked();
}

// Back to the start of the file and of the clock. Decode mutex and video lock held.
void KVideo::rewindLocked() {
    resetDecoding();
    _nDecodedPass = _nPresentedPass = 0;
    _bPassHadData = false;
    // A paused video stays paused, at time 0.
    bool bPaused = _nPauseTick != -1;
    _nStartTick = _nLastTick = _nPauseTick = -1;
    if (bPaused) _nStartTick = _nLastTick = _nPauseTick = tickNow();
    _fCurrentTime = 0;
    _nFrameNumber = 0;
    _bFinished = false;
    resetSlotsLocked();
    _bClockRunning = !(_nVideoHeaders && _nAudioHeaders);
    _fClockOffset = 0;
    _bSoundStarted = false;  // the next present restarts the sound track from its beginning
}

void KVideo::resetSlotsLocked() {
    _freeVideo.clear();
    _readyVideo.clear();
    _freeAudio.clear();
    _readyAudio.clear();
    for (int32_t i = 0; i < kSlotCount; i++) {
        VideoSlot& video = _videoSlots[i];
        video.fStartTime = 0;
        video.nPass = video.nFrame = 0;
        AudioSlot& audio = _audioSlots[i];
        audio.nFilledBytes = audio.nRemainingBytes = audio.nPass = 0;
        audio.nFirstSample = 0;
        _freeVideo.push_back(i);
        _freeAudio.push_back(i);
    }
}
