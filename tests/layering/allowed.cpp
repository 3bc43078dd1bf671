// The control: a module above the mathematics module includes its public
// headers and the platform's. If this fails, the failures of the other
// targets here prove nothing.
#include "tqmathematics/tqgespiral.h"
#include "zrx/ge.h"

int layeringAllowed() { return static_cast<int>(sizeof(TqGeSpiral) + sizeof(ZcGePoint3d)); }
