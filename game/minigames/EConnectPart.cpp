/*
 * A wire-puzzle tile whose four sides each hold a colour and the side its wire leaves by. StepLeft
 * and StepRight shift both the side array and every link index along with the base rotation, so
 * index s always means the side facing base angle plus s steps. Route and ColourFacing turn a
 * direction in degrees into such an index. Solve cuts any running turn short, turns the tile to
 * its solution slowly and locks it against further turns.
 */
#include "game/minigames/EConnectPart.h"

#include <cfloat>
#include <cstring>

#include "engine/core/KPlatform.h"
#include "game/assets/EPointer.h"

namespace {

// An unknown letter is logged and asserted, then treated as red (0).
int colourOf(char c) {
    switch (c) {
        case 'R': return 0;
        case 'B': return 1;
        case 'G': return 2;
        default: break;
    }
    KPlatform::writeLog("EMiniJeuConnect: bad side letter '%c'", c);
    K_ASSERT(c == 'R' || c == 'B' || c == 'G');
    return 0;
}

}  // namespace

EConnectPart::EConnectPart(KGraphic* lpGraphic, const char* szSides, bool bTurn)
    : EMiniJeuPart(lpGraphic, 4, 0, 0, 90, 1, 0, 0) {
    K_ASSERT(szSides && std::strlen(szSides) == 4);
    std::memcpy(_szSides, szSides, 4);
    // kTurn pairs sides 0-1 and 2-3, and kStraight pairs 0-2 and 1-3: the wire entering side s
    // leaves by the listed side.
    static const int kTurn[4] = {1, 0, 3, 2}, kStraight[4] = {2, 3, 0, 1};
    for (int s = 0; s < 4; s++) {
        _sides[s].fColour = float(colourOf(_szSides[s]));
        _sides[s].fLink = float(bTurn ? kTurn[s] : kStraight[s]);
    }
    _fRotationDuration = 300;
}

EConnectPart::EConnectPart(const EConnectPart& other) : EMiniJeuPart(other) {
    std::memcpy(_szSides, other._szSides, sizeof(_szSides));
    for (int s = 0; s < 4; s++) _sides[s] = other._sides[s];
    // The copy always turns at 300 ms a step, whatever the source's duration.
    _fRotationDuration = 300;
}

EConnectPart::~EConnectPart() = default;

void EConnectPart::StepLeft(bool bAnimate) {
    // Moving every side down one place and lowering every link by one keeps each link on the same
    // wire end: old side 0 becomes index 3, and a link that pointed to 2 now points to 1.
    Side first = _sides[0];
    for (int i = 0; i < 3; i++) _sides[i] = _sides[i + 1];
    _sides[3] = first;
    for (Side& s : _sides) s.fLink = float((int(s.fLink) - 1 + 4) % 4);
    EMiniJeuPart::StepLeft(bAnimate);
}

void EConnectPart::StepRight(bool bAnimate) {
    Side last = _sides[3];
    for (int i = 3; i > 0; i--) _sides[i] = _sides[i - 1];
    _sides[0] = last;
    // Each link goes up by one, mod 4, to match the sides moving up one place.
    for (Side& s : _sides) s.fLink = float((int(s.fLink) + 1 + 4) % 4);
    EMiniJeuPart::StepRight(bAnimate);
}

void EConnectPart::RotateTo(int nTarget) {
    if (_bLocked) return;
    // Solutions are 0 to -3, and b is the target mod 4 in -3..0. When the state is positive, d is
    // the same target in 0..3. For example state 2 and target -1 give d 3, so the tile turns right
    // 1; state 0 and target -2 give b -2, so it turns left 2.
    int b = (nTarget - 4) % 4, c = _nState;
    if (c > 0) {
        int d = (b + 4) % 4;
        if (c < d)
            RotateRight(d - c);
        else if (d < c)
            RotateLeft(c - d);
    } else if (c < b) {
        RotateRight(b - c);
    } else if (b < c) {
        RotateLeft(c - b);
    }
}

int EConnectPart::ColourFacing(int nDir) const {
    // The direction less the base angle, divided by the step, gives the side index; the double
    // modulo brings negative values into 0..3. For example, with base 0 and step 90, direction 270
    // gives side 3.
    int s = (int((nDir - _fBaseAngle) / _fStepAngle) % 4 + 4) % 4;
    return int(_sides[s].fColour);
}

bool EConnectPart::Route(int nDirIn, int nColour, int& nDirOut, EPoint& out) const {
    // A wire travelling in nDirIn enters by the side facing the opposite way, hence the +180. For
    // example, one travelling right (0) enters side 2 when the base is 0.
    int s = (int((nDirIn + 180 - _fBaseAngle) / _fStepAngle) % 4 + 4) % 4;
    if (int(_sides[s].fColour) != nColour) return false;
    // The wire leaves in the direction its link side faces.
    nDirOut = int(_sides[s].fLink * _fStepAngle + _fBaseAngle);
    out = GetCenter();
    return true;
}

void EConnectPart::Solve() {
    if (_bLocked) return;  // already solved: its turn to the solution may still be running
    if (_bRotating) {
        // Moving the running counter by DBL_MAX finishes the turn at once before the new turn
        // starts.
        _lpRotation->move(DBL_MAX);
        _bRotating = false;
    }
    // Queued steps are dropped so that only the turn to the solution plays.
    _nPendingSteps = 0;
    _fRotationDuration = 1500;
    RotateTo(_nSolution);
    // The lock is set after RotateTo, which returns at once on a locked tile.
    _bLocked = true;
}
