#pragma once
// The sections module's exported functions, through which outside command
// modules and the corridor, geology and volume modules reach its style
// manager and style tree, switch its reactor's handling off and on, install
// their callbacks, format numbers by the working drawing's settings and ask
// the question shown before one of its objects is erased. All of them work
// on the module's one application object; none keeps state of its own.
#include "tqsectionobjects/tqscglobals.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqScStyleManager;
class TqStValue;
class ZcDbDatabase;
class ZcDbObject;

// ---- The style manager; null while the module is not loaded.
TqScStyleManager* tqscStyleManager();

// ---- Reactor switches. A getter answers true while the module is not
// loaded; a setter then does nothing.
bool tqscIsLineRactorActive();
void tqscSetLineRactorActive(bool active);
bool tqscIsSectionRactorActive();
void tqscSetSectionRactorActive(bool active);
bool tqscIsSourceRactorActive();
void tqscSetSourceRactorActive(bool active);
bool tqscIsViewRactorActive();
void tqscSetViewRactorActive(bool active);
bool tqscIsGroupRactorActive();
void tqscSetGroupRactorActive(bool active);
bool tqscIsRedSectionRactorActive();
void tqscSetRedSectionRactorActive(bool active);
// Kept for the volumes module; nothing here reads it.
bool tqscIsVolumeSectionRactorActive();
void tqscSetVolumeSectionRactorActive(bool active);
void tqscSetAlignmentRactorActive(bool active);
void tqscSetSectionByLineRactorActive(bool active);

// ---- Callbacks: each replaces the one installed before; null removes it.
void tqscSetSectionsRactorAppendFunc(TqScObjectsApp::ObjectEventFunc func);
void tqscSetSourceRactorAppendFunc(TqScObjectsApp::ObjectEventFunc func);
void tqscSetSourceRactorModifiedFunc(TqScObjectsApp::ObjectEventFunc func);
void tqscSetSourceRactorErasedFunc(TqScObjectsApp::NoArgumentEventFunc func);
void tqscSetSectionRactorAppendFunc(TqScObjectsApp::ObjectEventFunc func);
void tqscSetSectionRactorModifiedFunc(TqScObjectsApp::ObjectEventFunc func);
void tqscSetSectionRactorErasedFunc(TqScObjectsApp::NoArgumentEventFunc func);
void tqscSetGroupRactorModifiedFunc(TqScObjectsApp::NoArgumentEventFunc func);
void tqscSetGroupRactorErasedFunc(TqScObjectsApp::NoArgumentEventFunc func);
void tqscSetLineRactorModifiedFunc(TqScObjectsApp::ObjectEventFunc func);
void tqscSetLineRactorErasedFunc(TqScObjectsApp::NoArgumentEventFunc func);
void tqscSetReliefSurfaceElevationFunc(TqScObjectsApp::ReliefSurfaceElevationFunc func);
void tqscSetRedSectionBoundFunc(TqScObjectsApp::SectionBoundFunc func);
void tqscSetSectionViewGetGeologySectionBorderFunc(TqScObjectsApp::SectionBoundFunc func);
void tqscSetCreateInProjectSampleLineFunc(TqScObjectsApp::CreateInProjectFunc func);
void tqscSetCreateInProjectSectionSourceFunc(TqScObjectsApp::CreateInProjectFunc func);
void tqscSetCreateInProjectCrossSectionFunc(TqScObjectsApp::CreateInProjectFunc func);

// ---- The object handed to the installed create-in-project function, and
// what that answers; 0 without one.
int tqscCreateInProjectSampleLine(ZcDbObject* object);
int tqscCreateInProjectSectionSource(ZcDbObject* object);
int tqscCreateInProjectCrossSection(ZcDbObject* object);

// ---- Nodes of the module's style tree in the drawing (see TqScStyleManager).
ZcDbObjectId tqscModuleStylesRoot(ZcDbDatabase* database);
ZcDbObjectId tqscStylesRoot(TqSc::StyleType type, ZcDbDatabase* database);
ZcDbObjectId tqscLineStylesRoot(ZcDbDatabase* database);
ZcDbObjectId tqscSectionStylesRoot(ZcDbDatabase* database);
ZcDbObjectId tqscViewStylesRoot(ZcDbDatabase* database);

// ---- The working drawing's template value of a value kind, owned by the
// drawing's settings; null for a kind they do not know.
TqStValue* tqscSettingsValue(int kind);
// Numbers as the working drawing's template of each kind prompts them; the
// empty text where the drawing has no numeric template of the kind.
CString tqscDoubleToString(double value);
CString tqscDistanceToString(double value);
CString tqscCoordinateToString(double value);
CString tqscElevationToString(double value);
CString tqscAngleToString(double value);
CString tqscDirectionToString(double value);
CString tqscAreaToString(double value);
CString tqscVolumeToString(double value);
CString tqscGradeToString(double value);
CString tqscPaperToString(double value);

// ---- A text outside modules keep here; empty while the module is not loaded.
CString tqscCurrentSectionItem();
void tqscSetCurrentSectionItem(const CString& item);

// ---- Converts the section data older versions left in the working
// drawing (see tqscconversion.h): alignments without a sections container
// get one with its group of all lines, and the old section objects of their
// sample lines become sources and cross sections. Nothing is reported; eOk.
Zcad::ErrorStatus tqscConvertOldSections();

// ---- The question to ask before the object is erased from the drawing.
CString tqscRemoveMessage(const ZcDbObjectId& id);
