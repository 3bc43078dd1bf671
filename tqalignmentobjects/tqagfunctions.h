#pragma once
// The alignments module's plain functions for other modules: its managers,
// numbers, angles and points as texts by the working drawing's formats, an
// offset read back, the roots of its trees, and the setters through which
// the profiles module and outside command modules install their hooks and
// switch the module's reactor. The station texts are in tqagstationtexts.h.
#include "com/colevariant.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqagobjectsapp.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"

class TqAgObjectManager;
class TqAgStyleManager;
class TqAgTableSuperElevationManager;
class TqStValue;
class ZcDbDatabase;

// The application's managers; null while the module is not attached.
TqAgObjectManager* tqagObjectManager();
TqAgStyleManager* tqagStyleManager();
TqAgTableSuperElevationManager* tqagTableSuperElevationManager();
// The working drawing's template value of a value type (2 double … 11
// station, 12 paper distance), used in place; null without one.
TqStValue* tqagSettingsValue(int type);

// A number as text by the template of its type: with `prompt` non-zero the
// input form, else the display form. Without a template (no drawing
// settings) the empty text.
CString tqagDoubleToString(double value);  // always the input form
CString tqagDistanceToString(double value, int prompt);
CString tqagCoordinateToString(double value, int prompt);
CString tqagElevationToString(double value, int prompt);
CString tqagAngleToString(double value, int prompt);
CString tqagDirectionToString(double value, int prompt);
CString tqagAreaToString(double value, int prompt);
CString tqagVolumeToString(double value, int prompt);
CString tqagGradeToString(double value, int prompt);
// As a distance; "?????" for the unset -1e20.
CString tqagOffsetToString(double value, int prompt);
CString tqagPaperToString(double value, int prompt);
CString tqagVariantToString(const COleVariant& value);
// The plain decimal text.
CString tqagIntegerToString(int value);
// "X: …, Y: …" by the coordinate format; Z by the elevation format.
CString tqagPoint2dToString(const ZcGePoint2d& point, int prompt);
CString tqagPoint3dToString(const ZcGePoint3d& point, int prompt);
// Non-zero when the text was read into `value` by the distance template.
int tqagStringToOffset(const CString& text, double& value);

// Roots of the module's trees; the null id when missing.
ZcDbObjectId tqagModuleStylesRoot(ZcDbDatabase* database);
ZcDbObjectId tqagStylesRoot(TqAg::StyleType type, ZcDbDatabase* database);
ZcDbObjectId tqagAlignmentStylesRoot(ZcDbDatabase* database);
// The active project's "Alignment_Root"; null without an active project.
ZcDbObjectId tqagAlignmentObjectsRoot(ZcDbDatabase* database);

// Hooks: each setter replaces the hook (null clears it); the append
// functions add at the end, duplicates and null included. Nothing happens
// while the module is not attached.
void tqagSetRiseEventFunc(TqAgObjectsApp::RiseEventFunc func);
void tqagSetAlignmentRactorActive(bool active);
void tqagAppendAlignmentRactorModifiedFunc(TqAgObjectsApp::ModifiedFunc func);
void tqagAppendAlignmentRactorErasedFunc(TqAgObjectsApp::ErasedFunc func);
void tqagSetAlignmentGetProfileDataAtStationFunc(TqAgObjectsApp::ProfileDataAtStationFunc func);
void tqagSetAlignmentGetProfileSegmentAtStationFunc(
    TqAgObjectsApp::ProfileSegmentAtStationFunc func);
void tqagSetAlignmentGetProfileDataVGPFunc(TqAgObjectsApp::ProfileStationsFunc func);
void tqagSetAlignmentGetProfileDataExtremumFunc(TqAgObjectsApp::ProfileStationsFunc func);
void tqagSetAlignmentGetProfileDataPVIFunc(TqAgObjectsApp::ProfileDataPVIFunc func);
void tqagSetAlignmentGetProfileErrorDataFunc(TqAgObjectsApp::ProfileErrorDataFunc func);
void tqagSetAlignmentGetBorderErrorDataFunc(TqAgObjectsApp::BorderErrorDataFunc func);
void tqagSetAlignmentSubEraseFunc(TqAgObjectsApp::SubEraseFunc func);
// Always 0; kept for outside callers.
int tqagIsAlignmentExist();
