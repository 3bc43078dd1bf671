// The profiles module's load routine and exported entry.
#include "tqprofileobjects/tqpfobjectsapp.h"

TQBS_DEFINE_MODULE(TqPfObjectsApp, tqpfGetApplication)
