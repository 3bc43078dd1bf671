// The corridors module's load routine and exported entry.
#include "tqcorridorobjects/tqcrobjectsapp.h"

TQBS_DEFINE_MODULE(TqCrObjectsApp, tqcrGetApplication)
