/*
 * Registers the arc kind for archives; its behaviour is inherited.
 */
#include "tqmathematics/tqgepolyline2dwitharc.h"

#include "tqmathematics/tqgerecords.h"

TQ_IMPLEMENT_SERIAL(TqGePolyline2dWithArc, TqGePolyline2d, tqmath::kRecordSchema)
