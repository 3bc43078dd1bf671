#pragma once
// The detailed material quantity table ("Детальная ведомость объемов
// материалов"): one row per source object and quantity definition it
// carries, in the order of the drawing's registry, with the value's attach
// type, consumption, computed quantity and note and the object's lengths
// and area.
#include <cstdint>
#include <vector>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbtabledata.h"
#include "tqtopoplanobjects/tqtpquantitysettings.h"
#include "wincore/cstring.h"

class COleVariant;
class TqStFeatureData;
class TqStValue;

class TqDbTableDataQuantityDetailed : public TqDbTableData {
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
    TqDbTableDataQuantityDetailed(const TqDbTableDataQuantityDetailed& other);
    TqDbTableDataQuantityDetailed& operator=(const TqDbTableDataQuantityDetailed& other);
    ~TqDbTableDataQuantityDetailed() override;

    TqSt::DocumentType documentType() const override;
    // The listed definitions times the source objects gathered now.
    int approximateItemCount() const override;

    // The setters do not mark the table for update.
    ZcArray<int> materialTypes() const;
    void setMaterialTypes(const ZcArray<int>& types);
    // Count, length, area: non-zero takes values of that attach type.
    void allowedAttachTypes(int& count, int& length, int& area) const;
    void setAllowedAttachTypes(int count, int length, int area);
    // Non-zero: a per-length quantity uses the plan length, else the 3D one.
    int calcLineByLength() const;
    void setCalcLineByLength(int value);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    static void makeDefaultTableStyle(TqDbTableStyle* style);
    // Appending only (`append`): the values and the expression storage.
    static void connectToTableStyleData(TqStFeatureData& data, bool append);
    static int layout_FeatureGetValue(const CString& caption, COleVariant& value,
                                      const TqStValue* format);
    // A field of the row; 0 for a number it does not have, 1 without a
    // value for a name it does not know.
    static int layout_FeatureGetValueByItem(const TableItem& row, const CString& caption,
                                            COleVariant& value);
    // The current row's object; 1.
    static int layout_FeatureGetDataObjectInfo(ZcDbObjectId& id);

    static std::vector<TableItem> feature_table_data;

protected:
    int itemCount() const override;
    void connectToTableStyle(TqDbTableStyle* style) const override;
    bool startCreateTable(TqDbTableStyle* style) const override;
    void finishCreateTable(TqDbTableStyle* style) const override;

private:
    tqtp::QuantityTableSettings m_settings;
};
