#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class EFont;
class ESmartImage;
class KGraphic;

// A zone of the house map (a room or place), relative to the map's origin.
struct EMapZone {
    int32_t x = 0, y = 0, w = 0, h = 0;
    bool bVisited = false;
    std::string szHoverText;
};

// A world reached from the house, drawn with one picture before and another once visited.
struct EMapUniverse {
    int32_t x = 0, y = 0;
    std::string szName;
    bool bVisited = false;
    KGraphic* lpVisited = nullptr;     // the picture bank's, may be null
    KGraphic* lpNotVisited = nullptr;  // the picture bank's, may be null
};

// The map of the haunted house that slides down over the scene (1000 ms, eased out, between
// y -768 and 0): the house's zones with a "?" until visited and a hover text once visited, a
// cross on the current zone, the worlds drawn as visited or not, and a close button. The
// visited flags are saved into the global-bank variable "__map__" and restored with the
// profile. The scene director owns the one map and opens and closes it (StartOpening,
// StartClosing). Main thread only.
//
// "__map__" holds "z:<zone>,<1 or 0>;" for every zone in name order, then
// "u:<world>,<1 or 0>;" for every world in the order added.
class EMap {
public:
    static constexpr float kHiddenY = -768;
    static constexpr float kSlideMs = 1000;
    static constexpr const char* kSaveKey = "__map__";

    EMap();
    ~EMap();
    EMap(const EMap&) = delete;
    EMap& operator=(const EMap&) = delete;

    // The background becomes a new smart image of that picture at (0, -768).
    void SetBackground(KGraphic* lpPicture);
    // A zone not visited, with the hover text of "mo_<name>", else of the name; an existing
    // zone of that name is left as it is.
    void AddZone(const char* szZone, int x, int y, int w, int h);
    void AddUniverse(const char* szUniverse, KGraphic* lpVisited, KGraphic* lpNotVisited, int x, int y);
    // The same with the pictures by name ("pictures/" + name + ".png"; null or "" for none).
    void SetBackground(const char* szPicture);
    void SetCross(const char* szPicture);
    void AddUniverse(const char* szUniverse, const char* szVisited, const char* szNotVisited, int x, int y);
    // A visited zone becomes the current zone; visiting "house_livingroom" also visits
    // "hall" and "house_hall". Saves unless restoring; a name that is no zone does nothing.
    void SetZoneVisited(const char* szZone, bool bVisited);
    // Every world of that name; saves unless restoring.
    void SetUniverseVisited(const char* szUniverse, bool bVisited);
    // The zone "hall" becomes a new, unvisited "house_hall" with the same rectangle.
    void ReplaceHallZone();
    // Nothing visited, current zone "none"; nothing saved.
    void Reset();
    void Save();
    // Reset, then the visited flags of "__map__" (entries cut short are skipped, logged).
    void Restore();
    // The close button and a click beside the map, while shown.
    void Check();
    // The slide and the drawing, every frame.
    void Draw();
    // The background's current y, moving or not (-768 without a background).
    float getBackgroundY() const;
    // Open: shown or coming down. Closing: going up after a close, until it has gone.
    bool IsShown() const { return _bOpen; }
    bool IsClosing() const { return _bClosing; }
    // The slide down or up starts at the next draw.
    void StartOpening() { _bOpen = true, _bClosing = false; }
    void StartClosing() { _bOpen = false, _bClosing = true; }

    bool _bRestoring = false;
    float _fOriginY = 0, _fOriginX = 0;
    EFont* _lpFont = nullptr;              // owned, for hover texts
    KGraphic* _lpUnvisitedSign = nullptr;  // "interrogation"
    std::map<std::string, EMapZone> _zones;  // by name
    std::vector<EMapUniverse> _universes;    // in the order added
    std::string _szCurrentZone = "none";
    ESmartImage* _lpBackground = nullptr;  // owned
    KGraphic* _lpCross = nullptr;  // set by the director
    KGraphic* _lpCloseButton = nullptr;

private:
    bool _bOpen = false;
    bool _bClosing = false;

    void CloseFromClick();
    // The strings table's "mo_<zone>", else "<zone>"; "" when it has neither.
    static std::string ZoneTitle(const std::string& szZone);
    void DrawZones();
    void DrawCentred(KGraphic* lpPicture, const EMapZone& zone);
};
