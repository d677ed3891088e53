#include "game/assets/ELoader.h"

#include "game/assets/ThreadLoader.h"

ELoader::ELoader() {
    Loader::_bStarted = false;
    Loader::_nIndiceScene = 0;
    Loader::_nPlayingVideos = 0;
    Loader::StartThread();
    _bRunning = true;
}

ELoader::~ELoader() { Stop(); }

void ELoader::Stop() {
    if (!_bRunning) return;
    Loader::CloseThread();
    _bRunning = false;
}
