/*
 * Keeps a ring of borrowed point pointers with its codes and number, and turns that ring into
 * closed polylines and an area. The getPolyline overload that fills a vertex array does the real
 * work; the two others convert its result, and area measures the host polyline built from it.
 * Coordinates are fetched from the points on each call, so a moved point shows up in the next
 * polyline. Filing stores point numbers, which the owner applied subassembly resolves on reading,
 * so the owner and its points have to be in place first.
 */
#include "tqcorridorobjects/tqrscorridorshape.h"

#include <cmath>

#include "../internal/tqcrcodes.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgepolyline2d.h"

TqRsCorridorShape::TqRsCorridorShape() = default;

TqRsCorridorShape::TqRsCorridorShape(const TqRsCorridorShape& other) : TqRsObject(other) {
    *this = other;
}

TqRsCorridorShape& TqRsCorridorShape::operator=(const TqRsCorridorShape& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_codes = other.m_codes;
    m_points = other.m_points;
    m_ownerApplied = other.m_ownerApplied;
    m_number = other.m_number;
    return *this;
}

TqRsCorridorShape::~TqRsCorridorShape() = default;

// This is a reference to the live array, so later additions and removals show through it. Entries
// can be null.
const ZcArray<TqRsCorridorPoint*>& TqRsCorridorShape::points() const {
    assertReadEnabled();
    return m_points;
}

void TqRsCorridorShape::addPoint(TqRsCorridorPoint* point) {
    assertWriteEnabled();
    m_points.append(point);
}

void TqRsCorridorShape::addPoint(const ZcArray<TqRsCorridorPoint*>& points) {
    assertWriteEnabled();
    for (TqRsCorridorPoint* point : points) m_points.append(point);
}

void TqRsCorridorShape::setPointAt(int index, TqRsCorridorPoint* point) {
    assertWriteEnabled();
    m_points[index] = point;
}

// With three points held, index 3 appends and index 4 does nothing.
void TqRsCorridorShape::insertPointAt(int index, TqRsCorridorPoint* point) {
    assertWriteEnabled();
    if (index < 0 || index > m_points.length()) return;
    m_points.insertAt(index, point);
}

void TqRsCorridorShape::removeAllPoints() {
    assertWriteEnabled();
    m_points.setLogicalLength(0);
}

int TqRsCorridorShape::number() const {
    assertReadEnabled();
    return m_number;
}

void TqRsCorridorShape::setNumber(int number) {
    assertWriteEnabled();
    m_number = number;
}

int TqRsCorridorShape::codesCount() const {
    assertReadEnabled();
    return m_codes.length();
}

CString TqRsCorridorShape::codeAt(int index) const {
    assertReadEnabled();
    return m_codes[index];
}

void TqRsCorridorShape::addCode(const CString& code) {
    assertWriteEnabled();
    m_codes.append(code);
}

void TqRsCorridorShape::addCode(const ZcArray<CString>& codes) {
    assertWriteEnabled();
    for (const CString& code : codes) m_codes.append(code);
}

void TqRsCorridorShape::removeAllCodes() {
    assertWriteEnabled();
    m_codes.setLogicalLength(0);
}

bool TqRsCorridorShape::codeContains(const CString& code) const {
    assertReadEnabled();
    return tqcr::codesHold(m_codes, code);
}

// The array is emptied first, so earlier contents are lost. Points (0,0), (4,0), (0,3) give four
// vertices, the last one again (0,0). A single point stays a single vertex, because its first and
// last vertex are the same.
void TqRsCorridorShape::getPolyline(ZcArray<ZcGePoint2d>& vertices) const {
    assertReadEnabled();
    vertices.setLogicalLength(0);
    for (const TqRsCorridorPoint* point : m_points)
        if (point) vertices.append(point->asPoint2d());
    if (!vertices.isEmpty() && !vertices.first().isEqualTo(vertices.last(), ZcGeContext::gTol))
        vertices.append(vertices.first());
}

void TqRsCorridorShape::getPolyline(ZcGePolyline2d& polyline) const {
    ZcArray<ZcGePoint2d> vertices;
    getPolyline(vertices);
    polyline.set(vertices);
}

void TqRsCorridorShape::getPolyline(ZcDbPolyline& polyline) const {
    ZcArray<ZcGePoint2d> vertices;
    getPolyline(vertices);
    // The start index is taken before the loop because numVerts grows with each insertion. If the
    // polyline already has 2 vertices, a triangle's four go to indices 2 to 5.
    const unsigned first = polyline.numVerts();
    for (int i = 0; i < vertices.length(); ++i)
        polyline.addVertexAt(first + static_cast<unsigned>(i), vertices[i], 0.0, -1.0, -1.0);
}

// The local polyline starts empty, so its vertex count is that of the closed ring alone. Two
// distinct points give 3 vertices and so 0; the triangle (0,0), (4,0), (0,3) gives 4 vertices and
// an area of 6.
double TqRsCorridorShape::area() const {
    ZcDbPolyline polyline;
    getPolyline(polyline);
    // A closed ring of n points has n + 1 vertices; fewer than three points
    // enclose nothing.
    if (polyline.numVerts() < 4) return 0.0;
    double result = 0.0;
    polyline.getArea(result);
    return result;
}

Zcad::ErrorStatus TqRsCorridorShape::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeInt32(m_points.length());
    // A null entry still writes its -1, so the count written before stays true.
    for (const TqRsCorridorPoint* point : m_points) filer->writeInt32(point ? point->number() : -1);
    tqcr::writeCodes(filer, m_codes);
    filer->writeInt32(m_number);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsCorridorShape::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // Counts are read as the unsigned word they share their bytes with; a
    // stored count never sizes anything.
    ZcArray<TqRsCorridorPoint*> ring;
    std::uint32_t count = 0;
    filer->readUInt32(&count);
    // The loop ends at the first failed read, so an oversized count cannot run past the data.
    for (std::uint32_t i = 0; i < count && filer->filerStatus() == Zcad::eOk; ++i) {
        std::int32_t pointNumber = -1;
        if (filer->readInt32(&pointNumber) != Zcad::eOk) break;
        // The number is consumed even without an owner, since the codes follow it in the stream. A
        // lookup that answers null is appended too, which keeps the other points in their places.
        if (m_ownerApplied) ring.append(m_ownerApplied->pointByNumber(pointNumber));
    }
    ZcArray<CString> codes;
    // Cleared so that the number of points cannot serve as the number of codes if the next read
    // fails.
    count = 0;
    filer->readUInt32(&count);
    for (std::uint32_t i = 0; i < count && filer->filerStatus() == Zcad::eOk; ++i) {
        std::wstring code;
        if (filer->readString(code) != Zcad::eOk) break;
        codes.append(CString(code));
    }
    std::int32_t number = 0;
    filer->readInt32(&number);
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    m_points = ring;
    m_codes = codes;
    m_number = number;
    return Zcad::eOk;
}
