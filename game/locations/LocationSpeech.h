#pragma once
// The lines of the story as the places queue them on the sequencer.
class EScene;
class KSound;

namespace location {

// The heroine's lines stand at (150, 620): that x marks them as hers for the talk step.
constexpr int kHeroineX = 150;
constexpr int kHeroineY = 620;

// The strings table's text of the id; an id the table lacks reads as itself, so a missing
// text shows its name rather than nothing.
const char* text(const char* szId);
// A remark or a dialogue line of the heroine. A cut-scene line passes bLetInput false; a line
// inside a ghost dialogue passes bShowHud true.
void heroineSays(const char* szId, const char* szText, bool bLetInput, const char* szVoice = "",
                 bool bShowHud = false);
// A line of another speaker, its bubble at the top centre of that object of the scene. A
// ghost room passes its ghost stream, so the murmur follows the bubble.
void speakerSays(EScene& scene, const char* szObject, const char* szId, const char* szText, const char* szVoice,
                 bool bLetInput, KSound* lpGhostStream = nullptr);
// The same, its bubble at a fixed point of the screen (a ghost's farewell in the dark).
void speakerSaysAt(int x, int y, const char* szId, const char* szText, const char* szVoice, bool bLetInput,
                   KSound* lpGhostStream = nullptr);
// An off-screen remark (plain style).
void voiceOver(const char* szId, const char* szText, const char* szVoice = "");
// Queues a sound.
void queueSound(const char* szId, const char* szSound);
// Plays a sound at once.
void playNow(const char* szSound);

}  // namespace location
