#pragma once
// Words that end with their step: watched around each step of a story (Story::setStepWatch),
// the open questions and objectives of the notebook and the captions a player reads are
// judged against what the step did (the items it took or spent, the things that left the
// place) and against what the player holds. Judged from the texts and the items' names, not
// from a list of expected texts:
//
// - a "Where is ...?" question names an item the player has found already, a "Where are
//   ...?" question only items found already;
// - a "Where does ...?" question names an item the player never had;
// - one question asked twice (under two objectives);
// - an objective, or what a caption invites (its words in parentheses), still asking for
//   items when every item it names was held and is spent;
// - a question naming no item, still open, whose answer points only at things (their quoted
//   captions) that this very step took away from the place, the step having taken or spent
//   no item.
//
// A text names an item when every naming word of the item's name is a word of the text (in
// lower case, plurals and numbers aside; a question read with its objective's words, as the
// notebook shows it): "Statuette head 1" is named by "its jaw and heads" under "statuette".
#include <map>
#include <set>
#include <string>
#include <vector>

namespace gamedriver {
class GameDriver;
}

namespace stepwords {

class StepWords {
public:
    explicit StepWords(gamedriver::GameDriver& game);

    // Story::StepWatch: the moment before the step is noted; once it has settled the texts
    // are judged.
    void watch(const std::string& step, bool bDone);

    // Each finding once: "<step> in <scene>: <what is wrong>".
    const std::vector<std::string>& findings() const { return findings_; }

private:
    struct Moment {
        std::set<std::string> held;                   // item ids
        std::map<std::string, std::string> open;      // question or objective key -> text
        std::set<std::string> captions;               // readable captions of the place
        std::string scene;
    };
    Moment now();
    void judge(const std::string& step, const Moment& before, const Moment& after);
    void report(const std::string& step, const std::string& scene, const std::string& text,
                const std::string& why);
    // The items (ids) whose names `text` names: every naming word of the name is a word of
    // the text or of its `context` (a question is read under its objective), one at least of
    // the text's own.
    std::vector<std::string> itemsNamed(const std::string& text, const std::string& context = "") const;

    gamedriver::GameDriver& game_;
    mutable std::map<std::string, std::set<std::string>> nameWords_;  // item id -> naming words
    Moment before_;
    std::set<std::string> everHeld_;
    std::set<std::string> reported_;
    std::vector<std::string> findings_;
};

// The naming words of a text: lower case, letters only, plurals made singular, the small
// words of any sentence left out.
std::set<std::string> namingWords(const std::string& text);
// The texts in double quotes inside `text`.
std::vector<std::string> quoted(const std::string& text);

}  // namespace stepwords
