#pragma once
// The statement of an alignment's plan elements ("Ведомость элементов
// плана"): one row per tangent, circular curve and spiral lying wholly in
// the table's station range, each kind listed when asked. Its style has a
// content per element kind, whose values are those of the element labels
// of that kind.
#include <cstdint>

#include "tqalignmentobjects/tqagstatement.h"
#include "tqalignmentobjects/tqagstatementrows.h"
#include "tqbase/tqbsrxclass.h"

class COleVariant;
class TqDbAlignment;
class TqDbSettingsAlignment;
class TqRsPlanEntity;
class TqStFeatureData;
class TqStValue;

class TqDbTableDataAlignmentSegment : public TqAgStatement<TqDbTableDataAlignmentSegment> {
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

    // The rows a build would list now; 0 when the alignment does not open
    // or its plan has no length.
    int approximateItemCount() const override;
    // The kinds listed; a change marks the table for update.
    bool useTangent() const { return field(m_useTangent); }
    void setUseTangent(bool value) { setField(m_useTangent, value); }
    bool useCurve() const { return field(m_useCurve); }
    void setUseCurve(bool value) { setField(m_useCurve, value); }
    bool useSpiral() const { return field(m_useSpiral); }
    void setUseSpiral(bool value) { setField(m_useSpiral, value); }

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
    bool startCreateTable(TqDbTableStyle* style) const override;
    void finishCreateTable(TqDbTableStyle* style) const override;
    static int layout_FeatureGetValue(const CString& key, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetMultiTypeFeatureIndex(int& index);

private:
    void writeStatement(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus readStatement(ZcDbDwgFiler* filer) override;
    // Whether the element is listed: a tangent, curve or spiral of a kind in
    // use, wholly inside the range.
    bool lists(const TqRsPlanEntity& element) const;

    bool m_useTangent = true;
    bool m_useCurve = true;
    bool m_useSpiral = true;
};
