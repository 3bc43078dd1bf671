// The networks module's load routine and exported entry.
#include "tqnetworkobjects/tqntobjectsapp.h"

TQBS_DEFINE_MODULE(TqNtObjectsApp, tqntGetApplication)
