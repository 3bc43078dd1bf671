#pragma once
// The statement of the objects along an alignment ("Ведомость объектов вдоль
// трассы"): the point objects of the drawing within a strip of given widths
// left and right of the alignment and within the table's station range,
// with the station, the offset and the coordinates of each, in order of
// station.
#include <cstdint>

#include "tqalignmentobjects/tqagstatement.h"
#include "tqalignmentobjects/tqagstatementrows.h"
#include "tqbase/tqbsrxclass.h"

class TqDbAlignment;
class TqStFeatureData;
class TqStValue;
class COleVariant;

class TqDbTableDataAlignmentAlongPoint : public TqAgStatement<TqDbTableDataAlignmentAlongPoint> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbTableDataAlignmentAlongPoint, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    // The document type of the statement.
    static constexpr TqSt::DocumentType kDocumentType = 515;

    // One row of the statement.
    struct TableItem {
        std::int32_t number = -1;
        CString objectType;
        CString layerName;
        CString colorName;
        double station = -1e20;
        double offset = -1e20;
        double leftDistance = -1e20;
        double rightDistance = -1e20;
        double x = -1e20;
        double y = -1e20;
        double z = -1e20;
        CString blockName;
        CString geopointName;
        CString geopointDescription;
        CString geopointCode1;
        CString geopointCode2;
        CString geopointCode3;
    };

    TqDbTableDataAlignmentAlongPoint();

    // The objects that would be listed: the alignment opened, its plan not
    // tested; 0 when it does not open.
    int approximateItemCount() const override;
    ZcDbObjectId baseCurveObjectId() const override;
    bool setBaseCurveObjectId(const ZcDbObjectId& id) override;

    // The strip's widths; a new value marks the table for update.
    double leftOffset() const { return field(m_leftOffset); }
    void setLeftOffset(const double& value) { setField(m_leftOffset, value); }
    double rightOffset() const { return field(m_rightOffset); }
    void setRightOffset(const double& value) { setField(m_rightOffset, value); }

    // The default columns of the statement's table style.
    static void makeDefaultTableStyle(TqDbTableStyle* style);
    // The statement's features with its value functions and the expression
    // storage of its style type.
    static void connectToTableStyleData(TqStFeatureData& data);
    static int layout_FeatureGetValue(const CString& key, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetDataObjectInfo(ZcDbObjectId& id);
    static int layout_FeatureGetValueByItem(const TableItem& row, const CString& key,
                                            COleVariant& value, const TqStValue* format);
    // The row of the object at `index` of the feature entity list, with the
    // current alignment open; 1 when the object is listed.
    static int layout_FeatureGetValueMakeItem(int index, TableItem& row,
                                              const TqDbTableDataAlignmentAlongPoint* table);

    // The alignment held open while a table is built, and the rows.
    static TqDbAlignment* feature_current_alignment;
    static TqAgStatementRows<TableItem> feature_table_data;

protected:
    bool startCreateTable(TqDbTableStyle* style) const override;
    void finishCreateTable(TqDbTableStyle* style) const override;

private:
    void writeStatement(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus readStatement(ZcDbDwgFiler* filer) override;

    double m_leftOffset = 10.0;
    double m_rightOffset = 10.0;
};
