#include "game/scene/ThreadLoaderGlobals.h"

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
KLock Loader::_csSoundQueue;
KLock Loader::_csEmitterQueue;
KLock g_EmitterBankLock;
