#include "engine/render/d3d9/KD3DLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

#include "engine/core/KPlatform.h"

namespace d3dlog {
namespace {

// Static strings only, so a pointer is enough; atomic because loader threads log too.
std::atomic<const char*> g_szPrefix{"D3D9"};

}  // namespace

void setPrefix(const char* szPrefix) { g_szPrefix.store(szPrefix ? szPrefix : "D3D9"); }

const char* prefix() { return g_szPrefix.load(); }

void write(const char* lpszFormat, ...) {
    char szLine[1024];
    va_list args;
    va_start(args, lpszFormat);
    std::vsnprintf(szLine, sizeof szLine, lpszFormat, args);
    va_end(args);
    KPlatform::writeLog("%s: %s", prefix(), szLine);
}

}  // namespace d3dlog
