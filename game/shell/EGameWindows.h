#pragma once
#include <cstdint>
#include <string>
#include <vector>

class KUIDeletePlayerWindow;
class KUIElement;
class KUIMyText;
class KUINewPlayerWindow;
class KUIPlayerListWindow;
struct EOptionsWindow;
struct KUIMessage;

// The options window and the three player windows (list, delete, new), built in that order
// under the options root when the main loop is set up, and what the main loop asks of them
// once a frame: the options logic, then the player windows' buttons (choosing, creating and
// deleting players). One instance for the run; main thread only.
//
// A player is chosen in the list by pressing its line; only the list's OK button makes it
// the current player, after the current player's progress has been saved. Creating a player
// saves the current one before its state is cleared. Deleting removes the chosen player's
// files (by a validated name) and its record; when that was the current player, the first
// remaining player becomes current with its own saved state.
class EGameWindows {
public:
    EGameWindows(KUIElement* lpRoot, bool bWindowed, float fMusicVolume, float fSfxVolume);
    ~EGameWindows();
    EGameWindows(const EGameWindows&) = delete;
    EGameWindows& operator=(const EGameWindows&) = delete;

    // MyGame::OptionsLogic, once a frame.
    void OptionsLogic();
    // The main loop's player-window steps, once a frame, after the options logic.
    void ServePlayerWindows();
    // The options window is open or still fading out.
    bool isOptionsShown() const;
    // A player window is drawn or on its way in or out.
    bool isPlayerWindowShown() const;
    // The new-player window takes input (shown, not fading out).
    bool isNewPlayerOpen() const;
    // An Escape press, taken (true) by any window shown: the open one closes as its own
    // Cancel does (the options, which have none, as their OK does; the list, which has none
    // either, confirming no choice); one already on its way out just keeps it. False when
    // none is shown.
    bool CancelByEscape();
    // The options window's choices, copied into the game while it is shown.
    bool isWindowed() const;
    float getMusicVolume() const;
    float getSfxVolume() const;
    // The options window's two fonts, deleted at the very end of the loop (after the tree).
    void FreeFonts();

    // A player line was pressed (MyGame::UICallback): the list chooses that player in the
    // press's turn among the frame's clicks, while it is open.
    static void OnPlayerLineDown(KUIMessage* lpMessage);
    static EGameWindows* getInstance() { return _lpInstance; }

    EOptionsWindow* _lpOptions = nullptr;
    KUIPlayerListWindow* _lpPlayerList = nullptr;
    KUIDeletePlayerWindow* _lpDeletePlayer = nullptr;
    KUINewPlayerWindow* _lpNewPlayer = nullptr;

private:
    void OpenPlayerList();
    void ClosePlayerListConfirmed();
    void OnNewClicked();
    void OnDeleteClicked();
    void OnListOk();
    void OnNewPlayerOk();
    void OnNameEntered();
    void OnNewPlayerCancel();
    void OnDeleteOk();
    void OnDeleteCancel();
    void CreatePlayer(const std::string& name);
    // The new-player window hides and the message box shows the text of that id, once the
    // frame's clicks are served (a Cancel after the OK in the same frame withdraws it).
    void RefuseName(const char* szTextId);
    // The new-player window's Cancel, in its turn among the frame's clicks.
    void OnNewPlayerCancelClicked();
    // No player exists yet: the new-player window stays and its note shows the text of that
    // id.
    void AskForFirstPlayer(const char* szTextId);

    // The name the delete window was opened for.
    std::string _szPlayerToDelete;
    // The text of the box a refused name asked for in this frame's clicks (empty: none).
    std::string _szRefusal;
    // The player lines pressed since the last frame, with the buttons' clicks counted then.
    struct LineDown {
        KUIMyText* lpLine;
        uint32_t nAfterClicks;
    };
    std::vector<LineDown> _lineDowns;
    static EGameWindows* _lpInstance;
};
