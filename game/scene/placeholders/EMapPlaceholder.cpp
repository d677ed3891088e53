/*
 * Records the zones and universes the map is given, with their visited flags; the pictures and
 * position passed with a universe are not kept.
 */
#include "game/scene/placeholders/EMapPlaceholder.h"

void EMapPlaceholder::AddUniverse(const char* szUniverse, const char*, const char*, int, int) {
    // Each call appends, so a repeated name gets a second entry.
    _lstUniverses.push_back({szUniverse ? szUniverse : "", false});
}

void EMapPlaceholder::AddZone(const char* szZone, int x, int y, int w, int h) {
    _lstZones.push_back({szZone ? szZone : "", x, y, w, h, false});
}

void EMapPlaceholder::SetZoneVisited(const char* szZone, bool bVisited) {
    const std::string name = szZone ? szZone : "";
    for (Zone& zone : _lstZones) {
        if (zone.szName != name) continue;
        zone.bVisited = bVisited;
        // Every zone of that name is set, and a visited one becomes the current zone.
        if (bVisited) _szCurrentZone = name;
    }
    if (name == "house_livingroom") {
        SetZoneVisited("hall", bVisited);
        SetZoneVisited("house_hall", bVisited);
        // Set again because the recursive calls just made "house_hall" the current zone.
        if (bVisited) _szCurrentZone = name;
    }
}

void EMapPlaceholder::SetUniverseVisited(const char* szUniverse, bool bVisited) {
    for (Universe& universe : _lstUniverses)
        if (universe.szName == (szUniverse ? szUniverse : "")) universe.bVisited = bVisited;
}

void EMapPlaceholder::Reset() {
    for (Zone& zone : _lstZones) zone.bVisited = false;
    for (Universe& universe : _lstUniverses) universe.bVisited = false;
    _szCurrentZone = "none";
}

void EMapPlaceholder::Draw() {
    // Without the slide a closing map is gone at once.
    if (_bClosing && !_bOpen) _bClosing = false;
}
