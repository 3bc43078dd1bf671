#pragma once
// The setting-out statement of an alignment ("Разбивочная ведомость"): the
// points of its plan in station order, a row at the start of every listed
// element (tangents, circular curves and spirals, the short ones left out
// when asked), rows every step along curves and spirals when asked, and a
// row at the end of the plan's last element; each with its point type,
// station and coordinates and the data of the element that begins there.
#include <cstdint>

#include "tqalignmentobjects/tqagstatementrows.h"
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbtabledata.h"

class COleVariant;
class TqDbAlignment;
class TqDbSettingsAlignment;
class TqRsAlignmentPlan;
class TqStFeatureData;
class TqStValue;

class TqDbTableDataAlignmentEntity : public TqDbTableData {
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
    TqDbTableDataAlignmentEntity(const TqDbTableDataAlignmentEntity& other);
    TqDbTableDataAlignmentEntity& operator=(const TqDbTableDataAlignmentEntity& other);
    ~TqDbTableDataAlignmentEntity() override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    TqSt::DocumentType documentType() const override;
    // The rows a build would list now; 0 when the alignment does not open.
    int approximateItemCount() const override;

    // The alignment when it opens as one, else the null id.
    ZcDbObjectId alignmentId() const;
    void setAlignmentId(const ZcDbObjectId& id);
    // Each setter marks the table for update only when the value changes.
    bool useEntityMinLength() const;
    void setUseEntityMinLength(bool value);
    double entityMinLength() const;
    void setEntityMinLength(double value);
    bool usePointOnCurve() const;
    void setUsePointOnCurve(bool value);
    // A step below 1 is kept but lists no points on curves: sampling cuts
    // each distance to whole units and would never advance.
    double pointOnCurveStep() const;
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
    int itemCount() const override;
    void connectToTableStyle(TqDbTableStyle* style) const override;
    bool startCreateTable(TqDbTableStyle* style) const override;
    void finishCreateTable(TqDbTableStyle* style) const override;
    static int layout_FeatureGetValue(const CString& key, COleVariant& value,
                                      const TqStValue* format);

private:
    // Walks the plan as a build lists it: the rows appended to `rows` with
    // the settings' captions, or only counted when `rows` is null; the count.
    int walkPlan(const TqRsAlignmentPlan& plan, const TqDbSettingsAlignment* settings,
                 TqAgStatementRows<TableItem>* rows) const;

    ZcDbObjectId m_alignmentId;
    bool m_useEntityMinLength = true;
    double m_entityMinLength = 1.0;
    bool m_usePointOnCurve = false;
    double m_pointOnCurveStep = 10.0;
};
