/*
 * Supplies the run-time class data that the edit's DECLARE_DYNAMIC declares.
 */
#include "zrx/ui/zcuiedit.h"

IMPLEMENT_DYNAMIC(CZcUiEdit, CZdUiEdit)
