// A profile view's lists on both sides (the profiles it shows, the
// alignment that lists it), its erase together with its elements and
// labels, its extents and move, and its export to plain entities.
#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagobjectsapp.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqprofileobjects/tqpfreactorswitches.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofileoverride.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "tqprofileobjects/tqrsprofileviewlabelset.h"
#include "tqstyles/tqdblabel.h"
#include "tqstyles/tqdbstylecurve.h"
#include "zrx/db.h"
#include "zrx/db/zdbopen.h"

void TqDbProfileView::setName(const CString& name) {
    assertWriteEnabled();
    // The base class is called only for a name that differs, so setting the same name again
    // changes nothing.
    if (name != TqDbBaseView::name()) TqDbBaseView::setName(name);
}

// Links both sides: the id goes into this view's list, and the profile receives an override record
// for the view. After that, bands lacking a profile take this one. An id that is already listed
// returns false and changes nothing.
bool TqDbProfileView::profileAppend(const ZcDbObjectId& id) {
    assertWriteEnabled();
    if (m_profileIds.contains(id)) return false;
    m_profileIds.append(id);
    TqDbProfile* profile = nullptr;
    if (zcdbOpenObject(profile, id, ZcDb::kForWrite) != Zcad::eOk) return false;
    auto* record = new TqRsProfileOverride(profile);
    // The record starts with the standard profile style of the profile's own database.
    record->setStyleId(
        TqPfStyleManager::styleStandardIfAny(TqPf::kStyleProfile, profile->database()));
    // The profile reactor is off while the profile is changed and closed, and then gets its former
    // value back. A caller that had set it to 0 still finds 0 afterwards.
    const int wasActive = tqpfProfileRactorActive();
    tqpfSetProfileRactorActive(0);
    profile->viewAppend(objectId(), record);
    profile->close();
    tqpfSetProfileRactorActive(wasActive);
    // Bands without a profile of their own show the new one.
    auto takeProfile = [&](TqRsProfileViewBand* band) {
        // A slot counts as free when its id is null or its profile can no longer be opened, for
        // instance because it was erased. A profile that opens keeps its slot.
        const auto unset = [](const ZcDbObjectId& current) {
            if (current.isNull()) return true;
            TqDbProfile* opened = nullptr;
            if (zcdbOpenObject(opened, current, ZcDb::kForRead) != Zcad::eOk) return true;
            opened->close();
            return false;
        };
        if (unset(band->profile1())) band->setProfile1(id);
        // Only bands of the profile type have their second slot filled, so in such a band the new
        // profile can take both slots.
        if (band->type() == TqRsProfileViewBand::kBandTypeProfile && unset(band->profile2()))
            band->setProfile2(id);
    };
    for (int i = 0; i < m_bandSet->bandTopCount(); ++i) takeProfile(m_bandSet->bandTopAt(i));
    for (int i = 0; i < m_bandSet->bandBottomCount(); ++i) takeProfile(m_bandSet->bandBottomAt(i));
    return true;
}

// Runs for erase and unerase alike. The base class goes first, and if it refuses, neither lists
// nor elements nor labels are touched. During undo nothing is done here, not even the base call.
Zcad::ErrorStatus TqDbProfileView::subErase(bool erasing) {
    if (isUndoing()) return Zcad::eOk;
    const Zcad::ErrorStatus es = TqDbBaseView::subErase(erasing);
    if (es != Zcad::eOk) return es;
    const ZcDbObjectId self = objectId();
    // Only an erase leaves the alignment and the profiles: they kept the
    // view listed while it was erased, so an unerase finds them as they were.
    if (erasing && !isParentForErase()) {
        // The switches come back as they were: a caller that had one off
        // keeps it off.
        const bool alignmentSwitch = alignmentRactorActive != 0;
        tqagSetAlignmentRactorActive(false);
        TqDbAlignment* alignment = nullptr;
        // The last argument also lets an erased alignment be opened, so its list can be updated in
        // that state too.
        if (!m_alignmentId.isNull() &&
            zcdbOpenObject(alignment, m_alignmentId, ZcDb::kForWrite, true) == Zcad::eOk) {
            alignment->viewRemove(self);
            alignment->close();
        }
        tqagSetAlignmentRactorActive(alignmentSwitch);
        // Holds the profile switch off until the end of this block, which covers the closing of
        // every profile in the loop.
        const TqPfSwitchOff profileSwitch(TqPfSwitchOff::kProfile);
        for (const ZcDbObjectId& id : m_profileIds) {
            TqDbProfile* profile = nullptr;
            // A profile that cannot be opened is passed over, and the remaining ones are still
            // handled.
            if (zcdbOpenObject(profile, id, ZcDb::kForWrite, true) != Zcad::eOk) continue;
            profile->viewRemove(self);
            profile->close();
        }
    }
    // Elements and labels go (and come back) with the view, leaving its
    // lists alone.
    for (const ZcDbObjectId& id : m_entityIds) {
        TqDbStyleCurve* element = nullptr;
        // Erased elements must open as well, or an unerase could not bring them back.
        if (zcdbOpenObject(element, id, ZcDb::kForWrite, true) != Zcad::eOk) continue;
        // Set only around the erase call, so the element can tell that its parent is causing it.
        // It is cleared before the close, so that a later erase of the element alone is not
        // mistaken for this case.
        element->m_bErasingWithParent = true;
        element->erase(erasing);
        element->m_bErasingWithParent = false;
        element->close();
    }
    // A copy of the ids, so the loop does not depend on the label set staying unchanged while its
    // labels are erased.
    const ZcDbObjectIdArray labels = m_labelSet->getLabelsArray();
    for (const ZcDbObjectId& id : labels) {
        TqDbLabel* label = nullptr;
        if (zcdbOpenObject(label, id, ZcDb::kForWrite, true) != Zcad::eOk) continue;
        // The same bracket as for the elements: the flag is valid for this one erase and is taken
        // back before the close.
        label->setEraseByOwner(true);
        label->erase(erasing);
        label->setEraseByOwner(false);
        label->close();
    }
    return Zcad::eOk;
}

// Two opposite corners are enough because the grid is axis-parallel: (0,0) and (100,50) span the
// whole frame. When gripsOffered says no, there are no extents either and the box is left as it
// was.
Zcad::ErrorStatus TqDbProfileView::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    if (!gripsOffered()) return Zcad::eNotImplementedYet;
    const ZcGeLineSeg2d diagonal = const_cast<TqDbProfileView*>(this)->acadDiagonal();
    extents.addPoint(ZcGePoint3d(diagonal.startPoint().x, diagonal.startPoint().y, 0.0));
    extents.addPoint(ZcGePoint3d(diagonal.endPoint().x, diagonal.endPoint().y, 0.0));
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileView::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    // The grid stays axis-parallel at its scales: only its place moves.
    m_position.transformBy(xform);
    return Zcad::eOk;
}

bool TqDbProfileView::getChildObjects(int kind, ZcDbObjectIdArray& ids) {
    assertReadEnabled();
    // Any kind other than 11 empties the list. For 11 the label ids are added to what the caller
    // already had, so the result tells whether the list holds anything at all.
    if (kind != 11) {
        ids.removeAll();
        return false;
    }
    ids.append(m_labelSet->getLabelsArray());
    return !ids.isEmpty();
}

// Exports the view as its frame only, a new polyline appended to the caller's list. It is not
// added to a database here, so what becomes of it is up to the caller.
bool TqDbProfileView::model2d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    auto* self = const_cast<TqDbProfileView*>(this);
    auto* frame = new ZcDbPolyline();
    const TqSt::AnchorLocationType corners[5] = {TqSt::kAnchorTopLeft, TqSt::kAnchorTopRight,
                                                 TqSt::kAnchorBottomRight, TqSt::kAnchorBottomLeft,
                                                 TqSt::kAnchorTopLeft};
    // Five vertices for four corners: the polyline is not marked closed, so repeating the top left
    // corner draws the last side.
    for (int i = 0; i < 5; ++i)
        frame->addVertexAt(static_cast<unsigned>(i), self->acadLocationPoint(corners[i]));
    entities.append(frame);
    return true;
}

bool TqDbProfileView::model3d(ZcDbVoidPtrArray& entities) const {
    return model2d(entities);
}

// Turns labels and bands into plain entities by drawing them into recorders and collecting what
// these caught. With hide set, the originals are made invisible afterwards. A project view needs
// its alignment held during all of this and returns false without it.
bool TqDbProfileView::modelLabels(ZcDbVoidPtrArray& entities, int hide) {
    assertReadEnabled();
    const bool project = hasProject();
    if (project && !TqMtProfile::openAlignmentView(this)) {
        TqMtProfile::closeAlignmentView();
        return false;
    }
    {
        TqGiWorldDraw recorder;
        const ZcDbObjectIdArray labels = m_labelSet->getLabelsArray();
        for (const ZcDbObjectId& id : labels) {
            TqDbLabel* label = nullptr;
            // Opened for writing, since the label is generated anew and may be hidden.
            if (zcdbOpenObject(label, id, ZcDb::kForWrite) != Zcad::eOk) continue;
            label->generateLabel(&recorder, this);
            // Hidden only after it was generated, so the recorder has the label as it was before.
            if (hide) label->setVisibility(ZcDb::kInvisible);
            label->close();
        }
        recorder.entityArray(entities);
    }
    auto drawBand = [&](TqRsProfileViewBand* band) {
        TqGiWorldDraw recorder;
        int marker = 1;
        // Each band counts from 1 into lists that are thrown away, so the export leaves the view's
        // own marked lines alone.
        ZcGePoint2dArray starts, ends;
        band->worldDraw(&recorder, marker, starts, ends);
        recorder.entityArray(entities);
        if (hide) band->setVisibility(false);
    };
    for (int i = 0; i < m_bandSet->bandBottomCount(); ++i) drawBand(m_bandSet->bandBottomAt(i));
    for (int i = 0; i < m_bandSet->bandTopCount(); ++i) drawBand(m_bandSet->bandTopAt(i));
    // Closed only now, because the bands above still draw from the held alignment.
    if (project) TqMtProfile::closeAlignmentView();
    return true;
}
