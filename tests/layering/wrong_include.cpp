// Host stand-in code that reaches up into a module: must not compile, because
// the host stand-in sees only the platform's public headers.
#include "tqmathematics/tqgespiral.h"

int layeringWrongInclude() { return static_cast<int>(sizeof(TqGeSpiral)); }
