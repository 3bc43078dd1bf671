#pragma once
// What other modules reach of the topographic plan module through plain
// functions: its managers and tree roots, and numbers formatted the way the
// working drawing's value templates prescribe. A non-zero flag asks for the
// form a user types (the prompt form), 0 for the displayed one. Without the
// template of a kind (a drawing without its settings) a text is empty.
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"

class TqStValue;
class TqTcEventLineTypeManager;
class TqTcObjectManager;
class TqTcStyleManager;
class ZcDbDatabase;

// Null while the module is not loaded.
TqTcEventLineTypeManager* tqtcEventLineTypeManagerPtr();
TqTcObjectManager* tqtcObjectManager();
TqTcStyleManager* tqtcStyleManager();
ZcDbObjectId tqtcObjectsRoot(ZcDbDatabase* database);
ZcDbObjectId tqtcStylesRoot(int styleType, ZcDbDatabase* database);
// The working drawing's template value of the kind; the drawing owns it.
TqStValue* tqtcSettingsValue(int kind);

CString tqtcDoubleToString(double x);
CString tqtcDistanceToString(double x, int prompt);
CString tqtcCoordinateToString(double x, int prompt);
CString tqtcElevationToString(double x, int prompt);
CString tqtcAngleToString(double x, int prompt);
CString tqtcDirectionToString(double x, int prompt);
CString tqtcAreaToString(double x, int prompt);
CString tqtcVolumeToString(double x, int prompt);
CString tqtcGradeToString(double x, int prompt);
CString tqtcPaperToString(double x, int prompt);
// "?????" for the no-value number -1e20.
CString tqtcOffsetToString(double x, int prompt);
// "?????" for -1e20; else in the station format while the general settings
// ask stations for distances, in the distance format otherwise (also when
// the drawing has no general settings).
CString tqtcStationToString(double x, int prompt);
CString tqtcValueToString(double x, int kind, int prompt);
// A prompt-form text read into `x` (left as it was when it is not read);
// non-zero on success.
int tqtcStringToValue(const CString& text, double& x, int kind);
CString tqtcIntegerToString(int n);
CString tqtcPoint2dToString(const ZcGePoint2d& point, int prompt);
CString tqtcPoint3dToString(const ZcGePoint3d& point, int prompt);
// The prompt form with the given precision; the template keeps its own.
CString tqtcAngleToStringEx(double x, int precision);
CString tqtcDistanceToStringEx(double x, int precision);
CString tqtcDoubleToStringEx(double x, int precision);
// The general settings' "UseStationFormatForDistance"; 0 without them.
int tqtcUseStationFormatForDistance();
