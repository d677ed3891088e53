#include "tests/support/LeakCheck.h"

#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "tests/support/TestSupport.h"

extern "C" int __lsan_do_recoverable_leak_check() __attribute__((weak));

namespace testsupport {

namespace {

// The extent of the program's own loaded image (its segments, from its load address). Code
// the graphics driver generates at run time can be reported as "program+offset" with an
// offset beyond it: such a frame is not the program's.
uintptr_t programExtent() {
    uintptr_t nExtent = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* lpInfo, size_t, void* lpData) {
            // The first object listed is the program itself.
            auto& nEnd = *static_cast<uintptr_t*>(lpData);
            for (int i = 0; i < lpInfo->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = lpInfo->dlpi_phdr[i];
                if (segment.p_type == PT_LOAD) nEnd = std::max<uintptr_t>(nEnd, segment.p_vaddr + segment.p_memsz);
            }
            return 1;
        },
        &nExtent);
    return nExtent;
}

// Whether a frame "#n 0x... (program+0xoffset)" lies in the program's image.
bool isProgramFrame(const std::string& frame, const std::string& self, uintptr_t nExtent) {
    const size_t nAt = frame.find(self + "+0x");
    if (nAt == std::string::npos) return false;
    const uintptr_t nOffset = std::strtoull(frame.c_str() + nAt + self.size() + 1, nullptr, 16);
    return nOffset < nExtent;
}

}  // namespace

bool hasLeakChecker() { return __lsan_do_recoverable_leak_check != nullptr; }

std::string leaksOfThisProgram() {
    if (!hasLeakChecker()) return "";
    // The checker writes its report to the standard error: catch it in a file.
    testsupport::TempDir dir;
    const std::string path = dir.str() + "/leaks.txt";
    fflush(stderr);
    const int nSaved = dup(2);
    FILE* lpFile = fopen(path.c_str(), "w");
    dup2(fileno(lpFile), 2);
    __lsan_do_recoverable_leak_check();
    fflush(stderr);
    dup2(nSaved, 2);
    close(nSaved);
    fclose(lpFile);

    char szSelf[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", szSelf, sizeof szSelf - 1);
    const std::string self = n > 0 ? std::string(szSelf, static_cast<size_t>(n)) : "the test program";
    const uintptr_t nExtent = programExtent();
    // Symbolised frames name the source file instead: any source of this tree's folders.
    // (__FILE__ may be relative to the build folder, "../tests/...": its root "../" would also
    // match the sanitizer's own frames, so the tree is recognised by its folder names.)
    auto isOurSource = [](std::string frame) {
        // A frame without a source names only its module, "(path+0xoffset)": the program's
        // path lies under tests/ as well, so the module part is not looked at here.
        const size_t nModule = frame.rfind(" (");
        if (nModule != std::string::npos && frame.find("+0x", nModule) != std::string::npos) frame.resize(nModule);
        if (frame.find("libsanitizer") != std::string::npos) return false;
        for (const char* folder : {"/game/", "/engine/", "/platform/", "/tests/"})
            if (frame.find(folder) != std::string::npos) return true;
        return false;
    };
    std::ifstream in(path);
    std::string line, block, ours;
    bool bOurs = false;
    auto endBlock = [&] {
        if (bOurs) ours += block;
        block.clear();
        bOurs = false;
    };
    while (std::getline(in, line)) {
        if (line.find("leak of") != std::string::npos) endBlock();
        if (line.find("    #") == 0) {
            block += line + "\n";
            // Frame #0 is the allocator, which clang's runtime links into the program itself.
            if (line.find("    #0 ") == 0) continue;
            if (isProgramFrame(line, self, nExtent) || isOurSource(line)) bOurs = true;
        } else if (line.find("leak of") != std::string::npos) {
            block += line + "\n";
        }
    }
    endBlock();
    return ours;
}

}  // namespace testsupport
