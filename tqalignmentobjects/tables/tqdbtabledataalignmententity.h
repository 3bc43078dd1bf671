#pragma once
// The setting-out statement of an alignment ("Разбивочная ведомость"): the
// points of its plan in station order, a row at the start of every listed
// element (tangents, circular curves and spirals, the short ones left out
// when asked), rows every step along curves and spirals when asked, and a
// row at the end of the plan's last element; each with its point type,
// station and coordinates and the data of the element that begins there.
#include <cstdint>

#include "tqalignmentobjects/tqagstatement.h"
#include "tqalignmentobjects/tqagstatementrows.h"
#include "tqbase/tqbsrxclass.h"

class COleVariant;
class TqDbAlignment;
class TqDbSettingsAlignment;
class TqRsAlignmentPlan;
class TqStFeatureData;
class TqStValue;

// The whole plan is listed: no station range.
class TqDbTableDataAlignmentEntity : public TqAgStatement<TqDbTableDataAlignmentEntity, false> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbTableDataAlignmentEntity, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr TqSt::DocumentType kDocumentType = 512;

    // One row; a number without a value is -1e20.
    struct TableItem {
        std::int32_t number = -1;
        CString pointType;
        double station = -1e20;
        double easting = -1e20;
        double northing = -1e20;
        CString entityType;
        double direction = -1e20;
        double entityLength = -1e20;
        double curveAngle = -1e20;
        double curveRadius = -1e20;
        double curveTangent = -1e20;
        double curveLength = -1e20;
        double curveBisector = -1e20;
        double curveDomer = -1e20;
    };

    TqDbTableDataAlignmentEntity();

    // The rows a build would list now; 0 when the alignment does not open.
    int approximateItemCount() const override;

    // Each setter marks the table for update only when the value changes.
    bool useEntityMinLength() const { return field(m_useEntityMinLength); }
    void setUseEntityMinLength(bool value) { setField(m_useEntityMinLength, value); }
    double entityMinLength() const { return field(m_entityMinLength); }
    void setEntityMinLength(double value);
    bool usePointOnCurve() const { return field(m_usePointOnCurve); }
    void setUsePointOnCurve(bool value) { setField(m_usePointOnCurve, value); }
    // A step below 1 is kept but lists no points on curves: sampling cuts
    // each distance to whole units and would never advance.
    double pointOnCurveStep() const { return field(m_pointOnCurveStep); }
    void setPointOnCurveStep(double value);

    // The default columns of the statement's table style.
    static void makeDefaultTableStyle(TqDbTableStyle* style);
    // The statement's features with its value callback and the expression
    // storage of its style type.
    static void connectToTableStyleData(TqStFeatureData& data);

    // The alignment held open while a table is built, and the rows.
    static TqDbAlignment* feature_current_alignment;
    static TqAgStatementRows<TableItem> feature_table_data;

protected:
    bool startCreateTable(TqDbTableStyle* style) const override;
    void finishCreateTable(TqDbTableStyle* style) const override;
    static int layout_FeatureGetValue(const CString& key, COleVariant& value,
                                      const TqStValue* format);

private:
    void writeStatement(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus readStatement(ZcDbDwgFiler* filer) override;
    // Walks the plan as a build lists it: the rows appended to `rows` with
    // the settings' captions, or only counted when `rows` is null; the count.
    int walkPlan(const TqRsAlignmentPlan& plan, const TqDbSettingsAlignment* settings,
                 TqAgStatementRows<TableItem>* rows) const;

    bool m_useEntityMinLength = true;
    double m_entityMinLength = 1.0;
    bool m_usePointOnCurve = false;
    double m_pointOnCurveStep = 10.0;
};
