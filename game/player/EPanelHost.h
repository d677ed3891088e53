#pragma once

// What the player's panels (the inventory bar and its cells, the notebook with its task list
// and diary, the house map) ask of the scene director that owns them. The director's side
// forwards each call to the one director; tests install their own host. While no director
// exists the panels talk to a host that does nothing (no pointer change, an empty sequencer,
// no hand item, nothing combined). Main thread only.
class EPanelHost {
public:
    virtual ~EPanelHost() = default;

    // ---- pointer and scene
    // ESceneDirector::SetMousePointer (0 is the default arrow).
    virtual void SetMousePointer(int nPointer) = 0;
    // The current scene's info text emptied (EScene::SetInfoText with an empty prefix and id).
    virtual void ClearSceneInfoText() = 0;
    // The current scene forgets its last hovered object, so that hovering is evaluated afresh.
    virtual void ForgetSceneHover() = 0;
    // A sample of the sound bank played once.
    virtual void PlaySample(const char* szName) = 0;

    // ---- sequencer
    // No step is queued.
    virtual bool isSequencerEmpty() = 0;
    // ESceneSequencer::Tutobox (text, target x, y, angle, distance).
    virtual void Tutobox(const char* szText, int x, int y, int nAngle, int nDistance) = 0;

    // ---- notebook
    // ESceneDirector::ShowDiary: opens the notebook on the diary, or closes it.
    virtual void ShowDiary(bool bShow) = 0;

    // ---- inventory
    virtual void UpdateInventoryArrows() = 0;
    // The id of the item held on the pointer, or null when none is held.
    virtual const char* getHandItemName() = 0;
    // The held item becomes a new copy of that item; ReleaseHandItem empties the hand.
    virtual void SetHandItem(const char* szItemName) = 0;
    virtual void ReleaseHandItem() = 0;
    // The combination rules, asked with the clicked cell's item first, then the held item.
    virtual bool CombineItems(const char* szCellItem, const char* szHeldItem) = 0;
    // The last piece of a pieces item arrived (never during a restore).
    virtual void ItemCompleted(const char* szItemName) = 0;

    // The host in force: the one installed, else the director's side when there is a
    // director, else a host that does nothing. Never null.
    static EPanelHost* get();
    // Installs a host (tests); null goes back to the default.
    static void install(EPanelHost* lpHost);
    // The director's side: the director connects it while it exists, from the start of its
    // construction to the end of its destruction (null disconnects).
    static void connectDirector(EPanelHost* lpHost);
};
