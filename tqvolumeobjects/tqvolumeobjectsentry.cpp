// The volumes module's load routine and exported entry.
#include "tqvolumeobjects/tqvlobjectsapp.h"

TQBS_DEFINE_MODULE(TqVlObjectsApp, tqvlGetApplication)
