// The topographic plan module's load routine and exported entry.
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"

TQBS_DEFINE_MODULE(TqTopoPlanObjectsApp, tqtcGetObjectApp)
