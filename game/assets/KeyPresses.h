#pragma once
#include <cstdint>

// The key presses the window reported, beside the keys held now: a key pressed and let go
// again between two frames is up when the frame looks at it, yet it was pressed. Like the
// mouse's presses (EPointer), each press waits in order for a frame of its own: the frame
// takes the oldest at the start of its input, so that two quick presses in one long frame
// both act, one after the other. Readers ask isDown where a held key acts (every frame it is
// held) and isPressed where only a new press does. Main thread only.
namespace keypresses {

// The window reported a press of that key (engine key code; not the keyboard's repeat).
// Beyond kMaxPresses waiting, a press is dropped.
void NotePress(int32_t nKeyCode);
inline constexpr int kMaxPresses = 8;
// The start of a frame's input: the oldest press waiting becomes this frame's (none when
// nothing waits).
void TakeNext();
// That key's press is this frame's.
bool isPressed(int32_t nKeyCode);
// Held now, or pressed in this frame.
bool isDown(int32_t nKeyCode);
// The presses waiting of every other key are dropped (keys typed into a window are the
// window's; Escape closes windows one a press).
void KeepOnly(int32_t nKeyCode);
// Nothing waits and no press is this frame's.
void ForgetPresses();

}  // namespace keypresses
