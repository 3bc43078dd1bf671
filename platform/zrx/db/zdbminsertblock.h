#pragma once
// A block reference repeated over a grid: `rows` × `columns` copies of the
// block, the columns `columnSpacing` apart along the reference's own x axis
// and the rows `rowSpacing` apart along its y axis (turned with it by the
// rotation). The first copy stands at the position, as a block reference.
#include <cstdint>

#include "zrx/db/zdbblockreference.h"

class ZcDbMInsertBlock : public ZcDbBlockReference {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbMInsertBlock);
    ZcDbMInsertBlock();
    ZcDbMInsertBlock(const ZcGePoint3d& position, ZcDbObjectId blockTableRecord,
                     std::uint16_t columns, std::uint16_t rows, double columnSpacing,
                     double rowSpacing);
    ~ZcDbMInsertBlock() override;

    std::uint16_t columns() const;
    // Zero copies are refused.
    Zcad::ErrorStatus setColumns(std::uint16_t columns);
    std::uint16_t rows() const;
    Zcad::ErrorStatus setRows(std::uint16_t rows);
    double columnSpacing() const;
    // A non-finite spacing is refused.
    Zcad::ErrorStatus setColumnSpacing(double spacing);
    double rowSpacing() const;
    Zcad::ErrorStatus setRowSpacing(double spacing);
    // The shift of the copy in a row and a column from the first, in world
    // coordinates.
    ZcGeVector3d cellOffset(int row, int column) const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    bool subWorldDraw(ZcGiWorldDraw* mode) override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    // The host does not explode a repeated block.
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entitySet) const override;

private:
    std::uint16_t m_columns = 1;
    std::uint16_t m_rows = 1;
    double m_columnSpacing = 0.0;
    double m_rowSpacing = 0.0;
};
