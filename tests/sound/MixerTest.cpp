// The DirectSound-style buffers and the mixer, through the pull mixer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/dsound/Device.h"
#include "platform/dsound/Hooks.h"
#include "platform/dsound/SoundBuffer.h"
#include "tests/sound/SoundFixtures.h"

namespace ds = platform::dsound;
using soundtest::bytesOf;
using soundtest::constant;

namespace {

// These are the flags of every test voice. ControlsNeedTheirCapability shows that setVolume and
// setPan fail without them.
constexpr uint32_t kVoiceFlags =
    ds::kCapsGetCurrentPosition2 | ds::kCapsGlobalFocus | ds::kCapsCtrlVolume | ds::kCapsCtrlPan | ds::kCapsLocSoftware;

// In pull mode the mixer runs only when a test calls pull, so cursors and output are
// deterministic. Buffers made here are released before the device in TearDown.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ds::hooks::setPullMode(true);
        ds::hooks::clearFailures();
        ASSERT_EQ(ds::Device::create(&device_), ds::kOk);
    }
    void TearDown() override {
        for (ds::SoundBuffer* b : buffers_) b->release();
        device_->release();
        ds::hooks::clearFailures();
    }

    // Builds a PCM format with blockAlign = channels × bits / 8 and bytes per second = rate ×
    // blockAlign. For mono 16-bit at 44100 Hz that is 2 and 88200. The buffer is exactly as large
    // as the bytes. Null is returned after a recorded failure if creation fails.
    ds::SoundBuffer* make(uint16_t channels, uint32_t rate, uint16_t bits, const std::vector<uint8_t>& bytes) {
        ds::WaveFormat format{ds::kFormatPcm, channels, rate, rate * channels * bits / 8u,
                              static_cast<uint16_t>(channels * bits / 8), bits, 18};
        ds::BufferDesc desc;
        desc.flags = kVoiceFlags;
        desc.bufferBytes = static_cast<uint32_t>(bytes.size());
        desc.format = &format;
        ds::SoundBuffer* buffer = nullptr;
        EXPECT_EQ(device_->createSoundBuffer(&desc, &buffer), ds::kOk);
        if (!buffer) return nullptr;
        write(buffer, bytes);
        buffers_.push_back(buffer);
        return buffer;
    }
    ds::SoundBuffer* mono16(const std::vector<int16_t>& samples, uint32_t rate = 44100) {
        return make(1, rate, 16, bytesOf(samples));
    }
    // Locks the whole buffer, then copies at most its size. A failed ASSERT returns only from this
    // helper.
    static void write(ds::SoundBuffer* buffer, const std::vector<uint8_t>& bytes) {
        void* region = nullptr;
        uint32_t size = 0;
        ASSERT_EQ(buffer->lock(0, 0, &region, &size, nullptr, nullptr, ds::kLockEntireBuffer), ds::kOk);
        memcpy(region, bytes.data(), std::min<size_t>(size, bytes.size()));
        ASSERT_EQ(buffer->unlock(region, size, nullptr, 0), ds::kOk);
    }
    // Output is interleaved stereo, so there are two values per frame.
    static std::vector<int16_t> pull(uint32_t frames) {
        std::vector<int16_t> out(frames * 2);
        ds::hooks::pull(out.data(), frames);
        return out;
    }
    static uint32_t status(ds::SoundBuffer* b) {
        // Starts nonzero, so a getStatus that writes nothing cannot pass a check for 0.
        uint32_t s = 0xFFFF;
        EXPECT_EQ(b->getStatus(&s), ds::kOk);
        return s;
    }
    // The play cursor is in bytes; for mono 16-bit, frame n is at byte 2n.
    static uint32_t cursor(ds::SoundBuffer* b) {
        uint32_t play = 0;
        EXPECT_EQ(b->getCurrentPosition(&play, nullptr), ds::kOk);
        return play;
    }

    ds::Device* device_ = nullptr;
    std::vector<ds::SoundBuffer*> buffers_;
};

// Gain is 10^(volume/2000), where volume is in hundredths of a decibel. A pan lowers only the
// opposite side by the same law: for example, pan −1000 scales the right side by 10^−0.5 ≈ 0.3162,
// so 10000 becomes 3162.
TEST_F(MixerTest, VolumeIsHundredthsOfDecibelAndPanAttenuatesTheOtherSide) {
    struct Case {
        int32_t volume, pan;
        int left, right;
    } cases[] = {
        {0, 0, 10000, 10000},
        {-600, 0, 5012, 5012},       // 10^(-600/2000)
        {-2000, 0, 1000, 1000},      // 10^-1
        {0, -1000, 10000, 3162},     // right side down 10 dB
        {0, 2000, 1000, 10000},      // left side down 20 dB
        {-10000, 0, 0, 0},           // the floor is silence
        {0, ds::kPanRight, 0, 10000},
    };
    ds::SoundBuffer* b = mono16(constant(10000, 1000));
    // Each case rewinds the same 1000-frame constant and replays it, checking only the first mixed
    // frame.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
        ASSERT_EQ(b->setVolume(c.volume), ds::kOk);
        ASSERT_EQ(b->setPan(c.pan), ds::kOk);
        ASSERT_EQ(b->setCurrentPosition(0), ds::kOk);
        ASSERT_EQ(b->play(0), ds::kOk);
        auto out = pull(10);
        EXPECT_NEAR(out[0], c.left, 1);
        EXPECT_NEAR(out[1], c.right, 1);
    }
    // Volumes above 0 or below −10000, and pans above 10000, are rejected.
    EXPECT_EQ(b->setVolume(1), ds::kErrInvalidParam);
    EXPECT_EQ(b->setVolume(-10001), ds::kErrInvalidParam);
    EXPECT_EQ(b->setPan(10001), ds::kErrInvalidParam);
}

// 8-bit samples are unsigned around 128, scaled by 256: 192 gives 16384, 64 gives −16384, 0 gives
// −32768. 16-bit passes through unchanged, and mono is copied to both sides.
TEST_F(MixerTest, FormatsAreConvertedToStereo16) {
    // 8-bit unsigned stereo, 16-bit stereo, 8-bit mono.
    ds::SoundBuffer* u8 = make(2, 44100, 8, {192, 64, 192, 64});
    ASSERT_EQ(u8->play(ds::kPlayLooping), ds::kOk);
    auto out = pull(2);
    EXPECT_EQ(out[0], 16384);
    EXPECT_EQ(out[1], -16384);
    // Each buffer is stopped before the next plays, so outputs never sum.
    u8->stop();

    ds::SoundBuffer* s16 = make(2, 44100, 16, bytesOf({1234, -4321}));
    ASSERT_EQ(s16->play(ds::kPlayLooping), ds::kOk);
    out = pull(1);
    EXPECT_EQ(out[0], 1234);
    EXPECT_EQ(out[1], -4321);
    s16->stop();

    ds::SoundBuffer* m8 = make(1, 44100, 8, {0});
    ASSERT_EQ(m8->play(ds::kPlayLooping), ds::kOk);
    out = pull(1);
    EXPECT_EQ(out[0], -32768);
    EXPECT_EQ(out[1], -32768);
}

// Voices are summed, then clipped: 20000 + 20000 gives 32767, 20000 − 30000 gives −10000, and
// −30000 alone passes unchanged.
TEST_F(MixerTest, SumsVoicesAndClips) {
    ds::SoundBuffer* a = mono16(constant(20000, 100));
    ds::SoundBuffer* b = mono16(constant(20000, 100));
    ds::SoundBuffer* c = mono16(constant(-30000, 100));
    a->play(0);
    b->play(0);
    EXPECT_EQ(pull(1)[0], 32767);
    a->stop();
    c->play(0);
    EXPECT_EQ(pull(1)[0], -10000);
    b->stop();
    EXPECT_EQ(pull(1)[0], -30000);
}

TEST_F(MixerTest, CursorAdvancesAtTheBufferRateAndResamples) {
    // One second of a 1 kHz tone at 22050 Hz lasts one second at the output and keeps its pitch.
    ds::SoundBuffer* b = mono16(soundtest::sine(1000, 1.0, 22050, 0.5), 22050);
    ASSERT_EQ(b->play(0), ds::kOk);
    // 22050 output frames cover 11025 source frames at 22050 Hz, so the cursor is 22050 bytes.
    // Half a second of 1 kHz is 500 cycles, which is 1000 crossings on the left channel.
    auto out = pull(22050);  // half a second
    EXPECT_EQ(cursor(b), 11025u * 2);
    int crossings = 0;
    for (size_t i = 1; i < 22050; ++i)
        if ((out[2 * i - 2] < 0) != (out[2 * i] < 0)) ++crossings;
    EXPECT_NEAR(crossings, 1000, 2);
    // The RMS of a sine at half scale is 0.5 × 32767 / √2 ≈ 11585.
    EXPECT_NEAR(soundtest::rms(out, 0, 0, 22050), 0.5 * 32767 / std::sqrt(2.0), 120);  // interpolation loses a little
    // The second half second reaches the end of the one-shot, which then reports no status bits.
    pull(22050);
    EXPECT_EQ(status(b), 0u);
}

// A one-shot plays its 4 frames, then silence, and rewinds its cursor to 0. A looping buffer
// wraps: after 6 frames it is at frame 2, which is byte 4.
TEST_F(MixerTest, OneShotStopsAtItsEndAndLoopingWraps) {
    std::vector<int16_t> ramp = {1, 2, 3, 4};
    ds::SoundBuffer* once = mono16(ramp);
    ASSERT_EQ(once->play(0), ds::kOk);
    EXPECT_EQ(status(once), ds::kStatusPlaying);
    auto out = pull(6);
    EXPECT_EQ((std::vector<int16_t>{out[0], out[2], out[4], out[6], out[8], out[10]}),
              (std::vector<int16_t>{1, 2, 3, 4, 0, 0}));
    EXPECT_EQ(status(once), 0u);
    EXPECT_EQ(cursor(once), 0u);

    ds::SoundBuffer* loop = mono16(ramp);
    ASSERT_EQ(loop->play(ds::kPlayLooping), ds::kOk);
    EXPECT_EQ(status(loop), ds::kStatusPlaying | ds::kStatusLooping);
    out = pull(6);
    EXPECT_EQ((std::vector<int16_t>{out[0], out[2], out[4], out[6], out[8], out[10]}),
              (std::vector<int16_t>{1, 2, 3, 4, 1, 2}));
    EXPECT_EQ(cursor(loop), 4u);
}

// pull(3) leaves the cursor at frame 3, byte 6. Replaying resumes there with 40. After that frame,
// setCurrentPosition(12) jumps to frame 6, giving 70. Position 16 equals the buffer size, so only
// positions below it are accepted.
TEST_F(MixerTest, StopKeepsTheCursorAndPositionMovesWhilePlaying) {
    ds::SoundBuffer* b = mono16({10, 20, 30, 40, 50, 60, 70, 80});
    b->play(ds::kPlayLooping);
    pull(3);
    ASSERT_EQ(b->stop(), ds::kOk);
    EXPECT_EQ(cursor(b), 6u);
    EXPECT_EQ(pull(1)[0], 0);  // stopped: silent, cursor kept
    b->play(ds::kPlayLooping);
    EXPECT_EQ(pull(1)[0], 40);
    ASSERT_EQ(b->setCurrentPosition(2 * 6), ds::kOk);  // while playing
    EXPECT_EQ(pull(1)[0], 70);
    b->play(0);  // a playing buffer goes on, now without looping
    EXPECT_EQ(status(b), ds::kStatusPlaying);
    EXPECT_EQ(b->setCurrentPosition(16), ds::kErrInvalidParam);
}

// The copy inherits the original's volume and sees later writes to its bytes. Its cursor starts at
// 0 and advances alone: it plays 5 and moves to byte 2, while the stopped original stays at 4.
TEST_F(MixerTest, DuplicatesShareTheBytesButNotTheCursor) {
    ds::SoundBuffer* original = mono16({100, 200, 300, 400});
    original->setVolume(-2000);
    ds::SoundBuffer* copy = nullptr;
    ASSERT_EQ(device_->duplicateSoundBuffer(original, &copy), ds::kOk);
    buffers_.push_back(copy);
    int32_t volume = 0;
    copy->getVolume(&volume);
    EXPECT_EQ(volume, -2000);
    copy->setVolume(0);
    write(original, bytesOf({5, 6, 7, 8}));  // the duplicate sees it
    original->setCurrentPosition(4);
    copy->play(0);
    EXPECT_EQ(pull(1)[0], 5);
    EXPECT_EQ(cursor(original), 4u);
    EXPECT_EQ(cursor(copy), 2u);
}

// A lock of 8 bytes at offset 12 in a 16-byte buffer splits in two. Four bytes run from offset 12
// to the end, and four come from the start, so r1 − r2 is 12. A second lock and a double unlock
// are invalid calls. An offset of 16 or a size of 17 is out of range.
TEST_F(MixerTest, LockGivesTwoRegionsWhenTheRangeWraps) {
    ds::SoundBuffer* b = mono16(constant(0, 8));  // 16 bytes
    void *r1 = nullptr, *r2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    ASSERT_EQ(b->lock(12, 8, &r1, &n1, &r2, &n2, 0), ds::kOk);
    EXPECT_EQ(n1, 4u);
    EXPECT_EQ(n2, 4u);
    EXPECT_EQ(static_cast<uint8_t*>(r1) - static_cast<uint8_t*>(r2), 12);
    EXPECT_EQ(b->lock(0, 2, &r1, &n1, nullptr, nullptr, 0), ds::kErrInvalidCall);  // already locked
    ASSERT_EQ(b->unlock(r1, n1, r2, n2), ds::kOk);
    EXPECT_EQ(b->unlock(r1, n1, r2, n2), ds::kErrInvalidCall);
    EXPECT_EQ(b->lock(16, 1, &r1, &n1, nullptr, nullptr, 0), ds::kErrInvalidParam);
    EXPECT_EQ(b->lock(0, 17, &r1, &n1, nullptr, nullptr, 0), ds::kErrInvalidParam);
}

// b starts as a non-null sentinel, so each case also checks that a refused creation writes null.
// Stereo 16-bit needs a block align of 4, not 2.
TEST_F(MixerTest, RefusesZeroBytesAndFormatsItCannotPlay) {
    ds::WaveFormat good{ds::kFormatPcm, 1, 44100, 88200, 2, 16, 18};
    struct Case {
        const char* what;
        uint32_t bytes;
        ds::WaveFormat format;
        ds::Result expected;
    } cases[] = {
        {"zero bytes", 0, good, ds::kErrInvalidParam},
        {"too large", ds::kMaxBufferBytes + 1, good, ds::kErrInvalidParam},
        {"24-bit", 6, {ds::kFormatPcm, 1, 44100, 132300, 3, 24, 18}, ds::kErrBadFormat},
        {"three channels", 6, {ds::kFormatPcm, 3, 44100, 264600, 6, 16, 18}, ds::kErrBadFormat},
        {"wrong block align", 4, {ds::kFormatPcm, 2, 44100, 176400, 2, 16, 18}, ds::kErrBadFormat},
        {"rate zero", 4, {ds::kFormatPcm, 1, 0, 0, 2, 16, 18}, ds::kErrBadFormat},
        {"not PCM", 4, {3, 1, 44100, 88200, 2, 16, 18}, ds::kErrBadFormat},
    };
    for (const Case& c : cases) {
        ds::BufferDesc desc;
        desc.flags = kVoiceFlags;
        desc.bufferBytes = c.bytes;
        desc.format = &c.format;
        ds::SoundBuffer* b = reinterpret_cast<ds::SoundBuffer*>(1);
        EXPECT_EQ(device_->createSoundBuffer(&desc, &b), c.expected) << c.what;
        EXPECT_EQ(b, nullptr) << c.what;
    }
}

// Location bits never appear in getStatus, though every voice is created with kCapsLocSoftware.
TEST_F(MixerTest, StatusNeverReportsTheLocationBits) {
    ds::SoundBuffer* b = mono16(constant(1, 100));
    for (uint32_t flags : {0u, ds::kPlayLooping}) {
        b->play(flags);
        EXPECT_EQ(status(b) & ~(ds::kStatusPlaying | ds::kStatusLooping), 0u);
        b->stop();
        EXPECT_EQ(status(b), 0u);
    }
}

// With only the location flag, volume and pan are refused as unavailable controls.
TEST_F(MixerTest, ControlsNeedTheirCapability) {
    ds::WaveFormat format{ds::kFormatPcm, 1, 44100, 88200, 2, 16, 18};
    ds::BufferDesc desc;
    desc.flags = ds::kCapsLocSoftware;
    desc.bufferBytes = 4;
    desc.format = &format;
    ds::SoundBuffer* b = nullptr;
    ASSERT_EQ(device_->createSoundBuffer(&desc, &b), ds::kOk);
    buffers_.push_back(b);
    EXPECT_EQ(b->setVolume(-100), ds::kErrControlUnavailable);
    EXPECT_EQ(b->setPan(100), ds::kErrControlUnavailable);
}

// A failed play leaves the buffer stopped. The failure is used up by that one call.
TEST_F(MixerTest, InjectedFailuresChangeNothing) {
    ds::SoundBuffer* b = mono16(constant(7, 10));
    ds::hooks::injectFailure(ds::Operation::Play, ds::kErrBufferLost);
    EXPECT_EQ(b->play(0), ds::kErrBufferLost);
    EXPECT_EQ(status(b), 0u);
    EXPECT_EQ(b->play(0), ds::kOk);  // only the next call
    EXPECT_EQ(pull(1)[0], 7);
}

TEST_F(MixerTest, MixerWaitsWhileARegionIsLocked) {
    // A writer fills a looping buffer under lock while another thread pulls: the pull never
    // sees a half-written buffer (every frame is all old or all new values).
    ds::SoundBuffer* b = mono16(constant(1, 4096));
    b->play(ds::kPlayLooping);
    std::atomic<bool> stop{false};
    std::atomic<int> mixed{0};
    std::thread puller([&] {
        while (!stop) {
            auto out = pull(512);
            for (size_t i = 0; i + 2 < out.size(); i += 2)
                if (out[i] != out[0]) ADD_FAILURE() << "torn write seen";
            ++mixed;
        }
    });
    // Each write fills all 4096 frames with one value, starting at 2 so each differs from the
    // initial 1. The loop runs at least 58 rounds and does not end before the puller has mixed 10
    // blocks.
    for (int16_t round = 2; round < 60 || mixed < 10; ++round) write(b, bytesOf(constant(round, 4096)));
    stop = true;
    puller.join();
}

TEST(AudioOutputTest, OpensTheSdlDeviceWhenNotPulling) {
    // SDL's dummy driver (unless the run names another): a real device is opened, fed by
    // SDL's thread and closed.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Outside pull mode, Device::create opens an SDL device. The third argument of setenv leaves
    // an existing driver choice in place.
    ds::hooks::setPullMode(false);
    ds::Device* device = nullptr;
    ASSERT_EQ(ds::Device::create(&device), ds::kOk);
    std::vector<int16_t> out(4, 99);
    ds::hooks::pull(out.data(), 2);  // not a pull device: silence
    EXPECT_EQ(out, std::vector<int16_t>(4, 0));
    device->release();
    // Pull mode is restored so the tests after this one still mix only on demand.
    ds::hooks::setPullMode(true);
}

}  // namespace
