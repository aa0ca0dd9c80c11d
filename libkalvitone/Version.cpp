// The library's version at run time.

#include "kalvitone/kalvitone.h"

extern "C" const char* kvt_version(void) { return KVT_VERSION; }
