#pragma once
#include <string>

// The current player's profile files in the state folder (KGame::getStatePath):
//   "<name>.pro"  the profile: the global bank written out (ProfileFile.h)
//   "<name>.new"  a save being written; whole and valid, it is the newest save
//   "<name>.bak"  the profile before the last save
// and two names of our own: "<name>.tmp" (the next ".bak" while it is being made) and
// "<name>.bad" (an unreadable ".pro" put aside instead of being lost).
//
// Saving writes ".new" whole, flushes it to disk, keeps the valid ".pro" as ".bak" (a hard
// link renamed over it, so that ".pro" is never missing), renames ".new" over ".pro" and
// flushes the folder. Restoring takes the newest valid file of ".new", ".pro", ".bak" and
// finishes or repairs what an interrupted save left. Main thread only, but for the disk part
// of a background save (SaveProfileInBackground), which runs on a thread of its own.

// "<state folder>/<current player's name><extension>", through KPlatform::makeDataPath.
// False (logged) without a game or a current player, for a name EUserProfile::isValidName
// refuses, or for a path longer than 259 characters.
bool GetProfilePath(std::string& path, const char* szExtension);

// Delete and rename with the log lines "<source>:<line> ..." of the profile code; the
// result is the call's.
bool RemoveProfileFile(const char* szSource, int nLine, const char* szPath);
bool MoveProfileFile(const char* szSource, int nLine, const char* szFrom, const char* szTo);

// Writes the current player's profile. True only when it is on disk; false (logged) when
// any step failed, in which case ".new" is gone and ".pro" still holds the last save.
// Nothing is saved while no player exists (g_nPlayerCount below 1) or while the current
// player's files are held (see RestoreProfile). A save that fails for the player's files
// (the folder full or read-only, the files held, the profile too large, a link, a folder or
// another entry that is no file in place of one of them, which the box names) tells the
// player in a message box: once, and again only after a save succeeded or another restore
// ran, or when a later save fails for another reason or at another place.
bool SaveProfile();

// The same save, for the frame a player sees (a scene's arrival): the checks and the
// profile's bytes are made now, the writing and the flushes to disk on a thread of its own,
// so that the frame does not wait for the disk. A failure is told, as SaveProfile tells it,
// once FinishBackgroundSave has seen the write end. A save still writing is waited for first,
// by this and by every other call here (save, restore, delete, release, last failure), so
// the files change in the order the calls were made; a process that exits waits for it too.
void SaveProfileInBackground();
// Ends the background save once its write has ended, telling its failure: at once with
// bWait, else only when it already has (the main loop asks each frame). True when none is
// left writing.
bool FinishBackgroundSave(bool bWait);

// Replaces the bank by the current player's saved state. With ".pro" (the one callers use)
// this is the recovery: a whole and valid ".new" wins and its save is finished; else
// ".pro"; else ".bak", which is then copied back to ".pro" (an invalid ".pro" is put aside
// as ".bad"). An open or read error other than "no such file" means no file is changed.
// When none restores but some file exists, the files are held: no save touches them until
// ReleaseHeldProfile, DeleteProfileFiles or a restore for another player, and the player is
// told so at once ("ERR_SAVE_HELD", through the save-failure teller), once. With ".new" or
// ".bak" only that file is read and no file changes. The name stored in a file is only
// checked: the player is the one the file was found by. On success the scene preloader is
// asked for "__lastscene__" (default "parvis"). False leaves the bank empty.
bool RestoreProfile(const char* szExtension);

// True while the current player's files are held by a restore that could read none.
bool IsProfileHeld();
// The player starts over under the held name (the new-player window): saves may replace
// the held files again.
void ReleaseHeldProfile();
// Deletes every file of the current player's profile (the three above and our two) and
// releases a hold on them; a missing file is no error. For the delete-player window.
bool DeleteProfileFiles();

// Where the last save could not write (the state folder, or the link in the way) when it
// failed; empty when it succeeded, or when no save failed since the last restore.
const std::string& LastSaveFailure();

// Who tells the player that a save failed (the strings-table body id and the place, as for
// ShowErrorBox). Unset, the box is shown at once; the main loop shows it once its picture is
// on screen behind it.
using SaveFailureTeller = void (*)(const char* szBodyId, const char* szName);
void SetSaveFailureTeller(SaveFailureTeller lpTeller);

// Seam to the scene loader, which does not exist yet: called with the scene id after a
// successful restore so that the loader can preload it (Loader::LoadScene, no priority).
// Unset, nothing is preloaded.
using ProfileScenePreloader = void (*)(const char* szSceneId);
void SetProfileScenePreloader(ProfileScenePreloader lpPreloader);
