/*
 * Plays one cinematic from a fixed table as a scene. The scene's additional name picks the entry,
 * which gives the video, the soundtrack, the rectangle the video is stretched into and the scene
 * to go to next. Init opens and starts the video and the music. Draw presents each frame, shows
 * the close hint after kCloseAfterSeconds and queues subtitles for two cinematics. Leave is
 * reached when both video and soundtrack have ended, or on a click once the hint time has passed.
 * It stops the video and moves on, directly through the director or queued on the sequencer, and a
 * guard flag makes it act only once.
 */
#include "game/director/Scene_Video_Player.h"

#include "engine/core/KPlatform.h"
#include "engine/media/KSound.h"
#include "engine/media/KVideo.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "engine/render/KWindow.h"
#include "game/player/DrawOutlinedText.h"
#include "game/assets/EFont.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EMusicBank.h"
#include "game/assets/EPointer.h"
#include "game/director/ESceneDirector.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/director/frontend/FrontEndHelpers.h"

namespace {

using Cinematic = Scene_Video_Player::Cinematic;

// Each entry lists its name, video, soundtrack, next scene, that scene's additional name, whether
// the move is queued, and the target rectangle. For example, TUNNEL("inca", "inca_mainscreen",
// "arrival") names "soul_tunnel_inca", plays the shared soul_tunnel video with the tunnel
// soundtrack, and goes to inca_mainscreen with "arrival".
#define TUNNEL(name, next, add) {"soul_tunnel_" name, "soul_tunnel", "tunnel", next, add, false, 0, 75, 1024, 664}
const Cinematic kCinematics[] = {
    {"intro", "intro", "intro_speech1", "house_out", "", false, 0, 75, 1024, 664},
    TUNNEL("island", "island_beach", "arrival"),
    TUNNEL("inca", "inca_mainscreen", "arrival"),
    TUNNEL("japan", "japan_mainscreen", "arrival"),
    TUNNEL("middleage", "middleage_mainscreen", "arrival"),
    TUNNEL("egypt", "egypt_land", "arrival"),
    TUNNEL("hell", "hell_mainscreen", ""),
    TUNNEL("backisland", "house_diningroom", "backfrombeyond"),
    TUNNEL("backinca", "house_livingroom", "backfrombeyond"),
    TUNNEL("backjapan", "basement", "backfrombeyond"),
    TUNNEL("backmiddleage", "house_room2", "backfrombeyond"),
    TUNNEL("backegypt", "bathroom", "backfrombeyond"),
    TUNNEL("backhell", "house_attic", "backfrombeyond"),
    {"styx", "hell_styx1", "crossstyx", "hell_door", "", false, 0, 0, 1024, 768},
    {"theend", "theend", "theend", "vignette_cinematic", "credits", true, 0, 166, 1024, 552},
    {"dream", "dream", "dream_sd", "title", "", true, 0, 116, 1024, 652},
};
#undef TUNNEL

// The subtitles: from the time in seconds on, the text id, once each.
struct Subtitle {
    // Compared with the video's own play time, not with the time since the scene opened.
    double fTime;
    const char* szTextId;
};
const Subtitle kTheEnd[] = {{11, "THEEND_SPEECH_1"}, {20, "THEEND_SPEECH_2"}, {24, "THEEND_SPEECH_3"},
                            {27, "THEEND_SPEECH_4"}, {32, "THEEND_SPEECH_5"}, {36, "THEEND_SPEECH_6"},
                            {41, "THEEND_SPEECH_7"}};
const Subtitle kDream[] = {{0, "INTRO_SPEECH_1"},   {2.5, "INTRO_SPEECH_2"}, {22, "INTRO_SPEECH_3"},
                           {28, "INTRO_SPEECH_5"},  {35, "INTRO_SPEECH_6"},  {43, "INTRO_SPEECH_7"},
                           {51, "INTRO_SPEECH_8"},  {56, "INTRO_SPEECH_9"},  {59, "INTRO_SPEECH_10"},
                           {65, "INTRO_SPEECH_11"}};

}  // namespace

const Cinematic* Scene_Video_Player::GetCinematics(int& nCount) {
    // The count comes from the array's size, so it follows any entries added to the table.
    nCount = static_cast<int>(sizeof kCinematics / sizeof kCinematics[0]);
    return kCinematics;
}

// A linear search by name; null for an unknown name, which Init logs.
const Cinematic* Scene_Video_Player::FindCinematic(const std::string& szName) {
    for (const Cinematic& cinematic : kCinematics)
        if (szName == cinematic.szName) return &cinematic;
    return nullptr;
}

Scene_Video_Player::Scene_Video_Player(ESceneDirectorServices* lpSceneDirector) : EScene(lpSceneDirector) {
    _lpPicture = createRendererGraphic();
    _lpFont = EFontBank::getFont("tahoma.ttf", 18);
}

Scene_Video_Player::~Scene_Video_Player() {
    if (_lpSoundTrack) _lpSoundTrack->stopStream();
    delete _lpPicture;
    if (_lpVideo) EImageBank::StopVideo(_lpVideo);
    delete _lpFont;
}

void Scene_Video_Player::Init() {
    ESceneDirector* lpDirector = SCENEDIRECTOR;
    // With the HUD locked, the sequencer is switched to narration mode before the video starts.
    if (lpDirector && lpDirector->isIHMLocked()) {
        if (ESceneSequencer* lpSequencer = frontend::Sequencer()) lpSequencer->NarrationMode(nullptr, 2, false);
    }
    if (lpDirector) lpDirector->SetMusic(0, false);
    _lpCinematic = FindCinematic(GetAdditionalName());
    if (_lpCinematic) {
        _lpVideo = EImageBank::getVideo(_lpCinematic->szVideo, false, false, false);
        _lpSoundTrack = EMusicBank::getMusic(_lpCinematic->szSoundTrack);
        if (_lpSoundTrack) _lpSoundTrack->playStream(false);
    } else {
        KPlatform::writeLog("Scene_Video_Player: no cinematic '%s', ERROR", GetAdditionalName().c_str());
    }
    // A cinematic that is not in the table, or a video that cannot be opened, is a data error.
    K_ASSERT(_lpVideo != nullptr);
    EImageBank::PlayVideo(_lpVideo);
}

void Scene_Video_Player::Check() {
    EScene::Check();
    // A click closes the cinematic only once the video has played kCloseAfterSeconds, the same
    // moment the close hint appears in Draw.
    if (_lpVideo && _lpVideo->getTime() >= kCloseAfterSeconds && EPointer::isLeftClicked()) Leave();
}

void Scene_Video_Player::Draw() {
    EScene::Draw();
    if (KWindow* lpWindow = KPlatform::getCurrentWindow()) lpWindow->setViewTransform(0, 0, 0, 1, true);
    // One blend value for the video and the hint, so both fade in and out with the scene.
    const float fAlpha = GetFadeBlend();
    if (!_lpVideo || !_lpCinematic) return;
    _lpVideo->presentFrame();
    if (_lpVideo->hasFrame() && _lpVideo->getGraphic()) {
        const Cinematic& c = *_lpCinematic;
        // Stretches the whole video frame into the rectangle from (x1, y1) to (x2, y2). The
        // tunnels fill 0,75 to 1024,664, and styx fills the full 1024 by 768.
        _lpVideo->getGraphic()->drawRegionStretched(0, 0, _lpVideo->getWidth(), _lpVideo->getHeight(), c.x1, c.y1, c.x2,
                                                    c.y2, fAlpha, 0, false, false, 0, 0);
    }
    if (_lpVideo->getTime() >= kCloseAfterSeconds && _lpFont) {
        _lpFont->setColor(1, 1, 1, fAlpha);
        DrawOutlinedText(_lpFont, frontend::Text("CINEMATIC_CLOSETXT"), 512, 720, 1024, true, fAlpha);
    }
    // Once leaving has begun, no new subtitle is queued for the scene that follows.
    if (!_bLeaving) QueueSubtitles();
    const bool bVideoOver = _lpVideo->isFinished();
    // The scene stays until both have ended, so the longer of the video and the soundtrack sets
    // when it leaves.
    if (bVideoOver && (!_lpSoundTrack || !_lpSoundTrack->isPlaying())) Leave();
}

void Scene_Video_Player::QueueSubtitles() {
    const std::string name = _lpCinematic->szName;
    const bool bDream = name == "dream";
    // Only "dream" and "theend" have subtitles; every other cinematic returns here.
    const Subtitle* lpSubtitles = bDream ? kDream : name == "theend" ? kTheEnd : nullptr;
    if (!lpSubtitles) return;
    // These counts are the sizes of kDream (10) and kTheEnd (7), and they bound the read of each
    // array.
    const int nCount = bDream ? 10 : 7;
    ESceneSequencer* lpSequencer = frontend::Sequencer();
    if (!lpSequencer) return;
    const double fTime = _lpVideo->getTime();
    for (int i = 0; i < nCount; i++) {
        // Each line is queued once, as soon as the video time reaches it. If one frame passes two
        // times, both lines go out in order, and for the dream the later one purges the earlier.
        if (_bSubtitleShown[i] || fTime < lpSubtitles[i].fTime) continue;
        _bSubtitleShown[i] = true;
        // Each line of the dream replaces the previous one.
        if (bDream && i > 0) lpSequencer->Purge();
        lpSequencer->VoiceOver(nullptr, frontend::Text(lpSubtitles[i].szTextId), "", 0);
    }
}

void Scene_Video_Player::Leave() {
    // Check and Draw can both call this every frame, so the flag keeps the next scene from being
    // asked for more than once.
    if (_bLeaving) return;
    _bLeaving = true;
    // The picture thread loads nothing while a cinematic plays: stopped now, its last frame
    // stays on screen through the fade-out while the next scene's pictures are decoded.
    if (_lpVideo) EImageBank::StopVideo(_lpVideo);
    ESceneDirector* lpDirector = SCENEDIRECTOR;
    if (!lpDirector) return;
    const Cinematic* c = _lpCinematic;
    // With no table entry, the player is sent back to the menu.
    if (!c) {
        lpDirector->GoToScene("menu", "", true);
        return;
    }
    // Queued entries wait their turn on the sequencer: "theend" queues vignette_cinematic with
    // "credits". The others move at once through the director.
    if (c->bQueued) {
        if (ESceneSequencer* lpSequencer = frontend::Sequencer())
            lpSequencer->GotoScene(nullptr, c->szNextScene, c->szNextAdditionalName, false);
    } else {
        lpDirector->GoToScene(c->szNextScene, c->szNextAdditionalName, true);
    }
}
