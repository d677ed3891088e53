/*
 * Runs the untangling puzzle. The constructor places ten nodes centred on anchor points laid out
 * relative to the pentagram, and BuildLinks joins them by raw pointers into _vNodes. GameReset
 * scatters the draggable nodes around the pentagram's centre. GameCheck uses two clicks: the first
 * picks a node up, the second drops it. A drop snaps to a nearby anchor or swaps with the node
 * already lying there. GameDraw keeps the held node inside the drag circle, and IsResolved needs
 * every anchor covered and no two links crossing or folding onto each other.
 */
#include "game/minigames/EMiniJeuDemelage.h"

#include <cfloat>
#include <cmath>

#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/minigames/EGeometry.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"
#include "game/assets/EUtil.h"

namespace {

// Node positions relative to the pentagram. The constructor adds the pentagram's position plus 29,
// 43 to each one, so with the pentagram at 332, 190 the first anchor lands at 419, 235.
const float kAnchors[EMiniJeuDemelage::kNodes][2] = {{58, 2},    {244, 2},   {151, 70},  {94, 111},  {209, 111},
                                                     {2, 178},   {115, 178}, {187, 178}, {301, 178}, {151, 287}};
// The full link set has 20 pairs, each naming two node indices into _vNodes.
const int kFullLinks[][2] = {{0, 1}, {0, 2}, {0, 3}, {0, 5}, {1, 2}, {1, 4}, {1, 8}, {2, 3}, {2, 4}, {3, 5},
                             {3, 6}, {4, 7}, {4, 8}, {5, 6}, {5, 9}, {6, 7}, {6, 9}, {7, 8}, {7, 9}, {8, 9}};
// The star link set has 15 pairs. It is used from hint level 1 on.
const int kStarLinks[][2] = {{0, 2}, {0, 3}, {1, 2}, {1, 4}, {2, 3}, {2, 4}, {3, 5}, {3, 6},
                             {4, 7}, {4, 8}, {5, 6}, {6, 7}, {6, 9}, {7, 8}, {7, 9}};
// The nodes that the second hint locks onto their anchors.
const int kOuterNodes[5] = {0, 1, 5, 8, 9};

}  // namespace

EMiniJeuDemelage::EMiniJeuDemelage(EMiniJeuHooks hooks) : EMiniJeuBase(std::move(hooks)) {
    LoadTexts("DEMELAGE");
    SetMode(MINIJEU_MODE_AUTO);
    _lpBackground = GetPicture("mg_demelage_bg", "jpg");
    _nBackgroundX = _nBackgroundY = 0;
    SetGameNumber(kGameNumber, 1);
    // The pentagram is hidden at first. Its alpha later drives the links' alpha in GameDraw.
    _lpPentagram = std::make_unique<EMiniJeuPart>(GetPicture("mg_demelage_pentagram", "png"), 4, 0, 0, 0, 1, 0, 0);
    _lpPentagram->_fX = 332, _lpPentagram->_fY = 190;
    _lpPentagram->Hide();
    // The drag circle's radius is half the pentagram's width plus 80. A pentagram 320 wide gives
    // 240.
    _fDragRadius = _lpPentagram->_fWidth * 0.5f + 80;
    _lpLinkPicture = GetPicture("mg_demelage_link", "png");
    _fLinkAlpha = 1;
    KGraphic* lpNodePicture = GetPicture("mg_demelage_part1", "png");
    for (const auto& a : kAnchors) {
        _vNodes.push_back(std::make_unique<EMiniJeuPart>(lpNodePicture, 1, 0, 0, 0, 1, 0, 0));
        _vAnchors.emplace_back(a[0], a[1]);
    }
    // All nodes share one picture, so the first node's size stands for all of them in the snap
    // radius and the halo offsets.
    const EMiniJeuPart& first = *_vNodes[0];
    _fSnapRadius = first._fWidth * 0.5f;
    _lpHalo = GetPicture("mg_demelage_part1_halo", "png");
    // These offsets centre the halo over a node of unit scale.
    _fHaloOffsetX = (first._fWidth - _lpHalo->getWidth()) * 0.5f;
    _fHaloOffsetY = (first._fHeight - _lpHalo->getHeight()) * 0.5f;
    for (size_t i = 0; i < _vAnchors.size(); i++) {
        EPoint& a = _vAnchors[i];
        a.x += _lpPentagram->_fX + 29, a.y += _lpPentagram->_fY + 43;
        EMiniJeuPart& n = *_vNodes[i];
        // Centres the node on its anchor, allowing for its scale.
        n._fX = a.x - n._fWidth * n._fScale / 2, n._fY = a.y - n._fHeight * n._fScale / 2;
        n._bRotatable = false;
        n.Hide();
        n.FadeIn(500, false);
    }
    _lpHeldNode = nullptr;
    // Links hold raw pointers into _vNodes, so they can only be built once every node exists.
    BuildLinks(_nState);
    // "Well done!" on the board's lower part, between the marked points of its last two rows
    // (the board names itself at its top, between the first two).
    SetEndTitleArea({345, 434, 680, 497});
    // Reset runs last, once nodes, anchors and links are all in place.
    Reset();
}

EMiniJeuDemelage::~EMiniJeuDemelage() = default;

void EMiniJeuDemelage::Preload() {
    PreloadCommon();
    EImageBank::getImage("mg_demelage_bg", "jpg", true, true, false, "pictures/");
    for (const char* szName : {"mg_demelage_pentagram", "mg_demelage_link", "mg_demelage_part1", "mg_demelage_part1_halo"})
        EImageBank::getImage(szName, "png", true, true, false, "pictures/");
}

void EMiniJeuDemelage::BuildLinks(int nLevel) {
    _vLinks.clear();
    // Appends one Link per pair; n is the pair count worked out from the table's size.
    auto add = [this](const int (*links)[2], size_t n) {
        for (size_t i = 0; i < n; i++) _vLinks.emplace_back(_vNodes[links[i][0]].get(), _vNodes[links[i][1]].get());
    };
    // Any level below 1 gets the full 20 links; 1 and above get the 15 star links.
    if (nLevel < 1)
        add(kFullLinks, sizeof(kFullLinks) / sizeof(kFullLinks[0]));
    else
        add(kStarLinks, sizeof(kStarLinks) / sizeof(kStarLinks[0]));
}

EPoint EMiniJeuDemelage::PentagramCentre() const {
    return EPoint(_lpPentagram->_fX + _lpPentagram->_fWidth * 0.5f, _lpPentagram->_fY + _lpPentagram->_fHeight * 0.5f);
}

void EMiniJeuDemelage::MoveCenterTo(EMiniJeuPart* lpPart, float x, float y, float fDuration) {
    // MoveTo takes a top-left corner, so the wanted centre is shifted back by half the scaled
    // size.
    lpPart->MoveTo(x - lpPart->_fWidth * lpPart->_fScale / 2, y - lpPart->_fHeight * lpPart->_fScale / 2, fDuration,
                   0);
}

bool EMiniJeuDemelage::isAbovePanel(const EMiniJeuPart& node, const EPoint& centre) const {
    // True when the node's bottom edge, centred at centre, is at or above kPanelTop. A node 40
    // high at scale 1 may sit with its centre at y 541 at most.
    return centre.y + node._fHeight * node._fScale / 2 <= kPanelTop;
}

// A target for node i at least 1.5 node widths from the nodes placed before it, the whole
// node above the panel (the drag circle reaches below its top edge); after kMaxScatterDraws
// draws the one farthest from its nearest neighbour is taken.
EPoint EMiniJeuDemelage::scatterPlace(size_t i, const EPoint& z) {
    // The wanted spacing is one and a half node widths, measured between centres.
    float fMinGap = 1.5f * _vNodes[0]->_fWidth;
    EPoint best = z;
    float fBestGap = -1;
    // Each draw picks a random angle and a random distance inside the drag circle. Draws whose
    // node would reach the panel are thrown away.
    for (int nDraw = 0; nDraw < kMaxScatterDraws; nDraw++) {
        float a = RandomFloat(0, 360);
        float d = RandomFloat(0, _fDragRadius);
        EPoint p = EGeometry::PolarOffset(z.x, z.y, d, a);
        if (!isAbovePanel(*_vNodes[i], p)) continue;
        float fGap = FLT_MAX;
        for (size_t j = 0; j < i; j++) {
            const EMiniJeuPart& o = *_vNodes[j];
            // Nodes placed earlier in the same GameReset are still flying, so their target is used
            // instead of where they are now.
            float ox = o._bMoving ? o._fTargetX : o._fX, oy = o._bMoving ? o._fTargetY : o._fY;
            fGap = std::fmin(fGap, EGeometry::Distance(ox + o._fWidth / 2, oy + o._fHeight / 2, p.x, p.y));
        }
        // For i equal to 0 there are no earlier nodes, so fGap stays FLT_MAX and the first draw
        // above the panel is taken.
        if (fGap >= fMinGap) return p;
        // fBestGap starts at -1, so any kept draw replaces the fallback. If every draw fell on the
        // panel, the pentagram's centre z is returned.
        if (fGap > fBestGap) fBestGap = fGap, best = p;
    }
    KPlatform::writeLog("EMiniJeuDemelage: no free place for node %zu after %d draws; the best one is taken", i,
                        kMaxScatterDraws);
    return best;
}

// Every node is let go. Only draggable nodes are scattered; nodes locked by a hint or by Resolve
// stay where they are. Each scattered node starts at the centre and flies for 1500 ms to its own
// place, chosen apart from the nodes placed before it.
void EMiniJeuDemelage::GameReset() {
    _lpHeldNode = nullptr;
    EPoint z = PentagramCentre();
    for (size_t i = 0; i < _vNodes.size(); i++) {
        EMiniJeuPart& n = *_vNodes[i];
        n.Drop();
        if (!n._bDraggable) continue;
        n.StopMove();
        n._fX = z.x, n._fY = z.y;
        EPoint p = scatterPlace(i, z);
        MoveCenterTo(&n, p.x, p.y, 1500);
    }
}

void EMiniJeuDemelage::GameCheck() {
    // Each click is consumed here, so it acts only once.
    if (!EPointer::isLeftClicked()) return;
    EPointer::ConsumeLeftClick();
    float mx = EPointer::getX(), my = EPointer::getY();
    if (!_lpHeldNode) {
        for (auto& n : _vNodes) {
            if (!n->IsInside(mx, my)) continue;
            // A locked node under the pointer refuses the pick-up and stops the search.
            if (!n->_bDraggable) {
                PlaySound("mg_forbid");
                return;
            }
            n->StartDrag(true);
            _lpHeldNode = n.get();
            PlaySound("mg_select_deselect");
            return;
        }
        return;
    }
    // The second click drops the held node at its centre.
    EMiniJeuPart* lpHeld = _lpHeldNode;
    EPoint p = CentreOf(lpHeld);
    // Any anchor closer than half a node width takes the drop point.
    for (const EPoint& a : _vAnchors)
        if (EGeometry::Distance(p.x, p.y, a.x, a.y) < _fSnapRadius) p = a;
    // A node let go over the panel stays in view, on the panel's edge.
    if (!isAbovePanel(*lpHeld, p)) p.y = kPanelTop - lpHeld->_fHeight * lpHeld->_fScale / 2;
    // Looks for another node lying under the drop point. A draggable one is taken as a swap
    // partner.
    EMiniJeuPart* lpFound = nullptr;
    for (auto& n : _vNodes) {
        if (n.get() == lpHeld || !n->IsInside(p.x, p.y)) continue;
        lpFound = n.get();
        if (!n->_bDraggable) {
            PlaySound("mg_forbid");
            continue;
        }
        break;
    }
    // Dropping onto a locked node is refused, and the held node stays in hand.
    if (lpFound && !lpFound->_bDraggable) {
        PlaySound("mg_forbid");
        return;
    }
    lpHeld->_fX = p.x - lpHeld->_fWidth * lpHeld->_fScale / 2;
    lpHeld->_fY = p.y - lpHeld->_fHeight * lpHeld->_fScale / 2;
    lpHeld->Drop();
    // Swap: the node found is lifted from the drop spot and becomes the held node. The dropped
    // node takes its place.
    if (lpFound) {
        lpFound->StartDrag(true);
        lpFound->_fX = lpHeld->_fX, lpFound->_fY = lpHeld->_fY;
        PlaySound("mg_swap");
        _lpHeldNode = lpFound;
        return;
    }
    PlaySound("mg_select_deselect");
    _lpHeldNode = nullptr;
    // The puzzle is checked for a solution only while play is under way and not yet resolved.
    if (_nState >= MINIJEU_STATE_PLAYING && _nState < MINIJEU_STATE_RESOLVED && IsResolved()) SetResolved();
}

void EMiniJeuDemelage::GameLogic() {
    _lpPentagram->FollowMouse();
    if (_lpHeldNode) _lpHeldNode->FollowMouse();
}

void EMiniJeuDemelage::GameDraw() {
    // Inside the drag circle the held node follows the pointer. Outside it, the node is let go and
    // pinned to the circle's edge in the pointer's direction. With radius 240 and the pointer 300
    // px right of the centre, the node is centred 240 px right of it.
    if (_lpHeldNode) {
        EPoint z = PentagramCentre();
        float mx = EPointer::getX(), my = EPointer::getY();
        if (EGeometry::IsNear(_fDragRadius, z.x, z.y, mx, my)) {
            if (!_lpHeldNode->_bDragging) _lpHeldNode->StartDrag(true);
        } else {
            if (_lpHeldNode->_bDragging) _lpHeldNode->Drop();
            EPoint e = EGeometry::PolarOffset(z.x, z.y, _fDragRadius, EGeometry::Angle(z.x, z.y, mx, my));
            _lpHeldNode->_fX = e.x - _lpHeldNode->_fWidth * _lpHeldNode->_fScale / 2;
            _lpHeldNode->_fY = e.y - _lpHeldNode->_fHeight * _lpHeldNode->_fScale / 2;
        }
    }
    // Links are drawn at the complement of the pentagram's alpha. A pentagram at 0.25 gives links
    // at 0.75.
    _fLinkAlpha = 1 - _lpPentagram->_fAlpha;
    _lpPentagram->Draw();
    // Links touching the held node are drawn after all nodes, each with its other end node again,
    // so the moving lines stay visible. The held node comes last, on top of everything.
    auto touchesHeld = [this](const Link& l) { return _lpHeldNode && (l.first == _lpHeldNode || l.second == _lpHeldNode); };
    for (const Link& l : _vLinks)
        if (!touchesHeld(l)) DrawLink(l);
    for (auto& n : _vNodes) DrawNode(n.get());
    for (const Link& l : _vLinks)
        if (touchesHeld(l)) {
            DrawLink(l);
            DrawNode(l.first == _lpHeldNode ? l.second : l.first);
        }
    if (_lpHeldNode) DrawNode(_lpHeldNode);
}

void EMiniJeuDemelage::DrawNode(EMiniJeuPart* lpNode) {
    lpNode->Draw();
    // The halo goes over the node, centred on it through the offsets worked out in the
    // constructor.
    _lpHalo->drawRegionBlendedRotated(0, 0, _lpHalo->getWidth(), _lpHalo->getHeight(),
                                      int16_t(int(lpNode->_fX + _fHaloOffsetX)), int16_t(int(lpNode->_fY + _fHaloOffsetY)),
                                      0, 1, 1, false, false, 0, 0);
}

void EMiniJeuDemelage::DrawLink(const Link& link) {
    EPoint a = CentreOf(link.first), b = CentreOf(link.second);
    float dx = b.x - a.x, dy = b.y - a.y;
    EPoint m(a.x + dx / 2, a.y + dy / 2);
    // The link picture is stretched to the distance between centres and laid centred at their
    // midpoint. From 0, 0 to 30, 40 this gives length 50.
    float l = std::sqrt(dx * dx + dy * dy), h = _lpLinkPicture->getHeight();
    // The y difference is negated because screen y grows downward. The same pair gives about
    // -53.13 degrees.
    float fAngle = float(std::atan2(-dy, dx) * 180 / 3.141592654);
    _lpLinkPicture->drawRegionBlendedRotatedFloat(0, 0, l, h, m.x - l / 2, m.y - h / 2, fAngle, 1, _fLinkAlpha, false,
                                                  false, 0, 0);
}

void EMiniJeuDemelage::startPentagramFade() {
    // The fade starts only once, however often a solved check runs.
    if (_lpPentagram->_bFading) return;
    _lpPentagram->_lpFade->start(_lpPentagram->_fAlpha, _lpPentagram->_fFullAlpha, 0, 600, 0);
    _lpPentagram->_bFading = true;
}

// First, every anchor must lie inside some node.
bool EMiniJeuDemelage::IsResolved() {
    for (const EPoint& a : _vAnchors) {
        bool bCovered = false;
        for (auto& n : _vNodes) bCovered = bCovered || n->IsInside(a.x, a.y);
        if (!bCovered) return false;
    }
    // Then each of the pairs of links is tested (190 pairs for 20 links).
    for (size_t i = 0; i < _vLinks.size(); i++)
        for (size_t k = i + 1; k < _vLinks.size(); k++) {
            const Link& li = _vLinks[i];
            const Link& lk = _vLinks[k];
            EMiniJeuPart *e = nullptr, *p = nullptr, *q = nullptr;
            // Links sharing an end node fail when the angle they make at that node is below 1,
            // meaning they nearly lie along each other.
            if (li.first == lk.first || li.first == lk.second)
                e = li.first, p = li.second, q = li.first == lk.first ? lk.second : lk.first;
            else if (li.second == lk.first || li.second == lk.second)
                e = li.second, p = li.first, q = li.second == lk.first ? lk.second : lk.first;
            if (e) {
                EPoint pe = CentreOf(e), pp = CentreOf(p), pq = CentreOf(q);
                if (std::fabs(EGeometry::AngleBetween(pp.x, pp.y, pe.x, pe.y, pq.x, pq.y)) < 1) return false;
                continue;
            }
            // Links with no common node fail if their segments cross.
            EPoint a1 = CentreOf(li.first), a2 = CentreOf(li.second), b1 = CentreOf(lk.first), b2 = CentreOf(lk.second);
            if (EGeometry::SegmentsIntersect(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y, false)) return false;
        }
    // The fade starts as a side effect of a successful check.
    startPentagramFade();
    return true;
}

void EMiniJeuDemelage::dropHeldNode() {
    if (!_lpHeldNode) return;
    _lpHeldNode->Drop();
    _lpHeldNode = nullptr;
}

void EMiniJeuDemelage::Resolve() {
    dropHeldNode();
    // Node i goes back to its own anchor i over 200 ms and is locked.
    for (size_t i = 0; i < _vNodes.size(); i++) {
        EMiniJeuPart* n = _vNodes[i].get();
        n->StopMove();
        MoveCenterTo(n, _vAnchors[i].x, _vAnchors[i].y, 200);
        if (n->_bDraggable) n->ToggleDraggable();
    }
    startPentagramFade();
    SetResolved();
}

bool EMiniJeuDemelage::GameHint(int nLevel) {
    // The first hint swaps in the easier star links and scatters the board again.
    if (nLevel == MINIJEU_HINT_FIRST) {
        BuildLinks(1);
        ShowHint(1);
        Reset();
        return true;
    }
    ShowHint(2);
    // Later hints fly the five outer nodes to their anchors over 500 ms and lock them. A held node
    // among them is let go first, so it does not stay in hand.
    for (int i : kOuterNodes) {
        EMiniJeuPart* n = _vNodes[i].get();
        if (n == _lpHeldNode) dropHeldNode();
        n->StopMove();
        MoveCenterTo(n, _vAnchors[i].x, _vAnchors[i].y, 500);
        n->Drop();
        if (n->_bDraggable) n->ToggleDraggable();
    }
    // Reset then scatters only the nodes still draggable.
    Reset();
    return true;
}
