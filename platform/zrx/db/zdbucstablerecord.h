/*
 * Keeps a coordinate system as an origin and two axes in one Data struct, which accessors guard
 * with read and write assertions and the filing methods pass on whole.
 */
#pragma once
// A named user coordinate system: origin and axes.
#include <string>

#include "zrx/db/zdbfields.h"
#include "zrx/db/zdbsymboltablerecord.h"

class ZcDbUCSTableRecord : public ZcDbSymbolTableRecord {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbUCSTableRecord);
    ZcDbUCSTableRecord();

    ZcGePoint3d origin() const {
        assertReadEnabled();
        return m_d.origin;
    }
    Zcad::ErrorStatus setOrigin(const ZcGePoint3d& value) {
        assertWriteEnabled();
        m_d.origin = value;
        return Zcad::eOk;
    }
    ZcGeVector3d xAxis() const {
        assertReadEnabled();
        return m_d.xAxis;
    }
    Zcad::ErrorStatus setXAxis(const ZcGeVector3d& value) {
        assertWriteEnabled();
        // Stored as given, without normalising it or adjusting the Y axis. A caller that turns the
        // system sets both axes and keeps them perpendicular.
        m_d.xAxis = value;
        return Zcad::eOk;
    }
    ZcGeVector3d yAxis() const {
        assertReadEnabled();
        return m_d.yAxis;
    }
    Zcad::ErrorStatus setYAxis(const ZcGeVector3d& value) {
        assertWriteEnabled();
        m_d.yAxis = value;
        return Zcad::eOk;
    }

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    struct Data {
        ZcGePoint3d origin{};
        ZcGeVector3d xAxis{};
        ZcGeVector3d yAxis{};
        // Writing and reading both follow this order, so a change here changes the filed layout.
        template <class V>
        void visit(V& v) {
            v(origin);
            v(xAxis);
            v(yAxis);
        }
    };
    Data m_d;
};
