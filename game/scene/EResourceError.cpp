/*
 * Builds the text for an asset that failed to load, from the strings-table entry ERR_BODY with the
 * name put in by hand, and shows it in a box under ERR_TITLE.
 */
#include "game/scene/EResourceError.h"

#include <cstring>

#include "engine/app/KGame.h"
#include "engine/core/KPlatform.h"

namespace {

constexpr size_t kMaxText = 259;

// The strings-table text of an id, or the id itself when there is no table or no such id.
const char* tableText(const char* szId) {
    // With no game object there is no table, so the id itself is shown.
    const char* szText = g_lpGame ? g_lpGame->getString(szId) : nullptr;
    return szText ? szText : szId;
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

void ShowResourceErrorBox(const char* szName) {
    std::string text = FormatResourceError(tableText("ERR_BODY"), szName);
    KPlatform::showMessageBox(tableText("ERR_TITLE"), text.c_str());
}
