// How a section view files itself: its base view, then version 3 of its
// own fields and owned objects; versions 1 and 2 of older drawings.
#include <string>

#include "../internal/tqscfiling.h"
#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqdbsectionstyleset.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewbandset.h"
#include "tqsectionobjects/tqrssectionviewalignmentset.h"
#include "tqsectionobjects/tqrssectionviewintertrackset.h"
#include "tqsectionobjects/tqrssectionviewlabelset.h"
#include "tqsectionobjects/tqrssectionviewprojectionset.h"
#include "zrx/ge/zcgedwgio.h"

// Writes and reads a section view's record in a drawing: the base view's data, a version number,
// then the view's own fields and owned sets in one fixed order. The stream carries no field names,
// so dwgInFields must take back exactly what dwgOutFields wrote, type by type. The version read
// decides which parts are present, and fields missing from an older record keep the values they
// had. A new field therefore needs a higher version number and a matching test in the reader.
Zcad::ErrorStatus TqDbSectionView::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Zcad::ErrorStatus es = TqDbBaseView::dwgOutFields(filer); es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writePoint3d(m_position);
    filer->writeDouble(m_leftOffset);
    filer->writeDouble(m_rightOffset);
    filer->writeDouble(m_datumElevation);
    filer->writeDouble(m_maximumElevation);
    filer->writeBool(m_offsetDynamic);
    filer->writeBool(m_elevationDynamic);
    filer->writeDouble(m_scaleHorizontal);
    filer->writeDouble(m_scaleVertical);
    filer->writeString(m_clipSurface.GetString());
    filer->writeBool(m_overrideStyleSet);
    m_sectionStyleSet->dwgOutFields(filer);
    // A soft pointer does not keep the clip section from being purged, while the hard pointers
    // below protect the objects they name.
    filer->writeSoftPointerId(ZcDbSoftPointerId(m_clipSection));
    filer->writeBool(m_showTooltip);
    filer->writeHardPointerId(ZcDbHardPointerId(m_sectionViewGroupId));
    filer->writeHardPointerId(ZcDbHardPointerId(m_sampleLineId));
    ZcGeDwgIO::outFields(filer, m_segmentStarts);
    ZcGeDwgIO::outFields(filer, m_segmentEnds);
    m_bandSet->dwgOutFields(filer);
    m_labelSet->dwgOutFields(filer);
    m_alignmentSet->dwgOutFields(filer);
    m_intertrackSet->dwgOutFields(filer);
    m_projectionSet->dwgOutFields(filer);
    filer->writeBool(m_showGeology);
    filer->writeBool(m_overloadStyle);
    filer->writeHardPointerId(ZcDbHardPointerId(m_sectionStyleId));
    filer->writeDouble(m_groundOffset);
    // The single writes are not checked one by one; the filer keeps a failure, and it is reported
    // here.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSectionView::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Zcad::ErrorStatus es = TqDbBaseView::dwgInFields(filer); es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    // A version of 0 carries no fields, so the view keeps its present state.
    if (version < 1) return filer->filerStatus();
    filer->readPoint3d(&m_position);
    filer->readDouble(&m_leftOffset);
    filer->readDouble(&m_rightOffset);
    filer->readDouble(&m_datumElevation);
    filer->readDouble(&m_maximumElevation);
    filer->readBool(&m_offsetDynamic);
    filer->readBool(&m_elevationDynamic);
    filer->readDouble(&m_scaleHorizontal);
    filer->readDouble(&m_scaleVertical);
    std::wstring clipSurface;
    // The string goes through a local, so a failed read leaves the old surface name in place.
    if (filer->readString(clipSurface) == Zcad::eOk) m_clipSurface = clipSurface.c_str();
    filer->readBool(&m_overrideStyleSet);
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    // Every owned object is read to its end or the read stops there: what
    // follows a failed one would be read out of step.
    if (Zcad::ErrorStatus es = m_sectionStyleSet->dwgInFields(filer); es != Zcad::eOk) return es;
    if (version >= 3) {
        ZcDbSoftPointerId clip;
        if (filer->readSoftPointerId(&clip) == Zcad::eOk) m_clipSection = clip;
    }
    filer->readBool(&m_showTooltip);
    if (version >= 3) {
        tqsc::readHardId(filer, m_sectionViewGroupId);
    } else {
        // Versions 1 and 2 hold a 32-bit integer where version 3 has the group id; it must be read
        // and discarded to keep the filer in step.
        std::int32_t dropped = 0;
        filer->readInt32(&dropped);
    }
    tqsc::readHardId(filer, m_sampleLineId);
    // Both arrays are read into locals and assigned together after the status check, so a broken
    // record cannot leave starts and ends of different lengths.
    ZcGePoint2dArray starts, ends;
    ZcGeDwgIO::inFields(filer, starts);
    ZcGeDwgIO::inFields(filer, ends);
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    m_segmentStarts = starts;
    m_segmentEnds = ends;
    if (Zcad::ErrorStatus es = m_bandSet->dwgInFields(filer); es != Zcad::eOk) return es;
    if (Zcad::ErrorStatus es = m_labelSet->dwgInFields(filer); es != Zcad::eOk) return es;
    // A version 1 record ends after the labels, version 2 adds these three sets, and version 3
    // adds the four fields below.
    if (version >= 2) {
        if (Zcad::ErrorStatus es = m_alignmentSet->dwgInFields(filer); es != Zcad::eOk) return es;
        if (Zcad::ErrorStatus es = m_intertrackSet->dwgInFields(filer); es != Zcad::eOk) return es;
        if (Zcad::ErrorStatus es = m_projectionSet->dwgInFields(filer); es != Zcad::eOk) return es;
    }
    if (version >= 3) {
        filer->readBool(&m_showGeology);
        filer->readBool(&m_overloadStyle);
        tqsc::readHardId(filer, m_sectionStyleId);
        filer->readDouble(&m_groundOffset);
    }
    return filer->filerStatus();
}
