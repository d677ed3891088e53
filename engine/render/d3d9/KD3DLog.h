#pragma once
// The two Direct3D back-ends write the same log texts; only the prefix ("D3D9", "D3D8") tells
// them apart. Each window sets its prefix when it is made, and the pictures, batches and
// shaders of that back-end log under it.
namespace d3dlog {

void setPrefix(const char* szPrefix);
const char* prefix();
// Writes "<prefix>: " and the formatted text as one log line.
void write(const char* lpszFormat, ...) __attribute__((format(printf, 1, 2)));

}  // namespace d3dlog
