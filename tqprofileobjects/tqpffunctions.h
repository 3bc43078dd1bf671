#pragma once
// The profiles module's exported functions: its style manager and style
// roots, the switches and callbacks of its reactor, the geology modules'
// hooks, values typed and read by the working drawing's formats, and
// conversions between drawing points and (station, elevation) in a profile
// view. None keeps state of its own.
#include "tqprofileobjects/tqpfobjectsapp.h"
#include "tqprofileobjects/tqpfreactorswitches.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge.h"

class TqPfStyleManager;
class TqStValue;
class ZcDbDatabase;
class ZcDbEntity;

// ---- Style manager, settings and style roots
// The application's style manager; null while the module is not loaded.
TqPfStyleManager* tqpfStyleManager();
// The working drawing's value template of the kind; null without one.
TqStValue* tqpfSettingsValue(int kind);
ZcDbObjectId tqpfStylesRoot(int kind, ZcDbDatabase* database);
ZcDbObjectId tqpfProfileStylesRoot(ZcDbDatabase* database);
ZcDbObjectId tqpfViewStylesRoot(ZcDbDatabase* database);

// ---- Reactor hooks (null removes a callback); the switches are in
// tqpfreactorswitches.h.
void tqpfSetProfileRactorModifiedFunc(TqPfObjectsApp::ProfileModifiedFunc func);
void tqpfSetProfileRactorErasedFunc(TqPfObjectsApp::ProfileErasedFunc func);

// ---- Geology hooks
void tqpfSetProfileGetGeologyElementNameFunc(TqPfObjectsApp::GeologyElementNameFunc func);
// Profile views ask it when they find their elevation range.
void tqpfSetProfileGetGeologySectionBorderFunc(TqPfObjectsApp::GeologySectionBorderFunc func);
void tqpfSetProfileGetGeologyProfileByViewFunc(TqPfObjectsApp::GeologyProfileByViewFunc func);
// The installed function's name of the geological element at the point of
// the view (profile or section view); empty until one is installed.
CString tqpfGeologyElementNameByPointForSection(const ZcDbObjectId& geologyData,
                                                const ZcGePoint2d& point, ZcDbEntity* view);

// ---- Values as texts, by the working drawing's templates. With `prompt`
// not 0 the prompt (editing) form, else the display form; the plain number
// is always typed in its prompt form. Empty without a template.
CString tqpfIntegerToString(int value);
CString tqpfDoubleToString(double value);
CString tqpfDistanceToString(double value, int prompt);
CString tqpfCoordinateToString(double value, int prompt);
CString tqpfElevationToString(double value, int prompt);
CString tqpfAngleToString(double value, int prompt);
CString tqpfDirectionToString(double value, int prompt);
CString tqpfAreaToString(double value, int prompt);
CString tqpfVolumeToString(double value, int prompt);
CString tqpfGradeToString(double value, int prompt);
CString tqpfPaperToString(double value, int prompt);
// Texts read back: non-zero on success; "." is the unset integer
// 0x80000000. 0 without a template.
int tqpfStringToInteger(const CString& text, int& value);
int tqpfStringToDouble(const CString& text, double& value);
int tqpfStringToDistance(const CString& text, double& value);
int tqpfStringToCoordinate(const CString& text, double& value);
int tqpfStringToElevation(const CString& text, double& value);
int tqpfStringToAngle(const CString& text, double& value);
int tqpfStringToDirection(const CString& text, double& value);
int tqpfStringToArea(const CString& text, double& value);
int tqpfStringToVolume(const CString& text, double& value);
int tqpfStringToGrade(const CString& text, double& value);
int tqpfStringToPaper(const CString& text, double& value);

// ---- Profile view transforms. Each opens the view for read; a view that
// does not open gives the origin, or the zero vector.
// The drawing point of a (station, elevation) point, fault sub-views
// followed.
ZcGePoint3d tqpfGetAcadPoint(const ZcGePoint2d& stationElevation, const ZcDbObjectId& viewId);
// The (station, elevation) of a drawing point, fault sub-views followed.
ZcGePoint2d tqpfGetStElPoint(const ZcGePoint3d& point, const ZcDbObjectId& viewId);
// The drawing vector of a (station, elevation) change, without faults; not
// normalised.
ZcGeVector3d tqpfGetAcadVector(const ZcGeVector2d& vector, const ZcDbObjectId& viewId);
// The (station, elevation) change of a drawing vector, without faults.
ZcGeVector2d tqpfGetStElVector(const ZcGeVector3d& vector, const ZcDbObjectId& viewId);
