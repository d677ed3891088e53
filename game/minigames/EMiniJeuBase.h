#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "engine/core/KEasedValue.h"
#include "game/minigames/EMiniJeuHooks.h"
#include "game/minigames/EMiniJeuShared.h"
#include "game/scene/ESceneMiniGame.h"

class EFont;
class EParticleEffect;
class KGraphic;
class KTextFace;
class KSound;
class EMiniJeuPart;
class EDirectorHud;
class EDirectorNavigation;

enum EMiniJeuMode { MINIJEU_MODE_AUTO = 0, MINIJEU_MODE_SUBMIT = 1 };
enum EMiniJeuState {
    MINIJEU_STATE_NOTSTARTED = -1,
    MINIJEU_STATE_PLAYING = 0,
    MINIJEU_STATE_RESOLVED = 4,
    MINIJEU_STATE_FAILED = 5,
    MINIJEU_STATE_ENDED = 6
};
enum EMiniJeuHintLevel { MINIJEU_HINT_NONE = 0, MINIJEU_HINT_FIRST = 1, MINIJEU_HINT_SECOND = 2, MINIJEU_HINT_SKIP = 4 };
enum EMiniJeuNumber {
    MINIJEU_NONE = 0,
    MINIJEU_BONZAI = 6,
    MINIJEU_CUBES = 14,
    MINIJEU_POLTERGEIST = 50
};

// The base of every mini-game: mode, state, hint level, the game's texts, the won flag of
// its number in the global bank, the panel and the end sequence. The host scene drives it
// each frame through Check, Logic, Draw and UpdateEndSequence. One game lives at a time.
// A game keeps the hooks it is made with; its host gives it the director's roles it uses.
class EMiniJeuBase : public ESceneMiniGame {
public:
    explicit EMiniJeuBase(EMiniJeuHooks hooks = {});
    ~EMiniJeuBase() override;
    EMiniJeuBase(const EMiniJeuBase&) = delete;
    EMiniJeuBase& operator=(const EMiniJeuBase&) = delete;

    // Its host scene (SceneMiniJeu), which owns it from then on.
    EMiniGameHost* CreateHost(ESceneDirectorServices* lpDirector) override;
    // Called by the host that takes this game: the director's navigation (music, current
    // scene) and HUD (messages, pointer) this game uses from now on; null without a director.
    void TakeHost(EDirectorNavigation* lpNavigation, EDirectorHud* lpHud);

    // The game alive now, or null.
    static EMiniJeuBase* Current() { return _lpCurrent; }

    void LoadTexts(const char* szTextId);
    void SetRulesText(const char* szText);
    void SetMode(int nMode);
    void SetGameNumber(int nNumber, int nWinsNeeded);
    void SetResolved();
    bool TestResolved();
    // The skip of most games: a game not yet solved is solved and its win test run.
    void SkipToSolved();
    void Reset();
    bool UpdateEndSequence();
    void ShowHint(int nLevel);
    const char* GetHintText() const;
    void Check();
    void Logic();
    void Draw();
    // The key of the won flag of a game number.
    static std::string WonFlagKey(int nNumber);

    static void InitShared();
    // The same, a piece at a time in that order, for a caller that shows frames between them:
    // the pictures and texts, the success title, the failure title, then the titles' layers,
    // the stars and the button font (the assets are ready after the last).
    static constexpr int kSharedPieces = 4;
    static void InitSharedPiece(int nPiece);
    static void FreeShared();
    static void PreloadCommon();
    // The shared pictures PreloadCommon queues (in "pictures/", without their ".png").
    static std::span<const char* const> CommonPictures();
    // Renders the success and failure titles into their render targets and makes the
    // victory layers of their size (again after the device lost the targets).
    static void RenderTitles();
    // One title again, the failure title or the success title, without its layer (RenderTitles
    // renders the success title first).
    static void RenderTitle(bool bFail);
    // The victory layers of the titles' sizes, again.
    static void MakeLayers();
    // The text thickened by two pixels in the outline colour, then drawn in the text colour,
    // in a new render target two pixels larger on every side; null without a renderer.
    // The caller owns the picture.
    static KGraphic* RenderOutlinedText(const char* szText, KTextFace* lpFace, float fAlpha, float r1, float g1,
                                        float b1, float a1, float r2, float g2, float b2, float a2);

    // The largest font size from nStart down to nFloor at which measure(size) fits
    // fAvailable; nFloor when none does (the text is then clipped to the box).
    static int FitFontSize(const std::function<float(int)>& measure, int nStart, int nFloor, float fAvailable,
                           bool& bClipped);
    static constexpr int kRulesFontFloor = 10;

    // This game's hooks (and its host's); an empty one stands for the game's own.
    const EMiniJeuHooks& Hooks() const { return _hooks; }
    // Replaces this game's hooks (for a game made elsewhere, as the story makes them).
    void SetHooks(EMiniJeuHooks hooks) { _hooks = std::move(hooks); }
    static bool SharedReady() { return _shared.bReady; }
    static const EMiniJeuShared& Shared() { return _shared; }
    // Replaces the victory background the end screen draws; returns the one it replaced.
    static KGraphic* ReplaceVictoryBackground(KGraphic* lpPicture);
    // The end screens' clock starts again (the titles' pulse as on a first end screen).
    static void RestartEndScreenClock() { _shared.fEndScreenClock = 0; }

    // A game's picture: "pictures/" + name (+ "." + extension when it has none) from the
    // picture bank, waiting for it (through the live game's hooks when it has its own).
    // A missing picture logs its name, then ends the program.
    static KGraphic* GetPicture(const char* szName, const char* szExtension);
    // The same, null for a missing picture.
    static KGraphic* FindPicture(const char* szName, const char* szExtension);
    static void PlaySound(const char* szName);

    int GetState() const { return _nState; }
    int GetMode() const { return _nMode; }
    int GetHintLevel() const { return _nHintLevel; }
    // Set by the hint dialog and the skip zone as the player buys hints or the skip.
    void SetHintLevel(int nLevel) { _nHintLevel = nLevel; }
    int GetGameNumber() const { return _nGameNumber; }
    int GetGameFlags() const { return _nGameFlags; }
    const std::string& GetCaption() const { return _szCaption; }
    KGraphic* GetBackground() const { return _lpBackground; }
    int GetPlayAreaWidth() const { return _nPlayAreaWidth; }
    int GetRulesFontSize() const { return _nRulesFontSize; }
    float GetEndDuration() const { return _fEndDuration; }
    // The hint icon of level 1 or 2 on the panel (null before the shared assets).
    EMiniJeuPart* GetHintIcon(int nLevel) const { return nLevel == 1 ? _lpHintIcon1.get() : _lpHintIcon2.get(); }
    // Replaces the hint text of level 1 or 2.
    void SetHintText(int nLevel, const std::string& szText) { (nLevel == 1 ? _szHint1 : _szHint2) = szText; }
    // The attempt failed (a wrong answer judged by a part of the game).
    void SetFailed() { _nState = MINIJEU_STATE_FAILED; }
    // A rectangle of the screen.
    struct Area {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };
    // Where the end screen lays its title: the rectangle given to it (SetEndTitleArea), the
    // title centred in it and made smaller where it is narrower or lower than the title.
    Area EndTitlePlace() const;
    // The rectangle of the screen the end screen's title is laid on: a part of the game's own
    // picture that holds no caption (by default the whole screen, the title at its middle).
    void SetEndTitleArea(Area area) { _endTitleArea = area; }
    // The same as the end screen takes it: a game whose free part depends on its play (the
    // cells dug, the rows played) works it out here.
    virtual Area EndTitleArea() const { return _endTitleArea; }
    // The end screen's timer while it runs, else null.
    KEasedValue* GetEndCounter() const { return _lpEndCounter.get(); }
    // True from the win or the failure until the end screen is over.
    bool IsEnding() const { return _nState >= MINIJEU_STATE_RESOLVED && (_bEndScreenPending || _lpEndCounter); }
    bool IsSkipBarOnly() const { return _bSkipBarOnly; }
    // Only the skip bar instead of the panel (the poltergeist's host).
    void SetSkipBarOnly() { _bSkipBarOnly = true; }
    bool FailEnds() const { return _bFailEnds; }
    // True: a failure ends the game (as the story hosts some); false: it restarts the attempt.
    void SetFailEnds(bool bFailEnds) { _bFailEnds = bFailEnds; }
    // True: the game is drawn without its own pieces (background, scenery and panel only), so that a
    // frame with them and one without tell what the game draws from what the background shows.
    void SetPiecesHidden(bool bHidden) { _bHidePieces = bHidden; }
    // True: the end screen's title is left out of the frames (its clock still runs), so that
    // a frame with it and one without tell its letters from what lies under them.
    void SetEndTitleHidden(bool bHidden) { _bHideEndTitle = bHidden; }

protected:
    virtual void GameCheck() = 0;
    virtual void GameStart();
    virtual void GameLogic() = 0;
    virtual void GameDraw() = 0;
    virtual void GameDrawBeforeStart() {}
    virtual void GameDrawOverlay() {}
    // The scenery a game draws itself under its pieces (a background of its own, a tray),
    // which stays on screen while the pieces are hidden; GameDraw draws it too.
    virtual void GameDrawScenery() {}

public:
    virtual bool IsResolved() = 0;
    virtual void Resolve() = 0;
    // Levels 1 and 2 give the game's own hint (GameHint), 4 skips the game (GameSkip); any
    // other level is a programming error: logged with the game's name, then the assertion.
    virtual void GiveHint(int nLevel);
    virtual void GameReset() = 0;

protected:
    // The hint of level 1 or 2: the board made easier, the text shown, the game restarted
    // as the game wants. False for a game that has no hints (the level is then an error).
    virtual bool GameHint(int /*nLevel*/) { return false; }
    // The skip; most games are solved at once.
    virtual void GameSkip() { SkipToSolved(); }
    // The game's name in the log line of a wrong hint level: its class name.
    virtual std::string HintLogName() const;
    // The host has given the director's roles (TakeHost).
    virtual void GameHosted() {}
    // The director's roles from the host, null before it or without a director.
    EDirectorNavigation* Navigation() const { return _lpNavigation; }
    EDirectorHud* Hud() const { return _lpHud; }

    int _nMode = MINIJEU_MODE_AUTO;
    int _nState = MINIJEU_STATE_PLAYING;
    int _nHintLevel = MINIJEU_HINT_NONE;
    std::unique_ptr<KEasedValue> _lpEndCounter;
    KGraphic* _lpPanel = nullptr;
    std::unique_ptr<EMiniJeuPart> _lpHintIcon1, _lpHintIcon2;
    KSound* _lpEndSound = nullptr;
    KSound* _lpSuccessSound = nullptr;
    KSound* _lpFailSound = nullptr;
    // Set once the ending's sound has been chosen (the sound itself may be missing).
    bool _bEndAnnounced = false;
    int _nGameNumber = MINIJEU_NONE;
    // Flags of the second set of games; the base reads none of them.
    int _nGameFlags = 0;
    bool _bSkipBarOnly = false;
    bool _bShowEndScreen = true;
    bool _bEndScreenPending = true;
    bool _bFailOnWrongSubmit = true;
    bool _bFailEnds = false;
    bool _bHintQuery1Pending = true, _bHintQuery2Pending = true;
    float _fEndDuration = 3000;
    int _nBackgroundX = 0, _nBackgroundY = 0;
    Area _endTitleArea{0, 0, 1024, 768};
    int _nRulesFontSize = 17;
    float _fRulesX = 284, _fRulesY = 663, _fRulesWidth = 466, _fRulesHeight = 88;
    int _nWinsNeeded = 1;
    // The rules in the font size they were fitted to (null before the shared assets).
    std::unique_ptr<EFont> _lpRulesFont;

    // Of this game (a game owns its texts and play area).
    KGraphic* _lpBackground = nullptr;
    std::string _szCaption, _szRules, _szHint1, _szHint2, _szHintQuery1, _szHintQuery2;
    int _nPlayAreaX = 0, _nPlayAreaY = 0, _nPlayAreaWidth = 1024, _nPlayAreaHeight = 768;

    void SetState(int nState) { _nState = nState; }
    // The wider of the two parts of `whole` left of x1 and right of x2 (a thing that names
    // itself standing across it there), each kept nMargin pixels from that thing.
    static Area WiderSide(const Area& whole, float x1, float x2, float fMargin);
    void DrawBackground();
    void DrawInterface();
    void DrawEndScreen();
    static void MakeStars();
    static void FreeTitles();
    void DrawRules();

private:
    void showMessage(const char* szText);

    bool _bHidePieces = false;
    bool _bHideEndTitle = false;
    EMiniJeuHooks _hooks;
    EDirectorNavigation* _lpNavigation = nullptr;
    EDirectorHud* _lpHud = nullptr;

    static EMiniJeuBase* _lpCurrent;
    static EMiniJeuShared _shared;
};
