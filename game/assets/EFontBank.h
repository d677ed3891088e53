#pragma once
#include <string>
#include <vector>

#include "engine/core/KObjectList.h"
#include "engine/core/KObjectListable.h"

class EFont;
class KText;

// The bitmap fonts shared by every text face of the game: one KText per font name (the
// point size is part of the name), loaded from "fonts/" + name + ".txt" and ".png" on the
// main thread. Each object is one entry of g_FontBankList; every EFont made on an entry
// registers with it, and the entry is dropped with its last EFont. Main thread only. Once the
// game is on its way out (Loader::IsEnding) a font not loaded yet is not read: its faces draw
// nothing.
class EFontBank : public KObjectListable {
public:
    std::string _szName;            // the bitmap font name, the cache key
    KText* _lpFont = nullptr;       // owned
    int _nSize = 0;                 // the point size read from the name
    std::vector<EFont*> _lpUsers;   // the faces that draw with this font
    EFont* _lpCurrentUser = nullptr;  // the face whose colour and blend the font holds now

    // Set by the shutdown clean-up: destroying the last face of an entry then drops nothing.
    static bool _bCleaningUp;

    // A new face, owned by the caller: an outline font file and size ("tahoma.ttf", 12 is
    // the bitmap font "tahoma12-0"), or with a size of 0 or less the bitmap font by name.
    static EFont* getFont(const char* szName, int nSize);
    // A new face on the bitmap font of that name (its size is its first number; n is only
    // logged). A name without a number is reported in the resource box; its faces draw
    // nothing.
    static EFont* getBitmapFont(const char* szName, int n);
    // Unlinks the entry and frees its font; faces still on it are detached (they draw
    // nothing). The caller frees the entry.
    static void DropFont(EFontBank* lpEntry);
    static void CleanUp();

    // The picture of the font's first page as a full data path ("fonts/tahoma12-0.png" for
    // "tahoma.ttf", 12), by getFont's naming.
    static std::string PagePicturePath(const char* szName, int nSize);
    // Asks the picture thread to decode the font's first page ahead, as a start-up entry of the
    // picture bank (kept for the run). A font loaded once it is decoded takes it from there
    // and makes only its texture. Gives the page's path.
    static std::string Prefetch(const char* szName, int nSize);

    // Test seam: what loads a new font (null: KText::loadFontTableAndBitmap).
    using FontLoader = bool (*)(KText* lpFont, const char* szDescriptionFile, const char* szPictureFile);
    static void SetFontLoader(FontLoader lpLoader);

private:
    friend class EFont;
    EFontBank() = default;
    ~EFontBank() = default;
    // The last face of the entry is gone.
    static void Release(EFontBank* lpEntry);
    static EFont* newUnloadableFont(EFontBank* lpEntry, int n);
    static EFont* newFontAtTheEnd(EFontBank* lpEntry, int n);
};

extern KObjectList g_FontBankList;
