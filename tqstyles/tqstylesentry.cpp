// The style module's load routine and exported entry.
#include "tqstyles/tqststylesapp.h"

TQBS_DEFINE_MODULE(TqStStylesApp, tqstApplication)
