/*
 * Declares a database object that holds table settings as private values behind get/set pairs,
 * together with an indexed list of columns. The columns work back against it: TqRsTableStyleColumn
 * finds its style through its owner, asks canBeShifted before it reports itself shifted, and takes
 * isMultiContent, featureData and emptyCellText when it composes a cell's text. The feature data
 * therefore has to hold the current object's values before cell texts are requested. The settings
 * are plain stored values, while the feature data is working state that can change through a const
 * style.
 */
#pragma once
// The style of a report table: its columns, which of title, header and
// column-number rows it shows and their heights, the text of an empty cell,
// the defaults for sorting and two-level filtering, what a split table
// repeats, the offsets and row-height scale of a spreadsheet export, the host
// table style the host tables are drawn with, and the coordinate reference
// of coordinate values. While a table is built the object's module fills the
// embedded feature data with its values; it is emptied afterwards.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>
#include <vector>

#include "afx/cstringarray.h"
#include "tqstyles/tqdbstyleobject.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstfeaturedata.h"

class TqDbTableData;

namespace TqSt {
// The width and numbers are fixed because m_nFilterType and m_nFilterTypeExtra hold them as plain
// 32-bit integers; kTableFilterContains, for example, is held as 6. Renumbering would change the
// meaning of numbers already held.
enum TableDataFilterType : std::int32_t {
    kTableFilterEqual = 0,
    kTableFilterNotEqual = 1,
    kTableFilterGreater = 2,
    kTableFilterLess = 3,
    kTableFilterLessOrEqual = 4,
    kTableFilterGreaterOrEqual = 5,
    kTableFilterContains = 6,
};
}  // namespace TqSt

namespace tqstyles {
// Declared ahead because the friend declaration in the class names it with its namespace, and a
// qualified friend name must already be known.
struct ReportFilterFiling;
}

class TqDbTableStyle : public TqDbStyleObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbTableStyle, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 3;

    TqDbTableStyle();
    // Copying is written out because m_columns holds raw pointers: a memberwise copy would leave
    // two styles pointing at the same columns.
    TqDbTableStyle(const TqDbTableStyle& other);
    TqDbTableStyle& operator=(const TqDbTableStyle& other);
    ~TqDbTableStyle() override;

    void referenceUpdate() const override;
    // The defaults, the working drawing's "Standard" host table style and a
    // title that shows the report table's name; no columns, no variants.
    virtual void makeDefault();

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    // ---- Columns: the index must be valid where one is taken
    int count() const;
    TqRsTableStyleColumn* at(int index) const;
    // The style owns the column from now on.
    int append(TqRsTableStyleColumn* column);
    bool moveColumnUp(int index);
    bool moveColumnDown(int index);
    void removeAt(int index);
    void removeAll();
    bool isContainUpperHeader() const;
    bool isContainShifted() const;

    CString acadTableStyleName() const;
    CString titleTextValue(const TqDbTableData* tableData) const;

    // Hands out a writable reference from a const style, which the mutable member permits;
    // TqRsTableStyleColumn::acadTextContents reaches the data this way through a const style
    // pointer.
    TqStFeatureData& featureData() const { return m_featureData; }
    CStringArray& arrayMultiContentName() { return m_arrMultiContentName; }
    const CStringArray& arrayMultiContentName() const { return m_arrMultiContentName; }

    bool isTitleVisible() const;
    void setTitleVisible(bool value);
    bool isHeaderVisible() const;
    void setHeaderVisible(bool value);
    bool isHeaderNumberVisible() const;
    void setHeaderNumberVisible(bool value);
    ZcDbObjectId acadTableStyleId() const;
    void setAcadTableStyle(const ZcDbObjectId& id);
    CString titleTextContent() const;
    void setTitleTextContent(const CString& text);
    // Used as the whole cell, not just one field of it, when a column in the
    // kTableUnknownValueStyleText mode meets a field without a value.
    CString emptyCellText() const;
    void setEmptyCellText(const CString& text);
    bool useDrawingScale() const;
    void setUseDrawingScale(bool value);
    // Gates the columns' own flags: a column marked as shifted reports isShifted() as false while
    // this is false, yet keeps its mark.
    bool canBeShifted() const;
    // Allowing shifting forbids sorting.
    void setCanBeShifted(bool value);
    bool canBeSorted() const;
    // Allowing sorting forbids shifting.
    void setCanBeSorted(bool value);
    bool canBeSortedExtra() const;
    void setCanBeSortedExtra(bool value);
    double titleRowHeight() const;
    void setTitleRowHeight(double value);
    double upperHeaderRowHeight() const;
    void setUpperHeaderRowHeight(double value);
    double headerRowHeight() const;
    void setHeaderRowHeight(double value);
    double headerNumberRowHeight() const;
    void setHeaderNumberRowHeight(double value);
    double dataRowHeight() const;
    void setDataRowHeight(double value);
    bool sortData() const;
    void setSortData(bool value);
    int sortColumnIndex() const;
    void setSortColumnIndex(int value);
    bool isSortAscending() const;
    void setSortAscending(bool value);
    bool sortDataExtra() const;
    void setSortDataExtra(bool value);
    int sortColumnIndexExtra() const;
    void setSortColumnIndexExtra(int value);
    bool isSortAscendingExtra() const;
    void setSortAscendingExtra(bool value);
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
    int excelStartRowShift() const;
    void setExcelStartRowShift(int value);
    int excelStartColumnShift() const;
    void setExcelStartColumnShift(int value);
    double excelRowHeightScale() const;
    void setExcelRowHeightScale(double value);
    // When true, a column takes its text from its list of variants at the feature data's current
    // type index; when false, from its single content value.
    bool isMultiContent() const;
    void setMultiContent(bool value);
    bool isSplitRepeatTitle() const;
    void setSplitRepeatTitle(bool value);
    bool isSplitRepeatHeader() const;
    void setSplitRepeatHeader(bool value);
    bool isSplitRepeatHeaderNumber() const;
    void setSplitRepeatHeaderNumber(bool value);
    TqSt::CoordinateReferenceType coordinateReference() const;
    void setCoordinateReference(TqSt::CoordinateReferenceType value);
    CString coordinateUCSName() const;
    void setCoordinateUCSName(const CString& value);

private:
    friend struct tqstyles::ReportFilterFiling;
    void setDefaults();
    void deleteColumns();

    bool m_bTitleVisible = true;
    bool m_bHeaderVisible = true;
    bool m_bHeaderNumberVisible = false;
    ZcDbObjectId m_idAcadTableStyle;
    CString m_strTitleTextContent;
    CString m_strEmptyCellText;
    bool m_bUseDrawingScale = true;
    bool m_bCanBeShifted = false;
    bool m_bCanBeSorted = false;
    bool m_bCanBeSortedExtra = false;
    double m_dTitleRowHeight = 10.0;
    double m_dUpperHeaderRowHeight = 10.0;
    double m_dHeaderRowHeight = 10.0;
    double m_dHeaderNumberRowHeight = 8.0;
    double m_dDataRowHeight = 8.0;
    bool m_bSortData = false;
    std::int32_t m_nSortColumnIndex = 0;
    bool m_bSortAscending = true;
    bool m_bSortDataExtra = false;
    // Starts at 1 where m_nSortColumnIndex starts at 0, so the two sorting levels name different
    // columns from the outset.
    std::int32_t m_nSortColumnIndexExtra = 1;
    bool m_bSortAscendingExtra = true;
    bool m_bFilterData = false;
    std::int32_t m_nFilterColumnIndex = 0;
    std::int32_t m_nFilterType = TqSt::kTableFilterEqual;
    CString m_strFilterValue;
    bool m_bFilterDataExtra = false;
    bool m_bApplyExtraFilterWithAnd = true;
    // Starts at the same index as m_nFilterColumnIndex, which suits two conditions on one column,
    // such as greater than 5 and less than 10.
    std::int32_t m_nFilterColumnIndexExtra = 0;
    std::int32_t m_nFilterTypeExtra = TqSt::kTableFilterEqual;
    CString m_strFilterValueExtra;
    std::int32_t m_nExcelStartRowShift = 0;
    std::int32_t m_nExcelStartColumnShift = 0;
    double m_dExcelRowHeightScale = 2.8;
    // Raw pointers to columns the style owns: the vector does not free them, so dropping an entry
    // without deleting its column leaks it, and deleting a column without dropping its entry
    // leaves a dangling pointer.
    std::vector<TqRsTableStyleColumn*> m_columns;
    bool m_bMultiContent = false;
    CStringArray m_arrMultiContentName;
    bool m_bSplitRepeatTitle = true;
    bool m_bSplitRepeatHeader = true;
    bool m_bSplitRepeatHeaderNumber = true;
    // One byte, so the values of TqSt::CoordinateReferenceType have to stay within 0 to 255.
    std::uint8_t m_nCoordinateReference = TqSt::kCoordinateReferenceWorld;
    CString m_strCoordinateUCSName;
    mutable TqStFeatureData m_featureData;
};
