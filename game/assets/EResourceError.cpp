#include "game/assets/EResourceError.h"

#include <cstring>

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/core/KPlatform.h"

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

}  // namespace

std::string FormatResourceError(const char* szBody, const char* szName) {
    std::string out;
    bool bNamed = false;
    for (const char* p = szBody ? szBody : ""; *p && out.size() < kMaxText; ++p) {
        if (p[0] == '%' && p[1] == '%') {
            out += '%';
            ++p;
        } else if (p[0] == '%' && p[1] == 's' && !bNamed) {
            out += szName ? szName : "";
            bNamed = true;
            ++p;
        } else {
            out += *p;
        }
    }
    if (out.size() > kMaxText) out.resize(kMaxText);
    return out;
}

void ShowResourceErrorBox(const char* szName) { ShowErrorBox("ERR_BODY", szName); }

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
