#pragma once
// A state folder of its own, a current player and an empty bank for each profile test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/ProfileFile.h"
#include "tests/support/StubGame.h"
#include "tests/support/TestSupport.h"

namespace profiletest {

using Variables = std::vector<profilefile::Variable>;

// The bank as a list, in its order.
Variables bankVariables();
// Empties the bank and fills it with the variables, in order.
void setBank(const Variables& variables);
// Some saved states to tell apart: a few variables, one of them different per tag.
Variables sampleState(const std::string& tag);
// The bytes a save of that state by that player writes.
std::string profileBytes(const std::string& player, const Variables& variables);
// A profile cut short: no closing line.
std::string cutShort(const std::string& bytes);

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string& extension, const std::string& player = "Alice") const;
    bool exists(const std::string& extension, const std::string& player = "Alice") const;
    // The file's bytes; "(absent)" when there is no such file.
    std::string bytes(const std::string& extension, const std::string& player = "Alice") const;
    void put(const std::string& extension, const std::string& contents, const std::string& player = "Alice") const;
    void remove(const std::string& extension, const std::string& player = "Alice") const;
    // Names of the folder's entries, sorted.
    std::vector<std::string> entries() const;
    // Points the game's state folder somewhere else.
    void useStateFolder(const std::string& folder) { game_.setStatePath(folder); folder_ = folder; }
    const std::string& folder() const { return folder_; }

    testsupport::TempDir dir_;

private:
    testsupport::StubGame game_;  // only its state folder is used
    std::string folder_;
};

}  // namespace profiletest
