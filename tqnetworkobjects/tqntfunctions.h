#pragma once
// The networks module's plain functions for outside command modules: the
// hooks they install for the network's grips. Every hook starts unset; a
// network calls none that is unset and does without it.
#include "tqnetworkobjects/tqdbnet.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/ge/zcgepoint2d.h"

// The ground elevation at a plan point: not 0 when `elevation` holds it. The
// network passes 1 as the flag.
using TqNtElevationAtPointFunc = int (*)(ZcGePoint2d point, double& elevation, int flag);
// How a dragged vertex of the named network is fixed: not 0 when `type`
// holds the rule (it is 0 on entry).
using TqNtGripFixTypeGetFunc = int (*)(const CString& netName, TqDbNet::GripFixType& type);

// The right-click handler every network vertex grip gets (null: none).
void tqntSetRtClkHandler(GripRtClkHandler handler);
GripRtClkHandler tqntRtClkHandler();
void tqntSetElevationAtPointPtr(TqNtElevationAtPointFunc function);
TqNtElevationAtPointFunc tqntElevationAtPointPtr();
void tqntSetGripFixTypeGetFunc(TqNtGripFixTypeGetFunc function);
TqNtGripFixTypeGetFunc tqntGripFixTypeGetFunc();
