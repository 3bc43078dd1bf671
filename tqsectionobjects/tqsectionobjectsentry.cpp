// The sections module's load routine and exported entry.
#include "tqsectionobjects/tqscobjectsapp.h"

TQBS_DEFINE_MODULE(TqScObjectsApp, tqscGetApplication)
