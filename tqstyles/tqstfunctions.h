#pragma once
// The style module's plain functions that every module calls: the document
// of a database, the data version of a drawing with the test whether this
// build can work with it, the drawing's settings and value templates, the
// rounding of elevations by the drawing's switches, elevations and grades,
// the roots of the drawing's object tree and questions about objects by id.
#include <cstdint>

#include "tqstyles/tqstsettingsdrawing.h"
#include "tqstyles/tqstvalue.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcApDocument;
class ZcDbDatabase;

// The first open document whose database is the given one, else the current
// document (null without one).
ZcApDocument* tqstGetDocument(const ZcDbDatabase* database);
// The integer of the record "DRAWING_VERSION" under the root "VELMORA"; -1
// for a null document, a missing root or record, or a record without data.
int tqstDrawingVersion(ZcApDocument* document);
// 1 when the version is neither -1 nor 1 and, read unsigned, at most 43
// (so every other negative version counts as too new); else 0.
int tqstIsDrawingValid(ZcApDocument* document);
// The same rule on a version number.
bool tqstIsDrawingVersionValid(int version);
// The drawing settings of the database's document (else of the current
// one), made on first use; null before the module is initialised and after
// it is unloaded.
TqStSettingsDrawing* tqstSettingsDrawing(const ZcDbDatabase* database = nullptr);

// ---- Values and the drawing's value templates

// A new value of the value-type code (0 integer to 11 station), its format
// applied when given (a format it refuses leaves the kind's defaults), then
// its name when given; null for every other code. The caller owns it.
TqStValue* tqstDefaultValue(int type, const wchar_t* name = nullptr,
                            const wchar_t* formatString = nullptr);
// The canonical format string of such a value; empty for a code without a kind.
CString tqstDefaultValueFormatString(int type, const wchar_t* name = nullptr,
                                     const wchar_t* formatString = nullptr);
// The drawing's template value of a code 0 to 12, named first when a name
// is given; owned by the drawing settings (callers clone it before changing
// it); null for other codes or without drawing settings.
TqStValue* tqstSettingsValue(int type, const ZcDbDatabase* database = nullptr,
                             const wchar_t* name = nullptr);

// ---- Rounding by the drawing's switches, elevations and grades

// The elevation to the drawing's profile precision when its elevation
// (grade) rounding is on, else unchanged. Without drawing settings the
// defaults apply: both switches on, two decimals.
double tqstRoundProfileElevation(double elevation, ZcDbDatabase* database = nullptr);
double tqstRoundSectionElevation(double elevation, ZcDbDatabase* database = nullptr);
double tqstRoundProfileGradeElevation(double elevation, ZcDbDatabase* database = nullptr);
double tqstRoundSectionGradeElevation(double elevation, ZcDbDatabase* database = nullptr);
// The precision grades are computed with; -1 (no rounding) when that
// rounding is off.
int tqstRoundProfileGradePrecision(ZcDbDatabase* database = nullptr);
int tqstUpdateDrawingOnRegenAll(ZcDbDatabase* database = nullptr);
// Half away from zero to `precision` decimals (a remainder short of half a
// step by at most 1e-10 counts as half). Infinities and negative precisions
// come back unchanged, 0 as 0 and NaN as NaN.
double tqstRoundPrec(double value, int precision);
// (elevation - startElevation) / |length|; 0 for a zero length.
double tqgeElevationToGrade(double length, double elevation, double startElevation);
// |length| × grade + startElevation; the start elevation for a zero length.
double tqgeGradeToElevation(double length, double grade, double startElevation);
// Linear in the plan distance from start (neither projected nor clamped);
// -1e20 when start and end coincide in plan.
double tqgeInterpolateElevation(const ZcGePoint3d& start, const ZcGePoint3d& end,
                                const ZcGePoint2d& point);

// ---- The tree roots and questions about objects

// The nodes "Objects", "Documents" and "Styles" of the drawing's root; the
// null id without the root or the entry.
ZcDbObjectId tqstGetObjectsRoot(ZcDbDatabase* database);
ZcDbObjectId tqstGetDocumentsRoot(ZcDbDatabase* database);
ZcDbObjectId tqstGetStylesRoot(ZcDbDatabase* database);
// An id whose value is exactly the integer; nothing is looked up.
ZcDbObjectId tqstObjectIdFromOldId(std::int64_t oldId);
// The record's name; an empty name when the id is no such record or cannot
// be opened (an erased layer, a purged style), with the status through
// `status` when given.
CString tqstGetLayerName(const ZcDbObjectId& layerId, Zcad::ErrorStatus* status = nullptr);
CString tqstGetTextStyleName(const ZcDbObjectId& textStyleId, Zcad::ErrorStatus* status = nullptr);
// A style's name or a styled entity's or curve's name; "<НЕТ ЗНАЧЕНИЯ>" for
// anything else and for an id that cannot be opened.
CString tqstGetObjectName(const ZcDbObjectId& id);
// The styled entity's (or curve's) flag; false for other objects, true for
// an id that cannot be opened.
bool tqstIsErasedFromProject(const ZcDbObjectId& id);
bool tqstIsDrawingOnlyObject(const ZcDbObjectId& id);
// The expression storage serving a tree node (its own), a label style (its
// owner node's) or the storage itself; the null id otherwise. The classes
// are matched exactly.
ZcDbObjectId tqstGetExpressionStorageId(const ZcDbObjectId& id);
