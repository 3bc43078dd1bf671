/*
 * Forwards the exported calls to a few local helpers, which fetch the application object on each
 * call and test it for null, so that a call without one ends in a default value or does nothing.
 * Callbacks and switches set here are what the database reactor reads at its next event.
 * Formatting goes from a kind number to the working drawing's template and from there to text,
 * looked up anew each time, so it follows a change of drawing. The question asked before erasing
 * falls back to a general wording whenever the object's kind or name cannot be told.
 */
#include "tqsectionobjects/tqscfunctions.h"

#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbcrosssectionsource.h"
#include "tqsectionobjects/tqdbsamplegroup.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewgroup.h"
#include "tqsectionobjects/tqscstylemanager.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluedouble.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"

namespace {

// The drawing's value kinds the formatting functions use.
enum ScfKind : int {
    // These numbers go unchanged to tqstSettingsValue, so they must agree with the kinds the
    // drawing's settings know. They do not run on without a gap: 11 is not among them, and a new
    // entry needs its number written out.
    kScfDouble = 2,
    kScfDistance = 3,
    kScfCoordinate = 4,
    kScfElevation = 5,
    kScfAngle = 6,
    kScfDirection = 7,
    kScfArea = 8,
    kScfVolume = 9,
    kScfGrade = 10,
    kScfPaper = 12,
};

// Asked for on each call and not kept, because the working database changes when another drawing
// becomes current.
ZcDbDatabase* scfWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// A drawing without a numeric template of the kind (no settings, or a kind
// that is no number) gets an empty text rather than a read through null.
CString scfPrompt(int kind, double value) {
    const TqStValue* format = tqscSettingsValue(kind);
    // Two things can be missing: the template itself, or its numeric form when the kind holds
    // something other than a number. Both lead to the empty text.
    const TqStValueDouble* number = format ? format->asDouble() : nullptr;
    return number ? number->valueToPrompt(value) : CString();
}

bool scfSwitch(TqSc::ReactorSwitch which) {
    return tqscIsSwitchOn(which);
}

void scfSetSwitch(TqSc::ReactorSwitch which, bool active) {
    if (TqScObjectsApp* app = tqscGetApplication()) app->setSwitch(which, active);
}

// Func is deduced from the slot and from the function alike, so a callback of the wrong signature
// does not compile. Without an application the function is dropped, not kept for a later load.
template <class Func>
void scfInstall(Func TqScObjectsApp::*slot, Func func) {
    if (TqScObjectsApp* app = tqscGetApplication()) app->*slot = func;
}

// The slot is copied once, then tested and called through the copy. The caller cannot tell a
// missing function from one that answered 0.
int scfCreateInProject(TqScObjectsApp::CreateInProjectFunc TqScObjectsApp::*slot,
                       ZcDbObject* object) {
    const TqScObjectsApp* app = tqscGetApplication();
    const TqScObjectsApp::CreateInProjectFunc func = app ? app->*slot : nullptr;
    return func ? func(object) : 0;
}

// The word a question names an object of the module by; null for others.
const wchar_t* scfObjectWord(const ZcDbObject* object) {
    struct Word {
        // Holds the function and not the class it returns, so the table does not depend on the
        // classes being registered when it is built; desc is called at each look-up.
        ZcRxClass* (*desc)();
        const wchar_t* text;
    };
    // The first class the object is, or derives from, in this order.
    static const Word kWords[] = {
        {&TqDbCrossSection::desc, L" сечение "},
        {&TqDbCrossSectionSource::desc, L" источник сечения "},
        {&TqDbSampleLine::desc, L" линию сечения "},
        {&TqDbSampleGroup::desc, L" группу линий сечений "},
        {&TqDbSectionView::desc, L" окно сечения "},
        {&TqDbSectionViewGroup::desc, L" группу окон сечений "},
    };
    // The first match wins, and isKindOf accepts derived classes too, unlike the exact test in the
    // reactor. A class derived from one in the table needs its own entry above its base, or the
    // base's word is used.
    for (const Word& word : kWords) {
        // A class that is not registered has no descriptor and is passed over.
        ZcRxClass* wordClass = word.desc();
        if (wordClass && object->isKindOf(wordClass)) return word.text;
    }
    return nullptr;
}

}  // namespace

TqScStyleManager* tqscStyleManager() {
    TqScObjectsApp* app = tqscGetApplication();
    return app ? app->styleManager() : nullptr;
}

// ---- Reactor switches

bool tqscIsLineRactorActive() {
    return scfSwitch(TqSc::kSwitchLine);
}
// While off, the reactor neither updates anything for a changed or erased sample line nor calls
// the line callback.
void tqscSetLineRactorActive(bool active) {
    scfSetSwitch(TqSc::kSwitchLine, active);
}
bool tqscIsSectionRactorActive() {
    return scfSwitch(TqSc::kSwitchSection);
}
// While off, a changed section does not update the views of its line, and the append and modified
// callbacks for sections stay silent.
void tqscSetSectionRactorActive(bool active) {
    scfSetSwitch(TqSc::kSwitchSection, active);
}
bool tqscIsSourceRactorActive() {
    return scfSwitch(TqSc::kSwitchSource);
}
// Gates only the two source callbacks, for append and change; the reactor updates nothing else for
// a source.
void tqscSetSourceRactorActive(bool active) {
    scfSetSwitch(TqSc::kSwitchSource, active);
}
bool tqscIsViewRactorActive() {
    return scfSwitch(TqSc::kSwitchView);
}
// The reactor turns this switch on again after handling a changed line or section outside undo.
// For example, set it to false and change one sample line: afterwards it is true. A caller that
// needs it off for several changes has to set it before each.
void tqscSetViewRactorActive(bool active) {
    scfSetSwitch(TqSc::kSwitchView, active);
}
bool tqscIsGroupRactorActive() {
    return scfSwitch(TqSc::kSwitchGroup);
}
// The reactor turns this off around its own group updates and leaves it on afterwards, whatever
// was set here.
void tqscSetGroupRactorActive(bool active) {
    scfSetSwitch(TqSc::kSwitchGroup, active);
}
bool tqscIsRedSectionRactorActive() {
    return scfSwitch(TqSc::kSwitchRedSection);
}
void tqscSetRedSectionRactorActive(bool active) {
    scfSetSwitch(TqSc::kSwitchRedSection, active);
}
bool tqscIsVolumeSectionRactorActive() {
    return scfSwitch(TqSc::kSwitchVolumeSection);
}
void tqscSetVolumeSectionRactorActive(bool active) {
    scfSetSwitch(TqSc::kSwitchVolumeSection, active);
}
// While off, sample lines do not follow a changed alignment and an appended one is not announced.
// Erasing an alignment still clears its marks in the section views, as that handler tests no
// switch.
void tqscSetAlignmentRactorActive(bool active) {
    scfSetSwitch(TqSc::kSwitchAlignment, active);
}
// While off, the reactor does nothing for a changed sample line beyond the trace. An erased line
// still has its groups updated, since that handler tests only the line switch.
void tqscSetSectionByLineRactorActive(bool active) {
    scfSetSwitch(TqSc::kSwitchSectionByLine, active);
}

// ---- Callbacks

void tqscSetSectionsRactorAppendFunc(TqScObjectsApp::ObjectEventFunc func) {
    // The reactor hands this callback the appended alignment, not a sections container.
    scfInstall(&TqScObjectsApp::sectionsRactorAppendFunc, func);
}
void tqscSetSourceRactorAppendFunc(TqScObjectsApp::ObjectEventFunc func) {
    scfInstall(&TqScObjectsApp::sourceRactorAppendFunc, func);
}
// Not called while the change comes from undo, unlike the modified callbacks of sections and
// lines.
void tqscSetSourceRactorModifiedFunc(TqScObjectsApp::ObjectEventFunc func) {
    scfInstall(&TqScObjectsApp::sourceRactorModifiedFunc, func);
}
void tqscSetSourceRactorErasedFunc(TqScObjectsApp::NoArgumentEventFunc func) {
    scfInstall(&TqScObjectsApp::sourceRactorErasedFunc, func);
}
void tqscSetSectionRactorAppendFunc(TqScObjectsApp::ObjectEventFunc func) {
    scfInstall(&TqScObjectsApp::sectionRactorAppendFunc, func);
}
// Called after the views of the section's line have been updated, and during undo as well, when
// they have not.
void tqscSetSectionRactorModifiedFunc(TqScObjectsApp::ObjectEventFunc func) {
    scfInstall(&TqScObjectsApp::sectionRactorModifiedFunc, func);
}
void tqscSetSectionRactorErasedFunc(TqScObjectsApp::NoArgumentEventFunc func) {
    scfInstall(&TqScObjectsApp::sectionRactorErasedFunc, func);
}
void tqscSetGroupRactorModifiedFunc(TqScObjectsApp::NoArgumentEventFunc func) {
    scfInstall(&TqScObjectsApp::groupRactorModifiedFunc, func);
}
void tqscSetGroupRactorErasedFunc(TqScObjectsApp::NoArgumentEventFunc func) {
    scfInstall(&TqScObjectsApp::groupRactorErasedFunc, func);
}
// Called after views, sections, order and groups have been brought along. It needs both the line
// switch and the section-by-line switch on.
void tqscSetLineRactorModifiedFunc(TqScObjectsApp::ObjectEventFunc func) {
    scfInstall(&TqScObjectsApp::lineRactorModifiedFunc, func);
}
void tqscSetLineRactorErasedFunc(TqScObjectsApp::NoArgumentEventFunc func) {
    scfInstall(&TqScObjectsApp::lineRactorErasedFunc, func);
}
void tqscSetReliefSurfaceElevationFunc(TqScObjectsApp::ReliefSurfaceElevationFunc func) {
    scfInstall(&TqScObjectsApp::reliefSurfaceElevationFunc, func);
}
void tqscSetRedSectionBoundFunc(TqScObjectsApp::SectionBoundFunc func) {
    scfInstall(&TqScObjectsApp::redSectionBoundFunc, func);
}
void tqscSetSectionViewGetGeologySectionBorderFunc(TqScObjectsApp::SectionBoundFunc func) {
    scfInstall(&TqScObjectsApp::sectionViewGetGeologySectionBorderFunc, func);
}
void tqscSetCreateInProjectSampleLineFunc(TqScObjectsApp::CreateInProjectFunc func) {
    scfInstall(&TqScObjectsApp::createInProjectSampleLineFunc, func);
}
void tqscSetCreateInProjectSectionSourceFunc(TqScObjectsApp::CreateInProjectFunc func) {
    scfInstall(&TqScObjectsApp::createInProjectSectionSourceFunc, func);
}
void tqscSetCreateInProjectCrossSectionFunc(TqScObjectsApp::CreateInProjectFunc func) {
    scfInstall(&TqScObjectsApp::createInProjectCrossSectionFunc, func);
}

int tqscCreateInProjectSampleLine(ZcDbObject* object) {
    return scfCreateInProject(&TqScObjectsApp::createInProjectSampleLineFunc, object);
}
int tqscCreateInProjectSectionSource(ZcDbObject* object) {
    return scfCreateInProject(&TqScObjectsApp::createInProjectSectionSourceFunc, object);
}
int tqscCreateInProjectCrossSection(ZcDbObject* object) {
    return scfCreateInProject(&TqScObjectsApp::createInProjectCrossSectionFunc, object);
}

// ---- Style tree

ZcDbObjectId tqscModuleStylesRoot(ZcDbDatabase* database) {
    // The style functions work on the database the caller names, while the value and formatting
    // functions take the working one.
    const TqScStyleManager* manager = tqscStyleManager();
    return manager ? manager->root(database) : ZcDbObjectId::kNull;
}
ZcDbObjectId tqscStylesRoot(TqSc::StyleType type, ZcDbDatabase* database) {
    const TqScStyleManager* manager = tqscStyleManager();
    return manager ? manager->styleRoot(type, database) : ZcDbObjectId::kNull;
}
ZcDbObjectId tqscLineStylesRoot(ZcDbDatabase* database) {
    const TqScStyleManager* manager = tqscStyleManager();
    return manager ? manager->lineRoot(database) : ZcDbObjectId::kNull;
}
ZcDbObjectId tqscSectionStylesRoot(ZcDbDatabase* database) {
    const TqScStyleManager* manager = tqscStyleManager();
    return manager ? manager->sectionRoot(database) : ZcDbObjectId::kNull;
}
ZcDbObjectId tqscViewStylesRoot(ZcDbDatabase* database) {
    const TqScStyleManager* manager = tqscStyleManager();
    return manager ? manager->viewRoot(database) : ZcDbObjectId::kNull;
}

// ---- Values and formatting

TqStValue* tqscSettingsValue(int kind) {
    // The value belongs to the drawing that is current at this call, so fetch it again after a
    // change of drawing and do not keep the pointer.
    return tqstSettingsValue(kind, scfWorkingDatabase(), nullptr);
}

CString tqscDoubleToString(double value) {
    return scfPrompt(kScfDouble, value);
}
CString tqscDistanceToString(double value) {
    // For example, 12.5 goes to scfPrompt with kind 3, the settings give the template of kind 3,
    // and that template turns 12.5 into text. The other formatting functions differ only in the
    // kind.
    return scfPrompt(kScfDistance, value);
}
CString tqscCoordinateToString(double value) {
    return scfPrompt(kScfCoordinate, value);
}
CString tqscElevationToString(double value) {
    return scfPrompt(kScfElevation, value);
}
CString tqscAngleToString(double value) {
    return scfPrompt(kScfAngle, value);
}
CString tqscDirectionToString(double value) {
    return scfPrompt(kScfDirection, value);
}
CString tqscAreaToString(double value) {
    return scfPrompt(kScfArea, value);
}
CString tqscVolumeToString(double value) {
    return scfPrompt(kScfVolume, value);
}
CString tqscGradeToString(double value) {
    return scfPrompt(kScfGrade, value);
}
CString tqscPaperToString(double value) {
    return scfPrompt(kScfPaper, value);
}

// ---- Current section item

CString tqscCurrentSectionItem() {
    const TqScObjectsApp* app = tqscGetApplication();
    // Returns a copy, so a later change of the stored text does not reach the caller.
    return app ? app->currentSectionItem : CString();
}

void tqscSetCurrentSectionItem(const CString& item) {
    // Without an application the text is lost, and a later read gives the empty one.
    if (TqScObjectsApp* app = tqscGetApplication()) app->currentSectionItem = item;
}

// ---- Conversion and messages

CString tqscRemoveMessage(const ZcDbObjectId& id) {
    // Serves as the answer for every case below in which the object cannot be named.
    CString question(L"Удалить объект из чертежа ?");
    ZcDbObject* object = nullptr;
    // A null or erased id fails to open and gets the general question.
    if (zcdbOpenObject(object, id, ZcDb::kForRead) != Zcad::eOk || !object) return question;
    const wchar_t* word = scfObjectWord(object);
    // The object is closed before its name is asked for by id. The word stays valid afterwards, as
    // it points to a literal in the table and not into the object.
    object->close();
    if (!word) return question;
    const CString name = tqstGetObjectName(id);
    // An object without a name may carry the placeholder text, which must not appear in the
    // question as if it were a name.
    if (name.IsEmpty() || name == CString(L"<НЕТ ЗНАЧЕНИЯ>")) return question;
    // The first piece has to be a CString, as two plain literals cannot be added. A sample line
    // named ПК1 gives a question ending in "линию сечения <ПК1> из чертежа ?".
    return CString(L"Удалить ") + word + L"<" + name + L">" + L" из чертежа ?";
}
