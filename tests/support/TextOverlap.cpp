#include "tests/support/TextOverlap.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/KEasedValue.h"
#include "engine/render/KGraphic.h"
#include "game/director/ESceneDirector.h"
#include "game/player/EInventory.h"
#include "game/player/EInventoryCell.h"
#include "game/player/EInventoryItem.h"
#include "game/scene/EObjectContainer.h"
#include "game/scene/EScene.h"
#include "game/scene/SceneObjectImage.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/sequencer/ESequenceTalk.h"
#include "game/sequencer/ESequenceVoiceOver.h"
#include "tests/support/GameDriver.h"
#include "tests/support/StorySight.h"
#include "tests/support/TextSight.h"

namespace textoverlap {

namespace {

constexpr int kWidth = 1024, kHeight = 768;
// The voice-over's band and the bubble's picture, as those steps draw them.
constexpr int kVoiceBand = 110;
constexpr int kBubbleWidth = 490, kBubbleHeight = 160;
// Where the bar writes the name of the item under the pointer.
constexpr int kBarCaptionLeft = 416, kBarCaptionRight = 621, kBarCaptionTop = 630;
// The band under it.
constexpr int kBandLeft = 386, kBandTop = 627, kBandRight = 651, kBandBottom = 653;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Who owns each pixel of the screen: an index into a list of inks, -1 none.
class Owners {
public:
    Owners() : owner_(size_t(kWidth) * kHeight, -1) {}
    void mark(const std::vector<std::pair<int, int>>& pixels, int nOwner) {
        for (const auto& [x, y] : pixels)
            if (inside(x, y)) owner_[size_t(y) * kWidth + x] = nOwner;
    }
    // How many pixels of each owner lie within kReach of `pixels` (each counted once).
    std::map<int, int> under(const std::vector<std::pair<int, int>>& pixels) const {
        std::vector<bool> seen(owner_.size(), false);
        std::map<int, int> counts;
        for (const auto& [x, y] : pixels)
            for (int dy = -kReach; dy <= kReach; dy++)
                for (int dx = -kReach; dx <= kReach; dx++) {
                    if (!inside(x + dx, y + dy)) continue;
                    const size_t i = size_t(y + dy) * kWidth + (x + dx);
                    if (seen[i] || owner_[i] < 0) continue;
                    seen[i] = true;
                    counts[owner_[i]]++;
                }
        return counts;
    }

private:
    static bool inside(int x, int y) { return x >= 0 && y >= 0 && x < kWidth && y < kHeight; }
    std::vector<int> owner_;
};

// The place a player looks at: the close-up over the scene, or the scene; "" in a mini-game.
std::string placeOf(gamedriver::GameDriver& game, std::string& closeUp, std::string& behind) {
    ESceneDirector* lpDirector = game.director();
    closeUp.clear(), behind.clear();
    if (!lpDirector || lpDirector->isMiniGameOpen()) return "";
    EScene* lpScene = game.scene();
    EScene* lpVignette = lpDirector->getVignette();
    if (lpVignette) {
        closeUp = lpVignette->GetName();
        if (lpScene && lpVignette->_bShowSceneBehind) behind = lpScene->GetName();
        return closeUp;
    }
    return lpScene ? lpScene->GetName() : "";
}

// What the game draws over the place besides its pictures: the HUD, the band or bubble of
// the line spoken, the cut-scene's bars.
storysight::Overlays overlaysOf(gamedriver::GameDriver& game) {
    ESceneDirector* lpDirector = game.director();
    storysight::Overlays overlays;
    overlays.bHud = lpDirector->isIHMShown();
    EScene* lpScene = game.scene();
    overlays.bEnvelope = overlays.bHud && lpScene && lpScene->GetUniverse() == "house" &&
                         game.global("__envelope__", "0") != "0";
    storysight::addDrawnPortraits(overlays, *lpDirector);
    // The name band of the item under the pointer, as the bar draws it.
    EInventory* lpInventory = overlays.bHud ? lpDirector->getInventory() : nullptr;
    for (int i = 0; lpInventory && i < EInventory::kCells; i++)
        if (lpInventory->_lpCells[i] && lpInventory->_lpCells[i]->_bHovered && lpInventory->_lpCells[i]->_lpItem)
            overlays.plates.push_back({"the bar's name band", kBandLeft, kBandTop, kBandRight - kBandLeft, kBandBottom - kBandTop});
    if (lpDirector->isCutscene()) {
        overlays.plates.push_back({"the cut-scene's bars", 0, 0, kWidth, 100});
        overlays.plates.push_back({"the cut-scene's bars", 0, 668, kWidth, 100});
    }
    ESceneSequencer* lpSequencer = lpDirector->getSequencer();
    ESequenceBase* lpStep = lpSequencer ? lpSequencer->getRunningStep() : nullptr;
    if (!lpStep || !lpStep->_bStarted) return overlays;
    if (auto* lpTalk = dynamic_cast<ESequenceTalk*>(lpStep); lpTalk && lpTalk->_lpFadeIn && lpTalk->_lpFadeIn->isCompleted()) {
        if (lpTalk->_bPortraitStyle && lpScene) {
            if (KGraphic* lpPortrait = lpDirector->getPortrait(lpScene->GetUniverse()))
                overlays.nBand = int(0.75f * lpPortrait->getHeight() + 10);
        }
    }
    if (dynamic_cast<ESequenceVoiceOver*>(lpStep) && !lpDirector->isCutscene())
        overlays.plates.push_back({"the line's band", 0, 0, kWidth, kVoiceBand});
    return overlays;
}

// A speaker's bubble, while its line is shown: what it hides is not read meanwhile (the
// player reads the line), and no text is read through it.
std::vector<storysight::Overlays::Plate> bubblesOf(gamedriver::GameDriver& game) {
    ESceneSequencer* lpSequencer = game.director()->getSequencer();
    ESequenceBase* lpStep = lpSequencer ? lpSequencer->getRunningStep() : nullptr;
    auto* lpTalk = dynamic_cast<ESequenceTalk*>(lpStep);
    if (!lpTalk || !lpTalk->_bStarted || lpTalk->_bNarrationStyle || lpTalk->_bPortraitStyle) return {};
    return {{"a bubble", lpTalk->_x - 250, lpTalk->_y - 140, kBubbleWidth, kBubbleHeight}};
}

// The caption's words a bubble leaves in sight.
void outsideBubbles(std::vector<storysight::CaptionInk>& captions,
                    const std::vector<storysight::Overlays::Plate>& bubbles) {
    for (storysight::CaptionInk& caption : captions)
        for (const storysight::Overlays::Plate& b : bubbles)
            std::erase_if(caption.pixels, [&](const std::pair<int, int>& p) {
                return p.first >= b.x && p.second >= b.y && p.first < b.x + b.w && p.second < b.y + b.h;
            });
}

void coveredFindings(const std::string& scene, const storysight::Overlays& overlays, std::vector<Finding>& out) {
    for (const storysight::Covered& c : storysight::coveredCaptions(scene, overlays))
        out.push_back({c.scene + " " + c.object + " " + c.over,
                       c.scene + ": the caption " + quoted(c.caption) + " of " + c.object + " lies under " + c.over});
}

// How a finding's key names a text: the hover line and the bar's caption by their role (they
// name whatever the pointer is over), any other by its words.
std::vector<std::string> labelsOf(gamedriver::GameDriver& game, const std::vector<textsight::InkedText>& texts) {
    ESceneDirector* lpDirector = game.director();
    EScene* lpView = lpDirector->getVignette() ? lpDirector->getVignette() : game.scene();
    const std::string hover = lpView ? lpView->_szInfoText : "";
    std::vector<std::string> labels;
    for (const textsight::InkedText& text : texts) {
        int x1 = kWidth, y1 = kHeight, x2 = 0;
        for (const textsight::Glyph& g : text.text.glyphs)
            x1 = std::min(x1, int(g.left)), y1 = std::min(y1, int(g.top)), x2 = std::max(x2, int(g.right));
        const bool bBarCaption = x1 >= kBarCaptionLeft && x2 <= kBarCaptionRight && y1 >= kBarCaptionTop - 4 &&
                                 y1 <= kBarCaptionTop + 8;
        if (!hover.empty() && text.text.text == hover)
            labels.push_back("the hover line");
        else if (bBarCaption)
            labels.push_back("the bar's caption");
        else
            labels.push_back(text.text.text);
    }
    return labels;
}

// The top and the height of a text's glyphs.
std::pair<float, float> rowOf(const textsight::DrawnText& text) {
    float top = 1e9f, bottom = -1e9f;
    for (const textsight::Glyph& g : text.glyphs) top = std::min(top, g.top), bottom = std::max(bottom, g.bottom);
    return {top, bottom - top};
}

// The next line of the same text box: the same font and colour, a row further down. Its
// descenders and the next line's capitals may touch; the box lays them out as one text.
bool nextLine(const textsight::DrawnText& line, const textsight::DrawnText& previous) {
    if (line.font != previous.font || line.font.empty()) return false;
    for (int k = 0; k < 3; k++)
        if (line.colour[k] != previous.colour[k]) return false;
    const auto [top, height] = rowOf(line);
    const auto [previousTop, previousHeight] = rowOf(previous);
    return top > previousTop + previousHeight / 2 && top < previousTop + 2 * previousHeight;
}

// Text over text: each text against the texts drawn before it.
void textsOverTexts(const std::string& where, const std::vector<textsight::InkedText>& texts,
                    const std::vector<std::string>& labels, std::vector<Finding>& out) {
    Owners owners;
    for (size_t j = 0; j < texts.size(); j++) {
        for (const auto& [i, n] : owners.under(texts[j].ink)) {
            if (n <= kTolerated || texts[size_t(i)].text.text == texts[j].text.text) continue;
            if (nextLine(texts[j].text, texts[size_t(i)].text)) continue;
            const std::string& under = texts[size_t(i)].text.text;
            const std::string& over = texts[j].text.text;
            out.push_back({where + " " + labels[j] + " over " + labels[size_t(i)],
                           where + ": the text " + quoted(over) + " lies over the ink of " + quoted(under) + " (" +
                               std::to_string(n) + " pixels)"});
        }
        owners.mark(texts[j].ink, int(j));
    }
}

// Texts over the captions of a place's pictures.
void textsOverCaptions(const std::string& scene, const std::string& closeUp,
                       const std::vector<textsight::InkedText>& texts, const std::vector<std::string>& labels,
                       const std::vector<storysight::Overlays::Plate>& bubbles, std::vector<Finding>& out) {
    std::vector<storysight::CaptionInk> captions = storysight::captionInks(scene, closeUp);
    outsideBubbles(captions, bubbles);
    if (captions.empty()) return;
    Owners owners;
    for (size_t i = 0; i < captions.size(); i++) owners.mark(captions[i].pixels, int(i));
    for (size_t j = 0; j < texts.size(); j++)
        for (const auto& [i, n] : owners.under(texts[j].ink)) {
            if (n <= kTolerated) continue;
            const textsight::InkedText& text = texts[j];
            const storysight::CaptionInk& caption = captions[size_t(i)];
            out.push_back({scene + " " + labels[j] + " over " + caption.object,
                           scene + ": the text " + quoted(text.text.text) + " lies over the caption " +
                               quoted(caption.caption) + " of " + caption.object + " (" + std::to_string(n) +
                               " pixels)"});
        }
}

// A look with the pointer at (x, y): the hover line and the bar's caption follow it in the
// frame drawn for the look (one frame: a place's pictures move on a frame's mean time even
// when no time passes).
void lookWithPointerAt(gamedriver::GameDriver& game, int x, int y, std::vector<Finding>& out) {
    game.moveTo(x, y);
    for (Finding& f : lookNow(game)) out.push_back(std::move(f));
}

// The line's band at the top, while a line is shown in one: its rows and its words.
int bandRows(gamedriver::GameDriver& game, std::string& line) {
    ESceneDirector* lpDirector = game.director();
    ESceneSequencer* lpSequencer = lpDirector->getSequencer();
    ESequenceBase* lpStep = lpSequencer ? lpSequencer->getRunningStep() : nullptr;
    if (!lpStep || !lpStep->_bStarted) return 0;
    if (auto* lpVoiceOver = dynamic_cast<ESequenceVoiceOver*>(lpStep); lpVoiceOver && !lpDirector->isCutscene()) {
        line = lpVoiceOver->_szText;
        return kVoiceBand;
    }
    auto* lpTalk = dynamic_cast<ESequenceTalk*>(lpStep);
    EScene* lpScene = game.scene();
    if (!lpTalk || !lpTalk->_bPortraitStyle || !lpScene) return 0;
    KGraphic* lpPortrait = lpDirector->getPortrait(lpScene->GetUniverse());
    line = lpTalk->_szText;
    return lpPortrait ? int(0.75f * lpPortrait->getHeight() + 10) : 0;
}

// The texts a player sees: those drawn before a band and lying in it are under it.
std::vector<textsight::InkedText> notUnderTheBand(gamedriver::GameDriver& game,
                                                  std::vector<textsight::InkedText> texts) {
    std::string line;
    const int nBand = bandRows(game, line);
    if (nBand <= 0) return texts;
    std::erase_if(texts, [&](const textsight::InkedText& text) {
        const auto [top, height] = rowOf(text.text);
        return top + height <= float(nBand) && line.find(text.text.text) == std::string::npos;
    });
    return texts;
}

// The texts drawn before a speaker's bubble that lie under it (its own lines aside).
void textsUnderBubbles(const std::string& where, gamedriver::GameDriver& game,
                       const std::vector<textsight::InkedText>& texts, const std::vector<std::string>& labels,
                       const std::vector<storysight::Overlays::Plate>& bubbles, std::vector<Finding>& out) {
    if (bubbles.empty()) return;
    auto* lpTalk = dynamic_cast<ESequenceTalk*>(game.director()->getSequencer()->getRunningStep());
    const std::string line = lpTalk ? lpTalk->_szText : "";
    const auto ownLine = [&](const textsight::InkedText& text) {
        return !text.text.text.empty() && line.find(text.text.text) != std::string::npos;
    };
    const auto first = std::find_if(texts.begin(), texts.end(), ownLine);
    for (auto it = texts.begin(); it != first; ++it) {
        const storysight::Overlays::Plate& b = bubbles.front();
        const size_t n = size_t(std::count_if(it->ink.begin(), it->ink.end(), [&](const std::pair<int, int>& p) {
            return p.first >= b.x && p.second >= b.y && p.first < b.x + b.w && p.second < b.y + b.h;
        }));
        if (n <= size_t(kTolerated)) continue;
        const std::string& label = labels[size_t(it - texts.begin())];
        out.push_back({where + " " + label + " under a bubble",
                       where + ": the text " + quoted(it->text.text) + " lies under the bubble of " + quoted(line)});
    }
}

}  // namespace

std::vector<Finding> lookNow(gamedriver::GameDriver& game) {
    std::vector<Finding> out;
    if (!game.director()) return out;
    const std::vector<textsight::InkedText> texts = notUnderTheBand(game, textsight::textsNow(game));
    std::string closeUp, behind;
    const std::string place = placeOf(game, closeUp, behind);
    const std::vector<std::string> labels = labelsOf(game, texts);
    textsOverTexts(place.empty() ? game.sceneId() + " (mini-game)" : place, texts, labels, out);
    if (place.empty()) return out;
    storysight::Overlays overlays = overlaysOf(game);
    const std::vector<storysight::Overlays::Plate> bubbles = bubblesOf(game);
    textsUnderBubbles(place, game, texts, labels, bubbles, out);
    coveredFindings(place, overlays, out);
    textsOverCaptions(place, "", texts, labels, bubbles, out);
    if (!behind.empty()) {
        overlays.closeUp = closeUp;
        coveredFindings(behind, overlays, out);
        textsOverCaptions(behind, closeUp, texts, labels, bubbles, out);
    }
    return out;
}

std::vector<Finding> lookAround(gamedriver::GameDriver& game) {
    std::vector<Finding> out;
    ESceneDirector* lpDirector = game.director();
    std::string closeUp, behind;
    const std::string place = lpDirector ? placeOf(game, closeUp, behind) : "";
    if (place.empty()) return out;
    const int x0 = game.pointerX(), y0 = game.pointerY();
    std::vector<std::pair<int, int>> points;
    for (EObjectContainerNode* p = g_ObjectContainerList._lpFirst; p; p = p->_lpNext) {
        if (p->_nType != SCENEOBJECT_IMAGE || p->_strSceneName != place) continue;
        SceneObjectImage* lpImage = p->_lpImage;
        if (!lpImage->IsVisible() || !lpImage->IsExit()) continue;
        points.emplace_back(int(lpImage->GetX() + float(lpImage->GetWidth()) / 2),
                            int(lpImage->GetY() + float(lpImage->GetHeight()) / 2));
    }
    EInventory* lpInventory = lpDirector->getInventory();
    if (lpInventory && lpDirector->isIHMShown())
        for (int i = 0; i < EInventory::kCells; i++)
            if (lpInventory->_lpCells[i] && lpInventory->_lpCells[i]->_lpItem)
                points.emplace_back(EInventory::CellX(i) + EInventoryCell::kSize / 2,
                                    EInventory::CellY() + EInventoryCell::kSize / 2);
    for (const auto& [x, y] : points) lookWithPointerAt(game, x, y, out);
    if (!points.empty()) game.moveTo(x0, y0);
    return out;
}

}  // namespace textoverlap
