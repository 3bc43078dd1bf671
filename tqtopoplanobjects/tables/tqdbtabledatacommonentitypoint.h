#pragma once
// The general table of point objects ("Ведомость точечных объектов"): one
// row per gathered point object (host points, block references, survey and
// design points by default) with its type, layer, colour, coordinates, block
// name and the survey point's ("ГТ") and design point's ("ОТ") data.
#include <cstdint>
#include <vector>

#include "tqbase/tqbsrxclass.h"
#include "tqtopoplanobjects/tqtptablestatement.h"
#include "wincore/cstring.h"

class COleVariant;
class TqStFeatureData;
class TqStValue;

class TqDbTableDataCommonEntityPoint : public TqTpTableStatement<TqDbTableDataCommonEntityPoint> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbTableDataCommonEntityPoint, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr TqSt::DocumentType kDocumentType = 112;

    // One row; a fresh record holds the no-value markers.
    struct TableItem {
        std::int32_t number = -1;
        CString objectType;
        CString layerName;
        CString colorName;
        double x = -1e20;
        double y = -1e20;
        double z = -1e20;
        CString blockName;
        std::uint64_t handle = static_cast<std::uint64_t>(std::int64_t{-2147483647 - 1});
        CString drawingName;
        std::int32_t geopointNumber = -1;
        CString geopointDescription;
        double geopointElevation = -1e20;
        CString geopointName;
        CString geopointCode1;
        CString geopointCode2;
        CString geopointCode3;
        std::int32_t redPointNumber = -1;
        CString surfaceName;
        CString redPointType;
        double redElevation = -1e20;
        double workingElevation = -1e20;
        double blackElevation = -1e20;
        CString redPointDescription;
    };

    TqDbTableDataCommonEntityPoint();

    static void makeDefaultTableStyle(TqDbTableStyle* style);
    // With `append` only the features after the row number are appended (no
    // clearing, no callbacks), as a table of several kinds builds its parts.
    static void connectToTableStyleData(TqStFeatureData& data, bool append);
    // The record of the gathered object at `index` in world X and Y.
    static void makeRow(int index, TableItem& record);
    static int layout_FeatureGetValueByItem(const TableItem& record, const CString& caption,
                                            COleVariant& value, const TqStValue* format);

    // The record's X and Y brought into the coordinate reference of the build.
    static void translateRow(TableItem& record);

    // The rows of the table being built.
    static std::vector<TableItem> feature_table_data;

protected:
    bool startCreateTable(TqDbTableStyle* style) const override;
};
