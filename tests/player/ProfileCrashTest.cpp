// A save never loses the player's progress: not to a failing disk, a killed process or a
// power cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "game/player/DurableFileLayer.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EPlayerList.h"
#include "game/player/UserProfileMgt.h"
#include "tests/player/DurableFileFaultLayer.h"
#include "tests/player/DurableFilePowerModel.h"
#include "tests/player/ProfileFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace profiletest;

class ProfileCrashTest : public ProfileTest {
protected:
    // The folder holds Alice's ".pro" (state "P0") and ".bak" (state "P-1") and nothing else.
    void startFrom(const std::string& extra = "") {
        for (const std::string& e : entries()) std::filesystem::remove(folder() + "/" + e);
        put(".pro", profileBytes("Alice", sampleState("P0")));
        put(".bak", profileBytes("Alice", sampleState("P-1")));
        if (!extra.empty()) put(".new", extra);
    }
    // What a clean restore gives, by state name ("none" when nothing).
    std::string restored() {
        durable::setFileLayer(nullptr);
        if (!RestoreProfile(".pro")) return "none";
        for (const char* tag : {"P-1", "P0", "A", "B"})
            if (bankVariables() == sampleState(tag)) return tag;
        return "something else";
    }
    // Runs two saves under the power model and restores every state a cut could leave;
    // gives one line per state that restores neither allowed save.
    std::vector<std::string> powerCutFailures(const std::function<bool()>& save);
};

// Each call of a save fails in turn (open, read, write, flush, close, link, rename, unlink)
// with ENOSPC and with EIO: the save says false, ".new" is gone, ".pro" still holds the last
// save (only a failed folder flush comes after the new one is in place) and a restore gives
// it. Writes are taken a few bytes at a time, so the write loop is tried too.
TEST_F(ProfileCrashTest, FailingCallsAtEveryStepOfASave) {
    for (int err : {ENOSPC, EIO}) {
        int n = 1;
        for (;; ++n) {
            startFrom();
            setBank(sampleState("A"));
            durabletest::FaultLayer layer;
            layer.nFailAt = n;
            layer.nErrno = err;
            layer.nMaxWrite = 7;
            durable::setFileLayer(&layer);
            bool ok = SaveProfile();
            durable::setFileLayer(nullptr);
            if (!layer.bFailed) {
                EXPECT_TRUE(ok);
                EXPECT_EQ(restored(), "A");
                break;
            }
            std::string label = std::string(strerror(err)) + " at call " + std::to_string(n) + ": " + layer.failedCall;
            EXPECT_FALSE(ok) << label;
            EXPECT_FALSE(exists(".new")) << label;
            EXPECT_FALSE(exists(".tmp")) << label;
            const std::string commit = "rename " + path(".new") + " " + path(".pro");
            bool committed = layer.failedCall != commit &&
                             std::find(layer.trace.begin(), layer.trace.end(), commit) != layer.trace.end();
            EXPECT_EQ(bytes(".pro"), profileBytes("Alice", sampleState(committed ? "A" : "P0"))) << label;
            std::string bak = bytes(".bak");
            EXPECT_TRUE(bak == profileBytes("Alice", sampleState("P-1")) || bak == profileBytes("Alice", sampleState("P0")))
                << label;
            EXPECT_EQ(restored(), committed ? "A" : "P0") << label;
        }
        EXPECT_GT(n, 20);  // the loop above did go through a whole save
    }
}

// A restore that repairs files fails at each call in turn: the bank is restored all the
// same, and a later clean restore still finds the same state.
TEST_F(ProfileCrashTest, FailingCallsWhileARestoreRepairs) {
    struct Case {
        const char* label;
        std::function<void()> setUp;
        const char* expected;
    } cases[] = {
        {"finishing a save", [this] { startFrom(profileBytes("Alice", sampleState("A"))); }, "A"},
        {"putting .bak back",
         [this] {
             startFrom(cutShort(profileBytes("Alice", sampleState("A"))));
             put(".pro", "damaged");
         },
         "P-1"},
    };
    for (const Case& c : cases) {
        for (int n = 1;; ++n) {
            c.setUp();
            durabletest::FaultLayer layer;
            layer.nFailAt = n;
            durable::setFileLayer(&layer);
            bool ok = RestoreProfile(".pro");
            durable::setFileLayer(nullptr);
            std::string label = std::string(c.label) + ", call " + std::to_string(n) + ": " + layer.failedCall;
            // A file that cannot be read is not known to be bad: the restore may then fall
            // back or hold the files. A failure while repairing never costs the restore.
            const std::string& f = layer.failedCall;
            bool readSide = f.rfind("open", 0) == 0 || f.rfind("read", 0) == 0 || f.rfind("close", 0) == 0;
            if (!readSide) {
                EXPECT_TRUE(ok) << label;
            }
            EXPECT_EQ(restored(), c.expected) << label;
            if (!layer.bFailed) break;
        }
    }
}

// The child saves (or restores) and is killed with SIGKILL just before its n-th file call:
// it tells the parent through a pipe and waits on another that is never written. Every
// step of the work is a crash point; the restore afterwards gives the last or the previous
// save, never nothing.
TEST_F(ProfileCrashTest, KilledAtEveryStep) {
    struct Case {
        const char* label;
        std::string leftoverNew;  // a ".new" left by an earlier crash ("" none)
        bool save;                // else a restore
        std::vector<std::string> allowed;
    } cases[] = {
        {"save", "", true, {"P0", "A"}},
        {"save over a cut-short .new", "__player_name__ Alice\nk", true, {"P0", "A"}},
        {"restore finishing a save", profileBytes("Alice", sampleState("A")), false, {"A"}},
    };
    for (const Case& c : cases) {
        int step = 1;
        for (;; ++step) {
            startFrom(c.leftoverNew);
            setBank(sampleState("A"));
            int reached[2], hold[2];
            ASSERT_EQ(pipe(reached), 0);
            ASSERT_EQ(pipe(hold), 0);
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(reached[0]);
                close(hold[1]);
                durabletest::FaultLayer layer;
                layer.beforeCall = [&](int n, durabletest::Call, const std::string&) {
                    if (n != step) return;
                    char byte = 1, none;
                    (void)!write(reached[1], &byte, 1);
                    (void)!read(hold[0], &none, 1);  // blocks until killed
                };
                durable::setFileLayer(&layer);
                bool ok = c.save ? SaveProfile() : RestoreProfile(".pro");
                _exit(ok ? 0 : 1);
            }
            close(reached[1]);
            close(hold[0]);
            char byte;
            bool killed = read(reached[0], &byte, 1) == 1;
            if (killed) kill(child, SIGKILL);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            close(reached[0]);
            close(hold[1]);
            std::string label = std::string(c.label) + ", step " + std::to_string(step);
            if (killed) {
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << label;
            } else {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << label;
            }
            std::string got = restored();
            bool allowed = false;
            for (const std::string& a : c.allowed) allowed = allowed || got == a;
            EXPECT_TRUE(allowed) << label << " restored " << got;
            if (!killed) {
                EXPECT_EQ(got, "A") << label;
                break;
            }
        }
        EXPECT_GT(step, 5) << c.label;
    }
}

// Power cuts under the model of DurableFilePowerModel.h, at every point of two saves made
// one after the other: the restore gives the save that last reported success or the one
// being written, whether or not the system wrote unflushed data back.
TEST_F(ProfileCrashTest, PowerCutAtEveryPointOfTwoSaves) {
    std::vector<std::string> failures = powerCutFailures(SaveProfile);
    std::ostringstream shown;
    for (size_t i = 0; i < failures.size() && i < 10; ++i) shown << failures[i] << "\n";
    EXPECT_TRUE(failures.empty()) << failures.size() << " crash states lose the player's progress:\n" << shown.str();
}

std::vector<std::string> ProfileCrashTest::powerCutFailures(const std::function<bool()>& save) {
    startFrom();
    const std::string stateFolder = folder();
    durabletest::PowerModel model(stateFolder);
    durable::setFileLayer(&model);
    setBank(sampleState("A"));
    bool savedA = save();
    size_t endA = model.eventCount();
    setBank(sampleState("B"));
    bool savedB = save();
    size_t endB = model.eventCount();
    durable::setFileLayer(nullptr);
    std::vector<std::string> failures;
    if (!savedA || !savedB) failures.push_back("a save failed without a fault");

    for (size_t cut = 0; cut <= endB; ++cut) {
        std::vector<std::string> allowed = cut < endA   ? std::vector<std::string>{"P0", "A"}
                                           : cut < endB ? std::vector<std::string>{"A", "B"}
                                                        : std::vector<std::string>{"B"};
        for (bool lost : {true, false}) {
            for (const durabletest::FolderState& state : model.statesAfter(cut, lost)) {
                testsupport::TempDir crashed;
                for (const auto& [name, bytes] : state) crashed.write(name, bytes);
                useStateFolder(crashed.str());
                std::string got = restored();
                bool ok = false;
                for (const std::string& x : allowed) ok = ok || got == x;
                if (!ok) {
                    std::ostringstream s;
                    s << "cut after call " << cut << " of " << endB
                      << (lost ? ", unflushed data lost" : ", data written back") << ": restored " << got << " from";
                    for (const auto& [name, bytes] : state) s << " " << name << "(" << bytes.size() << " bytes)";
                    failures.push_back(s.str());
                }
            }
        }
    }
    useStateFolder(stateFolder);
    return failures;
}

}  // namespace
