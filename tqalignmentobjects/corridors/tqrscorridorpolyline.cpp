/*
 * Keeps one coded string of a corridor region and draws it by the style its name selects. The
 * point list and the segments are set separately: extents come from the points, drawing from the
 * segments. The segments are heap objects that the record owns, so they are copied on the way in
 * and out and deleted through deleteSegments. Reading a filed record gathers everything in locals
 * and replaces the members only after the last value has read.
 */
#include "tqalignmentobjects/tqrscorridorpolyline.h"

#include <memory>
#include <vector>

#include "../internal/tqagcorridorkit.h"
#include "../internal/tqagfiling.h"
#include "tqalignmentobjects/tqdbcorridor.h"
#include "tqalignmentobjects/tqdbcorridorstylepolyline.h"
#include "tqalignmentobjects/tqrscorridorstylesetcode.h"
#include "tqalignmentobjects/tqrscorridorregion.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgedwgio.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// A filed 3D polyline takes its point count at least.
constexpr std::size_t kCorridorSegmentBytes = 5;

}  // namespace

TqRsCorridorPolyline::TqRsCorridorPolyline(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsCorridorPolyline::TqRsCorridorPolyline(const TqRsCorridorPolyline& other)
    : TqRsObject(nullptr) {
    *this = other;
}

// The self test is needed because deleteSegments would destroy the source's segments before they
// were copied. The segments are cloned, not shared, since each record deletes its own. Their
// pointers are used without a null test: setSegments drops nulls and dwgInFields creates every
// entry.
TqRsCorridorPolyline& TqRsCorridorPolyline::operator=(const TqRsCorridorPolyline& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    other.assertReadEnabled();
    m_number = other.m_number;
    m_name = other.m_name;
    m_description = other.m_description;
    m_points = other.m_points;
    deleteSegments();
    for (int i = 0; i < other.m_segments.length(); ++i)
        m_segments.append(new ZcGePolyline3d(*other.m_segments[i]));
    return *this;
}

TqRsCorridorPolyline::~TqRsCorridorPolyline() {
    deleteSegments();
}

// The array holds bare pointers and does not delete what they point to. Resetting the length drops
// the dead pointers, so a later call cannot delete them twice.
void TqRsCorridorPolyline::deleteSegments() {
    for (int i = 0; i < m_segments.length(); ++i) delete m_segments[i];
    m_segments.setLogicalLength(0);
}

TQAG_CORRIDOR_RECORD_TEXTS(TqRsCorridorPolyline)

TqDbCorridor* TqRsCorridorPolyline::ownerCorridor() const {
    // Null when the owner is an object of another class.
    return TqDbCorridor::cast(ownerDbObject());
}

TqRsCorridorRegion* TqRsCorridorPolyline::ownerRegion() const {
    return m_ownerRegion;
}

void TqRsCorridorPolyline::getPolyline(ZcGePoint3dArray& points) const {
    assertReadEnabled();
    points = m_points;
}

void TqRsCorridorPolyline::setPolyline(const ZcGePoint3dArray& points) {
    assertWriteEnabled();
    m_points = points;
}

void TqRsCorridorPolyline::getSegments(ZcArray<ZcGePolyline3d*>& segments) const {
    assertReadEnabled();
    for (int i = 0; i < m_segments.length(); ++i)
        segments.append(new ZcGePolyline3d(*m_segments[i]));
}

void TqRsCorridorPolyline::setSegments(const ZcArray<ZcGePolyline3d*>& segments) {
    assertWriteEnabled();
    ZcArray<ZcGePolyline3d*> copies;
    // Copies are made before the old segments go, so a list that holds this record's own pointers
    // is still read while they exist. Three entries with one null leave segmentCount at 2.
    for (int i = 0; i < segments.length(); ++i)
        if (segments[i]) copies.append(new ZcGePolyline3d(*segments[i]));
    deleteSegments();
    // Only pointers are copied here, and the local array does not delete them when it goes, so the
    // record becomes the owner of the new segments.
    m_segments = copies;
}

int TqRsCorridorPolyline::segmentCount() const {
    assertReadEnabled();
    return m_segments.length();
}

// The name finds the style set entry, the entry gives the style id, and the style gives the line
// and vertex components for this view. Drawing ends quietly when the entry is absent or hidden,
// when the style does not open, or when neither component is visible.
void TqRsCorridorPolyline::draw(ZcGiWorldDraw* draw) const {
    assertReadEnabled();
    const TqRsCorridorStyleSetCode* entry = tqag::corridorDrawEntry(m_ownerRegion, m_name, false);
    if (!entry || !entry->visibility()) return;
    ZcDbObjectPointer<TqDbCorridorStylePolyline> style(entry->objectStyleId(), ZcDb::kForRead);
    if (style.openStatus() != Zcad::eOk) return;
    ZcDbEntity* owner = tqag::corridorDrawOwner(*this);
    TqRsDisplayStyle* line = style->displayLine(draw);
    TqRsDisplayStyle* vertex = style->displayVertex(draw);
    const bool showLine = line && line->visibleForDraw(owner);
    const bool showVertex = vertex && vertex->visibleForDraw(owner);
    if (!showLine && !showVertex) return;
    // The design points component is not drawn in plan, and neither is the
    // point list: the segments are the string as shown.
    for (int i = 0; i < m_segments.length(); ++i) {
        const ZcGePoint3dArray& points = m_segments[i]->fitPoints();
        if (showVertex) {
            // Traits apply to whatever is drawn after them, so they are set again before the
            // crosses and before the line of every segment. A segment of 4 points gives 4 crosses
            // and then one polyline.
            vertex->setSubEntityTraits(&draw->subEntityTraits(), owner);
            for (int k = 0; k < points.length(); ++k)
                TqDbObjectStyle::worldDrawCross(draw, points[k], nullptr, 0.0);
        }
        if (showLine && !points.isEmpty()) {
            line->setSubEntityTraits(&draw->subEntityTraits(), owner);
            draw->geometry().polyline(static_cast<std::uint32_t>(points.length()),
                                      points.asArrayPtr());
        }
    }
}

// Measures the point list, not the segments, so calling setSegments alone leaves the box
// unchanged.
Zcad::ErrorStatus TqRsCorridorPolyline::getGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    return tqag::corridorPointsExtents(m_points, extents);
}

// Files the head, the points, the segment count and then the segments; dwgInFields depends on this
// order.
Zcad::ErrorStatus TqRsCorridorPolyline::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    tqag::writeCorridorHead(filer, kCurrentVersionNumber, {m_number, m_name, m_description});
    ZcGeDwgIO::outFields(filer, m_points);
    filer->writeInt32(m_segments.length());
    for (int i = 0; i < m_segments.length(); ++i) ZcGeDwgIO::outFields(filer, *m_segments[i]);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsCorridorPolyline::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    tqag::CorridorRecordHead head;
    Zcad::ErrorStatus es = tqag::readCorridorHead(filer, kCurrentVersionNumber, head);
    if (es != Zcad::eOk) return es;
    ZcGePoint3dArray points;
    if ((es = ZcGeDwgIO::inFields(filer, points)) != Zcad::eOk) return es;
    std::int32_t count = 0;
    // The least size of one segment goes along, so that the count can be checked against what the
    // record can hold before the loop trusts it.
    if ((es = tqag::readCount(filer, count, kCorridorSegmentBytes)) != Zcad::eOk) return es;
    // Unique pointers free the segments already read when a later one fails and the method returns
    // early.
    std::vector<std::unique_ptr<ZcGePolyline3d>> segments;
    for (std::int32_t i = 0; i < count; ++i) {
        auto segment = std::make_unique<ZcGePolyline3d>();
        if ((es = ZcGeDwgIO::inFields(filer, *segment)) != Zcad::eOk) return es;
        segments.push_back(std::move(segment));
    }
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    // Nothing below can fail on filed data, so the old content is given up only now. The owner and
    // owner region are not filed and stay as they are. A count of 0 leaves the record without
    // segments.
    m_number = head.number;
    m_name = head.name;
    m_description = head.description;
    m_points = points;
    deleteSegments();
    // Releasing hands each segment over to the record, which deletes it from then on.
    for (auto& segment : segments) m_segments.append(segment.release());
    return Zcad::eOk;
}
