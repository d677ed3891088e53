#pragma once
#include <memory>

#include "game/scene/SceneObject.h"

class EParticleEffect;
class EDirectorNavigation;
class ESmartImage;
class KEasedValue;
class KGraphic;
class KVideo;

// A scene picture, picture sequence or video shown through a smart image, or an invisible
// zone (no smart image), made from an "image" or "zone" record of a scene file: what the
// pointer hits, with its visibility fades, exit data, pointer shape, info voice-over, the
// inventory picture of an item to pick up and the glitch sparkle. Made by the scene-file
// reader in the order construction, Init, SetMousePointer, SetExit (exits only),
// SetInfoText. Main thread only.
class SceneObjectImage : public virtual SceneObject {
public:
    // lpNavigation: the director of the scene that makes it (its story modes hide the
    // sparkle), or null.
    explicit SceneObjectImage(const char* szSceneName, EDirectorNavigation* lpNavigation = nullptr);
    ~SceneObjectImage() override;

    // Fades in or out (over the smart image's fade time); hidden objects are not hit.
    virtual void SetVisible(bool bVisible);
    virtual ESmartImage* GetSmartImage();
    void Draw() override;
    void Logic() override;

    // Set-up from the scene file. szBaseFolder is null or empty for "pictures/".
    void Init(const char* szType, const char* szFile, const char* szName, int nbFrame, bool bFade, int nFade,
              float x, float y, int nWidth, int nHeight, bool bVisible, bool bDisable, bool bHalo, float fHaloSpeed,
              bool bLoop, float fMaxBlend, const char* szInvImage, const char* szBaseFolder);
    void SetMousePointer(const char* szPointer);
    void SetExit(bool bDoor, const char* szDestination, bool bWalkTo, bool bWalkBack);
    void SetInfoText(const char* szTextId);

    // The current top-left corner: the smart image's move position while it moves, else
    // its position, else (a zone) the object's own.
    float GetX();
    float GetY();
    void SetPosition(float x, float y);

    // Starts the glitch sparkle (only with the glitch flag, never for "back").
    void StartGlitch();

    // The position from the scene file, and the object's own position (the zone's, and the
    // smart image's when last placed), which a move under way does not change.
    float GetStartX() const { return _fStartX; }
    float GetStartY() const { return _fStartY; }
    float GetBaseX() const { return _fX; }
    float GetBaseY() const { return _fY; }
    void SetBaseX(float x) { _fX = x; }
    void SetBaseY(float y) { _fY = y; }
    int GetWidth() const { return _nWidth; }
    int GetHeight() const { return _nHeight; }

    // The smart image for a picture made elsewhere than in the picture bank; replaces the one
    // there is.
    void SetSmartImage(std::unique_ptr<ESmartImage> lpImage);

    const char* GetFile() const { return _szFile; }
    const char* GetInvImage() const { return _szInvImage; }
    void SetInvImage(const char* szInvImage);
    bool IsVisible() const { return _bVisible; }
    bool IsDisabled() const { return _bDisable; }
    bool IsExit() const { return _bExit; }
    bool IsExitDoor() const { return _bExitDoor; }
    bool IsExitWalkTo() const { return _bExitWalkTo; }
    bool IsExitWalkBack() const { return _bExitWalkBack; }
    const char* GetDestination() const { return _szDestination; }
    bool HasInfoText() const { return _bHasInfoText; }
    const char* GetInfoTextId() const { return _szInfoTextId; }
    const char* GetMousePointer() const { return _szMousePointer; }

    // The glitch flag (set before Init), the delay before an item's sparkle and the sparkle.
    bool HasGlitch() const { return _bGlitch; }
    void SetGlitch(bool bGlitch) { _bGlitch = bGlitch; }
    KEasedValue* GetSparkleTimer() const { return _lpSparkleTimer.get(); }
    EParticleEffect* GetSparkle() const { return _lpSparkle.get(); }

    // The picture bank's picture or video the smart image shows.
    KGraphic* GetGraphic() const { return _lpGraphic; }
    KVideo* GetVideo() const { return _lpVideo; }

private:
    float _fStartX = 0, _fStartY = 0;
    float _fX = 0, _fY = 0;
    int _nWidth = 0, _nHeight = 0;
    char _szFile[1024] = {};
    char _szType[256] = {};
    char _szInvImage[260] = {};
    std::unique_ptr<ESmartImage> _lpSmartImage;  // null for a zone
    bool _bVisible = false;
    bool _bDisable = false;
    bool _bHalo = false;
    bool _bExit = false;
    bool _bExitDoor = false, _bExitWalkTo = false, _bExitWalkBack = false;
    char _szDestination[256] = {};
    bool _bHasInfoText = false;
    char _szInfoTextId[256] = {};
    char _szMousePointer[256] = {};
    bool _bGlitch = false;
    std::unique_ptr<KEasedValue> _lpSparkleTimer;  // delay before an item's sparkle
    std::unique_ptr<EParticleEffect> _lpSparkle;
    KGraphic* _lpGraphic = nullptr;  // the picture bank's, for a plain picture
    KVideo* _lpVideo = nullptr;      // the picture bank's, for a video
    EDirectorNavigation* _lpNavigation = nullptr;  // the scene's director, or null
};
