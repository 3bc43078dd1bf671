// The geology module's load routine and exported entry.
#include "tqgeologyobjects/tqgoobjectsapp.h"

TQBS_DEFINE_MODULE(TqGoObjectsApp, tqgoGetApplication)
