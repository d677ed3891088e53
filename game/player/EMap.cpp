// EMap: zones, worlds, the visited flags and the saved value "__map__".
#include "game/player/EMap.h"

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/core/KPlatform.h"
#include "game/assets/EFont.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EPanelSavedValue.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/ESmartImage.h"

namespace {

// Every map picture comes from "pictures/" as a png through the image bank.
KGraphic* picture(const char* szName) {
    return EImageBank::getImage(szName, "png", false, false, false, "pictures/");
}

// Null when the table has no entry, so ZoneTitle can try another key.
const char* tableText(const std::string& id) { return lookUpString(id.c_str(), nullptr); }

}  // namespace

EMap::EMap() {
    _lpFont = EFontBank::getFont("tahoma.ttf", 12);
    _lpUnvisitedSign = picture("interrogation");
    _lpCloseButton = picture("map/house_map_closebutton");
}

EMap::~EMap() {
    delete _lpBackground;
    delete _lpFont;
}

// A null or empty name still builds a background smart image, with no picture.
void EMap::SetBackground(const char* szPicture) { SetBackground(szPicture && *szPicture ? picture(szPicture) : nullptr); }

void EMap::SetCross(const char* szPicture) { _lpCross = szPicture && *szPicture ? picture(szPicture) : nullptr; }

void EMap::AddUniverse(const char* szUniverse, const char* szVisited, const char* szNotVisited, int x, int y) {
    AddUniverse(szUniverse, szVisited && *szVisited ? picture(szVisited) : nullptr,
                szNotVisited && *szNotVisited ? picture(szNotVisited) : nullptr, x, y);
}

void EMap::SetBackground(KGraphic* lpPicture) {
    delete _lpBackground;
    // The background starts at kHiddenY and has no fade time; getBackgroundY reports its current
    // y.
    _lpBackground = new ESmartImage(lpPicture, 0, kHiddenY, 1, true, true, 0);
}

// Without a background, this gives the hidden position, as a background that has not moved would.
float EMap::getBackgroundY() const { return _lpBackground ? _lpBackground->getCurrentY() : kHiddenY; }

void EMap::AddZone(const char* szZone, int x, int y, int w, int h) {
    const std::string name = szZone ? szZone : "";
    // The first zone added under a name wins; later ones with the same name are ignored.
    if (_zones.count(name)) return;
    EMapZone zone;
    zone.x = x, zone.y = y, zone.w = w, zone.h = h;
    zone.szHoverText = ZoneTitle(name);
    _zones[name] = zone;
}

// Tries "mo_<zone>" first, then the bare zone name, for example "mo_hall" and then "hall"; empty
// if neither exists.
std::string EMap::ZoneTitle(const std::string& szZone) {
    const char* szText = tableText("mo_" + szZone);
    if (!szText) szText = tableText(szZone);
    return szText ? szText : "";
}

void EMap::AddUniverse(const char* szUniverse, KGraphic* lpVisited, KGraphic* lpNotVisited, int x, int y) {
    EMapUniverse universe;
    universe.x = x, universe.y = y;
    universe.szName = szUniverse ? szUniverse : "";
    universe.lpVisited = lpVisited;
    universe.lpNotVisited = lpNotVisited;
    // Universes are not checked for duplicates; SetUniverseVisited updates every entry with the
    // name.
    _universes.push_back(universe);
}

void EMap::SetZoneVisited(const char* szZone, bool bVisited) {
    const std::string name = szZone ? szZone : "";
    // The living room is reached through the hall: visiting it marks the hall too. Marking it
    // not visited leaves the hall as it is.
    if (bVisited && name == "house_livingroom") {
        // Both hall names are marked, since either zone may be the one in place.
        SetZoneVisited("hall", true);
        SetZoneVisited("house_hall", true);
    }
    auto it = _zones.find(name);
    // An unknown zone is ignored, although the hall zones were already marked above.
    if (it == _zones.end()) return;
    it->second.bVisited = bVisited;
    if (bVisited) _szCurrentZone = name;
    // During Restore, _bRestoring holds back the save that each change would otherwise write.
    if (!_bRestoring) Save();
}

void EMap::SetUniverseVisited(const char* szUniverse, bool bVisited) {
    const std::string name = szUniverse ? szUniverse : "";
    for (EMapUniverse& universe : _universes)
        if (universe.szName == name) universe.bVisited = bVisited;
    // Saves even when no universe matched the name.
    if (!_bRestoring) Save();
}

void EMap::ReplaceHallZone() {
    auto it = _zones.find("hall");
    if (it == _zones.end()) return;
    // The rectangle is copied because erasing invalidates the iterator. The new zone gets its
    // title from ZoneTitle and starts as not visited.
    const EMapZone hall = it->second;
    _zones.erase(it);
    AddZone("house_hall", hall.x, hall.y, hall.w, hall.h);
}

void EMap::Reset() {
    for (auto& [name, zone] : _zones) zone.bVisited = false;
    for (EMapUniverse& universe : _universes) universe.bVisited = false;
    // "none" is the current zone until a zone is marked visited.
    _szCurrentZone = "none";
}

void EMap::Save() {
    std::string value;
    // Entries are written as "z:<zone>,<0|1>;" and then "u:<universe>,<0|1>;", for example
    // "z:hall,1;u:garden,0;".
    for (const auto& [name, zone] : _zones) value += "z:" + name + "," + (zone.bVisited ? "1" : "0") + ";";
    for (const EMapUniverse& universe : _universes)
        value += "u:" + universe.szName + "," + (universe.bVisited ? "1" : "0") + ";";
    EGlobalBank::addValue(kSaveKey, value.c_str(), false);
}

void EMap::Restore() {
    // The re-entry guard also covers SetZoneVisited and SetUniverseVisited calls made during the
    // loops.
    if (_bRestoring) return;
    Reset();
    _bRestoring = true;
    std::vector<std::string> lstLog;
    const std::vector<panelvalue::MapRecord> records = panelvalue::ReadMap(EGlobalBank::getValue(kSaveKey, ""), lstLog);
    for (const std::string& line : lstLog) KPlatform::writeLog("EMap::Restore %s, WARNING", line.c_str());
    // A profile saved after the hall was entered names "house_hall", the zone the hall scene
    // puts in place of "hall": without it here, that visit would be lost until the hall is
    // entered again.
    for (const panelvalue::MapRecord& record : records)
        if (record.bZone && record.szName == "house_hall" && !_zones.count("house_hall")) ReplaceHallZone();
    // Records are applied in the order they were read; a name that no zone or universe matches
    // changes nothing.
    for (const panelvalue::MapRecord& record : records) {
        if (record.bZone)
            SetZoneVisited(record.szName.c_str(), record.bVisited);
        else
            SetUniverseVisited(record.szName.c_str(), record.bVisited);
    }
    _bRestoring = false;
}
