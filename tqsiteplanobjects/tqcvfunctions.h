#pragma once
// The site-plan module's exported functions: numbers formatted by the
// working drawing's value templates, and the module's managers and roots.
// "prompt" nonzero formats for prompts, zero for display.
#include "com/colevariant.h"
#include "tqsiteplanobjects/tqcvglobals.h"
#include "tqstyles/tqstvaluetypes.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"

class TqCvObjectManager;
class TqCvStyleManager;
class TqStValue;
class ZcDbDatabase;

CString tqcvDoubleToString(double value);
CString tqcvDistanceToString(double value, int prompt);
CString tqcvCoordinateToString(double value, int prompt);
CString tqcvElevationToString(double value, int prompt);
CString tqcvAngleToString(double value, int prompt);
CString tqcvDirectionToString(double value, int prompt);
CString tqcvAreaToString(double value, int prompt);
CString tqcvVolumeToString(double value, int prompt);
CString tqcvGradeToString(double value, int prompt);
CString tqcvPaperToString(double value, int prompt);
// The unset number (exactly -1e20) gives "?????".
CString tqcvOffsetToString(double value, int prompt);
// The unset number gives "?????"; others in the station format when the
// settings ask for it, else in the distance format.
CString tqcvStationToString(double value, int prompt);
// With the given precision for the duration of the call; the drawing's
// template keeps its own precision afterwards.
CString tqcvAngleToStringEx(double value, TqSt::PrecisionType precision);
CString tqcvDistanceToStringEx(double value, TqSt::PrecisionType precision);
CString tqcvDoubleToStringEx(double value, TqSt::PrecisionType precision);
CString tqcvIntegerToString(int value);
CString tqcvVariantToString(const COleVariant& value);
CString tqcvPoint2dToString(const ZcGePoint2d& point, int prompt);
CString tqcvPoint3dToString(const ZcGePoint3d& point, int prompt);
// The working drawing's template value of the kind; null without settings.
TqStValue* tqcvSettingsValue(TqSt::ValueType type);
// The settings' switch; 0 (the distance format) when the working drawing has
// no site-plan settings, which is reported once per call.
int tqcvUseStationFormatForDistance();

ZcDbObjectId tqcvObjectsRoot(ZcDbDatabase* database);
TqCvObjectManager* tqcvObjectManager();
ZcDbObjectId tqcvStylesRoot(TqCv::StyleType type, ZcDbDatabase* database);
TqCvStyleManager* tqcvStyleManager();
