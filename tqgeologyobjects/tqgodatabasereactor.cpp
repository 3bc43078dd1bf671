/*
 * Turns database notifications into follow-up work on geology objects. The three overrides return
 * at once when the reactor switch is off or the object is null, then pick a case by exact class
 * and hand over to the static helpers. Those take object ids, open what they need for as short a
 * scope as possible and quietly do nothing when an open fails. Two scope guards carry shared
 * state: one silences section notifications while the reactor itself touches sections, the other
 * publishes the borehole being notified so that work further down can find it by id.
 */
#include "tqgeologyobjects/tqgodatabasereactor.h"

#include "internal/tqgonotified.h"
#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqagobjectmanager.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysampleline.h"
#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqdbgeologyviewlabel.h"
#include "tqgeologyobjects/tqgoobjectmanager.h"
#include "tqgeologyobjects/tqgoobjectsapp.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "zrx/db.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Exactly of the class, never of a class derived from it.
template <class T>
const T* reactorExactly(const ZcDbObject* object) {
    // The descriptor is tested for null as well as the object, so an unregistered class matches
    // nothing. Because a match is exact, the class tests in the handlers exclude one another and
    // their order does not affect which branch runs.
    const ZcRxClass* cls = T::desc();
    return object && cls && object->isA() == cls ? static_cast<const T*>(object) : nullptr;
}

// The section switch off for the work of a handler whose own changes of
// sections must not refresh every view; on again afterwards, whatever it was.
struct SectionSwitchOff {
    // Must outlive the pointers that write to the section: closing a changed section raises
    // objectModified again, and the switch has to be off at that moment to keep sectionModified
    // from running.
    SectionSwitchOff() { tqgoSetSectionReactorActive(false); }
    ~SectionSwitchOff() { tqgoSetSectionReactorActive(true); }
    SectionSwitchOff(const SectionSwitchOff&) = delete;
    SectionSwitchOff& operator=(const SectionSwitchOff&) = delete;
};

ZcDbDatabase* reactorWorkingDatabase() {
    return zcdbHostApplicationServices()->workingDatabase();
}

// The borehole whose notification is being handled, or null outside one. It is borrowed, not
// owned, and only NotifiedBoreholeScope writes it.
const TqDbGeologyBorehole* g_notifiedBorehole = nullptr;

}  // namespace

namespace tqgo {

// Gives the notified borehole when the id is its own, so a caller can read it without opening it,
// and null in every other case. The null id is refused first, since it would otherwise equal the
// id of a borehole that has none yet.
const TqDbGeologyBorehole* notifiedBorehole(const ZcDbObjectId& id) {
    return g_notifiedBorehole && !id.isNull() && g_notifiedBorehole->objectId() == id
               ? g_notifiedBorehole
               : nullptr;
}

// Scopes nest: if handling borehole A leads to a notification for B, B is published until the
// inner scope ends and then A again. The saved pointer is what makes this work; resetting to null
// would lose A.
NotifiedBoreholeScope::NotifiedBoreholeScope(const TqDbGeologyBorehole* borehole)
    : m_previous(g_notifiedBorehole) {
    g_notifiedBorehole = borehole;
}

NotifiedBoreholeScope::~NotifiedBoreholeScope() {
    g_notifiedBorehole = m_previous;
}

}  // namespace tqgo

TqGoDatabaseReactor::~TqGoDatabaseReactor() = default;

// Runs the whole analysis of the site. It serves erased boreholes and elements, where the two
// narrower variants below are not used.
void TqGoDatabaseReactor::analyseSite(const ZcDbObjectId& siteId) {
    ZcDbObjectPointer<TqDbGeologySite> site(siteId, ZcDb::kForWrite);
    if (site.openStatus() == Zcad::eOk) site->analysis();
}

void TqGoDatabaseReactor::analyseSiteForBorehole(const ZcDbObjectId& siteId,
                                                 const ZcDbObjectId& boreholeId) {
    ZcDbObjectPointer<TqDbGeologySite> site(siteId, ZcDb::kForWrite);
    if (site.openStatus() == Zcad::eOk) site->analysisOfBorehole(boreholeId);
}

void TqGoDatabaseReactor::analyseSiteForElement(const ZcDbObjectId& siteId,
                                                const ZcDbObjectId& elementId) {
    ZcDbObjectPointer<TqDbGeologySite> site(siteId, ZcDb::kForWrite);
    if (site.openStatus() == Zcad::eOk) site->analysisOfElement(elementId);
}

// Recording a graphics change is what gets the section redrawn. The section closes when this
// function returns, so a caller's SectionSwitchOff still covers the notification that the close
// raises.
void TqGoDatabaseReactor::markSection(const ZcDbObjectId& sectionId) {
    ZcDbObjectPointer<TqDbStyleEntity> section(sectionId, ZcDb::kForWrite);
    if (section.openStatus() == Zcad::eOk) section->recordGraphicsModified(true);
}

// Goes from the alignment or sample line to its extended data and from there to the section,
// closing each object before the next is opened. An object of another class leaves dataId null, so
// the second open fails and nothing is marked.
void TqGoDatabaseReactor::markSectionOfSampleObject(const ZcDbObjectId& sampleObjectId) {
    ZcDbObjectId dataId;
    {
        ZcDbObjectPointer<ZcDbEntity> sample(sampleObjectId, ZcDb::kForRead);
        if (sample.openStatus() != Zcad::eOk) return;
        if (const auto* alignment = reactorExactly<TqDbAlignment>(sample.object()))
            dataId = alignment->geologyExtendedDataId();
        else if (const auto* line = reactorExactly<TqDbSampleLine>(sample.object()))
            dataId = line->geologyExtendedDataId();
    }
    ZcDbObjectId sectionId;
    {
        ZcDbObjectPointer<TqDbGeologyExtendedData> data(dataId, ZcDb::kForRead);
        if (data.openStatus() != Zcad::eOk) return;
        sectionId = data->sectionId();
    }
    markSection(sectionId);
}

// The object must already be known to be a borehole, as the cast is unchecked. The site's model
// and the form are brought up to date first because they have to follow an undo as well; the
// extended data and lines come after the undo test.
void TqGoDatabaseReactor::boreholeModified(const ZcDbObject* object) {
    const auto* borehole = static_cast<const TqDbGeologyBorehole*>(object);
    const tqgo::NotifiedBoreholeScope told(borehole);
    analyseSiteForBorehole(borehole->geologySiteId(), borehole->objectId());
    if (const TqGoObjectsApp* app = tqgoGetApplication())
        app->updateBoreholeForm(borehole->objectId());
    // An undo that puts the borehole back puts back its data and lines too,
    // as they were before the change: marked or rebuilt now, while nothing
    // records it, they would stay so after the undo.
    if (borehole->isUndoing()) return;
    // Each extended data is marked for recalculation whatever its sample object is; only those of
    // a geology sample line go on to rebuild a line. One that cannot be opened is skipped without
    // stopping the rest.
    for (const ZcDbObjectId& id : borehole->extendedDataArray()) {
        // Declared outside the inner block so that the id survives the closing of the extended
        // data.
        ZcDbObjectId lineId;
        {
            ZcDbObjectPointer<TqDbGeologyExtendedData> data(id, ZcDb::kForWrite);
            if (data.openStatus() != Zcad::eOk) continue;
            data->setIsNeedRecalculateSection(true);
            if (data->sampleObjectType() != TqDbGeologyExtendedData::kSampleObjectGeologySampleLine)
                continue;
            lineId = data->sampleObjectId();
        }
        // The line runs through the borehole's new place; it reads the data
        // closed again.
        ZcDbObjectPointer<TqDbGeologySampleLine> line(lineId, ZcDb::kForWrite);
        if (line.openStatus() == Zcad::eOk) line->updateLine();
    }
}

// Reached only while the section switch is on. A pending borehole drag is settled first, so that
// the views are refreshed from the section as it stands afterwards.
void TqGoDatabaseReactor::sectionModified(const ZcDbObject* object) {
    const auto* section = static_cast<const TqDbGeologySection*>(object);
    if (section->isBoreholeElementDraging()) {
        // The drag recorded in the section goes to the borehole; the section
        // is open for this notification and is written through it.
        auto* writable = const_cast<TqDbGeologySection*>(section);
        // Receives the state the section was in before the upgrade and is handed back to
        // downgradeToNotify, which needs it to restore that state. The drag flag is therefore
        // cleared between the two calls, while the section is still writable.
        bool wasWritable = false;
        if (writable->upgradeFromNotify(wasWritable) == Zcad::eOk) {
            // A drag a layer refuses leaves the borehole and the section as
            // they were: the section is redrawn so, as after an aborted
            // drag. Either way the drag is over and is dropped.
            if (writable->transformExtendedData() != Zcad::eOk)
                writable->recordGraphicsModified(true);
            writable->setBoreholeElementDraging(false);
            writable->downgradeToNotify(wasWritable);
        }
    }
    ZcDbDatabase* database = reactorWorkingDatabase();
    // Section views and profile views belong to different managers. Each is looked up and tested
    // separately, so a missing one does not hold up the refresh of the other.
    if (TqGoObjectsApp* app = tqgoGetApplication())
        app->objectManager()->updateObjects(TqGo::kObjectSectionView, database);
    if (const TqAgObjectManager* alignments = tqagObjectManager())
        alignments->updateObjects(TqAg::kObjectProfileView, database);
}

// Objects that are neither boreholes nor elements fall through untouched, which lets the callers
// pass whatever was appended or unerased.
void TqGoDatabaseReactor::siteMemberCame(const ZcDbObject* object) {
    if (const auto* borehole = reactorExactly<TqDbGeologyBorehole>(object)) {
        const tqgo::NotifiedBoreholeScope told(borehole);
        analyseSiteForBorehole(borehole->geologySiteId(), borehole->objectId());
    } else if (const auto* element = reactorExactly<TqDbGeologyElement>(object)) {
        analyseSiteForElement(element->geologySiteId(), element->objectId());
    }
}

void TqGoDatabaseReactor::objectAppended(const ZcDbDatabase*, const ZcDbObject* object) {
    if (!tqgoIsReactorActive() || !object) return;
    siteMemberCame(object);
}

void TqGoDatabaseReactor::objectModified(const ZcDbDatabase*, const ZcDbObject* object) {
    if (!tqgoIsReactorActive() || !object) return;
    if (reactorExactly<TqDbGeologyBorehole>(object)) {
        boreholeModified(object);
    } else if (const auto* view = reactorExactly<TqDbGeologySectionView>(object)) {
        // Marking the section would otherwise come back as a section change and refresh the
        // section views, including the one being handled here.
        const SectionSwitchOff bracket;
        markSection(view->sectionId());
        for (const ZcDbObjectId& id : view->labelSet().getLabelsArray()) {
            ZcDbObjectPointer<TqDbGeologyViewLabel> label(id, ZcDb::kForWrite);
            if (label.openStatus() == Zcad::eOk) label->recordGraphicsModified(true);
        }
    } else if (reactorExactly<TqDbGeologySection>(object)) {
        if (tqgoIsSectionReactorActive()) sectionModified(object);
    } else if (const auto* profileView = reactorExactly<TqDbProfileView>(object)) {
        const SectionSwitchOff bracket;
        markSectionOfSampleObject(profileView->alignmentId());
    } else if (const auto* sectionView = reactorExactly<TqDbSectionView>(object)) {
        const SectionSwitchOff bracket;
        markSectionOfSampleObject(sectionView->sampleLineId());
    } else if (const auto* element = reactorExactly<TqDbGeologyElement>(object)) {
        // The model numbers an element by its place in the list alone.
        analyseSiteForElement(element->geologySiteId(), element->objectId());
    }
}

// The kind guards the erase: an alignment passes the alignment kind, so data whose sample object
// is a sample line stay. The parent is set around the erase alone, giving the data access to the
// object already being erased, and is reset before the data close.
void TqGoDatabaseReactor::eraseDataWith(const ZcDbObject* object, const ZcDbObjectId& dataId,
                                        int kind) {
    ZcDbObjectPointer<TqDbGeologyExtendedData> data(dataId, ZcDb::kForWrite);
    if (data.openStatus() != Zcad::eOk || data->sampleObjectType() != kind) return;
    data->setParentForErase(const_cast<ZcDbObject*>(object));
    data->erase(true);
    data->resetParentForErase();
}

// Nothing leads from a profile to the data that use it, so every site of the working database is
// searched. If profile P is erased, data that hold P lose it and have their section computed anew,
// while data that hold Q or no profile are passed over.
void TqGoDatabaseReactor::profileErased(const ZcDbObjectId& profileId) {
    TqGoObjectsApp* app = tqgoGetApplication();
    if (!app) return;
    ZcArray<ZcDbObjectId> sites;
    app->objectManager()->getObjectArray(TqGo::kObjectSite, sites, reactorWorkingDatabase());
    for (const ZcDbObjectId& siteId : sites) {
        // The ids are collected first so that the site is closed again before sections are
        // analysed.
        ZcDbObjectIdArray data;
        {
            ZcDbObjectPointer<TqDbGeologySite> site(siteId, ZcDb::kForRead);
            if (site.openStatus() != Zcad::eOk) continue;
            site->extendedDataObjectIdArray(data);
        }
        for (const ZcDbObjectId& id : data) {
            ZcDbObjectId alignmentId, sectionId;
            {
                ZcDbObjectPointer<TqDbGeologyExtendedData> extended(id, ZcDb::kForRead);
                if (extended.openStatus() != Zcad::eOk) continue;
                if (extended->sampleObjectType() !=
                        TqDbGeologyExtendedData::kSampleObjectAlignment ||
                    extended->alignmentProfileId().isNull() ||
                    extended->alignmentProfileId() != profileId)
                    continue;
                // Opened for read and upgraded only on a match, so data that do not use the
                // profile are not written to. The cleared profile is in place and the data closed
                // before the section is analysed.
                extended->upgradeOpen();
                extended->setAlignmentProfileId(ZcDbObjectId());
                alignmentId = extended->sampleObjectId();
                sectionId = extended->sectionId();
            }
            {
                // Without its profile the section is computed again.
                ZcDbObjectPointer<TqDbGeologySection> section(sectionId, ZcDb::kForWrite);
                if (section.openStatus() != Zcad::eOk) continue;
                // The polygon is rebuilt only when the analysis reports success.
                if (section->analysis(true)) section->createPolygon();
            }
            app->updateProfileListSampleLineForm(alignmentId);
        }
    }
}

void TqGoDatabaseReactor::objectErased(const ZcDbDatabase*, const ZcDbObject* object, bool erased) {
    if (!tqgoIsReactorActive() || !object) return;
    // An unerase arrives through the same notification with erased false. Views mark their section
    // just as when they go, since the section's drawing depends on them either way.
    if (!erased) {
        if (const auto* profileView = reactorExactly<TqDbProfileView>(object)) {
            const SectionSwitchOff bracket;
            markSectionOfSampleObject(profileView->alignmentId());
        } else if (const auto* sectionView = reactorExactly<TqDbSectionView>(object)) {
            const SectionSwitchOff bracket;
            markSectionOfSampleObject(sectionView->sampleLineId());
        } else if (const auto* view = reactorExactly<TqDbGeologySectionView>(object)) {
            const SectionSwitchOff bracket;
            markSection(view->sectionId());
        } else {
            // Back in its site's list, so back in the model too.
            siteMemberCame(object);
        }
        return;
    }
    if (reactorExactly<TqDbProfile>(object)) {
        profileErased(object->objectId());
    } else if (const auto* profileView = reactorExactly<TqDbProfileView>(object)) {
        const SectionSwitchOff bracket;
        markSectionOfSampleObject(profileView->alignmentId());
    } else if (const auto* alignment = reactorExactly<TqDbAlignment>(object)) {
        // The id is read from the object passed in, which is still readable although erased. An
        // alignment without extended data gives an id that does not open, and nothing is erased.
        eraseDataWith(object, alignment->geologyExtendedDataId(),
                      TqDbGeologyExtendedData::kSampleObjectAlignment);
    } else if (const auto* line = reactorExactly<TqDbSampleLine>(object)) {
        eraseDataWith(object, line->geologyExtendedDataId(),
                      TqDbGeologyExtendedData::kSampleObjectSampleLine);
    } else if (const auto* sectionView = reactorExactly<TqDbSectionView>(object)) {
        const SectionSwitchOff bracket;
        markSectionOfSampleObject(sectionView->sampleLineId());
    } else if (const auto* view = reactorExactly<TqDbGeologySectionView>(object)) {
        const SectionSwitchOff bracket;
        markSection(view->sectionId());
    } else if (const auto* borehole = reactorExactly<TqDbGeologyBorehole>(object)) {
        // The whole site is analysed instead of the borehole's part, with the erased borehole
        // still published for lookups by id.
        const tqgo::NotifiedBoreholeScope told(borehole);
        analyseSite(borehole->geologySiteId());
    } else if (const auto* element = reactorExactly<TqDbGeologyElement>(object)) {
        analyseSite(element->geologySiteId());
    }
}
