#pragma once
#include <string>

class EScene;
class ESceneSequencer;

// Small helpers shared by the front-end, video and debug scenes.
namespace frontend {

// The director's sequencer, or null without a director.
ESceneSequencer* Sequencer();
// The strings-table text of an id, or "" (never null).
const char* Text(const char* szTextId);
// The scene to resume, "__lastscene__", and its additional name. Without one: "title" when
// the opening was started (it goes on from there), else "parvis".
std::string LastScene();
std::string LastAdditionalName();
// Starts an animation of the scene; a scene file without it is logged and the scene goes on.
void StartAnimationOrLog(EScene* lpScene, const char* szClass, const char* szName);
// The frame time of the window, in milliseconds.
double FrameTime();

}  // namespace frontend
