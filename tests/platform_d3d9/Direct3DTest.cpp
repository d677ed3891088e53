// The Direct3D object's answers, default and configured, and device creation.
#include "D3d9Fixture.h"

#include <cstring>

#include "platform/d3d9/AdapterConfig.h"

namespace d3d9test {
namespace {

// The seven colour formats are checked for both texture and render-target use. By default only
// R8G8B8 is refused.
const Format kTextureFormats[] = {Format::X1R5G5B5, Format::R5G6B5,   Format::A1R5G5B5, Format::A4R4G4B4,
                                  Format::R8G8B8,   Format::X8R8G8B8, Format::A8R8G8B8};

class Direct3DTest : public D3d9Test {
protected:
    // Remakes the object with a changed configuration.
    void reconfigure(const AdapterConfig& config) {
        // The object is remade so that it picks up the new configuration. TearDown resets the
        // configuration afterwards.
        d3d_->release();
        setAdapterConfig(config);
        d3d_ = createDirect3D(kSdkVersion);
        ASSERT_NE(d3d_, nullptr);
    }
    Result textureCheck(Format format, uint32_t usage) {
        // Every check is made against an X8R8G8B8 adapter format.
        return d3d_->checkDeviceFormat(kDefaultAdapter, DeviceType::Hardware, Format::X8R8G8B8, usage,
                                       ResourceType::Texture, format);
    }
};

TEST_F(Direct3DTest, OnlyTheKnownSdkVersionMakesAnObject) {
    // Any version other than kSdkVersion, here one above it, gives no object at all.
    EXPECT_EQ(createDirect3D(kSdkVersion + 1), nullptr);
}

TEST_F(Direct3DTest, AdapterDescribesItselfFromOpenGL) {
    AdapterIdentifier id;
    ASSERT_EQ(d3d_->getAdapterIdentifier(kDefaultAdapter, 0, &id), kOk);
    EXPECT_GT(std::strlen(id.description), 0u);
    EXPECT_EQ(std::strncmp(id.driver, "OpenGL ", 7), 0);
    // Index 1 is refused, so the default adapter is the only one available.
    EXPECT_EQ(d3d_->getAdapterIdentifier(1, 0, &id), kInvalidCall);
    DisplayMode mode;
    ASSERT_EQ(d3d_->getAdapterDisplayMode(kDefaultAdapter, &mode), kOk);
    EXPECT_EQ(mode.format, Format::X8R8G8B8);
    EXPECT_GT(mode.width, 0u);
    EXPECT_GT(mode.refreshRate, 0u);
}

TEST_F(Direct3DTest, DefaultFormatAnswers) {
    for (Format format : kTextureFormats) {
        Result expected = format == Format::R8G8B8 ? kNotAvailable : kOk;
        EXPECT_EQ(textureCheck(format, 0), expected) << static_cast<int>(format);
        EXPECT_EQ(textureCheck(format, kUsageRenderTarget), expected) << static_cast<int>(format);
    }
    // Back buffers: a surface with itself as adapter format.
    EXPECT_EQ(d3d_->checkDeviceFormat(kDefaultAdapter, DeviceType::Hardware, Format::X8R8G8B8, 0,
                                      ResourceType::Surface, Format::X8R8G8B8),
              kOk);
    // R8G8B8 is refused even as a back buffer with itself as adapter format, matching its refusal
    // as a texture.
    EXPECT_EQ(d3d_->checkDeviceFormat(kDefaultAdapter, DeviceType::Hardware, Format::R8G8B8, 0,
                                      ResourceType::Surface, Format::R8G8B8),
              kNotAvailable);
    const std::pair<Format, Result> depths[] = {{Format::D16, kOk},   {Format::D15S1, kNotAvailable},
                                                {Format::D24X8, kOk}, {Format::D32, kOk},
                                                {Format::D24S8, kOk}, {Format::D24X4S4, kNotAvailable}};
    // The depth-stencil match answer agrees with the plain format check for each of the six depth
    // formats. D15S1 and D24X4S4 are refused by both.
    for (auto [format, expected] : depths) {
        EXPECT_EQ(d3d_->checkDeviceFormat(kDefaultAdapter, DeviceType::Hardware, Format::X8R8G8B8,
                                          kUsageDepthStencil, ResourceType::Surface, format),
                  expected)
            << static_cast<int>(format);
        EXPECT_EQ(d3d_->checkDepthStencilMatch(kDefaultAdapter, DeviceType::Hardware, Format::X8R8G8B8,
                                               Format::X8R8G8B8, format),
                  expected);
    }
    Caps caps;
    ASSERT_EQ(d3d_->getDeviceCaps(kDefaultAdapter, DeviceType::Hardware, &caps), kOk);
    EXPECT_GE(caps.maxTextureWidth, 4096u);
    // With no configuration, textureCaps is 0, so no square-only restriction is reported, unlike
    // the configured test below.
    EXPECT_EQ(caps.textureCaps, 0u);
    EXPECT_NE(caps.vertexProcessingCaps, 0u);
}

TEST_F(Direct3DTest, ConfiguredAnswersReachTheObjectAndItsDevices) {
    AdapterConfig config;
    config.textureFormats = {Format::R8G8B8, Format::A8R8G8B8};
    config.renderTargetFormats = {Format::A8R8G8B8};
    config.squareTexturesOnly = true;
    config.maxTextureSize = 512;
    config.description = "Mobile Intel(R) 965 Express Chipset Family";
    config.vendorId = 0x8086;
    reconfigure(config);
    // R8G8B8 is now accepted because it is in the configured list. A4R4G4B4 and the X8 render
    // target are refused because they are missing from their lists.
    EXPECT_EQ(textureCheck(Format::R8G8B8, 0), kOk);
    EXPECT_EQ(textureCheck(Format::A4R4G4B4, 0), kNotAvailable);
    EXPECT_EQ(textureCheck(Format::X8R8G8B8, kUsageRenderTarget), kNotAvailable);
    AdapterIdentifier id;
    ASSERT_EQ(d3d_->getAdapterIdentifier(kDefaultAdapter, 0, &id), kOk);
    EXPECT_STREQ(id.description, "Mobile Intel(R) 965 Express Chipset Family");
    EXPECT_EQ(id.vendorId, 0x8086u);
    Caps caps;
    ASSERT_EQ(d3d_->getDeviceCaps(kDefaultAdapter, DeviceType::Hardware, &caps), kOk);
    EXPECT_EQ(caps.maxTextureWidth, 512u);
    EXPECT_EQ(caps.textureCaps, kTextureCapsSquareOnly);

    makeDevice();
    Texture* texture = nullptr;
    // Device creation enforces the caps: 64 by 32 is not square and 1024 exceeds the 512 limit.
    // A4R4G4B4 is refused at creation with kInvalidCall, not kNotAvailable.
    EXPECT_EQ(device_->createTexture(64, 32, 1, 0, Format::R8G8B8, Pool::Managed, &texture), kInvalidCall);
    EXPECT_EQ(device_->createTexture(1024, 1024, 1, 0, Format::R8G8B8, Pool::Managed, &texture),
              kInvalidCall);
    EXPECT_EQ(device_->createTexture(4, 4, 1, 0, Format::A4R4G4B4, Pool::Managed, &texture), kInvalidCall);
    // Three-byte texels: blue, green, red, rows padded to four bytes.
    ASSERT_EQ(device_->createTexture(4, 4, 1, 0, Format::R8G8B8, Pool::Managed, &texture), kOk);
    owned_.push_back(texture);
    LockedRect locked;
    ASSERT_EQ(texture->lockRect(0, &locked, nullptr, 0), kOk);
    // Four three-byte texels make 12 bytes, already a multiple of four.
    EXPECT_EQ(locked.pitch, 12);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            uint8_t* texel = static_cast<uint8_t*>(locked.bits) + y * locked.pitch + x * 3;
            texel[0] = static_cast<uint8_t>(x * 10);
            texel[1] = static_cast<uint8_t>(y * 20);
            texel[2] = 200;
        }
    ASSERT_EQ(texture->unlockRect(0), kOk);
    // A device made by makeDevice alone has neither the engine states nor the 2D view, so both are
    // applied here.
    setEngineStates();
    set2DView();
    device_->setTexture(0, texture);
    ASSERT_EQ(device_->beginScene(), kOk);
    drawQuad(quad2D(-0.5f, -0.5f, 3.5f, 3.5f, 0xFFFFFFFFu));
    ASSERT_EQ(device_->endScene(), kOk);
    // Texel (3, 2) holds blue 30 = 0x1E, green 40 = 0x28 and red 200 = 0xC8. This shows the byte
    // order blue, green, red.
    EXPECT_EQ(pixel(3, 2), 0xFFC8281Eu);
}

TEST_F(Direct3DTest, VertexProcessingChoiceAndRefusal) {
    AdapterConfig config;
    config.refuseHardwareVertexProcessing = true;
    reconfigure(config);
    PresentParameters params = defaultParams();
    EXPECT_EQ(d3d_->createDevice(kDefaultAdapter, DeviceType::Hardware, nullptr,
                                 kCreateHardwareVertexProcessing, &params, &device_),
              kNotAvailable);
    // A refused creation leaves the output pointer null, so TearDown has no device to release.
    EXPECT_EQ(device_, nullptr);
    // Asking for both hardware and software vertex processing at once is an invalid call, not an
    // unavailable feature.
    EXPECT_EQ(d3d_->createDevice(kDefaultAdapter, DeviceType::Hardware, nullptr,
                                 kCreateHardwareVertexProcessing | kCreateSoftwareVertexProcessing, &params,
                                 &device_),
              kInvalidCall);
    ASSERT_EQ(d3d_->createDevice(kDefaultAdapter, DeviceType::Hardware, nullptr,
                                 kCreateSoftwareVertexProcessing, &params, &device_),
              kOk);
    DeviceCreationParameters creation;
    ASSERT_EQ(device_->getCreationParameters(&creation), kOk);
    EXPECT_EQ(creation.behaviorFlags, kCreateSoftwareVertexProcessing);
}

TEST_F(Direct3DTest, PresentParametersAreChecked) {
    PresentParameters params = defaultParams();
    // A4R4G4B4 is refused as a back buffer format although the default configuration accepts it
    // for textures.
    params.backBufferFormat = Format::A4R4G4B4;
    EXPECT_EQ(d3d_->createDevice(kDefaultAdapter, DeviceType::Hardware, nullptr,
                                 kCreateHardwareVertexProcessing, &params, &device_),
              kInvalidCall);
    params = defaultParams();
    params.enableAutoDepthStencil = true;
    params.autoDepthStencilFormat = Format::D24S8;
    ASSERT_EQ(d3d_->createDevice(kDefaultAdapter, DeviceType::Hardware, nullptr,
                                 kCreateHardwareVertexProcessing, &params, &device_),
              kOk);
    Surface* depth = nullptr;
    ASSERT_EQ(device_->getDepthStencilSurface(&depth), kOk);
    SurfaceDesc desc;
    ASSERT_EQ(depth->getDesc(&desc), kOk);
    EXPECT_EQ(desc.format, Format::D24S8);
    EXPECT_EQ(desc.width, kWidth);
    uint32_t zEnable = 0;
    device_->getRenderState(RenderState::ZEnable, &zEnable);
    // ZEnable was never set by the test, yet it reads 1 once an automatic depth-stencil buffer
    // exists.
    EXPECT_EQ(zEnable, 1u);
    EXPECT_EQ(device_->clear(0, nullptr, kClearTarget | kClearZBuffer | kClearStencil, 0, 1.0f, 0), kOk);
    // The depth surface obtained above is released here, before TearDown expects the device's
    // final release to return 0.
    depth->release();
}

}  // namespace
}  // namespace d3d9test
