#pragma once
#include "game/scene/EScene.h"

class KSound;

// The splash screens ("title_splashscreen"), the first scene of the run: the splash music
// once, the pictures "splash2" to "splash4" one after the other, then the loading screen
// after 8 seconds or at the first click.
class Scene_Title_Splashscreen : public EScene {
public:
    explicit Scene_Title_Splashscreen(ESceneDirectorServices* lpSceneDirector) : EScene(lpSceneDirector) {}

    void Init() override;
    void Check() override;
    void Close() override;
    bool isGameScene() override { return false; }

private:
    KSound* _lpMusic = nullptr;  // the music bank's; may be null
};
