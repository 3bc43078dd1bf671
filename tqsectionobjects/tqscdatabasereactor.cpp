/*
 * Carries a change in one drawing object over to the objects that depend on it. Events enter
 * through the overrides at the end, which sort objects by exact class and pass them to the
 * handlers above; these open the dependents by id and update them. An updated dependent raises an
 * event of its own, so the handlers share the application's switches: lineModified,
 * sectionModified and viewModified turn off the switch of the class they are about to update, and
 * the nested event returns at its first test. An alignment leaves the line switch alone, so its
 * lines pass their changes on. Callbacks for changed lines and sections run last.
 */
#include "tqsectionobjects/tqscdatabasereactor.h"

#include "internal/tqscstationstamp.h"
#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagobjectmanager.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbcrosssectionsource.h"
#include "tqsectionobjects/tqdbsamplegroup.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewlabel.h"
#include "tqsectionobjects/tqrssectionviewalignment.h"
#include "tqsectionobjects/tqrssectionviewalignmentset.h"
#include "tqsectionobjects/tqrssectionviewlabelset.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "wincore/debugoutput.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Stands for a missing profile name in the view marks. tqscRemoveMessage compares object names
// with the same literal, so the two texts must stay equal.
constexpr const wchar_t* kNoValueName = L"<НЕТ ЗНАЧЕНИЯ>";

// Compares the class itself, so an object of a derived class does not match, and neither does a
// null object. The static casts in the handlers rely on this test having been made first.
bool isExactly(const ZcDbObject* object, ZcRxClass* cls) {
    return object && cls && object->isA() == cls;
}

bool switchOn(TqSc::ReactorSwitch which) {
    return tqscIsSwitchOn(which);
}

// A handler leaves each switch it used on, whatever it was before.
void setSwitch(TqSc::ReactorSwitch which, bool on) {
    if (TqScObjectsApp* app = tqscGetApplication()) app->setSwitch(which, on);
}

// Reads one callback slot of the application through a pointer to member. The slot is read at each
// event, so a newly installed callback counts from the next event on; null means there is nothing
// to call.
template <class Slot>
Slot slot(Slot TqScObjectsApp::*member) {
    TqScObjectsApp* app = tqscGetApplication();
    return app ? app->*member : nullptr;
}

// For example, MODIFY and TqDbSampleLine give a new line, a tab and "Реактор MODIFY -
// TqDbSampleLine". Most handlers trace before they test their switch, so an event that is then
// ignored still shows.
void trace(const wchar_t* what, const wchar_t* cls) {
    CString text;
    text.Format(L"\n\tРеактор %s - %s", what, cls);
    OutputDebugStringW(text.GetString());
}

// Opens the object for write and lets it go again: it is drawn anew.
void touch(const ZcDbObjectId& id) {
    ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForWrite);
    // Asks for an undo record and marks the object as modified although no data changes. The
    // modified event follows from that, so the caller must have the matching switch off if it does
    // not want the handler to run.
    if (entity.openStatus() == Zcad::eOk) entity->assertWriteEnabled(true, true);
}

// A label entity of a view is drawn anew; anything else its set names is left.
void touchLabel(const ZcDbObjectId& id) {
    // The typed open fails for an object of another class, which is how foreign ids in the label
    // set are passed over.
    ZcDbObjectPointer<TqDbSectionViewLabel> label(id, ZcDb::kForWrite);
    if (label.openStatus() == Zcad::eOk) label->assertWriteEnabled(true, true);
}

// The container's groups follow its lines. The alignment is opened here
// rather than through the container, which stops the module when it cannot
// open it: a reactor never does.
void updateGroups(TqDbSections* container) {
    ZcDbObjectPointer<TqDbAlignment> alignment(container->alignmentId(), ZcDb::kForRead);
    if (alignment.openStatus() == Zcad::eOk) container->updateAllGroups(alignment.object());
}

// Notifications hand over const objects, while the update methods and the callbacks take them
// without const.
ZcDbObject* mutableObject(const ZcDbObject* object) {
    return const_cast<ZcDbObject*>(object);
}

void alignmentModified(const ZcDbObject* object) {
    if (!switchOn(TqSc::kSwitchAlignment) || object->isUndoing()) return;
    auto* alignment = static_cast<TqDbAlignment*>(mutableObject(object));
    ZcDbObjectIdArray lines;
    alignment->lineGetObjectIdArray(lines);
    for (int i = 0; i < lines.length(); ++i) {
        // Each line is closed at the end of its turn. A line that has changed then goes through
        // lineModified, which brings its views, sections and groups along.
        ZcDbObjectPointer<TqDbSampleLine> line(lines[i], ZcDb::kForWrite);
        if (line.openStatus() == Zcad::eOk) line->updateLine(alignment);
    }
}

void lineModified(const ZcDbObject* object) {
    trace(L"MODIFY", L"TqDbSampleLine");
    // Either switch stops the whole handler: with only kSwitchSectionByLine off, views, groups and
    // the callback are skipped as well as the sections.
    if (!switchOn(TqSc::kSwitchLine) || !switchOn(TqSc::kSwitchSectionByLine)) return;
    auto* line = static_cast<TqDbSampleLine*>(mutableObject(object));
    if (!object->isUndoing()) {
        // With the view switch off, viewModified returns at once for every view updated here;
        // otherwise each of them would touch the sections of this same line again.
        setSwitch(TqSc::kSwitchView, false);
        line->updateAllView(false);
        setSwitch(TqSc::kSwitchView, true);
        // Keeps sectionModified from updating the views a second time for each section. It also
        // keeps the section callback silent for these changes.
        setSwitch(TqSc::kSwitchSection, false);
        line->updateAllSection();
        setSwitch(TqSc::kSwitchSection, true);
        // A line that belongs to no container skips sorting and group updates but still reaches
        // the callback.
        if (TqDbSections* container =
                line->sectionsId().isNull() ? nullptr : line->sections(ZcDb::kForWrite)) {
            // The changed line may have moved past its neighbours. The order is settled before the
            // groups, which are updated from the container's lines.
            container->sortLines(line);
            // Write access is given up before the groups are updated, since an object open for
            // write cannot be opened for read by other code. The container stays open for read
            // until the close below.
            container->downgradeOpen();
            setSwitch(TqSc::kSwitchGroup, false);
            updateGroups(container);
            setSwitch(TqSc::kSwitchGroup, true);
            container->close();
        }
    }
    // Outside the undo test: during undo nothing is updated, but the callback still hears of the
    // line.
    if (auto callback = slot(&TqScObjectsApp::lineRactorModifiedFunc)) callback(line);
}

void sectionModified(const ZcDbObject* object) {
    trace(L"MODIFY", L"TqDbCrossSection");
    if (!switchOn(TqSc::kSwitchSection)) return;
    auto* section = static_cast<TqDbCrossSection*>(mutableObject(object));
    if (!object->isUndoing()) {
        setSwitch(TqSc::kSwitchView, false);
        // A section without a line that can be opened leaves the views as they are; the switch is
        // still restored and the callback still called.
        ZcDbObjectPointer<TqDbSampleLine> line(section->sampleLineId(), ZcDb::kForRead);
        if (line.openStatus() == Zcad::eOk) line->updateAllView(false);
        setSwitch(TqSc::kSwitchView, true);
    }
    if (auto callback = slot(&TqScObjectsApp::sectionRactorModifiedFunc)) callback(section);
}

void viewModified(const ZcDbObject* object) {
    trace(L"MODIFY", L"TqDbSectionView");
    if (!switchOn(TqSc::kSwitchView) || object->isUndoing()) return;
    auto* view = static_cast<TqDbSectionView*>(mutableObject(object));
    // Touching a section marks it as modified. With this switch on, sectionModified would update
    // the line's views, this one among them, and the two handlers would call each other. The inner
    // block closes the line before the switch goes on again.
    setSwitch(TqSc::kSwitchSection, false);
    {
        ZcDbObjectPointer<TqDbSampleLine> line(view->sampleLineId(), ZcDb::kForRead);
        if (line.openStatus() == Zcad::eOk)
            for (int i = 0; i < line->sectionCount(); ++i) touch(line->sectionAt(i));
    }
    setSwitch(TqSc::kSwitchSection, true);
    // Labels need no switch around them, as objectModified has no branch for their class.
    const ZcDbObjectIdArray labels = view->labelSet().getLabelsArray();
    for (int i = 0; i < labels.length(); ++i) touchLabel(labels[i]);
}

// The marks of the erased alignment in every section view lose it.
void alignmentErased(const ZcDbObject* object) {
    TqAgObjectManager* manager = tqagObjectManager();
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* database = services ? services->workingDatabase() : nullptr;
    ZcDbObjectIdArray views;
    if (!manager || !manager->getObjectArray(TqAg::kObjectSectionView, views, database)) return;
    const ZcDbObjectId erased = object->objectId();
    for (int i = 0; i < views.length(); ++i) {
        ZcDbObjectPointer<TqDbSectionView> view(views[i], ZcDb::kForWrite);
        if (view.openStatus() != Zcad::eOk) continue;
        TqRsSectionViewAlignmentSet& marks = view->alignmentSet();
        for (int k = 0; k < marks.count(); ++k) {
            TqRsSectionViewAlignment* mark = marks.at(k);
            if (!mark || mark->alignmentEntityId() != erased) continue;
            // The mark stays in the set and only loses its references, so the count and the index
            // k hold good while the loop runs. The ids and names are cleared together, so that no
            // profile name outlives its alignment.
            mark->setAlignmentEntityId(ZcDbObjectId::kNull);
            mark->setProfileEntityId(ZcDbObjectId::kNull);
            mark->setProfileOtherEntityId(ZcDbObjectId::kNull);
            mark->setProfileName(kNoValueName);
            mark->setProfileOtherName(kNoValueName);
        }
    }
}

// Runs when a line is erased and also when the erase is reversed, as objectErased passes no flag;
// the groups are worked out anew in both cases.
void lineErased(const ZcDbObject* object) {
    trace(L"ERASE", L"TqDbSampleLine");
    if (!switchOn(TqSc::kSwitchLine)) return;
    const auto* line = static_cast<const TqDbSampleLine*>(object);
    setSwitch(TqSc::kSwitchGroup, false);
    {
        ZcDbObjectPointer<TqDbSections> container(line->sectionsId(), ZcDb::kForRead);
        if (container.openStatus() == Zcad::eOk) updateGroups(container.object());
    }
    setSwitch(TqSc::kSwitchGroup, true);
}

}  // namespace

TqScDatabaseReactor::~TqScDatabaseReactor() = default;

// An alignment is announced through the sections slot under the alignment switch; sources and
// sections have slots and switches of their own.
void TqScDatabaseReactor::objectAppended(const ZcDbDatabase*, const ZcDbObject* object) {
    if (isExactly(object, TqDbAlignment::desc())) {
        trace(L"APPEND", L"TqDbAlignment");
        if (switchOn(TqSc::kSwitchAlignment))
            if (auto callback = slot(&TqScObjectsApp::sectionsRactorAppendFunc))
                callback(mutableObject(object));
    } else if (isExactly(object, TqDbCrossSectionSource::desc())) {
        trace(L"APPEND", L"TqDbCrossSectionSource");
        if (switchOn(TqSc::kSwitchSource))
            if (auto callback = slot(&TqScObjectsApp::sourceRactorAppendFunc))
                callback(mutableObject(object));
    } else if (isExactly(object, TqDbCrossSection::desc())) {
        trace(L"APPEND", L"TqDbCrossSection");
        if (switchOn(TqSc::kSwitchSection))
            if (auto callback = slot(&TqScObjectsApp::sectionRactorAppendFunc))
                callback(mutableObject(object));
    }
}

void TqScDatabaseReactor::objectUnAppended(const ZcDbDatabase*, const ZcDbObject* object) {
    // Undo takes the line out without its erase: a container that still
    // lists it is to leave it where it stands.
    if (isExactly(object, TqDbSampleLine::desc())) tqsc::StationStamp::erasing(object->objectId());
}

void TqScDatabaseReactor::objectModified(const ZcDbDatabase*, const ZcDbObject* object) {
    // Erased objects are left to objectErased, so no handler updates dependents from an object
    // that is gone.
    if (!object || object->isErased()) return;
    if (isExactly(object, TqDbAlignment::desc())) {
        alignmentModified(object);
    } else if (isExactly(object, TqDbSampleLine::desc())) {
        lineModified(object);
    } else if (isExactly(object, TqDbCrossSectionSource::desc())) {
        trace(L"MODIFY", L"TqDbCrossSectionSource");
        if (switchOn(TqSc::kSwitchSource) && !object->isUndoing())
            if (auto callback = slot(&TqScObjectsApp::sourceRactorModifiedFunc))
                callback(mutableObject(object));
    } else if (isExactly(object, TqDbCrossSection::desc())) {
        sectionModified(object);
    } else if (isExactly(object, TqDbSectionView::desc())) {
        viewModified(object);
    } else if (isExactly(object, TqDbSampleGroup::desc())) {
        trace(L"MODIFY", L"TqDbSampleGroup");
    }
}

void TqScDatabaseReactor::objectErased(const ZcDbDatabase*, const ZcDbObject* object, bool erased) {
    if (isExactly(object, TqDbAlignment::desc())) {
        trace(L"ERASE", L"TqDbAlignment");
        // The flag is false when an erase is reversed; the marks are cleared only for a real
        // erase.
        if (erased) alignmentErased(object);
    } else if (isExactly(object, TqDbSampleLine::desc())) {
        lineErased(object);
    } else if (isExactly(object, TqDbCrossSectionSource::desc())) {
        trace(L"ERASE", L"TqDbCrossSectionSource");
    } else if (isExactly(object, TqDbSampleGroup::desc())) {
        trace(L"ERASE", L"TqDbSampleGroup");
    } else if (isExactly(object, TqDbCrossSection::desc())) {
        trace(L"ERASE", L"TqDbCrossSection");
    }
}
