// Picture loading: modes and threads, texture sizes and formats, tiles, reuse, the device wait.
#include <thread>

#include "engine/render/KRendererFactory.h"
#include "platform/d3d9/Texture.h"
#include "tests/graphics/GraphicsFixture.h"
#include "tests/support/TestSupport.h"

namespace graphicstest {
namespace {

// The level-0 size and the mip level count of one texture, compared as a whole by the size cases.
struct TextureShape {
    uint32_t width, height, levels;
};

// Reads level 0's description of texture nTexture and pairs it with the level count. A picture
// without that texture yields all zeros, so a missing texture fails the comparisons instead of
// dereferencing null.
TextureShape shapeOf(KGraphicD3D9& p, int nTexture = 0) {
    d3d::Texture* lpTexture = p.getTexture(nTexture);
    if (!lpTexture) return {0, 0, 0};
    d3d::SurfaceDesc desc{};
    lpTexture->getLevelDesc(0, &desc);
    return {desc.width, desc.height, lpTexture->getLevelCount()};
}

class PictureLoadTest : public GraphicsTest {
protected:
    // A fresh window on the adapter as changed by `change`.
    template <class F>
    void recreate(F change) {
        // The old window goes first so that create() builds a new one on the changed adapter.
        delete window_;
        window_ = nullptr;
        // The adapter is reset before each change so one case's settings never leak into the next.
        // maxTextureSize is set before `change` runs, so a case may still override it.
        adapter_ = d3d::AdapterConfig{};
        adapter_.maxTextureSize = 4096;
        change(adapter_);
        create();
    }
    // Reads level 0 of a texture back through the device hooks. EXPECT rather than ASSERT lets a
    // failed read return an empty image, and the comparisons that follow then report the failure.
    d3d::Image level(KGraphicD3D9& p, int nTexture = 0) {
        d3d::Image image;
        EXPECT_TRUE(device()->hooks().readBack(p.getTexture(nTexture), 0, &image));
        return image;
    }
};

// Each side rounds up to a power of two, so 300x200 becomes 512x256. With square-only textures,
// both sides take the larger size, giving 512x512. With mipmaps, 300x200 also becomes square,
// 512x512 with 4 levels (512, 256, 128, 64), while 40x40 becomes 64x64 with one level. So the
// chain is expected to stop at a 64 level, and 1x1 stays 1x1 without mipmaps.
TEST_F(PictureLoadTest, TextureSizes) {
    struct Case {
        int w, h;
        bool bSquareOnly, bMipmaps;
        TextureShape expected;
    };
    const Case cases[] = {
        {300, 200, false, false, {512, 256, 1}}, {300, 200, true, false, {512, 512, 1}},
        {300, 200, false, true, {512, 512, 4}},  {40, 40, false, false, {64, 64, 1}},
        {1, 1, false, false, {1, 1, 1}},         {40, 40, false, true, {64, 64, 1}},
    };
    for (const Case& c : cases) {
        // A new window per case, since square-only is an adapter property fixed when the window is
        // made.
        recreate([&](d3d::AdapterConfig& a) { a.squareTexturesOnly = c.bSquareOnly; });
        auto p = picture();
        p->setMipmapping(c.bMipmaps);
        ASSERT_TRUE(p->makePictureFromArray(positionPicture(c.w, c.h).data(), c.w, c.h, true, true, false, nullptr));
        const TextureShape s = shapeOf(*p);
        EXPECT_EQ(s.width, c.expected.width) << c.w << "x" << c.h << " square " << c.bSquareOnly;
        EXPECT_EQ(s.height, c.expected.height) << c.w << "x" << c.h << " square " << c.bSquareOnly;
        EXPECT_EQ(s.levels, c.expected.levels) << c.w << "x" << c.h << " mip " << c.bMipmaps;
        // getWidth keeps the requested picture size, while getTextureWidth reports the padded
        // texture, for example 300 against 512.
        EXPECT_EQ(p->getWidth(), static_cast<float>(c.w));
        EXPECT_EQ(p->getTextureWidth(), static_cast<float>(c.expected.width));
    }
}

TEST_F(PictureLoadTest, MipmapLevelsHoldTheHalvedPicture) {
    create();
    auto p = picture();
    p->setMipmapping(true);
    // One uniform colour means every smaller level must hold the same texel whatever filter builds
    // it. rgba(200, 100, 50, 255) read back as ARGB is 0xFFC86432.
    std::vector<uint32_t> pixels(256 * 256, rgba(200, 100, 50, 255));
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 256, 256, true, true, false, nullptr));
    ASSERT_EQ(shapeOf(*p).levels, 3u);  // 256, 128, 64
    for (int nLevel = 0; nLevel < 3; ++nLevel) EXPECT_EQ(texel(*p, 0, 3, 3, nLevel), 0xFFC86432u) << nLevel;
}

// The adapter's format list decides the cases. Alpha asks for A8R8G8B8, and no alpha gives
// X8R8G8B8 unless R8G8B8 is offered. Without A8R8G8B8, true colour with alpha falls back to
// A4R4G4B4, or to A1R5G5B5 when one-bit alpha is preferred. 16-bit opaque gets R5G6B5.
TEST_F(PictureLoadTest, FormatChoice) {
    struct Case {
        const char* what;
        bool bR8G8B8, bA8R8G8B8, bTrueColor, bAlpha, bOneBit;
        d3d::Format expected;
    };
    const Case cases[] = {
        {"true colour with alpha", false, true, true, true, false, d3d::Format::A8R8G8B8},
        {"true colour, no alpha", false, true, true, false, false, d3d::Format::X8R8G8B8},
        {"true colour, no alpha, R8G8B8 adapter", true, true, true, false, false, d3d::Format::R8G8B8},
        {"true colour with alpha, no 32-bit alpha", false, false, true, true, false, d3d::Format::A4R4G4B4},
        {"same, one-bit alpha preferred", false, false, true, true, true, d3d::Format::A1R5G5B5},
        {"16 bits with alpha", false, true, false, true, false, d3d::Format::A4R4G4B4},
        {"16 bits with one-bit alpha", false, true, false, true, true, d3d::Format::A1R5G5B5},
        {"16 bits opaque", false, true, false, false, false, d3d::Format::R5G6B5},
    };
    // Every pixel has alpha 128, so the chosen format follows only the flags and the adapter, not
    // the pixel contents.
    std::vector<uint32_t> pixels(16, rgba(10, 20, 30, 128));
    for (const Case& c : cases) {
        recreate([&](d3d::AdapterConfig& a) {
            if (c.bR8G8B8) a.textureFormats.push_back(d3d::Format::R8G8B8);
            // std::erase removes A8R8G8B8 from the adapter's list, which leaves the 32-bit alpha
            // format unavailable for the case.
            if (!c.bA8R8G8B8) std::erase(a.textureFormats, d3d::Format::A8R8G8B8);
        });
        auto p = picture();
        p->setOneBitAlpha(c.bOneBit);
        ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 4, 4, c.bTrueColor, c.bAlpha, false, nullptr));
        EXPECT_EQ(p->getTextureFormat(0), static_cast<int>(c.expected)) << c.what;
    }
}

// JPEG data holds no alpha, so asking for alpha still gives the opaque X8R8G8B8. Once a colour key
// is set, keyed pixels must become transparent, and the same load is expected to pick A8R8G8B8.
TEST_F(PictureLoadTest, JpegAskedWithAlphaGetsAnOpaqueFormatUnlessKeyed) {
    create();
    const std::vector<uint8_t> jpeg = encodePicture(positionPicture(32, 32), 32, 32, true);
    auto p = picture();
    ASSERT_TRUE(p->loadPictureFromMemory("photo.jpg", jpeg.data(), static_cast<int>(jpeg.size()), true, true, false,
                                         K_LOAD_FULL, nullptr));
    EXPECT_EQ(p->getTextureFormat(0), static_cast<int>(d3d::Format::X8R8G8B8));
    // The key (255, 0, 255) is set between the two loads and takes effect on the second one, which
    // goes through the same picture object.
    p->setColorKey(true, 255, 0, 255);
    ASSERT_TRUE(p->loadPictureFromMemory("photo.jpg", jpeg.data(), static_cast<int>(jpeg.size()), true, true, false,
                                         K_LOAD_FULL, nullptr));
    EXPECT_EQ(p->getTextureFormat(0), static_cast<int>(d3d::Format::A8R8G8B8));
}

// The image bank's two-step load: the picture is made and decoded on a loader thread, then
// uploaded on the main thread. No device call leaves the main thread.
TEST_F(PictureLoadTest, DecodeOnAWorkerThenUploadEqualsAFullLoad) {
    create();
    // The empty handler only counts violations instead of failing at once, so the zero count
    // checked after the upload covers the whole sequence.
    device()->hooks().setThreadViolationHandler([](const char*) {});
    std::vector<uint32_t> pixels = positionPicture(300, 200);
    // Clearing the alpha of every seventh pixel puts transparent texels into the byte comparison
    // as well as opaque ones.
    for (size_t i = 0; i < pixels.size(); i += 7) pixels[i] &= 0x00FFFFFFu;  // some transparent pixels
    const std::vector<uint8_t> png = encodePicture(pixels, 300, 200, false);

    auto full = picture();
    ASSERT_TRUE(full->loadPictureFromMemory("a.png", png.data(), static_cast<int>(png.size()), true, true, false,
                                            K_LOAD_FULL, nullptr));
    KGraphic* lpTwoStep = nullptr;
    bool bDecoded = false;
    // Creating, decoding and setting the filter all happen on the loader thread. Any of them
    // touching the device would show up in the violation count.
    std::thread loader([&] {
        lpTwoStep = createRendererGraphic();
        bDecoded = lpTwoStep->loadPictureFromMemory("a.png", png.data(), static_cast<int>(png.size()), true, true,
                                                    false, K_LOAD_DECODE_ONLY, nullptr);
        lpTwoStep->setTextureFilter(true);
    });
    // The join orders the thread's writes to lpTwoStep and bDecoded before the reads below.
    loader.join();
    // Ownership moves to the unique_ptr, so the picture is freed even when a later ASSERT returns
    // early. The cast reaches the D3D9 accessors used below.
    std::unique_ptr<KGraphicD3D9> twoStep(static_cast<KGraphicD3D9*>(lpTwoStep));
    ASSERT_TRUE(bDecoded);
    // Decoded but not uploaded: the size is known, yet no texture exists.
    EXPECT_EQ(twoStep->getTextureCount(), 0);
    EXPECT_EQ(twoStep->getWidth(), 300.0f);
    // A null path with upload-only uses the pixels kept from the decode-only call.
    ASSERT_TRUE(twoStep->loadPicture(nullptr, true, true, false, K_LOAD_UPLOAD_ONLY, nullptr));
    EXPECT_EQ(device()->hooks().threadViolations(), 0u);

    const d3d::Image a = level(*full), b = level(*twoStep);
    EXPECT_EQ(a.format, b.format);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    // Level 0 must match byte for byte, including the transparent pixels, for the two-step load to
    // count as equal to a full load.
    EXPECT_TRUE(a.bytes == b.bytes);
}

// An upload from another thread must fail and log, and the violation count stays zero. So the
// refusal comes before any device call.
TEST_F(PictureLoadTest, UploadsOffTheMainThreadAreRefused) {
    create();
    device()->hooks().setThreadViolationHandler([](const char*) {});
    auto p = picture();
    const std::vector<uint32_t> pixels = positionPicture(8, 8);
    bool bLoaded = true;
    // bLoaded starts true, so false can only come from the refused call.
    std::thread([&] { bLoaded = p->makePictureFromArray(pixels.data(), 8, 8, true, true, false, nullptr); }).join();
    EXPECT_FALSE(bLoaded);
    EXPECT_TRUE(testsupport::logHas("D3D9: picture upload refused off the main thread, ERROR"));
    EXPECT_EQ(device()->hooks().threadViolations(), 0u);
}

TEST_F(PictureLoadTest, ModesAndFailuresLeaveThePictureAsTheyShould) {
    create();
    testsupport::TempDir temp;
    const std::vector<uint32_t> pixels = positionPicture(40, 30);
    const std::string path = temp.write("pic.png", encodePicture(pixels, 40, 30, false));

    auto p = picture();
    ASSERT_TRUE(p->loadPicture(path.c_str(), true, true, false, K_LOAD_FULL, nullptr));
    EXPECT_EQ(p->getWidth(), 40.0f);
    // Mode value 3 is refused.
    EXPECT_FALSE(p->loadPicture(path.c_str(), true, true, false, 3, nullptr));
    EXPECT_FALSE(p->loadPicture((temp.str() + "/missing.png").c_str(), true, true, false, K_LOAD_FULL, nullptr));
    EXPECT_EQ(p->getWidth(), 40.0f);  // a file that cannot be read changes nothing
    EXPECT_EQ(p->getTextureCount(), 1);

    const char garbage[] = "not a picture";
    // sizeof includes the terminating NUL, so 14 bytes of non-picture data are passed.
    EXPECT_FALSE(p->loadPictureFromMemory("x.png", garbage, sizeof garbage, true, true, false, K_LOAD_FULL, nullptr));
    // This contrasts with the missing file above: a failed read leaves the old picture, while a
    // failed decode clears it.
    EXPECT_EQ(p->getTextureCount(), 0);  // undecodable data leaves it empty

    // Upload-only with nothing decoded: an empty picture in one cleared 1 by 1 texture.
    auto q = picture();
    EXPECT_TRUE(q->loadPicture(nullptr, true, true, false, K_LOAD_UPLOAD_ONLY, nullptr));
    EXPECT_EQ(shapeOf(*q).width, 1u);
    // The format comes from the decode call, which never ran: 16 bits, no alpha.
    EXPECT_EQ(q->getTextureFormat(0), static_cast<int>(d3d::Format::R5G6B5));
    // The cleared texel reads back as 0xFF000000, black with full alpha.
    EXPECT_EQ(texel(*q, 0, 0, 0), 0xFF000000u);
}

// record(true) starts counting device calls after the first load. Only the same-size reload and
// the refresh are measured, and neither may create a texture.
TEST_F(PictureLoadTest, SameSizeReloadsReuseTheTextures) {
    create();
    auto p = picture();
    const std::vector<uint32_t> pixels = positionPicture(64, 64);
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 64, 64, true, true, false, nullptr));
    d3d::Texture* lpFirst = p->getTexture(0);
    record(true);
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 64, 64, true, true, false, nullptr));
    // refreshPictureFromArray uploads again from the pixels the picture kept, into the same
    // texture.
    p->refreshPictureFromArray();
    EXPECT_EQ(count("createTexture"), 0u);
    EXPECT_EQ(p->getTexture(0), lpFirst);
}

// The picture copies the caller's array. The scope frees the vector, the noise allocation likely
// takes over its memory, and the refresh must still show the original pattern.
TEST_F(PictureLoadTest, ArrayPicturesKeepTheirOwnCopy) {
    create();
    auto p = picture();
    {
        std::vector<uint32_t> pixels = positionPicture(16, 16);
        ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 16, 16, true, true, false, nullptr));
    }  // the caller's array is gone
    std::vector<uint32_t> noise(64 * 64, rgba(1, 2, 3, 4));  // likely to reuse the freed memory
    p->refreshPictureFromArray();
    EXPECT_EQ(texel(*p, 0, 5, 7), positionArgb(5, 7));

    // A null array, a negative width and a 65536 square are each refused. The log names the
    // refused size as given, for example -4x16.
    EXPECT_FALSE(p->makePictureFromArray(nullptr, 16, 16, true, true, false, nullptr));
    EXPECT_FALSE(p->makePictureFromArray(noise.data(), -4, 16, true, true, false, nullptr));
    EXPECT_FALSE(p->makePictureFromArray(noise.data(), 65536, 65536, true, true, false, nullptr));
    EXPECT_TRUE(testsupport::logHas("D3D9: makePictureFromArray refused a -4x16 picture, ERROR"));
}

// However many tiles fill a texture, it goes to OpenGL once, when the picture is first drawn.
TEST_F(PictureLoadTest, EachTextureOfATiledPictureReachesOpenGLOnce) {
    create();
    // Both sizes go through pictureFrom with the tiled flag. Creating the picture must not upload
    // anything; the first draw uploads each texture exactly once, so the count rises by
    // getTextureCount.
    const int sizes[][2] = {{1024, 768}, {800, 600}};
    for (const auto& size : sizes) {
        const int w = size[0], h = size[1];
        const uint64_t before = device()->hooks().textureUploads();
        auto p = pictureFrom(positionPicture(w, h), w, h, false, true);
        EXPECT_EQ(device()->hooks().textureUploads(), before) << w;
        p->drawRegion(0, 0, static_cast<float>(w), static_cast<float>(h), 0, 0, false, false);
        EXPECT_EQ(device()->hooks().textureUploads(), before + static_cast<uint64_t>(p->getTextureCount())) << w;
        // The drawn area must equal the position pattern pixel for pixel, so the tiles are placed
        // where they belong.
        EXPECT_EQ(mismatches(readBackBuffer(), 0, 0, w, h), 0) << w;
    }
}

// The mask is 4x4 against an 8x8 colour picture. The load fails, logs both sizes, and leaves no
// texture.
TEST_F(PictureLoadTest, MaskOfAnotherSizeIsRefused) {
    create();
    const std::vector<uint8_t> colour = encodePicture(positionPicture(8, 8), 8, 8, false);
    const std::vector<uint8_t> mask = encodePicture(positionPicture(4, 4), 4, 4, false);
    auto p = picture();
    EXPECT_FALSE(p->loadPictureWithMaskFromMemory("c.png", colour.data(), static_cast<int>(colour.size()), "m.png",
                                                  mask.data(), static_cast<int>(mask.size()), true, false, K_LOAD_FULL,
                                                  nullptr));
    EXPECT_TRUE(testsupport::logHas("D3D9: mask picture is 4x4, colour picture is 8x8, ERROR"));
    EXPECT_EQ(p->getTextureCount(), 0);
}

TEST_F(PictureLoadTest, TileTables) {
    create();
    const std::vector<uint32_t> pixels = positionPicture(128, 64);
    // Each load gets a new picture with the tiled flag set, so one table's result never carries
    // into the next.
    auto load = [&](const KPictureTile* lpTiles) {
        auto p = picture();
        EXPECT_TRUE(p->makePictureFromArray(pixels.data(), 128, 64, true, false, true, lpTiles));
        return p;
    };
    // Indices 0 and 7: one texture; the tile of index 7 is kept but never filled.
    const KPictureTile sevens[] = {{0, 0, 64, 64, 0, 0, 0}, {64, 0, 128, 64, 7, 0, 0}, {}};
    auto a = load(sevens);
    EXPECT_EQ(a->getTextureCount(), 1);
    EXPECT_EQ(a->getTileCount(), 2);
    // An index outside the eight slots rejects the table.
    const KPictureTile bad[] = {{0, 0, 64, 64, 0, 0, 0}, {64, 0, 128, 64, 9, 0, 0}, {}};
    auto b = load(bad);
    EXPECT_EQ(b->getTextureCount(), 0);
    EXPECT_TRUE(testsupport::logHas("D3D9: tile 1 uses texture 9, outside 0 to 7, ERROR"));
    // A table that starts with its terminator holds no tiles and no textures.
    const KPictureTile none[] = {{}};
    auto c = load(none);
    EXPECT_FALSE(c->isTiled());
    EXPECT_EQ(c->getTextureCount(), 0);
    // Twenty records without terminator: the first sixteen.
    KPictureTile many[20];
    // Twenty 4-pixel strips at x = 0, 4, ... 76, all on texture 0. Only sixteen are read, so the
    // terminator is never looked for beyond that cap.
    for (int i = 0; i < 20; ++i) many[i] = {static_cast<float>(i * 4), 0, static_cast<float>(i * 4 + 4), 64, 0, 0, 0};
    EXPECT_EQ(load(many)->getTileCount(), 16);
    // No table and an ordinary size: one tile, its texture at least 64 on each side.
    auto p = picture();
    ASSERT_TRUE(p->makePictureFromArray(pixels.data(), 40, 40, true, false, true, nullptr));
    EXPECT_EQ(p->getTileCount(), 1);
    // 40 rounds up to 64 on its own, which meets the 64 minimum.
    EXPECT_EQ(shapeOf(*p).width, 64u);
}

TEST_F(PictureLoadTest, UploadWaitsWhileTheDeviceIsLost) {
    create();
    // The device reports that it is lost before the upload starts, so the upload has to wait.
    device()->hooks().setCooperativeLevel(d3d::kDeviceNotReset);
    auto p = picture();
    ASSERT_TRUE(p->makePictureFromArray(positionPicture(8, 8).data(), 8, 8, true, true, false, nullptr));
    size_t nWaits = 0;
    // Counts exact log matches: one wait message is expected, not one per retry.
    for (const std::string& line : testsupport::logMessages()) nWaits += line == "D3D9: device lost, waiting for reset";
    EXPECT_EQ(nWaits, 1u);
    // The correct texel shows that the upload finished after the wait and did not drop the
    // picture.
    EXPECT_EQ(texel(*p, 0, 3, 2), positionArgb(3, 2));
}

}  // namespace
}  // namespace graphicstest
