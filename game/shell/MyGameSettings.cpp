// "settings.ini": read at window creation, written whole at window destruction.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/KConfigFile.h"
#include "engine/core/KPlatform.h"
#include "game/player/DurableFile.h"
#include "game/player/EPlayerList.h"
#include "game/player/EUserProfile.h"
#include "game/shell/MyGame.h"

namespace {

// A volume from the file: 0 to 1; what is no number at all keeps the default.
float volumeFrom(float fValue, float fDefault) {
    if (std::isnan(fValue)) return fDefault;
    return fValue < 0 ? 0.0f : fValue > 1 ? 1.0f : fValue;
}

// "%f" as the C library writes it, whatever the locale.
std::string sixDecimals(float fValue) {
    char szBuffer[64];
    auto result = std::to_chars(szBuffer, szBuffer + sizeof szBuffer, static_cast<double>(fValue),
                                std::chars_format::fixed, 6);
    return std::string(szBuffer, result.ptr);
}

}  // namespace

bool MyGame::ReadSettings(const char* szPath) {
    _bSettingsLinked = durable::isLink(szPath);
    if (_bSettingsLinked) {
        KPlatform::writeLog("MyGame -- %s is a link: neither read nor replaced, WARNING", szPath);
        return false;
    }
    KConfigFile config;
    if (!config.load(szPath)) return false;
    _bWindowed = config.getInt("settings", "windowed", 1) != 0;
    _bSystemCursor = config.getInt("settings", "systemcursor", 0) != 0;
    _fMusicVolume = volumeFrom(config.getFloat("settings", "music", 0.8f), 0.8f);
    _fSfxVolume = volumeFrom(config.getFloat("settings", "sfx", 1.0f), 1.0f);

    char szName[EUserProfile::kMaxNameLength + 1] = {};
    if (!config.getString("settings", "lastplayer", szName, sizeof szName) || !szName[0]) {
        strcpy(szName, kSettingsPlayer);
    } else if (!EUserProfile::isValidName(szName)) {
        // The name names the profile files: one that could not be a file name is dropped.
        KPlatform::writeLog("MyGame -- settings.ini: player name refused, using %s, WARNING", kSettingsPlayer);
        strcpy(szName, kSettingsPlayer);
    }
    delete g_lpCurrentPlayer;
    g_lpCurrentPlayer = new EUserProfile(szName);
    g_lpCurrentPlayer->_bSelected = 1;
    return true;
}

std::string MyGame::SettingsText() const {
    std::string text = "[settings]\n";
    text += std::string("windowed=") + (_bWindowed ? "1" : "0") + "\n";
    text += std::string("systemcursor=") + (_bSystemCursor ? "1" : "0") + "\n";
    text += "music=" + sixDecimals(_fMusicVolume) + "\n";
    text += "sfx=" + sixDecimals(_fSfxVolume) + "\n";
    text += std::string("lastplayer=") + (g_lpCurrentPlayer ? g_lpCurrentPlayer->_szName : "") + "\n";
    return text;
}

// Why the settings could not be written: an entry that is no file where the file or its
// temporary file goes (the write leaves it as it is), else the system's reason.
std::string MyGame::SettingsWriteProblem(int nErrno) const {
    const std::string temporary = _szSettingsPath + ".tmp";
    for (const std::string* lpPath : {&_szSettingsPath, &temporary}) {
        switch (durable::entryAt(*lpPath)) {
            case durable::Entry::Missing:
            case durable::Entry::File: break;
            case durable::Entry::Link:
                // A link at the temporary file's name is replaced, never followed.
                if (lpPath == &_szSettingsPath) return *lpPath + " is a link";
                break;
            case durable::Entry::Folder: return *lpPath + " is a folder";
            case durable::Entry::Other: return *lpPath + " is not a file but a named pipe, a socket or a device";
        }
    }
    return strerror(nErrno);
}

bool MyGame::WriteSettings() {
    if (_szSettingsPath.empty()) return false;
    // Written through a temporary file renamed over the old one, so that a failure never
    // leaves a half-written file; a file that cannot be written is left as it was.
    if (durable::replaceFile(_szSettingsPath, SettingsText())) return true;
    const int nErrno = errno;
    KPlatform::writeLog("MyGame -- %s not written, errno:%s", _szSettingsPath.c_str(), strerror(nErrno));
    // Written as the game ends, when no box can follow: the terminal says so, as it does for a
    // last save of the progress that failed.
    fprintf(stderr, "%s: the settings could not be saved in %s: %s\n", getGameName(), _szSettingsPath.c_str(),
            SettingsWriteProblem(nErrno).c_str());
    fflush(stderr);
    return false;
}
