#pragma once
// Colours: the host's colour value, the palette and colour names.
#include "zrx/cm/zcmcolor.h"
#include "zrx/cm/zcmentitycolor.h"
