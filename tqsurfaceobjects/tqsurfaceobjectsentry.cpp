// The surface module's load routine and exported entry.
#include "tqsurfaceobjects/tqsfobjectsapp.h"

TQBS_DEFINE_MODULE(TqSfObjectsApp, tqsfGetApplication)
