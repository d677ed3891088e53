#pragma once
#include <string>

#include "game/scene/EScene.h"

class EFont;
class KGraphic;

// The cinematic close-up ("vignette_cinematic"): a world's prologue, or the credits,
// scrolling up over a picture under a mask, with its music. It leaves when the text has
// scrolled away or at a click: a world's prologue into the soul tunnel of that world, the
// credits back to the menu; any other additional name stays.
class Vignette_Cinematic : public EScene {
public:
    static constexpr float kStartY = 690;

    explicit Vignette_Cinematic(ESceneDirectorServices* lpSceneDirector);
    ~Vignette_Cinematic() override;

    void Init() override;
    void Check() override;
    void Logic() override;
    void Draw() override;
    bool isGameScene() override { return false; }

    // The strings-table id of the text for an additional name.
    static const char* TextIdFor(const std::string& szAdditionalName);
    float getScrollY() const { return _fScrollY; }
    bool isLeaving() const { return _bLeaving; }

private:
    void ShowPictures();
    void Leave();

    EFont* _lpFont = nullptr;       // owned: the scrolling text
    EFont* _lpCloseFont = nullptr;  // owned: the line inviting a click
    KGraphic* _lpMask = nullptr;    // the picture bank's
    float _fScrollY = kStartY;
    int _nTextHeight = 0;
    std::string _szText;
    bool _bLeaving = false;
};
