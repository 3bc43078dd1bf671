#pragma once
// The complex table ("Обобщенная ведомость"): one row per table data source
// with its name, description, total area, length and count, and each total's
// share of the reference totals the table keeps (given by the command that
// makes the table; 0 leaves the share empty).
#include <cstdint>
#include <vector>

#include "tqbase/tqbsrxclass.h"
#include "tqtopoplanobjects/tqtptablestatement.h"
#include "zrx/db/zdbobjectid.h"

class COleVariant;
class TqStFeatureData;
class TqStValue;

class TqDbTableDataCommonComplex : public TqTpTableStatement<TqDbTableDataCommonComplex> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbTableDataCommonComplex, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr TqSt::DocumentType kDocumentType = 117;

    // One row: its number and its data source.
    struct TableItem {
        std::int32_t number = -1;
        ZcDbObjectId sourceId;
    };

    TqDbTableDataCommonComplex();

    // The reference totals of the shares.
    void setTotalArea(double value);
    double totalArea() const;
    void setTotalLength(double value);
    double totalLength() const;
    void setTotalCount(int value);
    int totalCount() const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    static void makeDefaultTableStyle(TqDbTableStyle* style);
    static void connectToTableStyleData(TqStFeatureData& data);
    static int layout_FeatureGetValue(const CString& caption, COleVariant& value,
                                      const TqStValue* format);
    // The current row's data source; 1.
    static int layout_FeatureGetDataObjectInfo(ZcDbObjectId& id);

    // The reference totals and rows of the table being built.
    static double m_gTotalArea;
    static double m_gTotalLen;
    static int m_gTotalCount;
    static std::vector<TableItem> feature_table_data;

protected:
    bool startCreateTable(TqDbTableStyle* style) const override;

private:
    double m_dTotalArea = 0.0;
    double m_dTotalLength = 0.0;
    std::int32_t m_nTotalCount = 0;
};
