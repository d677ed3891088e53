#pragma once

class EMiniGameHost;
class ESceneDirectorServices;

// A mini-game as the scenes hold it: a location makes one, the sequencer queues it and the
// director opens it in its host scene, which owns it from then on. The mini-game framework
// above the scenes implements it, so that the scenes need none of its headers.
class ESceneMiniGame {
public:
    ESceneMiniGame() = default;
    virtual ~ESceneMiniGame() = default;
    ESceneMiniGame(const ESceneMiniGame&) = delete;
    ESceneMiniGame& operator=(const ESceneMiniGame&) = delete;

    // A new host scene of that director; it owns this game from now on.
    virtual EMiniGameHost* CreateHost(ESceneDirectorServices* lpDirector) = 0;
};
