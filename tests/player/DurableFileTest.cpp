// The durable-file helper on its own: whole replacement, copies where hard links are
// missing, and reads with a limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "game/player/DurableFile.h"
#include "game/player/DurableFileLayer.h"
#include "tests/player/DurableFileFaultLayer.h"
#include "tests/player/DurableFilePowerModel.h"
#include "tests/support/TestSupport.h"

namespace {

std::string contents(const std::string& path) {
    std::vector<uint8_t> b = testsupport::readFile(path);
    return std::string(b.begin(), b.end());
}

class DurableFileTest : public ::testing::Test {
protected:
    void TearDown() override { durable::setFileLayer(nullptr); }
    testsupport::TempDir dir_;
};

// settings.ini's way: every failing call leaves the old file whole and no temporary file;
// only a failed folder flush comes after the new file is in place.
TEST_F(DurableFileTest, ReplaceFileKeepsTheOldFileOnAnyFailure) {
    std::string path = dir_.str() + "/settings.ini";
    for (int n = 1;; ++n) {
        dir_.write("settings.ini", "old");
        durabletest::FaultLayer layer;
        layer.nFailAt = n;
        layer.nErrno = ENOSPC;
        layer.nMaxWrite = 3;
        durable::setFileLayer(&layer);
        bool ok = durable::replaceFile(path, "[settings]\nwindowed=1\n");
        durable::setFileLayer(nullptr);
        if (!layer.bFailed) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(contents(path), "[settings]\nwindowed=1\n");
            break;
        }
        EXPECT_FALSE(ok) << layer.failedCall;
        EXPECT_EQ(errno, ENOSPC) << layer.failedCall;
        bool afterRename = layer.failedCall.rfind("rename", 0) != 0 &&
                           std::find(layer.trace.begin(), layer.trace.end(),
                                     "rename " + path + ".tmp " + path) != layer.trace.end();
        EXPECT_EQ(contents(path), afterRename ? "[settings]\nwindowed=1\n" : "old") << layer.failedCall;
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << layer.failedCall;
    }
}

// Under the power model a replaced file is always the old one or the new one, whole.
TEST_F(DurableFileTest, ReplaceFileSurvivesAPowerCut) {
    std::string path = dir_.str() + "/settings.ini";
    dir_.write("settings.ini", "old");
    durabletest::PowerModel model(dir_.str());
    durable::setFileLayer(&model);
    ASSERT_TRUE(durable::replaceFile(path, "new"));
    durable::setFileLayer(nullptr);
    for (size_t cut = 0; cut <= model.eventCount(); ++cut) {
        for (bool lost : {true, false}) {
            for (const auto& state : model.statesAfter(cut, lost)) {
                auto found = state.find("settings.ini");
                ASSERT_NE(found, state.end()) << "cut " << cut;
                if (cut == model.eventCount()) {
                    EXPECT_EQ(found->second, "new");
                } else {
                    EXPECT_TRUE(found->second == "old" || found->second == "new") << "cut " << cut << ": " << found->second;
                }
            }
        }
    }
}

// A file system without hard links gets a flushed copy; any other link error is a failure.
TEST_F(DurableFileTest, KeepCopyWithoutHardLinks) {
    std::string from = dir_.write("a.pro", "profile"), tmp = dir_.str() + "/a.tmp", to = dir_.str() + "/a.bak";
    dir_.write("a.bak", "older");
    dir_.write("a.tmp", "left by a crash");
    for (int err : {EPERM, EOPNOTSUPP}) {
        durabletest::FaultLayer layer;
        layer.failKind = durabletest::Call::Link;
        layer.failSuffix = ".tmp";
        layer.nErrno = err;
        durable::setFileLayer(&layer);
        EXPECT_TRUE(durable::keepCopy(from, tmp, to)) << strerror(err);
        durable::setFileLayer(nullptr);
        EXPECT_EQ(contents(to), "profile");
        EXPECT_FALSE(std::filesystem::exists(tmp));
        dir_.write("a.bak", "older");
    }
    durabletest::FaultLayer layer;
    layer.failKind = durabletest::Call::Link;
    layer.failSuffix = ".tmp";
    layer.nErrno = EIO;
    durable::setFileLayer(&layer);
    EXPECT_FALSE(durable::keepCopy(from, tmp, to));
    durable::setFileLayer(nullptr);
    EXPECT_EQ(contents(to), "older");

    dir_.write("a.tmp", "left by a crash");  // the real link meets it and replaces it
    EXPECT_TRUE(durable::keepCopy(from, tmp, to));
    EXPECT_EQ(contents(to), "profile");
    EXPECT_EQ(contents(from), "profile");
}

// EINVAL from a folder's flush means the file system cannot flush folders: not a failure.
// Any other error is.
TEST_F(DurableFileTest, FolderThatCannotBeFlushed) {
    std::string path = dir_.str() + "/settings.ini";
    for (int err : {EINVAL, EIO}) {
        durabletest::FaultLayer layer;
        layer.failKind = durabletest::Call::Fsync;
        layer.failSuffix = dir_.path().filename().string();
        layer.nErrno = err;
        durable::setFileLayer(&layer);
        EXPECT_EQ(durable::replaceFile(path, "x"), err == EINVAL) << strerror(err);
        durable::setFileLayer(nullptr);
        EXPECT_TRUE(layer.bFailed);
        EXPECT_EQ(contents(path), "x");
    }
}

TEST_F(DurableFileTest, ReadFileTellsMissingFailedAndTooBig) {
    std::string bytes = "unchanged";
    EXPECT_EQ(durable::readFile(dir_.str() + "/none", 100, bytes), durable::ReadStatus::Missing);
    std::string path = dir_.write("f", std::string(40000, 'x'));
    EXPECT_EQ(durable::readFile(path, 40000, bytes), durable::ReadStatus::Ok);
    EXPECT_EQ(bytes.size(), 40000u);
    EXPECT_EQ(durable::readFile(path, 39999, bytes), durable::ReadStatus::TooBig);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(durable::readFile(dir_.str(), 100, bytes), durable::ReadStatus::Failed);  // a folder
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(durable::folderOf("/a/b/c"), "/a/b");
    EXPECT_EQ(durable::folderOf("/c"), "/");
    EXPECT_EQ(durable::folderOf("c"), ".");
}

// settings.ini's way with links: a link at the temporary name is removed, never written
// through; a link at the file's own name is left as it is and nothing is written; what is
// neither a file nor a link at the temporary name stays and fails the write.
TEST_F(DurableFileTest, ReplaceFileNeverWritesThroughALink) {
    testsupport::TempDir elsewhere;
    const std::string path = dir_.str() + "/settings.ini";
    const std::string target = elsewhere.str() + "/file";
    struct Case {
        const char* label;
        std::string linkAt;
        bool bTargetExists;
        bool bReplaced;
    } cases[] = {
        {"temporary, dangling", path + ".tmp", false, true},
        {"temporary, to a file", path + ".tmp", true, true},
        {"the file itself, dangling", path, false, false},
        {"the file itself, to a file", path, true, false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir_.path());
        std::filesystem::create_directories(dir_.path());
        std::filesystem::remove(target);
        if (c.bTargetExists) elsewhere.write("file", "theirs");
        std::filesystem::create_symlink(target, c.linkAt);
        errno = 0;
        EXPECT_EQ(durable::replaceFile(path, "[settings]\n"), c.bReplaced) << c.label;
        const int nErrno = errno;
        EXPECT_EQ(std::filesystem::exists(target), c.bTargetExists) << c.label;
        if (c.bTargetExists) {
            EXPECT_EQ(contents(target), "theirs") << c.label;
        }
        EXPECT_EQ(std::filesystem::symlink_status(path + ".tmp").type(), std::filesystem::file_type::not_found)
            << c.label;
        if (c.bReplaced) {
            EXPECT_FALSE(std::filesystem::is_symlink(path)) << c.label;
            EXPECT_EQ(contents(path), "[settings]\n") << c.label;
        } else {
            EXPECT_EQ(nErrno, ELOOP) << c.label;
            EXPECT_TRUE(std::filesystem::is_symlink(path)) << c.label;
        }
    }

    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directories(dir_.path() / "settings.ini.tmp");
    EXPECT_FALSE(durable::replaceFile(path, "x"));
    const int nErrno = errno;
    EXPECT_EQ(nErrno, EEXIST);
    EXPECT_TRUE(std::filesystem::is_directory(path + ".tmp"));
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A read never follows a link: the file it points at is not the state folder's.
TEST_F(DurableFileTest, ReadFileRefusesALink) {
    testsupport::TempDir elsewhere;
    std::filesystem::create_symlink(elsewhere.write("file", "theirs"), dir_.str() + "/Alice.pro");
    std::string bytes;
    EXPECT_EQ(durable::readFile(dir_.str() + "/Alice.pro", 100, bytes), durable::ReadStatus::Failed);
    EXPECT_EQ(errno, ELOOP);
    EXPECT_TRUE(bytes.empty());
}

}  // namespace
