#pragma once
// The viewports of the current layout, as the host lists them.
#include "zrx/db/zdbresbuf.h"

// One group per viewport: RTLB, its number (RTSHORT), the lower-left and
// upper-right corners in the screen's 0..1 coordinates (RTPOINT), RTLE. In
// model space (TILEMODE 1) the one model viewport is number 2; in a paper
// layout the sheet is 1 and the viewports follow. The caller releases the
// list with zcutRelRb. RTERROR without a working drawing.
int zcedVports(resbuf** vlist);
