#pragma once
// The table style of trench statements: a table of trench runs, of pits or
// a summary. Its columns are bound to the properties of runs or pits; the
// style keeps the text of empty cells, the row height, the host table style
// to build with by name, the separator of list values and three switches.
// The statements themselves are built by outside command modules.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqnetworkobjects/tqrsnettrenchditch.h"
#include "tqnetworkobjects/tqrsnettrenchsegment.h"
#include "tqnetworkobjects/tqrsnettrenchtablecolumn.h"
#include "tqstyles/tqdbtablestyle.h"
#include "wincore/cstring.h"
#include "zrx/rx/zcarray.h"

class TqDbNetTrenchTableStyle : public TqDbTableStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbNetTrenchTableStyle, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    enum TableType : std::int32_t {
        kTableTrenchSegment = 0,
        kTableTrenchDitch = 1,
        kTableTrenchSummary = 2,
    };

    TqDbNetTrenchTableStyle();
    explicit TqDbNetTrenchTableStyle(TableType type);
    // A copy has columns of its own.
    TqDbNetTrenchTableStyle(const TqDbNetTrenchTableStyle& other);
    TqDbNetTrenchTableStyle& operator=(const TqDbNetTrenchTableStyle& other);
    ~TqDbNetTrenchTableStyle() override;

    // The default columns of the style's table type in place of its columns
    // (none for a summary or an unknown type).
    virtual void createDefault();

    // A new column of the style, not yet in its list.
    TqRsNetTrenchTableColumn* createNewSegmentColumn(TqRsNetTrenchSegment::PropertyType type);
    TqRsNetTrenchTableColumn* createNewDitchColumn(TqRsNetTrenchDitch::PropertyType type);

    // ---- Columns. The style owns those in its list. An index outside the
    // list takes nothing: `at` answers null, the others change nothing.
    int count() const;
    TqRsNetTrenchTableColumn* at(int index) const;
    void append(TqRsNetTrenchTableColumn* column);
    // Before the index; the count appends. A column the style does not take
    // (a null one, or an index outside 0 to count) is not the style's.
    bool insertAt(int index, TqRsNetTrenchTableColumn* column);
    void removeAt(int index);
    void removeAll();
    // 1 when the column moved, 0 when it could not.
    int moveColumnUp(int index);
    int moveColumnDown(int index);
    // The first column with the property type, whatever its table; null.
    TqRsNetTrenchTableColumn* columnByType(int type) const;
    int isInited() const;

    // The drawing's host table style of the stored name; the current table
    // style when there is none of that name.
    ZcDbObjectId cadTableStyleId() const;

    TableType tableType() const;
    void setTableType(TableType type);
    CString emptyItemText() const;
    void setEmptyItemText(const CString& text);
    double rowHeight() const;
    void setRowHeight(double height);
    CString cadTableStyle() const;
    void setCadTableStyle(const CString& name);
    CString separator() const;
    void setSeparator(const CString& separator);
    bool totalValuesEnabled() const;
    void setTotalValuesEnabled(bool enabled);
    bool singleRow() const;
    void setSingleRow(bool single);
    bool groupByTypeNet() const;
    void setGroupByTypeNet(bool group);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    void createDefaultTableTrenchSegment();
    void createDefaultTableTrenchDitch();
    void createDefaultTableTrenchSummary();

private:
    void copyColumnsOf(const TqDbNetTrenchTableStyle& other);

    TableType m_tableType = static_cast<TableType>(-1);
    CString m_emptyItemText;
    double m_rowHeight = 5.0;
    CString m_cadTableStyle;
    CString m_separator = L"; ";
    bool m_totalValuesEnabled = true;
    bool m_singleRow = false;
    bool m_groupByTypeNet = true;
    ZcArray<TqRsNetTrenchTableColumn*> m_columns{0, 8};
};
