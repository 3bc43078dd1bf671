#pragma once
// The base of every report table (statement): an entity that draws nothing
// itself but is shown by the host tables it builds and owns by id, or in a
// spreadsheet or a list. It keeps the table style (the style of the styled
// entity), the layout and position of its host tables, how its source
// objects are collected, a station range, the splitting of long tables, its
// own copy of the style's two filters and whether the host tables are out
// of date. Each object module derives its report tables from it and supplies
// the items and the named values of their columns.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>
#include <vector>

#include "tqobjects/tqstentitytype.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqstyles/tqdbtablestyle.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/ge/zcgepoint3d.h"

class CTqUiListCtrlEx;
class TqStFeatureData;
class TqUtExcelDocument;

namespace TqSt {
enum TableDataSourceType : std::int32_t {
    kTableSourceNone = 0,
    kTableSourceObjects = 1,
    kTableSourceDataSources = 3,
};
enum TableSplitDirectionType : std::int32_t {
    kTableSplitByRows = 0,
    kTableSplitByColumns = 1,
};
// The report table kinds, also the keys of their nodes in the document tree.
using DocumentType = int;
}  // namespace TqSt

namespace tqstyles {
struct ReportFilterFiling;
}

class TqDbTableData : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbTableData, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 2;
    // A row: one cell text per column of the style.
    using Row = std::vector<CString>;

    TqDbTableData();
    TqDbTableData(const TqDbTableData& other);
    TqDbTableData& operator=(const TqDbTableData& other);
    ~TqDbTableData() override;

    // ---- The contract of the modules' report tables
    virtual TqSt::DocumentType documentType() const;
    virtual int approximateItemCount() const;
    virtual ZcDbObjectId baseCurveObjectId() const;
    virtual bool setBaseCurveObjectId(const ZcDbObjectId& id);
    virtual bool isDataUsingRange() const;
    // The stored end, whatever the switch.
    virtual double rangeEndValue() const;

    // ---- Changes that put the host tables out of date
    void setName(const CString& name) override;
    void setStyleId(const ZcDbObjectId& id) override;
    // The layer of the report table (its host tables take it when built).
    Zcad::ErrorStatus setLayer(const ZCHAR* newLayerName, bool doSubents = true,
                               bool allowHiddenLayer = false);
    using ZcDbEntity::setLayer;

    ZcGePoint3d position() const;
    void setPosition(const ZcGePoint3d& position);
    ZcDbObjectId layoutId() const;
    void setLayoutId(const ZcDbObjectId& id);
    ZcDbObjectIdArray acadTableIdArray() const;
    bool isNeedUpdate() const;
    void setNeedUpdate(bool value);
    TqSt::TableDataSourceType sourceType() const;
    void setSourceType(TqSt::TableDataSourceType type);
    ZcArray<TqSt::EntityType> sourceObjectTypeArray() const;
    void setSourceObjectTypeArray(const ZcArray<TqSt::EntityType>& types);
    ZcArray<CString> sourceObjectLayerArray() const;
    void setSourceObjectLayerArray(const ZcArray<CString>& layers);
    ZcDbObjectIdArray sourceObjectIdArray() const;
    void setSourceObjectIdArray(const ZcDbObjectIdArray& ids);
    void sourceObjectIdArrayAppend(const ZcDbObjectIdArray& ids);
    void sourceObjectIdArrayRemove(const ZcDbObjectIdArray& ids);
    bool useRangeAutoStart() const;
    void setUseRangeAutoStart(bool value);
    // 0 while the start is automatic.
    double rangeStartValue() const;
    void setRangeStartValue(double value);
    bool useRangeAutoEnd() const;
    void setUseRangeAutoEnd(bool value);
    void setRangeEndValue(double value);
    bool useSplit() const;
    void setUseSplit(bool value);
    int maxRowsInTable() const;
    void setMaxRowsInTable(int value);
    int maxTablesInBlock() const;
    void setMaxTablesInBlock(int value);
    double splitShiftDistance() const;
    void setSplitShiftDistance(double value);
    TqSt::TableSplitDirectionType splitDirection() const;
    void setSplitDirection(TqSt::TableSplitDirectionType value);
    bool showListView() const;
    void setShowListView(bool value);

    // ---- The report table's own filters
    bool filterData() const;
    void setFilterData(bool value);
    int filterColumnIndex() const;
    void setFilterColumnIndex(int value);
    TqSt::TableDataFilterType filterType() const;
    void setFilterType(TqSt::TableDataFilterType value);
    CString filterValue() const;
    void setFilterValue(const CString& value);
    bool filterDataExtra() const;
    void setFilterDataExtra(bool value);
    bool applyExtraFilterWithAnd() const;
    void setApplyExtraFilterWithAnd(bool value);
    int filterColumnIndexExtra() const;
    void setFilterColumnIndexExtra(int value);
    TqSt::TableDataFilterType filterTypeExtra() const;
    void setFilterTypeExtra(TqSt::TableDataFilterType value);
    CString filterValueExtra() const;
    void setFilterValueExtra(const CString& value);
    // Takes the style's filters once (always with `force`).
    void InitFilterDataFromStyle(bool force);
    bool isFilterTakenFromStyle() const;

    // The module caption of the document type ("ОБЩЕЕ", "ТРАССЫ", ...).
    CString moduleName() const;
    bool isInsideRange(double x) const;
    bool isInsideRange(double a, double b) const;

    // ---- The state shared by the builds (one at a time)
    static int currentItem();
    static void setCurrentItem(int item);
    static ZcDbObjectIdArray& featureEntityIdArray();
    // The source objects gathered for the table being built, shared by all
    // report tables (what featureEntityIdArray answers).
    static ZcDbObjectIdArray g_feature_entity_id_array;
    static ZcDbObjectId currentObjectId();
    // The four title values of a table title.
    static void connectToTitleData(TqStFeatureData& featureData);
    // The report table and style the title values describe.
    static void setTitleSource(const TqDbTableData* table, const TqDbTableStyle* style);

    // The rows of the current items, one cell text per column (the last
    // item's shifted cells empty); false when the module does not start or
    // the style has no columns. The module is finished and the style's
    // feature data cleared before the answer.
    bool collectRows(const TqDbTableStyle* style, std::vector<Row>& rows) const;
    // The style's sort keys applied to the rows when the style sorts.
    static void sortRows(const TqDbTableStyle* style, std::vector<Row>& rows);
    // The report table's filters applied to the rows when its filter is on.
    void filterRows(std::vector<Row>& rows) const;

    // ---- Output
    // How a build of the host tables ended: every table built; declined by
    // the module at its start (nothing to report, or its data refused, which
    // the module tells itself); or failed after the module started.
    enum class AcadTableBuild { kBuilt, kDeclined, kFailed };
    // Builds the host tables anew (split into a grid when asked); true when
    // every host table was built. Needs the report table open for write.
    bool createAcadTable(bool flag);
    // The same build, answering how it ended.
    AcadTableBuild buildAcadTable(bool flag);
    // Writes the table into the document's workbook from the style's start
    // cell; the copy drives the same workbook and is released at the end.
    bool createExcelSheet(TqUtExcelDocument document);
    // One list row per item; the list's own columns are kept when asked.
    bool createTableList(CTqUiListCtrlEx* list, bool keepColumns) const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    // One host table from a part of the rows; `widths` are the columns'
    // widest texts, raised here.
    bool createAcadTable(const std::vector<Row>& rows, TqDbTableStyle* style,
                         std::vector<double>& widths, int tableIndex, bool flag);
    virtual int itemCount() const;
    virtual void updateFeatureEntityIdArrayBeforeStartCreate() const;
    virtual void connectToTableStyle(TqDbTableStyle* style) const;
    virtual bool startCreateTable(TqDbTableStyle* style) const;
    virtual void finishCreateTable(TqDbTableStyle* style) const;

    static void disconnectFromTableStyle(TqDbTableStyle* style);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);
    // The cell text of a column for the current item.
    static CString cellText(const TqRsTableStyleColumn* column);
    // The host tables' list, kept by the builders.
    ZcDbObjectIdArray& acadTableIds() { return m_arrAcadTableIds; }

    bool subWorldDraw(ZcGiWorldDraw* mode) override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    Zcad::ErrorStatus subErase(bool erasing) override;

private:
    friend struct tqstyles::ReportFilterFiling;
    // The rows of the items of a connected style.
    void evaluateRows(const TqDbTableStyle* style, int items, std::vector<Row>& rows) const;
    static bool compareValues(double lhs, double rhs, TqSt::TableDataFilterType type);
    static bool compareValues(const CString& lhs, const CString& rhs,
                              TqSt::TableDataFilterType type);
    void markNeedUpdate() { m_bNeedUpdate = true; }

    ZcGePoint3d m_position;
    ZcDbObjectId m_idLayout;
    ZcDbObjectIdArray m_arrAcadTableIds;
    bool m_bNeedUpdate = false;
    std::uint8_t m_nSourceType = 255;
    ZcArray<TqSt::EntityType> m_arrSourceObjectTypes;
    ZcArray<CString> m_arrSourceObjectLayers;
    ZcDbObjectIdArray m_arrSourceObjectIds;
    bool m_bUseRangeAutoStart = true;
    double m_dRangeStartValue = -1e20;
    bool m_bUseRangeAutoEnd = true;
    double m_dRangeEndValue = -1e20;
    bool m_bUseSplit = false;
    std::int32_t m_nMaxRowsInTable = 5;
    std::int32_t m_nMaxTablesInBlock = 3;
    double m_dSplitShiftDistance = 30.0;
    std::uint8_t m_nSplitDirection = TqSt::kTableSplitByRows;
    bool m_bShowListView = true;
    bool m_bFilterData = false;
    std::int32_t m_nFilterColumnIndex = 0;
    std::int32_t m_nFilterType = TqSt::kTableFilterEqual;
    CString m_strFilterValue;
    bool m_bFilterDataExtra = false;
    bool m_bApplyExtraFilterWithAnd = true;
    std::int32_t m_nFilterColumnIndexExtra = 0;
    std::int32_t m_nFilterTypeExtra = TqSt::kTableFilterEqual;
    CString m_strFilterValueExtra;
    bool m_bFilterTakenFromStyle = false;
};
