/*
 * Holds the settings that shape a report table (visible rows, row heights, sorting, filtering,
 * export shifts, coordinate reference) together with the list of columns, which the style owns
 * through raw pointers. Setters only store values; referenceUpdate is the step that makes the
 * tables using the style rebuild themselves. The set of fields is spelled out separately in
 * operator=, setDefaults, dwgOutFields and dwgInFields, so a new field has to be considered in
 * each of them. Column pointers are released through deleteColumns or removeAt, and columns handed
 * to append belong to the style from then on.
 */
#include "tqstyles/tqdbtablestyle.h"

#include <memory>
#include <string>
#include <utility>

#include "tqbase/tqbsfiling.h"
#include "../internal/tqstreportfiling.h"
#include "tqstyles/tqdbtabledata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstcontent.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbtablestyle.h"
#include "zrx/rx.h"

namespace {

// Title of a newly constructed style and after setDefaults; makeDefault then replaces it with a
// formatted value string.
constexpr const wchar_t* kTableStyleDefaultTitle = L"Ведомость";
constexpr const wchar_t* kTableStyleEmptyCell = L"---";
// Only the name is kept here; nothing in the constructor checks that the drawing has a coordinate
// system called so.
constexpr const wchar_t* kTableStyleUcsName = L"STROYSETKA";

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbTableStyle, L"TqDbStyleObject", 3071, L"TQDBTABLESTYLE",
                     {L"TqStyles", L"Стиль ведомости", L"\t\t"})

TqDbTableStyle::TqDbTableStyle() {
    // setDefaults copies these texts from a fresh object, so changing a default here changes it
    // there as well.
    m_strTitleTextContent = kTableStyleDefaultTitle;
    m_strEmptyCellText = kTableStyleEmptyCell;
    m_strCoordinateUCSName = kTableStyleUcsName;
}

// Leaves the work to operator=, which gives the new object its own copies of the columns. The
// column list is still empty at this point, so the deletion inside the assignment has nothing to
// release.
TqDbTableStyle::TqDbTableStyle(const TqDbTableStyle& other) : TqDbStyleObject(other) {
    *this = other;
}

TqDbTableStyle& TqDbTableStyle::operator=(const TqDbTableStyle& other) {
    // Needed for more than speed: without it, a self-assignment would delete the columns below and
    // then have none left to copy.
    if (this == &other) return *this;
    TqDbStyleObject::operator=(other);
    m_bTitleVisible = other.m_bTitleVisible;
    m_bHeaderVisible = other.m_bHeaderVisible;
    m_bHeaderNumberVisible = other.m_bHeaderNumberVisible;
    // Only the reference is copied, so both styles point to the same host table style.
    m_idAcadTableStyle = other.m_idAcadTableStyle;
    m_strTitleTextContent = other.m_strTitleTextContent;
    m_strEmptyCellText = other.m_strEmptyCellText;
    m_bUseDrawingScale = other.m_bUseDrawingScale;
    m_bCanBeShifted = other.m_bCanBeShifted;
    m_bCanBeSorted = other.m_bCanBeSorted;
    m_bCanBeSortedExtra = other.m_bCanBeSortedExtra;
    m_dTitleRowHeight = other.m_dTitleRowHeight;
    m_dUpperHeaderRowHeight = other.m_dUpperHeaderRowHeight;
    m_dHeaderRowHeight = other.m_dHeaderRowHeight;
    m_dHeaderNumberRowHeight = other.m_dHeaderNumberRowHeight;
    m_dDataRowHeight = other.m_dDataRowHeight;
    m_bSortData = other.m_bSortData;
    m_nSortColumnIndex = other.m_nSortColumnIndex;
    m_bSortAscending = other.m_bSortAscending;
    m_bSortDataExtra = other.m_bSortDataExtra;
    m_nSortColumnIndexExtra = other.m_nSortColumnIndexExtra;
    m_bSortAscendingExtra = other.m_bSortAscendingExtra;
    m_bFilterData = other.m_bFilterData;
    m_nFilterColumnIndex = other.m_nFilterColumnIndex;
    m_nFilterType = other.m_nFilterType;
    m_strFilterValue = other.m_strFilterValue;
    m_bFilterDataExtra = other.m_bFilterDataExtra;
    m_bApplyExtraFilterWithAnd = other.m_bApplyExtraFilterWithAnd;
    m_nFilterColumnIndexExtra = other.m_nFilterColumnIndexExtra;
    m_nFilterTypeExtra = other.m_nFilterTypeExtra;
    m_strFilterValueExtra = other.m_strFilterValueExtra;
    m_nExcelStartRowShift = other.m_nExcelStartRowShift;
    m_nExcelStartColumnShift = other.m_nExcelStartColumnShift;
    m_dExcelRowHeightScale = other.m_dExcelRowHeightScale;
    // The old columns go before the new ones are added, otherwise they would stay in the list
    // ahead of the copies.
    deleteColumns();
    for (const TqRsTableStyleColumn* column : other.m_columns) {
        // Each column is duplicated, because both styles delete their own columns and a shared
        // pointer would be deleted twice.
        auto* copy = new TqRsTableStyleColumn(*column);
        // The copied column must point to this style as its owner and not to the style it came
        // from.
        copy->setOwnerDbObject(this);
        m_columns.push_back(copy);
    }
    m_bMultiContent = other.m_bMultiContent;
    m_arrMultiContentName = other.m_arrMultiContentName;
    m_bSplitRepeatTitle = other.m_bSplitRepeatTitle;
    m_bSplitRepeatHeader = other.m_bSplitRepeatHeader;
    m_bSplitRepeatHeaderNumber = other.m_bSplitRepeatHeaderNumber;
    m_nCoordinateReference = other.m_nCoordinateReference;
    m_strCoordinateUCSName = other.m_strCoordinateUCSName;
    // Copied between objects in memory, but neither written by dwgOutFields nor touched by
    // setDefaults.
    m_featureData = other.m_featureData;
    return *this;
}

TqDbTableStyle::~TqDbTableStyle() {
    deleteColumns();
}

// Deletes the columns and empties the list together, so that no dangling pointers remain for a
// later call or for the destructor. Pointers obtained earlier from at() become invalid.
void TqDbTableStyle::deleteColumns() {
    for (TqRsTableStyleColumn* column : m_columns) delete column;
    m_columns.clear();
}

// Takes the values from a temporary, freshly constructed style, so the defaults are defined in one
// place. Columns, the multi-content flag and its names and the feature data are left alone;
// makeDefault clears the first three itself.
void TqDbTableStyle::setDefaults() {
    TqDbTableStyle defaults;
    m_bTitleVisible = defaults.m_bTitleVisible;
    m_bHeaderVisible = defaults.m_bHeaderVisible;
    m_bHeaderNumberVisible = defaults.m_bHeaderNumberVisible;
    // The host style is set to null outright; makeDefault looks up a real one afterwards.
    m_idAcadTableStyle = ZcDbObjectId::kNull;
    m_strTitleTextContent = defaults.m_strTitleTextContent;
    m_strEmptyCellText = defaults.m_strEmptyCellText;
    m_bUseDrawingScale = defaults.m_bUseDrawingScale;
    m_bCanBeShifted = defaults.m_bCanBeShifted;
    m_bCanBeSorted = defaults.m_bCanBeSorted;
    m_bCanBeSortedExtra = defaults.m_bCanBeSortedExtra;
    m_dTitleRowHeight = defaults.m_dTitleRowHeight;
    m_dUpperHeaderRowHeight = defaults.m_dUpperHeaderRowHeight;
    m_dHeaderRowHeight = defaults.m_dHeaderRowHeight;
    m_dHeaderNumberRowHeight = defaults.m_dHeaderNumberRowHeight;
    m_dDataRowHeight = defaults.m_dDataRowHeight;
    m_bSortData = defaults.m_bSortData;
    m_nSortColumnIndex = defaults.m_nSortColumnIndex;
    m_bSortAscending = defaults.m_bSortAscending;
    m_bSortDataExtra = defaults.m_bSortDataExtra;
    m_nSortColumnIndexExtra = defaults.m_nSortColumnIndexExtra;
    m_bSortAscendingExtra = defaults.m_bSortAscendingExtra;
    m_bFilterData = defaults.m_bFilterData;
    m_nFilterColumnIndex = defaults.m_nFilterColumnIndex;
    m_nFilterType = defaults.m_nFilterType;
    m_strFilterValue = defaults.m_strFilterValue;
    m_bFilterDataExtra = defaults.m_bFilterDataExtra;
    m_bApplyExtraFilterWithAnd = defaults.m_bApplyExtraFilterWithAnd;
    m_nFilterColumnIndexExtra = defaults.m_nFilterColumnIndexExtra;
    m_nFilterTypeExtra = defaults.m_nFilterTypeExtra;
    m_strFilterValueExtra = defaults.m_strFilterValueExtra;
    m_nExcelStartRowShift = defaults.m_nExcelStartRowShift;
    m_nExcelStartColumnShift = defaults.m_nExcelStartColumnShift;
    m_dExcelRowHeightScale = defaults.m_dExcelRowHeightScale;
    m_bSplitRepeatTitle = defaults.m_bSplitRepeatTitle;
    m_bSplitRepeatHeader = defaults.m_bSplitRepeatHeader;
    m_bSplitRepeatHeaderNumber = defaults.m_bSplitRepeatHeaderNumber;
    m_nCoordinateReference = defaults.m_nCoordinateReference;
    m_strCoordinateUCSName = defaults.m_strCoordinateUCSName;
}

// Resets the style to a blank one with no columns. setDefaults has to come first, because it would
// overwrite the host style and the title that are set after it.
void TqDbTableStyle::makeDefault() {
    assertWriteEnabled();
    setDefaults();
    ZcDbObjectId standard;
    // If the drawing has no style of this name, the reference stays null as setDefaults left it.
    if (tqdbGetTableStyleIdFromString(L"Standard", standard)) m_idAcadTableStyle = standard;
    m_strTitleTextContent = tqstDefaultValueFormatString(TqSt::kValueString, L"Название ведомости");
    m_arrMultiContentName.RemoveAll();
    deleteColumns();
    // Cleared along with the names above, so that append does not pad columns for contents that no
    // longer exist.
    m_bMultiContent = false;
}

// Rebuilds the tables that refer to this style. The setters do not call it, so several settings
// can be changed first and the tables rebuilt once.
void TqDbTableStyle::referenceUpdate() const {
    ZcDbObjectIdArray users;
    referenceEntityGetArray(users);
    for (int i = 0; i < users.length(); ++i) {
        // The pointer object closes the table at the end of each pass, before the next one is
        // opened.
        ZcDbObjectPointer<TqDbTableData> table(users[i], ZcDb::kForWrite);
        // References that cannot be opened for writing as a report table are passed over, and the
        // rest are still rebuilt.
        if (table.openStatus() == Zcad::eOk) table->createAcadTable(true);
    }
}

// ---- Columns

int TqDbTableStyle::count() const {
    assertReadEnabled();
    return static_cast<int>(m_columns.size());
}

// The index is not checked and must lie between 0 and count() - 1. The column stays owned by the
// style: the caller may change it but must not delete it.
TqRsTableStyleColumn* TqDbTableStyle::at(int index) const {
    assertReadEnabled();
    return m_columns[static_cast<std::size_t>(index)];
}

// Takes ownership, so the column must have been created with new and must not be in another
// style's list. Returns the position of the new column, which is 0 for the first one.
int TqDbTableStyle::append(TqRsTableStyleColumn* column) {
    assertWriteEnabled();
    column->setOwnerDbObject(this);
    // With multi-content on, a column needs one text per content name. With 3 names and a column
    // holding 1 text, two empty texts are added; a column with more texts than names is not
    // shortened.
    if (m_bMultiContent) {
        CStringArray& contents = column->arrayMultiContentValue();
        while (contents.GetSize() < m_arrMultiContentName.GetSize()) contents.Add(CString());
    }
    m_columns.push_back(column);
    return static_cast<int>(m_columns.size()) - 1;
}

// Swaps the column with the one before it. The first column and positions outside the list are
// refused with false before write access is asserted, so a refused move does not need the style
// open for writing.
bool TqDbTableStyle::moveColumnUp(int index) {
    if (index <= 0 || m_columns.empty() || index >= static_cast<int>(m_columns.size()))
        return false;
    assertWriteEnabled();
    std::swap(m_columns[index], m_columns[index - 1]);
    return true;
}

bool TqDbTableStyle::moveColumnDown(int index) {
    // With 3 columns `last` is 2, so positions 0 and 1 can move down and 2 cannot. With a single
    // column `last` is 0 and every position is refused.
    const int last = static_cast<int>(m_columns.size()) - 1;
    if (m_columns.empty() || index < 0 || index >= last) return false;
    assertWriteEnabled();
    std::swap(m_columns[index], m_columns[index + 1]);
    return true;
}

// The index must be valid, as it is not checked. Later columns move one place forward, so after
// removing position 1 the former position 2 is found at 1.
void TqDbTableStyle::removeAt(int index) {
    assertWriteEnabled();
    // The object is deleted while its pointer is still in the list; erasing the entry first would
    // lose the only pointer to it.
    delete m_columns[static_cast<std::size_t>(index)];
    m_columns.erase(m_columns.begin() + index);
}

// Only the columns go; the multi-content names and the other settings stay, unlike in makeDefault.
void TqDbTableStyle::removeAll() {
    assertWriteEnabled();
    deleteColumns();
}

// A single column with a non-empty upper text is enough. A style without columns gives false.
bool TqDbTableStyle::isContainUpperHeader() const {
    assertReadEnabled();
    for (const TqRsTableStyleColumn* column : m_columns)
        if (!column->upperHeaderText().IsEmpty()) return true;
    return false;
}

bool TqDbTableStyle::isContainShifted() const {
    assertReadEnabled();
    // The style-wide switch outranks the columns: when it is off, shift marks on single columns
    // are ignored but not erased.
    if (!m_bCanBeShifted) return false;
    for (const TqRsTableStyleColumn* column : m_columns)
        if (column->isShifted()) return true;
    return false;
}

CString TqDbTableStyle::acadTableStyleName() const {
    assertReadEnabled();
    ZcDbObjectPointer<ZcDbTableStyle> style(m_idAcadTableStyle, ZcDb::kForRead);
    // A null or unopenable reference gives an empty name, so callers get no error status from
    // here.
    if (style.openStatus() != Zcad::eOk) return CString();
    return style->name();
}

// Turns the stored title content into the text to show for one table. The feature data is
// connected and the source table and style are set before the conversion, which is the step that
// evaluates the content.
CString TqDbTableStyle::titleTextValue(const TqDbTableData* tableData) const {
    assertReadEnabled();
    TqStFeatureData title;
    TqDbTableData::connectToTitleData(title);
    TqDbTableData::setTitleSource(tableData, this);
    return tqstContentToDisplay(m_strTitleTextContent, &title);
}

// ---- Filing

Zcad::ErrorStatus TqDbTableStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    // Writes the fields in the exact order dwgInFields reads them. The file holds no field names,
    // so moving, adding or removing a write shifts everything after it; such a change needs a new
    // version number and a matching branch in the reader.
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeBool(m_bTitleVisible);
    filer->writeBool(m_bHeaderVisible);
    filer->writeBool(m_bHeaderNumberVisible);
    // A hard pointer keeps the host table style from being purged while this style refers to it.
    filer->writeHardPointerId(m_idAcadTableStyle);
    filer->writeString(m_strTitleTextContent.GetString());
    filer->writeString(m_strEmptyCellText.GetString());
    filer->writeBool(m_bUseDrawingScale);
    filer->writeBool(m_bCanBeShifted);
    filer->writeBool(m_bCanBeSorted);
    filer->writeBool(m_bCanBeSortedExtra);
    filer->writeDouble(m_dTitleRowHeight);
    filer->writeDouble(m_dUpperHeaderRowHeight);
    filer->writeDouble(m_dHeaderRowHeight);
    filer->writeDouble(m_dHeaderNumberRowHeight);
    filer->writeDouble(m_dDataRowHeight);
    filer->writeBool(m_bSortData);
    filer->writeInt32(m_nSortColumnIndex);
    filer->writeBool(m_bSortAscending);
    filer->writeBool(m_bSortDataExtra);
    filer->writeInt32(m_nSortColumnIndexExtra);
    filer->writeBool(m_bSortAscendingExtra);
    filer->writeInt32(m_nExcelStartRowShift);
    filer->writeInt32(m_nExcelStartColumnShift);
    filer->writeDouble(m_dExcelRowHeightScale);
    filer->writeBool(m_bSplitRepeatTitle);
    filer->writeBool(m_bSplitRepeatHeader);
    filer->writeBool(m_bSplitRepeatHeaderNumber);
    // The filter settings are written by the shared helper and not in this list. This block is
    // what separates version 3 from version 2, and its place before the coordinate reference must
    // be kept.
    tqstyles::ReportFilterFiling::write(filer, *this);
    filer->writeUInt8(m_nCoordinateReference);
    filer->writeString(m_strCoordinateUCSName.GetString());
    filer->writeBool(m_bMultiContent);
    // The count goes before the names because the reader needs it to know where the list ends; the
    // column list below works in the same way.
    filer->writeInt32(static_cast<std::int32_t>(m_arrMultiContentName.GetSize()));
    for (INT_PTR i = 0; i < m_arrMultiContentName.GetSize(); ++i)
        filer->writeString(m_arrMultiContentName[i].GetString());
    filer->writeInt32(static_cast<std::int32_t>(m_columns.size()));
    for (const TqRsTableStyleColumn* column : m_columns)
        if ((es = column->dwgOutFields(filer)) != Zcad::eOk) return es;
    return filer->filerStatus();
}

// Replaces the contents with what the filer holds. A failure of the base class or of the version
// check returns before anything of this class changes.
Zcad::ErrorStatus TqDbTableStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Columns are appended one by one below, so the old ones must be gone first. This also happens
    // for a version that is then not read, which leaves a style with no columns and its other
    // fields unchanged.
    deleteColumns();
    if (version != 2 && version != 3) return filer->filerStatus();
    std::wstring text;
    // The filer reads into a typed hard pointer id, which is then assigned to the plain id member.
    ZcDbHardPointerId hostStyle;
    filer->readBool(&m_bTitleVisible);
    filer->readBool(&m_bHeaderVisible);
    filer->readBool(&m_bHeaderNumberVisible);
    filer->readHardPointerId(&hostStyle);
    m_idAcadTableStyle = hostStyle;
    filer->readString(text);
    m_strTitleTextContent = text.c_str();
    filer->readString(text);
    m_strEmptyCellText = text.c_str();
    filer->readBool(&m_bUseDrawingScale);
    filer->readBool(&m_bCanBeShifted);
    filer->readBool(&m_bCanBeSorted);
    filer->readBool(&m_bCanBeSortedExtra);
    filer->readDouble(&m_dTitleRowHeight);
    filer->readDouble(&m_dUpperHeaderRowHeight);
    filer->readDouble(&m_dHeaderRowHeight);
    filer->readDouble(&m_dHeaderNumberRowHeight);
    filer->readDouble(&m_dDataRowHeight);
    filer->readBool(&m_bSortData);
    filer->readInt32(&m_nSortColumnIndex);
    filer->readBool(&m_bSortAscending);
    filer->readBool(&m_bSortDataExtra);
    filer->readInt32(&m_nSortColumnIndexExtra);
    filer->readBool(&m_bSortAscendingExtra);
    filer->readInt32(&m_nExcelStartRowShift);
    filer->readInt32(&m_nExcelStartColumnShift);
    filer->readDouble(&m_dExcelRowHeightScale);
    filer->readBool(&m_bSplitRepeatTitle);
    filer->readBool(&m_bSplitRepeatHeader);
    filer->readBool(&m_bSplitRepeatHeaderNumber);
    // Version 2 has no filter block, so reading one there would consume the coordinate fields that
    // follow. The filter members then keep the values they had before the call.
    if (version == 3) {
        tqstyles::ReportFilterFiling::read(filer, *this);
    }
    filer->readUInt8(&m_nCoordinateReference);
    filer->readString(text);
    m_strCoordinateUCSName = text.c_str();
    filer->readBool(&m_bMultiContent);
    // Starts at 0, so the loop adds nothing if the count cannot be read; a negative count has the
    // same effect.
    std::int32_t names = 0;
    filer->readInt32(&names);
    // Reading into an object that already has names would otherwise add the new ones behind them.
    m_arrMultiContentName.RemoveAll();
    // Item by item up to the filer's first error: the counts are not trusted.
    for (std::int32_t i = 0; i < names && filer->filerStatus() == Zcad::eOk; ++i) {
        // Leaving the loop before the Add keeps a failed read from storing the previous text as a
        // name.
        if (filer->readString(text) != Zcad::eOk) break;
        m_arrMultiContentName.Add(CString(text.c_str()));
    }
    std::int32_t columns = 0;
    filer->readInt32(&columns);
    for (std::int32_t i = 0; i < columns && filer->filerStatus() == Zcad::eOk; ++i) {
        // The owner is passed on creation, so unlike in append no separate setOwnerDbObject call
        // is needed.
        auto* column = new TqRsTableStyleColumn(this);
        if ((es = column->dwgInFields(filer)) != Zcad::eOk) {
            // The column is not in the list yet, so deleteColumns would not find it and it has to
            // be freed here. Columns read before it stay in the style.
            delete column;
            return es;
        }
        m_columns.push_back(column);
    }
    return filer->filerStatus();
}

// ---- Fields

bool TqDbTableStyle::isTitleVisible() const {
    assertReadEnabled();
    return m_bTitleVisible;
}
// Like the plain setters below, this requires the style to be open for writing and changes only
// the stored value; tables already drawn follow after referenceUpdate.
void TqDbTableStyle::setTitleVisible(bool value) {
    assertWriteEnabled();
    m_bTitleVisible = value;
}
bool TqDbTableStyle::isHeaderVisible() const {
    assertReadEnabled();
    return m_bHeaderVisible;
}
void TqDbTableStyle::setHeaderVisible(bool value) {
    assertWriteEnabled();
    m_bHeaderVisible = value;
}
bool TqDbTableStyle::isHeaderNumberVisible() const {
    assertReadEnabled();
    return m_bHeaderNumberVisible;
}
void TqDbTableStyle::setHeaderNumberVisible(bool value) {
    assertWriteEnabled();
    m_bHeaderNumberVisible = value;
}
// May be null, for instance after setDefaults; acadTableStyleName then returns an empty string.
ZcDbObjectId TqDbTableStyle::acadTableStyleId() const {
    assertReadEnabled();
    return m_idAcadTableStyle;
}
// The id is stored unchecked, so a wrong one shows up only when the style is opened, as in
// acadTableStyleName.
void TqDbTableStyle::setAcadTableStyle(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_idAcadTableStyle = id;
}
// Returns the content as stored; titleTextValue gives the text converted for a particular table.
CString TqDbTableStyle::titleTextContent() const {
    assertReadEnabled();
    return m_strTitleTextContent;
}
void TqDbTableStyle::setTitleTextContent(const CString& text) {
    assertWriteEnabled();
    m_strTitleTextContent = text;
}
CString TqDbTableStyle::emptyCellText() const {
    assertReadEnabled();
    return m_strEmptyCellText;
}
void TqDbTableStyle::setEmptyCellText(const CString& text) {
    assertWriteEnabled();
    m_strEmptyCellText = text;
}
bool TqDbTableStyle::useDrawingScale() const {
    assertReadEnabled();
    return m_bUseDrawingScale;
}
void TqDbTableStyle::setUseDrawingScale(bool value) {
    assertWriteEnabled();
    m_bUseDrawingScale = value;
}
bool TqDbTableStyle::canBeShifted() const {
    assertReadEnabled();
    return m_bCanBeShifted;
}
// Shifting and sorting exclude each other: turning one on turns the other off. Turning one off
// does not turn the other on, so both may be off.
void TqDbTableStyle::setCanBeShifted(bool value) {
    assertWriteEnabled();
    m_bCanBeShifted = value;
    if (value) m_bCanBeSorted = false;
}
bool TqDbTableStyle::canBeSorted() const {
    assertReadEnabled();
    return m_bCanBeSorted;
}
// The counterpart of setCanBeShifted. The extra sorting permission is outside this exclusion and
// keeps its value when shifting is turned on.
void TqDbTableStyle::setCanBeSorted(bool value) {
    assertWriteEnabled();
    m_bCanBeSorted = value;
    if (value) m_bCanBeShifted = false;
}
bool TqDbTableStyle::canBeSortedExtra() const {
    assertReadEnabled();
    return m_bCanBeSortedExtra;
}
void TqDbTableStyle::setCanBeSortedExtra(bool value) {
    assertWriteEnabled();
    m_bCanBeSortedExtra = value;
}
double TqDbTableStyle::titleRowHeight() const {
    assertReadEnabled();
    return m_dTitleRowHeight;
}
// No row height setter limits its value, so range checks are up to the caller.
void TqDbTableStyle::setTitleRowHeight(double value) {
    assertWriteEnabled();
    m_dTitleRowHeight = value;
}
double TqDbTableStyle::upperHeaderRowHeight() const {
    assertReadEnabled();
    return m_dUpperHeaderRowHeight;
}
void TqDbTableStyle::setUpperHeaderRowHeight(double value) {
    assertWriteEnabled();
    m_dUpperHeaderRowHeight = value;
}
double TqDbTableStyle::headerRowHeight() const {
    assertReadEnabled();
    return m_dHeaderRowHeight;
}
void TqDbTableStyle::setHeaderRowHeight(double value) {
    assertWriteEnabled();
    m_dHeaderRowHeight = value;
}
double TqDbTableStyle::headerNumberRowHeight() const {
    assertReadEnabled();
    return m_dHeaderNumberRowHeight;
}
void TqDbTableStyle::setHeaderNumberRowHeight(double value) {
    assertWriteEnabled();
    m_dHeaderNumberRowHeight = value;
}
double TqDbTableStyle::dataRowHeight() const {
    assertReadEnabled();
    return m_dDataRowHeight;
}
void TqDbTableStyle::setDataRowHeight(double value) {
    assertWriteEnabled();
    m_dDataRowHeight = value;
}
bool TqDbTableStyle::sortData() const {
    assertReadEnabled();
    return m_bSortData;
}
// Independent of canBeSorted: neither setter looks at the other flag, so a stored sort order
// survives when the permission is withdrawn.
void TqDbTableStyle::setSortData(bool value) {
    assertWriteEnabled();
    m_bSortData = value;
}
int TqDbTableStyle::sortColumnIndex() const {
    assertReadEnabled();
    return m_nSortColumnIndex;
}
// Not compared with the number of columns, so it can be set before the columns are appended; code
// that uses it has to check the range.
void TqDbTableStyle::setSortColumnIndex(int value) {
    assertWriteEnabled();
    m_nSortColumnIndex = value;
}
bool TqDbTableStyle::isSortAscending() const {
    assertReadEnabled();
    return m_bSortAscending;
}
void TqDbTableStyle::setSortAscending(bool value) {
    assertWriteEnabled();
    m_bSortAscending = value;
}
bool TqDbTableStyle::sortDataExtra() const {
    assertReadEnabled();
    return m_bSortDataExtra;
}
void TqDbTableStyle::setSortDataExtra(bool value) {
    assertWriteEnabled();
    m_bSortDataExtra = value;
}
int TqDbTableStyle::sortColumnIndexExtra() const {
    assertReadEnabled();
    return m_nSortColumnIndexExtra;
}
void TqDbTableStyle::setSortColumnIndexExtra(int value) {
    assertWriteEnabled();
    m_nSortColumnIndexExtra = value;
}
bool TqDbTableStyle::isSortAscendingExtra() const {
    assertReadEnabled();
    return m_bSortAscendingExtra;
}
void TqDbTableStyle::setSortAscendingExtra(bool value) {
    assertWriteEnabled();
    m_bSortAscendingExtra = value;
}
bool TqDbTableStyle::filterData() const {
    assertReadEnabled();
    return m_bFilterData;
}
void TqDbTableStyle::setFilterData(bool value) {
    assertWriteEnabled();
    m_bFilterData = value;
}
int TqDbTableStyle::filterColumnIndex() const {
    assertReadEnabled();
    return m_nFilterColumnIndex;
}
// As with the sort column, the position is stored without a look at the column list.
void TqDbTableStyle::setFilterColumnIndex(int value) {
    assertWriteEnabled();
    m_nFilterColumnIndex = value;
}
// The type is kept as a plain number and converted back here without checking that it is one of
// the enumerators.
TqSt::TableDataFilterType TqDbTableStyle::filterType() const {
    assertReadEnabled();
    return static_cast<TqSt::TableDataFilterType>(m_nFilterType);
}
void TqDbTableStyle::setFilterType(TqSt::TableDataFilterType value) {
    assertWriteEnabled();
    m_nFilterType = value;
}
CString TqDbTableStyle::filterValue() const {
    assertReadEnabled();
    return m_strFilterValue;
}
void TqDbTableStyle::setFilterValue(const CString& value) {
    assertWriteEnabled();
    m_strFilterValue = value;
}
bool TqDbTableStyle::filterDataExtra() const {
    assertReadEnabled();
    return m_bFilterDataExtra;
}
// Switches only the flag; the column, type and value of the extra filter stay stored and apply
// again when it is turned back on.
void TqDbTableStyle::setFilterDataExtra(bool value) {
    assertWriteEnabled();
    m_bFilterDataExtra = value;
}
bool TqDbTableStyle::applyExtraFilterWithAnd() const {
    assertReadEnabled();
    return m_bApplyExtraFilterWithAnd;
}
void TqDbTableStyle::setApplyExtraFilterWithAnd(bool value) {
    assertWriteEnabled();
    m_bApplyExtraFilterWithAnd = value;
}
int TqDbTableStyle::filterColumnIndexExtra() const {
    assertReadEnabled();
    return m_nFilterColumnIndexExtra;
}
void TqDbTableStyle::setFilterColumnIndexExtra(int value) {
    assertWriteEnabled();
    m_nFilterColumnIndexExtra = value;
}
TqSt::TableDataFilterType TqDbTableStyle::filterTypeExtra() const {
    assertReadEnabled();
    return static_cast<TqSt::TableDataFilterType>(m_nFilterTypeExtra);
}
void TqDbTableStyle::setFilterTypeExtra(TqSt::TableDataFilterType value) {
    assertWriteEnabled();
    m_nFilterTypeExtra = value;
}
CString TqDbTableStyle::filterValueExtra() const {
    assertReadEnabled();
    return m_strFilterValueExtra;
}
void TqDbTableStyle::setFilterValueExtra(const CString& value) {
    assertWriteEnabled();
    m_strFilterValueExtra = value;
}
int TqDbTableStyle::excelStartRowShift() const {
    assertReadEnabled();
    return m_nExcelStartRowShift;
}
// Negative shifts are stored as they are, here and for the column shift.
void TqDbTableStyle::setExcelStartRowShift(int value) {
    assertWriteEnabled();
    m_nExcelStartRowShift = value;
}
int TqDbTableStyle::excelStartColumnShift() const {
    assertReadEnabled();
    return m_nExcelStartColumnShift;
}
void TqDbTableStyle::setExcelStartColumnShift(int value) {
    assertWriteEnabled();
    m_nExcelStartColumnShift = value;
}
double TqDbTableStyle::excelRowHeightScale() const {
    assertReadEnabled();
    return m_dExcelRowHeightScale;
}
void TqDbTableStyle::setExcelRowHeightScale(double value) {
    assertWriteEnabled();
    m_dExcelRowHeightScale = value;
}
bool TqDbTableStyle::isMultiContent() const {
    assertReadEnabled();
    return m_bMultiContent;
}
// Changes only the flag. Existing columns are not padded with empty texts and the names are kept,
// since padding happens in append; to have columns filled up, set the flag and the names before
// appending them.
void TqDbTableStyle::setMultiContent(bool value) {
    assertWriteEnabled();
    m_bMultiContent = value;
}
bool TqDbTableStyle::isSplitRepeatTitle() const {
    assertReadEnabled();
    return m_bSplitRepeatTitle;
}
// The three repeat flags are independent, so a header number row can be set to repeat without the
// title or the header.
void TqDbTableStyle::setSplitRepeatTitle(bool value) {
    assertWriteEnabled();
    m_bSplitRepeatTitle = value;
}
bool TqDbTableStyle::isSplitRepeatHeader() const {
    assertReadEnabled();
    return m_bSplitRepeatHeader;
}
void TqDbTableStyle::setSplitRepeatHeader(bool value) {
    assertWriteEnabled();
    m_bSplitRepeatHeader = value;
}
bool TqDbTableStyle::isSplitRepeatHeaderNumber() const {
    assertReadEnabled();
    return m_bSplitRepeatHeaderNumber;
}
void TqDbTableStyle::setSplitRepeatHeaderNumber(bool value) {
    assertWriteEnabled();
    m_bSplitRepeatHeaderNumber = value;
}
// The byte read from the drawing is converted as it stands, so a caller that switches on the
// result should handle unknown values.
TqSt::CoordinateReferenceType TqDbTableStyle::coordinateReference() const {
    assertReadEnabled();
    return static_cast<TqSt::CoordinateReferenceType>(m_nCoordinateReference);
}
void TqDbTableStyle::setCoordinateReference(TqSt::CoordinateReferenceType value) {
    assertWriteEnabled();
    // Held and filed as one byte, so enumerator values must stay within 0 to 255; 256 would be
    // stored as 0.
    m_nCoordinateReference = static_cast<std::uint8_t>(value);
}
CString TqDbTableStyle::coordinateUCSName() const {
    assertReadEnabled();
    return m_strCoordinateUCSName;
}
// Any name is accepted, including an empty one, and the coordinate reference type is not changed
// along with it.
void TqDbTableStyle::setCoordinateUCSName(const CString& value) {
    assertWriteEnabled();
    m_strCoordinateUCSName = value;
}
