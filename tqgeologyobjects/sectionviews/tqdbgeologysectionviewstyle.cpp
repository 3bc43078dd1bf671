/*
 * Holds the settings a geology section view is drawn with: title, four axes and the on/off display
 * components, and moves them to and from a drawing. The default constructor fills in a complete
 * style, the copy operations go through the assignment operator, and the accessors check the open
 * mode before touching a member. Display components sit in one inherited array and are found by
 * position, so the default table, the component enum and the named display getters depend on one
 * shared order. Writing and reading form a pair that must agree field by field, since the record
 * holds values without names.
 */
#include "tqgeologyobjects/tqdbgeologysectionviewstyle.h"

#include <memory>

#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbdwgfiler.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologySectionViewStyle, L"TqDbObjectStyle", 0,
                     L"TQDBGEOLOGYSECTIONVIEWSTYLE",
                     {TqGo::kModuleName, L"Стиль окна разреза", TqGo::kFillerTabsBlank})

TqDbGeologySectionViewStyle::LayoutData TqDbGeologySectionViewStyle::layout_data;

namespace {

using Style = TqDbGeologySectionViewStyle;

// The value kinds of a new default tick text.
constexpr int kKindElevation = 5;
constexpr int kKindStation = 11;

struct ComponentDefault {
    const wchar_t* caption;
    bool visible;
};

// The position of an entry is its Component value: the title takes 0 and 1, each axis takes six
// entries starting at 2, 8, 14 and 20, and the fault lines take 26. For example, kTopAxeMajorText
// is 14 + 2 = 16, the main tick text of the top axis. Insert an entry here and in the enum at the
// same place. An entry too many does not compile, but one too few does, leaving the last component
// with a null caption and hidden.
constexpr ComponentDefault kComponents[Style::kComponentCount] = {
    {L"Заголовок окна - текст", true},
    {L"Заголовок окна - граница", true},
    {L"Левая ось - линия", true},
    {L"Левая ось - заголовок", true},
    {L"Левая ось - текст главных штрихов", true},
    {L"Левая ось - текст вспомогательных штрихов", false},
    {L"Левая ось - отрезок главных штрихов", true},
    {L"Левая ось - отрезок вспомогательных штрихов", true},
    {L"Правая ось - линия", true},
    {L"Правая ось - заголовок", false},
    {L"Правая ось - текст главных штрихов", true},
    {L"Правая ось - текст вспомогательных штрихов", false},
    {L"Правая ось - отрезок главных штрихов", true},
    {L"Правая ось - отрезок вспомогательных штрихов", true},
    {L"Верхняя ось - линия", true},
    {L"Верхняя ось - заголовок", true},
    {L"Верхняя ось - текст главных штрихов", true},
    {L"Верхняя ось - текст вспомогательных штрихов", false},
    {L"Верхняя ось - отрезок главных штрихов", true},
    {L"Верхняя ось - отрезок вспомогательных штрихов", true},
    {L"Нижняя ось - линия", true},
    {L"Нижняя ось - заголовок", false},
    {L"Нижняя ось - текст главных штрихов", false},
    {L"Нижняя ось - текст вспомогательных штрихов", false},
    {L"Нижняя ось - отрезок главных штрихов", false},
    {L"Нижняя ось - отрезок вспомогательных штрихов", false},
    {L"Линии сбросов", false},
};

// The status of the lookup is not used, so the result may be a null id; the id starts out null
// before the call.
ZcDbObjectId standardTextStyle() {
    ZcDbObjectId id;
    tqdbGetTextStyleIdFromString(L"Standard", id);
    return id;
}

// The value field of a new default value of the kind, as tick texts show it.
CString defaultField(int kind, const wchar_t* name) {
    // The returned object is owned here and freed on return; only its formatted string is kept. If
    // no value comes back, the field is an empty string, and the axis then starts with an empty
    // format.
    std::unique_ptr<TqStValue> value(tqstDefaultValue(kind, name, nullptr));
    return value ? value->formatString() : CString();
}

// Writes all seventeen fields of an axis in the order readAxe takes them back. Individual write
// results are dropped, because dwgOutFields returns the filer's status at the end. A field added
// to Axe has to go into both functions and into Axe::operator==, with a new version number for the
// changed record.
void writeAxe(ZcDbDwgFiler* filer, const Style::Axe& axe) {
    filer->writeUInt8(axe.side);
    filer->writeHardPointerId(axe.textStyle);
    filer->writeString(static_cast<const wchar_t*>(axe.title));
    filer->writeDouble(axe.titleTextHeight);
    filer->writeUInt8(axe.titleLocation);
    filer->writeDouble(axe.titleOffsetX);
    filer->writeDouble(axe.titleOffsetY);
    filer->writeDouble(axe.majorInterval);
    filer->writeDouble(axe.majorTickSize);
    filer->writeDouble(axe.majorTextHeight);
    filer->writeDouble(axe.majorReserved);
    filer->writeString(static_cast<const wchar_t*>(axe.majorTextFormat));
    filer->writeDouble(axe.minorInterval);
    filer->writeDouble(axe.minorTickSize);
    filer->writeDouble(axe.minorTextHeight);
    filer->writeDouble(axe.minorReserved);
    filer->writeString(static_cast<const wchar_t*>(axe.minorTextFormat));
}

// Goes through std::wstring because the filer reads into that type. On a failed read the target
// keeps its former text, which for a fresh Axe is empty.
void readText(ZcDbDwgFiler* filer, CString& text) {
    std::wstring read;
    if (filer->readString(read) == Zcad::eOk) text = read.c_str();
}

void readAxe(ZcDbDwgFiler* filer, Style::Axe& axe) {
    // The filer reads a hard pointer only into its own id type, so the id lands in a local first
    // and is then assigned to the plain object id of the axis.
    ZcDbHardPointerId textStyle;
    filer->readUInt8(&axe.side);
    filer->readHardPointerId(&textStyle);
    axe.textStyle = textStyle;
    readText(filer, axe.title);
    filer->readDouble(&axe.titleTextHeight);
    filer->readUInt8(&axe.titleLocation);
    filer->readDouble(&axe.titleOffsetX);
    filer->readDouble(&axe.titleOffsetY);
    filer->readDouble(&axe.majorInterval);
    filer->readDouble(&axe.majorTickSize);
    filer->readDouble(&axe.majorTextHeight);
    filer->readDouble(&axe.majorReserved);
    readText(filer, axe.majorTextFormat);
    filer->readDouble(&axe.minorInterval);
    filer->readDouble(&axe.minorTickSize);
    filer->readDouble(&axe.minorTextHeight);
    filer->readDouble(&axe.minorReserved);
    readText(filer, axe.minorTextFormat);
}

}  // namespace

// Compares every field, with doubles matched exactly and no tolerance. The side takes part too, so
// a left and a right axis differ even when all their other settings agree.
bool TqDbGeologySectionViewStyle::Axe::operator==(const Axe& other) const {
    return side == other.side && textStyle == other.textStyle && title == other.title &&
           titleTextHeight == other.titleTextHeight && titleLocation == other.titleLocation &&
           titleOffsetX == other.titleOffsetX && titleOffsetY == other.titleOffsetY &&
           majorInterval == other.majorInterval && majorTickSize == other.majorTickSize &&
           majorTextHeight == other.majorTextHeight && majorReserved == other.majorReserved &&
           majorTextFormat == other.majorTextFormat && minorInterval == other.minorInterval &&
           minorTickSize == other.minorTickSize && minorTextHeight == other.minorTextHeight &&
           minorReserved == other.minorReserved && minorTextFormat == other.minorTextFormat;
}

TqDbGeologySectionViewStyle::TqDbGeologySectionViewStyle()
    : m_titleTextStyle(standardTextStyle()), m_titleContent(L"Окно разреза") {
    // The title and all four axes start with the same text style, so the lookup by name runs just
    // once.
    const ZcDbObjectId textStyle = m_titleTextStyle;
    m_axeLeft.side = Axe::kLeft;
    m_axeLeft.textStyle = textStyle;
    m_axeLeft.title = L"Отметки";
    m_axeLeft.titleOffsetX = -15.0;
    m_axeLeft.titleOffsetY = 0.0;
    m_axeLeft.majorInterval = 10.0;
    m_axeLeft.majorTextFormat = defaultField(kKindElevation, L"Значение отметки");
    // A quarter of the main interval, which puts minor steps at 2.5, 5 and 7.5 between main ticks
    // at 0 and 10. The top axis keeps the same ratio with 25 and 100. The minor text format stays
    // empty, in keeping with the minor texts being hidden by default.
    m_axeLeft.minorInterval = 2.5;
    // Copied only after the left axis is complete, so that the right one gets its title, intervals
    // and format. The side and the horizontal offset must be set after the copy, which would
    // otherwise overwrite them; the offset is mirrored from -15 to 15.
    m_axeRight = m_axeLeft;
    m_axeRight.side = Axe::kRight;
    m_axeRight.titleOffsetX = 15.0;
    m_axeTop.side = Axe::kTop;
    m_axeTop.textStyle = textStyle;
    m_axeTop.title = L"Пикеты";
    m_axeTop.titleOffsetX = 0.0;
    m_axeTop.titleOffsetY = 10.0;
    m_axeTop.majorInterval = 100.0;
    m_axeTop.majorTextFormat = defaultField(kKindStation, L"Значение пикета");
    m_axeTop.minorInterval = 25.0;
    // Same pattern as left and right: the copy comes first, then the side and the vertical offset,
    // mirrored from 10 to -10.
    m_axeBottom = m_axeTop;
    m_axeBottom.side = Axe::kBottom;
    m_axeBottom.titleOffsetY = -10.0;
    // Appending in table order is what lets component() use a Component value directly as an array
    // index.
    for (const ComponentDefault& component : kComponents)
        m_arrDisplayStyles2d.append(
            new TqRsDisplayStyle(component.caption, this, component.visible, false));
}

// The base is default-constructed and the members take their in-class defaults, then the
// assignment overwrites them. This leaves a single list of members to maintain, the one in
// operator=.
TqDbGeologySectionViewStyle::TqDbGeologySectionViewStyle(const TqDbGeologySectionViewStyle& other)
    : TqDbObjectStyle() {
    *this = other;
}

TqDbGeologySectionViewStyle& TqDbGeologySectionViewStyle::operator=(
    const TqDbGeologySectionViewStyle& other) {
    if (this == &other) return *this;
    // The base assignment deals with what is inherited, the display component array included; the
    // lines below cover only the members this class declares. A new member has to be added here,
    // or copies will silently miss it.
    TqDbObjectStyle::operator=(other);
    m_titleTextStyle = other.m_titleTextStyle;
    m_titleTextHeight = other.m_titleTextHeight;
    m_titleContent = other.m_titleContent;
    m_titleLocation = other.m_titleLocation;
    m_titleAttachment = other.m_titleAttachment;
    m_titleOffsetX = other.m_titleOffsetX;
    m_titleOffsetY = other.m_titleOffsetY;
    m_titleBorderGap = other.m_titleBorderGap;
    m_reservedFlag = other.m_reservedFlag;
    m_reserved1 = other.m_reserved1;
    m_reserved2 = other.m_reserved2;
    m_axeTop = other.m_axeTop;
    m_axeBottom = other.m_axeBottom;
    m_axeLeft = other.m_axeLeft;
    m_axeRight = other.m_axeRight;
    return *this;
}

TqDbGeologySectionViewStyle::~TqDbGeologySectionViewStyle() = default;

// Generates a getter and setter pair for members passed by value. The write check must come before
// the assignment, because in this object model it is also the point where the state before the
// change can be recorded for undo.
#define TQ_GSVS_ACCESSORS(Getter, Setter, Type, member)    \
    Type TqDbGeologySectionViewStyle::Getter() const {     \
        assertReadEnabled();                               \
        return member;                                     \
    }                                                      \
    void TqDbGeologySectionViewStyle::Setter(Type value) { \
        assertWriteEnabled();                              \
        member = value;                                    \
    }

TQ_GSVS_ACCESSORS(titleTextHeight, setTitleTextHeight, double, m_titleTextHeight)
TQ_GSVS_ACCESSORS(titleLocation, setTitleLocation, TqSt::AnchorLocationType, m_titleLocation)
TQ_GSVS_ACCESSORS(titleAttachment, setTitleAttachment, TqSt::TextAttachmentType, m_titleAttachment)
TQ_GSVS_ACCESSORS(titleOffsetX, setTitleOffsetX, double, m_titleOffsetX)
TQ_GSVS_ACCESSORS(titleOffsetY, setTitleOffsetY, double, m_titleOffsetY)
TQ_GSVS_ACCESSORS(titleBorderGap, setTitleBorderGap, double, m_titleBorderGap)
#undef TQ_GSVS_ACCESSORS

ZcDbObjectId TqDbGeologySectionViewStyle::titleTextStyle() const {
    assertReadEnabled();
    return m_titleTextStyle;
}

void TqDbGeologySectionViewStyle::setTitleTextStyle(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_titleTextStyle = id;
}

CString TqDbGeologySectionViewStyle::titleContent() const {
    assertReadEnabled();
    return m_titleContent;
}

void TqDbGeologySectionViewStyle::setTitleContent(const CString& value) {
    assertWriteEnabled();
    m_titleContent = value;
}

// A const method can hand out a modifiable reference because the axis members are mutable. Only
// read access is checked here, and changes made through the reference pass no further check. The
// reference points into the style itself, so it must not outlive it.
TqDbGeologySectionViewStyle::Axe& TqDbGeologySectionViewStyle::axeLeft() const {
    assertReadEnabled();
    return m_axeLeft;
}

TqDbGeologySectionViewStyle::Axe& TqDbGeologySectionViewStyle::axeRight() const {
    assertReadEnabled();
    return m_axeRight;
}

TqDbGeologySectionViewStyle::Axe& TqDbGeologySectionViewStyle::axeTop() const {
    assertReadEnabled();
    return m_axeTop;
}

TqDbGeologySectionViewStyle::Axe& TqDbGeologySectionViewStyle::axeBottom() const {
    assertReadEnabled();
    return m_axeBottom;
}

// Gives null for an index outside the array, so callers of the named getters have to test the
// result. With only 20 components present, indices 0 to 19 work, while displayBottomAxeLine, index
// 20, returns null.
TqRsDisplayStyle* TqDbGeologySectionViewStyle::component(int index) const {
    assertReadEnabled();
    // A style read from a damaged drawing may lack a component.
    return index >= 0 && index < m_arrDisplayStyles2d.length() ? m_arrDisplayStyles2d[index]
                                                               : nullptr;
}

// Each getter is a fixed index into the component array, so it inherits the read check and the
// null result of component().
#define TQ_GSVS_COMPONENT(Name, index)                            \
    TqRsDisplayStyle* TqDbGeologySectionViewStyle::Name() const { \
        return component(index);                                  \
    }

TQ_GSVS_COMPONENT(displayTitleText, kTitleText)
TQ_GSVS_COMPONENT(displayTitleBorder, kTitleBorder)
TQ_GSVS_COMPONENT(displayLeftAxeLine, kLeftAxeLine)
TQ_GSVS_COMPONENT(displayLeftAxeTitle, kLeftAxeTitle)
TQ_GSVS_COMPONENT(displayLeftAxeMajorText, kLeftAxeMajorText)
TQ_GSVS_COMPONENT(displayLeftAxeMinorText, kLeftAxeMinorText)
TQ_GSVS_COMPONENT(displayLeftAxeMajorTick, kLeftAxeMajorTick)
TQ_GSVS_COMPONENT(displayLeftAxeMinorTick, kLeftAxeMinorTick)
TQ_GSVS_COMPONENT(displayRightAxeLine, kRightAxeLine)
TQ_GSVS_COMPONENT(displayRightAxeTitle, kRightAxeTitle)
TQ_GSVS_COMPONENT(displayRightAxeMajorText, kRightAxeMajorText)
TQ_GSVS_COMPONENT(displayRightAxeMinorText, kRightAxeMinorText)
TQ_GSVS_COMPONENT(displayRightAxeMajorTick, kRightAxeMajorTick)
TQ_GSVS_COMPONENT(displayRightAxeMinorTick, kRightAxeMinorTick)
TQ_GSVS_COMPONENT(displayTopAxeLine, kTopAxeLine)
TQ_GSVS_COMPONENT(displayTopAxeTitle, kTopAxeTitle)
TQ_GSVS_COMPONENT(displayTopAxeMajorText, kTopAxeMajorText)
TQ_GSVS_COMPONENT(displayTopAxeMinorText, kTopAxeMinorText)
TQ_GSVS_COMPONENT(displayTopAxeMajorTick, kTopAxeMajorTick)
TQ_GSVS_COMPONENT(displayTopAxeMinorTick, kTopAxeMinorTick)
TQ_GSVS_COMPONENT(displayBottomAxeLine, kBottomAxeLine)
TQ_GSVS_COMPONENT(displayBottomAxeTitle, kBottomAxeTitle)
TQ_GSVS_COMPONENT(displayBottomAxeMajorText, kBottomAxeMajorText)
TQ_GSVS_COMPONENT(displayBottomAxeMinorText, kBottomAxeMinorText)
TQ_GSVS_COMPONENT(displayBottomAxeMajorTick, kBottomAxeMajorTick)
TQ_GSVS_COMPONENT(displayBottomAxeMinorTick, kBottomAxeMinorTick)
TQ_GSVS_COMPONENT(displayFaultGrid, kFaultGrid)
#undef TQ_GSVS_COMPONENT

Zcad::ErrorStatus TqDbGeologySectionViewStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version follows the base class data and precedes this class's own, so the reader knows
    // the layout before it reaches the first field.
    if ((es = filer->writeItem(kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Stored as a hard pointer, which marks the text style as needed by this one and keeps it from
    // being purged.
    filer->writeHardPointerId(m_titleTextStyle);
    filer->writeDouble(m_titleTextHeight);
    filer->writeString(static_cast<const wchar_t*>(m_titleContent));
    // Both enums are stored as one byte, so their values must stay within 0 to 255. Renumbering
    // them would change the meaning of drawings already saved.
    filer->writeUInt8(static_cast<std::uint8_t>(m_titleLocation));
    filer->writeUInt8(static_cast<std::uint8_t>(m_titleAttachment));
    filer->writeDouble(m_titleOffsetX);
    filer->writeDouble(m_titleOffsetY);
    filer->writeDouble(m_titleBorderGap);
    filer->writeBool(m_reservedFlag);
    filer->writeDouble(m_reserved1);
    filer->writeDouble(m_reserved2);
    // The order left, right, top, bottom is part of the format; it matches the Side values, not
    // the order in which the members are declared. dwgInFields relies on it when it hands out its
    // array.
    for (const Axe* axe : {&m_axeLeft, &m_axeRight, &m_axeTop, &m_axeBottom}) writeAxe(filer, *axe);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologySectionViewStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Only layout 1 is read; with another version the members of this class stay unchanged. If
    // kCurrentVersionNumber were raised to 2 with this test left as is, newly saved records would
    // stop here and their settings would not be loaded.
    if (version != 1) return filer->filerStatus();
    // Read into a copy first, so that a broken record leaves the style as it was.
    ZcDbHardPointerId textStyle;
    std::uint8_t location = 0, attachment = 0;
    double height = 0.0, offsetX = 0.0, offsetY = 0.0, gap = 0.0, reserved1 = 0.0, reserved2 = 0.0;
    bool reservedFlag = false;
    CString content;
    // One temporary per axis, in file order. Each begins with the defaults of Axe, and its side is
    // then taken from the record.
    Axe axes[4];
    filer->readHardPointerId(&textStyle);
    filer->readDouble(&height);
    readText(filer, content);
    filer->readUInt8(&location);
    filer->readUInt8(&attachment);
    filer->readDouble(&offsetX);
    filer->readDouble(&offsetY);
    filer->readDouble(&gap);
    filer->readBool(&reservedFlag);
    filer->readDouble(&reserved1);
    filer->readDouble(&reserved2);
    for (Axe& axe : axes) readAxe(filer, axe);
    // The single reads above do not check their results, so this one test stands for all of them.
    // No member of this class may be assigned before it; the base class part has already been read
    // by then.
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_titleTextStyle = textStyle;
    m_titleTextHeight = height;
    m_titleContent = content;
    m_titleLocation = static_cast<TqSt::AnchorLocationType>(location);
    m_titleAttachment = static_cast<TqSt::TextAttachmentType>(attachment);
    m_titleOffsetX = offsetX;
    m_titleOffsetY = offsetY;
    m_titleBorderGap = gap;
    m_reservedFlag = reservedFlag;
    m_reserved1 = reserved1;
    m_reserved2 = reserved2;
    // Assigned by position in the record: 0 left, 1 right, 2 top, 3 bottom, the same sequence as
    // the loop in dwgOutFields. The stored side value does not decide which member an axis goes
    // to.
    m_axeLeft = axes[0];
    m_axeRight = axes[1];
    m_axeTop = axes[2];
    m_axeBottom = axes[3];
    return filer->filerStatus();
}
