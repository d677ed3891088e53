#include "game/assets/EResourceError.h"

#include <algorithm>
#include <cstring>

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/core/KPlatform.h"
#include "engine/render/DesktopSession.h"

namespace {

constexpr size_t kMaxText = 259;

// The strings-table text of an id, or the id itself when there is no table or no such id.
const char* tableText(const char* szId) {
    return lookUpString(szId, szId);
}

// A button's caption: its strings-table text, else the English word.
const char* buttonText(const char* szId, const char* szEnglish) {
    return lookUpString(szId, szEnglish);
}

// The name cut to nRoom characters in its middle: its head, "...", and its tail, so that the
// file's name (after the last '/') stays whole whenever it fits.
std::string shortenInMiddle(const std::string& name, size_t nRoom) {
    static const std::string kDots = "...";
    if (name.size() <= nRoom) return name;
    if (nRoom <= kDots.size()) return name.substr(name.size() - nRoom);
    const size_t slash = name.rfind('/');
    const size_t nFile = slash == std::string::npos ? 0 : name.size() - slash;
    size_t nTail = std::max(nFile, (nRoom - kDots.size()) / 2);
    if (nTail > nRoom - kDots.size()) nTail = nRoom - kDots.size();
    const size_t nHead = nRoom - kDots.size() - nTail;
    return name.substr(0, nHead) + kDots + name.substr(name.size() - nTail);
}

}  // namespace

std::string FormatResourceError(const char* szBody, const char* szName) {
    // The body around its first "%s", "%%" read as "%".
    std::string before, after;
    bool bNamed = false;
    for (const char* p = szBody ? szBody : ""; *p; ++p) {
        std::string& out = bNamed ? after : before;
        if (p[0] == '%' && p[1] == '%') {
            out += '%';
            ++p;
        } else if (p[0] == '%' && p[1] == 's' && !bNamed) {
            bNamed = true;
            ++p;
        } else {
            out += *p;
        }
    }
    std::string name = bNamed && szName ? szName : "";
    // A long name gives way in its middle, so the words that tell the player what to do stay.
    const size_t nBody = before.size() + after.size();
    if (nBody + name.size() > kMaxText && nBody < kMaxText) name = shortenInMiddle(name, kMaxText - nBody);
    std::string out = before + name + after;
    if (out.size() > kMaxText) out.resize(kMaxText);
    return out;
}

void ShowResourceErrorBox(const char* szName) {
    // Once the display is gone no picture can be made: its files are not to blame.
    if (desktopsession::displayLost()) return;
    ShowErrorBox("ERR_BODY", szName);
}

void ShowErrorBox(const char* szBodyId, const char* szName) {
    std::string text = FormatResourceError(tableText(szBodyId), szName);
    KPlatform::showMessageBox(tableText("ERR_TITLE"), text.c_str());
}

bool AskResourceErrorBackOrQuit(const char* szName, bool bCanGoBack) {
    std::string text = FormatResourceError(tableText("ERR_BODY"), szName);
    const char* szQuit = buttonText("UI_QUIT", "Quit");
    if (!bCanGoBack) {
        KPlatform::showAlert(tableText("ERR_TITLE"), text.c_str(), szQuit, nullptr);
        return false;
    }
    return KPlatform::showAlert(tableText("ERR_TITLE"), text.c_str(), buttonText("UI_BACK", "Back"), szQuit) == 0;
}
