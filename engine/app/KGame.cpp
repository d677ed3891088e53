#include "engine/app/KGame.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/app/KGameStrings.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/render/DesktopSession.h"
#include "engine/render/KText.h"
#include "engine/core/KTextCodec.h"
#include "engine/core/KThread.h"
#include "engine/media/KSound.h"
#include "engine/media/KVideo.h"
#include "engine/render/KWindow.h"

KGame* g_lpGame = nullptr;

namespace {

struct BuiltinString {
    const char* lpszId;
    const char* lpszText;
};

const BuiltinString kBuiltinStrings[] = {
    {"BUILTIN_ERR_FILE", "Error opening file: %s"},
    {"BUILTIN_ERR_STATE_PATH", "The folder for saved games has a path of %s characters, too long for the "
                               "system to keep the players' files in it: the game cannot save there and does "
                               "not start. Set XDG_DATA_HOME to a shorter folder and start the game again."},
    {"BUILTIN_ERR_STATE_FOLDER", "There is no folder to keep saved games in: %s. The game does not start, so "
                                 "that nothing is saved where it would be lost. Set XDG_DATA_HOME (or HOME) to "
                                 "a folder of yours, as a full path, and start the game again."},
    {"BUILTIN_REPORT_CAPTION", "Crash report"},
    {"BUILTIN_ASSERTION", "Assertion failed at %s:%d"},
    {"BUILTIN_CRASH", "Exception 0x%08x (%s)"},
    {"BUILTIN_CRASH_PARAM", "Exception data: 0x%08x"},
    {"BUILTIN_REPORT_BODY", "OS: %s\nRenderer: %s\n\nStack trace:"},
    {"BUILTIN_REPORT_SEND", "Report to developer"},
    {"BUILTIN_REPORT_QUIT", "Quit"},
    {"BUILTIN_REPORT_EMAIL_SUBJECT", "%s crash report"},
};

constexpr size_t kMaxErrorText = 1023;

// The text with its first "%s" replaced by the path and "%%" by "%", at most 1023
// characters. Nothing else is interpreted, whatever text a subclass supplies.
std::string formatWithPath(const char* lpszFormat, const char* lpszPath) {
    std::string out;
    bool bUsed = false;
    for (const char* p = lpszFormat; *p; p++) {
        if (p[0] == '%' && p[1] == '%') {
            out += '%';
            p++;
        } else if (p[0] == '%' && p[1] == 's' && !bUsed) {
            out += lpszPath;
            bUsed = true;
            p++;
        } else {
            out += *p;
        }
    }
    if (out.size() > kMaxErrorText) out.resize(kMaxErrorText);
    return out;
}

void appendPart(std::string& path, const char* lpszPart) { path += lpszPart ? lpszPart : ""; }

// Room kept below the state folder for the names of the files the game keeps there: the
// separator and the longest name, a player's (15 characters) with a four-character
// extension.
constexpr size_t kStateNameRoom = 1 + 15 + 4;

const char* encodingName(int nEncoding) {
    switch (nEncoding) {
    case K_ENCODING_UTF8: return "utf8";
    case K_ENCODING_UTF16_LE: return "utf16";
    default: return "ansi";
    }
}

// The strings table's characters, decoded one at a time in the file's encoding. The file
// has no terminator: nothing at or past its end is read.
class TableScanner {
public:
    TableScanner(const unsigned char* lpData, int nUnits, int nEncoding)
        : _lpData(lpData), _nUnits(nUnits), _nEncoding(nEncoding) {}
    bool atEnd() const { return _nPos >= _nUnits; }
    unsigned int peek() const {
        int pos = _nPos;
        return KTextCodec::decodeCharBounded(_nEncoding, _lpData, _nUnits, &pos);
    }
    unsigned int next() { return KTextCodec::decodeCharBounded(_nEncoding, _lpData, _nUnits, &_nPos); }
    bool nextIs(unsigned int a, unsigned int b) const {
        if (atEnd()) return false;
        unsigned int c = peek();
        return c == a || c == b;
    }

private:
    const unsigned char* _lpData;
    int _nUnits;
    int _nEncoding;
    int _nPos = 0;
};

// Takes one entry's characters: only counts them in the first pass, and stores them too in
// the second, when the blocks exist.
struct TableSink {
    int nEncoding = 0;
    char* lpIds = nullptr;
    char* lpTexts = nullptr;
    std::vector<const char*>* lpIdList = nullptr;
    std::vector<const char*>* lpTextList = nullptr;
    size_t nIdBytes = 0;
    size_t nTextBytes = 0;
    int nEntries = 0;

    void beginEntry() {
        if (lpIds) lpIdList->push_back(lpIds + nIdBytes);
        if (lpTexts) lpTextList->push_back(lpTexts + nTextBytes);
    }
    // Ids are 8-bit whatever the file's encoding.
    void idChar(unsigned int c) {
        if (lpIds) lpIds[nIdBytes] = static_cast<char>(c > 255 ? '?' : c);
        nIdBytes++;
    }
    void textChar(unsigned int c) {
        if (lpTexts) {
            int pos = 0;
            KTextCodec::encodeChar(nEncoding, lpTexts + nTextBytes, &pos, c);
        }
        nTextBytes += static_cast<size_t>(KTextCodec::encodedUnits(nEncoding, c) * KTextCodec::unitBytes(nEncoding));
    }
    void endEntry() {
        idChar(0);
        for (int i = 0; i < KTextCodec::unitBytes(nEncoding); i++) {
            if (lpTexts) lpTexts[nTextBytes] = 0;
            nTextBytes++;
        }
        nEntries++;
    }
};

constexpr unsigned int kTab = 9, kLineFeed = 10, kReturn = 13, kSpace = 32, kQuote = 34;

// One entry: an id up to a tab or space, more separators, a quoted or plain text, line ends.
void parseEntry(TableScanner& in, TableSink& sink) {
    sink.beginEntry();
    while (!in.atEnd()) {
        unsigned int c = in.next();
        if (c == kTab || c == kSpace) break;
        sink.idChar(c);
    }
    while (in.nextIs(kTab, kSpace)) in.next();
    if (in.nextIs(kQuote, kQuote)) {
        in.next();
        while (!in.atEnd()) {
            unsigned int c = in.next();
            if (c == kQuote) {
                if (!in.nextIs(kQuote, kQuote)) break;  // a closing quote
                in.next();                              // a doubled one stands for one
            }
            if (c != kReturn) sink.textChar(c);
        }
    } else {
        while (!in.atEnd() && !in.nextIs(kReturn, kLineFeed)) sink.textChar(in.next());
    }
    sink.endEntry();
    while (in.nextIs(kReturn, kLineFeed)) in.next();
}

void parseTable(TableScanner in, TableSink& sink) {
    while (!in.atEnd()) parseEntry(in, sink);
}

}  // namespace

KGame::KGame() { g_lpGame = this; }

KGame::~KGame() {
    delete _lpGameWindow;
    _lpGameWindow = nullptr;
    freeStringsTable();
    if (g_lpGame == this) g_lpGame = nullptr;
}

void KGame::execute() {
    delete _lpGameWindow;
    _lpGameWindow = nullptr;

    if (!makeStateFolder()) return;

    _lpGameWindow = createGameWindow();
    if (!_lpGameWindow) return;
    Run();
    freeStringsTable();
    destroyGameWindow(_lpGameWindow);
    _lpGameWindow = nullptr;
}

// The state folder, made when missing. Without one, or with one whose path leaves no room
// for the game's files, nothing could be saved: the player is told why and the game does not
// start (false), and nothing is made or written.
bool KGame::makeStateFolder() {
    _bStateFolderRefused = false;
    _szStatePath = KPlatform::getUserFolder();
    if (_szStatePath.empty()) {
        reportNoStateFolder("no home folder is known, or the folder for saved games cannot be made");
        return false;
    }
    // Never cut: a shortened path would be another folder.
    appendPart(_szStatePath, "/");
    appendPart(_szStatePath, getDeveloperName());
    KPlatform::toBackslashes(_szStatePath);
    const std::string developerFolder = _szStatePath;
    appendPart(_szStatePath, "/");
    appendPart(_szStatePath, getGameShortName());
    KPlatform::toBackslashes(_szStatePath);
    if (_szStatePath.size() + kStateNameRoom > KPlatform::kMaxPath) {
        reportStatePathTooLong();
        return false;
    }
    KPlatform::createFolder(developerFolder.c_str());
    KPlatform::createFolder(_szStatePath.c_str());
    KPlatform::writeLog("Game: state path is %s", _szStatePath.c_str());
    return true;
}

// ---- Built-in texts and the strings table ------------------------------------------

const char* KGame::getBuiltinString(const char* lpszId) {
    if (!lpszId) return nullptr;
    for (const BuiltinString& s : kBuiltinStrings)
        if (strcmp(s.lpszId, lpszId) == 0) return s.lpszText;
    KPlatform::writeLog("Game: unknown built-in string ID '%s'", lpszId);
    return nullptr;
}

void KGame::onFrameEnd() {}

void KGame::onEndRequested() {}

void KGame::reportStatePathTooLong() {
    const std::string length = std::to_string(_szStatePath.size());
    KPlatform::writeLog("Game: the state path is %s characters long, too long to save in: not started",
                        length.c_str());
    refuseStateFolder("BUILTIN_ERR_STATE_PATH", length.c_str());
}

void KGame::reportNoStateFolder(const char* lpszWhy) {
    KPlatform::writeLog("Game: no state folder (%s): not started", lpszWhy);
    refuseStateFolder("BUILTIN_ERR_STATE_FOLDER", lpszWhy);
}

// One alert, also on stderr; the game then ends without having made or written anything.
void KGame::refuseStateFolder(const char* lpszTextId, const char* lpszDetail) {
    _bStateFolderRefused = true;
    _szStatePath.clear();
    const char* lpszFormat = getBuiltinString(lpszTextId);
    tellAndQuit(formatWithPath(lpszFormat ? lpszFormat : "%s", lpszDetail));
}

void KGame::tellAndQuit(const std::string& text) {
    fprintf(stderr, "%s: %s\n", getGameName(), text.c_str());
    fflush(stderr);
    const char* lpszQuit = getBuiltinString("BUILTIN_REPORT_QUIT");
    KPlatform::showAlert(getGameName(), text.c_str(), lpszQuit ? lpszQuit : "Quit", nullptr);
}

void KGame::reportFileError(const char* lpszFileName) {
    const char* lpszPath = lpszFileName ? lpszFileName : "";
    const char* lpszFormat = getBuiltinString("BUILTIN_ERR_FILE");
    std::string text = formatWithPath(lpszFormat ? lpszFormat : "%s", lpszPath);
    KPlatform::writeLog("Game: error opening file: %s", lpszPath);
    fprintf(stderr, "Game: error opening file: %s\n", lpszPath);
    fflush(stderr);
    const char* lpszQuit = getBuiltinString("BUILTIN_REPORT_QUIT");
    KPlatform::showAlert(getGameName(), text.c_str(), lpszQuit ? lpszQuit : "Quit", nullptr);
    // A missing data file is a failure: the exit status says so.
    exit(EXIT_FAILURE);
}

void KGame::loadStringsTable(const char* lpszFileName) {
    unsigned char* lpData = nullptr;
    uint32_t nSize = 0;
    if (!lpszFileName ||
        !KResourceRegistry::loadFile(lpszFileName, lpData, nSize, kMaxStringsTableBytes, nullptr)) {
        reportFileError(lpszFileName);
        return;
    }
    readStringsTable(lpData, nSize);
    delete[] lpData;
}

void KGame::readStringsTable(const unsigned char* lpData, uint32_t nSize) {
    freeStringsTable();
    std::vector<unsigned char> file(lpData, lpData + (lpData ? nSize : 0));
    int nEncoding = K_ENCODING_ANSI;
    KTextCodec::detectByteOrderMark(file.data(), static_cast<int>(file.size()), &nEncoding);
    if (nEncoding == K_ENCODING_UTF16_BE) {
        for (size_t i = 2; i + 1 < file.size(); i += 2) std::swap(file[i], file[i + 1]);
        nEncoding = K_ENCODING_UTF16_LE;
    }
    size_t nSkip = nEncoding == K_ENCODING_UTF16_LE ? 2 : nEncoding == K_ENCODING_UTF8 ? 3 : 0;
    size_t nUnits = (file.size() - nSkip) / static_cast<size_t>(KTextCodec::unitBytes(nEncoding));
    TableScanner scanner(file.data() + nSkip, static_cast<int>(std::min<size_t>(nUnits, INT32_MAX)), nEncoding);

    TableSink count;
    count.nEncoding = nEncoding;
    parseTable(scanner, count);

    _lpIdBuffer.assign(count.nIdBytes, 0);
    _lpStrBuffer.assign(count.nTextBytes, 0);
    _lpStringIds.reserve(static_cast<size_t>(count.nEntries));
    _lpStringTexts.reserve(static_cast<size_t>(count.nEntries));
    TableSink store;
    store.nEncoding = nEncoding;
    store.lpIds = _lpIdBuffer.data();
    store.lpTexts = _lpStrBuffer.data();
    store.lpIdList = &_lpStringIds;
    store.lpTextList = &_lpStringTexts;
    parseTable(scanner, store);

    _nTextEncoding = nEncoding;
    _nStringCount = store.nEntries;
    KPlatform::writeLog("Game: strings table read, %d entries, %s encoding", _nStringCount, encodingName(nEncoding));
    KText::setDefaultEncoding(nEncoding);
}

const char* lookUpString(const char* szId, const char* szFallback) {
    const char* szText = g_lpGame && szId ? g_lpGame->getString(szId) : nullptr;
    return szText ? szText : szFallback;
}

const char* KGame::getString(const char* lpszId) {
    if (!lpszId) return nullptr;
    for (int i = 0; i < _nStringCount; i++)
        if (strcmp(_lpStringIds[static_cast<size_t>(i)], lpszId) == 0) return _lpStringTexts[static_cast<size_t>(i)];
    KPlatform::writeLog("Game: unknown string ID '%s'", lpszId);
    return nullptr;
}

void KGame::freeStringsTable() {
    _lpStringIds = {};
    _lpStringTexts = {};
    _lpIdBuffer = {};
    _lpStrBuffer = {};
    _nStringCount = 0;
}

// ---- Frame clock ------------------------------------------------------------------

void KGame::restartFrameClock() {
    if (_lpGameWindow) _lpGameWindow->resetFrameTiming();
    _fTickDebt = 0;
}

void KGame::beginFrame() {
    if (!_lpGameWindow) return;
    _lpGameWindow->processMessages();
    _fFrameTime = _lpGameWindow->getFrameTime();
    _fTickDebt -= _fFrameTime;
    // At most 20 ticks in one frame: time beyond 200 ms is dropped.
    if (_fTickDebt < kMaxTickDebtMs) _fTickDebt = kMaxTickDebtMs;
    if (_fTickDebt < 0) {
        _nLogicTicks = static_cast<int32_t>(-_fTickDebt / kTickMs);
        _fTickDebt += kTickMs * _nLogicTicks;
    } else {
        _nLogicTicks = 0;
    }
}

void KGame::endFrame() {
    // A frame of a game on its way out would only hold the way out (a present waits for the
    // display server, and for the pacing): asked before the frame's end or during it, none.
    if (endRequested()) return;
    if (_lpGameWindow) _lpGameWindow->setViewTransform(0, 0, 0, 1, false);
    onFrameEnd();
    KThread::sleep(0);
    if (endRequested()) return;
    if (_lpGameWindow) _lpGameWindow->flipBackBuffer(true);
}

bool KGame::endRequested() {
    const bool bQuit = _lpGameWindow && _lpGameWindow->getQuit();
    if (!bQuit && !desktopsession::endAsked()) return false;
    if (_lpGameWindow && !bQuit) _lpGameWindow->setQuit(true);
    if (!_bEndBegun) stopBackgroundWork();
    return true;
}

// The end's first moment: nothing of the engine goes on in the background. (The window's quit,
// set before, ends its device's work ahead: the textures' storage.) Sound is silenced and no
// longer streamed; videos are no longer decoded. What each thread is doing it finishes; the teardown
// joins them.
void KGame::stopBackgroundWork() {
    _bEndBegun = true;
    KSound::suspendAll();
    KSound::stopStreaming();
    KVideo::stopAllDecoding();
    onEndRequested();
}
