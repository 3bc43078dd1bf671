#pragma once
// The report table of the wells and chambers of networks with the make-up of
// each well. Its rows come from the row function an outside command module
// installs; the table declares the features, answers their values and
// counts the wells of the networks it is meant for.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqnetworkobjects/tqnttablestatement.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"

class COleVariant;
class TqStFeatureData;
class TqStValue;

class TqDbTableDataNetworkWell : public TqNtTableStatement<TqDbTableDataNetworkWell> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbTableDataNetworkWell, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr TqSt::DocumentType kDocumentType = 413;

    // One row as the row function writes it: counts and the volume in cubic
    // metres are texts shown as written.
    struct TableItem {
        CString wellNumber;
        CString vertexType;
        double concreteTray = 0.0;
        CString bottomSlab;
        CString slabCount;
        CString chamberElement;
        CString chamberCount;
        CString coverElement;
        CString coverCount;
        CString neckElement;
        CString neckCount;
        CString brickCourses;
        CString pieces;
        CString concrete;
        CString volume;
        CString hatchType;
        CString hatchCount;
    };

    // Fills the rows for the network type filter, the all-networks flag (0
    // or 1) and the selected networks, appending them in their order.
    using GetItemInfoFunc = void (*)(const CString& netType, int allNets,
                                     const ZcArray<CString>& selectedNets,
                                     ZcArray<TableItem>& rows);

    TqDbTableDataNetworkWell();

    // The wells (not in virtual mode) of the networks meant.
    int approximateItemCount() const override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    static void connectToTableStyleData(TqStFeatureData& data);
    static void makeDefaultTableStyle(TqDbTableStyle* style);

    // The rows of the table being built (one build at a time).
    static ZcArray<TableItem> feature_table_data;
    // The only source of rows; null until a command module installs one.
    static GetItemInfoFunc feature_get_ItemInfo;

protected:
    // False without a row function: no table is built.
    bool startCreateTable(TqDbTableStyle* style) const override;

    static int layout_FeatureGetDataObjectInfo(ZcDbObjectId& id);

public:
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);
};
