#pragma once
// The general table of area objects ("Ведомость площадных объектов"): one
// row per gathered area object (hatches, regions and the system's buildings
// by default) with its type, layer, colour, perimeter, area and hatch
// pattern name.
#include <cstdint>
#include <vector>

#include "tqbase/tqbsrxclass.h"
#include "tqtopoplanobjects/tqtptablestatement.h"
#include "wincore/cstring.h"

class COleVariant;
class TqStFeatureData;
class TqStValue;

class TqDbTableDataCommonEntityArea : public TqTpTableStatement<TqDbTableDataCommonEntityArea> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbTableDataCommonEntityArea, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr TqSt::DocumentType kDocumentType = 114;

    // One row; a fresh record holds the no-value markers.
    struct TableItem {
        std::int32_t number = -1;
        CString objectType;
        CString layerName;
        CString colorName;
        double perimeter = -1e20;
        double area = -1e20;
        CString hatchName;
        std::uint64_t handle = static_cast<std::uint64_t>(std::int64_t{-2147483647 - 1});
        CString drawingName;
    };

    TqDbTableDataCommonEntityArea();

    static void makeDefaultTableStyle(TqDbTableStyle* style);
    static void connectToTableStyleData(TqStFeatureData& data, bool append);
    // The record of the gathered object at `index`.
    static void makeRow(int index, TableItem& record);
    static int layout_FeatureGetValueByItem(const TableItem& record, const CString& caption,
                                            COleVariant& value, const TqStValue* format);

    static std::vector<TableItem> feature_table_data;

protected:
    bool startCreateTable(TqDbTableStyle* style) const override;
};
