#pragma once
// The statement of pavements ("Ведомость тротуаров, дорожек и площадок"):
// one row per position among the drawing's hatches that the outside command
// modules marked with the pavement extended data "TQCV_PLOSCHADKA" (type,
// name, position, note), the areas of the hatches of one position summed,
// ordered by position.
#include <cstdint>
#include <vector>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbtabledata.h"
#include "wincore/cstring.h"

class COleVariant;
class TqStFeatureData;
class TqStValue;

class TqDbTableDataCivilCommonPavement : public TqDbTableData {
public:
    TQBS_DECLARE_RX_CLASS(TqDbTableDataCivilCommonPavement, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    // The application of the pavement extended data on hatches.
    static constexpr const wchar_t* kPavementApplication = L"TQCV_PLOSCHADKA";
    static constexpr TqSt::DocumentType kDocumentType = 312;

    struct TableItem {
        int number = -1;
        int position = -1;
        CString name;
        CString type;
        double area = 0.0;
        CString note;
    };

    TqDbTableDataCivilCommonPavement();
    TqDbTableDataCivilCommonPavement(const TqDbTableDataCivilCommonPavement& other);
    TqDbTableDataCivilCommonPavement& operator=(const TqDbTableDataCivilCommonPavement& other);
    ~TqDbTableDataCivilCommonPavement() override;

    TqSt::DocumentType documentType() const override;
    // The rows' number now; the rows are not kept.
    int approximateItemCount() const override;

    static void makeDefaultTableStyle(TqDbTableStyle* style);
    static void connectToTableStyleData(TqStFeatureData& data);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);
    // The rows of the working drawing, ordered and numbered.
    static void makeFeatureDataArray();

    // The rows of the table being built (one build of the class at a time).
    static std::vector<TableItem> feature_table_data;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    int itemCount() const override;
    void connectToTableStyle(TqDbTableStyle* style) const override;
    bool startCreateTable(TqDbTableStyle* style) const override;
    void finishCreateTable(TqDbTableStyle* style) const override;
};
