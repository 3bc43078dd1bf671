/*
 * Defines the shared tolerance, initialised at compile time, before dynamic initialisers run.
 */
#include "zrx/ge/zcgecontext.h"

constinit ZcGeTol ZcGeContext::gTol;
