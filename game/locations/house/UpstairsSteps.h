#pragma once
// The queued steps of the upstairs rooms (bathroom, bedroom 2, attic), in the words their
// scripts use: each call queues one step on the room's sequencer.
class ELocation;
class KSound;

namespace upstairs {

void show(ELocation& room, const char* szObject, bool bVisible);
void switchImage(ELocation& room, const char* szHide, const char* szShow);
void emitter(ELocation& room, const char* szEmitter, bool bOn);
void animation(ELocation& room, const char* szAnimation, bool bOn);
void wait(ELocation& room, int nMilliseconds);
void sound(ELocation& room, const char* szSound);
// The screen shakes; the director plays that sound instead of its own quake sound.
void quake(ELocation& room, bool bOn, const char* szSound);
void goTo(ELocation& room, const char* szScene, const char* szAdditionalName);
void video(ELocation& room, const char* szVideo, const char* szTrack);

// A line of the heroine inside a dialogue (the HUD stays), and a remark of hers that leaves
// the player the hand.
void heroineLine(ELocation& room, const char* szText, const char* szVoice = "");
void heroineAside(ELocation& room, const char* szText, const char* szId = nullptr);
// A ghost's line at a fixed point of the screen, with its murmur.
void ghostLineAt(ELocation& room, int x, int y, const char* szText, KSound* lpGhostStream);

// The puzzles of these rooms, by their entry in the game factory.
constexpr int kBottles = 15;
constexpr int kMirrorBeam = 19;
constexpr int kPentagram = 23;
constexpr int kUntangle = 24;
constexpr int kPoltergeist = 37;

void preloadGame(int nGame);
// Hands the game to the director at once, in the host scene of its entry.
void openGame(ELocation& room, int nGame, const char* szGameName);
// Queues the game behind the steps already queued.
void queueGame(ELocation& room, int nGame, const char* szGameName);

}  // namespace upstairs
