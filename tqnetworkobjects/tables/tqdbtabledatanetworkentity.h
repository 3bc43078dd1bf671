#pragma once
// The report table of network elements: one row for every vertex of every
// network of the drawing that passes the table's filters, with the data of
// the network, the vertex, its well or chamber and the span that leaves it.
#include <cstdint>
#include <vector>

#include "tqbase/tqbsrxclass.h"
#include "tqnetworkobjects/tqnttablestatement.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"

class COleVariant;
class TqStFeatureData;
class TqStValue;

class TqDbTableDataNetworkEntity : public TqNtTableStatement<TqDbTableDataNetworkEntity> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbTableDataNetworkEntity, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr TqSt::DocumentType kDocumentType = 412;

    // One row; a fresh record holds the no-value markers.
    struct TableItem {
        std::int32_t rowNumber = -1;
        CString netName;
        CString netType;
        double netLength = 0.0;
        CString netClass;
        std::uint64_t netHandle = 0;
        CString drawingName;
        CString vertexType;
        CString vertexNumber;
        double distanceFromStart = 0.0;
        std::int32_t vertexId = 0;
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        double pipeBottom = 0.0;
        double bottom = 0.0;
        double redTop = -1e20;
        double blackTop = -1e20;
        double wellDiameter = -1e20;
        double chamberLength = -1e20;
        double chamberWidth = -1e20;
        std::int32_t spanId = kNoInteger;
        double spanLength = -1e20;
        double spanGrade = -1e20;
        double spanStartElevation = -1e20;
        double spanEndElevation = -1e20;
        std::int32_t startVertexId = kNoInteger;
        std::int32_t endVertexId = kNoInteger;
        CString pipeMark = L"?????";
        CString pipeName = L"?????";
        CString pipeStandard = L"?????";
        double pipeDiameter = -1e20;
        double pipeWall = -1e20;
        double pipeNominalDiameter = -1e20;
        CString insulation = L"?????";
        CString insulationName = L"?????";
        CString insulationType = L"?????";
        CString insulationStandard = L"?????";
        CString layingType = L"?????";
        CString foundationType = L"?????";
        CString foundationName = L"?????";
        double foundationSize = -1e20;
        std::int32_t pipeCount = kNoInteger;
    };
    static constexpr std::int32_t kNoInteger = -2147483647 - 1;

    TqDbTableDataNetworkEntity();

    ZcDbObjectId networkId() const;
    void setNetworkId(const ZcDbObjectId& id);

    // The rows a build would give, without building them.
    int approximateItemCount() const override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    static void connectToTableStyleData(TqStFeatureData& data);
    static void makeDefaultTableStyle(TqDbTableStyle* style);
    // "Вершины" and "Участки"; any other name gives a style without columns.
    static void makeTableStyle(TqDbTableStyle* style, const CString& name);

    // The rows of the table being built (one build at a time).
    static std::vector<TableItem> feature_table_data;

protected:
    bool startCreateTable(TqDbTableStyle* style) const override;

public:
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);

private:
    // The networks the filters choose, in the drawing's selection order.
    void chosenNetworks(ZcDbObjectIdArray& ids) const;

    ZcDbObjectId m_networkId;
};
