#pragma once
#include <string>

#include "game/scene/EScene.h"

class EFont;
class KGraphic;
class KSound;
class KVideo;

// The full-screen cinematic scene ("video_player"): the additional name chooses one of the
// sixteen cinematics. The video plays letterboxed on black with its separate sound track,
// timed subtitles for "dream" and "theend", and a line inviting a click to close it after 8
// seconds; at its end (video and sound track both over), or at that click, the cinematic's
// next scene follows.
class Scene_Video_Player : public EScene {
public:
    static constexpr int kSubtitleSlots = 11;
    static constexpr double kCloseAfterSeconds = 8.0;

    // One cinematic: its video (in "videos/"), its sound track (music bank), the scene that
    // follows with its additional name, whether that change is queued on the sequencer, and
    // the rectangle the picture is stretched into.
    struct Cinematic {
        const char* szName;
        const char* szVideo;
        const char* szSoundTrack;
        const char* szNextScene;
        const char* szNextAdditionalName;
        bool bQueued;
        float x1, y1, x2, y2;
    };
    // The cinematic of an additional name, or null.
    static const Cinematic* FindCinematic(const std::string& szName);
    static const Cinematic* GetCinematics(int& nCount);

    explicit Scene_Video_Player(ESceneDirectorServices* lpSceneDirector);
    ~Scene_Video_Player() override;

    void Init() override;
    void Check() override;
    void Draw() override;
    bool isGameScene() override { return false; }

    KVideo* getVideo() const { return _lpVideo; }
    bool isLeaving() const { return _bLeaving; }

private:
    void QueueSubtitles();
    void Leave();

    KGraphic* _lpPicture = nullptr;  // owned, empty
    KVideo* _lpVideo = nullptr;      // the picture bank's
    KSound* _lpSoundTrack = nullptr;  // the music bank's
    bool _bSubtitleShown[kSubtitleSlots] = {};
    EFont* _lpFont = nullptr;  // owned
    bool _bLeaving = false;
    const Cinematic* _lpCinematic = nullptr;
};
