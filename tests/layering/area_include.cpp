// A module's header through the area folder it lives in: areas are the
// module's own order, not part of its include path, so this must not compile.
#include "tqstyles/labels/tqdblabel.h"
