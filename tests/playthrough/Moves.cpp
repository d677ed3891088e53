/*
 * Small helpers shared by the play-through chapters: walk and clickAll hand each step to the
 * Story, while the expect helpers check values and held items with non-fatal EXPECTs, so a wrong
 * value is reported with its key and scene and the chapter still plays on.
 */
#include <gtest/gtest.h>

#include "tests/playthrough/PlayThrough.h"

namespace playthrough {

void walk(storytest::Story& story, const std::string& exit, const std::string& scene) {
    story.walk(exit, scene);
}

void clickAll(storytest::Story& story, std::initializer_list<const char*> objects) {
    for (const char* szObject : objects) story.click(szObject);
}

void expectValue(storytest::Story& story, const char* szKey, const char* szValue) {
    EXPECT_EQ(story.value(szKey), szValue) << szKey << " in " << story.game().sceneId();
}

void expectValues(storytest::Story& story, std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const auto& [szKey, szValue] : values) expectValue(story, szKey, szValue);
}

// With bHeld false the same list checks that items were used up, as after the vase or the mast.
void expectItems(storytest::Story& story, std::initializer_list<const char*> items, bool bHeld) {
    for (const char* szItem : items)
        EXPECT_EQ(story.game().hasItem(szItem), bHeld) << szItem << (bHeld ? " missing" : " still held");
}

}  // namespace playthrough
