// The one open every data and state file goes through: a regular file only, never a wait.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "engine/core/RegularFile.h"
#include "tests/support/NonFiles.h"
#include "tests/support/TestSupport.h"

namespace regular_file_test {

// Each kind of entry that is not a file, opened to read and opened as the lock file is
// (read-write, made when missing): refused at once, with the error the callers report.
TEST(RegularFile, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    for (const nonfiles::Kind kind : nonfiles::allKinds()) {
        SCOPED_TRACE(nonfiles::name(kind));
        testsupport::TempDir dir;
        const std::string path = dir.str() + "/entry";
        nonfiles::NonFile entry(kind, path);
        ASSERT_TRUE(entry.made());
        const int nExpected = kind == nonfiles::Kind::Folder         ? EISDIR
                              : kind == nonfiles::Kind::DanglingLink ? ENOENT
                                                                     : ENXIO;
        errno = 0;
        EXPECT_EQ(regularfile::open(path.c_str(), O_RDONLY), -1);
        EXPECT_EQ(errno, nExpected);
        EXPECT_EQ(regularfile::openForReading(path.c_str()), nullptr);
        EXPECT_EQ(errno, nExpected);
        EXPECT_EQ(regularfile::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW, 0600), -1);
        if (nonfiles::isLink(kind)) {
            EXPECT_EQ(errno, ELOOP);
        }
    }
}

// A regular file (also through a link) opens as open(2) would give it: blocking, closed on exec.
TEST(RegularFile, ARegularFileOpensBlockingAndClosedOnExec) {
    testsupport::TempDir dir;
    const std::string path = dir.write("file", "bytes");
    const std::string link = dir.str() + "/link";
    ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
    for (const std::string& name : {path, link}) {
        const int fd = regularfile::open(name.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0) << name;
        EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << name;
        EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << name;
        char buffer[8] = {};
        EXPECT_EQ(read(fd, buffer, sizeof buffer), 5);
        close(fd);
    }
    EXPECT_EQ(regularfile::open(link.c_str(), O_RDONLY | O_NOFOLLOW), -1);
    EXPECT_EQ(errno, ELOOP);
    const int fd = regularfile::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    EXPECT_NE(fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "asked for, kept";
    close(fd);
}

}  // namespace regular_file_test
