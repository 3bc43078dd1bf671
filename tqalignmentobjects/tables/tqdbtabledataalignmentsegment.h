#pragma once
// The statement of an alignment's plan elements ("Ведомость элементов
// плана"): one row per tangent, circular curve and spiral lying wholly in
// the table's station range, each kind listed when asked. Its style has a
// content per element kind, whose values are those of the element labels
// of that kind.
#include <cstdint>

#include "tqalignmentobjects/tqagstatementrows.h"
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbtabledata.h"

class COleVariant;
class TqDbAlignment;
class TqDbSettingsAlignment;
class TqRsPlanEntity;
class TqStFeatureData;
class TqStValue;

class TqDbTableDataAlignmentSegment : public TqDbTableData {
public:
    TQBS_DECLARE_RX_CLASS(TqDbTableDataAlignmentSegment, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr TqSt::DocumentType kDocumentType = 514;

    // One row: the element lies in the plan of the alignment held open
    // while the table is built.
    struct TableItem {
        std::int32_t number = -1;
        CString entityType;
        TqRsPlanEntity* entity = nullptr;
    };

    TqDbTableDataAlignmentSegment();
    TqDbTableDataAlignmentSegment(const TqDbTableDataAlignmentSegment& other);
    TqDbTableDataAlignmentSegment& operator=(const TqDbTableDataAlignmentSegment& other);
    ~TqDbTableDataAlignmentSegment() override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    TqSt::DocumentType documentType() const override;
    // The rows a build would list now; 0 when the alignment does not open
    // or its plan has no length.
    int approximateItemCount() const override;
    bool isDataUsingRange() const override;
    // The stored end while the automatic end is off, else the end station of
    // the alignment's plan; -1e20 when the alignment does not open.
    double rangeEndValue() const override;

    // The alignment when it opens as one, else the null id.
    ZcDbObjectId alignmentId() const;
    void setAlignmentId(const ZcDbObjectId& id);
    // The kinds listed; a change marks the table for update.
    bool useTangent() const;
    void setUseTangent(bool value);
    bool useCurve() const;
    void setUseCurve(bool value);
    bool useSpiral() const;
    void setUseSpiral(bool value);

    // The default style: a content per element kind ("Прямая", "Кривая",
    // "Клотоида") in six columns.
    static void makeDefaultTableStyle(TqDbTableStyle* style);
    // The statement's two features, and a sub feature data per element kind
    // (its index the kind's type code) with that kind's label values.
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
    static int layout_FeatureGetMultiTypeFeatureIndex(int& index);

private:
    // Whether the element is listed: a tangent, curve or spiral of a kind in
    // use, wholly inside the range.
    bool lists(const TqRsPlanEntity& element) const;

    ZcDbObjectId m_alignmentId;
    bool m_useTangent = true;
    bool m_useCurve = true;
    bool m_useSpiral = true;
};
