#pragma once
// The summary material quantity table ("Суммарная ведомость объемов
// материалов"): per quantity definition, in the order of the drawing's
// registry, one row per group of source objects (split by note and by
// attach type when asked), with the object count and the sums of quantity,
// lengths and area; texts that differ within a group read "**РАЗЛИЧНЫЕ**".
#include <cstdint>
#include <vector>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbtabledata.h"
#include "tqtopoplanobjects/tqtpquantitysettings.h"
#include "wincore/cstring.h"

class COleVariant;
class TqStFeatureData;
class TqStValue;

class TqDbTableDataQuantitySummary : public TqDbTableData {
public:
    TQBS_DECLARE_RX_CLASS(TqDbTableDataQuantitySummary, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr TqSt::DocumentType kDocumentType = 132;
    // The merged text of a group whose members differ.
    static constexpr const wchar_t* kDifferentText = L"**РАЗЛИЧНЫЕ**";

    struct TableItem {
        std::int32_t number = -1;
        CString category;
        CString name;
        CString description;
        CString attachType;
        CString unit;
        CString consumption;
        double quantity = 0.0;
        CString note;
        std::int32_t count = 0;
        double length = 0.0;
        double length3d = 0.0;
        double area = 0.0;
    };

    TqDbTableDataQuantitySummary();
    TqDbTableDataQuantitySummary(const TqDbTableDataQuantitySummary& other);
    TqDbTableDataQuantitySummary& operator=(const TqDbTableDataQuantitySummary& other);
    ~TqDbTableDataQuantitySummary() override;

    TqSt::DocumentType documentType() const override;
    // The number of listed definitions.
    int approximateItemCount() const override;

    // The setters do not mark the table for update.
    ZcArray<int> materialTypes() const;
    void setMaterialTypes(const ZcArray<int>& types);
    void allowedAttachTypes(int& count, int& length, int& area) const;
    void setAllowedAttachTypes(int count, int length, int area);
    int calcLineByLength() const;
    void setCalcLineByLength(int value);
    // By note, by attach type: non-zero splits the groups so.
    void splitSettings(int& byNote, int& byAttachType) const;
    void setSplitSettings(int byNote, int byAttachType);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    static void makeDefaultTableStyle(TqDbTableStyle* style);
    static void connectToTableStyleData(TqStFeatureData& data, bool append);
    static int layout_FeatureGetValue(const CString& caption, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetValueByItem(const TableItem& row, const CString& caption,
                                            COleVariant& value);

    static std::vector<TableItem> feature_table_data;

protected:
    // The groups of the current settings; false when the registry does not open.
    bool makeGroups(std::vector<TableItem>& rows, bool measure) const;
    int itemCount() const override;
    void connectToTableStyle(TqDbTableStyle* style) const override;
    bool startCreateTable(TqDbTableStyle* style) const override;
    void finishCreateTable(TqDbTableStyle* style) const override;

private:
    tqtp::QuantityTableSettings m_settings;
    bool m_splitByNote = false;
    bool m_splitByAttachType = false;
};
