#pragma once
// The general table of linear objects ("Ведомость линейных объектов"): one
// row per gathered linear object (host curves, the system's plan elements,
// topographic and structural lines, networks, alignments and buildings by
// default) with its type, layer, colour, lengths, area, vertex and segment
// counts, closure and the position and direction at each end. It also makes
// the building explication style from an object-data property set.
#include <cstdint>
#include <vector>

#include "tqbase/tqbsrxclass.h"
#include "tqtopoplanobjects/tqtptablestatement.h"
#include "wincore/cstring.h"

class COleVariant;
class TqStFeatureData;
class TqStValue;

class TqDbTableDataCommonEntityLine : public TqTpTableStatement<TqDbTableDataCommonEntityLine> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbTableDataCommonEntityLine, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr TqSt::DocumentType kDocumentType = 113;
    // The name of the object-data property set of the explication style.
    static constexpr const wchar_t* kExplicationSetName = L"Экспликация зданий и сооружений";

    // One row; a fresh record holds the no-value markers.
    struct TableItem {
        std::int32_t number = -1;
        CString objectType;
        CString layerName;
        CString colorName;
        double length = -1e20;
        double length3d = -1e20;
        double area = -1e20;
        std::int32_t vertexCount = -1;
        std::int32_t segmentCount = -1;
        CString closure = L"Нет";
        double startX = -1e20;
        double startY = -1e20;
        double startZ = -1e20;
        double startDirection = -1e20;
        double endX = -1e20;
        double endY = -1e20;
        double endZ = -1e20;
        double endDirection = -1e20;
        std::uint64_t handle = static_cast<std::uint64_t>(std::int64_t{-2147483647 - 1});
        CString drawingName;
    };

    TqDbTableDataCommonEntityLine();

    static void makeDefaultTableStyle(TqDbTableStyle* style);
    // One column per property of the working drawing's first object-data set
    // named exactly kExplicationSetName, sorted by the first; no column
    // without such a set.
    static void makeExplicataionBuildingTableStyle(TqDbTableStyle* style);
    static void connectToTableStyleData(TqStFeatureData& data, bool append);
    // The record of the gathered object at `index` in world X and Y.
    static void makeRow(int index, TableItem& record);
    static int layout_FeatureGetValueByItem(const TableItem& record, const CString& caption,
                                            COleVariant& value, const TqStValue* format);

    // The record's ends brought into the coordinate reference of the build.
    static void translateRow(TableItem& record);

    static std::vector<TableItem> feature_table_data;

protected:
    bool startCreateTable(TqDbTableStyle* style) const override;
};
