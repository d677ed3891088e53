// The inventory's story rules: the items handed out in parts made whole, the seventeen
// combinations in both orders with their sounds, drops and lines, and the random no-effect line.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "engine/core/KPlatform.h"
#include "engine/core/KRandom15.h"
#include "game/player/EGlobalBank.h"
#include "game/director/EInventoryRules.h"
#include "game/sequencer/ESequenceContainer.h"
#include "game/sequencer/ESequenceTalk.h"
#include "game/sequencer/ESequenceVoiceOver.h"
#include "tests/sequencer/SequencerFixture.h"

namespace seqtest {
namespace inventory_rules_test {

// The demo data's loose folder, beside the test programs' folder.
std::string demoData(const std::string& relative) {
    return std::string(KPlatform::getDataPath()) + "/../demo-data/" + relative;
}

// The items the scene files hand out in parts: the inventory item of each object whose name
// carries a part number ("name[2]").
std::set<std::string> itemsHandedOutInParts() {
    std::set<std::string> items;
    const std::regex part(R"(\|name:[^|\[]+\[\d+\]\|)"), item(R"(\|invimage:([^|.]+))");
    for (const auto& entry : std::filesystem::directory_iterator(demoData(""))) {
        if (entry.path().extension() != ".scn") continue;
        std::ifstream file(entry.path());
        std::smatch match;
        for (std::string line; std::getline(file, line);)
            if (std::regex_search(line, part) && std::regex_search(line, match, item)) items.insert(match[1]);
    }
    return items;
}

// The item a "ReplaceItem(<pieces>,<whole>)" call puts in place of the pieces; empty for any
// other call.
std::string replacementOf(const std::string& pieces, const std::string& call) {
    const std::string head = "ReplaceItem(" + pieces + ",";
    if (call.rfind(head, 0) != 0 || call.back() != ')') return "";
    return call.substr(head.size(), call.size() - head.size() - 1);
}

// The inventory can show that item: its picture is in the data, and its name is in the
// strings table.
bool isShownItem(const std::string& name) {
    if (!std::filesystem::exists(demoData("pictures/" + name + ".png"))) return false;
    std::ifstream table(demoData("l10n/tradfile.txt"));
    for (std::string line; std::getline(table, line);)
        if (line.rfind(name + "\t", 0) == 0) return true;
    return false;
}

}  // namespace inventory_rules_test

namespace {

class RulesTest : public SequencerTest {
protected:
    void SetUp() override {
        SequencerTest::SetUp();
        for (const char* szId :
             {"INVENTORY_ZEZEZU_BESTMOSAIC", "INVENTORY_ZEZEZU_WRISTFIXED", "INVENTORY_ZEZEZU_BENTO",
              "INVENTORY_ZEZEZU_ENCENSNO", "INVENTORY_MONK_PESTLE", "INVENTORY_ZEZEZU_ZIPPO", "INVENTORY_ZEZEZU_FIRE",
              "INVENTORY_MURRAY_BLOWPIPE", "GLOBAL_ZEZEZU_NOEFFECT"})
            assets.strings[szId] = std::string("text of ") + szId;
        for (int n = 1; n <= 8; ++n) assets.strings["GLOBAL_ZEZEZU_NOEFFECT" + std::to_string(n)] = "line " + std::to_string(n);
    }
    // What was queued: "talk <text> [id]" or "voiceover <text> [id]", in order.
    std::vector<std::string> speech() {
        std::vector<std::string> out;
        ESequenceContainer* lpContainer = nullptr;
        for (bool b = g_SequenceList.getFirst(lpContainer); b; b = g_SequenceList.getNext(lpContainer)) {
            std::string line;
            if (lpContainer->_lpTalk) {
                const ESequenceTalk* t = lpContainer->_lpTalk;
                line = std::string("talk ") + t->_szText + (t->_x == 270 && t->_y == 620 ? "" : " ?position") +
                       (t->_bLetInput && !t->_bNarrationStyle && t->_bPortraitStyle ? "" : " ?style");
            } else if (lpContainer->_lpVoiceOver) {
                line = std::string("voiceover ") + lpContainer->_lpVoiceOver->_szText;
            }
            if (lpContainer->_szId[0]) line += std::string(" [") + lpContainer->_szId + "]";
            out.push_back(line);
        }
        return out;
    }
};

// One rule: cell item A, held item B, whether it also takes them swapped, what A becomes
// (or nothing), whether B is dropped and when, the line queued, the "success" sound.
struct CombineCase {
    const char* a;
    const char* b;
    bool bEitherOrder;
    const char* szResult;  // null: no item changes
    bool bDrop;
    bool bReplaceFirst;  // rule 1 replaces before it drops
    std::vector<std::string> speech;
    bool bSuccess;
};

std::vector<CombineCase> rules() {
    return {
        {"inv_house_basement_gripbroken", "inv_house_basement_bolt", false, "inv_house_basement_grip", true, true,
         {"voiceover text of INVENTORY_ZEZEZU_WRISTFIXED"}, true},
        {"inv_japan_bentoempty", "inv_japan_meal", false, "inv_japan_bentofull", true, false,
         {"talk text of INVENTORY_ZEZEZU_BENTO [zezezuglobalnoeffect]"}, true},
        {"inv_japan_encensholder", "inv_japan_encensstick", false, "inv_japan_encensfull", true, false, {}, true},
        {"inv_japan_encensfull", "inv_japan_torchon", false, nullptr, false, false,
         {"talk text of INVENTORY_ZEZEZU_ENCENSNO"}, false},
        {"inv_japan_encensstick", "inv_japan_torchon", false, nullptr, false, false,
         {"talk text of INVENTORY_ZEZEZU_ENCENSNO"}, false},
        {"inv_middleage_cork", "inv_middleage_sickle", false, "inv_middleage_cap", false, false, {}, true},
        {"inv_middleage_wood", "inv_middleage_sickle", false, "inv_middleage_pestle", false, false,
         {"voiceover text of INVENTORY_MONK_PESTLE"}, true},
        {"inv_hell_item_hourglass_empty", "inv_hell_sand", true, "inv_hell_item_hourglass_full", true, false, {}, true},
        {"inv_hell_sling_rope", "inv_hell_sling_stick", true, "inv_hell_sling", true, false, {}, true},
        {"inv_hell_sling", "inv_hell_stone", true, "inv_hell_sling_armed", true, false, {}, true},
        {"inv_house_brushwood", "inv_house_cordon", true, "inv_house_brushwood_fagot", true, false, {}, true},
        {"inv_house_zippo_empty", "inv_house_zippo_fluid", true, "inv_house_zippo_full", true, false,
         {"voiceover text of INVENTORY_ZEZEZU_ZIPPO"}, true},
        {"inv_house_brushwood_fagot", "inv_house_zippo_full", false, nullptr, false, false,
         {"talk text of INVENTORY_ZEZEZU_FIRE"}, false},
        {"inv_island_berry", "inv_island_blowpipe", true, "inv_island_blowpipearmed", true, false,
         {"talk text of INVENTORY_MURRAY_BLOWPIPE"}, true},
        {"inv_island_shovelhandle", "inv_island_shovelhead", true, "inv_island_shovelfull", true, false, {}, true},
        {"inv_island_shovelbroken", "inv_island_rope", false, "inv_island_shovelstrong", true, false, {}, true},
        {"inv_house_rope", "inv_house_hook", true, "inv_house_ropehook", true, false, {}, true},
    };
}

// The inventory calls a matching rule makes with these names in the cell and the hand: the
// result always takes the place of the cell's item, the held one is the one dropped.
std::vector<std::string> itemCalls(const CombineCase& c, const std::string& cell, const std::string& held) {
    std::vector<std::string> calls;
    const std::string replace = c.szResult ? "ReplaceItem(" + cell + "," + c.szResult + ")" : "";
    const std::string drop = c.bDrop ? "DropItem(" + held + ")" : "";
    for (const std::string& call : c.bReplaceFirst ? std::vector{replace, drop} : std::vector{drop, replace})
        if (!call.empty()) calls.push_back(call);
    // The new sling waits for a stone.
    if (c.szResult && std::string(c.szResult) == "inv_hell_sling") calls.push_back("SetItemPartsNeeded(inv_hell_sling,-1)");
    calls.push_back("ReleaseHandItem");
    return calls;
}

TEST_F(RulesTest, TheSeventeenCombinationsInBothOrders) {
    const std::vector<CombineCase> table = rules();
    ASSERT_EQ(table.size(), 17u);
    for (size_t n = 0; n < table.size(); ++n) {
        const CombineCase& c = table[n];
        for (bool bSwapped : {false, true}) {
            SCOPED_TRACE(testing::Message() << "rule " << n + 1 << (bSwapped ? " swapped" : ""));
            sequencer->Purge();
            host.calls.clear();
            assets.played.clear();
            const std::string cell = bSwapped ? c.b : c.a, held = bSwapped ? c.a : c.b;
            EXPECT_TRUE(EInventoryRules::CombineItems(host, cell.c_str(), held.c_str()));
            if (!bSwapped || c.bEitherOrder) {
                EXPECT_EQ(host.calls, itemCalls(c, cell, held));
                EXPECT_EQ(speech(), c.speech);
                EXPECT_EQ(assets.played, c.bSuccess ? std::vector<std::string>{"success"} : std::vector<std::string>{});
            } else {
                EXPECT_EQ(host.calls, std::vector<std::string>{"ReleaseHandItem"});
                EXPECT_EQ(speech(), std::vector<std::string>{"voiceover text of GLOBAL_ZEZEZU_NOEFFECT"});
                EXPECT_TRUE(assets.played.empty());
            }
        }
    }
}

TEST_F(RulesTest, TheGameStateTheRulesChange) {
    EGlobalBank::AddQuestion("middleage", "help", "pestle");
    ASSERT_TRUE(EGlobalBank::hasValue("question_middleage_help_pestle"));
    EInventoryRules::CombineItems(host, "inv_middleage_wood", "inv_middleage_sickle");
    EXPECT_FALSE(EGlobalBank::hasValue("question_middleage_help_pestle"));

    EXPECT_FALSE(EGlobalBank::IsObjectiveResolved("island", "shovel"));
    EInventoryRules::CombineItems(host, "inv_island_shovelfull", "inv_island_rope");
    EXPECT_TRUE(EGlobalBank::IsObjectiveResolved("island", "shovel"));
    EXPECT_TRUE(host.called("ReplaceItem(inv_island_shovelfull,inv_island_shovelstrong)"));
    // The full shovel held over the rope's cell does nothing.
    host.calls.clear();
    EInventoryRules::CombineItems(host, "inv_island_rope", "inv_island_shovelfull");
    EXPECT_EQ(host.calls, std::vector<std::string>{"ReleaseHandItem"});
}

TEST_F(RulesTest, AnyOtherPairHasNoEffectButEmptiesTheHand) {
    EXPECT_TRUE(EInventoryRules::CombineItems(host, "inv_house_basement_bolt", "inv_house_basement_gripbroken"));
    EXPECT_TRUE(EInventoryRules::CombineItems(host, "inv_house_rope", "inv_island_rope"));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ReleaseHandItem", "ReleaseHandItem"}));
    EXPECT_EQ(speech().size(), 2u);
    // A missing line shows its id rather than stopping the game.
    assets.strings.clear();
    sequencer->Purge();
    EInventoryRules::CombineItems(host, "a", "b");
    EXPECT_EQ(speech(), std::vector<std::string>{"voiceover GLOBAL_ZEZEZU_NOEFFECT"});
}

TEST_F(RulesTest, WholeItems) {
    // Every item the places hand out in parts becomes, once whole, another item: one the
    // inventory can show, with its picture and its name in the game's data.
    const std::set<std::string> pieces = inventory_rules_test::itemsHandedOutInParts();
    ASSERT_TRUE(pieces.count("inv_vasepieces") && pieces.count("inv_switchpieces")) << "the scene files were not read";
    for (const std::string& item : pieces) {
        SCOPED_TRACE(item);
        host.calls.clear();
        EInventoryRules::ItemCompleted(host, item.c_str());
        ASSERT_FALSE(host.calls.empty());
        const std::string whole = inventory_rules_test::replacementOf(item, host.calls.back());
        ASSERT_FALSE(whole.empty()) << host.calls.back();
        EXPECT_NE(whole, item);
        EXPECT_TRUE(inventory_rules_test::isShownItem(whole)) << whole;
        // The director asks the same question of every item but the light switch, which the
        // hall mends itself.
        EXPECT_EQ(EInventoryRules::GetCompletedItemName(item.c_str()), item == "inv_switchpieces" ? "" : whole);
    }
    EXPECT_STREQ(EInventoryRules::GetCompletedItemName("inv_key"), "");
    EXPECT_DEATH(EInventoryRules::ItemCompleted(host, "inv_key"), "");
}

TEST_F(RulesTest, WhatTheStoryDoesWhenAnItemIsWhole) {
    EInventoryRules::ItemCompleted(host, "inv_vasepieces");
    EXPECT_EQ(speech(), std::vector<std::string>{"talk text of INVENTORY_ZEZEZU_BESTMOSAIC"});

    host.calls.clear();
    EInventoryRules::ItemCompleted(host, "inv_island_neckless1");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"GoToScene(island_beach,completed,0)",
                                                    "ReplaceItem(inv_island_neckless1,inv_island_neckless_full)"}));

    const char* inca[][3] = {{"inv_inca_spearbroken", "task_inca_findspear", "task_inca_givespear"},
                             {"inv_inca_fresco1broken", "task_inca_findfresco1", "task_inca_repairfresco1"},
                             {"inv_inca_fresco2broken", "task_inca_findfresco2", "task_inca_repairfresco2"}};
    for (auto& row : inca) {
        SCOPED_TRACE(row[0]);
        host.calls.clear();
        EInventoryRules::ItemCompleted(host, row[0]);
        EXPECT_STREQ(EGlobalBank::getValue(row[1], ""), "1");
        EXPECT_STREQ(EGlobalBank::getValue(row[2], ""), "0");
        EXPECT_EQ(host.calls.front(), "RefreshTaskList");
    }
}

TEST_F(RulesTest, TheNoEffectLineStaysWithinItsEightTexts) {
    EXPECT_EQ(EInventoryRules::NoEffectLine(0), 1);
    EXPECT_EQ(EInventoryRules::NoEffectLine(4095), 1);
    EXPECT_EQ(EInventoryRules::NoEffectLine(4096), 2);
    EXPECT_EQ(EInventoryRules::NoEffectLine(KRandom15::kMax - 4096), 7);
    EXPECT_EQ(EInventoryRules::NoEffectLine(KRandom15::kMax), 8);
    std::vector<int> seen(9, 0);
    for (int32_t r = 0; r <= KRandom15::kMax; ++r) seen[EInventoryRules::NoEffectLine(r)]++;
    EXPECT_EQ(seen[0], 0);
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(seen[n], 4096) << n;
}

TEST_F(RulesTest, ASecondFailureWhileTheLineIsQueuedAddsNothing) {
    KRandom15::seed(3);
    const int nExpected = EInventoryRules::NoEffectLine(KRandom15::next());
    KRandom15::seed(3);
    EInventoryRules::SayNoEffect(host);
    EInventoryRules::SayNoEffect(host);
    EXPECT_EQ(speech(), std::vector<std::string>{"voiceover line " + std::to_string(nExpected) + " [nice try]"});
    sequencer->Purge();
    EInventoryRules::SayNoEffect(host);
    EXPECT_EQ(speech().size(), 1u);
}

}  // namespace
}  // namespace seqtest
