/*
 * Implements KBatch so that text-drawing code can be pointed at it and its calls inspected.
 * beginBatch stores the page picture in `current`, each addRegionScaled appends a Quad tagged with
 * that picture, and endBatch clears it. Every call also appends its name to `events`, so tests can
 * check the begin, quad and end order. Every other drawing override does nothing, the allocators
 * return true, and wasBufferRecreated returns false.
 */
#pragma once
// A sprite batch that records what the text code asks of it, and the page picture it draws from.
#include <string>
#include <vector>

#include "engine/render/KBatch.h"
#include "tests/support/RecordingGraphic.h"

namespace texttest {

// One addRegionScaled call.
struct Quad {
    // The picture from the latest beginBatch, or null for a quad added outside a begin/end pair.
    KGraphic* page;
    // The source rectangle on the page, in the order passed.
    float sx1, sy1, sx2, sy2;
    // Destination point, zoom, opacity and pivot offsets, as passed.
    float x, y, zoom, opacity, pivotX, pivotY;
};

class RecordingBatch : public KBatch {
public:
    std::vector<Quad> quads;
    // "begin", "end" and "quad" in call order; tests add their callbacks' lines.
    std::vector<std::string> events;
    KGraphic* current = nullptr;

    void beginBatch(KGraphic* lpPicture) override {
        events.push_back("begin");
        current = lpPicture;
    }
    void endBatch() override {
        events.push_back("end");
        current = nullptr;
    }
    void addRegionScaled(float x1, float y1, float x2, float y2, float fDestX, float fDestY, float fZoom,
                         float fOpacity, float fPivotDX, float fPivotDY) override {
        events.push_back("quad");
        quads.push_back({current, x1, y1, x2, y2, fDestX, fDestY, fZoom, fOpacity, fPivotDX, fPivotDY});
    }
    // Destination x of each quad in call order, for comparing glyph positions.
    std::vector<float> xs() const {
        std::vector<float> out;
        for (const Quad& q : quads) out.push_back(q.x);
        return out;
    }
    // Leaves `current` alone, so clearing inside a batch keeps the page for later quads.
    void clear() {
        quads.clear();
        events.clear();
    }

    // Reporting success lets callers go on to add quads.
    bool allocateQuads(int) override { return true; }
    bool allocateVertices(int, int) override { return true; }
    void freeBuffers() override {}
    void addTriangle(float, float, float, float, float, float, float, float, float, float) override {}
    void addRect(float, float, float, float, float, float, float, float) override {}
    void addRegion(float, float, float, float, float, float, bool, bool) override {}
    void addRegionRotated(float, float, float, float, float, float, float, float, float, bool, bool, float,
                          float) override {}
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
    bool wasBufferRecreated() override { return false; }
};

}  // namespace texttest
