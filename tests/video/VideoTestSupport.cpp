/*
 * Implements the video test fixture. It keeps one process-wide, mutex-guarded log of picture
 * uploads and provides colour helpers. VideoTest sets up pull-mode sound, the manual clock,
 * stepped decoding and recording pictures for every test, and puts decoding and the graphic maker
 * back afterwards. Tests read the log through uploads, lastUpload and shownFrame.
 */
#include "tests/video/VideoTestSupport.h"

#include <cstdlib>

#include "platform/dsound/Hooks.h"

namespace videotest {

UploadLog& UploadLog::get() {
    // A function-local static is built on first use. Its mutex matters because recording pictures
    // may upload from decode threads.
    static UploadLog log;
    return log;
}

void UploadLog::add(Upload upload) {
    std::lock_guard<std::mutex> guard(mutex_);
    uploads_.push_back(std::move(upload));
}

size_t UploadLog::count() {
    std::lock_guard<std::mutex> guard(mutex_);
    return uploads_.size();
}

Upload UploadLog::last() {
    std::lock_guard<std::mutex> guard(mutex_);
    // An empty log yields an Upload with no pixels, which shownFrame reports as -1.
    return uploads_.empty() ? Upload{{}, 0, 0, false} : uploads_.back();
}

void UploadLog::clear() {
    std::lock_guard<std::mutex> guard(mutex_);
    uploads_.clear();
}

// Frame k's grey step (8k) % 220 is stretched to 0..255; frame 5 gives 40 * 255 / 219 = 46. The
// steps stay distinct up to frame 27, which is why shownFrame searches only k < 28.
int greyOfFrame(int frame) { return (8 * frame) % 220 * 255 / 219; }

// The bound is inclusive on each channel, and alpha is ignored.
bool near(const Rgba& c, int r, int g, int b, int tolerance) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

namespace {
KGraphic* makeRecordingPicture() { return new RecordingPicture(); }
}  // namespace

VideoTest::VideoTest() {
    // No sound device: the sound system mixes only when a test pulls frames.
    platform::dsound::hooks::setPullMode(true);
    // Both logs are cleared so each test starts with no uploads and no log lines.
    testsupport::clearLog();
    UploadLog::get().clear();
    clock.install();
    KVideo::setManualDecoding(true);
    // KVideo now creates RecordingPictures, so every upload lands in UploadLog.
    KVideo::setGraphicMaker(&makeRecordingPicture);
}

VideoTest::~VideoTest() {
    // Only the decoding mode and the graphic maker are put back here.
    KVideo::setManualDecoding(false);
    KVideo::setGraphicMaker(nullptr);
}

std::string VideoTest::clipFile(const std::string& name, const videotool::ClipSpec& clip) {
    std::string error;
    std::vector<uint8_t> bytes = videotool::makeClip(clip, &error);
    // An empty clip fails the test with the maker's error, but the file is still written.
    EXPECT_FALSE(bytes.empty()) << error;
    return temp.write(name, bytes);
}

std::string VideoTest::bytesFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    return temp.write(name, bytes);
}

void VideoTest::fill(KVideo& video) {
    // At most 64 decodeStep calls, stopping early when one returns false.
    for (int i = 0; i < 64 && video.decodeStep(); i++) {
    }
}

void VideoTest::present(KVideo& video) {
    video.presentFrame();
    fill(video);
}

int VideoTest::shownFrame() {
    Upload upload = lastUpload();
    if (upload.pixels.empty()) return -1;
    // The centre pixel is matched against each frame's grey, and the first k within 2 wins.
    Rgba c = upload.at(upload.width / 2, upload.height / 2);
    for (int k = 0; k < 28; k++)
        if (near(c, greyOfFrame(k), greyOfFrame(k), greyOfFrame(k))) return k;
    return -1;
}

}  // namespace videotest
