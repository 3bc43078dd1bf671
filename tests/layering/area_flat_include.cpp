// The same header by the module's name alone, as every includer writes it.
#include "tqstyles/tqdblabel.h"
