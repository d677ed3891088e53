#pragma once
#include <string>
#include <vector>

// PLACEHOLDER for the house map window, until it is built: the open and closing flags the
// director writes, and the zones and universes it is given with their visited flags. It
// draws nothing and has no close button.
class EMapPlaceholder {
public:
    struct Zone {
        std::string szName;
        int x, y, w, h;
        bool bVisited;
    };
    struct Universe {
        std::string szName;
        bool bVisited;
    };

    void SetBackground(const char* szPicture) { _szBackground = szPicture ? szPicture : ""; }
    void SetCross(const char* szPicture) { _szCross = szPicture ? szPicture : ""; }
    void AddUniverse(const char* szUniverse, const char* szVisited, const char* szNotVisited, int x, int y);
    void AddZone(const char* szZone, int x, int y, int w, int h);
    // Visiting "house_livingroom" also visits "hall" and "house_hall"; a visited zone becomes
    // the current zone; names that are no zone change nothing.
    void SetZoneVisited(const char* szZone, bool bVisited);
    void SetUniverseVisited(const char* szUniverse, bool bVisited);
    void Reset();
    void Restore() {}
    void Check() {}
    void Draw();

    bool _bClosing = false;
    bool _bOpen = false;
    std::string _szCurrentZone = "none";
    std::string _szBackground, _szCross;
    std::vector<Zone> _lstZones;
    std::vector<Universe> _lstUniverses;
};
