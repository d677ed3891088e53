#pragma once
// Fixture of the video tests: an injected clock, decoding stepped by the test, pictures that
// record their uploads, sounds on the pull mixer (no device), and clips made on the spot.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/media/KVideo.h"
#include "platform/system/Clock.h"
#include "tests/support/RecordingGraphic.h"
#include "tests/support/TestSupport.h"
#include "tools/support/VideoMaker.h"

namespace videotest {

struct Rgba {
    int r, g, b, a;
};

inline Rgba unpack(uint32_t pixel) {
    return {int(pixel & 0xFF), int((pixel >> 8) & 0xFF), int((pixel >> 16) & 0xFF), int(pixel >> 24)};
}

// One makePictureFromArray call, pixels copied.
struct Upload {
    std::vector<uint32_t> pixels;
    int width, height;
    bool alpha;
    Rgba at(int x, int y) const { return unpack(pixels[size_t(y) * width + x]); }
};

// Every upload of every recording picture, in order (pictures may upload from any thread).
class UploadLog {
public:
    static UploadLog& get();
    void add(Upload upload);
    size_t count();
    Upload last();
    void clear();

private:
    std::mutex mutex_;
    std::vector<Upload> uploads_;
};

class RecordingPicture : public testsupport::RecordingGraphic {
public:
    bool makePictureFromArray(const uint32_t* lpPixels, int nWidth, int nHeight, bool, bool bAlpha, bool,
                              const KPictureTile*) override {
        UploadLog::get().add({std::vector<uint32_t>(lpPixels, lpPixels + size_t(nWidth) * nHeight), nWidth, nHeight,
                              bAlpha});
        return true;
    }
};

// The grey level that frame k of a Greys clip shows.
int greyOfFrame(int frame);
bool near(const Rgba& c, int r, int g, int b, int tolerance = 2);

class VideoTest : public ::testing::Test {
protected:
    VideoTest();
    ~VideoTest() override;

    // Writes the clip into the test's folder and gives its path.
    std::string clipFile(const std::string& name, const videotool::ClipSpec& clip);
    std::string bytesFile(const std::string& name, const std::vector<uint8_t>& bytes);
    // Runs decode passes until every free slot is filled.
    static void fill(KVideo& video);
    // Presents and refills, as the game loop and the decode thread would.
    static void present(KVideo& video);
    void advanceMs(double ms) { clock.advanceMs(ms); }
    static size_t uploads() { return UploadLog::get().count(); }
    static Upload lastUpload() { return UploadLog::get().last(); }
    // The frame of a Greys clip that the last upload shows, or -1.
    static int shownFrame();

    testsupport::TempDir temp;
    platform::clock::ManualClock clock;
};

}  // namespace videotest
