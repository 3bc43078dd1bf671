#pragma once
// The networks module's exported functions: the hooks outside command
// modules install for the network's grips, the module's managers and style
// roots, its value formatters and the texts they make, and the two reactor
// switches. Every hook starts unset; a network calls none that is unset and
// does without it.
#include "com/variant.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbtabledatanetworkwell.h"
#include "tqnetworkobjects/tqntglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"

class TqNtObjectManager;
class TqNtStyleManager;
class TqStValue;
class ZcDbDatabase;

// The ground elevation at a plan point: not 0 when `elevation` holds it. The
// network passes 1 as the flag.
using TqNtElevationAtPointFunc = int (*)(ZcGePoint2d point, double& elevation, int flag);
// How a dragged vertex of the named network is fixed: not 0 when `type`
// holds the rule (it is 0 on entry).
using TqNtGripFixTypeGetFunc = int (*)(const CString& netName, TqDbNet::GripFixType& type);
// Stored for outside modules; nothing in the module calls it.
using TqNtGripFixTypeSetFunc = int (*)(const CString& netName, TqDbNet::GripFixType type);

// ---- Hooks
// The right-click handler every network vertex grip gets (null: none).
void tqntSetRtClkHandler(GripRtClkHandler handler);
GripRtClkHandler tqntRtClkHandler();
void tqntSetElevationAtPointPtr(TqNtElevationAtPointFunc function);
TqNtElevationAtPointFunc tqntElevationAtPointPtr();
void tqntSetGripFixTypeGetFunc(TqNtGripFixTypeGetFunc function);
TqNtGripFixTypeGetFunc tqntGripFixTypeGetFunc();
void tqntSetGripFixTypeSetFunc(TqNtGripFixTypeSetFunc function);
TqNtGripFixTypeSetFunc tqntGripFixTypeSetFunc();
// The well table's only source of rows (null: none, and no well table builds).
void tqntSetTableDataWellGetItemInfoFunc(TqDbTableDataNetworkWell::GetItemInfoFunc function);

// ---- Managers and roots
// The standard trench table style of kind 0 (runs), 1 (pits) or 2 (summary)
// in the working drawing; the null id for any other kind or a drawing
// without the networks' style tree.
ZcDbObjectId tqntGetNetTrenchTableStyle(int kind);
// The null id: the module keeps no object root.
ZcDbObjectId tqntObjectsRoot();
TqNtObjectManager* tqntObjectManager();
TqNtStyleManager* tqntStyleManager();
ZcDbObjectId tqntStylesRoot(TqNt::StyleType type, ZcDbDatabase* database);

// ---- Values. Code 0 integer, 1 string, 2 double, 3 distance, 4 coordinate,
// 5 elevation, 6 angle, 7 direction, 8 area, 9 volume, 10 grade, 11 station,
// 12 paper: the module's live formatter; null for any other code.
TqStValue* tqntSettingsValue(int code);
// By the double formatter's prompt text.
CString tqntDoubleToString(double value);
// Prompt not 0: the formatter's prompt text; 0: its display text.
CString tqntDistanceToString(double value, int prompt);
CString tqntDirectionToString(double value, int prompt);
CString tqntAreaToString(double value, int prompt);
CString tqntVolumeToString(double value, int prompt);
CString tqntPaperToString(double value, int prompt);
// "?????" for the unset value (-1e20).
CString tqntOffsetToString(double value, int prompt);
CString tqntStationToString(double value, int prompt);
CString tqntVariantToString(const VARIANT& value);
// The plain decimal text; "." for the unset integer.
CString tqntIntegerToString(int value);
// By a copy of the distance formatter in millimetres with one decimal; the
// module's formatter keeps its unit and precision.
CString tqntDistanceInMillimeterToString(double value);
int tqntStringToDistanceInMillimeter(const CString& text, double& value);
// The distance's (double's) prompt text with the precision given for the
// call only.
CString tqntDistanceToStringEx(double value, int precision);
CString tqntDoubleToStringEx(double value, int precision);

// ---- Reactor switches, both on at load
bool tqntIsNetworkRactorActive();
void tqntSetNetworkRactorActive(bool on);
bool tqntIsNetworkLabelRactorActive();
void tqntSetNetworkLabelRactorActive(bool on);
