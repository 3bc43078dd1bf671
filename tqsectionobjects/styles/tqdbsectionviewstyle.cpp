/*
 * Describes the look of a section view window: its title, its four axes and a flat list of display
 * components. The components are addressed by position, so the table built by svsComponentRows,
 * the numbers in the display accessors and the lists stored in drawings must agree. The title
 * fields and axis records are filed after the base style under a single version number, which also
 * governs the axis records. Each axis accessor gives out the live record, whereas the title fields
 * go through checked getters and setters.
 */
#include "tqsectionobjects/tqdbsectionviewstyle.h"

#include <string>
#include <vector>

#include "../internal/tqscfieldaccessors.h"
#include "../internal/tqscfiling.h"
#include "../internal/tqscreadtext.h"
#include "../internal/tqscstyleentries.h"
#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqscglobals.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbdwgfiler.h"

TQBS_DEFINE_RX_CLASS(TqDbSectionViewStyle, L"TqDbObjectStyle", 0, L"TQDBSECTIONVIEWSTYLE",
                     {TqSc::kModuleName, L"Стиль окна сечения", TqSc::kFillerTabsBlank})

TqDbSectionViewStyle::LayoutData TqDbSectionViewStyle::layout_data;

namespace {

// The axes in the order of their component blocks, with whether each of the
// eight components of a block is shown by default.
struct SvsAxisBlock {
    // Joined with each of the eight axis words to form the component names of the block.
    const wchar_t* name;
    bool visible[8];
};
// The order of the rows fixes where each block starts: with two title components in front, the
// blocks begin at 2, 10, 18 and 26. Swapping rows would make the accessors of one axis return the
// components of another.
constexpr SvsAxisBlock kSvsAxisBlocks[] = {
    {L"Левая ось", {true, true, true, false, true, true, true, false}},
    {L"Правая ось", {true, false, true, false, true, true, true, false}},
    {L"Верхняя ось", {true, true, true, false, true, true, true, false}},
    {L"Нижняя ось", {true, false, false, false, false, false, false, false}},
};
// The position of a word is the offset inside an axis block, the same offset that the accessor
// macro adds to its FIRST, and also the index into the block's visible array.
constexpr const wchar_t* kSvsAxisWords[8] = {
    L"линия",
    L"заголовок",
    L"текст главных штрихов",
    L"текст вспомогательных штрихов",
    L"отрезок главных штрихов",
    L"отрезок вспомогательных штрихов",
    L"сетка главных штрихов",
    L"сетка вспомогательных штрихов",
};
// Shared by the table and by dwgInFields, so the component has one name whether it is created new
// or added to an older style.
constexpr const wchar_t* kSvsHorizontalGeometry = L"Точки горизонтальной геометрии";
// The layout before the horizontal-geometry points existed.
constexpr int kSvsOlderComponentCount = 35;

// The name is a wstring because axis names are put together at run time.
struct SvsComponentRow {
    std::wstring name;
    bool visible;
};

// Built on the first call and kept, so the name pointers given out by componentName stay good. The
// count is 2 title rows, 4 x 8 axis rows, the centre line and the geometry points: 36 in all,
// numbered 0 to 35.
const std::vector<SvsComponentRow>& svsComponentRows() {
    static const std::vector<SvsComponentRow> rows = [] {
        std::vector<SvsComponentRow> list;
        list.push_back({L"Заголовок окна - текст", true});
        list.push_back({L"Заголовок окна - граница", true});
        for (const SvsAxisBlock& block : kSvsAxisBlocks)
            for (int k = 0; k < 8; ++k)
                list.push_back(
                    {std::wstring(block.name) + L" - " + kSvsAxisWords[k], block.visible[k]});
        // Takes index 34, the number displayCenterline uses. The geometry points stay last at 35,
        // so a list of 35 components lacks just them and has the same indices for the rest.
        list.push_back({L"Центральная линия", false});
        list.push_back({kSvsHorizontalGeometry, true});
        return list;
    }();
    return rows;
}

// The field code of a new value of the kind, named.
CString svsFieldCode(int kind, const wchar_t* name) {
    // The value is made just to obtain its format string and belongs to this function, so the text
    // is taken before the delete. When no value can be made, the code is an empty string.
    TqStValue* value = tqstDefaultValue(kind, name);
    if (!value) return CString();
    const CString code = value->formatString();
    delete value;
    return code;
}

}  // namespace

// ---- The axis record

Zcad::ErrorStatus TqDbSectionViewStyle::Axe::dwgOutFields(ZcDbDwgFiler* filer) const {
    // The order of these writes is the stored layout and must match dwgInFields exactly. The
    // record carries no version of its own; the style writes one before the first axis.
    filer->writeUInt8(kind);
    filer->writeHardPointerId(ZcDbHardPointerId(textStyleId));
    filer->writeString(title.GetString());
    filer->writeDouble(titleHeight);
    filer->writeUInt8(titlePosition);
    filer->writeDouble(titleOffsetX);
    filer->writeDouble(titleOffsetY);
    filer->writeDouble(majorInterval);
    filer->writeDouble(majorTickSize);
    filer->writeDouble(majorTextHeight);
    filer->writeDouble(majorReserved);
    filer->writeString(majorTextContent.GetString());
    filer->writeBool(skipStartTick);
    filer->writeDouble(minorInterval);
    filer->writeDouble(minorTickSize);
    filer->writeDouble(minorTextHeight);
    filer->writeDouble(minorReserved);
    filer->writeString(minorTextContent.GetString());
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSectionViewStyle::Axe::dwgInFields(ZcDbDwgFiler* filer,
                                                         std::uint32_t styleVersion) {
    // For a version outside the known range nothing is read, and the record keeps its values.
    if (styleVersion < 1 || styleVersion > kCurrentVersionNumber) return filer->filerStatus();
    filer->readUInt8(&kind);
    tqsc::readHardId(filer, textStyleId);
    tqsc::readText(filer, title);
    filer->readDouble(&titleHeight);
    filer->readUInt8(&titlePosition);
    filer->readDouble(&titleOffsetX);
    filer->readDouble(&titleOffsetY);
    filer->readDouble(&majorInterval);
    filer->readDouble(&majorTickSize);
    filer->readDouble(&majorTextHeight);
    filer->readDouble(&majorReserved);
    tqsc::readText(filer, majorTextContent);
    // Version 1 has no such flag in the stream, and reading one would shift every field after it.
    // The record then keeps its present value, which in a newly built style is true for the left
    // axis and false for the others.
    if (styleVersion >= 2) filer->readBool(&skipStartTick);
    filer->readDouble(&minorInterval);
    filer->readDouble(&minorTickSize);
    filer->readDouble(&minorTextHeight);
    filer->readDouble(&minorReserved);
    tqsc::readText(filer, minorTextContent);
    return filer->filerStatus();
}

// ---- The style

const wchar_t* TqDbSectionViewStyle::componentName(int index) {
    // The text belongs to the static table and must not be freed; an index outside 0 to 35 gives
    // null.
    const auto& rows = svsComponentRows();
    return index >= 0 && index < static_cast<int>(rows.size()) ? rows[index].name.c_str() : nullptr;
}

TqDbSectionViewStyle::TqDbSectionViewStyle() {
    // One text style id, looked up once, serves the title and the axes.
    const ZcDbObjectId textStyle = tqsc::standardTextStyle();
    m_titleTextStyle = textStyle;
    m_titleContent = svsFieldCode(1, L"Название окна сечения");

    m_axeLeft.kind = 0;
    m_axeLeft.textStyleId = textStyle;
    m_axeLeft.title = L"Отметки";
    m_axeLeft.titleOffsetX = -15.0;
    m_axeLeft.majorTextContent = svsFieldCode(5, L"Значение отметки");
    m_axeLeft.skipStartTick = true;
    // Copies the finished left axis, so the lines below need to set only what differs: the kind,
    // the side of the title (15 instead of -15) and the start tick. A left setting added after
    // this line would not reach the right axis.
    m_axeRight = m_axeLeft;
    m_axeRight.kind = 1;
    m_axeRight.titleOffsetX = 15.0;
    m_axeRight.skipStartTick = false;

    m_axeTop.kind = 2;
    m_axeTop.textStyleId = textStyle;
    m_axeTop.title = L"Смещения";
    m_axeTop.titleOffsetY = 10.0;
    m_axeTop.majorTextContent = svsFieldCode(3, L"Значение смещения");
    m_axeTop.skipStartTick = false;
    // The bottom axis starts as a copy of the top one in the same way, with its title offset
    // turned from 10 to -10.
    m_axeBottom = m_axeTop;
    m_axeBottom.kind = 3;
    m_axeBottom.titleOffsetY = -10.0;
    m_axeBottom.skipStartTick = false;

    // The list order gives each component its index. Only the 2d list is filled, and it is the one
    // the display accessors look in.
    for (const SvsComponentRow& row : svsComponentRows())
        m_arrDisplayStyles2d.append(
            new TqRsDisplayStyle(CString(row.name.c_str()), this, row.visible, false));
}

// Starts from a default base object, not from this class's default constructor, so the 36
// components are not created here; the list is left to the base assignment.
TqDbSectionViewStyle::TqDbSectionViewStyle(const TqDbSectionViewStyle& other) : TqDbObjectStyle() {
    *this = other;
}

TqDbSectionViewStyle& TqDbSectionViewStyle::operator=(const TqDbSectionViewStyle& other) {
    // Tested before the write check, so assigning a style to itself does nothing and needs no
    // write access.
    if (this == &other) return *this;
    assertWriteEnabled();
    // The base takes care of its own data, and every field of this class follows by hand. A new
    // member has to be added here as well as to both filing methods, or copies will lose it.
    TqDbObjectStyle::operator=(other);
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

TqDbSectionViewStyle::~TqDbSectionViewStyle() = default;

ZcRxObject* TqDbSectionViewStyle::clone() const {
    assertReadEnabled();
    return new TqDbSectionViewStyle(*this);
}

Zcad::ErrorStatus TqDbSectionViewStyle::copyFrom(const ZcRxObject* other) {
    const TqDbSectionViewStyle* style = TqDbSectionViewStyle::cast(other);
    if (!style) return Zcad::eWrongObjectType;
    *this = *style;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbSectionViewStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // Stands between the base data and the fields, where dwgInFields needs it to choose the layout
    // of what follows.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeHardPointerId(ZcDbHardPointerId(m_titleTextStyle));
    filer->writeDouble(m_titleTextHeight);
    filer->writeString(m_titleContent.GetString());
    filer->writeUInt8(m_titleLocation);
    filer->writeUInt8(m_titleAttachment);
    filer->writeDouble(m_titleOffsetX);
    filer->writeDouble(m_titleOffsetY);
    filer->writeDouble(m_titleBorderGap);
    filer->writeBool(m_clipHorizontalGrid);
    filer->writeBool(m_clipVerticalGrid);
    // The axes have no marker in the stream that the reader checks, so left, right, top, bottom
    // must be the order on both sides.
    m_axeLeft.dwgOutFields(filer);
    m_axeRight.dwgOutFields(filer);
    m_axeTop.dwgOutFields(filer);
    m_axeBottom.dwgOutFields(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSectionViewStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    // Fills the component list, so its length can be tested next. A list of 35 gets the geometry
    // points at index 35 and reaches 36, and the components at 0 to 34 keep their places.
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    // A drawing stored before the horizontal-geometry points existed.
    if (m_arrDisplayStyles2d.length() == kSvsOlderComponentCount)
        m_arrDisplayStyles2d.append(
            new TqRsDisplayStyle(kSvsHorizontalGeometry, this, true, false));
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Version 0 has no title or axis data, so these members keep what they held before the read.
    if (version < 1) return filer->filerStatus();
    // From here the fields go straight into the members in the order of dwgOutFields, and the
    // filer status is examined once, at the end.
    tqsc::readHardId(filer, m_titleTextStyle);
    filer->readDouble(&m_titleTextHeight);
    tqsc::readText(filer, m_titleContent);
    filer->readUInt8(&m_titleLocation);
    filer->readUInt8(&m_titleAttachment);
    filer->readDouble(&m_titleOffsetX);
    filer->readDouble(&m_titleOffsetY);
    filer->readDouble(&m_titleBorderGap);
    filer->readBool(&m_clipHorizontalGrid);
    filer->readBool(&m_clipVerticalGrid);
    // The style's version is handed on because the axis record needs it to know whether its start
    // tick flag was stored.
    m_axeLeft.dwgInFields(filer, version);
    m_axeRight.dwgInFields(filer, version);
    m_axeTop.dwgInFields(filer, version);
    m_axeBottom.dwgInFields(filer, version);
    return filer->filerStatus();
}

// ---- Plain members

TQSC_FIELD_ACCESSORS(TqDbSectionViewStyle, ZcDbObjectId, const ZcDbObjectId&, titleTextStyle,
                     setTitleTextStyle, m_titleTextStyle)
TQSC_FIELD_ACCESSORS(TqDbSectionViewStyle, double, double, titleTextHeight, setTitleTextHeight,
                     m_titleTextHeight)
TQSC_FIELD_ACCESSORS(TqDbSectionViewStyle, CString, const CString&, titleContent, setTitleContent,
                     m_titleContent)
TQSC_FIELD_ACCESSORS(TqDbSectionViewStyle, double, double, titleOffsetX, setTitleOffsetX,
                     m_titleOffsetX)
TQSC_FIELD_ACCESSORS(TqDbSectionViewStyle, double, double, titleOffsetY, setTitleOffsetY,
                     m_titleOffsetY)
TQSC_FIELD_ACCESSORS(TqDbSectionViewStyle, double, double, titleBorderGap, setTitleBorderGap,
                     m_titleBorderGap)
TQSC_FIELD_ACCESSORS(TqDbSectionViewStyle, bool, bool, clipHorizontalGrid, setClipHorizontalGrid,
                     m_clipHorizontalGrid)
TQSC_FIELD_ACCESSORS(TqDbSectionViewStyle, bool, bool, clipVerticalGrid, setClipVerticalGrid,
                     m_clipVerticalGrid)

TqSt::AnchorLocationType TqDbSectionViewStyle::titleLocation() const {
    assertReadEnabled();
    return static_cast<TqSt::AnchorLocationType>(m_titleLocation);
}

void TqDbSectionViewStyle::setTitleLocation(TqSt::AnchorLocationType location) {
    assertWriteEnabled();
    // Kept as the single byte that is filed, so enumerators must stay within 0 to 255 to come back
    // unchanged.
    m_titleLocation = static_cast<std::uint8_t>(location);
}

TqSt::TextAttachmentType TqDbSectionViewStyle::titleAttachment() const {
    assertReadEnabled();
    return static_cast<TqSt::TextAttachmentType>(m_titleAttachment);
}

void TqDbSectionViewStyle::setTitleAttachment(TqSt::TextAttachmentType attachment) {
    assertWriteEnabled();
    // The same one-byte limit holds for this value as for the title location.
    m_titleAttachment = static_cast<std::uint8_t>(attachment);
}

// Returns the record itself, not a copy, so a change made through the reference changes the style
// at once. The check here covers read access; the same holds for the other three axes.
TqDbSectionViewStyle::Axe& TqDbSectionViewStyle::axeLeft() const {
    assertReadEnabled();
    return m_axeLeft;
}

TqDbSectionViewStyle::Axe& TqDbSectionViewStyle::axeRight() const {
    assertReadEnabled();
    return m_axeRight;
}

TqDbSectionViewStyle::Axe& TqDbSectionViewStyle::axeTop() const {
    assertReadEnabled();
    return m_axeTop;
}

TqDbSectionViewStyle::Axe& TqDbSectionViewStyle::axeBottom() const {
    assertReadEnabled();
    return m_axeBottom;
}

// ---- Display components

TqRsDisplayStyle* TqDbSectionViewStyle::component(int index) const {
    // The named accessors below all pass through here, so their numbers are positions in the 2d
    // list.
    return tqsc::styleEntryAt(m_arrDisplayStyles2d, index);
}

TqRsDisplayStyle* TqDbSectionViewStyle::displayTitleText() const {
    // The title's two components come before the axis blocks, which is why the first block starts
    // at 2.
    return component(0);
}

TqRsDisplayStyle* TqDbSectionViewStyle::displayTitleBorder() const {
    return component(1);
}

// Defines the eight accessors of one axis. FIRST is the index of its line component, and the
// offsets 0 to 7 follow the order of kSvsAxisWords.
#define TQSC_VIEW_STYLE_AXIS_DEFINITIONS(SIDE, FIRST)                             \
    TqRsDisplayStyle* TqDbSectionViewStyle::display##SIDE##AxeLine() const {      \
        return component(FIRST);                                                  \
    }                                                                             \
    TqRsDisplayStyle* TqDbSectionViewStyle::display##SIDE##AxeTitle() const {     \
        return component(FIRST + 1);                                              \
    }                                                                             \
    TqRsDisplayStyle* TqDbSectionViewStyle::display##SIDE##AxeMajorText() const { \
        return component(FIRST + 2);                                              \
    }                                                                             \
    TqRsDisplayStyle* TqDbSectionViewStyle::display##SIDE##AxeMinorText() const { \
        return component(FIRST + 3);                                              \
    }                                                                             \
    TqRsDisplayStyle* TqDbSectionViewStyle::display##SIDE##AxeMajorTick() const { \
        return component(FIRST + 4);                                              \
    }                                                                             \
    TqRsDisplayStyle* TqDbSectionViewStyle::display##SIDE##AxeMinorTick() const { \
        return component(FIRST + 5);                                              \
    }                                                                             \
    TqRsDisplayStyle* TqDbSectionViewStyle::display##SIDE##AxeMajorGrid() const { \
        return component(FIRST + 6);                                              \
    }                                                                             \
    TqRsDisplayStyle* TqDbSectionViewStyle::display##SIDE##AxeMinorGrid() const { \
        return component(FIRST + 7);                                              \
    }
// Each start is the one before plus 8. The minor tick of the top axis, for example, is 18 + 5 =
// 23, and the bottom block ends at 26 + 7 = 33.
TQSC_VIEW_STYLE_AXIS_DEFINITIONS(Left, 2)
TQSC_VIEW_STYLE_AXIS_DEFINITIONS(Right, 10)
TQSC_VIEW_STYLE_AXIS_DEFINITIONS(Top, 18)
TQSC_VIEW_STYLE_AXIS_DEFINITIONS(Bottom, 26)
#undef TQSC_VIEW_STYLE_AXIS_DEFINITIONS

TqRsDisplayStyle* TqDbSectionViewStyle::displayCenterline() const {
    // The first index after the axis blocks, 2 + 4 x 8. It is also the last index of the older
    // 35-component layout, so it means the same component in both.
    return component(34);
}
