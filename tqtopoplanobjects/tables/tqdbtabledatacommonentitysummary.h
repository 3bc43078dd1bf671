#pragma once
// The general table of drawing objects ("Ведомость объектов чертежа"): one
// row per gathered object of any kind, in gathering order. A row is of the
// point, linear or area kind of its object and shows the values the table
// of that kind shows, computed when a cell asks for them.
#include <cstdint>
#include <vector>

#include "tqbase/tqbsrxclass.h"
#include "tqtopoplanobjects/tqtptablestatement.h"
#include "wincore/cstring.h"

class COleVariant;
class TqStFeatureData;
class TqStValue;

class TqDbTableDataCommonEntitySummary
    : public TqTpTableStatement<TqDbTableDataCommonEntitySummary> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbTableDataCommonEntitySummary, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr TqSt::DocumentType kDocumentType = 115;

    // One row: what is kept of its object; the rest is asked of it.
    struct TableItem {
        std::int32_t number = -1;
        CString localization;
        std::uint64_t handle = static_cast<std::uint64_t>(std::int64_t{-2147483647 - 1});
        CString drawingName;
        std::int32_t kind = -1;
    };

    TqDbTableDataCommonEntitySummary();

    static void makeDefaultTableStyle(TqDbTableStyle* style);
    // The main part holds the callbacks; the point, linear and area parts the
    // features of their tables after four common ones.
    static void connectToTableStyleData(TqStFeatureData& data);
    static int layout_FeatureGetValue(const CString& caption, COleVariant& value,
                                      const TqStValue* format);
    // The current row's kind (the part of the feature data to use); 1.
    static int layout_FeatureGetMultiTypeFeatureIndex(int& index);

    static std::vector<TableItem> feature_table_data;

protected:
    bool startCreateTable(TqDbTableStyle* style) const override;
};
