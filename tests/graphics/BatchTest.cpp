// The sprite batch: the vertex-buffer ring as the device sees it, the adders' geometry and
// their limits, static 3D vertices, and pixels drawn through it.
#include <cstring>

#include "platform/d3d9/CallRecorder.h"
#include "tests/graphics/GraphicsFixture.h"

namespace graphicstest {
namespace {

// Opaque black in ARGB, the colour each test clears to.
constexpr uint32_t kBlack = 0xFF000000u;

// Reads the recorded vertex bytes as an array of V; bytes left over after the last whole V are
// dropped, so V must match the layout the draw used.
template <class V>
std::vector<V> verticesOf(const d3d::RecordedCall& call) {
    std::vector<V> out(call.vertices.size() / sizeof(V));
    std::memcpy(out.data(), call.vertices.data(), out.size() * sizeof(V));
    return out;
}

// Gathers the argument strings of every recorded call with this name, in recording order.
std::vector<std::string> argsOf(const d3d::CallRecorder& recorder, const std::string& name) {
    std::vector<std::string> out;
    for (const d3d::RecordedCall& call : recorder.calls())
        if (call.name == name) out.push_back(call.args);
    return out;
}

class BatchTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        create();
        clearTo(kBlack);
        // A 512 by 512 picture whose pixels encode their positions, so texture coordinates divide
        // by 512.
        picture_ = pictureFrom(positionPicture(512, 512), 512, 512);
    }
    void TearDown() override {
        // The picture is released before the base TearDown runs.
        picture_.reset();
        GraphicsTest::TearDown();
    }
    const d3d::CallRecorder& recorder() { return device()->hooks().recorder(); }

    std::unique_ptr<KGraphicD3D9> picture_;
};

// Lock arguments: offset, size, flags (1 discard, 2 no-overwrite). Draw arguments: primitive
// type (3 triangle list), first vertex, triangles.
TEST_F(BatchTest, TwoHundredAndOneQuadsIntoATwoHundredQuadRing) {
    auto b = batch();
    // Six vertices per quad: 200 quads give a capacity of 1200.
    ASSERT_TRUE(b->allocateQuads(200));
    EXPECT_EQ(b->getCapacity(), 1200);
    EXPECT_EQ(b->getKind(), K_BATCH_DYNL);
    record(true);
    b->beginBatch(picture_.get());
    for (int i = 0; i < 201; ++i) b->addRegion(0, 0, 256, 128, 10, 20, false, false);
    b->endBatch();
    // The first 200 quads fill the ring and draw 400 triangles from vertex 0; the 201st is locked
    // with discard and drawn alone as 2 triangles from vertex 0 again.
    EXPECT_EQ(argsOf(recorder(), "drawPrimitive"), (std::vector<std::string>{"3, 0, 400", "3, 0, 2"}));
    EXPECT_EQ(argsOf(recorder(), "VertexBuffer::lock"), (std::vector<std::string>{"0, 0, 1", "0, 0, 1"}));

    const auto v = verticesOf<KBatchD3D9::Vertex>(*recorder().last("drawPrimitive"));
    ASSERT_EQ(v.size(), 6u);
    // A 256 by 128 region at (10, 20) with half-pixel shift: x runs 9.5 to 265.5, y is negated
    // from 19.5 to 147.5, and u, v reach 256 / 512 = 0.5 and 128 / 512 = 0.25, as two triangles
    // top-left, top-right, bottom-left and top-right, bottom-right, bottom-left.
    const float expected[6][4] = {{9.5f, -19.5f, 0, 0},     {265.5f, -19.5f, 0.5f, 0},  {9.5f, -147.5f, 0, 0.25f},
                                  {265.5f, -19.5f, 0.5f, 0}, {265.5f, -147.5f, 0.5f, 0.25f}, {9.5f, -147.5f, 0, 0.25f}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(v[i].y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(v[i].u, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(v[i].v, expected[i][3]) << i;
        // With no colour given, every vertex is opaque white.
        EXPECT_EQ(v[i].color, 0xFFFFFFFFu);
    }

    // A second batch in the same frame goes on in the ring without overwriting.
    record(true);
    b->beginBatch(picture_.get());
    b->addRegion(0, 0, 8, 8, 0, 0, false, false);
    b->endBatch();
    // Lock flag 2 keeps the six vertices already written, and the draw starts at vertex 6, just
    // after them.
    EXPECT_EQ(argsOf(recorder(), "VertexBuffer::lock"), std::vector<std::string>{"0, 0, 2"});
    EXPECT_EQ(argsOf(recorder(), "drawPrimitive"), std::vector<std::string>{"3, 6, 2"});
    // The flip rewinds every ring.
    window_->flipBackBuffer(false);
    record(true);
    b->beginBatch(picture_.get());
    b->addRegion(0, 0, 8, 8, 0, 0, false, false);
    b->endBatch();
    // After the flip the first lock is a discard lock again.
    EXPECT_EQ(argsOf(recorder(), "VertexBuffer::lock"), std::vector<std::string>{"0, 0, 1"});
}

TEST_F(BatchTest, AddersThatAddNothing) {
    auto b = batch();
    // This allocation fails and leaves no vertex buffer, so the batch stays unusable until
    // allocateQuads.
    EXPECT_FALSE(b->allocateVertices(10, 3));
    EXPECT_FALSE(b->hasVertexBuffer());
    ASSERT_TRUE(b->allocateQuads(4));
    record(true);
    b->addRegion(0, 0, 8, 8, 0, 0, false, false);  // not collecting
    b->beginBatch(picture_.get());
    // With the arguments given here none of these adders writes a vertex, so endBatch has nothing
    // to draw.
    b->addRect(0, 0, 8, 8, 1, 1, 1, 0);
    b->addTriangle(0, 0, 8, 0, 0, 8, 1, 1, 1, 0);
    b->addRegionScaled(0, 0, 8, 8, 0, 0, 0, 1, 0, 0);
    b->addRegionRotated(0, 0, 8, 8, 0, 0, 0, 1, 0, false, false, 0, 0);
    b->addProjectedTriangle(0, 0, 8, 0, 0, 8, 0, 0, 0, 1, 8, 0, 0, 1, 0, 8, 0, 1);  // needs screen-space vertices
    b->endBatch();
    EXPECT_EQ(count("drawPrimitive"), 0u);
}

TEST_F(BatchTest, AddersNeverWritePastTheCapacity) {
    // Four vertices: a quad never fits, triangles do one at a time.
    auto b = batch();
    ASSERT_TRUE(b->allocateVertices(4, K_BATCH_DYNL));
    record(true);
    b->beginBatch(picture_.get());
    // A quad needs 6 of the 4 vertices and is dropped; each triangle needs 3, so the second one
    // flushes the first and starts again at vertex 0, giving two draws of one triangle.
    b->addRegion(0, 0, 8, 8, 0, 0, false, false);
    b->addTriangle(0, 0, 8, 0, 0, 8, 1, 1, 1, 1);
    b->addTriangle(0, 0, 8, 0, 0, 8, 1, 1, 1, 1);
    b->endBatch();
    EXPECT_EQ(argsOf(recorder(), "drawPrimitive"), (std::vector<std::string>{"3, 0, 1", "3, 0, 1"}));

    // A static 3D batch has no client array: the 2D adders refuse.
    auto s = batch();
    ASSERT_TRUE(s->allocateVertices(24, K_BATCH_STAT3D));
    record(true);
    s->beginBatch(picture_.get());
    // None of the 2D adders writes into the static 3D batch.
    s->addRegion(0, 0, 8, 8, 0, 0, false, false);
    s->addRect(0, 0, 8, 8, 1, 1, 1, 1);
    s->addFreeQuad(0, 0, 8, 0, 8, 8, 0, 8, 0, 0, 8, 0, 8, 8, 0, 8);
    s->endBatch();
    EXPECT_EQ(count("drawPrimitive"), 0u);
}

TEST_F(BatchTest, StaticVerticesReverseEachTriangle) {
    auto b = batch();
    ASSERT_TRUE(b->allocateVertices(24, K_BATCH_STAT3D));
    b->beginStaticUpdate();
    for (int i = 0; i < 24; ++i) b->setStaticVertex(i, static_cast<float>(i), 0, 0, 0, 0, 1, 0, 0);
    // Index 24 is one past the 24 allocated vertices.
    b->setStaticVertex(24, 99, 0, 0, 0, 0, 1, 0, 0);  // ignored
    record(true);
    // Drawing is refused while the static update is still open.
    b->drawStatic(0, 6, picture_.get());  // not while open
    EXPECT_EQ(count("drawPrimitive"), 0u);
    b->endStaticUpdate();
    b->drawStatic(0, 6, picture_.get());
    // Position, normal and texture coordinates, eight floats, in the order the static vertices are
    // recorded.
    struct StaticVertex {
        float x, y, z, nx, ny, nz, u, v;
    };
    const auto v = verticesOf<StaticVertex>(*recorder().last("drawPrimitive"));
    ASSERT_EQ(v.size(), 6u);
    // Vertices 0, 1, 2 and 3, 4, 5 come out as 2, 1, 0 and 5, 4, 3: each triangle's winding is
    // reversed.
    const float expected[6] = {2, 1, 0, 5, 4, 3};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(v[i].x, expected[i]) << i;

    record(true);
    // A range from -5 is clamped to the 24 stored vertices, 8 triangles; a start of 30 is past the
    // end and draws nothing.
    b->drawStatic(-5, 30, picture_.get());
    b->drawStatic(30, 3, picture_.get());
    EXPECT_EQ(argsOf(recorder(), "drawPrimitive"), std::vector<std::string>{"3, 0, 8"});
}

TEST_F(BatchTest, BatchedQuadsDrawTheSamePixelsAsThePicture) {
    auto b = batch();
    ASSERT_TRUE(b->allocateQuads(8));
    b->beginBatch(picture_.get());
    b->addRegion(0, 0, 64, 32, 10, 20, false, false);
    // Horizontally flipped, so source column sx lands at 100 + 63 - sx.
    b->addRegion(0, 0, 64, 32, 100, 20, true, false);
    // A quarter turn about the centre (132, 116): source (sx, sy) lands at (116 + sy, 147 - sx).
    b->addRegionRotated(0, 0, 64, 32, 100, 100, 90, 1, 1, false, false, 0, 0);
    // Doubled about the centre (332, 116), so the top-left corner is at (332 - 64, 116 - 32) =
    // (268, 84); one pixel of each 2 by 2 block is checked.
    b->addRegionScaled(0, 0, 64, 32, 300, 100, 2, 1, 0, 0);
    b->endBatch();
    auto screen = batch();
    // A batch of pre-transformed screen vertices must place the region exactly as the plain batch
    // does.
    ASSERT_TRUE(screen->allocateVertices(6, K_BATCH_DYNTL));
    screen->beginBatch(picture_.get());
    screen->addRegion(0, 0, 64, 32, 500, 20, false, false);
    screen->endBatch();

    const d3d::Image image = readBackBuffer();
    int nBad = 0;
    for (int sy = 0; sy < 32; ++sy)
        for (int sx = 0; sx < 64; ++sx) {
            nBad += image.argb(10 + sx, 20 + sy) != positionArgb(sx, sy);
            nBad += image.argb(100 + 63 - sx, 20 + sy) != positionArgb(sx, sy);
            nBad += image.argb(116 + sy, 147 - sx) != positionArgb(sx, sy);
            nBad += image.argb(268 + 2 * sx, 84 + 2 * sy) != positionArgb(sx, sy);
            nBad += image.argb(500 + sx, 20 + sy) != positionArgb(sx, sy);
        }
    EXPECT_EQ(nBad, 0);
}

}  // namespace
}  // namespace graphicstest
