/*
 * Holds a tiled view as plain values in one nested Data struct, behind accessors that assert read
 * or write access before touching it. The setters store the value as given and return eOk.
 * Data::visit hands the fields to a visitor in one fixed order, so code can go through the record
 * without naming them.
 */
#pragma once
// A tiled viewport: its view centre, size, direction and target.
#include <string>

#include "zrx/db/zdbfields.h"
#include "zrx/db/zdbsymboltablerecord.h"

class ZcDbViewportTableRecord : public ZcDbSymbolTableRecord {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbViewportTableRecord);
    ZcDbViewportTableRecord();

    ZcGePoint2d centerPoint() const {
        assertReadEnabled();
        return m_d.centerPoint;
    }
    Zcad::ErrorStatus setCenterPoint(const ZcGePoint2d& value) {
        assertWriteEnabled();
        m_d.centerPoint = value;
        return Zcad::eOk;
    }
    double height() const {
        assertReadEnabled();
        return m_d.height;
    }
    Zcad::ErrorStatus setHeight(double value) {
        assertWriteEnabled();
        m_d.height = value;
        return Zcad::eOk;
    }
    double width() const {
        assertReadEnabled();
        return m_d.width;
    }
    // Width and height are independent: setting one does not rescale the other.
    Zcad::ErrorStatus setWidth(double value) {
        assertWriteEnabled();
        m_d.width = value;
        return Zcad::eOk;
    }
    ZcGeVector3d viewDirection() const {
        assertReadEnabled();
        return m_d.viewDirection;
    }
    Zcad::ErrorStatus setViewDirection(const ZcGeVector3d& value) {
        assertWriteEnabled();
        m_d.viewDirection = value;
        return Zcad::eOk;
    }
    ZcGePoint3d target() const {
        assertReadEnabled();
        return m_d.target;
    }
    Zcad::ErrorStatus setTarget(const ZcGePoint3d& value) {
        assertWriteEnabled();
        m_d.target = value;
        return Zcad::eOk;
    }
    double viewTwist() const {
        assertReadEnabled();
        return m_d.viewTwist;
    }
    Zcad::ErrorStatus setViewTwist(double value) {
        assertWriteEnabled();
        m_d.viewTwist = value;
        return Zcad::eOk;
    }

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    // The default sizes go with the centre that the constructor sets; a change to either size here
    // moves the middle away from that point.
    struct Data {
        ZcGePoint2d centerPoint{};
        double height = 297.0;
        double width = 420.0;
        ZcGeVector3d viewDirection{};
        ZcGePoint3d target{};
        double viewTwist = 0.0;
        template <class V>
        void visit(V& v) {
            // Keep this order: for a visitor that reads or writes by position, it is the layout of
            // the record, and moving a field would change what existing data means.
            v(centerPoint);
            v(height);
            v(width);
            v(viewDirection);
            v(target);
            v(viewTwist);
        }
    };
    // The state this class adds to its base is all here, so a new field needs its own line in
    // visit too.
    Data m_d;
};
