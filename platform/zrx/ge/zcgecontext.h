#pragma once
// The process-wide geometry context. gTol lives once in the platform library,
// so every module sees the same value; a caller that changes it must restore it.
#include "zrx/ge/zcgetol.h"

struct ZcGeContext {
    static ZcGeTol gTol;
};
