#pragma once
// A sprite batch that records what it is asked to draw and draws nothing: the quads (from
// addRegionRotated and addRegionScaled, each with the picture of the open batch) and the
// order of the calls around them. Header only, so the benchmarks use it as well.
#include <string>
#include <vector>

#include "engine/render/KBatch.h"

namespace testsupport {

// One quad as the batch received it; a scaled region has the angle 0.
struct BatchQuad {
    KGraphic* picture;  // the picture of the open batch, null outside one
    float sx1, sy1, sx2, sy2;
    float x, y, angle, zoom, opacity;
    float pivotX, pivotY;
};

class RecordingBatch : public KBatch {
public:
    std::vector<BatchQuad> quads;
    // "begin", "end" and "alloc <n>" in call order, and "quad" for each quad when logQuads is
    // set; tests may add their callbacks' lines.
    std::vector<std::string> events;
    bool logQuads = false;
    KGraphic* current = nullptr;
    bool lost = false;  // answered once by wasBufferRecreated

    void beginBatch(KGraphic* lpPicture) override {
        events.push_back("begin");
        current = lpPicture;
    }
    void endBatch() override {
        events.push_back("end");
        current = nullptr;
    }
    bool allocateQuads(int n) override {
        events.push_back("alloc " + std::to_string(n));
        return true;
    }
    void addRegionRotated(float x1, float y1, float x2, float y2, float x, float y, float angle, float zoom,
                          float opacity, bool, bool, float fPivotDX, float fPivotDY) override {
        record({current, x1, y1, x2, y2, x, y, angle, zoom, opacity, fPivotDX, fPivotDY});
    }
    void addRegionScaled(float x1, float y1, float x2, float y2, float x, float y, float zoom, float opacity,
                         float fPivotDX, float fPivotDY) override {
        record({current, x1, y1, x2, y2, x, y, 0, zoom, opacity, fPivotDX, fPivotDY});
    }
    bool wasBufferRecreated() override {
        const bool bWas = lost;
        lost = false;
        return bWas;
    }

    // The destination x of each quad, in order.
    std::vector<float> xs() const {
        std::vector<float> out;
        for (const BatchQuad& q : quads) out.push_back(q.x);
        return out;
    }
    void clear() {
        quads.clear();
        events.clear();
    }

    bool allocateVertices(int, int) override { return true; }
    void freeBuffers() override {}
    void addTriangle(float, float, float, float, float, float, float, float, float, float) override {}
    void addRect(float, float, float, float, float, float, float, float) override {}
    void addRegion(float, float, float, float, float, float, bool, bool) override {}
    void addFreeQuad(float, float, float, float, float, float, float, float, float, float, float, float, float, float,
                     float, float) override {}
    void addProjectedTriangle(float, float, float, float, float, float, float, float, float, float, float, float,
                              float, float, float, float, float, float) override {}
    void addProjectedTriangleShaded(float, float, float, float, float, float, float, float, float, float, float,
                                    float, float, float, float, float, float, float, float, float, float) override {}
    void addProjectedTriangleColored(float, float, float, float, float, float, float, float, float, float, float,
                                     float, float, float, float, float, float, float, float, float, float, float,
                                     float, float, float, float, float) override {}
    void beginStaticUpdate() override {}
    void setStaticVertex(int, float, float, float, float, float, float, float, float) override {}
    void endStaticUpdate() override {}
    void drawStatic(int, int, KGraphic*) override {}

private:
    void record(const BatchQuad& quad) {
        quads.push_back(quad);
        if (logQuads) events.push_back("quad");
    }
};

}  // namespace testsupport
