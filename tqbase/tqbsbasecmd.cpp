#include "tqbase/tqbsbasecmd.h"
