#pragma once
// The geology module's helpers over the host's drawing, and the texts and
// number forms its objects show.
#include "tqgeologyobjects/tqgoobjectsapp.h"
#include "tqstyles/tqstvalueangle.h"
#include "tqstyles/tqstvaluearea.h"
#include "tqstyles/tqstvaluecoordinate.h"
#include "tqstyles/tqstvaluedirection.h"
#include "tqstyles/tqstvaluedistance.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqstyles/tqstvalueelevation.h"
#include "tqstyles/tqstvaluegrade.h"
#include "tqstyles/tqstvalueinteger.h"
#include "tqstyles/tqstvaluepaper.h"
#include "tqstyles/tqstvaluestation.h"
#include "tqstyles/tqstvaluevolume.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/rx/zcarray.h"

class TqDbGeologyElement;
class TqGoObjectManager;
class TqGoStyleManager;
class TqStValue;
class ZcCmColor;
class ZcDbDatabase;
class ZcGiWorldDraw;

// Every entity of the current drawing with the DXF name, in all spaces, in
// the host's selection order; empty when nothing is found.
ZcDbObjectIdArray selectGeologyByDxf(const wchar_t* dxfName);

// The texts of the working kinds (0 to 37), the consistencies (0 to 6) and
// the sample kinds (0 to 2); "Неизвестно" for any other code.
CString tqgoBoreholeTypeString(int type);
CString tqgoConsistencyTypeString(int type);
CString tqgoProbeTypeString(int type);

// The sorted lists of the type texts: the codes -1 (Неизвестно) to 37, -1 to
// 6 and 0 to 2, ordered by their texts without regard to case (the code
// points after case folding). Both arrays are emptied first.
void tqgoGetBoreholeTypeNameSorted(ZcArray<CString>& names, ZcArray<int>& codes);
void tqgoGetConsistencyTypeNameSorted(ZcArray<CString>& names, ZcArray<int>& codes);
void tqgoGetProbeTypeNameSorted(ZcArray<CString>& names, ZcArray<int>& codes);

// The managers of the loaded module; null while it is not loaded.
TqGoStyleManager* tqgoStyleManager();
TqGoObjectManager* tqgoObjectManager();

// The default format of a value kind as a new drawing's settings take it:
// elevations take the distance kind's, paper lengths the plain number's.
CString tqgoDefaultValueFormat(TqSt::ValueType type);

// Numbers as text with the formats of the working drawing's geology
// settings: the prompt form (the text offered for editing) with a nonzero
// flag, the display form with 0. A drawing without the settings is reported
// to the host and the kind's default format serves.
CString tqgoIntegerToString(int value);
CString tqgoDoubleToString(double value);
CString tqgoDistanceToString(double value, int prompt);
CString tqgoCoordinateToString(double value, int prompt);
CString tqgoElevationToString(double value, int prompt);
CString tqgoAngleToString(double value, int prompt);
CString tqgoDirectionToString(double value, int prompt);
CString tqgoAreaToString(double value, int prompt);
CString tqgoVolumeToString(double value, int prompt);
CString tqgoGradeToString(double value, int prompt);
CString tqgoPaperToString(double value, int prompt);
// The value object is not consulted: the settings' station format serves.
CString tqgoStationToString(double value, int prompt, const TqStValue* format);

// Texts read with the same formats; nonzero when understood.
int tqgoStringToInteger(const CString& text, int& value);
int tqgoStringToDouble(const CString& text, double& value);
int tqgoStringToDistance(const CString& text, double& value);
int tqgoStringToCoordinate(const CString& text, double& value);
int tqgoStringToElevation(const CString& text, double& value);
int tqgoStringToAngle(const CString& text, double& value);
int tqgoStringToDirection(const CString& text, double& value);
int tqgoStringToArea(const CString& text, double& value);
int tqgoStringToVolume(const CString& text, double& value);
int tqgoStringToGrade(const CString& text, double& value);
int tqgoStringToPaper(const CString& text, double& value);
int tqgoStringToStation(const CString& text, double& value);

// Value objects with the formats of the given drawing's geology settings.
TqStValueInteger tqgoSettingsValueInteger(ZcDbDatabase* database);
TqStValueDouble tqgoSettingsValueDouble(ZcDbDatabase* database);
TqStValueDistance tqgoSettingsValueDistance(ZcDbDatabase* database);
TqStValueCoordinate tqgoSettingsValueCoordinate(ZcDbDatabase* database);
TqStValueElevation tqgoSettingsValueElevation(ZcDbDatabase* database);
TqStValueAngle tqgoSettingsValueAngle(ZcDbDatabase* database);
TqStValueDirection tqgoSettingsValueDirection(ZcDbDatabase* database);
TqStValueArea tqgoSettingsValueArea(ZcDbDatabase* database);
TqStValueVolume tqgoSettingsValueVolume(ZcDbDatabase* database);
TqStValueGrade tqgoSettingsValueGrade(ZcDbDatabase* database);
TqStValuePaper tqgoSettingsValuePaper(ZcDbDatabase* database);
TqStValueStation tqgoSettingsValueStation(ZcDbDatabase* database);

// The outside command modules' callbacks (null removes one) and the two
// reactor switches.
void tqgoSetGeologyGetSampleLineProfileBySurfaceFunc(
    TqGoObjectsApp::SampleLineProfileBySurfaceFunc func);
void tqgoSetGeologyUpdateBoreholeFormFunc(TqGoObjectsApp::ObjectChangedFunc func);
void tqgoSetGeologyUpdateProfileListSampleLineForm(TqGoObjectsApp::ObjectChangedFunc func);
void tqgoSetRactorActive(bool active);
void tqgoSetSectionRactorActive(bool active);

// The colours of an element's main and inclusion hatches and its background
// by its style's colour sources; a colour the style does not determine keeps
// what the caller put there. 1 when the style opened, 0 for a null element or
// a style that does not open (no colour changed then).
int tqgoGetElementColors(const TqDbGeologyElement* element, ZcCmColor* hatchMain,
                         ZcCmColor* hatchInclude, ZcCmColor* background, ZcGiWorldDraw* context);
