/*
 * Stores the mesh, boundary lines and texts of one strip, and copies, measures and files them. The
 * setters take the lists as they come, without comparing indices with vertices; drawShell in
 * tqrscorridorsurfacedraw.cpp sorts out the faces that do not fit. Filing writes the members in a
 * fixed order, and reading collects them in locals before any member changes.
 */
#include "tqalignmentobjects/tqrscorridorsurface.h"

#include "../internal/tqagcorridorkit.h"
#include "tqalignmentobjects/tqdbcorridor.h"
#include "tqalignmentobjects/tqrscorridorregion.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbextents.h"
#include "zrx/ge/zcgedwgio.h"

TqRsCorridorSurface::TqRsCorridorSurface(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsCorridorSurface::TqRsCorridorSurface(const TqRsCorridorSurface& other) : TqRsObject(nullptr) {
    *this = other;
}

// The owner and owner region of the target stay as they are, so a strip that already sits in a
// region remains bound to it.
TqRsCorridorSurface& TqRsCorridorSurface::operator=(const TqRsCorridorSurface& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    other.assertReadEnabled();
    m_number = other.m_number;
    m_name = other.m_name;
    m_description = other.m_description;
    m_coordinates = other.m_coordinates;
    m_first = other.m_first;
    m_second = other.m_second;
    m_third = other.m_third;
    m_drawSlope = other.m_drawSlope;
    m_startBoundary = other.m_startBoundary;
    m_endBoundary = other.m_endBoundary;
    return *this;
}

TqRsCorridorSurface::~TqRsCorridorSurface() = default;

TQAG_CORRIDOR_RECORD_TEXTS(TqRsCorridorSurface)

TqDbCorridor* TqRsCorridorSurface::ownerCorridor() const {
    // Found through the owner object and not through the region, so it also answers for a strip
    // that no region holds.
    return TqDbCorridor::cast(ownerDbObject());
}

// A borrowed pointer, null until surfaceAppend sets it. No access check is made.
TqRsCorridorRegion* TqRsCorridorSurface::ownerRegion() const {
    return m_ownerRegion;
}

void TqRsCorridorSurface::getCoordinate(ZcGePoint3dArray& points) const {
    assertReadEnabled();
    points = m_coordinates;
}

// Vertices and faces are set separately, and in between the indices may point past the vertex
// list. Drawing leaves such faces out.
void TqRsCorridorSurface::setCoordinate(const ZcGePoint3dArray& points) {
    assertWriteEnabled();
    m_coordinates = points;
}

void TqRsCorridorSurface::getFaceIndex(ZcGeIntArray& first, ZcGeIntArray& second,
                                       ZcGeIntArray& third) const {
    assertReadEnabled();
    first = m_first;
    second = m_second;
    third = m_third;
}

// The three lists are meant to be equally long. Nothing enforces it here: with lengths 5, 5 and 4,
// drawing considers the first four faces.
void TqRsCorridorSurface::setFaceIndex(const ZcGeIntArray& first, const ZcGeIntArray& second,
                                       const ZcGeIntArray& third) {
    assertWriteEnabled();
    m_first = first;
    m_second = second;
    m_third = third;
}

bool TqRsCorridorSurface::drawSlope() const {
    assertReadEnabled();
    return m_drawSlope;
}

void TqRsCorridorSurface::setDrawSlope(bool draw) {
    assertWriteEnabled();
    m_drawSlope = draw;
}

ZcGePolyline3d TqRsCorridorSurface::startBoundary() const {
    assertReadEnabled();
    return m_startBoundary;
}

void TqRsCorridorSurface::setStartBoundary(const ZcGePolyline3d& boundary) {
    assertWriteEnabled();
    m_startBoundary = boundary;
}

ZcGePolyline3d TqRsCorridorSurface::endBoundary() const {
    assertReadEnabled();
    return m_endBoundary;
}

void TqRsCorridorSurface::setEndBoundary(const ZcGePolyline3d& boundary) {
    assertWriteEnabled();
    m_endBoundary = boundary;
}

// Only the mesh vertices count; a boundary line reaching beyond them does not widen the box.
Zcad::ErrorStatus TqRsCorridorSurface::getGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    return tqag::corridorPointsExtents(m_coordinates, extents);
}

// The order here is the file format and dwgInFields follows it item by item: head, vertices, three
// index lists, slope flag, start boundary, end boundary.
Zcad::ErrorStatus TqRsCorridorSurface::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    tqag::writeCorridorHead(filer, kCurrentVersionNumber, {m_number, m_name, m_description});
    ZcGeDwgIO::outFields(filer, m_coordinates);
    ZcGeDwgIO::outFields(filer, m_first);
    ZcGeDwgIO::outFields(filer, m_second);
    ZcGeDwgIO::outFields(filer, m_third);
    filer->writeBool(m_drawSlope);
    ZcGeDwgIO::outFields(filer, m_startBoundary);
    ZcGeDwgIO::outFields(filer, m_endBoundary);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsCorridorSurface::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    tqag::CorridorRecordHead head;
    Zcad::ErrorStatus es = tqag::readCorridorHead(filer, kCurrentVersionNumber, head);
    if (es != Zcad::eOk) return es;
    ZcGePoint3dArray coordinates;
    ZcGeIntArray first, second, third;
    bool drawSlope = false;
    ZcGePolyline3d startBoundary, endBoundary;
    // The chain stops at the first item that fails, and es then holds that item's status. The
    // items behind it are not read.
    if ((es = ZcGeDwgIO::inFields(filer, coordinates)) != Zcad::eOk ||
        (es = ZcGeDwgIO::inFields(filer, first)) != Zcad::eOk ||
        (es = ZcGeDwgIO::inFields(filer, second)) != Zcad::eOk ||
        (es = ZcGeDwgIO::inFields(filer, third)) != Zcad::eOk ||
        (es = filer->readBool(&drawSlope)) != Zcad::eOk ||
        (es = ZcGeDwgIO::inFields(filer, startBoundary)) != Zcad::eOk ||
        (es = ZcGeDwgIO::inFields(filer, endBoundary)) != Zcad::eOk)
        return es;
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    // All reads have succeeded by now, so the members are replaced as a whole.
    m_number = head.number;
    m_name = head.name;
    m_description = head.description;
    m_coordinates = coordinates;
    m_first = first;
    m_second = second;
    m_third = third;
    m_drawSlope = drawSlope;
    m_startBoundary = startBoundary;
    m_endBoundary = endBoundary;
    return Zcad::eOk;
}
