/*
 * Gives the payload base's virtual destructor its one out-of-line definition.
 */
#include "tqtopoplanobjects/ctpdatabase.h"

CTpDataBase::~CTpDataBase() = default;
