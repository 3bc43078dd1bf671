#pragma once
// The corridors module's exported functions: its managers, the registry of
// subassembly calculators outside modules register by class name, erasing,
// the value formatters and parsers by the formats of the drawing's corridor
// settings, the two hooks outside modules install, and the settings.
//
// A drawing without corridor settings (none yet, or one that does not open)
// formats and parses by each value kind's default format; the first such
// call in a drawing says so on the command line.
#include "wincore/cstring.h"
#include "zrx/db/zdbenums.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/rx/zcarray.h"

class TqCrObjectManager;
class TqCrStyleManager;
class TqCrSubassembly;
class TqDbSettingsCorridor;
class ZcGePolyline2d;

// The surface along a section's plan line: appends new ZcGePolyline3d and
// ZcGePolyline2d objects pairwise; not 0 when the surface was found. The
// caller owns the curves appended (whatever the answer) and deletes them
// after reading.
using TqCrGetSurfaceSectionFunc = int (*)(const CString& surfaceName, ZcGePolyline2d* planLine,
                                          ZcArray<void*>& polylines3d, ZcArray<void*>& polylines2d);
// An event reported to the user by an outside module: its type (the module
// reports 2), a title, two message texts, a point or null and an object.
using TqCrRiseEventFunc = void (*)(int type, const CString& first, const CString& second,
                                   const CString& third, ZcGePoint2d* point,
                                   const ZcDbObjectId& id);

// ---- Managers (null while the module has none)
TqCrStyleManager* tqcrStyleManager();
TqCrObjectManager* tqcrObjectManager();

// ---- Calculator registry
// Takes over the calculator under its class name (nothing for null); one
// already stored under that name is deleted, unless it is this very one.
void tqcrRegisterSubassemblyBaseClass(TqCrSubassembly* calculator);
// Deletes every registered calculator.
void tqcrUnregisterSubassemblyBaseClasses();
// By exact class name; null when none is registered under it.
TqCrSubassembly* tqcrSubassemblyBaseClass(const CString& className);
// By position in the registry's own order; null outside 0..count-1.
TqCrSubassembly* tqcrSubassemblyBaseClass(int index);
int tqcrSubassembliesRegisteredCount();

// ---- Erasing
// Erases the entity with the objects module's erase switch on, and puts the
// switch back as it was; 1 when the entity was erased.
int tqcrEraseEntity(const ZcDbObjectId& id);

// ---- Formatting; a non-zero prompt chooses the prompt form
// The missing integer 0x80000000 gives "." without looking at the settings.
CString tqcrIntegerToString(int value);
CString tqcrDoubleToString(double value);
// A format given is used in place of the settings'.
CString tqcrDistanceToString(double value, int prompt, CString format);
CString tqcrCoordinateToString(double value, int prompt);
CString tqcrElevationToString(double value, int prompt);
CString tqcrAngleToString(double value, int prompt);
CString tqcrDirectionToString(double value, int prompt);
CString tqcrAreaToString(double value, int prompt);
CString tqcrVolumeToString(double value, int prompt);
// Grades and slopes beyond 1e20 show as unset and those within the
// point tolerance of 0 as 0.
CString tqcrGradeToString(double value, int prompt);
CString tqcrSlopeToString(double value, int prompt);

// ---- Parsing; not 0 when the text was understood
int tqcrStringToDouble(const CString& text, double& value);
int tqcrStringToInteger(const CString& text, int& value);
int tqcrStringToDistance(const CString& text, double& value);
int tqcrStringToCoordinate(const CString& text, double& value);
int tqcrStringToElevation(const CString& text, double& value);
int tqcrStringToAngle(const CString& text, double& value);
int tqcrStringToDirection(const CString& text, double& value);
int tqcrStringToArea(const CString& text, double& value);
int tqcrStringToVolume(const CString& text, double& value);
int tqcrStringToGrade(const CString& text, double& value);
int tqcrStringToSlope(const CString& text, double& value);

// ---- Hooks (a null function empties the slot)
void tqcrSetCorridorGetSurfaceSectionFunc(TqCrGetSurfaceSectionFunc function);
// The installed function's answer; 0, the arrays untouched, without one.
int tqcrGetSurfaceSectionPtr(const CString& surfaceName, ZcGePolyline2d* planLine,
                             ZcArray<void*>& polylines3d, ZcArray<void*>& polylines2d);
void tqcrSetRiseEventFunc(TqCrRiseEventFunc function);

// ---- Settings
// The working database's corridor settings open in the mode (the caller
// closes them), or null.
TqDbSettingsCorridor* tqcrOpenCorridorSettings(ZcDb::OpenMode mode);
// Whether design sections follow edits of their assemblies; 0 without
// settings.
int tqcrUseAutomaticalUpdate();
