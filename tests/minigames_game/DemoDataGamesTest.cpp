// The two games built in the real game on the demo data: their pictures, texts and fonts
// exist, and the rules text is fitted with the shipped fonts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/KMersenneTwister.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuCubes.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "tests/support/GameDriver.h"

namespace {

class DemoDataGames : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<gamedriver::GameDriver>();
        game_->start();
        EMiniJeuBase::InitShared();
        KMersenneTwister::seed(77);
        game_->clearLog();
    }
    void TearDown() override {
        EMiniJeuBase::FreeShared();
        game_.reset();
    }
    std::unique_ptr<gamedriver::GameDriver> game_;
};

TEST_F(DemoDataGames, BothGamesBuildWithTheirAssets) {
    for (int n : {6, 14}) {
        std::unique_ptr<EMiniJeuBase> g(EMiniJeuFactory::Build(n));
        ASSERT_TRUE(g) << n;
        EXPECT_FALSE(g->GetCaption().empty()) << n;
        EXPECT_NE(g->GetBackground(), nullptr) << n;
        EXPECT_NE(g->GetHintIcon(1), nullptr) << n;
        EXPECT_EQ(game_->global(EMiniJeuBase::WonFlagKey(n).c_str()), "0") << n;
    }
    EXPECT_FALSE(game_->logHas("MiniJeu: missing picture ebonzai_bg"));
}

TEST_F(DemoDataGames, ALongRulesTextShrinksToTheFloorThenIsClipped) {
    std::unique_ptr<EMiniJeuBase> g(EMiniJeuFactory::Build(14));
    ASSERT_TRUE(g);
    std::string rules;
    while (rules.size() < 3000) rules += "Count every cube of the pile. ";
    rules.resize(3000);
    g->SetRulesText(rules.c_str());
    EXPECT_EQ(g->GetRulesFontSize(), EMiniJeuBase::kRulesFontFloor);
    bool bLogged = false;
    for (const std::string& line : game_->log())
        bLogged |= line.find("MiniJeu: rules text clipped at font size") != std::string::npos;
    EXPECT_TRUE(bLogged);
    // The next game's short rules keep the starting size.
    g.reset();
    g.reset(EMiniJeuFactory::Build(6));
    EXPECT_EQ(g->GetRulesFontSize(), 17);
}

}  // namespace
