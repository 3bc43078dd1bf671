#pragma once
// The detailed material quantity table ("Детальная ведомость объемов
// материалов"): one row per source object and quantity definition it
// carries, in the order of the drawing's registry, with the value's attach
// type, consumption, computed quantity and note and the object's lengths
// and area.
#include <cstdint>
#include <vector>

#include "tqbase/tqbsrxclass.h"
#include "tqtopoplanobjects/tqtpquantitystatement.h"
#include "wincore/cstring.h"

class COleVariant;
class TqStFeatureData;
class TqStValue;

class TqDbTableDataQuantityDetailed : public TqTpQuantityStatement<TqDbTableDataQuantityDetailed> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbTableDataQuantityDetailed, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr TqSt::DocumentType kDocumentType = 133;

    struct TableItem {
        std::int32_t number = -1;
        CString category;
        CString name;
        CString description;
        CString attachType;
        CString unit;
        double consumption = 0.0;
        double quantity = 0.0;
        CString note;
        double length = 0.0;
        double length3d = 0.0;
        double area = 0.0;
        ZcDbObjectId object;
    };

    TqDbTableDataQuantityDetailed();

    // The listed definitions times the source objects gathered now.
    int approximateItemCount() const override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    static void makeDefaultTableStyle(TqDbTableStyle* style);
    // Appending only (`append`): the values and the expression storage.
    static void connectToTableStyleData(TqStFeatureData& data, bool append);
    // A field of the row; 0 for a number it does not have, 1 without a
    // value for a name it does not know.
    static int layout_FeatureGetValueByItem(const TableItem& row, const CString& caption,
                                            COleVariant& value);
    // The current row's object; 1.
    static int layout_FeatureGetDataObjectInfo(ZcDbObjectId& id);

    static std::vector<TableItem> feature_table_data;

protected:
    int itemCount() const override;
    bool startCreateTable(TqDbTableStyle* style) const override;
};
