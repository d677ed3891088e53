// Fuzzes the game's settings reader, MyGame::ReadSettings: the input as "settings.ini".
// What it reads must be in range, name a valid player, and read back the same once
// written out again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "fuzz/FuzzFile.h"
#include "game/player/EPlayerList.h"
#include "game/player/EUserProfile.h"
#include "game/shell/MyGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MyGame* s_lpGame = [] {
        KResourceRegistry::createFileSystemArchive();
        return new MyGame();
    }();
    if (size > (1u << 20)) return 0;
    fuzzing::FuzzFile input(data, size);
    if (!input.ok()) return 0;
    MyGame& game = *s_lpGame;
    if (game.ReadSettings(input.path())) {
        if (!g_lpCurrentPlayer || !EUserProfile::isValidName(g_lpCurrentPlayer->_szName)) __builtin_trap();
        for (float fVolume : {game._fMusicVolume, game._fSfxVolume})
            if (!(fVolume >= 0 && fVolume <= 1)) __builtin_trap();
        const std::string text = game.SettingsText();
        fuzzing::FuzzFile written(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        if (!written.ok() || !game.ReadSettings(written.path()) || game.SettingsText() != text) __builtin_trap();
    }
    KPlatform::clearLog();
    return 0;
}
