// ETaskList: building the objectives and questions from the global bank, and the banner.
#include "game/player/ETaskList.h"

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/core/KPlatform.h"
#include "game/player/EFancyStringAnim.h"
#include "game/assets/EFont.h"
#include "game/player/ETaskListRecords.h"
#include "game/assets/EFontBank.h"
#include "game/player/EObjectiveBanner.h"

namespace {

// Key prefixes that tell objective entries from question entries in the global bank.
constexpr const char* kObjectivePrefix = "objective_";
constexpr const char* kQuestionPrefix = "question_";
constexpr float kAnswerRed = 0.2f, kAnswerGreen = 0.21f, kAnswerBlue = 0.46f;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

std::string TaskListText(const std::string& id) {
    return lookUpString(id.c_str(), id.c_str());
}

ETaskList::ETaskList(BannerMaker lpMakeBanner) : _lpMakeBanner(lpMakeBanner) {
    _lpGuideFont = EFontBank::getFont("armadillo.ttf", 28);
    _lpHintAvailableFont = EFontBank::getFont("armadillo.ttf", 16);
    _lpCloseFont = EFontBank::getFont("armadillo.ttf", 28);
    _lpObjectiveFont = EFontBank::getFont("armadillo.ttf", 20);
    _lpQuestionFont = EFontBank::getFont("armadillo.ttf", 20);
}

// Each font from EFontBank::getFont is deleted here, so the list owns them.
ETaskList::~ETaskList() {
    delete _lpBanner;
    // The lines' text objects draw with the fonts: they go first.
    _lpObjectives.reset();
    delete _lpGuideFont;
    delete _lpHintAvailableFont;
    delete _lpCloseFont;
    delete _lpObjectiveFont;
    delete _lpQuestionFont;
}

void ETaskList::SetUniverse(const char* szUniverse) {
    // A null universe becomes empty, and the name is cut to 255 characters.
    _szUniverseName = std::string(szUniverse ? szUniverse : "").substr(0, 255);
}

// Replaces the whole list. Objectives are gathered first because AddQuestionLine attaches only to
// an objective already listed. Only task entries with value "0" whose key holds "_<universe>_"
// count, so with universe "w1", "objective_w1_door" matches. When no objective matched, the
// "objective_none" line is added after the question pass.
void ETaskList::Refresh() {
    _lpObjectives = std::make_unique<std::vector<std::unique_ptr<ETaskObjective>>>();
    const std::string filter = "_" + _szUniverseName + "_";
    bool bFound = false;
    EGlobalBankEntry* lpEntry = nullptr;
    for (bool bMore = g_GlobalBankList.getFirst(lpEntry); bMore; bMore = g_GlobalBankList.getNext(lpEntry)) {
        const std::string& key = lpEntry->_szKey;
        if (!lpEntry->_bTask || !key.starts_with(kObjectivePrefix) || contains(key, kQuestionPrefix)) continue;
        if (lpEntry->_szValue != "0" || !contains(key, filter)) continue;
        AddObjectiveLine(key.c_str(), false);
        bFound = true;
    }
    for (bool bMore = g_GlobalBankList.getFirst(lpEntry); bMore; bMore = g_GlobalBankList.getNext(lpEntry)) {
        const std::string& key = lpEntry->_szKey;
        if (!lpEntry->_bTask || contains(key, kObjectivePrefix) || !key.starts_with(kQuestionPrefix)) continue;
        if (lpEntry->_szValue != "0" || !contains(key, filter)) continue;
        AddQuestionLine(key.c_str());
    }
    if (!bFound) AddObjectiveLine("objective_none", false);
    _bLayoutDirty = true;
}

bool ETaskList::AddObjectiveLine(const char* szObjectiveKey, bool bCheck) {
    K_ASSERT(_lpObjectives && szObjectiveKey && szObjectiveKey[0]);
    // With bCheck, a key already listed is refused. Refresh passes false because each bank key
    // appears once per pass.
    if (bCheck)
        for (const auto& lpObjective : *_lpObjectives)
            if (lpObjective->_line._szTextId == szObjectiveKey) return false;
    auto lpObjective = std::make_unique<ETaskObjective>();
    lpObjective->_line.SetText(szObjectiveKey);
    lpObjective->_line._szText = TaskListText(szObjectiveKey);
    // Recoloured at the first draw.
    lpObjective->_line.SetColor(1, 0, 0);
    _lpObjectives->push_back(std::move(lpObjective));
    return true;
}

void ETaskList::AddQuestionLine(const char* szQuestionKey) {
    if (!_lpObjectives || !szQuestionKey) return;
    const std::string key = szQuestionKey;
    // "question_<w>_<o>_<q>" belongs to "objective_<w>_<o>": the part between the first and
    // the last "_", so an objective id may hold "_" itself.
    const size_t nFirst = key.find('_'), nLast = key.rfind('_');
    // For example, "question_w1_gate_3" gives part "w1_gate" and objective "objective_w1_gate". A
    // key with fewer than two "_" gives an empty part. A question whose objective is not listed is
    // dropped without a log line.
    const std::string part = nFirst != std::string::npos && nLast > nFirst ? key.substr(nFirst + 1, nLast - nFirst - 1)
                                                                           : std::string();
    const std::string objective = kObjectivePrefix + part;
    for (const auto& lpObjective : *_lpObjectives) {
        if (lpObjective->_line._szTextId != objective) continue;
        auto lpQuestion = std::make_unique<ETaskQuestion>();
        lpQuestion->_question.SetText(szQuestionKey);
        lpQuestion->_question._szText = "- " + TaskListText(key);
        const std::string answer =
            "answer_" + (key.starts_with(kQuestionPrefix) ? key.substr(std::string(kQuestionPrefix).size()) : key);
        lpQuestion->_answer.SetText(answer.c_str());
        lpQuestion->_answer._szText = TaskListText(answer);
        lpQuestion->_answer._bFixedColor = true;
        lpQuestion->_answer.SetColor(kAnswerRed, kAnswerGreen, kAnswerBlue);
        // Answers start hidden; HideAnswers hides them again later.
        lpQuestion->_answer._bVisible = false;
        lpObjective->_questions.push_back(std::move(lpQuestion));
        return;
    }
}

void ETaskList::ShowNewObjective(const char* szObjectiveKey) {
    // The list is created on demand so that this works before any Refresh.
    if (!_lpObjectives) _lpObjectives = std::make_unique<std::vector<std::unique_ptr<ETaskObjective>>>();
    // A key already listed shows no banner and leaves the layout as it is.
    if (!AddObjectiveLine(szObjectiveKey, true)) return;
    // Only one banner exists at a time, and the previous one is deleted even if it has not
    // finished.
    delete _lpBanner;
    _szBannerText = TaskListText("UI_TASK_NEWOBJECTIF") + TaskListText(szObjectiveKey);
    _lpBanner = _lpMakeBanner ? _lpMakeBanner(_szBannerText.c_str()) : nullptr;
    if (_lpBanner) _lpBanner->Start();
    _bLayoutDirty = true;
}

// A finished banner is freed during this call, so callers must not keep the pointer between calls.
EObjectiveBanner* ETaskList::getBanner() {
    if (_lpBanner && _lpBanner->isFinished()) {
        delete _lpBanner;
        _lpBanner = nullptr;
    }
    return _lpBanner;
}

void ETaskList::HideAnswers() {
    if (!_lpObjectives) return;
    for (const auto& lpObjective : *_lpObjectives)
        for (const auto& lpQuestion : lpObjective->_questions) {
            lpQuestion->_answer._bVisible = false;
            // Only answers whose text is an EFancyStringAnim have their revealed height reset.
            if (auto* lpAnim = dynamic_cast<EFancyStringAnim*>(lpQuestion->_answer._lpText.get()))
                lpAnim->_fRevealedHeight = 0;
        }
}
