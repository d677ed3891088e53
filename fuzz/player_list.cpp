// Fuzzes the player-list scan of the state folder (ScanProfiles): the input is a list of
// file names, one a line, made as empty files in a folder of their own. Every player found
// has a valid name whose ".pro" file is there, no file is found twice, and the list is in
// order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <strings.h>

#include "engine/core/KPlatform.h"
#include "fuzz/FuzzStateGame.h"
#include "game/player/EPlayerList.h"
#include "game/player/EUserProfile.h"

namespace {

using fuzzing::StateGame;

// A name the file system can hold as one entry of a folder.
bool isEntryName(const std::string& name) {
    return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
           name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

std::string makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-players-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string s_folder = makeFolder();
    static StateGame* s_lpGame = new StateGame(s_folder);
    (void)s_lpGame;
    if (s_folder.empty() || size > 4096) return 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(s_folder, error)) std::filesystem::remove_all(entry, error);

    std::set<std::string> made;
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t nStart = 0;
    while (nStart <= text.size() && made.size() < 32) {
        size_t nEnd = text.find('\n', nStart);
        if (nEnd == std::string::npos) nEnd = text.size();
        const std::string name = text.substr(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        if (!isEntryName(name) || made.count(name)) continue;
        std::ofstream(s_folder + "/" + name).put('x');
        if (std::filesystem::exists(s_folder + "/" + name, error)) made.insert(name);
    }

    ScanProfiles();
    std::set<std::string> found;
    const char* szPrevious = nullptr;
    EUserProfile* lpPlayer = nullptr;
    for (bool bMore = g_PlayerList.getFirst(lpPlayer); bMore; bMore = g_PlayerList.getNext(lpPlayer)) {
        const std::string name = lpPlayer->_szName;
        if (!EUserProfile::isValidName(name.c_str()) || !made.count(name + ".pro") || !found.insert(name).second)
            __builtin_trap();
        if (szPrevious && strcasecmp(szPrevious, lpPlayer->_szName) > 0) __builtin_trap();
        szPrevious = lpPlayer->_szName;
    }
    if (g_nPlayerCount != static_cast<int32_t>(found.size())) __builtin_trap();
    ClearPlayers();
    g_nPlayerCount = 0;
    KPlatform::clearLog();
    return 0;
}
