// ESceneDirector: construction, destruction and the small services the scenes ask for.
#include "game/director/ESceneDirector.h"
#include "game/director/ESceneDirectorHud.h"

#include "engine/core/KEasedValue.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "engine/ui/KUIElement.h"
#include "game/player/EEnergyFlame.h"
#include "game/assets/EFont.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EParticleEffect.h"
#include "game/player/UserProfileMgt.h"
#include "game/assets/EBankSceneHooks.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/director/EMusicArranger.h"
#include "game/scene/EObjectContainer.h"
#include "game/assets/EResourceError.h"
#include "game/scene/EScene.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/sequencer/ETaskListBanner.h"
#include "game/assets/ESmartImage.h"
#include "game/player/EInventoryItem.h"
#include "game/player/EInventory.h"
#include "game/player/EMap.h"
#include "game/director/EPanelDirectorLink.h"
#include "game/player/ENotebook.h"

// The constructor asserts this is null before setting it, and the destructor resets it last, so at
// most one director exists at a time.
ESceneDirector* SCENEDIRECTOR = nullptr;

namespace {

// What the player's panels ask of the director, while it exists.
EPanelDirectorLink g_panelLink;

// Loads a PNG from the pictures folder through the image bank, with the three flags passed as they
// stand; hudImage allows for a null result.
KGraphic* hudPicture(const char* szName) { return EImageBank::getImage(szName, "png", false, false, false, "pictures/"); }

// A hidden HUD picture; a negative y puts its bottom on the screen's bottom row.
ESmartImage* hudImage(const char* szName, float x, float y, int nFadeMs) {
    KGraphic* lpPicture = hudPicture(szName);
    // Example: a picture 96 pixels high gets y 768 - 96 = 672, and a missing picture gets y 768.
    if (y < 0) y = 768 - (lpPicture ? lpPicture->getHeight() : 0);
    return new ESmartImage(lpPicture, x, y, 1, false, true, nFadeMs);
}

// Serves the image bank as its isTopSceneSettled hook.
bool topSceneSettled() {
    EScene* lpTop = SCENEDIRECTOR ? SCENEDIRECTOR->getTopScene() : nullptr;
    // False with no director or no top scene, and false during a fade-in or fade-out; true only in
    // SCENEFADE_NONE.
    return lpTop && lpTop->_nFadeState == SCENEFADE_NONE;
}

// The constructor loads these into _lpPointerPictures in this order, one per index up to
// kPointerCount (11), so the list must hold exactly that many names.
const char* const kPointerNames[ESceneDirector::kPointerCount] = {
    "arrow_point", "arrow_walk", "arrow_walkback", "arrow_door", "arrow_action", "arrow_look",
    "arrow_info",  "arrow_talk", "arrow_take",     "arrow_wait", "arrow_puzzle"};

// The name of a HUD picture and its place; hudImage rewrites only a negative y, so a y of 0 stays
// 0.
struct PortraitSpec {
    const char* szName;
    float x, y;
};
// In EPortrait order.
const PortraitSpec kPortraits[ESceneDirector::PORTRAIT_COUNT] = {
    {"character_ihm_house", 19, 612},        {"character_ihm_house_dialog", 0, 0},
    {"character_ihm_universe_dialog", 0, 0}, {"character_ihm_island", 0, 608},
    {"character_ihm_japan", 3, 606},         {"character_ihm_inca", 0, 555},
    {"character_ihm_egypt", 11, 623},        {"character_ihm_middleage", 12, 616},
    {"character_ihm_hell", 26, 634},         {"dialog_cache", 0, 640}};

// A map zone, by scene name, with its position and size, handed unchanged to the map's AddZone.
struct ZoneSpec {
    const char* szName;
    int x, y, w, h;
};
// The array's size comes from its initializer, and CreateMapContent registers the zones in this
// order.
const ZoneSpec kMapZones[] = {
    {"house_livingroom", 335, 550, 160, 155}, {"hall", 495, 488, 93, 215},
    {"house_diningroom", 585, 555, 180, 145}, {"basement", 660, 450, 105, 105},
    {"kitchen", 588, 360, 175, 90},           {"corridor", 495, 360, 95, 130},
    {"house_attic", 330, 405, 85, 138},       {"house_atticdoor", 332, 330, 60, 50},
    {"firstfloor", 330, 290, 260, 40},        {"closet", 420, 388, 75, 60},
    {"house_room2", 334, 183, 157, 110},      {"bathroom", 490, 183, 100, 110},
    {"egypt_land", 620, 228, 133, 105},       {"egypt_mazeentry", 682, 161, 65, 60},
    {"egypt_keyroom", 600, 161, 65, 60},      {"egypt_maze", 552, 87, 133, 60},
    {"egypt_tomb", 317, 67, 130, 95},         {"island_beach", 800, 617, 152, 80},
    {"island_dive", 775, 540, 100, 60},       {"island_creek", 885, 535, 100, 70},
    {"island_cave", 840, 479, 60, 60},        {"inca_mainscreen", 187, 600, 120, 100},
    {"inca_stairs", 205, 492, 70, 100},       {"inca_passage", 130, 451, 60, 140},
    {"inca_final", 116, 348, 105, 110},       {"japan_mainscreen", 790, 380, 100, 90},
    {"japan_garden", 790, 300, 100, 80},      {"japan_bedroom", 795, 220, 85, 65},
    {"middleage_mainscreen", 195, 175, 100, 90}, {"middleage_cloister", 205, 65, 75, 95},
    {"middleage_stairs", 100, 67, 83, 50},    {"middleage_jail", 105, 185, 65, 75},
    {"egypt_boatroom", 452, 72, 85, 85},
};

}  // namespace

// ---- Construction -------------------------------------------------------------------------

ESceneDirector::ESceneDirector() {
    // The global is set first, before any part is built, and the panel link is connected so that
    // the panels' requests reach this director.
    K_ASSERT(SCENEDIRECTOR == nullptr);
    SCENEDIRECTOR = this;
    EPanelHost::connectDirector(&g_panelLink);

    _lpMusicArranger = new EMusicArranger();
    _lpRectGraphic = createRendererGraphic();
    CreateHudPictures();
    // One cursor picture per kPointerNames entry, by index.
    for (int i = 0; i < kPointerCount; i++) _lpPointerPictures[i] = hudPicture(kPointerNames[i]);
    CreatePortraits();

    // The game starts with the plain arrow.
    SetMousePointer(POINTER_POINT);
    _lpInfoFont = EFontBank::getFont("tahoma.ttf", 12);
    // Until this exists, getZoomValue answers 1.
    _lpZoom = new KEasedValue();
    _lpSceneSequencer = new ESceneSequencer(this);
    _lpInventory = new EDirectorInventory();
    _lpTrailEffect = new EParticleEffect(0, 0);
    _lpTrailEffect->SetPicture("particule-etoile2");
    _lpTrailEffect->_nStyle = 1;
    _lpTrailEffect->_nParticlesPerEmission = 4;
    // The notebook gets MakeNewObjectiveBanner to make its objective banners.
    _lpNotebook = new EDirectorNotebook(MakeNewObjectiveBanner);
    _lpMap = new EDirectorMap();
    // Needs _lpMap, so it follows the map's creation.
    CreateMapContent();

    _lpHud = new ESceneDirectorHud();
    // Built directly rather than through hudImage, because its y of 657 is fixed, not
    // bottom-aligned; it fades in 500 ms.
    _lpDiaryPicture = new ESmartImage(hudPicture("ihm_diary_open"), 126, 657, 1, false, true, 500);
    CreateEffects();

    // The image bank gets two callbacks; the destructor replaces them with an empty set before the
    // parts they read are deleted.
    EBankSceneHooks hooks;
    hooks.isTopSceneSettled = &topSceneSettled;
    hooks.isPictureShown = &EObjectContainer::isPictureShown;
    SetBankSceneHooks(hooks);
}

void ESceneDirector::CreateHudPictures() {
    // The main bar is bottom-aligned by the -1 y and fades in 250 ms.
    _lpIHMPicture = hudImage("ihm_main", 0, -1, 250);
    static const char* const kPentacleNames[kPentacleCount] = {"ihm_pentacle",        "ihm_pentacle_blue",
                                                               "ihm_pentacle_purple", "ihm_pentacle_yellow",
                                                               "ihm_pentacle_red",    "ihm_pentacle_green"};
    for (int i = 0; i < kPentacleCount; i++) {
        // Every pentacle layer is placed at x 1024, bottom-aligned, with a 250 ms fade.
        _lpPentacles[i] = hudImage(kPentacleNames[i], 1024, -1, 250);
        // The blue, purple, yellow and red overlays flicker.
        if (i >= 1 && i <= 4) {
            // Only indices 1 to 4 get the glitch, with a step of 0.01 toward 0.5; indices 0 and 5
            // stay steady.
            _lpPentacles[i]->setGlitch(true);
            _lpPentacles[i]->setGlitchStep(0.01f);
            _lpPentacles[i]->setGlitchTarget(0.5f);
        }
    }
}

void ESceneDirector::CreatePortraits() {
    // Index i is the EPortrait value, so kPortraits must list the pictures in enum order; each
    // fades in 500 ms.
    for (int i = 0; i < PORTRAIT_COUNT; i++)
        _lpPortraits[i] = hudImage(kPortraits[i].szName, kPortraits[i].x, kPortraits[i].y, 500);
}

void ESceneDirector::CreateMapContent() {
    _lpMap->SetBackground("map/house_map_house");
    _lpMap->SetCross("map/house_map_cross");
    struct UniverseSpec {
        const char* szName;
        int x, y;
    };
    static const UniverseSpec kUniverses[] = {
        {"inca", 109, 346}, {"japan", 720, 206}, {"middleage", 88, 53}, {"island", 693, 484}, {"egypt", 298, 55}};
    for (const UniverseSpec& universe : kUniverses) {
        // For "inca" the names are map/house_map_universe_inca and
        // map/house_map_universe_inca_noVisited.
        const std::string visited = std::string("map/house_map_universe_") + universe.szName;
        // The temporary made by visited + "_noVisited" lives until the full expression ends, so
        // its c_str stays valid for the whole AddUniverse call.
        _lpMap->AddUniverse(universe.szName, visited.c_str(), (visited + "_noVisited").c_str(), universe.x,
                            universe.y);
    }
    for (const ZoneSpec& zone : kMapZones) _lpMap->AddZone(zone.szName, zone.x, zone.y, zone.w, zone.h);
}

void ESceneDirector::CreateEffects() {
    _lpMessageEffect = new EParticleEffect(0, 0);
    // After a failed load the error box is shown, but the effect is still configured and kept.
    if (!_lpMessageEffect->SetPicture("particule-etoile2")) ShowResourceErrorBox("SmallStar.png");
    _lpMessageEffect->_nStyle = EPARTICLE_FLAKE;
    _lpMessageEffect->_fLife = 0.8f;
    _lpMessageEffect->_nParticlesPerEmission = 2;
    // Emits along the horizontal line from (160, 250) to (860, 250); the last argument, 10, is
    // passed as it stands.
    _lpMessageEffect->AddSource(160, 250, 860, 250, 10);

    _lpDiaryEffect = new EParticleEffect(0, 0);
    if (!_lpDiaryEffect->SetPicture("particule-etoile2")) ShowResourceErrorBox("particle.png");
    _lpDiaryEffect->_nStyle = EPARTICLE_FLAKE;
    _lpDiaryEffect->_fLife = 0.8f;
    _lpDiaryEffect->_nParticlesPerEmission = 1;
    // A short source at y 720, from x 173 to 218, which is in the bar area below kHudTop (672).
    _lpDiaryEffect->AddSource(173, 720, 218, 720, 5);
}

// ---- Destruction --------------------------------------------------------------------------

ESceneDirector::~ESceneDirector() {
    KPlatform::writeLog("ESceneDirector::~ESceneDirector() -- Start");
    // Only a game scene records where to resume, and this is done before the scene is deleted,
    // because GetAdditionalName reads it.
    if (_lpSceneCurrent && _lpSceneCurrent->isGameScene()) {
        EGlobalBank::addValue("__lastscene__", _names.current(), false);
        EGlobalBank::addValue("__lastadditionalname__", _lpSceneCurrent->GetAdditionalName().c_str(), false);
    }
    // The queue goes first: its steps refer to the scenes.
    _lpSceneSequencer->Purge();
    // Deleted topmost first: mini-game host, then close-up, then current scene. Each pointer is
    // nulled, so getTopScene and the accessors see no scene during the rest of the teardown.
    delete _lpMiniGameScene;
    _lpMiniGameScene = nullptr;
    delete _lpVignetteCurrent;
    _lpVignetteCurrent = nullptr;
    delete _lpSceneCurrent;
    _lpSceneCurrent = nullptr;
    // Saved after the scenes are gone and before the notebook itself is deleted.
    _lpNotebook->SaveDiary();
    SaveProfile();

    // Drops the bank hooks the constructor set before the parts they read are deleted.
    SetBankSceneHooks({});
    ClearEnergyFlames();
    delete _lpIHMPicture;
    // Entries that were never filled are null, and deleting them does nothing.
    for (ESmartImage* lpImage : _lpPentacles) delete lpImage;
    for (ESmartImage* lpImage : _lpPortraits) delete lpImage;
    delete _lpDiaryPicture;
    delete _lpMousePointer;
    delete _lpInfoFont;
    delete _lpRectGraphic;
    delete _lpZoom;
    delete _lpShake;
    delete _lpTrailEffect;
    delete _lpDiaryEffect;
    delete _lpMessageEffect;
    delete _lpHud;
    delete _lpMusicArranger;
    delete _lpSceneSequencer;
    delete _lpTravellingItem;
    _lpTravellingItem = nullptr;
    delete _lpHandItem;
    _lpHandItem = nullptr;
    delete _lpInventory;
    delete _lpNotebook;
    delete _lpMap;
    KPlatform::writeLog("ESceneDirector::~ESceneDirector() -- End");
    // The link is disconnected and the global cleared last, the reverse of the constructor setting
    // them first.
    EPanelHost::connectDirector(nullptr);
    SCENEDIRECTOR = nullptr;
}

// ---- Services ------------------------------------------------------------------------------

EDirectorInventory* ESceneDirector::getInventory() {
    // Valid from construction until the destructor deletes it.
    K_ASSERT(_lpInventory != nullptr);
    return _lpInventory;
}

// Null when nothing is held; otherwise the string is valid only while that held item exists and
// its name is unchanged.
const char* ESceneDirector::getHandItemName() { return _lpHandItem ? _lpHandItem->_szItemName.c_str() : nullptr; }

void ESceneDirector::SetUniverseVisited(const char* szUniverse, bool bVisited) {
    _lpMap->SetUniverseVisited(szUniverse, bVisited);
}

void ESceneDirector::VoiceOver(const char* szId, const char* szText, const char* szVoice, int nStyle) {
    _lpSceneSequencer->VoiceOver(szId, szText, szVoice, nStyle);
}

void ESceneDirector::PickupItem(const char* szItemName, float x, float y, int nParts) {
    // The sequencer's first argument is passed as null.
    _lpSceneSequencer->PickupItem(nullptr, szItemName, x, y, nParts);
}

// Precedence: mini-game host, then close-up, then current scene; null when none is open.
EScene* ESceneDirector::getTopScene() const {
    if (_lpMiniGameScene) return _lpMiniGameScene;
    if (_lpVignetteCurrent) return _lpVignetteCurrent;
    return _lpSceneCurrent;
}

// Answers 1 when the zoom value does not exist.
float ESceneDirector::getZoomValue() const { return _lpZoom ? _lpZoom->getValue() : 1.0f; }

// Ignores any mini-game host: this answers the close-up or the current scene.
EScene* ESceneDirector::getViewScene() const { return _lpVignetteCurrent ? _lpVignetteCurrent : _lpSceneCurrent; }

// False for null; otherwise the scene's own fade-in counter decides.
bool ESceneDirector::isFadeInDone(EScene* lpScene) { return lpScene && lpScene->_lpFadeIn->isCompleted(); }

// False for null; otherwise the scene's fade-out counter decides.
bool ESceneDirector::isFadeOutDone(EScene* lpScene) { return lpScene && lpScene->_lpFadeOut->isCompleted(); }

// False before the bar picture exists.
bool ESceneDirector::isIHMShown() const { return _lpIHMPicture && _lpIHMPicture->isVisible(); }

// Collects the portraits drawn now, by their picture's name and place.
std::vector<ESceneDirector::DrawnPortrait> ESceneDirector::getDrawnPortraits() const {
    std::vector<DrawnPortrait> drawn;
    // Answers empty while a mini-game host is open.
    if (_lpMiniGameScene) return drawn;
    // Any alpha above 0 counts, so portraits still fading in or out are listed; the order is
    // EPortrait order, and the names come from kPortraits.
    for (int i = 0; i < PORTRAIT_COUNT; i++)
        if (_lpPortraits[i] && _lpPortraits[i]->getAlpha() > 0)
            drawn.push_back({kPortraits[i].szName, _lpPortraits[i]->getX(), _lpPortraits[i]->getY()});
    return drawn;
}
