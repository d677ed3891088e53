#pragma once
#include <memory>
#include <string>

#include "game/scene/SceneObject.h"

class EFont;
class KEasedValue;

// A strings-table text of a scene, made from a "text" record: drawn word-wrapped in its box
// with its font, colour and alignment, turned with the whole view about the screen centre
// when it has a rotation, faded in and out by EScene::SetVisible. Main thread only.
class SceneObjectText : public virtual SceneObject {
public:
    explicit SceneObjectText(const char* szSceneName);
    ~SceneObjectText() override;

    // Starts hidden; the reader then sets the colour and calls SetVisible.
    void Init(const char* szName, const char* szTextId, const char* szFontName, int nFontSize, int nStyle, float x1,
              float x2, float y, float fRotation, int nFadeTime);
    // Fades from the opacity reached toward the colour's alpha (showing) or 0 (hiding).
    void SetVisible(bool bVisible);
    bool isVisible() const { return _bVisible; }
    float getOpacity() const;
    void Draw() override;

    std::string _strName;
    std::string _strText;
    int _nStyle = 0;  // 0 left, 1 right, 2 centred
    float _fRotation = 0;
    float _fX1 = 0, _fX2 = 0, _fY = 0;
    float _fRed = 0, _fGreen = 0, _fBlue = 0, _fAlpha = 0;
    int _nFadeTime = 0;
    bool _bVisible = false;
    std::unique_ptr<EFont> _lpFont;
    std::unique_ptr<KEasedValue> _lpAlpha;
};
