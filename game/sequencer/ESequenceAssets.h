#pragma once

class KGraphic;
class KSound;
class KTextFace;
class KVideo;

// Where the sequencer steps, the tutorial box and the inventory rules take their pictures,
// fonts, sounds, music, videos and strings, and what they do with the sounds and videos.
// The base class goes to the game's banks and the strings table; tests install a subclass
// that records instead (install). Main thread only.
class ESequenceAssets {
public:
    ESequenceAssets() = default;
    virtual ~ESequenceAssets() = default;
    ESequenceAssets(const ESequenceAssets&) = delete;
    ESequenceAssets& operator=(const ESequenceAssets&) = delete;

    // The installed assets, else the banks.
    static ESequenceAssets& get();
    // Null puts the banks back.
    static void install(ESequenceAssets* lpAssets);

    // ---- pictures: "pictures/" + name (+ ".png" when the name has no dot), the bank's
    // Waits for the picture unless bPreload; null when it cannot be loaded.
    virtual KGraphic* getPicture(const char* szName, bool bPreload);
    // Raises or lowers the picture's keep count, so that no purge drops it while held.
    virtual void keepPicture(KGraphic* lpPicture, bool bKeep);
    // A new empty picture of the renderer, owned by the caller (null without a renderer).
    virtual KGraphic* makePicture();

    // ---- fonts: a new face owned by the caller. An outline font file and size, or with a
    // size of 0 or less the bitmap font of that name (the size is then only logged).
    virtual KTextFace* getFont(const char* szName, int nSize);

    // ---- sounds, the bank's: never null unless the bank is gone
    virtual KSound* getSound(const char* szName, bool bLoop, bool bPreload);
    virtual void playSample(KSound* lpSound);
    virtual void stopSample(KSound* lpSound);
    virtual void setVolume(KSound* lpSound, int nVolume);
    virtual bool isPlaying(KSound* lpSound);
    // Waits for the sound of that name and plays it once.
    void playSound(const char* szName);

    // ---- music streams, the music bank's (kept until shutdown)
    virtual KSound* getMusic(const char* szName);
    virtual void playStream(KSound* lpMusic, bool bLoop);
    virtual void stopStream(KSound* lpMusic);

    // ---- videos: "videos/" + name + ".ogv", the bank's; null when it cannot be opened
    virtual KVideo* getVideo(const char* szName, bool bPreload);
    // Counted as cinematic videos while they play (EImageBank::PlayVideo, StopVideo).
    virtual void playVideo(KVideo* lpVideo);
    virtual void stopVideo(KVideo* lpVideo);
    virtual void presentFrame(KVideo* lpVideo);
    // Seconds left to play.
    virtual double getRemainingTime(KVideo* lpVideo);
    virtual bool isVideoFinished(KVideo* lpVideo);
    virtual bool hasFrame(KVideo* lpVideo);
    virtual KGraphic* getVideoPicture(KVideo* lpVideo);

    // ---- strings: the text of a strings-table id, or null
    virtual const char* getString(const char* szId);
};
