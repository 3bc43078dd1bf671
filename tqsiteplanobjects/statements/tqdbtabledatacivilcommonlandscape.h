#pragma once
// The statement of landscaping elements ("Ведомость элементов озеленения"):
// the rows that the outside command modules listed in the drawing's settings
// section of landscaping elements, in three groups (the first with an age,
// the other two with an area as their quantity), ordered by position.
#include <cstdint>
#include <vector>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbtabledata.h"
#include "wincore/cstring.h"

class COleVariant;
class TqStFeatureData;
class TqStValue;

class TqDbTableDataCivilCommonLandscape : public TqDbTableData {
public:
    TQBS_DECLARE_RX_CLASS(TqDbTableDataCivilCommonLandscape, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr TqSt::DocumentType kDocumentType = 314;

    struct TableItem {
        int number = -1;
        int position = -1;
        CString name;
        // The unset integer for the groups without an age.
        int age = -1;
        int quantity = -1;
        CString note;
    };

    TqDbTableDataCivilCommonLandscape();
    TqDbTableDataCivilCommonLandscape(const TqDbTableDataCivilCommonLandscape& other);
    TqDbTableDataCivilCommonLandscape& operator=(const TqDbTableDataCivilCommonLandscape& other);
    ~TqDbTableDataCivilCommonLandscape() override;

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
