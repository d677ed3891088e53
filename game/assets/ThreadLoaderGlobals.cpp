#include "game/assets/ThreadLoaderGlobals.h"

// Definitions in start-up order; exit tears them down in the reverse order.
KLock Loader::_csFile;
KLock g_ImageBankLock;
KLock g_MusicBankLock;
KLock g_SoundBankLock;
KLock g_SoundObjectLock;
KLock g_EmitterBankLock;
