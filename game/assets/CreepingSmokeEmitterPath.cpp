// The emitter's ".csa" path: loading, following the timed curve, and placing the emission on
// or inside the polygon of the points.
#include <cmath>
#include <string>

#include "engine/core/KPlatform.h"
#include "engine/core/KRandom15.h"
#include "game/assets/CreepingSmokeEmitter.h"
#include "game/assets/EmitterPathFile.h"
#include "game/assets/EmitterTextFile.h"
#include "game/assets/EUtil.h"

void CreepingSmokeEmitter::LoadAnimation(const char* szFileName) {
    _lstPathPoints.clear();
    _lstTimingPairs.clear();
    _fTime = 0;
    const char* szName = szFileName ? szFileName : "";
    std::string text;
    EmitterTextFile::ReadWholeFile(szName, text, EmitterTextFile::kMaxPathBytes);
    if (text.empty()) {
        // This runs on the emitter loader thread, which never opens a box: the log says it.
        KPlatform::writeLog("CreepingSmokeEmitter -- File does not exist: %s, ERROR", szName);
        return;
    }
    EmitterPathFile path;
    path.Parse(text);
    for (const EmitterPathFile::Point& point : path.lstPoints) _lstPathPoints.push_back({point.fX, point.fY});
    for (const EmitterPathFile::Timing& timing : path.lstTimings)
        _lstTimingPairs.push_back({timing.fTime, timing.fFraction});
    _fStartDelay = path.fStartDelay;
    if (path.bEndMarkMissing)
        KPlatform::writeLog("CreepingSmokeEmitter -- path %s has no -1 after its points: %d points kept, no delay "
                            "and no timing, WARNING",
                            szName, static_cast<int>(_lstPathPoints.size()));
    if (path.bPointsCut)
        KPlatform::writeLog("CreepingSmokeEmitter -- path %s has more than %d points, the rest dropped, WARNING",
                            szName, static_cast<int>(EmitterPathFile::kMaxPoints));
    if (_lstTimingPairs.size() == 1)
        KPlatform::writeLog("CreepingSmokeEmitter -- path %s has a single timing pair: the emitter stays at the "
                            "path's end and emits nothing, WARNING",
                            szName);
    _bFillPolygon = _lstTimingPairs.empty() && _lstPathPoints.size() > 1;
    _bPolygonBounds = false;
}

void CreepingSmokeEmitter::UpdatePathPosition() {
    if (_lstTimingPairs.empty()) {
        if (!_lstPathPoints.empty()) {
            _fX = _lstPathPoints.front().fX;
            _fY = _lstPathPoints.front().fY;
        }
        return;
    }
    float s = _fTime - _fStartDelay;
    size_t n0 = 0, n1 = _lstTimingPairs.size() > 1 ? 1 : 0;
    while (_lstTimingPairs[n1].fTime <= s && n1 + 1 < _lstTimingPairs.size()) ++n0, ++n1;
    const TimingPair& a = _lstTimingPairs[n0];
    const TimingPair& b = _lstTimingPairs[n1];
    // Linear between the bracketing pairs, extended outside them. Two pairs at one time (a
    // single pair is one with itself) have no slope: the later fraction holds.
    float fSpan = b.fTime - a.fTime;
    _fPathFraction = fSpan != 0 ? a.fFraction + (b.fFraction - a.fFraction) * (s - a.fTime) / fSpan : b.fFraction;
    GetSplinePosition();
}

void CreepingSmokeEmitter::GetSplinePosition() {
    int32_t n = static_cast<int32_t>(_lstPathPoints.size());
    if (n == 0) return;
    float s = static_cast<float>(n) * _fPathFraction;
    int32_t i = TruncToInt(s);
    int32_t k = i < INT32_MAX ? i + 1 : i;
    int32_t nFirst;
    float u;
    if (k < 2) {
        nFirst = 0;
        // k is 1 on the first window; a fraction before the path's start (k 0 or below)
        // extends the same window backwards instead of dividing by k.
        u = s * 2.0f / 3.0f;
    } else if (k > n - 3) {
        nFirst = n > 4 ? n - 4 : 0;  // the last four points, or all of a shorter list
        k = n - 3;
        u = (s - static_cast<float>(k) + 2.0f) / 3.0f;
    } else {
        nFirst = i;
        u = (s - static_cast<float>(k) + 2.0f) / 3.0f;
    }
    // Walking the list stops at its ends: with fewer than four points the last one repeats.
    auto point = [&](int32_t nIndex) -> const PathPoint& {
        if (nIndex > n - 1) nIndex = n - 1;
        return _lstPathPoints[static_cast<size_t>(nIndex)];
    };
    const PathPoint& p1 = point(nFirst);
    const PathPoint& p2 = point(nFirst + 1);
    const PathPoint& p3 = point(nFirst + 2);
    const PathPoint& p4 = point(nFirst + 3);
    float v = 1 - u;
    float b1 = v * v * v, b2 = 3 * u * v * v, b3 = 3 * u * u * v, b4 = u * u * u;
    _fX = b1 * p1.fX + b2 * p2.fX + b3 * p3.fX + b4 * p4.fX;
    _fY = b1 * p1.fY + b2 * p2.fY + b3 * p3.fY + b4 * p4.fY;
}

void CreepingSmokeEmitter::ComputePolygonBounds() {
    _fPolyMinX = _fPolyMinY = 2048;
    _fPolyMaxX = _fPolyMaxY = -1024;
    for (const PathPoint& p : _lstPathPoints) {
        if (p.fX < _fPolyMinX) _fPolyMinX = p.fX;
        if (p.fX > _fPolyMaxX) _fPolyMaxX = p.fX;
        if (p.fY < _fPolyMinY) _fPolyMinY = p.fY;
        if (p.fY > _fPolyMaxY) _fPolyMaxY = p.fY;
    }
    _bPolygonBounds = true;
}

bool CreepingSmokeEmitter::PlaceInPolygon() {
    // Even-odd rule over the edges joining the points in file order; the last point is not
    // joined back to the first, so a closed outline repeats its first corner. A horizontal
    // line through the point crosses a closed outline an even number of times, so a point
    // inside sees an odd number of crossings on its left and on its right alike. Asking for
    // both keeps an open outline (a missing side, a lone edge) from filling anything.
    for (int32_t nTry = 0; nTry < kMaxPlacementTries; ++nTry) {
        float rx = RandomFloat(_fPolyMinX, _fPolyMaxX);
        float ry = RandomFloat(_fPolyMinY, _fPolyMaxY);
        ++_nPlacementTries;
        int32_t nLeft = 0, nRight = 0;
        for (size_t e = 1; e < _lstPathPoints.size(); ++e) {
            const PathPoint& a = _lstPathPoints[e - 1];
            const PathPoint& b = _lstPathPoints[e];
            if ((a.fY > ry) == (b.fY > ry)) continue;  // does not span the line's height
            float fCrossX = a.fX + (ry - a.fY) * (b.fX - a.fX) / (b.fY - a.fY);
            nLeft += fCrossX < rx;
            nRight += fCrossX > rx;
        }
        if (nLeft % 2 == 1 && nRight % 2 == 1) {
            _fX = rx;
            _fY = ry;
            return true;
        }
    }
    if (!_bPlacementLogged)
        KPlatform::writeLog("CreepingSmokeEmitter -- no point inside the polygon of '%s' after %d tries: nothing "
                            "emitted, WARNING",
                            _szPresetFile, kMaxPlacementTries);
    _bPlacementLogged = true;
    return false;
}

void CreepingSmokeEmitter::PlaceOnPolygonVertex() {
    int32_t m = static_cast<int32_t>(_lstPathPoints.size()) - 1;
    if (m <= 0) return;
    int32_t k;
    if (_nTracePolygon >= 2) {
        k = TruncToInt(static_cast<float>(KRandom15::next()) * (static_cast<float>(m) + 0.99f) / 32768.0f);
        if (k > m) k = m;
    } else {
        if (++_nVertexCursor > m) _nVertexCursor = 0;
        k = _nVertexCursor;
    }
    _fX = _lstPathPoints[static_cast<size_t>(k)].fX;
    _fY = _lstPathPoints[static_cast<size_t>(k)].fY;
}
