#include "game/assets/EFontBank.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <set>
#include <string>

#include "engine/core/KPlatform.h"
#include "engine/core/KResourceArchive.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/render/KText.h"
#include "game/assets/EFont.h"
#include "game/assets/EImageBank.h"
#include "game/assets/ELoader.h"
#include "game/assets/EResourceError.h"
#include "game/assets/EUtil.h"
#include "game/assets/ThreadLoaderGlobals.h"

constinit KObjectList g_FontBankList;
bool EFontBank::_bCleaningUp = false;

namespace {

EFontBank::FontLoader g_lpFontLoader = nullptr;

// The decimal number that starts at the first digit of the name; 0 when there is none.
int sizeOfName(const std::string& name) {
    const size_t nFirst = name.find_first_of("1234567890");
    if (nFirst == std::string::npos) return 0;
    long long n = 0;
    for (size_t i = nFirst; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i)
        n = std::min<long long>(n * 10 + (name[i] - '0'), INT_MAX);
    return static_cast<int>(n);
}

// A font whose first page the picture thread decoded ahead (EFontBank::Prefetch) takes its
// pages from the picture bank, which keeps them for the run: only their textures are made
// here. False when the first page was not decoded ahead, or the description cannot be read
// (the ordinary load then reports it).
bool loadPrefetched(KText* lpFont, const char* szDescription, const char* szPicture) {
    KGraphic* lpFirst = EImageBank::UploadIfDecoded(szPicture);
    if (!lpFirst) return false;
    int nPages = 0, nGlyphs = 0;
    if (!lpFont->loadFontTable(szDescription, &nPages, &nGlyphs)) return false;
    char szName[KText::kMaxFileName + 1];
    snprintf(szName, sizeof szName, "%s", szPicture);
    for (int i = 0; i < nPages; i++) {
        if (i > 0 && !KText::nextNumberedFileName(szName)) return false;
        KGraphic* lpPage = i == 0 ? lpFirst : EImageBank::UploadIfDecoded(szName);
        if (lpPage)
            lpFont->setPagePicture(i, lpPage);
        else if (!lpFont->loadFontPage(szName, i))
            return false;
    }
    return true;
}

bool loadFont(KText* lpFont, const char* szDescription, const char* szPicture) {
    if (g_lpFontLoader) return g_lpFontLoader(lpFont, szDescription, szPicture);
    if (loadPrefetched(lpFont, szDescription, szPicture)) return true;
    return lpFont->loadFontTableAndBitmap(szDescription, szPicture);
}

// The bitmap font name of an outline font file and size: the file without its extension, the
// size, then "-0".
std::string bitmapName(const std::string& name, int nSize) {
    return name.substr(0, name.size() >= 4 ? name.size() - 4 : 0) + IntToString(nSize) + "-0";
}

// The font families whose failure the player was told about: the sizes of one family are
// one set of files, and a damaged set is told once.
std::set<std::string> g_toldFamilies;

// The family of a bitmap font name: the name before its size ("tahoma" of "tahoma12-0").
std::string familyOf(const std::string& name) { return name.substr(0, name.find_first_of("1234567890")); }

// The file of a font that did not load: its description when that is missing or cannot be
// read as one, else its picture. Called under Loader::_csFile.
const char* failedFontFile(const char* szDescription, const char* szPicture) {
    KResourceFileInfo info;
    if (!KResourceRegistry::getFileInfo(szDescription, info)) return szDescription;
    KText probe;
    int nPages = 0, nGlyphs = 0;
    return probe.loadFontTable(szDescription, &nPages, &nGlyphs) ? szPicture : szDescription;
}

}  // namespace

void EFontBank::SetFontLoader(FontLoader lpLoader) { g_lpFontLoader = lpLoader; }

EFont* EFontBank::getFont(const char* szName, int nSize) {
    const std::string name = szName ? szName : "";
    KPlatform::writeLog("EFontBank: getFont('%s',%d)", name.c_str(), nSize);
    if (nSize <= 0) return getBitmapFont(name.c_str(), nSize);
    // The outline font file without its extension, the size, then "-0". The number passed
    // on is only logged; for sizes near the integer's limit it stays at its lowest value.
    const std::string bitmap = bitmapName(name, nSize);
    return getBitmapFont(bitmap.c_str(), nSize > INT_MAX - 100 ? INT_MIN : -100 - nSize);
}

EFont* EFontBank::getBitmapFont(const char* szName, int n) {
    const std::string name = szName ? szName : "";
    const int nSize = sizeOfName(name);
    EFontBank* lpEntry = nullptr;
    for (bool bMore = g_FontBankList.getFirst(lpEntry); bMore; bMore = g_FontBankList.getNext(lpEntry)) {
        if (lpEntry->_szName != name) continue;
        KPlatform::writeLog("EFontBank: Get From Cache getBitmapFont('%s',%d)", name.c_str(), n);
        return new EFont(lpEntry);
    }
    lpEntry = new EFontBank();
    lpEntry->_szName = name.substr(0, 255);
    if (nSize < 1) return newUnloadableFont(lpEntry, n);
    lpEntry->_nSize = nSize;
    if (Loader::IsEnding()) return newFontAtTheEnd(lpEntry, n);
    char szDescription[kMakeDataPathBuffer], szPicture[kMakeDataPathBuffer];
    MakeDataPath(("fonts/" + name + ".txt").c_str(), szDescription);
    MakeDataPath(("fonts/" + name + ".png").c_str(), szPicture);
    bool bLoaded;
    std::string failed;
    {
        KScopedLock lock(Loader::_csFile);
        lpEntry->_lpFont = new KText();
        bLoaded = loadFont(lpEntry->_lpFont, szDescription, szPicture);
        if (!bLoaded) failed = failedFontFile(szDescription, szPicture);
    }
    if (!bLoaded) {
        KPlatform::writeLog("EFontBank: the font '%s' could not be loaded from %s, ERROR", name.c_str(), failed.c_str());
        // The box names the file that is missing or damaged, once for the family.
        if (g_toldFamilies.insert(familyOf(name)).second) ShowResourceErrorBox(failed.c_str());
    }
    g_FontBankList.append(lpEntry);
    KPlatform::writeLog("EFontBank: Create Font getBitmapFont('%s',%d)", name.c_str(), n);
    return new EFont(lpEntry);
}

// A bitmap font name holds its point size; one without (a scene file can name any font)
// is reported like a font whose files are missing, and its faces draw nothing.
EFont* EFontBank::newUnloadableFont(EFontBank* lpEntry, int n) {
    KPlatform::writeLog("EFontBank: the font name '%s' holds no point size, ERROR", lpEntry->_szName.c_str());
    ShowResourceErrorBox(("fonts/" + lpEntry->_szName).c_str());
    lpEntry->_nSize = 1;
    g_FontBankList.append(lpEntry);
    KPlatform::writeLog("EFontBank: Create Font getBitmapFont('%s',%d)", lpEntry->_szName.c_str(), n);
    return new EFont(lpEntry);
}

// On the way out no texture is made, and no frame follows that would draw the font: it is not
// read, and its faces draw nothing. Its files are not at fault: nothing is told.
EFont* EFontBank::newFontAtTheEnd(EFontBank* lpEntry, int n) {
    g_FontBankList.append(lpEntry);
    KPlatform::writeLog("EFontBank: not loaded, the game ends: getBitmapFont('%s',%d)", lpEntry->_szName.c_str(), n);
    return new EFont(lpEntry);
}

std::string EFontBank::PagePicturePath(const char* szName, int nSize) {
    const std::string name = szName ? szName : "";
    std::string path;
    EImageBank::MakePath("fonts/", (nSize > 0 ? bitmapName(name, nSize) : name).c_str(), "png", path);
    return path;
}

std::string EFontBank::Prefetch(const char* szName, int nSize) {
    const std::string name = szName ? szName : "";
    const std::string page = (nSize > 0 ? bitmapName(name, nSize) : name) + ".png";
    EImageBank::getImage(page.c_str(), "", true, true, false, "fonts/");
    return PagePicturePath(szName, nSize);
}

void EFontBank::DropFont(EFontBank* lpEntry) {
    g_FontBankList.remove(lpEntry);
    delete lpEntry->_lpFont;
    lpEntry->_lpFont = nullptr;
    for (EFont* lpFace : lpEntry->_lpUsers) lpFace->Detach();
    KPlatform::writeLog("EFontBank: Drop KText Font ('%s',%d)", lpEntry->_szName.c_str(), lpEntry->_nSize);
    lpEntry->_lpUsers.clear();
    lpEntry->_lpCurrentUser = nullptr;
}

void EFontBank::Release(EFontBank* lpEntry) {
    if (!lpEntry->_lpUsers.empty() || _bCleaningUp) return;
    DropFont(lpEntry);
    delete lpEntry;
}

void EFontBank::CleanUp() {
    _bCleaningUp = true;
    g_toldFamilies.clear();
    while (EFontBank* lpEntry = static_cast<EFontBank*>(g_FontBankList.first())) {
        DropFont(lpEntry);
        delete lpEntry;
    }
}
