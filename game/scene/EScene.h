#pragma once
#include <memory>
#include <string>

class ESceneDirectorServices;
class KEasedValue;
class KGraphic;
class KSound;
class SceneObjectAnimation;
class SceneObjectImage;
class SceneObjectParticleEmitter;
class SceneObjectText;
struct EObjectContainerNode;
namespace scenefile {
struct ImageRecord;
struct EmitterRecord;
struct TextRecord;
struct AnimeRecord;
struct SceneRecord;
}  // namespace scenefile

// Fade states of a scene, written by the director when it shows or leaves it.
enum ESceneFadeState : int {
    SCENEFADE_NONE = 0,
    SCENEFADE_IN = 1,
    SCENEFADE_OUT = 2,
};

// The base class of every scene, close-up and menu. A scene is built by the director's
// factory, filled from its ".scn" file (parseSceneFile: the objects go into the object
// container under the scene's id, in file order), then driven by the director: Check once a
// frame for the pointer, Logic once per 10 ms tick, Draw once a frame. The base handles the
// fades, the hover and the clicks of the scene's objects (info line, pointer shape, exits,
// info voice-overs, items used on objects) and gives location classes their scripting
// operations. Main thread only.
class EScene {
public:
    // The director is what the scene calls back (see ESceneDirectorServices); may be null
    // only where no director exists (tests, tools).
    explicit EScene(ESceneDirectorServices* lpSceneDirector);
    EScene(const EScene&) = delete;
    EScene& operator=(const EScene&) = delete;

    // The fourteen virtual operations, in the order of their slots. Subclasses that only add
    // to Check, Logic or Draw call the base operation from their own.
    virtual ~EScene();
    virtual void Init();
    virtual bool canLeave();
    virtual void Close();
    virtual void Check();
    virtual void Logic();
    virtual void Draw();
    virtual bool ObjectClicked(const std::string& szObjectName, float x, float y);
    virtual bool ObjectOver(const std::string& szObjectName, float x, float y);
    virtual bool ItemUsed(const std::string& szItemName, const std::string& szObjectName);
    virtual void MiniGameDone(const std::string& szGameName, bool bIsResolved);
    virtual void Callback(const std::string& szParam);
    virtual bool isGameScene();
    virtual std::string getDebugHelp();

    // ---- identity
    std::string GetName() const { return _strName; }
    void SetName(const std::string& szName) { _strName = szName; }
    std::string GetAdditionalName() const { return _strAdditionalName; }
    void SetAdditionalName(const std::string& szName);
    std::string GetUniverse() const { return _strUniverse; }
    void SetUniverse(const std::string& szUniverse) { _strUniverse = szUniverse; }
    // Makes the scene a close-up: it fades through its own opacity over the scene behind.
    void SetVignetteMode(bool bVignette);
    // The opacity the director draws a close-up with (1 when not fading).
    float GetFadeBlend() const;
    void PlaySoundDesign();
    void PlayWalkSound();

    // ---- objects, by exact name over the whole container, the oldest first
    SceneObjectImage* GetImageObject(const std::string& szName);  // images and zones only
    // The first object of that name, when it is of the kind asked; null when there is none.
    // One of another kind is a damaged scene file (NoteDamagedFile) and gives null too.
    SceneObjectText* GetTextObject(const std::string& szName);
    SceneObjectParticleEmitter* GetEmitterObject(const std::string& szName);
    SceneObjectAnimation* GetAnimationObject(const std::string& szName);
    // Top-left corner (truncated), optionally plus half the size. An object the scene does
    // not have is a damaged scene file (NoteMissingObject): (0, 0) and false.
    bool GetObjectPosition(const std::string& szName, int& x, int& y, bool bCenterX, bool bCenterY);
    // The right and bottom margins of the active rectangle; the caller tests x - 10 <= mx.
    static bool HitTest(int mx, int my, float x, float y, int w, int h);
    // The image object of this scene that a click at (mx, my) reaches: the newest one shown
    // and enabled whose active rectangle holds the point; null when none does.
    SceneObjectImage* HitSearch(int mx, int my);
    // The info line: the prefix, then " " and the strings-table text of the id (without its
    // "[n]" part), else of "mo_" + the id, when one exists; cut to 255 characters.
    void SetInfoText(const char* szPrefix, const char* szTextId);

    // ---- scripting (locations, sequencer steps, director)
    void SetVisible(const std::string& szName, bool bVisible, bool bImmediate = false);
    void MoveObject(const std::string& szName, float dx, float dy);
    void StartEmitter(const std::string& szName);
    void StopEmitter(const std::string& szName);
    void StartAnimation(const std::string& szName);
    void StopAnimation(const std::string& szName);
    void SetupItem(const std::string& szObjectName);
    void PickupItem(const std::string& szObjectName, const std::string& szItemName);
    void PickupItemDirect(const std::string& szObjectName, const std::string& szItemName, int nParts);

    // ---- scene file
    // Fills the scene from its file. False when the file could not be read (missing, or over
    // the scene parser's size limit: the scene then has no objects), when it holds no record
    // at all (empty, or not a scene file), or when a record lacks a key it needs (that record
    // is left out).
    bool parseSceneFile(const char* szPath);
    // The scene's file cannot give what its place asks for: it could not be read, or an object
    // the place names is not in it. The director is told once for the scene (the box of a
    // scene that cannot be loaded, naming the file); the scene carries on without it.
    void NoteDamagedFile();
    // Logs the object that the asker (a log prefix) looked for in vain, and NoteDamagedFile.
    void NoteMissingObject(const char* szAsker, const std::string& szName);
    static bool GetStringToken(const char* szKey, const std::string& line, std::string& out);
    static int GetIntToken(const char* szKey, const std::string& line);
    static float GetFloatToken(const char* szKey, const std::string& line, float fDefault);
    static bool GetBoolToken(const char* szKey, const std::string& line, bool bDefault);

    // ---- members (the director reads and writes them)
    std::string _strName;
    std::string _strAdditionalName;
    std::string _strUniverse;
    ESceneDirectorServices* _lpSceneDirector = nullptr;
    int _nFadeState = SCENEFADE_NONE;
    std::unique_ptr<KEasedValue> _lpFadeIn;
    std::unique_ptr<KEasedValue> _lpFadeOut;
    bool _bBlendFade = false;
    bool _bShowSceneBehind = false;
    char _szOverObject[256] = {};
    char _szInfoText[256] = {};
    char _szWalkSound[256] = {};
    char _szSoundDesign[256] = {};
    KSound* _lpSoundDesign = nullptr;  // the music bank's
    KGraphic* _lpVeil = nullptr;       // owned; only filled with the black veil

private:
    bool _bDamageNoted = false;  // NoteDamagedFile has told the director
    EObjectContainerNode* FindOfKind(const std::string& szName, int nType, const char* szKind);
    void Hover(SceneObjectImage* lpObject, float x, float y);
    void LeaveHover();
    void Click(SceneObjectImage* lpObject, int mx, int my, float x, float y);
    void ApplySceneRecord(const scenefile::SceneRecord& record);
    void CreateImage(const scenefile::ImageRecord& record);
    void CreateEmitter(const scenefile::EmitterRecord& record);
    void CreateText(const scenefile::TextRecord& record);
    void CreateAnimation(const scenefile::AnimeRecord& record);
};
