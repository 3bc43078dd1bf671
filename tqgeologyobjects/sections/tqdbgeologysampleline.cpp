#include "tqgeologyobjects/tqdbgeologysampleline.h"

#include "../internal/tqgofiling.h"
#include "../internal/tqgonotified.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgepolyline2d.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologySampleLine, L"TqDbStyleEntity", 0, L"TQDBGEOLOGYSAMPLELINE",
                     {TqGo::kModuleName, L"Линия геологического разреза", TqGo::kFillerTabs})

namespace {

// The line's kind of view list in `getChildObjects`.
constexpr int kSampleLineChildViews = 7;

// The plan of the line's polyline: each segment a tangent.
void slPlanOf(const ZcDbPolyline& polyline, TqRsAlignmentPlan& plan) {
    ZcGePoint2dArray vertices;
    for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
        ZcGePoint2d point;
        polyline.getPointAt(i, point);
        vertices.append(point);
    }
    if (vertices.length() >= 2) plan.append(ZcGePolyline2d(vertices));
}

// A sample point of the old layout: its borehole, or null for a point of
// no borehole.
Zcad::ErrorStatus slReadOldSamplePoint(ZcDbDwgFiler* filer, ZcDbObjectId& boreholeId) {
    std::uint32_t version = 0;
    std::uint8_t type = 0;
    ZcGePoint2d point;
    double value = 0.0;
    filer->readUInt32(&version);
    filer->readUInt8(&type);
    tqgo::readHardId(filer, boreholeId);
    filer->readPoint2d(&point);
    filer->readDouble(&value);
    return filer->filerStatus();
}

}  // namespace

TqDbGeologySampleLine::TqDbGeologySampleLine() = default;

TqDbGeologySampleLine::~TqDbGeologySampleLine() = default;

// ---- References

ZcDbObjectId TqDbGeologySampleLine::geologySiteId() const {
    assertReadEnabled();
    return m_siteId;
}

void TqDbGeologySampleLine::setGeologySiteId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_siteId = id;
    updateReferences();
}

ZcDbObjectId TqDbGeologySampleLine::labelStyleId() const {
    assertReadEnabled();
    return m_labelStyleId;
}

void TqDbGeologySampleLine::setLabelStyleId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_labelStyleId = id;
}

ZcDbObjectId TqDbGeologySampleLine::geologyExtendedDataId() const {
    assertReadEnabled();
    return m_extendedDataId;
}

void TqDbGeologySampleLine::setGeologyExtendedDataId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_extendedDataId = id;
}

void TqDbGeologySampleLine::updateReferences() {
    const ZcDbObjectId self = objectId();
    if (self.isNull()) return;
    ZcDbObjectPointer<TqDbGeologySite> site(m_siteId, ZcDb::kForWrite);
    // The site lists each of its lines once.
    if (site.openStatus() == Zcad::eOk) site->sampleLineAppend(self);
}

// ---- Geometry

bool TqDbGeologySampleLine::isValid() const {
    assertReadEnabled();
    return m_polyline.numVerts() >= 2;
}

int TqDbGeologySampleLine::vertexCount() const {
    assertReadEnabled();
    return static_cast<int>(m_polyline.numVerts());
}

bool TqDbGeologySampleLine::getSampleLineForSection(ZcArray<ZcGePoint2d>& points) const {
    if (!isValid()) return false;
    for (unsigned int i = 0; i < m_polyline.numVerts(); ++i) {
        ZcGePoint2d point;
        m_polyline.getPointAt(i, point);
        points.append(point);
    }
    return true;
}

bool TqDbGeologySampleLine::getSampleLineForSection(ZcArray<ZcGePoint3d>& points) const {
    ZcArray<ZcGePoint2d> plan;
    if (!getSampleLineForSection(plan)) return false;
    for (const ZcGePoint2d& point : plan) points.append(ZcGePoint3d(point.x, point.y, 0.0));
    return true;
}

ZcGePoint2d TqDbGeologySampleLine::stationOffset(const ZcGePoint2d& point) const {
    assertReadEnabled();
    TqRsAlignmentPlan plan;
    slPlanOf(m_polyline, plan);
    return plan.stationOffset(point);
}

void TqDbGeologySampleLine::stationOffset(const ZcGePoint2d& point, double& station,
                                          double& offset) const {
    const ZcGePoint2d found = stationOffset(point);
    station = found.x;
    offset = found.y;
}

ZcGePoint2d TqDbGeologySampleLine::pointLocation(double station, double offset) const {
    assertReadEnabled();
    TqRsAlignmentPlan plan;
    slPlanOf(m_polyline, plan);
    return plan.pointLocation(station, offset);
}

ZcGePoint2d TqDbGeologySampleLine::pointLocation(const ZcGePoint2d& stationOffset) const {
    return pointLocation(stationOffset.x, stationOffset.y);
}

void TqDbGeologySampleLine::updateLine() {
    assertWriteEnabled();
    m_polyline.reset(false, 0);
    ZcDbObjectPointer<TqDbGeologyExtendedData> data(m_extendedDataId, ZcDb::kForRead);
    if (data.openStatus() != Zcad::eOk) return;
    for (int i = 0; i < data->boreholeCount(); ++i) {
        const tqgo::BoreholeRead borehole(data->boreholeId(i));
        if (!borehole) continue;
        const ZcGePoint3d at = borehole->position();
        m_polyline.addVertexAt(m_polyline.numVerts(), ZcGePoint2d(at.x, at.y), 0.0, -1.0, -1.0);
    }
}

// ---- Views

int TqDbGeologySampleLine::viewCount() const {
    assertReadEnabled();
    return m_views.length();
}

ZcDbObjectId TqDbGeologySampleLine::viewAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_views.length() ? m_views[index] : ZcDbObjectId();
}

void TqDbGeologySampleLine::viewAppend(const ZcDbObjectId& id) {
    assertWriteEnabled();
    if (m_views.find(id) < 0) m_views.append(id);
}

void TqDbGeologySampleLine::viewRemove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    const int index = m_views.find(id);
    if (index >= 0) m_views.removeAt(index);
}

void TqDbGeologySampleLine::viewRemoveAll() {
    assertWriteEnabled();
    m_views.setLogicalLength(0);
}

void TqDbGeologySampleLine::viewGetObjectIdArray(ZcArray<ZcDbObjectId>& ids) const {
    assertReadEnabled();
    ids = m_views;
}

bool TqDbGeologySampleLine::getChildObjects(int kind, ZcDbObjectIdArray& ids) {
    ids.setLogicalLength(0);
    if (kind != kSampleLineChildViews) return false;
    viewGetObjectIdArray(ids);
    return !ids.isEmpty();
}

const TqDbGeologySampleLine::OldSectionData* TqDbGeologySampleLine::oldSectionData() const {
    assertReadEnabled();
    return m_hasOldData ? &m_oldData : nullptr;
}

void TqDbGeologySampleLine::clearOldSectionData() {
    assertWriteEnabled();
    m_hasOldData = false;
    m_oldData = OldSectionData();
}

// ---- Erasing

Zcad::ErrorStatus TqDbGeologySampleLine::subErase(bool erasing) {
    const Zcad::ErrorStatus es = TqDbStyleEntity::subErase(erasing);
    if (es != Zcad::eOk || isUndoing()) return es;
    const ZcDbObjectId self = objectId();
    if (m_siteId != idParenForErase()) {
        // An unerased line is the site's again, as it was before.
        ZcDbObjectPointer<TqDbGeologySite> site(m_siteId, ZcDb::kForWrite);
        if (site.openStatus() == Zcad::eOk) {
            if (erasing)
                site->sampleLineRemove(self);
            else
                site->sampleLineAppend(self);
        }
    }
    ZcDbObjectIdArray along;
    along.append(m_extendedDataId);
    along.append(m_views);
    for (const ZcDbObjectId& id : along) {
        ZcDbObjectPointer<TqDbStyleEntity> entity(id, ZcDb::kForWrite, !erasing);
        if (entity.openStatus() != Zcad::eOk || entity->isErased() == erasing) continue;
        entity->setParentForErase(this);
        entity->erase(erasing);
        entity->resetParentForErase();
    }
    return Zcad::eOk;
}

// ---- Filing

Zcad::ErrorStatus TqDbGeologySampleLine::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeItem(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeHardPointerId(ZcDbHardPointerId(m_siteId));
    filer->writeUInt32(m_polyline.numVerts());
    if (m_polyline.numVerts() > 1) m_polyline.dwgOutFields(filer);
    tqgo::writeHardIds(filer, m_views);
    filer->writeHardPointerId(ZcDbHardPointerId(m_labelStyleId));
    filer->writeHardPointerId(ZcDbHardPointerId(m_extendedDataId));
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologySampleLine::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    m_polyline.reset(false, 0);
    m_extendedDataId.setNull();
    m_hasOldData = false;
    m_oldData = OldSectionData();
    tqgo::readHardId(filer, m_siteId);
    std::uint32_t vertices = 0;
    filer->readUInt32(&vertices);
    if (vertices > 1 && (es = m_polyline.dwgInFields(filer)) != Zcad::eOk) return es;
    if (version >= 4) {
        tqgo::readHardIds(filer, m_views);
        tqgo::readHardId(filer, m_labelStyleId);
        tqgo::readHardId(filer, m_extendedDataId);
        return filer->filerStatus();
    }
    // The older layout kept the section data in the line: its sample
    // points' boreholes, the section, the kind and id of the sample object,
    // the alignment's profile and, from version 2, the surface and, from 3,
    // the recalculation flag. They wait here for the load's conversion.
    OldSectionData old;
    es = tqbsReadList(filer, [&] {
        ZcDbObjectId boreholeId;
        const Zcad::ErrorStatus read = slReadOldSamplePoint(filer, boreholeId);
        if (read == Zcad::eOk && !boreholeId.isNull()) old.boreholeIds.append(boreholeId);
        return read;
    });
    if (es != Zcad::eOk) return es;
    tqgo::readHardId(filer, old.sectionId);
    tqgo::readHardIds(filer, m_views);
    tqgo::readHardId(filer, m_labelStyleId);
    filer->readInt32(&old.sampleObjectType);
    tqgo::readHardId(filer, old.sampleObjectId);
    tqgo::readHardId(filer, old.alignmentProfileId);
    TqRsAlignmentPlan plan;
    if ((es = plan.dwgInFields(filer)) != Zcad::eOk) return es;
    if (version >= 2) tqgo::readText(filer, old.surfaceName);
    if (version >= 3) filer->readBool(&old.isNeedRecalculateSection);
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    m_oldData = old;
    m_hasOldData = true;
    return Zcad::eOk;
}
