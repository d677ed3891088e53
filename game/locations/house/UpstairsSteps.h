#pragma once
// The queued steps of the upstairs rooms (bathroom, bedroom 2, attic), in the words their
// scripts use: each call queues one step on the sequencer, or does nothing without one.
#include "game/locations/LocationDirector.h"

class EScene;
class KSound;

namespace upstairs {

// The three story modes of the sequencer.
using location::cutScene;
using location::interfaceLock;
using location::narration;

void show(const char* szObject, bool bVisible);
void switchImage(const char* szHide, const char* szShow);
void emitter(const char* szEmitter, bool bOn);
void animation(const char* szAnimation, bool bOn);
void wait(int nMilliseconds);
void sound(const char* szSound);
// The screen shakes; the director plays that sound instead of its own quake sound.
void quake(bool bOn, const char* szSound);
void goTo(const char* szScene, const char* szAdditionalName);
void video(const char* szVideo, const char* szTrack);

// A line of the heroine inside a dialogue (the HUD stays), and a remark of hers that leaves
// the player the hand.
void heroineLine(const char* szText, const char* szVoice = "");
void heroineAside(const char* szText, const char* szId = nullptr);
// A ghost's line at a fixed point of the screen, with its murmur.
void ghostLineAt(int x, int y, const char* szText, KSound* lpGhostStream);

// The puzzles of these rooms, by their entry in the game factory.
constexpr int kBottles = 15;
constexpr int kMirrorBeam = 19;
constexpr int kPentagram = 23;
constexpr int kUntangle = 24;
constexpr int kPoltergeist = 37;

void preloadGame(int nGame);
// Hands the game to the director at once, in the host scene of its entry.
void openGame(int nGame, const char* szGameName);
// Queues the game behind the steps already queued.
void queueGame(int nGame, const char* szGameName);

}  // namespace upstairs
