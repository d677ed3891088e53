#include "tests/support/StepWords.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "engine/app/KGameStrings.h"
#include "game/director/ESceneDirector.h"
#include "game/player/EInventoryItem.h"
#include "game/player/EInventoryItemList.h"
#include "game/scene/EScene.h"
#include "tests/support/GameDriver.h"
#include "tests/support/StoryDriver.h"
#include "tests/support/StorySight.h"

namespace stepwords {

namespace {

// The ids of every item the strings table names ("inv_..."), from the table's sources.
const std::vector<std::string>& itemIds() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> all;
        const std::filesystem::path folder = std::filesystem::path(HH_DATA_SOURCE) / "l10n" / "tradfile.d";
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line))
                if (line.rfind("inv_", 0) == 0 && line.find('\t') != std::string::npos)
                    all.push_back(line.substr(0, line.find('\t')));
        }
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }();
    return ids;
}

std::string lower(const std::string& text) {
    std::string out;
    for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool startsWith(const std::string& text, std::initializer_list<const char*> heads) {
    const std::string low = lower(text);
    for (const char* szHead : heads)
        if (low.rfind(szHead, 0) == 0) return true;
    return false;
}

// What a caption invites: the words in its parentheses ("Smoke (the lemon ripens here)").
std::string invitation(const std::string& caption) {
    const size_t open = caption.find('(');
    const size_t close = caption.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return "";
    return caption.substr(open + 1, close - open - 1);
}

std::string itemName(const std::string& id) { return lookUpString(id.c_str(), id.c_str()); }

}  // namespace

std::set<std::string> namingWords(const std::string& text) {
    static const std::set<std::string> kSmall = {"the", "a",   "an",   "of",  "and", "its",  "it",   "to",
                                                 "in",  "on",  "with", "is",  "are", "where", "does", "do",
                                                 "my",  "his", "her",  "for", "or",  "at",   "from", "s"};
    std::set<std::string> words;
    std::string word;
    auto flush = [&] {
        if (word.size() > 3 && word.back() == 's' && word[word.size() - 2] != 's') word.pop_back();
        if (!word.empty() && !kSmall.count(word)) words.insert(word);
        word.clear();
    };
    for (char c : text) {
        if (std::isalpha(static_cast<unsigned char>(c)))
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else
            flush();
    }
    flush();
    return words;
}

std::vector<std::string> quoted(const std::string& text) {
    std::vector<std::string> parts;
    size_t at = 0;
    while ((at = text.find('"', at)) != std::string::npos) {
        const size_t end = text.find('"', at + 1);
        if (end == std::string::npos) break;
        parts.push_back(text.substr(at + 1, end - at - 1));
        at = end + 1;
    }
    return parts;
}

StepWords::StepWords(gamedriver::GameDriver& game) : game_(game) {}

StepWords::Moment StepWords::now() {
    Moment moment;
    for (const EInventoryItem* p = g_InventoryItemList._lpFirst; p; p = p->_lpNext) moment.held.insert(p->_szItemName);
    for (const auto& [key, value] : storytest::bank())
        if (value == "0" && (key.rfind("objective_", 0) == 0 || key.rfind("question_", 0) == 0))
            moment.open[key] = lookUpString(key.c_str(), "");
    moment.scene = game_.sceneId();
    for (const std::string& caption : storysight::readableCaptions(moment.scene)) moment.captions.insert(caption);
    if (ESceneDirector* lpDirector = game_.director(); lpDirector && lpDirector->getVignette())
        for (const std::string& caption : storysight::readableCaptions(lpDirector->getVignette()->GetName()))
            moment.captions.insert(caption);
    everHeld_.insert(moment.held.begin(), moment.held.end());
    return moment;
}

void StepWords::watch(const std::string& step, bool bDone) {
    if (!bDone) {
        before_ = now();
        return;
    }
    judge(step, before_, now());
}

std::vector<std::string> StepWords::itemsNamed(const std::string& text, const std::string& context) const {
    const std::set<std::string> own = namingWords(text);
    std::set<std::string> words = namingWords(context);
    words.insert(own.begin(), own.end());
    std::vector<std::string> named;
    for (const std::string& id : itemIds()) {
        auto cached = nameWords_.find(id);
        if (cached == nameWords_.end()) cached = nameWords_.emplace(id, namingWords(itemName(id))).first;
        const std::set<std::string>& name = cached->second;
        if (name.empty() || !std::includes(words.begin(), words.end(), name.begin(), name.end())) continue;
        if (std::any_of(name.begin(), name.end(), [&](const std::string& w) { return own.count(w) > 0; }))
            named.push_back(id);
    }
    // The most precise names only: "the treasure map" names the Treasure map, not the Treasure.
    std::vector<std::string> precise;
    for (const std::string& id : named) {
        const std::set<std::string>& name = nameWords_.at(id);
        const bool bWithin = std::any_of(named.begin(), named.end(), [&](const std::string& other) {
            const std::set<std::string>& wider = nameWords_.at(other);
            return wider.size() > name.size() && std::includes(wider.begin(), wider.end(), name.begin(), name.end());
        });
        if (!bWithin) precise.push_back(id);
    }
    return precise;
}

void StepWords::report(const std::string& step, const std::string& scene, const std::string& text,
                       const std::string& why) {
    if (!reported_.insert(text + " | " + why).second) return;
    findings_.push_back(step + " in " + scene + ": \"" + text + "\" " + why);
}

void StepWords::judge(const std::string& step, const Moment& before, const Moment& after) {
    auto spent = [&](const std::string& id) { return everHeld_.count(id) && !after.held.count(id); };
    auto allSpent = [&](const std::vector<std::string>& ids) {
        return !ids.empty() && std::all_of(ids.begin(), ids.end(), spent);
    };
    const bool bTook = std::any_of(after.held.begin(), after.held.end(), [&](const std::string& id) { return !before.held.count(id); });
    const bool bSpent = std::any_of(before.held.begin(), before.held.end(), [&](const std::string& id) { return !after.held.count(id); });
    std::map<std::string, int> asked;
    for (const auto& [key, text] : after.open) {
        const bool bQuestion = key.rfind("question_", 0) == 0;
        // A question is read under its objective: "question_<world>_<objective>_<question>".
        const std::string objective = bQuestion ? "objective_" + key.substr(9, key.rfind('_') - 9) : "";
        const auto under = after.open.find(objective);
        const std::vector<std::string> named = itemsNamed(text, under == after.open.end() ? "" : under->second);
        // An objective asks for the things it names (a question may name one as a place: "on the
        // legs"); a step that gave something back (a shovel broken) may leave it asking for more.
        if (!bQuestion && !bTook && allSpent(named))
            report(step, after.scene, text, "still asks for what is spent: " + itemName(named.front()));
        if (!bQuestion) continue;
        asked[text]++;
        // "Where is" asks for one thing, "where are" for all the things it names (a set of
        // pieces is one item from its first piece on, its whole thing another).
        auto found = [&](const std::string& id) { return everHeld_.count(id) > 0; };
        if (startsWith(text, {"where is "}))
            for (const std::string& id : named)
                if (found(id)) report(step, after.scene, text, "asks where a thing found is: " + itemName(id));
        if (startsWith(text, {"where are "}) && !named.empty() && std::all_of(named.begin(), named.end(), found))
            report(step, after.scene, text, "asks where things all found are: " + itemName(named.front()));
        // Where a thing goes is asked of the thing the question itself names.
        const std::vector<std::string> subject = itemsNamed(text);
        if (startsWith(text, {"where does ", "where do "}) && !subject.empty() &&
            std::none_of(subject.begin(), subject.end(), found))
            report(step, after.scene, text, "asks about a thing never had: " + itemName(subject.front()));
        // A step that changed the place alone (no item taken or spent) took away the things the
        // answer points at, and the answer points at nothing else. (A question that names
        // items is judged by them, above.)
        if (named.empty() && before.open.count(key) && before.scene == after.scene && !bTook && !bSpent) {
            const std::string answer = lookUpString(("answer_" + key.substr(9)).c_str(), "");
            const std::vector<std::string> things = quoted(answer);
            const bool bAllGone = !things.empty() && std::all_of(things.begin(), things.end(), [&](const std::string& t) {
                return before.captions.count(t) && !after.captions.count(t);
            });
            if (bAllGone) report(step, after.scene, text, "is still asked; its answer's \"" + things.front() + "\" is done");
        }
    }
    for (const auto& [text, nTimes] : asked)
        if (nTimes > 1) report(step, after.scene, text, "is asked " + std::to_string(nTimes) + " times");
    // What a caption invites (an oak's "cork bark") is the thing it gives or takes: once every
    // item it names is spent, it invites nothing, also in the place that gave it.
    for (const std::string& caption : after.captions) {
        const std::vector<std::string> named = itemsNamed(invitation(caption));
        if (allSpent(named)) report(step, after.scene, caption, "invites the use of what is spent: " + itemName(named.front()));
    }
}

}  // namespace stepwords
