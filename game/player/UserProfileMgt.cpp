#include "game/player/UserProfileMgt.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/app/KGame.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KThread.h"
#include "game/player/DurableFile.h"
#include "game/player/DurableFileLayer.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EPlayerList.h"
#include "game/player/ProfileFile.h"
#include "game/assets/EResourceError.h"

namespace {

constexpr const char* kSource = "UserProfileMgt";
// Call sites named in the log, as the profile code has always numbered them.
constexpr int kLineSaveKeepBackup = 344;
constexpr int kLineSaveRename = 345;
constexpr int kLineFinishKeepBackup = 399;
constexpr int kLineFinishRename = 400;
constexpr int kLineRemoveNew = 404;
constexpr int kLinePutAside = 464;
constexpr int kLineCopyBackup = 465;
constexpr int kLineDelete = 500;

constexpr const char* kDefaultScene = "parvis";

std::string g_szHeldPlayer;  // the player whose files a restore could not read
// What the player has been told about the progress not being saved (the box's body id and
// place): each failure is told once, and again only after a save has succeeded or another
// restore has run, or when a later save fails for another reason or at another place.
std::string g_szToldSaveFailure;
// Where the last save that failed could not write; empty after a save that succeeded.
std::string g_szLastSaveFailure;
SaveFailureTeller g_lpTeller = nullptr;
ProfileScenePreloader g_lpPreloader = nullptr;

struct ProfilePaths {
    std::string pro, fresh, bak, tmp, bad, folder;
};

bool getPaths(ProfilePaths& p) {
    if (!GetProfilePath(p.pro, ".pro") || !GetProfilePath(p.fresh, ".new") || !GetProfilePath(p.bak, ".bak") ||
        !GetProfilePath(p.tmp, ".tmp") || !GetProfilePath(p.bad, ".bad"))
        return false;
    p.folder = durable::folderOf(p.pro);
    return true;
}

// What one of the three files holds. The name is a view into the bytes, so a read stays
// where it was made.
struct ProfileRead {
    ProfileRead() = default;
    ProfileRead(const ProfileRead&) = delete;
    ProfileRead& operator=(const ProfileRead&) = delete;

    enum State { Missing, Unreadable, Invalid, Valid } state = Missing;
    std::string bytes;
    std::string_view name;
};

// Hands the variables of a file to the bank as they are read.
class BankSink : public profilefile::VariableSink {
public:
    void take(const profilefile::VariableView* lpVariables, size_t nCount) override {
        EGlobalBank::addValues(lpVariables, nCount);
    }
};

// Reads a file into the bank, which then holds exactly its variables when it is valid and
// nothing otherwise (the restore takes the first valid file it reads).
void readProfile(const std::string& path, ProfileRead& r) {
    EGlobalBank::CleanUp();
    switch (durable::readFile(path, profilefile::kMaxBytes, r.bytes)) {
    case durable::ReadStatus::Missing:
        r.state = ProfileRead::Missing;
        return;
    case durable::ReadStatus::Failed:
        KPlatform::writeLog("RestoreProfile: unable to read %s, errno:%s; the file is left as it is", path.c_str(),
                            strerror(errno));
        r.state = ProfileRead::Unreadable;
        return;
    case durable::ReadStatus::TooBig:
        KPlatform::writeLog("RestoreProfile: invalide profile from %s (larger than %zu bytes)", path.c_str(),
                            profilefile::kMaxBytes);
        r.state = ProfileRead::Invalid;
        return;
    case durable::ReadStatus::Ok:
        break;
    }
    // Room for a variable a line (at least 6 bytes each), so that the bank grows once.
    const size_t nLines = static_cast<size_t>(std::count(r.bytes.begin(), r.bytes.end(), '\n'));
    EGlobalBank::Reserve(std::min(nLines, r.bytes.size() / 6) + 1);
    std::string reason;
    BankSink sink;
    if (profilefile::read(r.bytes, r.name, sink, reason)) {
        r.state = ProfileRead::Valid;
    } else {
        EGlobalBank::CleanUp();
        KPlatform::writeLog("RestoreProfile: invalide profile from %s (%s)", path.c_str(), reason.c_str());
        r.state = ProfileRead::Invalid;
    }
}

// The bank holds the valid file's variables; the name the file stores is only compared.
void finishRestore(const ProfileRead& r, const std::string& path) {
    const char* szPlayer = g_lpCurrentPlayer->_szName;
    if (r.name != szPlayer) {
        const std::string name(r.name);
        KPlatform::writeLog("RestoreProfile: %s names the player '%s'; the player stays '%s'", path.c_str(),
                            EUserProfile::isValidName(name.c_str()) ? name.c_str() : "?", szPlayer);
    }
    KPlatform::writeLog("RestoreProfile: profile restored from %s", path.c_str());
    if (g_lpPreloader) g_lpPreloader(EGlobalBank::getValue("__lastscene__", kDefaultScene));
}

// Keeps the valid ".pro" as ".bak" before ".new" replaces it; an invalid one is put aside
// as ".bad" instead, so that it never overwrites a good ".bak". False when ".pro" cannot be
// read or either step fails: then ".new" must not replace it.
bool keepPreviousProfile(const ProfilePaths& p, int nLine) {
    if (durable::isLink(p.bak)) {
        KPlatform::writeLog("%s:%d %s is a link: left as it is", kSource, nLine, p.bak.c_str());
        return false;
    }
    std::string bytes;
    durable::ReadStatus status = durable::readFile(p.pro, profilefile::kMaxBytes, bytes);
    if (status == durable::ReadStatus::Missing) return true;
    if (status == durable::ReadStatus::Failed) {
        KPlatform::writeLog("%s:%d unable to read %s, errno:%s", kSource, nLine, p.pro.c_str(), strerror(errno));
        return false;
    }
    profilefile::ContentsView contents;
    std::string reason;
    if (status == durable::ReadStatus::TooBig || !profilefile::read(bytes, contents, reason)) {
        KPlatform::writeLog("%s:%d %s is no valid profile: put aside, %s kept", kSource, nLine, p.pro.c_str(),
                            p.bak.c_str());
        return MoveProfileFile(kSource, nLine, p.pro.c_str(), p.bad.c_str());
    }
    if (!durable::keepCopy(p.pro, p.tmp, p.bak)) {
        KPlatform::writeLog("%s:%d unable to keep %s as %s. errno:%s", kSource, nLine, p.pro.c_str(), p.bak.c_str(),
                            strerror(errno));
        return false;
    }
    KPlatform::writeLog("%s:%d keep %s as %s", kSource, nLine, p.pro.c_str(), p.bak.c_str());
    return true;
}

bool flushFolder(const ProfilePaths& p, const char* szWho) {
    if (durable::flushFolder(p.folder)) return true;
    KPlatform::writeLog("%s: unable to flush the folder %s, errno:%s", szWho, p.folder.c_str(), strerror(errno));
    return false;
}

// A whole ".new" was restored: rotate it in as the save would have.
void finishInterruptedSave(const ProfilePaths& p) {
    if (!keepPreviousProfile(p, kLineFinishKeepBackup)) return;
    if (!MoveProfileFile(kSource, kLineFinishRename, p.fresh.c_str(), p.pro.c_str())) return;
    flushFolder(p, "RestoreProfile");
}

void removeUnfinishedSave(const ProfilePaths& p) {
    if (RemoveProfileFile(kSource, kLineRemoveNew, p.fresh.c_str()))
        KPlatform::writeLog("RestoreProfile: unable to load profile from %s, file removed.", p.fresh.c_str());
}

// ".bak" was restored: write its bytes back as ".pro" through ".new", never deleting first.
void putBackupInPlace(const ProfilePaths& p, const std::string& bytes, ProfileRead::State proState) {
    if (proState == ProfileRead::Invalid &&
        !MoveProfileFile(kSource, kLinePutAside, p.pro.c_str(), p.bad.c_str())) {
        KPlatform::writeLog("copy of .bck to .pro failed");
        return;
    }
    const char* szStep = "";
    if (!durable::writeAndFlush(p.fresh, bytes, &szStep)) {
        KPlatform::writeLog("%s:%d unable to write %s (%s), errno:%s", kSource, kLineCopyBackup, p.fresh.c_str(),
                            szStep, strerror(errno));
        KPlatform::writeLog("copy of .bck to .pro failed");
        return;
    }
    if (!MoveProfileFile(kSource, kLineCopyBackup, p.fresh.c_str(), p.pro.c_str())) {
        RemoveProfileFile(kSource, kLineCopyBackup, p.fresh.c_str());
        KPlatform::writeLog("copy of .bck to .pro failed");
        return;
    }
    flushFolder(p, "RestoreProfile");
}

bool restoreOneFile(const std::string& path) {
    KPlatform::writeLog("RestoreProfile: Try to restore from %s", path.c_str());
    ProfileRead r;
    readProfile(path, r);
    if (r.state != ProfileRead::Valid) return false;
    finishRestore(r, path);
    return true;
}

bool recoverProfile(const ProfilePaths& p) {
    ProfileRead fresh;
    readProfile(p.fresh, fresh);
    if (fresh.state == ProfileRead::Valid) {
        KPlatform::writeLog("RestoreProfile: save with '.new' extension exist. Try to restore from %s",
                            p.fresh.c_str());
        finishRestore(fresh, p.fresh);
        finishInterruptedSave(p);
        return true;
    }
    bool bTouchNothing = fresh.state == ProfileRead::Unreadable;

    KPlatform::writeLog("RestoreProfile: Try to restore from %s", p.pro.c_str());
    ProfileRead pro;
    readProfile(p.pro, pro);
    if (pro.state == ProfileRead::Valid) {
        finishRestore(pro, p.pro);
        if (fresh.state == ProfileRead::Invalid) removeUnfinishedSave(p);
        return true;
    }
    bTouchNothing = bTouchNothing || pro.state == ProfileRead::Unreadable;

    KPlatform::writeLog("RestoreProfile: Try to restore from %s", p.bak.c_str());
    ProfileRead bak;
    readProfile(p.bak, bak);
    if (bak.state == ProfileRead::Valid) {
        finishRestore(bak, p.bak);
        if (!bTouchNothing) {
            if (fresh.state == ProfileRead::Invalid) removeUnfinishedSave(p);
            putBackupInPlace(p, bak.bytes, pro.state);
        }
        return true;
    }

    KPlatform::writeLog("RestoreProfile: Unable to restore profile for player %s", g_lpCurrentPlayer->_szName);
    if (fresh.state != ProfileRead::Missing || pro.state != ProfileRead::Missing ||
        bak.state != ProfileRead::Missing) {
        g_szHeldPlayer = g_lpCurrentPlayer->_szName;
        KPlatform::writeLog("RestoreProfile: the files of %s are kept as they are; no save replaces them until the "
                            "player starts over or another player is chosen",
                            g_lpCurrentPlayer->_szName);
    }
    return false;
}

// Tells the player, once, that the progress is not saved and what to do ("ERR_SAVE": the
// folder is full or read-only; "ERR_SAVE_TOOBIG": the progress is larger than a profile may
// hold; "ERR_SAVE_HELD": the player's files are held). "ERR_STATE_LINK", "ERR_STATE_FOLDER"
// and "ERR_STATE_NOFILE" name the entry in the way instead of the folder.
void tellSaveFailure(const char* szBodyId, const std::string& name) {
    g_szLastSaveFailure = name;
    const std::string told = std::string(szBodyId) + '\n' + name;
    if (g_szToldSaveFailure == told) return;
    g_szToldSaveFailure = told;
    KPlatform::writeLog("SaveProfile: the player is told that the progress of %s is not saved",
                        g_lpCurrentPlayer ? g_lpCurrentPlayer->_szName : "?");
    if (g_lpTeller)
        g_lpTeller(szBodyId, name.c_str());
    else
        ShowErrorBox(szBodyId, name.c_str());
}

void tellSaveFailure(const char* szBodyId, const ProfilePaths& p) { tellSaveFailure(szBodyId, p.folder); }

// An entry among the player's files that a save must not replace: a link in place of a saved
// file (".pro", ".bak"), or a folder or anything else that is no file (a named pipe, a socket,
// a device) in place of any of them. It is not the game's: it is left as it is and nothing is
// saved. A link in place of a file the save makes anew (".new", ".tmp", ".bad") is replaced,
// never followed. Gives the body id of the box that names it, or null when there is none.
const char* entryInTheWay(const ProfilePaths& p, std::string& path) {
    for (const std::string* lpPath : {&p.pro, &p.bak, &p.fresh, &p.tmp, &p.bad}) {
        const bool bSaved = lpPath == &p.pro || lpPath == &p.bak;
        const char* szBodyId = nullptr;
        switch (durable::entryAt(*lpPath)) {
            case durable::Entry::Missing:
            case durable::Entry::File: break;
            case durable::Entry::Link: szBodyId = bSaved ? "ERR_STATE_LINK" : nullptr; break;
            case durable::Entry::Folder: szBodyId = "ERR_STATE_FOLDER"; break;
            case durable::Entry::Other: szBodyId = "ERR_STATE_NOFILE"; break;
        }
        if (szBodyId) return path = *lpPath, szBodyId;
    }
    return nullptr;
}

// Leaves an entry in the way as it is, names it in the log and tells the player. False when
// there is none.
bool tellEntryInTheWay(const ProfilePaths& p) {
    std::string path;
    const char* szBodyId = entryInTheWay(p, path);
    if (!szBodyId) return false;
    const char* szWhat = strcmp(szBodyId, "ERR_STATE_LINK") == 0     ? "a link"
                         : strcmp(szBodyId, "ERR_STATE_FOLDER") == 0 ? "a folder"
                                                                     : "no plain file";
    KPlatform::writeLog("SaveProfile(%s) - %s is %s: left as it is, nothing saved", p.pro.c_str(), path.c_str(),
                        szWhat);
    tellSaveFailure(szBodyId, path);
    return true;
}

// A write or a rename failed: an entry put in the way meanwhile is named, else the folder.
void tellWriteFailure(const ProfilePaths& p) {
    if (!tellEntryInTheWay(p)) tellSaveFailure("ERR_SAVE", p);
}

bool isHeld() { return g_lpCurrentPlayer && !g_szHeldPlayer.empty() && g_szHeldPlayer == g_lpCurrentPlayer->_szName; }

}  // namespace

bool GetProfilePath(std::string& path, const char* szExtension) {
    path.clear();
    if (!g_lpGame || !g_lpCurrentPlayer || !szExtension) {
        KPlatform::writeLog("GetProfilePath: no game or no current player");
        return false;
    }
    if (!EUserProfile::isValidName(g_lpCurrentPlayer->_szName)) {
        KPlatform::writeLog("GetProfilePath: the player name is refused: 1 to 15 bytes without '/', '\\', "
                            "control characters, and neither '.' nor '..'");
        return false;
    }
    std::string full = g_lpGame->getStatePath();
    full += '/';
    full += g_lpCurrentPlayer->_szName;
    full += szExtension;
    if (full.size() > KPlatform::kMaxPath) {
        // Cut short, the three files' paths could become one.
        KPlatform::writeLog("GetProfilePath: the path of %s%s is longer than %zu characters",
                            g_lpCurrentPlayer->_szName, szExtension, KPlatform::kMaxPath);
        return false;
    }
    path = KPlatform::makeDataPath(full.c_str());
    return true;
}

bool RemoveProfileFile(const char* szSource, int nLine, const char* szPath) {
    if (durable::fileLayer().unlink(szPath) == 0) {
        KPlatform::writeLog("%s:%d delete file:%s", szSource, nLine, szPath);
        return true;
    }
    KPlatform::writeLog("%s:%d unable to delete file:%s, errno:%s", szSource, nLine, szPath, strerror(errno));
    return false;
}

bool MoveProfileFile(const char* szSource, int nLine, const char* szFrom, const char* szTo) {
    if (durable::fileLayer().rename(szFrom, szTo) == 0) {
        KPlatform::writeLog("%s:%d move %s to %s", szSource, nLine, szFrom, szTo);
        return true;
    }
    KPlatform::writeLog("%s:%d unable to move %s to %s. errno:%s", szSource, nLine, szFrom, szTo, strerror(errno));
    return false;
}

namespace {

// Everything a save does before the disk: the paths, the checks and the profile's bytes.
// False (logged, and told where the player's files are the cause) when nothing is to be
// written.
bool prepareSave(ProfilePaths& p, std::string& bytes) {
    if (!getPaths(p)) {
        KPlatform::writeLog("SaveProfile - no profile path: nothing saved");
        return false;
    }
    KPlatform::writeLog("SaveProfile(%s)", p.fresh.c_str());
    if (g_nPlayerCount < 1) {
        KPlatform::writeLog("SaveProfile(%s) - no player exists yet: nothing saved", p.fresh.c_str());
        return false;
    }
    if (tellEntryInTheWay(p)) return false;
    if (isHeld()) {
        KPlatform::writeLog("SaveProfile(%s) - the player's files could not be restored and are kept as they are: "
                            "nothing saved",
                            p.pro.c_str());
        tellSaveFailure("ERR_SAVE_HELD", p);
        return false;
    }
    bytes = profilefile::writeBank(g_lpCurrentPlayer->_szName);
    if (bytes.size() > profilefile::kMaxBytes) {
        KPlatform::writeLog("SaveProfile(%s) - %zu bytes, more than a profile may hold: nothing saved",
                            p.pro.c_str(), bytes.size());
        tellSaveFailure("ERR_SAVE_TOOBIG", p);
        return false;
    }
    return true;
}

enum class Written { InPlace, NotFlushed, Failed };

// The save's disk part: touches no state of the game, so it runs on any thread (one at a
// time). ".new" written and flushed, the previous ".pro" kept, ".new" renamed over ".pro",
// the folder flushed.
Written writeSave(const ProfilePaths& p, const std::string& bytes) {
    const char* szStep = "";
    if (!durable::writeAndFlush(p.fresh, bytes, &szStep)) {
        if (strcmp(szStep, "open") == 0)
            KPlatform::writeLog("SaveProfile(%s) - Open Failed", p.pro.c_str());
        KPlatform::writeLog("SaveProfile(%s) - %s failed, errno:%s", p.fresh.c_str(), szStep, strerror(errno));
        return Written::Failed;
    }
    KPlatform::writeLog("SaveProfile(%s) - Close OK", p.fresh.c_str());
    if (!keepPreviousProfile(p, kLineSaveKeepBackup) ||
        !MoveProfileFile(kSource, kLineSaveRename, p.fresh.c_str(), p.pro.c_str())) {
        RemoveProfileFile(kSource, kLineSaveRename, p.fresh.c_str());
        return Written::Failed;
    }
    return flushFolder(p, "SaveProfile") ? Written::InPlace : Written::NotFlushed;
}

// Back on the main thread: a failure is told, a save in place makes a later failure news
// again. True only when the save is in place and flushed.
bool finishSave(const ProfilePaths& p, Written written) {
    if (written == Written::Failed) {
        tellWriteFailure(p);
        return false;
    }
    g_szToldSaveFailure.clear();
    g_szLastSaveFailure.clear();
    return written == Written::InPlace;
}

// The save whose disk part runs on the writer thread; at most one at a time.
struct BackgroundSave {
    ProfilePaths paths;
    std::string bytes;
    Written written = Written::Failed;
    KThread* lpThread = nullptr;

    static void run(void* lpUserData, int32_t) {
        auto* lpSave = static_cast<BackgroundSave*>(lpUserData);
        lpSave->written = writeSave(lpSave->paths, lpSave->bytes);
    }
};
BackgroundSave* g_lpBackgroundSave = nullptr;

// The process may end (exit) with a save still writing: it is finished first, never cut.
void finishWritingAtExit() {
    if (g_lpBackgroundSave && g_lpBackgroundSave->lpThread) g_lpBackgroundSave->lpThread->wait();
}

}  // namespace

bool FinishBackgroundSave(bool bWait) {
    BackgroundSave* lpSave = g_lpBackgroundSave;
    if (!lpSave) return true;
    if (!bWait && lpSave->lpThread->isStarted() && !lpSave->lpThread->isFinished()) return false;
    lpSave->lpThread->wait();
    g_lpBackgroundSave = nullptr;
    finishSave(lpSave->paths, lpSave->written);
    delete lpSave->lpThread;
    delete lpSave;
    return true;
}

void SaveProfileInBackground() {
    FinishBackgroundSave(true);
    auto* lpSave = new BackgroundSave;
    if (!prepareSave(lpSave->paths, lpSave->bytes)) {
        delete lpSave;
        return;
    }
    static const bool bAtExit = std::atexit(finishWritingAtExit) == 0;
    (void)bAtExit;
    g_lpBackgroundSave = lpSave;
    lpSave->lpThread = new KThread(&BackgroundSave::run, lpSave, 0);
    if (!lpSave->lpThread->isStarted()) {
        // No thread to be had: written here and now, as SaveProfile does.
        lpSave->written = writeSave(lpSave->paths, lpSave->bytes);
    }
}

bool SaveProfile() {
    FinishBackgroundSave(true);
    ProfilePaths p;
    std::string bytes;
    if (!prepareSave(p, bytes)) return false;
    return finishSave(p, writeSave(p, bytes));
}

bool RestoreProfile(const char* szExtension) {
    FinishBackgroundSave(true);
    EGlobalBank::CleanUp();
    g_szHeldPlayer.clear();  // each restore decides anew
    g_szToldSaveFailure.clear();
    g_szLastSaveFailure.clear();
    ProfilePaths p;
    if (!szExtension || !getPaths(p)) {
        KPlatform::writeLog("RestoreProfile: no profile path: nothing restored");
        return false;
    }
    if (strcmp(szExtension, ".new") == 0) return restoreOneFile(p.fresh);
    if (strcmp(szExtension, ".bak") == 0) return restoreOneFile(p.bak);
    if (strcmp(szExtension, ".pro") != 0) {
        KPlatform::writeLog("RestoreProfile: no profile has the extension '%s'", szExtension);
        return false;
    }
    if (recoverProfile(p)) return true;
    EGlobalBank::CleanUp();
    // Told as the player is loaded, before a mode choice or an intro is played for what looks
    // like a new player; the saves that follow do not tell it again.
    if (isHeld()) tellSaveFailure("ERR_SAVE_HELD", p);
    return false;
}

bool IsProfileHeld() { return isHeld(); }

void ReleaseHeldProfile() {
    FinishBackgroundSave(true);
    if (!g_szHeldPlayer.empty()) KPlatform::writeLog("ReleaseHeldProfile: %s starts over", g_szHeldPlayer.c_str());
    g_szHeldPlayer.clear();
    g_szToldSaveFailure.clear();
}

bool DeleteProfileFiles() {
    FinishBackgroundSave(true);
    ProfilePaths p;
    if (!getPaths(p)) return false;
    bool bOk = true;
    for (const std::string* path : {&p.pro, &p.fresh, &p.bak, &p.tmp, &p.bad}) {
        if (durable::fileLayer().unlink(path->c_str()) == 0) {
            KPlatform::writeLog("%s:%d delete file:%s", kSource, kLineDelete, path->c_str());
        } else if (errno != ENOENT) {
            KPlatform::writeLog("%s:%d unable to delete file:%s, errno:%s", kSource, kLineDelete, path->c_str(),
                                strerror(errno));
            bOk = false;
        }
    }
    if (isHeld()) g_szHeldPlayer.clear();
    return flushFolder(p, "DeleteProfileFiles") && bOk;
}

void SetProfileScenePreloader(ProfileScenePreloader lpPreloader) { g_lpPreloader = lpPreloader; }

void SetSaveFailureTeller(SaveFailureTeller lpTeller) { g_lpTeller = lpTeller; }

const std::string& LastSaveFailure() {
    FinishBackgroundSave(true);
    return g_szLastSaveFailure;
}
