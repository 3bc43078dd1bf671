/*
 * Builds, copies, saves and loads the style of a profile view, and gives access to its settings
 * and display components. One table of component rows fixes the name and default visibility for
 * each plain position; the constructor fills the lists from it, and the accessors find their
 * components by fixed index. Because those indexes are also the order of stored records, a list
 * that was read is first converted by upgradeComponents and then filled up by padComponents. The
 * version number in the record governs only the style's own fields, while the component lists are
 * upgraded by their length. Members are reached through accessors that first assert that the
 * object is open for read or write.
 */
#include "tqprofileobjects/tqdbprofileviewstyle.h"

#include <string>

#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// The axes in the order of their component blocks, with the visibility of
// each of the eight components of a block.
struct PvsAxisBlock {
    const wchar_t* name;
    // Runs parallel to kPvsAxisWords: entry k is the default visibility of the component named by
    // word k.
    bool visible[8];
};
// The order must agree with the BLOCK numbers given to the axis accessor macro below. Moving a row
// would make names and defaults belong to another axis than the accessors return. These flags
// serve new and padded components only; a component that was read is not reset to them.
constexpr PvsAxisBlock kPvsAxisBlocks[] = {
    {L"Левая ось", {true, true, true, false, true, true, false, false}},
    {L"Правая ось", {true, false, true, false, true, true, false, false}},
    {L"Верхняя ось", {true, true, true, false, true, true, false, false}},
    {L"Нижняя ось", {true, false, false, false, false, false, false, false}},
};
// The order matches the offsets 0 to 7 in the axis accessor macro: line, title, major text, minor
// text, major tick, minor tick, major grid, minor grid.
constexpr const wchar_t* kPvsAxisWords[8] = {
    L"линия",
    L"заголовок",
    L"текст главных штрихов",
    L"текст вспомогательных штрихов",
    L"отрезок главных штрихов",
    L"отрезок вспомогательных штрихов",
    L"сетка главных штрихов",
    L"сетка вспомогательных штрихов",
};
constexpr int kPvsFirstAxisComponent = 2;
// Follows the two title components and the four axis blocks: 2 + 4 * 8 = 34. The three regions
// come after it, at 35 to 37.
constexpr int kPvsHGP = 34;
constexpr const wchar_t* kPvsHGPName = L"Точки горизонтальной геометрии";
// Used for both lists: name i belongs to plain component 35 + i and to hatch component i.
constexpr const wchar_t* kPvsRegionNames[3] = {
    L"Область горизонтальной геометрии - Прямые",
    L"Область горизонтальной геометрии - Кривые",
    L"Область горизонтальной геометрии - Клотоиды",
};
// Position 9 is renamed after every read: older drawings stored another name.
constexpr int kPvsRenamedPosition = 9;

struct PvsComponentRow {
    std::wstring name;
    bool visible;
};

// Builds the full table of 38 rows on the first call and keeps it until the program ends. The
// position of a row is its component index, so rows can't be reordered without changing the
// accessors and the meaning of stored lists. It is never changed after that, which lets
// componentName hand out pointers into its strings.
const std::vector<PvsComponentRow>& pvsComponentRows() {
    static const std::vector<PvsComponentRow> rows = [] {
        std::vector<PvsComponentRow> list;
        list.push_back({L"Заголовок окна - текст", true});
        list.push_back({L"Заголовок окна - граница", true});
        // Component k of block b lands at 2 + 8 * b + k. For example, the minor grid of the left
        // axis is 2 + 0 + 7 = 9, and the line of the right axis is 2 + 8 + 0 = 10.
        for (const PvsAxisBlock& block : kPvsAxisBlocks)
            for (int k = 0; k < 8; ++k)
                list.push_back(
                    {std::wstring(block.name) + L" - " + kPvsAxisWords[k], block.visible[k]});
        list.push_back({kPvsHGPName, false});
        for (const wchar_t* name : kPvsRegionNames) list.push_back({name, false});
        return list;
    }();
    return rows;
}

// The result of the lookup is not tested: if it does not fill in the id, the null id is returned.
ZcDbObjectId pvsStandardTextStyle() {
    ZcDbObjectId id;
    tqdbGetTextStyleIdFromString(L"Standard", id);
    return id;
}

// The format text of a default value of the kind, named.
CString pvsDefaultFormat(int kind, const wchar_t* name) {
    TqStValue* value = tqstDefaultValue(kind, name);
    if (!value) return CString();
    // The text is taken into a string of its own before the value, which this function has to
    // free, is deleted. With no value for the kind the result is an empty string.
    const CString format = value->formatString();
    delete value;
    return format;
}

// Reads through a temporary, so a failed read leaves `text` with the value it had, such as a
// default from the constructor.
Zcad::ErrorStatus pvsReadText(ZcDbDwgFiler* filer, CString& text) {
    std::wstring read;
    const Zcad::ErrorStatus es = filer->readString(read);
    if (es == Zcad::eOk) text = CString(read.c_str());
    return es;
}

// Counterpart of writeHardPointerId. As with pvsReadText, the target changes only when the read
// succeeds.
Zcad::ErrorStatus pvsReadId(ZcDbDwgFiler* filer, ZcDbObjectId& id) {
    ZcDbHardPointerId read;
    const Zcad::ErrorStatus es = filer->readHardPointerId(&read);
    if (es == Zcad::eOk) id = read;
    return es;
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbProfileViewStyle, L"TqDbObjectStyle", 0, L"TQDBPROFILEVIEWSTYLE",
                     {TqPf::kModuleName, L"Стиль окна профиля", TqPf::kFillerTabsBlank})

TqDbProfileViewStyle::Axe::Axe() = default;

// The order and width of these writes are the file format; dwgInFields must read the same
// sequence. The reserved values are written too, since they occupy places in the record. Results
// of the single writes are not tested, and the caller learns of a failure from the filer's status
// at the end.
Zcad::ErrorStatus TqDbProfileViewStyle::Axe::dwgOutFields(ZcDbDwgFiler* filer) const {
    filer->writeUInt8(type);
    filer->writeHardPointerId(textStyle);
    filer->writeString(titleContent.GetString());
    filer->writeDouble(titleTextHeight);
    filer->writeUInt8(titlePosition);
    filer->writeDouble(titleOffsetX);
    filer->writeDouble(titleOffsetY);
    filer->writeDouble(majorInterval);
    filer->writeDouble(majorTickSize);
    filer->writeDouble(majorTextHeight);
    filer->writeDouble(majorReserved);
    filer->writeString(majorTextFormat.GetString());
    filer->writeBool(skipFirstTick);
    filer->writeDouble(minorInterval);
    filer->writeDouble(minorTickSize);
    filer->writeDouble(minorTextHeight);
    filer->writeDouble(minorReserved);
    filer->writeString(minorTextFormat.GetString());
    return filer->filerStatus();
}

// Takes the version from the style, because an axis record carries none of its own. The four axes
// follow each other without separators, so one field too many or too few here would shift
// everything read after it.
Zcad::ErrorStatus TqDbProfileViewStyle::Axe::dwgInFields(ZcDbDwgFiler* filer,
                                                         std::uint32_t styleVersion) {
    if (styleVersion < 1 || styleVersion > 3) return filer->filerStatus();
    filer->readUInt8(&type);
    pvsReadId(filer, textStyle);
    pvsReadText(filer, titleContent);
    filer->readDouble(&titleTextHeight);
    filer->readUInt8(&titlePosition);
    filer->readDouble(&titleOffsetX);
    filer->readDouble(&titleOffsetY);
    filer->readDouble(&majorInterval);
    filer->readDouble(&majorTickSize);
    filer->readDouble(&majorTextHeight);
    filer->readDouble(&majorReserved);
    pvsReadText(filer, majorTextFormat);
    // Version 1 records have no such flag, and reading one would consume a byte of minorInterval.
    // The member then keeps its value: in a newly constructed style, true for the left axis and
    // false for the other three.
    if (styleVersion >= 2) filer->readBool(&skipFirstTick);
    filer->readDouble(&minorInterval);
    filer->readDouble(&minorTickSize);
    filer->readDouble(&minorTextHeight);
    filer->readDouble(&minorReserved);
    pvsReadText(filer, minorTextFormat);
    return filer->filerStatus();
}

// The pointer refers to the static table, so the caller must not free it and may keep it.
const wchar_t* TqDbProfileViewStyle::componentName(int index) {
    const auto& rows = pvsComponentRows();
    return index >= 0 && index < static_cast<int>(rows.size()) ? rows[index].name.c_str() : nullptr;
}

// Gives a new style its complete set of components, so the accessors work before anything has been
// read. Members not set here keep the initial values from the class declaration.
TqDbProfileViewStyle::TqDbProfileViewStyle() {
    const ZcDbObjectId textStyle = pvsStandardTextStyle();
    m_titleTextStyle = textStyle;
    m_titleContent = L"Окно профиля";

    m_axeLeft.type = 0;
    m_axeLeft.textStyle = textStyle;
    m_axeLeft.titleContent = L"Отметки";
    m_axeLeft.titleOffsetX = -15.0;
    m_axeLeft.majorInterval = 10.0;
    m_axeLeft.majorTextFormat = pvsDefaultFormat(5, L"Значение отметки");
    m_axeLeft.skipFirstTick = true;
    m_axeLeft.minorInterval = 2.5;
    // The right axis is copied once the left one is complete, then changed where it differs: its
    // type, the title offset mirrored from -15 to 15, and the first tick, which is not skipped. A
    // left-axis setting added below this line would not reach the right axis.
    m_axeRight = m_axeLeft;
    m_axeRight.type = 1;
    m_axeRight.titleOffsetX = 15.0;
    m_axeRight.skipFirstTick = false;

    m_axeTop.type = 2;
    m_axeTop.textStyle = textStyle;
    m_axeTop.titleContent = L"Пикеты";
    m_axeTop.titleOffsetY = 10.0;
    m_axeTop.majorInterval = 100.0;
    m_axeTop.majorTextFormat = pvsDefaultFormat(11, L"Значение пикета");
    m_axeTop.skipFirstTick = false;
    // A quarter of the major interval, as on the elevation axes: 100 / 25 = 4 and 10 / 2.5 = 4.
    m_axeTop.minorInterval = 25.0;
    // Same pattern as left and right: the bottom axis takes over the finished top axis, then gets
    // its own type and a title offset on the other side, -10 instead of 10.
    m_axeBottom = m_axeTop;
    m_axeBottom.type = 3;
    m_axeBottom.titleOffsetY = -10.0;

    // Appends in table order, which makes list position and component index the same number.
    for (const PvsComponentRow& row : pvsComponentRows())
        m_arrDisplayStyles2d.append(
            new TqRsDisplayStyle(CString(row.name.c_str()), this, row.visible, false));
    // The hatch list counts from 0 on its own; its three entries belong to plain components 35 to
    // 37.
    for (const wchar_t* name : kPvsRegionNames)
        m_arrDisplayHatchStyles2d.append(new TqRsDisplayHatchStyle(CString(name), this));
}

// Default-constructs the base and lets the assignment do the copying. The component setup of the
// default constructor does not run here, and the reserved members start from their declared
// initial values.
TqDbProfileViewStyle::TqDbProfileViewStyle(const TqDbProfileViewStyle& other) : TqDbObjectStyle() {
    *this = other;
}

// Copies the style's own settings member by member, so a new member must be added here or copies
// will silently lack it. The component lists are not touched in this body; they are left to the
// base assignment.
TqDbProfileViewStyle& TqDbProfileViewStyle::operator=(const TqDbProfileViewStyle& other) {
    // Leaves before the write assertion, so assigning a style to itself does not need it open for
    // write.
    if (this == &other) return *this;
    assertWriteEnabled();
    TqDbObjectStyle::operator=(other);
    m_graphDirection = other.m_graphDirection;
    m_useNegateOffset = other.m_useNegateOffset;
    m_titleTextStyle = other.m_titleTextStyle;
    m_titleTextHeight = other.m_titleTextHeight;
    m_titleContent = other.m_titleContent;
    m_titleLocation = other.m_titleLocation;
    m_titleAttachment = other.m_titleAttachment;
    m_titleOffsetX = other.m_titleOffsetX;
    m_titleOffsetY = other.m_titleOffsetY;
    m_titleBorderGap = other.m_titleBorderGap;
    m_clipHorizontalGrid = other.m_clipHorizontalGrid;
    m_clipVerticalGrid = other.m_clipVerticalGrid;
    m_axeLeft = other.m_axeLeft;
    m_axeRight = other.m_axeRight;
    m_axeTop = other.m_axeTop;
    m_axeBottom = other.m_axeBottom;
    return *this;
}

TqDbProfileViewStyle::~TqDbProfileViewStyle() = default;

// Writes the base part, then the version, then the fields in exactly the order dwgInFields reads
// them for version 3. A failure in the base part or the version ends the write at once; later
// failures show up in the filer's status that is returned.
Zcad::ErrorStatus TqDbProfileViewStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The current version is written whatever version the style was read from, so saving converts
    // an older record. A change to the fields below needs a higher number here and a matching
    // branch in dwgInFields and in Axe::dwgInFields.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeUInt8(m_graphDirection);
    filer->writeBool(m_useNegateOffset);
    filer->writeHardPointerId(m_titleTextStyle);
    filer->writeDouble(m_titleTextHeight);
    filer->writeString(m_titleContent.GetString());
    filer->writeUInt8(m_titleLocation);
    filer->writeUInt8(m_titleAttachment);
    filer->writeDouble(m_titleOffsetX);
    filer->writeDouble(m_titleOffsetY);
    filer->writeDouble(m_titleBorderGap);
    filer->writeBool(m_clipHorizontalGrid);
    filer->writeBool(m_clipVerticalGrid);
    filer->writeBool(m_reservedFlag);
    filer->writeDouble(m_reservedValue1);
    filer->writeDouble(m_reservedValue2);
    // The file holds the axes left, right, top, bottom.
    m_axeLeft.dwgOutFields(filer);
    m_axeRight.dwgOutFields(filer);
    m_axeTop.dwgOutFields(filer);
    m_axeBottom.dwgOutFields(filer);
    return filer->filerStatus();
}

// Recognizes older layouts by the number of plain components and takes them step by step to 38.
// The tests are deliberately separate and in this order, as each step produces the length the next
// one looks for: 35 becomes 36, then 39, then 38. A list that already has 38 passes through all
// three unchanged.
void TqDbProfileViewStyle::upgradeComponents() {
    // The appended component is visible here, whereas a new style starts with it hidden.
    if (m_arrDisplayStyles2d.length() == 35)
        m_arrDisplayStyles2d.append(new TqRsDisplayStyle(kPvsHGPName, this, true, false));
    // Adds the regions to both lists, 36 + 3 = 39 plain components, along with their three
    // hatches.
    if (m_arrDisplayStyles2d.length() == 36) {
        for (const wchar_t* name : kPvsRegionNames)
            m_arrDisplayStyles2d.append(new TqRsDisplayStyle(name, this, false, false));
        for (const wchar_t* name : kPvsRegionNames)
            m_arrDisplayHatchStyles2d.append(new TqRsDisplayHatchStyle(CString(name), this));
    }
    // The 39-component layout has one extra entry at 34, ahead of the horizontal-geometry points
    // at 35 and the regions at 36 to 38. Removing it moves these down to 34 and 35 to 37, where
    // the accessors expect them.
    if (m_arrDisplayStyles2d.length() == 39) {
        // The list holds plain pointers, so the object is deleted while its slot can still be
        // read; removing the slot first would lose the pointer.
        delete m_arrDisplayStyles2d[kPvsHGP];
        m_arrDisplayStyles2d.removeAt(kPvsHGP);
    }
    // Has to come after the steps above: padding a list of 35 first would bring it to 38 and hide
    // the old layout from the length tests. It also guarantees that the position renamed next
    // exists.
    padComponents();
    m_arrDisplayStyles2d[kPvsRenamedPosition]->setName(componentName(kPvsRenamedPosition));
}

// A damaged record of another length gets the default components of the
// positions it lacks, so that every accessor finds its component.
void TqDbProfileViewStyle::padComponents() {
    const auto& rows = pvsComponentRows();
    // Only missing positions are filled: a list of 20 gets rows 20 to 37, and the first 20 stay as
    // read. A list that is long enough skips the loop.
    for (int i = m_arrDisplayStyles2d.length(); i < kComponentCount; ++i)
        m_arrDisplayStyles2d.append(
            new TqRsDisplayStyle(CString(rows[i].name.c_str()), this, rows[i].visible, false));
    // Checked separately from the plain list, because a record with 38 plain components may still
    // hold fewer than three hatches.
    for (int i = m_arrDisplayHatchStyles2d.length(); i < kHatchComponentCount; ++i)
        m_arrDisplayHatchStyles2d.append(
            new TqRsDisplayHatchStyle(CString(kPvsRegionNames[i]), this));
}

// Reads the base part, upgrades the components, then reads the version and the fields that belong
// to it. Fields absent from an older record keep the values the object already had.
Zcad::ErrorStatus TqDbProfileViewStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    // Works on the lists as they stand after the base read and needs no version, so it can run
    // before the version is known. It has also run by the time a failed version read returns
    // early.
    upgradeComponents();
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    if (version >= 1 && version <= 3) {
        // Versions 1 and 2 begin directly with the title text style. A newly constructed style
        // read from them therefore stays left to right with the negated offset in use.
        if (version == 3) {
            filer->readUInt8(&m_graphDirection);
            filer->readBool(&m_useNegateOffset);
        }
        pvsReadId(filer, m_titleTextStyle);
        filer->readDouble(&m_titleTextHeight);
        pvsReadText(filer, m_titleContent);
        filer->readUInt8(&m_titleLocation);
        filer->readUInt8(&m_titleAttachment);
        filer->readDouble(&m_titleOffsetX);
        filer->readDouble(&m_titleOffsetY);
        filer->readDouble(&m_titleBorderGap);
        filer->readBool(&m_clipHorizontalGrid);
        filer->readBool(&m_clipVerticalGrid);
        filer->readBool(&m_reservedFlag);
        filer->readDouble(&m_reservedValue1);
        filer->readDouble(&m_reservedValue2);
        // The axes need the version for their own layout difference and must be read in the order
        // in which they were written.
        m_axeLeft.dwgInFields(filer, version);
        m_axeRight.dwgInFields(filer, version);
        m_axeTop.dwgInFields(filer, version);
        m_axeBottom.dwgInFields(filer, version);
    }
    // A location outside the range of the enumeration is replaced by the declared default, so the
    // cast in titleLocation yields a value within it. This also runs when no fields were read.
    if (m_titleLocation < TqSt::kAnchorTopLeft || m_titleLocation > TqSt::kAnchorBottomRight)
        m_titleLocation = TqSt::kAnchorTopCenter;
    // The member is unsigned, so only the upper end is tested.
    if (m_titleAttachment > TqSt::kTextAttachmentBottomRight)
        m_titleAttachment = TqSt::kTextAttachmentBottomCenter;
    return filer->filerStatus();
}

// ---- Plain members

TqPf::GraphDirectionType TqDbProfileViewStyle::graphDirection() const {
    assertReadEnabled();
    return static_cast<TqPf::GraphDirectionType>(m_graphDirection);
}

void TqDbProfileViewStyle::setGraphDirection(TqPf::GraphDirectionType direction) {
    assertWriteEnabled();
    m_graphDirection = direction;
}

// Any stored value other than kGraphRightToLeft counts as not reversed. The read assertion is made
// by graphDirection.
bool TqDbProfileViewStyle::isGraphReversed() const {
    return graphDirection() == TqPf::kGraphRightToLeft;
}

bool TqDbProfileViewStyle::useNegateOffset() const {
    assertReadEnabled();
    return m_useNegateOffset;
}

void TqDbProfileViewStyle::setUseNegateOffset(bool use) {
    assertWriteEnabled();
    m_useNegateOffset = use;
}

ZcDbObjectId TqDbProfileViewStyle::titleTextStyle() const {
    assertReadEnabled();
    return m_titleTextStyle;
}

void TqDbProfileViewStyle::setTitleTextStyle(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_titleTextStyle = id;
}

double TqDbProfileViewStyle::titleTextHeight() const {
    assertReadEnabled();
    return m_titleTextHeight;
}

void TqDbProfileViewStyle::setTitleTextHeight(double height) {
    assertWriteEnabled();
    m_titleTextHeight = height;
}

CString TqDbProfileViewStyle::titleContent() const {
    assertReadEnabled();
    return m_titleContent;
}

void TqDbProfileViewStyle::setTitleContent(const CString& content) {
    assertWriteEnabled();
    m_titleContent = content;
}

TqSt::AnchorLocationType TqDbProfileViewStyle::titleLocation() const {
    assertReadEnabled();
    return static_cast<TqSt::AnchorLocationType>(m_titleLocation);
}

// Stores the value as given; the range check is made only on reading a record, so callers should
// pass one of the enumerators.
void TqDbProfileViewStyle::setTitleLocation(TqSt::AnchorLocationType location) {
    assertWriteEnabled();
    m_titleLocation = location;
}

TqSt::TextAttachmentType TqDbProfileViewStyle::titleAttachment() const {
    assertReadEnabled();
    return static_cast<TqSt::TextAttachmentType>(m_titleAttachment);
}

void TqDbProfileViewStyle::setTitleAttachment(TqSt::TextAttachmentType attachment) {
    assertWriteEnabled();
    m_titleAttachment = static_cast<std::uint8_t>(attachment);
}

double TqDbProfileViewStyle::titleOffsetX() const {
    assertReadEnabled();
    return m_titleOffsetX;
}

void TqDbProfileViewStyle::setTitleOffsetX(double offset) {
    assertWriteEnabled();
    m_titleOffsetX = offset;
}

double TqDbProfileViewStyle::titleOffsetY() const {
    assertReadEnabled();
    return m_titleOffsetY;
}

void TqDbProfileViewStyle::setTitleOffsetY(double offset) {
    assertWriteEnabled();
    m_titleOffsetY = offset;
}

double TqDbProfileViewStyle::titleBorderGap() const {
    assertReadEnabled();
    return m_titleBorderGap;
}

void TqDbProfileViewStyle::setTitleBorderGap(double gap) {
    assertWriteEnabled();
    m_titleBorderGap = gap;
}

bool TqDbProfileViewStyle::clipHorizontalGrid() const {
    assertReadEnabled();
    return m_clipHorizontalGrid;
}

void TqDbProfileViewStyle::setClipHorizontalGrid(bool clip) {
    assertWriteEnabled();
    m_clipHorizontalGrid = clip;
}

bool TqDbProfileViewStyle::clipVerticalGrid() const {
    assertReadEnabled();
    return m_clipVerticalGrid;
}

void TqDbProfileViewStyle::setClipVerticalGrid(bool clip) {
    assertWriteEnabled();
    m_clipVerticalGrid = clip;
}

// Returns the style's own record, not a copy, and can do so from a const method because the axis
// members are mutable. Changes take effect at once, and the reference is valid only as long as the
// style exists. The same holds for the other three axes.
TqDbProfileViewStyle::Axe& TqDbProfileViewStyle::axeLeft() const {
    assertReadEnabled();
    return m_axeLeft;
}

TqDbProfileViewStyle::Axe& TqDbProfileViewStyle::axeRight() const {
    assertReadEnabled();
    return m_axeRight;
}

TqDbProfileViewStyle::Axe& TqDbProfileViewStyle::axeTop() const {
    assertReadEnabled();
    return m_axeTop;
}

TqDbProfileViewStyle::Axe& TqDbProfileViewStyle::axeBottom() const {
    assertReadEnabled();
    return m_axeBottom;
}

// ---- Components

TqRsDisplayStyle* TqDbProfileViewStyle::component(int index) const {
    assertReadEnabled();
    return index < displayStyle2dCount() ? displayStyle2dAt(index) : nullptr;
}

// Same rule as component, with the hatch list's own numbering from 0 to 2.
TqRsDisplayHatchStyle* TqDbProfileViewStyle::hatchComponent(int index) const {
    assertReadEnabled();
    return index < displayHatchStyle2dCount() ? displayHatchStyle2dAt(index) : nullptr;
}

TqRsDisplayStyle* TqDbProfileViewStyle::displayTitleText() const {
    return component(0);
}

TqRsDisplayStyle* TqDbProfileViewStyle::displayTitleBorder() const {
    return component(1);
}

// Generates the eight accessors of one axis. SIDE is pasted into the method names, and BLOCK is
// the axis's row in kPvsAxisBlocks. For example, displayTopAxeMajorTick has block 2 and offset 4,
// giving component 2 + 16 + 4 = 22.
#define TQPF_VIEW_STYLE_AXIS_COMPONENTS(SIDE, BLOCK)                              \
    TqRsDisplayStyle* TqDbProfileViewStyle::display##SIDE##AxeLine() const {      \
        return component(kPvsFirstAxisComponent + 8 * (BLOCK) + 0);               \
    }                                                                             \
    TqRsDisplayStyle* TqDbProfileViewStyle::display##SIDE##AxeTitle() const {     \
        return component(kPvsFirstAxisComponent + 8 * (BLOCK) + 1);               \
    }                                                                             \
    TqRsDisplayStyle* TqDbProfileViewStyle::display##SIDE##AxeMajorText() const { \
        return component(kPvsFirstAxisComponent + 8 * (BLOCK) + 2);               \
    }                                                                             \
    TqRsDisplayStyle* TqDbProfileViewStyle::display##SIDE##AxeMinorText() const { \
        return component(kPvsFirstAxisComponent + 8 * (BLOCK) + 3);               \
    }                                                                             \
    TqRsDisplayStyle* TqDbProfileViewStyle::display##SIDE##AxeMajorTick() const { \
        return component(kPvsFirstAxisComponent + 8 * (BLOCK) + 4);               \
    }                                                                             \
    TqRsDisplayStyle* TqDbProfileViewStyle::display##SIDE##AxeMinorTick() const { \
        return component(kPvsFirstAxisComponent + 8 * (BLOCK) + 5);               \
    }                                                                             \
    TqRsDisplayStyle* TqDbProfileViewStyle::display##SIDE##AxeMajorGrid() const { \
        return component(kPvsFirstAxisComponent + 8 * (BLOCK) + 6);               \
    }                                                                             \
    TqRsDisplayStyle* TqDbProfileViewStyle::display##SIDE##AxeMinorGrid() const { \
        return component(kPvsFirstAxisComponent + 8 * (BLOCK) + 7);               \
    }
// The blocks cover components 2 to 9 for left, 10 to 17 for right, 18 to 25 for top and 26 to 33
// for bottom.
TQPF_VIEW_STYLE_AXIS_COMPONENTS(Left, 0)
TQPF_VIEW_STYLE_AXIS_COMPONENTS(Right, 1)
TQPF_VIEW_STYLE_AXIS_COMPONENTS(Top, 2)
TQPF_VIEW_STYLE_AXIS_COMPONENTS(Bottom, 3)
#undef TQPF_VIEW_STYLE_AXIS_COMPONENTS

TqRsDisplayStyle* TqDbProfileViewStyle::displayHGPGrid() const {
    return component(kPvsHGP);
}

// The region indexes are kPvsHGP + 1 to kPvsHGP + 3 written as numbers, so they must be changed by
// hand if a component is inserted before them.
TqRsDisplayStyle* TqDbProfileViewStyle::displayRegionTangent() const {
    return component(35);
}

TqRsDisplayStyle* TqDbProfileViewStyle::displayRegionCurve() const {
    return component(36);
}

TqRsDisplayStyle* TqDbProfileViewStyle::displayRegionSpiral() const {
    return component(37);
}

// Hatch 0 goes with plain component 35, 1 with 36 and 2 with 37, in the order of kPvsRegionNames.
TqRsDisplayHatchStyle* TqDbProfileViewStyle::displayHatchRegionTangent() const {
    return hatchComponent(0);
}

TqRsDisplayHatchStyle* TqDbProfileViewStyle::displayHatchRegionCurve() const {
    return hatchComponent(1);
}

TqRsDisplayHatchStyle* TqDbProfileViewStyle::displayHatchRegionSpiral() const {
    return hatchComponent(2);
}
