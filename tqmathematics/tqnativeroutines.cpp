/*
 * Hands every caller the same TqNativeRoutines object, built on the first call.
 */
#include "internal/tqnativeroutines.h"

TqNativeRoutines& tqNativeRoutines() {
    static TqNativeRoutines routines;
    return routines;
}
