/*
 * Draws, measures, transforms and files a block reference repeated over a grid of rows and
 * columns. The base class handles a single copy, and cellOffset supplies the world shift that
 * drawing and extents apply to it for the other cells. Both counts stay at least 1 and both
 * spacings finite: the constructor replaces bad values, while the setters and dwgInFields refuse
 * them.
 */
#include "zrx/db/zdbminsertblock.h"

#include <cmath>

#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbextents.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbMInsertBlock, L"AcDbMInsertBlock", L"AcDbBlockReference", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbMInsertBlock()); }, L"INSERT", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbMInsertBlock);

ZcDbMInsertBlock::ZcDbMInsertBlock() = default;
// A constructor cannot report an error, so a zero count becomes 1 and a non-finite spacing becomes
// 0, where the setters would return eInvalidInput.
ZcDbMInsertBlock::ZcDbMInsertBlock(const ZcGePoint3d& position, ZcDbObjectId blockTableRecord,
                                   std::uint16_t columns, std::uint16_t rows, double columnSpacing,
                                   double rowSpacing)
    : ZcDbBlockReference(position, blockTableRecord),
      m_columns(columns ? columns : 1),
      m_rows(rows ? rows : 1),
      m_columnSpacing(std::isfinite(columnSpacing) ? columnSpacing : 0.0),
      m_rowSpacing(std::isfinite(rowSpacing) ? rowSpacing : 0.0) {}
ZcDbMInsertBlock::~ZcDbMInsertBlock() = default;

std::uint16_t ZcDbMInsertBlock::columns() const {
    assertReadEnabled();
    return m_columns;
}
Zcad::ErrorStatus ZcDbMInsertBlock::setColumns(std::uint16_t columns) {
    if (columns == 0) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_columns = columns;
    return Zcad::eOk;
}
std::uint16_t ZcDbMInsertBlock::rows() const {
    assertReadEnabled();
    return m_rows;
}
Zcad::ErrorStatus ZcDbMInsertBlock::setRows(std::uint16_t rows) {
    if (rows == 0) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_rows = rows;
    return Zcad::eOk;
}
double ZcDbMInsertBlock::columnSpacing() const {
    assertReadEnabled();
    return m_columnSpacing;
}
Zcad::ErrorStatus ZcDbMInsertBlock::setColumnSpacing(double spacing) {
    if (!std::isfinite(spacing)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_columnSpacing = spacing;
    return Zcad::eOk;
}
double ZcDbMInsertBlock::rowSpacing() const {
    assertReadEnabled();
    return m_rowSpacing;
}
Zcad::ErrorStatus ZcDbMInsertBlock::setRowSpacing(double spacing) {
    if (!std::isfinite(spacing)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_rowSpacing = spacing;
    return Zcad::eOk;
}

// The shift is built in the reference's plane, turned by its rotation and then carried to world
// axes by the normal. With normal Z, a rotation of 90 degrees and a column spacing of 10, column 1
// is shifted by (0, 10, 0). Cell (0, 0) gives a zero shift.
ZcGeVector3d ZcDbMInsertBlock::cellOffset(int row, int column) const {
    assertReadEnabled();
    const ZcGeMatrix3d frame = ZcGeMatrix3d::planeToWorld(normal()) *
                               ZcGeMatrix3d::rotation(rotation(), ZcGeVector3d::kZAxis);
    return frame * ZcGeVector3d(column * m_columnSpacing, row * m_rowSpacing, 0.0);
}

bool ZcDbMInsertBlock::subWorldDraw(ZcGiWorldDraw* mode) {
    for (int row = 0; row < m_rows; ++row)
        for (int column = 0; column < m_columns; ++column) {
            // The shift is already in world coordinates, so it wraps the base class's whole
            // drawing of one copy. Each push needs its pop, or the shifts would add up from cell
            // to cell.
            mode->geometry().pushModelTransform(ZcGeMatrix3d::translation(cellOffset(row, column)));
            ZcDbBlockReference::subWorldDraw(mode);
            mode->geometry().popModelTransform();
        }
    return true;
}

Zcad::ErrorStatus ZcDbMInsertBlock::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    // The grid's axes stretch as the reference's own axes do.
    const ZcGeScale3d before = scaleFactors();
    // The base call changes the scale factors, so the old ones have to be read before it. If it
    // fails, the spacings stay as they are.
    Zcad::ErrorStatus es = ZcDbBlockReference::subTransformBy(xform);
    if (es != Zcad::eOk) return es;
    const ZcGeScale3d after = scaleFactors();
    // Only the ratio of the scales counts: going from 2 to 6 turns a spacing of 10 into 30. The
    // absolute value keeps the spacing's sign when a mirroring transform flips the sign of a
    // scale.
    m_columnSpacing *= std::fabs(after.sx / before.sx);
    m_rowSpacing *= std::fabs(after.sy / before.sy);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbMInsertBlock::subGetGeomExtents(ZcDbExtents& extents) const {
    ZcDbExtents first;
    Zcad::ErrorStatus es = ZcDbBlockReference::subGetGeomExtents(first);
    // On failure the caller's extents are left untouched.
    if (es != Zcad::eOk) return es;
    // The grid is a translation of the first copy: its corners bound it.
    extents = ZcDbExtents();
    // Every other cell lies between the four corner cells, so the work does not grow with the
    // grid. With a single row or column the same corner is added twice, which changes nothing.
    for (int row : {0, m_rows - 1})
        for (int column : {0, m_columns - 1}) {
            const ZcGeVector3d shift = cellOffset(row, column);
            extents.addPoint(first.minPoint() + shift);
            extents.addPoint(first.maxPoint() + shift);
        }
    return Zcad::eOk;
}

// Leaves the array untouched, so a caller gets no partial result.
Zcad::ErrorStatus ZcDbMInsertBlock::subExplode(ZcDbVoidPtrArray&) const {
    return Zcad::eNotApplicable;
}

// The grid follows the base class's fields, in the order in which dwgInFields reads it.
Zcad::ErrorStatus ZcDbMInsertBlock::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbBlockReference::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt16(m_columns);
    filer->writeUInt16(m_rows);
    filer->writeDouble(m_columnSpacing);
    filer->writeDouble(m_rowSpacing);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbMInsertBlock::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbBlockReference::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    // Locals hold the grid until it has been read and checked, so a failure keeps the previous
    // counts and spacings. The base class's fields have been read by then.
    std::uint16_t columns = 0, rows = 0;
    double columnSpacing = 0.0, rowSpacing = 0.0;
    filer->readUInt16(&columns);
    filer->readUInt16(&rows);
    filer->readDouble(&columnSpacing);
    filer->readDouble(&rowSpacing);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    // Applies the same limits as the setters. subGetGeomExtents relies on them, since a zero count
    // would give it a cell index of -1.
    if (columns == 0 || rows == 0 || !std::isfinite(columnSpacing) || !std::isfinite(rowSpacing))
        return Zcad::eInvalidInput;
    m_columns = columns;
    m_rows = rows;
    m_columnSpacing = columnSpacing;
    m_rowSpacing = rowSpacing;
    return Zcad::eOk;
}
