#include "game/assets/ThreadLoaderGlobals.h"

// Definitions in start-up order; exit tears them down in the reverse order.
KLock Loader::_csFile;
KLock g_ImageBankLock;
KLock g_MusicBankLock;
KLock g_SoundBankLock;
KLock g_SoundObjectLock;
KLock Loader::_csImageUrgent;
KLock Loader::_csSoundUrgent;
KLock Loader::_csSceneQueue;
std::list<std::string> Loader::_lstSceneQueue;
std::string Loader::_strPreloadScene;
KLock Loader::_csImageQueue;
ELoaderQueue<EImageBank> Loader::_lstImageQueue;
KLock Loader::_csSoundQueue;
ELoaderQueue<ESoundBank> Loader::_lstSoundQueue;
KLock Loader::_csEmitterQueue;
ELoaderQueue<EEmitterBankEntry> Loader::_lstEmitterQueue;
KLock g_EmitterBankLock;

// Plain data: zero before any initialiser runs.
KThread* Loader::_lpImageThread = nullptr;
KThread* Loader::_lpSoundThread = nullptr;
KThread* Loader::_lpEmitterThread = nullptr;
std::atomic<bool> Loader::_bStop{false};
std::atomic<bool> Loader::_bStarted{false};
std::atomic<int> Loader::_nIndiceScene{0};
std::atomic<int> Loader::_nPlayingVideos{0};
std::atomic<bool> Loader::_bImagePreloadCleanup{false};
std::atomic<bool> Loader::_bSoundPreloadCleanup{false};
bool Loader::_bPriorityPreload = false;
