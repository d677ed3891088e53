// The house map: zones and worlds saved and restored, hover texts, the slide and closing.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/KGraphic.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EMap.h"
#include "game/assets/EImageBank.h"
#include "game/assets/ESmartImage.h"
#include "tests/player/InventoryPanelFixture.h"

using namespace paneltest;

namespace map_test {

std::string saved() { return EGlobalBank::getValue("__map__", "(none)"); }

KGraphic* picture(const char* szName) { return EImageBank::getImage(szName, "png", false, false, false, "pictures/"); }

class MapTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        map = std::make_unique<EMap>();
        // Added out of name order on purpose.
        map->AddZone("hall", 100, 100, 80, 60);
        map->AddZone("basement", 300, 400, 100, 50);
        map->AddZone("house_livingroom", 500, 100, 80, 60);
        map->AddUniverse("inca", picture("map/inca"), picture("map/inca_noVisited"), 600, 300);
        map->SetBackground(picture("map/house_map_house"));  // 800 by 600
        map->_lpCross = picture("map/house_map_cross");
        window.frameTime = 250;
    }
    void FreePanels() override { map.reset(); }

    void showFully() {
        map->StartOpening();
        for (int i = 0; i < 5; ++i) map->Draw();
        ASSERT_EQ(map->getBackgroundY(), 0);
        drawn().clear();
        batch.clear();
    }
    void restore(const std::string& value) {
        EGlobalBank::addValue("__map__", value.c_str(), false);
        map->Restore();
    }
    void clickAt(float x, float y) {
        press(x, y);
        map->Check();
    }

    std::unique_ptr<EMap> map;
};

TEST_F(MapTest, ZonesAreSavedInNameOrderThenTheWorlds) {
    map->SetZoneVisited("hall", true);
    EXPECT_EQ(saved(), "z:basement,0;z:hall,1;z:house_livingroom,0;u:inca,0;");
    const std::string before = saved();
    map->Save();
    EXPECT_EQ(saved(), before);
    map->SetUniverseVisited("inca", true);
    EXPECT_EQ(saved(), "z:basement,0;z:hall,1;z:house_livingroom,0;u:inca,1;");
    // A name that is no zone changes nothing and saves nothing.
    EGlobalBank::setValue("__map__", "x");
    map->SetZoneVisited("attic", true);
    EXPECT_EQ(saved(), "x");
}

TEST_F(MapTest, TheLivingRoomAlsoVisitsTheHall) {
    map->AddZone("house_hall", 10, 10, 10, 10);
    map->SetZoneVisited("house_livingroom", true);
    EXPECT_TRUE(map->_zones["hall"].bVisited);
    EXPECT_TRUE(map->_zones["house_hall"].bVisited);
    EXPECT_EQ(map->_szCurrentZone, "house_livingroom");
    // Marking it not visited leaves the hall alone.
    map->SetZoneVisited("house_livingroom", false);
    EXPECT_TRUE(map->_zones["hall"].bVisited);
}

TEST_F(MapTest, RestoreBringsTheFlagsBackAndTheLastVisitedZoneByName) {
    map->SetZoneVisited("basement", true);
    map->SetZoneVisited("hall", true);
    map->SetUniverseVisited("inca", true);
    map->SetZoneVisited("basement", true);  // current zone: basement
    const std::string value = saved();
    EMap other;
    other.AddZone("hall", 100, 100, 80, 60);
    other.AddZone("basement", 300, 400, 100, 50);
    other.AddUniverse("inca", "", "", 0, 0);
    other.Restore();
    EXPECT_TRUE(other._zones["hall"].bVisited);
    EXPECT_TRUE(other._zones["basement"].bVisited);
    EXPECT_TRUE(other._universes[0].bVisited);
    EXPECT_EQ(other._szCurrentZone, "hall");
    EXPECT_EQ(saved(), value);  // a restore saves nothing
}

TEST_F(MapTest, DamagedEntriesFindNothingAndStopNothing) {
    map->SetZoneVisited("hall", true);
    testsupport::clearLog();
    restore("z:hall;z;u;z?basement,1;q:hall,1;z:,1;u:inca,1;z:house_livingroom,1");
    EXPECT_FALSE(map->_zones["hall"].bVisited);
    EXPECT_TRUE(map->_zones["basement"].bVisited);  // the second character is not looked at
    EXPECT_TRUE(map->_universes[0].bVisited);
    EXPECT_FALSE(map->_zones["house_livingroom"].bVisited);  // a rest without ";" is ignored
    EXPECT_TRUE(testsupport::logContains("EMap::Restore skipped the entry 'z:hall': cut short"));
    EXPECT_TRUE(testsupport::logContains("skipped the entry 'z': cut short"));
}

TEST_F(MapTest, ReplacingTheHallMakesANewUnvisitedZone) {
    map->SetZoneVisited("hall", true);
    map->ReplaceHallZone();
    EXPECT_EQ(map->_zones.count("hall"), 0u);
    ASSERT_EQ(map->_zones.count("house_hall"), 1u);
    EXPECT_FALSE(map->_zones["house_hall"].bVisited);
    EXPECT_EQ(map->_zones["house_hall"].x, 100);
    EXPECT_EQ(map->_zones["house_hall"].szHoverText, "");  // no "mo_house_hall" in the table
    EXPECT_EQ(map->_zones["basement"].szHoverText, "");
}

// The hall scene replaces "hall" by "house_hall" and the profile then names only the new zone:
// a fresh map, which still has "hall", must keep that visit.
TEST_F(MapTest, ARestoredHouseHallVisitReplacesTheHallZone) {
    map->ReplaceHallZone();
    map->SetZoneVisited("house_hall", true);
    map->SetZoneVisited("basement", true);
    const std::string value = saved();
    EMap other;
    other.AddZone("hall", 100, 100, 80, 60);
    other.AddZone("basement", 300, 400, 100, 50);
    other.Restore();
    EXPECT_EQ(other._zones.count("hall"), 0u);
    ASSERT_EQ(other._zones.count("house_hall"), 1u);
    EXPECT_TRUE(other._zones["house_hall"].bVisited);
    EXPECT_EQ(other._zones["house_hall"].x, 100);
    EXPECT_TRUE(other._zones["basement"].bVisited);
    EXPECT_EQ(saved(), value);

    // An older profile that still names "hall" keeps the zone as it is.
    EMap older;
    older.AddZone("hall", 100, 100, 80, 60);
    EGlobalBank::addValue("__map__", "z:hall,1;", false);
    older.Restore();
    ASSERT_EQ(older._zones.count("hall"), 1u);
    EXPECT_TRUE(older._zones["hall"].bVisited);
    EXPECT_EQ(older._zones.count("house_hall"), 0u);
}

TEST_F(MapTest, OnlyVisitedZonesShowTheirHoverText) {
    showFully();
    // Not visited: the sign, centred on the zone, and no text under the pointer.
    pointerAt(130, 120);
    map->Draw();
    std::vector<Drawn> signs = drawnOf("interrogation.png");
    ASSERT_EQ(signs.size(), 3u);
    EXPECT_EQ(signs[1].x, 100 + 40 - 20);  // "hall" after "basement"
    EXPECT_EQ(signs[1].y, 100 + 30 - 20);
    EXPECT_TRUE(batch.quads.empty());
    map->SetZoneVisited("hall", true);
    drawn().clear();
    map->Draw();
    EXPECT_EQ(drawnOf("interrogation.png").size(), 2u);
    ASSERT_EQ(drawnOf("house_map_cross.png").size(), 1u);
    EXPECT_EQ(drawnOf("house_map_cross.png")[0].x, 100 + 40 - 10);
    // "The hall", outlined, centred on 18 pixels right of the pointer, 43 below it; the
    // column has no width, so each word is a line of its own ("The": 30 pixels).
    const size_t nGlyphs = batch.quads.size() / 26;  // the blank draws nothing
    ASSERT_EQ(batch.quads.size(), 26 * nGlyphs);
    const testsupport::BatchQuad& last = batch.quads[25 * nGlyphs];
    EXPECT_EQ(last.y, 120 + 43);
    EXPECT_EQ(last.x, 130 + 18 - 15);
    // The world: the not-visited picture until visited.
    EXPECT_EQ(drawnOf("inca_noVisited.png").size(), 1u);
    map->SetUniverseVisited("inca", true);
    drawn().clear();
    map->Draw();
    EXPECT_TRUE(drawnOf("inca_noVisited.png").empty());
    EXPECT_EQ(drawnOf("map/inca.png").size(), 1u);
}

TEST_F(MapTest, TheCloseButtonAndClicksBesideTheMapCloseIt) {
    map->StartOpening();
    map->Draw();
    ASSERT_NE(map->getBackgroundY(), 0);
    clickAt(900, 700);  // beside the picture, but it has not come down yet
    EXPECT_TRUE(map->IsShown());
    for (int i = 0; i < 4; ++i) map->Draw();
    clickAt(400, 300);  // on the picture
    EXPECT_TRUE(map->IsShown());
    clickAt(900, 700);
    EXPECT_FALSE(map->IsShown());
    EXPECT_TRUE(map->IsClosing());
    EXPECT_TRUE(clickConsumed());
    EXPECT_EQ(host.count("Play:mapclose"), 1);
    showFully();
    clickAt(839 + 10, 46 + 10);
    EXPECT_FALSE(map->IsShown());
    EXPECT_EQ(host.count("Play:mapclose"), 2);
}

TEST_F(MapTest, TheMapSlidesUpAndThenDrawsNothing) {
    showFully();
    EXPECT_EQ(host.count("Pointer:0"), 10);
    map->StartClosing();
    map->Draw();
    EXPECT_TRUE(map->_lpBackground->isMoving());
    EXPECT_EQ(host.count("ForgetHover"), 1);
    for (int i = 0; i < 3; ++i) map->Draw();
    EXPECT_EQ(map->getBackgroundY(), -768);
    EXPECT_TRUE(map->IsClosing());
    drawn().clear();
    map->Draw();
    EXPECT_FALSE(map->IsClosing());
    EXPECT_TRUE(drawn().empty());
}

}  // namespace map_test
