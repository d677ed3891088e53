// Fuzzes music and voice streams: the input as a stream file through KSound::loadStream
// (which hands its bytes to openStreamFromMemory), played looping on the pull mixer (no
// device) and refilled as the streaming thread would, then stopped.
#include <cstddef>
#include <cstdint>

#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/media/KSound.h"
#include "fuzz/FuzzFile.h"
#include "platform/dsound/Hooks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool s_bReady = [] {
        platform::dsound::hooks::setPullMode(true);
        KResourceRegistry::createFileSystemArchive();
        return true;
    }();
    (void)s_bReady;
    if (size > (1u << 20)) return 0;
    fuzzing::FuzzFile input(data, size);
    if (!input.ok()) return 0;
    {
        KSound stream;
        if (stream.loadStream(input.path())) {
            stream.playStream(true);
            int16_t out[2 * 1024];
            for (int i = 0; i < 6; ++i) {
                platform::dsound::hooks::pull(out, 1024);
                KSound::updateStreams();
            }
            stream.stopStream();
        }
    }
    KPlatform::clearLog();
    return 0;
}
