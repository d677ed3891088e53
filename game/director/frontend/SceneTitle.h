#pragma once
#include <memory>

#include "game/scene/EScene.h"

class EFont;

// The title card ("title") shown after the opening video: two lines of text over the
// picture for 5 seconds, then the first scene of the story, "house_out".
class SceneTitle : public EScene {
public:
    explicit SceneTitle(ESceneDirectorServices* lpSceneDirector);
    ~SceneTitle() override;

    void Init() override;
    void Draw() override;
    bool isGameScene() override { return false; }

private:
    EFont* _lpFont = nullptr;  // owned
    std::unique_ptr<KEasedValue> _lpTimer;
    bool _bLeaving = false;
};
