// Device lifecycle: reset rules, injected loss and memory failures, scenes, queries, the
// thread check and the call recorder.
#include "D3d9Fixture.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/d3d9/PixelShader.h"
#include "platform/d3d9/Query.h"
#include "platform/system/VideoMemory.h"

namespace d3d9test {
namespace {

class LifecycleTest : public D3d9Test {
protected:
    void SetUp() override {
        D3d9Test::SetUp();
        prepareDevice();
    }
};

// A Default-pool texture or a live back-buffer reference makes reset return kInvalidCall; after a
// refused reset testCooperativeLevel reports kDeviceNotReset, so the device needs a successful
// reset before it is usable again.
TEST_F(LifecycleTest, ResetIsRefusedWhileADefaultPoolObjectLives) {
    Texture* target = nullptr;
    ASSERT_EQ(device_->createTexture(64, 64, 1, kUsageRenderTarget, Format::X8R8G8B8, Pool::Default, &target),
              kOk);
    // This Managed-pool texture is never released before the reset, yet the reset still succeeds;
    // it is drawn afterwards to show that its green texels survived.
    Texture* managed = makeTexture(4, 4, Format::A8R8G8B8, std::vector<uint32_t>(16, 0xFF00FF00u));
    PresentParameters params = defaultParams();
    EXPECT_EQ(device_->reset(&params), kInvalidCall);
    EXPECT_EQ(device_->testCooperativeLevel(), kDeviceNotReset);
    target->release();
    // A reference to the back buffer counts as well.
    Surface* back = nullptr;
    ASSERT_EQ(device_->getBackBuffer(0, 0, BackBufferType::Mono, &back), kOk);
    EXPECT_EQ(device_->reset(&params), kInvalidCall);
    back->release();
    // The new width of 100 is what lets the viewport and read-back checks below prove that reset
    // applied the new parameters.
    params.backBufferWidth = 100;
    ASSERT_EQ(device_->reset(&params), kOk);
    EXPECT_EQ(device_->testCooperativeLevel(), kOk);
    // States are back to their defaults, the managed texture survived with its texels.
    uint32_t lighting = 0;
    device_->getRenderState(RenderState::Lighting, &lighting);
    // The thread test reads lighting as 0 on a prepared device, so reading 1 here shows that reset
    // restored the default.
    EXPECT_EQ(lighting, 1u);
    Viewport vp;
    device_->getViewport(&vp);
    EXPECT_EQ(vp.width, 100u);
    // Reset dropped the fixture's states, so they are set again, with the 2D view sized to the new
    // 100-pixel width.
    setEngineStates();
    set2DView(100, kHeight);
    device_->setTexture(0, managed);
    ASSERT_EQ(device_->beginScene(), kOk);
    // The corners at -0.5 and 3.5 put pixels 0 to 3 exactly on the 4x4 texels, and the white
    // vertex colour lets the texel's green show unchanged.
    drawQuad(quad2D(-0.5f, -0.5f, 3.5f, 3.5f, 0xFFFFFFFFu));
    ASSERT_EQ(device_->endScene(), kOk);
    Image image = readBackBuffer();
    EXPECT_EQ(image.width, 100u);
    EXPECT_EQ(image.argb(1, 1), 0xFF00FF00u);
}

TEST_F(LifecycleTest, InjectedLossIsReportedAndStopsDrawingUntilReset) {
    ASSERT_EQ(device_->beginScene(), kOk);
    ASSERT_EQ(device_->clear(0, nullptr, kClearTarget, 0xFF000000u, 1.0f, 0), kOk);
    // The hooks force the level that the device reports; while it is kDeviceLost, draws still
    // return success but leave the buffer untouched.
    device_->hooks().setCooperativeLevel(kDeviceLost);
    EXPECT_EQ(device_->testCooperativeLevel(), kDeviceLost);
    drawQuad(quad2D(0, 0, 10, 10, 0xFFFFFFFFu));  // accepted, not drawn
    ASSERT_EQ(device_->endScene(), kOk);
    // Present reports kDeviceLost both while lost and while kDeviceNotReset, and reset returns
    // kDeviceLost until the level has moved to kDeviceNotReset.
    EXPECT_EQ(device_->present(), kDeviceLost);
    PresentParameters params = defaultParams();
    EXPECT_EQ(device_->reset(&params), kDeviceLost);  // not yet
    device_->hooks().setCooperativeLevel(kDeviceNotReset);
    EXPECT_EQ(device_->testCooperativeLevel(), kDeviceNotReset);
    EXPECT_EQ(device_->present(), kDeviceLost);
    ASSERT_EQ(device_->reset(&params), kOk);
    EXPECT_EQ(device_->testCooperativeLevel(), kOk);
    EXPECT_EQ(device_->present(), kOk);
    // Pixel (5, 5) lies inside the white quad drawn during the loss, so black shows that the quad
    // never reached the buffer.
    EXPECT_EQ(pixel(5, 5), 0xFF000000u);
}

TEST_F(LifecycleTest, VideoMemoryRunsOutForTheDefaultPoolOnly) {
    // Only the next Default-pool allocation fails: the identical call right after succeeds, and
    // the failed call sets the output pointer to null.
    device_->hooks().failVideoMemory(1);
    Texture* texture = nullptr;
    EXPECT_EQ(
        device_->createTexture(64, 64, 1, kUsageRenderTarget, Format::A8R8G8B8, Pool::Default, &texture),
        kOutOfVideoMemory);
    EXPECT_EQ(texture, nullptr);
    ASSERT_EQ(
        device_->createTexture(64, 64, 1, kUsageRenderTarget, Format::A8R8G8B8, Pool::Default, &texture),
        kOk);
    texture->release();

    // With a limit, managed textures fill memory and a target fits once one is released.
    const uint32_t bytes = 256 * 256 * 4;
    // A limit of 3 * 262144 = 786432 bytes is used up by the three 256x256 managed textures.
    // Releasing one frees 262144 bytes, exactly enough for one target of the same size.
    device_->hooks().setVideoMemoryLimit(3 * bytes);
    EXPECT_EQ(device_->getAvailableTextureMem(), 3 * bytes);
    Texture* pictures[3] = {};
    for (Texture*& picture : pictures)
        ASSERT_EQ(device_->createTexture(256, 256, 1, 0, Format::A8R8G8B8, Pool::Managed, &picture), kOk);
    EXPECT_EQ(device_->getAvailableTextureMem(), 0u);
    EXPECT_EQ(
        device_->createTexture(256, 256, 1, kUsageRenderTarget, Format::A8R8G8B8, Pool::Default, &texture),
        kOutOfVideoMemory);
    pictures[0]->release();
    ASSERT_EQ(
        device_->createTexture(256, 256, 1, kUsageRenderTarget, Format::A8R8G8B8, Pool::Default, &texture),
        kOk);
    texture->release();
    pictures[1]->release();
    pictures[2]->release();
}

// An endScene with no open scene is refused. A second beginScene is refused but leaves the first
// scene open, so the clear and draw after it still land.
TEST_F(LifecycleTest, SecondBeginSceneFailsWithoutDisturbingTheScene) {
    EXPECT_EQ(device_->endScene(), kInvalidCall);
    ASSERT_EQ(device_->beginScene(), kOk);
    EXPECT_EQ(device_->beginScene(), kInvalidCall);
    ASSERT_EQ(device_->clear(0, nullptr, kClearTarget, 0xFF000000u, 1.0f, 0), kOk);
    drawQuad(quad2D(0, 0, 10, 10, 0xFF00FF00u));
    ASSERT_EQ(device_->endScene(), kOk);
    EXPECT_EQ(device_->endScene(), kInvalidCall);
    EXPECT_EQ(pixel(5, 5), 0xFF00FF00u);
    // Drawing needs a scene.
    Vertex2D v{0, 0, 0, 0, 0, 0};
    // Outside a scene the draw returns kInvalidCall before any vertex is used.
    EXPECT_EQ(device_->drawPrimitiveUP(PrimitiveType::PointList, 1, &v, sizeof v), kInvalidCall);
}

TEST_F(LifecycleTest, EventQueryFinishes) {
    Query* query = nullptr;
    // With a null output pointer, createQuery only reports whether the type is supported and
    // creates no query.
    EXPECT_EQ(device_->createQuery(QueryType::Event, nullptr), kOk);
    ASSERT_EQ(device_->createQuery(QueryType::Event, &query), kOk);
    ASSERT_EQ(device_->beginScene(), kOk);
    drawQuad(quad2D(0, 0, 100, 100, 0xFFFFFFFFu));
    ASSERT_EQ(device_->endScene(), kOk);
    ASSERT_EQ(query->issue(kIssueEnd), kOk);
    int32_t done = 0;
    Result result = kFalse;
    // The fence is signalled when the software renderer has drawn the quad: on a loaded machine
    // that can take long, so the poll is bounded by a generous deadline, not a count of tries.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (result == kFalse && std::chrono::steady_clock::now() < deadline) {
        // Each poll flushes; getData returns kFalse until the fence is done, then kOk with 1
        // written into done.
        result = query->getData(&done, sizeof done, kGetDataFlush);
        if (result == kFalse) std::this_thread::yield();
    }
    EXPECT_EQ(result, kOk);
    EXPECT_EQ(done, 1);
    query->release();
}

TEST_F(LifecycleTest, CallsFromAnotherThreadAreReportedAndRefused) {
    std::vector<std::string> offenders;
    // The handler gets the name of each refused call, in call order, on the offending thread, and
    // the hooks keep a count as well.
    device_->hooks().setThreadViolationHandler([&](const char* call) { offenders.emplace_back(call); });
    Result cooperative = kOk, state = kOk;
    // The results are captured by reference and only read after join, so the main thread sees both
    // values.
    std::thread other([&] {
        cooperative = device_->testCooperativeLevel();
        state = device_->setRenderState(RenderState::Lighting, 1);
    });
    other.join();
    EXPECT_EQ(cooperative, kInvalidCall);
    EXPECT_EQ(state, kInvalidCall);
    EXPECT_EQ(offenders, (std::vector<std::string>{"testCooperativeLevel", "setRenderState"}));
    EXPECT_EQ(device_->hooks().threadViolations(), 2u);
    // Starting from 1 proves that getRenderState wrote the value and that the refused set from the
    // other thread never applied.
    uint32_t lighting = 1;
    device_->getRenderState(RenderState::Lighting, &lighting);
    EXPECT_EQ(lighting, 0u);  // unchanged
}

TEST_F(LifecycleTest, RecorderKeepsCallsArgumentsAndVertexBytes) {
    CallRecorder& recorder = device_->hooks().recorder();
    // Calls are recorded only while the recorder is enabled, each with its arguments as text.
    recorder.setEnabled(true);
    device_->setRenderState(RenderState::SrcBlend, static_cast<uint32_t>(Blend::SrcAlpha));
    ASSERT_EQ(device_->beginScene(), kOk);
    auto strip = quad2D(1, 2, 3, 4, 0x80FF0000u);
    drawQuad(strip);
    ASSERT_EQ(device_->endScene(), kOk);
    ASSERT_NE(recorder.last("setRenderState"), nullptr);
    // Both arguments are recorded as numbers: the SrcBlend state and the SrcAlpha value.
    EXPECT_EQ(recorder.last("setRenderState")->args, "1, 5");
    const RecordedCall* draw = recorder.last("drawPrimitiveUP");
    ASSERT_NE(draw, nullptr);
    // A four-vertex strip is two primitives, hence the 2; the vertex bytes are copied as well, so
    // they can be compared with the strip sent.
    EXPECT_EQ(draw->args, "4, 2, 24");
    ASSERT_EQ(draw->vertices.size(), 4 * sizeof(Vertex2D));
    EXPECT_EQ(std::memcmp(draw->vertices.data(), strip.data(), draw->vertices.size()), 0);
    EXPECT_EQ(recorder.count("beginScene"), 1u);
    recorder.setEnabled(false);
    device_->setRenderState(RenderState::SrcBlend, 1);
    // The set made after disabling is not recorded, so the count stays at one.
    EXPECT_EQ(recorder.count("setRenderState"), 1u);
}

TEST_F(LifecycleTest, PixelShadersAreAcceptedButNeverRun) {
    const uint32_t tokens[] = {0xFFFF0200u, 0x0000FFFFu};
    PixelShader* shader = nullptr;
    // Null tokens are refused; any other token array is accepted and stored without ever running.
    EXPECT_EQ(device_->createPixelShader(nullptr, &shader), kInvalidCall);
    ASSERT_EQ(device_->createPixelShader(tokens, &shader), kOk);
    ASSERT_EQ(device_->setPixelShader(shader), kOk);
    const float constant[4] = {1, 0, 0, 1};
    EXPECT_EQ(device_->setPixelShaderConstantF(0, constant, 1), kOk);
    ASSERT_EQ(device_->beginScene(), kOk);
    drawQuad(quad2D(0, 0, 10, 10, 0xFF0000FFu));  // drawn by the fixed stages
    ASSERT_EQ(device_->endScene(), kOk);
    EXPECT_EQ(pixel(5, 5), 0xFF0000FFu);
    shader->release();  // released while selected: the device forgets it
    // Because release left no dangling selection, selecting null afterwards still succeeds.
    EXPECT_EQ(device_->setPixelShader(nullptr), kOk);
}

TEST_F(LifecycleTest, CreationParametersAndCaps) {
    DeviceCreationParameters creation;
    ASSERT_EQ(device_->getCreationParameters(&creation), kOk);
    EXPECT_EQ(creation.behaviorFlags, kCreateHardwareVertexProcessing);
    Caps caps;
    ASSERT_EQ(device_->getDeviceCaps(&caps), kOk);
    EXPECT_GE(caps.maxTextureWidth, 4096u);
    EXPECT_EQ(caps.textureCaps & kTextureCapsSquareOnly, 0u);
    EXPECT_NE(caps.vertexProcessingCaps, 0u);
    // OpenGL's own figure when an extension gives one, else 256 MB: the same rule as the
    // platform's video-memory report.
    EXPECT_EQ(device_->getAvailableTextureMem(), platform::video::totalMemoryBytes());
}

}  // namespace
}  // namespace d3d9test

namespace d3d9test {
namespace {

// The surface level holds its own reference, so the texture's release returns 1 and it stays
// bound. The zero-filled texels then modulate the vertex colour to black, and once the level goes
// to 0 the device unbinds the texture and the plain vertex colour shows.
TEST_F(LifecycleTest, ReleasedTextureIsUnboundAndReadsWhite) {
    Texture* texture = nullptr;
    ASSERT_EQ(device_->createTexture(4, 4, 1, 0, Format::A8R8G8B8, Pool::Managed, &texture), kOk);
    // A level keeps its texture alive; releasing both unbinds it.
    Surface* level = nullptr;
    ASSERT_EQ(texture->getSurfaceLevel(0, &level), kOk);
    device_->setTexture(0, texture);
    EXPECT_EQ(texture->release(), 1u);
    ASSERT_EQ(device_->beginScene(), kOk);
    drawQuad(quad2D(-0.5f, -0.5f, 3.5f, 3.5f, 0xFF408020u));  // zero texels: black
    EXPECT_EQ(pixel(1, 1), 0xFF000000u);
    EXPECT_EQ(level->release(), 0u);
    drawQuad(quad2D(-0.5f, -0.5f, 3.5f, 3.5f, 0xFF408020u));  // unbound: the vertex colour
    ASSERT_EQ(device_->endScene(), kOk);
    EXPECT_EQ(pixel(1, 1), 0xFF408020u);
}

TEST_F(LifecycleTest, ChildrenKeepTheDeviceAlive) {
    Texture* texture = nullptr;
    ASSERT_EQ(device_->createTexture(4, 4, 1, 0, Format::A8R8G8B8, Pool::Managed, &texture), kOk);
    // device_ is nulled so that the fixture does not release the device a second time; the
    // texture's final release frees the device.
    EXPECT_EQ(device_->release(), 1u);  // the texture's reference is left
    device_ = nullptr;
    EXPECT_EQ(texture->release(), 0u);  // frees the texture, then the device
}

}  // namespace
}  // namespace d3d9test
