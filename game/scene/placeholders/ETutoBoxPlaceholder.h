#pragma once

// PLACEHOLDER for the tutorial box (ETutoBox), built with the sequencer's steps: the box
// shown now (ETutoBox::_lpShown) gets the input pass before the scene. None is ever shown
// until the real box arrives.
namespace ETutoBoxPlaceholder {
inline bool isShown() { return false; }
inline void Check() {}
}  // namespace ETutoBoxPlaceholder
