#pragma once
#include <memory>

#include "engine/core/KEasedValue.h"
#include "game/sequencer/ESequenceBase.h"

class KVideo;

// A full-screen video with its music: it fades in over 2 s, fades out over the last half
// second (or from where it stands after a press) and pauses when the step goes. Without a
// video it is over at once. Full screen while it runs.
class ESequenceGotoVideo : public ESequenceBase {
public:
    static constexpr int kNameSize = 256;

    ESequenceGotoVideo(ESceneDirectorServices* lpSceneDirector, const char* szVideo, const char* szMusic);
    ~ESequenceGotoVideo() override;

    void Check() override;
    void Draw() override;
    bool isFinished() override;
    void Start() override;
    bool isFullScreen() override { return true; }

    // The video of the picture bank for that name, a leading "videos/" removed; scenes call
    // it with bPreload to have a video opened before its step is queued.
    static KVideo* LoadVideo(const char* szVideo, bool bPreload);

    KVideo* _lpVideo = nullptr;  // the picture bank's
    char _szMusic[kNameSize] = {};
    std::unique_ptr<KEasedValue> _lpFadeIn, _lpFadeOut;

private:
    float Opacity();
};
