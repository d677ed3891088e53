#pragma once
#include <cstddef>
#include <string>

#include "engine/core/KPlatform.h"

// Small helpers shared across the game.

// Longest path kept, as the data paths of KPlatform.
constexpr size_t kMakeDataPathBuffer = KPlatform::kMaxPath + 1;

// The full data path of a file, built into the caller's own storage so that any thread
// (the loader threads too) may call it. Same rules as KPlatform::makeDataPath; the result
// has at most KPlatform::kMaxPath characters.
std::string MakeDataPath(const char* szName);
char* MakeDataPath(const char* szName, char (&szBuffer)[kMakeDataPathBuffer]);

// The decimal text of n. Any thread may call it.
std::string IntToString(int n);

// The integer between the first "[" and the first "]" after it (at most 255 characters
// read; text that is no number reads 0); -1 when there is no "[", when "[" is the first
// character, or when no "]" follows.
int ParseIndex(const char* szText);

// a + r x (b - a) / 32768 with r the next value of the 15-bit generator: in [a, b).
float RandomFloat(float a, float b);

// Copies at most nSize - 1 characters and ends the copy (a null source gives "").
void CopySceneText(char* szDest, size_t nSize, const char* szSource);
template <size_t N>
void CopySceneText(char (&szDest)[N], const char* szSource) {
    CopySceneText(szDest, N, szSource);
}

// The window's frame time in milliseconds (0 without a window): what every scene counter
// moves by.
double SceneFrameTime();
