// The filing of a profile view: the current layout (version 8) and the
// readers of versions 1 to 7.
#include <memory>
#include <type_traits>

#include "../internal/tqpffiling.h"
#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqrsprofileviewlabelset.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgedwgio.h"

namespace {

// Coordinate, for both x and y, of the point put in front of the fault points of records before
// version 8.
constexpr double kPvfPlaceholder = -1e20;

// A counted list of ids, hard or soft as the layout files them; a count
// that is negative or that the bytes left cannot hold fails the read.
template <class Id>
Zcad::ErrorStatus pvfReadIds(ZcDbDwgFiler* filer, ZcDbObjectIdArray& ids) {
    std::int32_t count = 0;
    Zcad::ErrorStatus es = tqbsReadCount(filer, count, tqpf::kFiledIdBytes);
    if (es != Zcad::eOk) return es;
    // Filled aside and handed over at the end, so a read that fails halfway leaves the caller's
    // list as it was.
    ZcDbObjectIdArray read(count);
    for (std::int32_t i = 0; i < count; ++i) {
        Id id;
        if constexpr (std::is_same_v<Id, ZcDbHardPointerId>)
            es = filer->readHardPointerId(&id);
        else
            es = filer->readSoftPointerId(&id);
        if (es != Zcad::eOk) return es;
        // Ids are kept in filed order, null ones included, because other fields refer to list
        // positions; the clipping profile is an index into the profile list.
        read.append(id);
    }
    ids = read;
    return Zcad::eOk;
}

template <bool Hard>
void pvfWriteIds(ZcDbDwgFiler* filer, const ZcDbObjectIdArray& ids) {
    // The count comes first, as pvfReadIds expects it. An empty list is filed as a single 0.
    filer->writeInt32(ids.length());
    for (const ZcDbObjectId& id : ids) {
        if constexpr (Hard)
            filer->writeHardPointerId(id);
        else
            filer->writeSoftPointerId(id);
    }
}

}  // namespace

// The order and the type of these writes are the file format. Each has its counterpart at the same
// place in dwgInFields, so a new field needs a higher version number and a matching version test
// there.
Zcad::ErrorStatus TqDbProfileView::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbBaseView::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // Written right after the base class fields, since the reader needs the version before it can
    // tell which fields follow.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeHardPointerId(m_alignmentId);
    filer->writeBool(m_showTooltip);
    filer->writeBool(m_clipLabels);
    filer->writeBool(m_autoUpdate);
    filer->writeInt32(m_clipProfile);
    filer->writeBool(m_useFaults);
    ZcGeDwgIO::outFields(filer, m_faults);
    filer->writeBool(m_useWipeoutInView);
    filer->writeBool(m_useWipeoutInBand);
    ZcGeDwgIO::outFields(filer, m_wipeouts);
    filer->writePoint3d(m_position);
    filer->writeDouble(m_startStation);
    filer->writeDouble(m_startElevation);
    filer->writeDouble(m_endStation);
    filer->writeDouble(m_endElevation);
    filer->writeDouble(m_scaleHorizontal);
    filer->writeDouble(m_scaleVertical);
    filer->writeDouble(m_scaleGround);
    filer->writeBool(m_stationDynamic);
    filer->writeBool(m_elevationDynamic);
    filer->writeSoftPointerId(m_reservedObjectId);
    filer->writeBool(m_showTooltipCurveDistance);
    // Profiles are filed as soft pointers, the elements below as hard ones. The reader has to use
    // the same kinds, apart from version 1.
    pvfWriteIds<false>(filer, m_profileIds);
    pvfWriteIds<true>(filer, m_entityIds);
    // The marked lines are filed too, so a view read from a drawing has lines to snap to before it
    // is drawn again.
    ZcGeDwgIO::outFields(filer, m_lineStarts);
    ZcGeDwgIO::outFields(filer, m_lineEnds);
    if ((es = m_bandSet->dwgOutFields(filer)) != Zcad::eOk) return es;
    if ((es = m_labelSet->dwgOutFields(filer)) != Zcad::eOk) return es;
    filer->writeBool(m_showGeology);
    filer->writeBool(m_overloadStyle);
    filer->writeHardPointerId(m_sectionStyleId);
    filer->writeDouble(m_groundOffset);
    // Last in the record, as the field that came with version 8.
    pvfWriteIds<true>(filer, m_faultStyleIds);
    // The single writes above are not checked one by one; the state of the filer reports a failure
    // among them.
    return filer->filerStatus();
}

// Reads every version through one sequence in which later fields are guarded by the version that
// brought them. Version 1, for example, has no alignment id, so the tooltip flag follows the
// version number directly. Leaving out a guard would shift all the reads after it.
Zcad::ErrorStatus TqDbProfileView::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbBaseView::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = filer->readUInt32(&version)) != Zcad::eOk) return es;
    // A record newer than this code is not interpreted; the status asks the database to keep the
    // object as a proxy.
    if (version > kCurrentVersionNumber) return Zcad::eMakeMeProxy;
    // Version 0 has no further fields to read here.
    if (version < 1) return filer->filerStatus();

    // What was read so far comes back when the record turns out damaged.
    TqDbProfileView before;
    // Taken after the base class fields and the version were read, so the copy covers the view's
    // own fields only.
    before.copyViewFields(*this);
    const auto fail = [&](Zcad::ErrorStatus status) {
        copyViewFields(before);
        return status;
    };
    auto readId = [&](ZcDbObjectId& id) {
        ZcDbHardPointerId read;
        filer->readHardPointerId(&read);
        // The id is taken without a check of its own; the later tests of the filer's state catch a
        // failed read and restore the old values.
        id = read;
    };
    if (version >= 2) readId(m_alignmentId);
    filer->readBool(&m_showTooltip);
    filer->readBool(&m_clipLabels);
    filer->readBool(&m_autoUpdate);
    filer->readInt32(&m_clipProfile);
    filer->readBool(&m_useFaults);
    if ((es = ZcGeDwgIO::inFields(filer, m_faults)) != Zcad::eOk) return fail(es);
    if (version < 8) {
        // Older drawings kept only the fault points, all in the view's style.
        m_faultStyleIds.removeAll();
        if (!m_faults.isEmpty()) {
            // Two old fault points become three with the placeholder in front, and the loop then
            // adds three style ids, one for each entry. An empty list gets neither.
            m_faults.insertAt(0, ZcGePoint2d(kPvfPlaceholder, kPvfPlaceholder));
            for (int i = 0; i < m_faults.length(); ++i) m_faultStyleIds.append(styleId());
        }
    }
    // Without fault points the switch would have nothing to work on, whatever the record says.
    if (m_faults.isEmpty()) m_useFaults = false;
    if (version >= 3) {
        filer->readBool(&m_useWipeoutInView);
        filer->readBool(&m_useWipeoutInBand);
        if ((es = ZcGeDwgIO::inFields(filer, m_wipeouts)) != Zcad::eOk) return fail(es);
    }
    filer->readPoint3d(&m_position);
    filer->readDouble(&m_startStation);
    filer->readDouble(&m_startElevation);
    filer->readDouble(&m_endStation);
    filer->readDouble(&m_endElevation);
    filer->readDouble(&m_scaleHorizontal);
    filer->readDouble(&m_scaleVertical);
    filer->readDouble(&m_scaleGround);
    if (version >= 2) {
        filer->readBool(&m_stationDynamic);
        filer->readBool(&m_elevationDynamic);
    }
    {
        ZcDbSoftPointerId reserved;
        filer->readSoftPointerId(&reserved);
        m_reservedObjectId = reserved;
    }
    if (version >= 4) filer->readBool(&m_showTooltipCurveDistance);
    // Version 1 filed the profiles as hard pointers, later versions as soft ones, and the read has
    // to match the kind that was written.
    if (version == 1)
        es = pvfReadIds<ZcDbHardPointerId>(filer, m_profileIds);
    else
        es = pvfReadIds<ZcDbSoftPointerId>(filer, m_profileIds);
    if (es != Zcad::eOk) return fail(es);
    if (version >= 5 && (es = pvfReadIds<ZcDbHardPointerId>(filer, m_entityIds)) != Zcad::eOk)
        return fail(es);
    if ((es = ZcGeDwgIO::inFields(filer, m_lineStarts)) != Zcad::eOk) return fail(es);
    if ((es = ZcGeDwgIO::inFields(filer, m_lineEnds)) != Zcad::eOk) return fail(es);
    // Single reads report nothing themselves, so the state is checked before the band and label
    // sets go on reading from the same filer.
    if ((es = filer->filerStatus()) != Zcad::eOk) return fail(es);
    if ((es = m_bandSet->dwgInFields(filer)) != Zcad::eOk) return fail(es);
    if ((es = m_labelSet->dwgInFields(filer)) != Zcad::eOk) return fail(es);
    if (version >= 6) {
        filer->readBool(&m_showGeology);
        filer->readBool(&m_overloadStyle);
        readId(m_sectionStyleId);
    }
    if (version >= 7) filer->readDouble(&m_groundOffset);
    // Older records got their fault styles above, together with the placeholder, and have nothing
    // to read here.
    if (version >= 8 && (es = pvfReadIds<ZcDbHardPointerId>(filer, m_faultStyleIds)) != Zcad::eOk)
        return fail(es);
    // Catches failures of the plain reads since the last check, such as the geology flags or the
    // ground offset.
    if ((es = filer->filerStatus()) != Zcad::eOk) return fail(es);
    return Zcad::eOk;
}
