#pragma once
#include <cstdint>

// The id a log line gives an object: the low 32 bits of its address, enough to follow one
// object through the lines of a run.
inline uint32_t idOf(const void* lpObject) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(lpObject)); }
