/*
 * Writes a profile to a drawing and reads it back in any of its layouts. Writing knows only the
 * current layout and puts its version number first; reading takes that number and goes through the
 * same fields in the same order, leaving out or converting what the older layout had differently
 * and stopping where it ended. Since the data carries no field names, the two methods have to
 * change together. Fields are filed singly, while views, PVIs and id lists are filed as a count
 * followed by their entries.
 */
#include "../internal/tqpffiling.h"
#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqrsprofileoverride.h"
#include "zrx/db/zdbpolyline.h"

namespace {

// The fewest bytes of a filed view (its id and an override's version word)
// and of an offset part (three doubles).
constexpr std::size_t kProfileFiledViewBytes = tqpf::kFiledIdBytes + tqpf::kFiledRecordBytes;
constexpr std::size_t kProfileFiledPartBytes = 3 * tqpf::kFiledDoubleBytes;

CString profileReadText(ZcDbDwgFiler* filer) {
    std::wstring text;
    filer->readString(text);
    return CString(text.c_str());
}

// Older drawings filed some numbers and codes as a Bool.
template <class T>
void profileReadBoolAs(ZcDbDwgFiler* filer, T& value) {
    // The flag starts as false, so a read that fails gives 0. An old true becomes 1, whatever type
    // the field has now.
    bool flag = false;
    filer->readBool(&flag);
    value = static_cast<T>(flag ? 1 : 0);
}

// The filer's typed id becomes a plain one here. The field does not remember that it was a hard
// pointer, so the writing side has to choose the same kind again.
ZcDbObjectId profileReadHardId(ZcDbDwgFiler* filer) {
    ZcDbHardPointerId id;
    filer->readHardPointerId(&id);
    return id;
}

// With `empty` false the ids read are added behind those already in the list. A count that cannot
// be read returns before the list is touched.
Zcad::ErrorStatus profileReadSoftIds(ZcDbDwgFiler* filer, ZcDbObjectIdArray& ids, bool empty) {
    std::int32_t count = 0;
    const Zcad::ErrorStatus es = tqbsReadCount(filer, count, tqpf::kFiledIdBytes);
    if (es != Zcad::eOk) return es;
    if (empty) ids.removeAll();
    for (std::int32_t i = 0; i < count; ++i) {
        ZcDbSoftPointerId id;
        filer->readSoftPointerId(&id);
        ids.append(id);
    }
    // The single reads above are not checked one by one; an error among them shows in the filer's
    // status.
    return filer->filerStatus();
}

// The counterpart of profileReadSoftIds: a 32-bit count, then that many soft pointers.
void profileWriteSoftIds(ZcDbDwgFiler* filer, const ZcDbObjectIdArray& ids) {
    filer->writeInt32(ids.length());
    for (int i = 0; i < ids.length(); ++i) filer->writeSoftPointerId(ids[i]);
}

}  // namespace

// The base class writes first, as it also reads first. A new field belongs at the end, with a
// higher version number and a matching version test in readFields; put anywhere else, it would
// shift the fields after it for drawings already saved.
Zcad::ErrorStatus TqDbProfile::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Hard pointers keep their target from being purged, soft pointers do not. Alignment, driver,
    // other profile and source are hard; views and dependent profiles are soft.
    filer->writeHardPointerId(m_alignmentId);
    filer->writeInt32(m_profileType);
    filer->writeInt32(m_profileNumber);
    filer->writeBool(m_showTooltip);
    filer->writeHardPointerId(m_driverId);
    filer->writeUInt32(m_nextPVINumber);
    // A record that fails to write itself fails the profile: the bytes
    // after it would not read back.
    filer->writeInt32(m_viewIds.length());
    // Id and override record alternate, one pair for each view, just as the reading loop takes
    // them.
    for (int i = 0; i < m_viewIds.length(); ++i) {
        filer->writeSoftPointerId(m_viewIds[i]);
        if (i < m_overrides.length() && (es = m_overrides[i]->dwgOutFields(filer)) != Zcad::eOk)
            return es;
    }
    // Only the order of the PVIs is kept. Their links to the neighbours are not written here;
    // reading sets them again from that order.
    filer->writeInt32(m_pvis.length());
    for (int i = 0; i < m_pvis.length(); ++i)
        if ((es = m_pvis[i]->dwgOutFields(filer)) != Zcad::eOk) return es;
    if ((es = m_labelSet.dwgOutFields(filer)) != Zcad::eOk) return es;
    if ((es = m_stationDataSet.dwgOutFields(filer)) != Zcad::eOk) return es;
    filer->writeHardPointerId(m_profileOtherId);
    filer->writeBool(m_showTooltipProfileOther);
    filer->writeBool(m_showTooltipProfileDifference);
    filer->writeString(m_workStationDataName.GetString());
    filer->writeString(m_surfaceName.GetString());
    filer->writeBool(m_updateDynamic);
    filer->writeInt32(m_tableFixingNumber);
    filer->writeBool(m_useRangeStation);
    filer->writeDouble(m_rangeStartStation);
    filer->writeDouble(m_rangeEndStation);
    filer->writeUInt8(m_outBorderMode);
    filer->writeDouble(m_outBorderElevation);
    filer->writeDouble(m_alignmentOffset);
    filer->writeHardPointerId(m_profileSourceId);
    profileWriteSoftIds(filer, m_superimposedIds);
    filer->writeInt32(m_superimposedSampleType);
    filer->writeDouble(m_superimposedCurveStep);
    filer->writeDouble(m_superimposedStationStep);
    filer->writeDouble(m_superimposedStartStation);
    filer->writeDouble(m_superimposedEndStation);
    filer->writeBool(m_isAddPointsStations);
    filer->writeBool(m_isAddPointsStartEnd);
    filer->writeBool(m_isAddPointsFixingTable);
    filer->writeBool(m_isAddPointsByStep);
    filer->writeDouble(m_pointsStep);
    filer->writeBool(m_isAddPointsIntersect);
    filer->writeBool(m_isAddPointsVGP);
    filer->writeInt32(m_profileVGPNumber);
    filer->writeBool(m_isRoundElevation);
    filer->writeUInt8(m_roundPrecitionElevation);
    filer->writeBool(m_recreateProfile);
    filer->writeDouble(m_offset);
    // Each part takes three doubles, in the order start, end, value.
    filer->writeInt32(m_offsetParts.length());
    for (int i = 0; i < m_offsetParts.length(); ++i) {
        filer->writeDouble(m_offsetParts[i].startStation);
        filer->writeDouble(m_offsetParts[i].endStation);
        filer->writeDouble(m_offsetParts[i].value);
    }
    filer->writeDouble(m_offsetStartStation);
    filer->writeDouble(m_offsetEndStation);
    profileWriteSoftIds(filer, m_offsetIds);
    filer->writeBool(m_isCreatedModeAdvanced);
    filer->writeDouble(m_advancedCurveStep);
    filer->writeString(m_startPVIDescription.GetString());
    filer->writeString(m_endPVIDescription.GetString());
    filer->writeString(m_midPVIDescription.GetString());
    filer->writeBool(m_skipUserPVIDescription);
    filer->writeBool(m_isAddPointsHGP);
    filer->writeBool(m_isClearGradePoints);
    filer->writeBool(m_isClearOffsetPoints);
    filer->writeDouble(m_clearGradeValue);
    filer->writeDouble(m_clearOffsetValue);
    // Most writes above are unchecked, so their errors are reported here together.
    return filer->filerStatus();
}

// The base class and the version number have to read well before any field of the profile is
// changed.
Zcad::ErrorStatus TqDbProfile::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    return readFields(filer, version);
}

// Every version's layout, each told by what it adds to the one before.
Zcad::ErrorStatus TqDbProfile::readFields(ZcDbDwgFiler* filer, std::uint32_t version) {
    // Fields added within the older layouts are guarded by a version test, and each early return
    // marks where a layout ended. What an old version lacks keeps the value it had before the
    // call, so the defaults have to be in place by then.
    Zcad::ErrorStatus es = Zcad::eOk;
    if (version >= 2) m_alignmentId = profileReadHardId(filer);
    if (version >= 5) tqbsReadEnum<std::int32_t>(filer, m_profileType);
    if (version >= 2) filer->readInt32(&m_profileNumber);
    filer->readBool(&m_showTooltip);
    m_driverId = profileReadHardId(filer);
    // The number is held in a local until the PVIs are rebuilt, so that clearing and reading them
    // cannot alter it. The failing path in the PVI loop sets it too.
    std::uint32_t nextNumber = 1;
    filer->readUInt32(&nextNumber);

    // Views and overrides belong together index by index, so both lists are emptied before either
    // is filled.
    overrideRemoveAll();
    m_viewIds.removeAll();
    std::int32_t count = 0;
    if ((es = tqbsReadCount(filer, count, kProfileFiledViewBytes)) != Zcad::eOk) return es;
    for (std::int32_t i = 0; i < count; ++i) {
        ZcDbObjectId viewId;
        // Version 1 filed the view as a hard pointer. The kind has to match what was written,
        // though the id is kept the same way.
        if (version >= 2) {
            ZcDbSoftPointerId id;
            filer->readSoftPointerId(&id);
            viewId = id;
        } else {
            viewId = profileReadHardId(filer);
        }
        auto* record = new TqRsProfileOverride(this);
        // Until it is appended the record belongs to this loop, which has to delete it on failure.
        // Id and record are added only after a good read, so the two lists keep equal length.
        if ((es = record->dwgInFields(filer)) != Zcad::eOk) {
            delete record;
            return es;
        }
        m_viewIds.append(viewId);
        m_overrides.append(record);
    }

    deletePVIs();
    if ((es = tqbsReadCount(filer, count, tqpf::kFiledRecordBytes)) != Zcad::eOk) return es;
    for (std::int32_t i = 0; i < count; ++i) {
        // The zeros are placeholders that the record's own reading replaces. The owner is set
        // before that, so it is known while the PVI reads itself.
        auto* pvi = new TqRsProfilePVI(0.0, 0.0);
        pvi->setOwnerDbObject(this);
        if ((es = pvi->dwgInFields(filer)) != Zcad::eOk) {
            delete pvi;
            m_nextPVINumber = nextNumber;
            return es;
        }
        // Links the new PVI to the last one in both directions before it is appended: the third to
        // be read gets the second as its predecessor, and the first gets none.
        TqRsProfilePVI* last = m_pvis.isEmpty() ? nullptr : m_pvis.last();
        pvi->setPrevPVI(last);
        if (last) last->setNextPVI(pvi);
        m_pvis.append(pvi);
    }
    dropReachIndex();
    m_nextPVINumber = nextNumber;
    if ((es = m_labelSet.dwgInFields(filer)) != Zcad::eOk) return es;
    if ((es = m_stationDataSet.dwgInFields(filer)) != Zcad::eOk) return es;
    // The layouts of versions 1 and 2 end here.
    if (version <= 2) return filer->filerStatus();

    m_profileOtherId = profileReadHardId(filer);
    filer->readBool(&m_showTooltipProfileOther);
    filer->readBool(&m_showTooltipProfileDifference);
    if (version <= 4) {
        // The profile line was once kept as a host polyline; it is derived now.
        ZcDbPolyline scratch;
        // The polyline is read only to move the filer past its bytes, and is then thrown away.
        // Without this, the fields that follow in version 4 would be read from the wrong place.
        if ((es = scratch.dwgInFields(filer)) != Zcad::eOk) return es;
        if (version == 3) return filer->filerStatus();
    }
    if (version >= 8) m_workStationDataName = profileReadText(filer);
    m_surfaceName = profileReadText(filer);
    filer->readBool(&m_updateDynamic);
    // Up to version 10 this was a Bool, so an old drawing can only give 0 or 1. The other fields
    // tested against version 11 follow the same rule.
    if (version >= 11)
        filer->readInt32(&m_tableFixingNumber);
    else
        profileReadBoolAs(filer, m_tableFixingNumber);
    filer->readBool(&m_useRangeStation);
    filer->readDouble(&m_rangeStartStation);
    filer->readDouble(&m_rangeEndStation);
    if (version >= 11)
        filer->readUInt8(&m_outBorderMode);
    else
        profileReadBoolAs(filer, m_outBorderMode);
    filer->readDouble(&m_outBorderElevation);
    if (version == 4) return filer->filerStatus();

    filer->readDouble(&m_alignmentOffset);
    m_profileSourceId = profileReadHardId(filer);
    // From version 7 on the list read replaces the one held; for versions 5 and 6 it is added to
    // it.
    if ((es = profileReadSoftIds(filer, m_superimposedIds, version >= 7)) != Zcad::eOk) return es;
    // Version 9 put this field and the station step in among older ones, so each needs its own
    // test at its own place.
    if (version >= 9) tqbsReadEnum<std::int32_t>(filer, m_superimposedSampleType);
    filer->readDouble(&m_superimposedCurveStep);
    if (version >= 9) filer->readDouble(&m_superimposedStationStep);
    filer->readDouble(&m_superimposedStartStation);
    filer->readDouble(&m_superimposedEndStation);
    filer->readBool(&m_isAddPointsStations);
    filer->readBool(&m_isAddPointsStartEnd);
    filer->readBool(&m_isAddPointsFixingTable);
    filer->readBool(&m_isAddPointsByStep);
    filer->readDouble(&m_pointsStep);
    // Up to version 9 this value also replaces the m_isAddPointsFixingTable read above, which
    // still has to be read to keep the place in the data.
    filer->readBool(&m_isAddPointsIntersect);
    filer->readBool(&m_isAddPointsVGP);
    if (version >= 11)
        filer->readInt32(&m_profileVGPNumber);
    else
        profileReadBoolAs(filer, m_profileVGPNumber);
    filer->readBool(&m_isRoundElevation);
    if (version >= 11)
        filer->readUInt8(&m_roundPrecitionElevation);
    else
        profileReadBoolAs(filer, m_roundPrecitionElevation);
    if (version >= 6) filer->readBool(&m_recreateProfile);
    // Up to version 9 one switch served both options.
    if (version <= 9) m_isAddPointsFixingTable = m_isAddPointsIntersect;
    // Versions 5 and 6 end here; offsets came with version 7.
    if (version <= 6) return filer->filerStatus();

    filer->readDouble(&m_offset);
    // The parts are cleared first because offsetPartAppend checks against those already held; old
    // parts left in the list could push out the ones being read.
    m_offsetParts.removeAll();
    if ((es = tqbsReadCount(filer, count, kProfileFiledPartBytes)) != Zcad::eOk) return es;
    for (std::int32_t i = 0; i < count; ++i) {
        TqPf::ProfileOffsetPart part;
        filer->readDouble(&part.startStation);
        filer->readDouble(&part.endStation);
        filer->readDouble(&part.value);
        // A part overlapping an earlier one is dropped.
        offsetPartAppend(part);
    }
    filer->readDouble(&m_offsetStartStation);
    filer->readDouble(&m_offsetEndStation);
    if ((es = profileReadSoftIds(filer, m_offsetIds, true)) != Zcad::eOk) return es;
    // Versions 7 to 9 end here. The returns below end 10 and 11, then 12, then 13, each just
    // before the fields the next version added.
    if (version <= 9) return filer->filerStatus();

    filer->readBool(&m_isCreatedModeAdvanced);
    filer->readDouble(&m_advancedCurveStep);
    if (version <= 11) return filer->filerStatus();

    m_startPVIDescription = profileReadText(filer);
    m_endPVIDescription = profileReadText(filer);
    m_midPVIDescription = profileReadText(filer);
    filer->readBool(&m_skipUserPVIDescription);
    if (version <= 12) return filer->filerStatus();

    filer->readBool(&m_isAddPointsHGP);
    if (version <= 13) return filer->filerStatus();

    // These four fields are read from version 14 on, the last group in the layout.
    filer->readBool(&m_isClearGradePoints);
    filer->readBool(&m_isClearOffsetPoints);
    filer->readDouble(&m_clearGradeValue);
    filer->readDouble(&m_clearOffsetValue);
    return filer->filerStatus();
}
