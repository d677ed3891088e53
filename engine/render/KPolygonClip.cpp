#include "engine/render/KPolygonClip.h"

#include <algorithm>

namespace {

// Each list holds twice what one input triangle can give, as the working lists always did.
constexpr int kListSize = 32;

struct Point {
    float x, y;
};

enum class Edge { Top, Bottom, Left, Right };

bool inside(const Point& p, Edge edge, float e) {
    switch (edge) {
        case Edge::Top: return p.y >= e;
        case Edge::Bottom: return p.y <= e;
        case Edge::Left: return p.x >= e;
        case Edge::Right: return p.x <= e;
    }
    return false;
}

// The point where the side from inside corner a to outside corner b crosses the edge.
Point crossing(const Point& a, const Point& b, Edge edge, float e) {
    if (edge == Edge::Top || edge == Edge::Bottom) return {a.x + (b.x - a.x) * (e - a.y) / (b.y - a.y), e};
    return {e, a.y + (b.y - a.y) * (e - a.x) / (b.x - a.x)};
}

class TriangleList {
public:
    int size() const { return _nCount; }
    const KClipTriangle& operator[](int i) const { return _items[i]; }
    void clear() { _nCount = 0; }
    void add(const Point& a, const Point& b, const Point& c) {
        if (_nCount < kListSize) _items[_nCount++] = {a.x, a.y, b.x, b.y, c.x, c.y};
    }

private:
    KClipTriangle _items[kListSize];
    int _nCount = 0;
};

// Clips every triangle of `in` against one edge into `out`, keeping each triangle's winding.
void clipAgainst(const TriangleList& in, Edge edge, float e, TriangleList& out) {
    out.clear();
    for (int i = 0; i < in.size(); ++i) {
        const KClipTriangle& t = in[i];
        const Point p[3] = {{t.x1, t.y1}, {t.x2, t.y2}, {t.x3, t.y3}};
        const bool in3[3] = {inside(p[0], edge, e), inside(p[1], edge, e), inside(p[2], edge, e)};
        const int nInside = in3[0] + in3[1] + in3[2];
        if (nInside == 3) {
            out.add(p[0], p[1], p[2]);
        } else if (nInside == 1) {
            // Rotate so that the inside corner comes first: a, then toward b, then toward c.
            const int k = in3[0] ? 0 : (in3[1] ? 1 : 2);
            const Point& a = p[k];
            const Point& b = p[(k + 1) % 3];
            const Point& c = p[(k + 2) % 3];
            out.add(a, crossing(a, b, edge, e), crossing(a, c, edge, e));
        } else if (nInside == 2) {
            // Rotate so that the outside corner comes last: a and b inside, c outside.
            const int k = !in3[0] ? 1 : (!in3[1] ? 2 : 0);
            const Point& a = p[k];
            const Point& b = p[(k + 1) % 3];
            const Point& c = p[(k + 2) % 3];
            const Point bc = crossing(b, c, edge, e), ac = crossing(a, c, edge, e);
            out.add(a, b, bc);
            out.add(a, bc, ac);
        }
    }
}

}  // namespace

int clipTriangleToRect(float x1, float y1, float x2, float y2, float x3, float y3, float fLeft, float fTop,
                       float fRight, float fBottom, KClipTriangle* lpOut) {
    TriangleList a, b;
    a.add({x1, y1}, {x2, y2}, {x3, y3});
    clipAgainst(a, Edge::Top, fTop, b);
    clipAgainst(b, Edge::Bottom, fBottom, a);
    clipAgainst(a, Edge::Left, fLeft, b);
    clipAgainst(b, Edge::Right, fRight, a);
    const int nCount = std::min(a.size(), kMaxClipTriangles);
    for (int i = 0; i < nCount; ++i) lpOut[i] = a[i];
    return nCount;
}

void interpolateTexCoords(float fArea, float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float px,
                          float py, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3, float* lpOutX,
                          float* lpOutY) {
    const float w1 = ((sx2 - px) * (sy3 - py) - (sx3 - px) * (sy2 - py)) / fArea;
    const float w2 = ((sx3 - px) * (sy1 - py) - (sx1 - px) * (sy3 - py)) / fArea;
    const float w3 = ((sx1 - px) * (sy2 - py) - (sx2 - px) * (sy1 - py)) / fArea;
    *lpOutX = w1 * dx1 + w2 * dx2 + w3 * dx3;
    *lpOutY = w1 * dy1 + w2 * dy2 + w3 * dy3;
}
