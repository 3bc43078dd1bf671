#pragma once
// What the statements of one curve of the drawing share over the module's
// other statements: the curve they keep, the station range along it (its
// automatic end the curve's plan length), the change of a setting marking
// the table for update, and the curve a creation holds open for read.
//
// Of the statement it asks, besides what TqTpTableStatement does, the held
// curve (`feature_current_curve_entity`) and releaseCurrentCurve(), which
// closes it.
#include "tqtopoplanobjects/tqtptablestatement.h"
#include "tqstyles/tqdbcurvedecorator.h"
#include "zrx/db/zdbcurve.h"
#include "zrx/db/zdbopen.h"

template <class Table>
class TqTpCurveStatement : public TqTpTableStatement<Table> {
public:
    bool isDataUsingRange() const override { return true; }

    // The stored end while the automatic end is off, else the curve's plan
    // length; -1e20 when the curve does not open.
    double rangeEndValue() const override {
        this->assertReadEnabled();
        if (!this->useRangeAutoEnd()) return this->TqDbTableData::rangeEndValue();
        ZcDbCurve* curve = openCurve(m_curveId);
        if (!curve) return -1e20;
        const double end = TqDbCurveDecorator(curve).endStation();
        curve->close();
        return end;
    }

    // The stored curve when it opens as one, else the null id.
    ZcDbObjectId curveEntityId() const {
        this->assertReadEnabled();
        ZcDbCurve* curve = openCurve(m_curveId);
        if (!curve) return ZcDbObjectId::kNull;
        curve->close();
        return m_curveId;
    }
    void setCurveEntityId(const ZcDbObjectId& id) {
        this->assertWriteEnabled();
        changeSetting(m_curveId, id);
    }

    // The held curve, for every row; 1.
    static int layout_FeatureGetDataObjectInfo(ZcDbObjectId& id) {
        id = Table::feature_current_curve_entity ? Table::feature_current_curve_entity->objectId()
                                                 : ZcDbObjectId::kNull;
        return 1;
    }

protected:
    TqTpCurveStatement() = default;

    // The curve opened for read; null when the id does not open as a curve.
    static ZcDbCurve* openCurve(const ZcDbObjectId& id) {
        ZcDbCurve* curve = nullptr;
        if (id.isNull() || zcdbOpenObject(curve, id, ZcDb::kForRead) != Zcad::eOk) return nullptr;
        return curve;
    }

    // Stores the value and marks the table when it changes (a NaN always
    // differs).
    template <class Value>
    void changeSetting(Value& field, const Value& value) {
        if (field == value) return;
        field = value;
        this->setNeedUpdate(true);
    }

    void finishCreateTable(TqDbTableStyle*) const override {
        Table::releaseCurrentCurve();
        Table::feature_table_data.clear();
    }

    ZcDbObjectId m_curveId;
};
