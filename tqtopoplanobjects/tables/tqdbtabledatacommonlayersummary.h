#pragma once
// The summary table by layer ("Суммарная ведомость по слоям"): the gathered
// objects grouped by layer in order of first appearance, one row per layer
// and kind (point, linear, area) that has objects, with their number and
// the summed lengths of linear objects or areas and perimeters of area ones.
#include <cstdint>
#include <vector>

#include "tqbase/tqbsrxclass.h"
#include "tqtopoplanobjects/tqtptablestatement.h"
#include "wincore/cstring.h"

class COleVariant;
class TqStFeatureData;
class TqStValue;

class TqDbTableDataCommonLayerSummary : public TqTpTableStatement<TqDbTableDataCommonLayerSummary> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbTableDataCommonLayerSummary, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr TqSt::DocumentType kDocumentType = 116;

    // One row: a layer's objects of one kind.
    struct TableItem {
        std::int32_t number = -1;
        CString localization;
        std::int32_t count = 0;
        CString layerName;
        double lengthSum = -1e20;
        double length3dSum = -1e20;
        double areaSum = -1e20;
        double perimeterSum = -1e20;
        std::int32_t kind = -1;
    };

    // The objects of one layer, by kind.
    struct LayerGroup {
        CString layerName;
        int pointCount = 0;
        int linearCount = 0;
        int areaCount = 0;
        double lengthSum = 0.0;
        double length3dSum = 0.0;
        double areaSum = 0.0;
        double perimeterSum = 0.0;
    };

    TqDbTableDataCommonLayerSummary();

    // The rows the gathered objects make: the kinds with objects, over all
    // layers.
    int approximateItemCount() const override;

    // The gathered objects (gathered anew) grouped by layer in order of first
    // appearance; the layer names compared with case.
    std::vector<LayerGroup> groupLayers() const;

    static void makeDefaultTableStyle(TqDbTableStyle* style);
    static void connectToTableStyleData(TqStFeatureData& data);
    static int layout_FeatureGetValue(const CString& caption, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetMultiTypeFeatureIndex(int& index);

    static std::vector<TableItem> feature_table_data;

protected:
    bool startCreateTable(TqDbTableStyle* style) const override;
};
