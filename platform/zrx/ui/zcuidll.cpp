/*
 * Defines a start-up call that does nothing, however often it runs.
 */
#include "zrx/ui/zcuidll.h"

void InitZcUiDLL() {}
