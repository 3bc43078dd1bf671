#pragma once
// What the module's statements share: the document type, the filing of a
// statement that keeps nothing of its own but its version, the rows' count,
// connection and clearing, and the value and object callbacks over the
// current row. A statement derives from TqTpTableStatement<itself> and keeps
// what differs: its features and columns, how a row is read from an object,
// and whatever member below it does its own way (declared again there).
//
// Of the statement it asks kDocumentType, kCurrentVersionNumber, the rows of
// the table being built (`feature_table_data`) and
// connectToTableStyleData(data) or (data, append). The value callback reads
// the current row by layout_FeatureGetValueByItem(row, caption, value) or
// (row, caption, value, format). A statement of one row per gathered object
// reads the row by makeRow(index, row); one whose rows hold plan points
// gives translateRow(row): the rows are made in world X and Y, and brought
// into the coordinate reference once the build has set it up (when the style
// is connected).
#include <cstddef>
#include <cstdint>

#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqdbentitydecorator.h"
#include "tqstyles/tqdbtabledata.h"
#include "tqstyles/tqdbtablestyle.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbdwgfiler.h"

class COleVariant;
class TqStFeatureData;
class TqStValue;

template <class Table>
class TqTpTableStatement : public TqDbTableData {
public:
    TqSt::DocumentType documentType() const override {
        assertReadEnabled();
        return Table::kDocumentType;
    }

    // The number of objects gathered now.
    int approximateItemCount() const override {
        assertReadEnabled();
        updateFeatureEntityIdArrayBeforeStartCreate();
        return featureEntityIdArray().length();
    }

    // Nothing of its own after the base's part and the version word.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override {
        assertReadEnabled();
        const Zcad::ErrorStatus es = outFieldsHead(filer);
        return es != Zcad::eOk ? es : filer->filerStatus();
    }
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override {
        assertWriteEnabled();
        std::uint32_t version = 0;
        return inFieldsHead(filer, version);
    }

    // The current row's value as the statement reads it from the record; 0
    // outside the rows.
    static int layout_FeatureGetValue(const CString& caption, COleVariant& value,
                                      const TqStValue* format) {
        const auto* row = currentRow();
        if (!row) return 0;
        if constexpr (requires {
                          Table::layout_FeatureGetValueByItem(*row, caption, value, format);
                      })
            return Table::layout_FeatureGetValueByItem(*row, caption, value, format);
        else
            return Table::layout_FeatureGetValueByItem(*row, caption, value);
    }

    // The record of the gathered object at `index`, its plan points in the
    // table's current coordinate reference; 1.
    template <class Item>
    static int layout_FeatureGetValueMakeItem(int index, Item& record) {
        Table::makeRow(index, record);
        if constexpr (requires { Table::translateRow(record); }) Table::translateRow(record);
        return 1;
    }

    // The gathered object at the current item (null outside the list); 1.
    static int layout_FeatureGetDataObjectInfo(ZcDbObjectId& id) {
        const ZcDbObjectIdArray& ids = featureEntityIdArray();
        const int item = currentItem();
        id = item >= 0 && item < ids.length() ? ids[item] : ZcDbObjectId::kNull;
        return 1;
    }

protected:
    TqTpTableStatement() = default;
    // Named so, built from the source given, its objects of the kind given.
    TqTpTableStatement(const wchar_t* name, TqSt::TableDataSourceType source,
                       TqSt::EntityLocalizatonType kind) {
        setName(name);
        setSourceType(source);
        ZcArray<TqSt::EntityType> types;
        TqDbEntityDecorator::entityLocalizationGetTypeArray(kind, types);
        setSourceObjectTypeArray(types);
    }

    // What every statement files first: the base's part, then its version
    // word. Reading answers the base's status when it fails, else the
    // version's (301 past the current one), else the filer's.
    Zcad::ErrorStatus outFieldsHead(ZcDbDwgFiler* filer) const {
        const Zcad::ErrorStatus es = TqDbTableData::dwgOutFields(filer);
        return es != Zcad::eOk ? es : filer->writeUInt32(Table::kCurrentVersionNumber);
    }
    Zcad::ErrorStatus inFieldsHead(ZcDbDwgFiler* filer, std::uint32_t& version) {
        Zcad::ErrorStatus es = TqDbTableData::dwgInFields(filer);
        if (es == Zcad::eOk) es = tqbsReadVersion(filer, version, Table::kCurrentVersionNumber);
        return es != Zcad::eOk ? es : filer->filerStatus();
    }

    // Before the rows of the gathered objects are made: the objects gathered
    // anew, the rows to come in world X and Y.
    void startObjectRows() const {
        updateFeatureEntityIdArrayBeforeStartCreate();
        feature_rows_translated = false;
    }

    // The record of the current item; null outside the rows.
    static auto currentRow() {
        const int item = currentItem();
        const auto& rows = Table::feature_table_data;
        return item >= 0 && item < static_cast<int>(rows.size())
                   ? &rows[static_cast<std::size_t>(item)]
                   : nullptr;
    }

    int itemCount() const override { return static_cast<int>(Table::feature_table_data.size()); }

    void connectToTableStyle(TqDbTableStyle* style) const override {
        if (style) {
            if constexpr (requires(TqStFeatureData & data) {
                              Table::connectToTableStyleData(data, false);
                          })
                Table::connectToTableStyleData(style->featureData(), false);
            else
                Table::connectToTableStyleData(style->featureData());
        }
        if constexpr (requires(typename Table::TableItem & row) { Table::translateRow(row); }) {
            if (feature_rows_translated) return;
            for (auto& row : Table::feature_table_data) Table::translateRow(row);
            feature_rows_translated = true;
        }
    }

    void finishCreateTable(TqDbTableStyle*) const override {
        Table::feature_table_data.clear();
        feature_rows_translated = false;
    }

    // Whether the rows of the build hold X and Y in its reference yet (a
    // statement with plan points clears it as it makes the rows).
    static inline bool feature_rows_translated = false;
};
