// A module above the mathematics module that includes the numeric library's
// headers: must not compile, since the numeric library is a private
// dependency of the mathematics module.
#include "tqmathematicsnative/tqmathematicsnative.h"

int layeringPrivateInclude() { return 0; }
