// The objects module's load routine and exported entry.
#include "tqobjects/tqobobjectsapp.h"
#include "tqutilities/tqutoutputscale.h"

// The output-scale callback lives in this library: the utility module must
// not keep it once the library is gone.
TQBS_DEFINE_MODULE(
    TqObObjectsApp, tqobApplication,
    .beforeDetach = [](HINSTANCE) { tqutSetGetOutputScaleFunc(nullptr); })
