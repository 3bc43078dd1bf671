#pragma once
// The summary material quantity table ("Суммарная ведомость объемов
// материалов"): per quantity definition, in the order of the drawing's
// registry, one row per group of source objects (split by note and by
// attach type when asked), with the object count and the sums of quantity,
// lengths and area; texts that differ within a group read "**РАЗЛИЧНЫЕ**".
#include <cstdint>
#include <vector>

#include "tqbase/tqbsrxclass.h"
#include "tqtopoplanobjects/tqtpquantitystatement.h"
#include "wincore/cstring.h"

class COleVariant;
class TqStFeatureData;
class TqStValue;

class TqDbTableDataQuantitySummary : public TqTpQuantityStatement<TqDbTableDataQuantitySummary> {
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

    // The number of listed definitions.
    int approximateItemCount() const override;

    // By note, by attach type: non-zero splits the groups so.
    void splitSettings(int& byNote, int& byAttachType) const;
    void setSplitSettings(int byNote, int byAttachType);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    static void makeDefaultTableStyle(TqDbTableStyle* style);
    static void connectToTableStyleData(TqStFeatureData& data, bool append);
    static int layout_FeatureGetValueByItem(const TableItem& row, const CString& caption,
                                            COleVariant& value);

    static std::vector<TableItem> feature_table_data;

protected:
    // The groups of the current settings; false when the registry does not open.
    bool makeGroups(std::vector<TableItem>& rows, bool measure) const;
    int itemCount() const override;
    bool startCreateTable(TqDbTableStyle* style) const override;

private:
    bool m_splitByNote = false;
    bool m_splitByAttachType = false;
};
