// The program entry: one MyGame, run through the game driver, then gone.
#include <cstdint>
#include <ctime>

#include "engine/core/KMersenneTwister.h"
#include "engine/core/KRandom15.h"
#include "engine/media/KSound.h"
#include "game/shell/MyGame.h"

int main(int, char**) {
    const uint32_t nSeed = static_cast<uint32_t>(time(nullptr));
    KRandom15::seed(nSeed);
    KMersenneTwister::seed(nSeed);
    // The audio drivers start here, on the main thread, whichever thread makes the first sound.
    KSound::initializeAudio();

    MyGame* lpGame = new MyGame();
    lpGame->execute();
    delete lpGame;
    return 0;
}
