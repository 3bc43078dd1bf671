/*
 * Keeps the settings that all borehole column styles share and draws the frame and title box
 * around a column's strip. The constructor builds three display components whose order the drawing
 * code relies on, and a concrete style adds its own behind them and enters its label layouts
 * through connectToLayout. While a title is drawn, drawColumnBorder puts the column and the style
 * into the static layout_data, and the value callback answers from there, since a plain function
 * pointer carries no object. Assignment empties the layout registry, so a concrete style has to
 * fill it again afterwards. The filing methods write and read one fixed sequence of fields behind
 * a version number.
 */
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyle.h"

#include <memory>

#include "../internal/tqgofiling.h"
#include "../internal/tqgosegments.h"
#include "tqgeologyobjects/tqdbgeologyboreholeview.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqgeologyobjects/tqgoobjectmanager.h"
#include "tqgeologyobjects/tqrsgeologyboreholeviewcolumn.h"
#include "tqstyles/tqrslabellayout.h"
#include "tqstyles/tqstcontent.h"
#include "tqstyles/tqstdraw.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqutilities/tqutcolors.h"
#include "tqutilities/tqutsymboltables.h"
#include "com/colevariant.h"
#include "zrx/db.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyBoreholeViewColumnStyle, L"TqDbObjectStyle", 0,
                     L"TQDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLE",
                     {TqGo::kModuleName, L"Базовый стиль колонки", TqGo::kFillerTabsBlank})

TqDbGeologyBoreholeViewColumnStyle::LayoutData TqDbGeologyBoreholeViewColumnStyle::layout_data;

namespace {

// connectToTitleData registers the values under these names and layout_FeatureGetValue compares
// against the same constants, so a value can't be offered under one spelling and looked up under
// another.
constexpr const wchar_t* kFeatureColumnType = L"Тип колонки";
constexpr const wchar_t* kFeatureColumnDescription = L"Описание колонки";
constexpr const wchar_t* kFeatureColumnStyle = L"Стиль колонки";
// The title text keeps this much of the column's width free.
constexpr double kTitleTextMargin = 4.0;

// Runs in the constructor's initialiser list, so the strip's labels and the title both start from
// this one lookup of the Standard text style.
ZcDbObjectId columnStyleStandardTextStyle() {
    ZcDbObjectId id;
    tqdbGetTextStyleIdFromString(L"Standard", id);
    return id;
}

}  // namespace

// m_titleTextStyle copies m_textStyle, which works only because the header declares m_textStyle
// first: members are initialised in the order of their declaration, not in the order of this list.
TqDbGeologyBoreholeViewColumnStyle::TqDbGeologyBoreholeViewColumnStyle()
    : m_textStyle(columnStyleStandardTextStyle()),
      m_titleTextStyle(m_textStyle),
      m_titleTextContent(L"Заголовок") {
    // The order here fixes the components' places: border of the strip at 0, border of the title
    // at 1, title text at 2, as kColumnBorder, kTitleBorder and kTitleText expect. A new entry put
    // between them would shift the later ones, and also the places of the components that concrete
    // styles append.
    const struct {
        const wchar_t* name;
        const wchar_t* colour;
    } components[] = {
        {L"Граница полоски", L"5"}, {L"Граница заголовка", L"5"}, {L"Текст заголовка", L"7"}};
    for (const auto& c : components) {
        auto* display = new TqRsDisplayStyle(CString(c.name), this, true, false);
        display->setColor(tqedStringToColor(CString(c.colour)));
        m_arrDisplayStyles2d.append(display);
    }
}

// Appends no components of its own; they come with the assignment. Adding the three defaults here
// as the other constructor does would be wasted work at best.
TqDbGeologyBoreholeViewColumnStyle::TqDbGeologyBoreholeViewColumnStyle(
    const TqDbGeologyBoreholeViewColumnStyle& other)
    : TqDbObjectStyle() {
    *this = other;
}

TqDbGeologyBoreholeViewColumnStyle& TqDbGeologyBoreholeViewColumnStyle::operator=(
    const TqDbGeologyBoreholeViewColumnStyle& other) {
    // Has to come before the registry is cleared below: assigning a style to itself would
    // otherwise lose its layouts.
    if (this == &other) return *this;
    assertWriteEnabled();
    TqDbObjectStyle::operator=(other);
    m_width = other.m_width;
    m_textStyle = other.m_textStyle;
    m_titleHeight = other.m_titleHeight;
    m_titleTextHeight = other.m_titleTextHeight;
    m_titleTextStyle = other.m_titleTextStyle;
    m_titleTextContent = other.m_titleTextContent;
    m_titleTextDirection = other.m_titleTextDirection;
    // The layouts belong to the concrete class, which enters its own again.
    m_layoutNames.setLogicalLength(0);
    // The pointers lead into layouts embedded in a concrete style, so the other's list is never
    // copied: it would point into the other object. Emptying both lists also keeps a layout from
    // being listed twice when the concrete class enters it again.
    m_layouts.setLogicalLength(0);
    return *this;
}

// drawColumnBorder leaves its style pointer in the shared layout_data after drawing. A style that
// goes away clears the record if it is the one named there, so that the callback doesn't reach a
// deleted style; a record set by another style is left alone.
TqDbGeologyBoreholeViewColumnStyle::~TqDbGeologyBoreholeViewColumnStyle() {
    if (layout_data.style == this) layout_data = LayoutData{};
}

double TqDbGeologyBoreholeViewColumnStyle::width() const {
    return m_width;
}

void TqDbGeologyBoreholeViewColumnStyle::setWidth(double width) {
    m_width = width;
}

ZcDbObjectId TqDbGeologyBoreholeViewColumnStyle::textStyle() const {
    return m_textStyle;
}

// Overwrites the text style of each registered layout. A layout entered later gets the same id
// from connectToLayout, so the order of the two calls doesn't matter.
void TqDbGeologyBoreholeViewColumnStyle::setTextStyle(const ZcDbObjectId& id) {
    m_textStyle = id;
    for (TqRsLabelLayout* layout : m_layouts) layout->textStyle() = id;
}

double TqDbGeologyBoreholeViewColumnStyle::titleHeight() const {
    return m_titleHeight;
}

void TqDbGeologyBoreholeViewColumnStyle::setTitleHeight(double height) {
    m_titleHeight = height;
}

double TqDbGeologyBoreholeViewColumnStyle::titleTextHeight() const {
    return m_titleTextHeight;
}

void TqDbGeologyBoreholeViewColumnStyle::setTitleTextHeight(double height) {
    m_titleTextHeight = height;
}

ZcDbObjectId TqDbGeologyBoreholeViewColumnStyle::titleTextStyle() const {
    return m_titleTextStyle;
}

void TqDbGeologyBoreholeViewColumnStyle::setTitleTextStyle(const ZcDbObjectId& id) {
    m_titleTextStyle = id;
}

CString TqDbGeologyBoreholeViewColumnStyle::titleTextContent() const {
    return m_titleTextContent;
}

void TqDbGeologyBoreholeViewColumnStyle::setTitleTextContent(const CString& content) {
    m_titleTextContent = content;
}

ZcGeVector3d TqDbGeologyBoreholeViewColumnStyle::titleTextDirection() const {
    return m_titleTextDirection;
}

void TqDbGeologyBoreholeViewColumnStyle::setTitleTextDirection(const ZcGeVector3d& direction) {
    m_titleTextDirection = direction;
}

int TqDbGeologyBoreholeViewColumnStyle::layoutCount() const {
    return m_layouts.length();
}

TqRsLabelLayout* TqDbGeologyBoreholeViewColumnStyle::layoutObjectAt(int index) const {
    return m_layouts[index];
}

CString TqDbGeologyBoreholeViewColumnStyle::layoutNameAt(int index) const {
    return m_layoutNames[index];
}

// Both lists grow together, so one index finds a layout and its name. The pointer is borrowed: the
// layout has to live as long as the style, which holds for a member of the concrete class.
void TqDbGeologyBoreholeViewColumnStyle::connectToLayout(TqRsLabelLayout* layout,
                                                         const CString& name) {
    m_layouts.append(layout);
    m_layoutNames.append(name);
    layout->useScale() = false;
    layout->setOwnerStyle(this);
    layout->textStyle() = m_textStyle;
}

// Only the upper end is checked, so the index must not be negative. Callers have to test the
// result for null before drawing with it.
TqRsDisplayStyle* TqDbGeologyBoreholeViewColumnStyle::component(int index) const {
    assertReadEnabled();
    return index < displayStyle2dCount() ? displayStyle2dAt(index) : nullptr;
}

TqRsDisplayStyle* TqDbGeologyBoreholeViewColumnStyle::displayColumnBorder() const {
    assertReadEnabled();
    return displayStyle2dAt(kColumnBorder);
}

TqRsDisplayStyle* TqDbGeologyBoreholeViewColumnStyle::displayTitleBorder() const {
    assertReadEnabled();
    return displayStyle2dAt(kTitleBorder);
}

TqRsDisplayStyle* TqDbGeologyBoreholeViewColumnStyle::displayTitleText() const {
    assertReadEnabled();
    return displayStyle2dAt(kTitleText);
}

// Starts from an empty set, so calling it twice on the same data doesn't double the values. It
// only names the values; their contents are fetched later through the callback, which needs
// layout_data filled by then.
void TqDbGeologyBoreholeViewColumnStyle::connectToTitleData(TqStFeatureData& data) {
    data.removeAll();
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    for (const wchar_t* name : {kFeatureColumnType, kFeatureColumnDescription, kFeatureColumnStyle})
        data.valueAppend(tqstDefaultValue(1, name, 0), 1, 0, 0);
}

// Leaves the value untouched when the column or style is missing or the name is unknown, and
// returns 1 in those cases too. The caller can't tell from the result whether something was filled
// in.
int TqDbGeologyBoreholeViewColumnStyle::layout_FeatureGetValue(const CString& name,
                                                               COleVariant& value,
                                                               const TqStValue*) {
    const LayoutData& data = layout_data;
    if (name == kFeatureColumnType) {
        if (data.column) value = data.column->typeString();
    } else if (name == kFeatureColumnDescription) {
        if (data.column) value = data.column->description();
    } else if (name == kFeatureColumnStyle) {
        if (data.style) value = data.style->name();
    }
    return 1;
}

// The corners span the strip alone; the title box is added on top of it. The marker and both
// arrays are the caller's and go to the recorder, so that the segments of several columns can run
// on in one sequence.
void TqDbGeologyBoreholeViewColumnStyle::drawColumnBorder(
    ZcGiWorldDraw* draw, TqDbGeologyBoreholeView* view, TqRsGeologyBoreholeViewColumn* column,
    const ZcGePoint2d& minCorner, const ZcGePoint2d& maxCorner, int& marker,
    ZcGePoint2dArray& starts, ZcGePoint2dArray& ends) {
    if (!draw || !isView2D(draw)) return;
    tqgo::SegmentRecorder record{draw, marker, starts, ends};
    TqRsDisplayStyle* strip = displayColumnBorder();
    if (strip && strip->visibleForDraw(view)) {
        strip->setSubEntityTraits(&draw->subEntityTraits(), view);
        record.frame(minCorner, maxCorner);
    }
    // The box shares the strip's top edge and side edges. A strip from (0, 0) to (20, 100) with a
    // title height of 30 gives a box from (0, 100) to (20, 130), and the text is centred at (10,
    // 115).
    const ZcGePoint2d a(minCorner.x, maxCorner.y);
    const ZcGePoint2d b(maxCorner.x, maxCorner.y + m_titleHeight);
    TqRsDisplayStyle* border = displayTitleBorder();
    if (border && border->visibleForDraw(view)) {
        border->setSubEntityTraits(&draw->subEntityTraits(), view);
        record.frame(a, b);
    }
    TqRsDisplayStyle* title = displayTitleText();
    // The title is the last piece, so a hidden one ends the method before a text object is made.
    if (!title || !title->visibleForDraw(view)) return;
    // A temporary entity that never enters the drawing's database; it is freed on return, after
    // tqstDrawMText has used it.
    auto text = std::make_unique<ZcDbMText>();
    text->setTextStyle(m_titleTextStyle);
    text->setTextHeight(m_titleTextHeight);
    text->setLocation(ZcGePoint3d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 0.0));
    text->setDirection(m_titleTextDirection);
    // The wrap width comes from the style's width, not from the corners passed in: the default
    // 20.0 leaves 16.0. A style narrower than the margin would give a negative number here.
    text->setWidth(m_width - kTitleTextMargin);
    text->setAttachment(ZcDbMText::kMiddleCenter);
    text->setContents(m_titleTextContent.GetString());
    title->setSubEntityTraits(&draw->subEntityTraits(), view);
    TqStFeatureData data;
    connectToTitleData(data);
    // Both fields must be set before tqstContentToDisplay resolves the title, because the callback
    // given to the data reads them.
    layout_data.column = column;
    layout_data.style = this;
    text->setContents(tqstContentToDisplay(m_titleTextContent, &data).GetString());
    tqstDrawMText(draw, text.get());
}

// With no entity using the style there is nothing to redraw, so the search for views is skipped.
void TqDbGeologyBoreholeViewColumnStyle::referenceUpdate() const {
    if (referenceCount() <= 0) return;
    tqgoUpdateObjects({TqGo::kObjectBoreholeView}, database());
}

// The common settings already have their defaults from the constructor and the member
// initialisers; concrete styles override this to fill their layouts.
void TqDbGeologyBoreholeViewColumnStyle::createDefault() {
    assertWriteEnabled();
}

// The order of the writes is the stored format and has to match dwgInFields item for item. A new
// field belongs at the end, with a higher version number that the reader tells apart. The text
// styles go out as hard pointers, which keeps them from being purged while this style refers to
// them.
Zcad::ErrorStatus TqDbGeologyBoreholeViewColumnStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeItem(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeDouble(m_width);
    filer->writeHardPointerId(ZcDbHardPointerId(m_textStyle));
    filer->writeDouble(m_titleHeight);
    filer->writeDouble(m_titleTextHeight);
    filer->writeHardPointerId(ZcDbHardPointerId(m_titleTextStyle));
    tqgo::writeText(filer, m_titleTextContent);
    filer->writeVector3d(m_titleTextDirection);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologyBoreholeViewColumnStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // For another version number the fields below keep the values they had and nothing more is
    // read at this level.
    if (version != 1) return filer->filerStatus();
    filer->readDouble(&m_width);
    tqgo::readHardId(filer, m_textStyle);
    filer->readDouble(&m_titleHeight);
    filer->readDouble(&m_titleTextHeight);
    tqgo::readHardId(filer, m_titleTextStyle);
    tqgo::readText(filer, m_titleTextContent);
    filer->readVector3d(&m_titleTextDirection);
    return filer->filerStatus();
}
