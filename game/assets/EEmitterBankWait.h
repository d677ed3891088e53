#pragma once

class ELoaderEntry;

// The bounded wait of the emitter bank's requests, for its own entries and for the picture
// bank's entries of the sprite sheets.
namespace emitterbankwait {

enum class Result { Loaded, Failed, GaveUp };

// Entered holding the entry's lock. Polls every millisecond (Loader::Pause), the lock left
// between polls so that the loader thread can work, until the entry is loaded (Loaded, the
// lock still held) or has no tries left (Failed, the lock left), or until waiting longer
// is pointless (GaveUp, the lock left, a log line naming szName): EEmitterBank's deadline
// has passed, or, for a picture, a cinematic plays and the picture thread loads nothing.
// A picture entry is flagged urgent, as the picture bank's own waiting requests do.
Result WaitForEntry(ELoaderEntry* lpEntry, const char* szName, bool bPicture);

}  // namespace emitterbankwait
