#pragma once
#include <cstdint>

// The settings of a layout box. Owners store them as plain 32-bit integers, so a box meets
// values outside the named ones; EBox says how it treats them.

// How a box stacks its children. Any value other than 0 places and sizes children side by
// side, but only 1 also sizes the stretching ones.
enum EBoxDirection : int32_t {
    EBOX_DIRECTION_VERTICAL = 0,    // top to bottom
    EBOX_DIRECTION_HORIZONTAL = 1,  // side by side, left to right
};

// Where children sit on an axis; any other value is treated as the start.
enum EBoxAlign : int32_t {
    EBOX_ALIGN_START = 0,   // left or top
    EBOX_ALIGN_CENTER = 1,  // the default
    EBOX_ALIGN_END = 2,     // right or bottom
};

// How a child is sized by its parent.
enum EBoxSizeMode : int32_t {
    EBOX_SIZE_FIT_PARENT = 0,  // takes the parent's inner size across the stacking axis when attached
    EBOX_SIZE_OWN = 1,         // keeps its own size
    EBOX_SIZE_STRETCH = 2,     // shares the parent's free space along the stacking axis
};
