/*
 * Keeps a table style's cell styles in one vector and answers their text style, height, margins
 * and alignment by name. Getters and setters share one lookup, but a getter given an unknown name
 * falls back to the data cell style, while a setter refuses it. That fallback is dereferenced
 * unchecked, so the data style must be in the vector at all times: the constructor puts it there,
 * reading restores it if the file lacks it, and nothing here removes entries. Writing and reading
 * go through the same fields in the same order, under a version number.
 */
#include "zrx/db/zdbtablestyle.h"

#include <cstring>
#include <string>

#include "zrx/db/zdbdwgfiler.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbTableStyle, L"AcDbTableStyle", L"AcDbObject", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbTableStyle()); }, L"TABLESTYLE", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbTableStyle);

namespace {

// Reading accepts this number alone, so a change to the fields or their order in dwgOutFields
// needs a new number and a matching branch in dwgInFields.
constexpr std::uint32_t kTableStyleVersion = 1;

// Turns a margin's bit into its place in CellStyle::margins: 1, 2, 4, 8 become 0, 1, 2, 3.
// setMargin relies on the same order when it walks the bits, so the two must change together.
int tableStyleMarginIndex(ZcDb::CellMargin margin) {
    switch (margin) {
        case ZcDb::kCellMarginTop:
            return 0;
        case ZcDb::kCellMarginLeft:
            return 1;
        case ZcDb::kCellMarginBottom:
            return 2;
        case ZcDb::kCellMarginRight:
            return 3;
    }
    // Reached by a value that is not exactly one margin, such as top and left combined (3);
    // margin() then answers 0.0.
    return -1;
}

}  // namespace

ZcDbTableStyle::ZcDbTableStyle() {
    // The host's defaults: a taller title, the rest alike.
    for (const wchar_t* name : {L"_TITLE", L"_HEADER", L"_DATA"}) {
        CellStyle cell;
        cell.name = name;
        // The header and data styles keep the 0.18 that CellStyle starts with.
        if (std::wcscmp(name, L"_TITLE") == 0) cell.textHeight = 0.25;
        if (std::wcscmp(name, L"_DATA") != 0) cell.alignment = ZcDb::kMiddleCenter;
        m_cellStyles.push_back(cell);
    }
}

ZcDbTableStyle::~ZcDbTableStyle() = default;

Zcad::ErrorStatus ZcDbTableStyle::getName(ZCHAR*& name) const {
    assertReadEnabled();
    const int n = m_name.GetLength();
    name = new ZCHAR[n + 1];
    // Copies the characters without a terminator, which is why the next line adds it; an empty
    // name still yields a one-element array.
    std::wmemcpy(name, m_name.GetString(), n);
    name[n] = 0;
    return Zcad::eOk;
}

CString ZcDbTableStyle::name() const {
    assertReadEnabled();
    return m_name;
}

Zcad::ErrorStatus ZcDbTableStyle::setName(const ZCHAR* name) {
    if (!name || !*name) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_name = name;
    return Zcad::eOk;
}

CString ZcDbTableStyle::description() const {
    assertReadEnabled();
    return m_description;
}

Zcad::ErrorStatus ZcDbTableStyle::setDescription(const ZCHAR* description) {
    assertWriteEnabled();
    // Null clears the description, whereas setName refuses null and empty alike.
    m_description = description ? description : L"";
    return Zcad::eOk;
}

// Names match regardless of case and the first match wins. The pointer leads into m_cellStyles, so
// it must not be kept across anything that adds a cell style, since the vector may move its
// elements.
const ZcDbTableStyle::CellStyle* ZcDbTableStyle::find(const ZCHAR* name) const {
    if (!name) return nullptr;
    for (const CellStyle& cell : m_cellStyles)
        if (cell.name.CompareNoCase(name) == 0) return &cell;
    return nullptr;
}

ZcDbTableStyle::CellStyle* ZcDbTableStyle::find(const ZCHAR* name) {
    return const_cast<CellStyle*>(static_cast<const ZcDbTableStyle*>(this)->find(name));
}

bool ZcDbTableStyle::isCellStyleInUse(const ZCHAR* cellStyle) const {
    assertReadEnabled();
    return find(cellStyle) != nullptr;
}

Zcad::ErrorStatus ZcDbTableStyle::createCellStyle(const ZCHAR* cellStyle) {
    if (!cellStyle || !*cellStyle) return Zcad::eInvalidInput;
    // As the lookup ignores case, "_data" counts as a duplicate of "_DATA".
    if (find(cellStyle)) return Zcad::eDuplicateKey;
    assertWriteEnabled();
    // A new style starts with the data style's present values. It has to be a copy: a reference
    // into the vector could dangle once push_back reallocates.
    CellStyle cell = *find(kDataCellStyle);
    cell.name = cellStyle;
    m_cellStyles.push_back(cell);
    return Zcad::eOk;
}

void ZcDbTableStyle::getCellStyles(std::vector<CString>& names) const {
    assertReadEnabled();
    names.clear();
    for (const CellStyle& cell : m_cellStyles) names.push_back(cell.name);
}

ZcDbObjectId ZcDbTableStyle::textStyle(const ZCHAR* cellStyle) const {
    assertReadEnabled();
    const CellStyle* cell = find(cellStyle);
    if (!cell) cell = find(kDataCellStyle);
    // A null id means the database's own text style. It is looked up at each call and not stored,
    // so the answer follows a later change there; without a database the null id itself is
    // returned.
    if (cell->textStyle.isNull() && database()) return database()->textstyle();
    return cell->textStyle;
}

Zcad::ErrorStatus ZcDbTableStyle::setTextStyle(const ZcDbObjectId& id, const ZCHAR* cellStyle) {
    CellStyle* cell = find(cellStyle);
    if (!cell) return Zcad::eKeyNotFound;
    assertWriteEnabled();
    cell->textStyle = id;
    return Zcad::eOk;
}

double ZcDbTableStyle::textHeight(const ZCHAR* cellStyle) const {
    assertReadEnabled();
    const CellStyle* cell = find(cellStyle);
    return (cell ? cell : find(kDataCellStyle))->textHeight;
}

Zcad::ErrorStatus ZcDbTableStyle::setTextHeight(double height, const ZCHAR* cellStyle) {
    // Written as a negated comparison so that NaN is refused too, which "height <= 0.0" would let
    // through.
    if (!(height > 0.0)) return Zcad::eInvalidInput;
    CellStyle* cell = find(cellStyle);
    if (!cell) return Zcad::eKeyNotFound;
    assertWriteEnabled();
    cell->textHeight = height;
    return Zcad::eOk;
}

double ZcDbTableStyle::margin(ZcDb::CellMargin margin, const ZCHAR* cellStyle) const {
    assertReadEnabled();
    const int index = tableStyleMarginIndex(margin);
    if (index < 0) return 0.0;
    const CellStyle* cell = find(cellStyle);
    return (cell ? cell : find(kDataCellStyle))->margins[index];
}

Zcad::ErrorStatus ZcDbTableStyle::setMargin(int margins, double value, const ZCHAR* cellStyle) {
    // At least one of the four low bits must be set and no other: 0 and 16 are both refused, 15
    // sets all four margins.
    if (!(value >= 0.0) || (margins & 15) == 0 || (margins & ~15) != 0) return Zcad::eInvalidInput;
    CellStyle* cell = find(cellStyle);
    if (!cell) return Zcad::eKeyNotFound;
    assertWriteEnabled();
    // Bit n goes with margins[n]: margins = 5 (top 1 + bottom 4) sets entries 0 and 2 and leaves
    // left and right alone.
    for (int bit = 0; bit < 4; ++bit)
        if (margins & (1 << bit)) cell->margins[bit] = value;
    return Zcad::eOk;
}

ZcDb::CellAlignment ZcDbTableStyle::alignment(const ZCHAR* cellStyle) const {
    assertReadEnabled();
    const CellStyle* cell = find(cellStyle);
    return static_cast<ZcDb::CellAlignment>((cell ? cell : find(kDataCellStyle))->alignment);
}

Zcad::ErrorStatus ZcDbTableStyle::setAlignment(ZcDb::CellAlignment alignment,
                                               const ZCHAR* cellStyle) {
    if (alignment < ZcDb::kTopLeft || alignment > ZcDb::kBottomRight) return Zcad::eInvalidInput;
    CellStyle* cell = find(cellStyle);
    if (!cell) return Zcad::eKeyNotFound;
    assertWriteEnabled();
    cell->alignment = alignment;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbTableStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kTableStyleVersion);
    filer->writeString(m_name.GetString());
    filer->writeString(m_description.GetString());
    // The count goes ahead of the cell styles because the reader uses it to know how many follow.
    filer->writeInt32(static_cast<std::int32_t>(m_cellStyles.size()));
    for (const CellStyle& cell : m_cellStyles) {
        filer->writeString(cell.name.GetString());
        filer->writeHardPointerId(cell.textStyle);
        filer->writeDouble(cell.textHeight);
        for (double m : cell.margins) filer->writeDouble(m);
        filer->writeInt32(cell.alignment);
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbTableStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = filer->readUInt32(&version)) != Zcad::eOk) return es;
    // Leaves before any member of this class is changed, as the layout of another version is
    // unknown here.
    if (version != kTableStyleVersion) return Zcad::eMakeMeProxy;
    // Everything is read into locals and moved to the members only after the last status check, so
    // a failed read leaves the name, description and cell styles as they were.
    std::wstring name, description;
    filer->readString(name);
    filer->readString(description);
    std::int32_t count = 0;
    filer->readInt32(&count);
    std::vector<CellStyle> cells;
    // Cell by cell up to the filer's first error: the count is not trusted.
    for (std::int32_t i = 0; i < count && filer->filerStatus() == Zcad::eOk; ++i) {
        CellStyle cell;
        std::wstring cellName;
        filer->readString(cellName);
        cell.name = cellName.c_str();
        ZcDbHardPointerId text;
        filer->readHardPointerId(&text);
        cell.textStyle = text;
        filer->readDouble(&cell.textHeight);
        for (double& m : cell.margins) filer->readDouble(&m);
        filer->readInt32(&cell.alignment);
        // A cell style cut short by an error is dropped, not stored half filled.
        if (filer->filerStatus() == Zcad::eOk) cells.push_back(cell);
    }
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_name = name.c_str();
    m_description = description.c_str();
    // The three cell styles every table style has survive a file without them.
    for (const CellStyle& standard : ZcDbTableStyle().m_cellStyles) {
        bool present = false;
        for (const CellStyle& cell : cells)
            if (cell.name.CompareNoCase(standard.name) == 0) present = true;
        // Added behind those from the file: one that holds only "_data" ends up with "_data",
        // "_TITLE", "_HEADER". This keeps the getters' fallback from finding nothing.
        if (!present) cells.push_back(standard);
    }
    m_cellStyles = cells;
    return Zcad::eOk;
}
