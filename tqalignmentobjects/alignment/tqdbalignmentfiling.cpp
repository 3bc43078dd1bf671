// The alignment's filing: version 13 written, versions 1 to 13 read.
#include "../internal/tqagfiling.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqrsprojectionsourceset.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {
// The versions that had fields of their own; 0 and 12 have no layout.
constexpr std::uint32_t kAlignmentWithStartNumberPI = 2;
// Versions 3, 5, 6, 9, 10 and 11 are also stopping points: readFields returns there for an older
// record, which has no more fields. Versions 2, 4, 7 and 8 guard fields in the middle of the
// record instead.
constexpr std::uint32_t kAlignmentWithTooltipProfiles = 3;
constexpr std::uint32_t kAlignmentWithStationIndex = 4;
constexpr std::uint32_t kAlignmentWithErrorCheck = 5;
constexpr std::uint32_t kAlignmentWithGeology = 6;
constexpr std::uint32_t kAlignmentWithCorridorTree = 7;
constexpr std::uint32_t kAlignmentWithNegativeSymbol = 8;
constexpr std::uint32_t kAlignmentWithCurrentProfile = 9;
constexpr std::uint32_t kAlignmentWithSuperElevation = 10;
constexpr std::uint32_t kAlignmentWithPICoordinates = 11;
constexpr std::uint32_t kAlignmentWithoutLayout = 12;

// The filer reads into a typed id, which then turns into a plain one. The kind of reference read
// here must match the kind dwgOutFields wrote for the same field.
ZcDbObjectId readAlignmentSoftPointer(ZcDbDwgFiler* filer) {
    ZcDbSoftPointerId id;
    filer->readSoftPointerId(&id);
    return id;
}

ZcDbObjectId readAlignmentHardPointer(ZcDbDwgFiler* filer) {
    ZcDbHardPointerId id;
    filer->readHardPointerId(&id);
    return id;
}
}  // namespace

// The order of the writes is the format: readFields takes the same fields in the same order. A
// field added, dropped or moved here needs a new version number and a matching test there.
Zcad::ErrorStatus TqDbAlignment::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleCurve::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version goes ahead of the alignment's own fields because readRecord must know the layout
    // before it can read the first of them.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeBool(m_isCompound);
    filer->writeInt32(m_startNumberPI);
    filer->writeDouble(m_startInternalStation);
    // The station order is filed as one byte, so its enum values must stay within 0 to 255 and
    // keep their meaning between versions.
    filer->writeUInt8(static_cast<std::uint8_t>(m_stationOrder));
    filer->writeBool(m_useEquations);
    filer->writeBool(m_useStationIndex);
    filer->writeDouble(m_stationIndex);
    filer->writeString(m_negativeSymbol.GetString());
    filer->writeBool(m_useStationAlignment);
    // Parts that file themselves are checked one by one. The plain writes around them are not;
    // their failure is picked up from filerStatus() at the end.
    if ((es = m_stationAlignmentPlan.dwgOutFields(filer)) != Zcad::eOk) return es;
    if ((es = m_stationAlignmentEquations.dwgOutFields(filer)) != Zcad::eOk) return es;
    filer->writeBool(m_stationAlignmentUseStationIndex);
    filer->writeDouble(m_stationAlignmentStationIndex);
    if ((es = m_plan.dwgOutFields(filer)) != Zcad::eOk) return es;
    if ((es = m_equations.dwgOutFields(filer)) != Zcad::eOk) return es;
    if ((es = m_labelSet.dwgOutFields(filer)) != Zcad::eOk) return es;
    tqag::writeHardIdList(filer, m_profileIds);
    tqag::writeHardIdList(filer, m_viewIds);
    filer->writeBool(m_showTooltip);
    filer->writeBool(m_showTooltipProfile1);
    filer->writeSoftPointerId(m_tooltipProfile1);
    filer->writeBool(m_showTooltipProfile2);
    filer->writeSoftPointerId(m_tooltipProfile2);
    filer->writeBool(m_showTooltipProfileDifference);
    filer->writeBool(m_checkError);
    // The style is a hard pointer, which protects it from being purged while the alignment uses
    // it. The profile on the next line is a soft one and gets no such protection.
    filer->writeHardPointerId(m_errorStyleId);
    filer->writeSoftPointerId(m_errorProfileId);
    filer->writeHardPointerId(m_surveyObjectId);
    // The descriptions as reading will tie them to the plan's PIs, so that an
    // alignment read back files to the same bytes.
    ZcArray<CString> descriptions;
    ZcGePoint2dArray coordinates;
    // Fills two local arrays, and these are what is filed rather than the members m_descriptionPI
    // and m_coordinatesPI. Both come from this one call, though the coordinates are written
    // further down.
    descriptionsInStep(descriptions, coordinates);
    // The length goes first so that reading knows where the list stops: two descriptions are filed
    // as 2 and then the two strings.
    filer->writeInt32(descriptions.length());
    for (int i = 0; i < descriptions.length(); ++i) filer->writeString(descriptions[i].GetString());
    filer->writeSoftPointerId(m_geologyExtendedDataId);
    filer->writeSoftPointerId(m_currentProfile);
    // Every part's failure stops the filing: a half-written record is not
    // followed by more fields.
    if ((es = m_superElevation.dwgOutFields(filer)) != Zcad::eOk) return es;
    // An ownership reference, unlike the hard pointers to the sections and the corridor data: the
    // material data belongs to the alignment and is cloned along with it.
    filer->writeHardOwnershipId(m_materialDataId);
    filer->writeInt32(coordinates.length());
    for (int i = 0; i < coordinates.length(); ++i) filer->writePoint2d(coordinates[i]);
    filer->writeString(m_descriptionPIStart.GetString());
    filer->writeString(m_descriptionPIEnd.GetString());
    filer->writeString(m_descriptionPIFormatString.GetString());
    filer->writeBool(m_skipPIRedefinedDescIndexing);
    filer->writeHardPointerId(m_sectionsId);
    filer->writeInt32(m_projectionSourceSets.length());
    for (int i = 0; i < m_projectionSourceSets.length(); ++i)
        if ((es = m_projectionSourceSets[i]->dwgOutFields(filer)) != Zcad::eOk) return es;
    filer->writeHardPointerId(m_corridorDataId);
    // Reports a failure of the unchecked writes above, which would otherwise go unnoticed.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbAlignment::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    // A record cut short must not leave a half-read alignment behind: its
    // parts would disagree (a plan with elements but the next number of the
    // plan it replaced) and file to bytes that do not read back the same.
    // What the alignment held is put back whole.
    const TqDbAlignment kept(*this);
    const Zcad::ErrorStatus es = readRecord(filer);
    if (es != Zcad::eOk) *this = kept;
    // The failing status is still returned after the old state is back, so the caller learns that
    // the read failed even though the alignment looks unchanged.
    return es;
}

// Reads the base class part, the version and the fields, then brings the PI descriptions in step
// with the plan. It must be reached through dwgInFields, because a failure here leaves some
// members already overwritten.
Zcad::ErrorStatus TqDbAlignment::readRecord(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = TqDbStyleCurve::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // No layout was ever written under these: reading nothing would leave
    // the record's bytes unread for whatever follows.
    if (version == 0 || version == kAlignmentWithoutLayout) {
        // The status is set on the filer as well as returned, so code that looks only at
        // filerStatus() also sees the refusal.
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    // readFields appends to this list, so it must be empty first: an alignment holding two sets
    // that reads two more would end up with four. Records older than version 13 hold no sets and
    // leave it empty.
    projectionSourceSetRemoveAll();
    es = readFields(filer, version);
    // The parts answer to this alignment whatever the read did.
    m_superElevation.setOwnerDbObject(this);
    m_superElevation.setAlignment(this);
    if (es != Zcad::eOk) return es;
    // Descriptions of older files (or of a plan changed without them) are
    // tied to the PIs the plan has now.
    updateInfoPI(false);
    return filer->filerStatus();
}

// Takes the record in filed order. A field that an older version lacks is not reset: its member
// keeps the value it had, which in a new object is the default.
Zcad::ErrorStatus TqDbAlignment::readFields(ZcDbDwgFiler* filer, std::uint32_t version) {
    Zcad::ErrorStatus es = Zcad::eOk;
    filer->readBool(&m_isCompound);
    if (version >= kAlignmentWithStartNumberPI) filer->readInt32(&m_startNumberPI);
    filer->readDouble(&m_startInternalStation);
    std::uint8_t order = 0;
    // The enum is assigned only if the byte was really read; otherwise the member would become 0
    // on a failed read.
    if (filer->readUInt8(&order) == Zcad::eOk)
        m_stationOrder = static_cast<TqSt::StationOrderType>(order);
    filer->readBool(&m_useEquations);
    if (version >= kAlignmentWithStationIndex) {
        filer->readBool(&m_useStationIndex);
        filer->readDouble(&m_stationIndex);
    }
    if (version >= kAlignmentWithNegativeSymbol) m_negativeSymbol = tqag::readText(filer);
    filer->readBool(&m_useStationAlignment);
    if ((es = m_stationAlignmentPlan.dwgInFields(filer)) != Zcad::eOk) return es;
    if ((es = m_stationAlignmentEquations.dwgInFields(filer)) != Zcad::eOk) return es;
    // The station alignment's index came in with the same version as the alignment's own index
    // above, so both use the same test.
    if (version >= kAlignmentWithStationIndex) {
        filer->readBool(&m_stationAlignmentUseStationIndex);
        filer->readDouble(&m_stationAlignmentStationIndex);
    }
    if ((es = m_plan.dwgInFields(filer)) != Zcad::eOk) return es;
    if ((es = m_equations.dwgInFields(filer)) != Zcad::eOk) return es;
    if ((es = m_labelSet.dwgInFields(filer)) != Zcad::eOk) return es;
    if ((es = tqag::readIdList<ZcDbHardPointerId>(filer, m_profileIds)) != Zcad::eOk) return es;
    if ((es = tqag::readIdList<ZcDbHardPointerId>(filer, m_viewIds)) != Zcad::eOk) return es;
    // The ids have to be read even though they are dropped. Skipping them would leave the filer in
    // the middle of the list, and the tooltip flag and what follows it would be read from the
    // wrong place.
    if (version < kCurrentVersionNumber) {
        // A list older versions kept and nothing reads any more.
        ZcDbObjectIdArray discarded;
        if ((es = tqag::readIdList<ZcDbHardPointerId>(filer, discarded)) != Zcad::eOk) return es;
    }
    filer->readBool(&m_showTooltip);
    // A version 2 record ends here. As at the later stopping points, filerStatus() passes on a
    // failure of the plain reads so far.
    if (version < kAlignmentWithTooltipProfiles) return filer->filerStatus();
    filer->readBool(&m_showTooltipProfile1);
    m_tooltipProfile1 = readAlignmentSoftPointer(filer);
    filer->readBool(&m_showTooltipProfile2);
    m_tooltipProfile2 = readAlignmentSoftPointer(filer);
    filer->readBool(&m_showTooltipProfileDifference);
    if (version < kAlignmentWithErrorCheck) return filer->filerStatus();
    filer->readBool(&m_checkError);
    m_errorStyleId = readAlignmentHardPointer(filer);
    m_errorProfileId = readAlignmentSoftPointer(filer);
    m_surveyObjectId = readAlignmentHardPointer(filer);
    std::int32_t count = 0;
    if ((es = tqag::readCount(filer, count, tqag::kFiledStringBytes)) != Zcad::eOk) return es;
    // The old descriptions are cleared only once the new count has been read, and before
    // appending, so that the two lists do not mix.
    m_descriptionPI.removeAll();
    for (std::int32_t i = 0; i < count; ++i) m_descriptionPI.append(tqag::readText(filer));
    if (version < kAlignmentWithGeology) return filer->filerStatus();
    m_geologyExtendedDataId = readAlignmentSoftPointer(filer);
    // Tested at both ends because the tree id was filed for a span of versions only: a version 6
    // record has none, a version 9 record has one, and version 13 no longer writes it.
    if (version >= kAlignmentWithCorridorTree && version < kCurrentVersionNumber) {
        ZcDbSoftOwnershipId tree;
        filer->readSoftOwnershipId(&tree);
        m_idCorridorSurfaceDescTree = tree;
    }
    if (version < kAlignmentWithCurrentProfile) return filer->filerStatus();
    m_currentProfile = readAlignmentSoftPointer(filer);
    if (version < kAlignmentWithSuperElevation) return filer->filerStatus();
    // The owner and the alignment are in place while the superelevation reads itself. Records
    // older than version 10 never get this far, and readRecord sets the same pair for them.
    m_superElevation.setOwnerDbObject(this);
    m_superElevation.setAlignment(this);
    if ((es = m_superElevation.dwgInFields(filer)) != Zcad::eOk) return es;
    if (version < kAlignmentWithPICoordinates) return filer->filerStatus();
    ZcDbHardOwnershipId material;
    filer->readHardOwnershipId(&material);
    m_materialDataId = material;
    if ((es = tqag::readCount(filer, count, tqag::kFiledPoint2dBytes)) != Zcad::eOk) return es;
    m_coordinatesPI.removeAll();
    for (std::int32_t i = 0; i < count; ++i) {
        ZcGePoint2d point;
        filer->readPoint2d(&point);
        m_coordinatesPI.append(point);
    }
    m_descriptionPIStart = tqag::readText(filer);
    m_descriptionPIEnd = tqag::readText(filer);
    m_descriptionPIFormatString = tqag::readText(filer);
    filer->readBool(&m_skipPIRedefinedDescIndexing);
    // A version 11 record ends here; the sections, the projection source sets and the corridor
    // data are read for version 13 only.
    if (version < kCurrentVersionNumber) return filer->filerStatus();
    m_sectionsId = readAlignmentHardPointer(filer);
    if ((es = tqag::readCount(filer, count, tqag::kFiledRecordBytes)) != Zcad::eOk) return es;
    for (std::int32_t i = 0; i < count; ++i) {
        // Until it is appended the new set belongs to this loop, so a failed read must delete it
        // here. Sets appended earlier are already in the member list and are not touched.
        auto* set = new TqRsProjectionSourceSet(this);
        if ((es = set->dwgInFields(filer)) != Zcad::eOk) {
            delete set;
            return es;
        }
        m_projectionSourceSets.append(set);
    }
    m_corridorDataId = readAlignmentHardPointer(filer);
    return filer->filerStatus();
}
