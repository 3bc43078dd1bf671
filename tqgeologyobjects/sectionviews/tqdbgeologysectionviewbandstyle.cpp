/*
 * Keeps the settings shared by band styles, draws a band's frame and title, and registers the
 * label layouts of a concrete style. drawBandBorder draws the frame and title box, then stores the
 * band and the style in the static layout_data before drawing the title text, because the fields
 * in that text are answered by a static callback that reads only this data. The registered layouts
 * carry their own text style, so connecting a layout, setting the text style and loading each copy
 * m_textStyle into them. The layouts are held by pointer and are not deleted here.
 */
#include "tqgeologyobjects/tqdbgeologysectionviewbandstyle.h"

#include "../internal/tqgofiling.h"
#include "com/colevariant.h"
#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqgeologyobjects/tqgoobjectmanager.h"
#include "tqgeologyobjects/tqrsgeologysectionviewband.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqstyles/tqrslabellayout.h"
#include "tqstyles/tqstbandframe.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqutilities/tqutcolors.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/gi/zgiworlddraw.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologySectionViewBandStyle, L"TqDbObjectStyle", 0,
                     L"TQDBGEOLOGYSECTIONVIEWBANDSTYLE",
                     {TqGo::kModuleName, L"Базовый стиль полоски", TqGo::kFillerTabsBlank})

TqDbGeologySectionViewBandStyle::LayoutData TqDbGeologySectionViewBandStyle::layout_data;

namespace {

// Used both to register the fields and to recognise them in the callback, so the two sides cannot
// drift apart.
constexpr const wchar_t* kFeatureBandType = L"Тип полоски";
constexpr const wchar_t* kFeatureBandDescription = L"Описание полоски";
constexpr const wchar_t* kFeatureBandStyle = L"Стиль полоски";
// The text kind of the title's fields.
constexpr int kBandTextKind = 1;
// The title text stands in the middle of its box.
constexpr int kBandTitleMiddleCentre = 4;

// The id starts out null, so a lookup that writes nothing yields a null id.
ZcDbObjectId bandStyleStandardTextStyle() {
    ZcDbObjectId id;
    tqdbGetTextStyleIdFromString(L"Standard", id);
    return id;
}

}  // namespace

// m_titleTextStyle is initialised from m_textStyle, which works because m_textStyle is declared
// earlier in the class. Swapping the declarations would copy an id that is not yet set.
TqDbGeologySectionViewBandStyle::TqDbGeologySectionViewBandStyle()
    : m_textStyle(bandStyleStandardTextStyle()),
      m_titleTextStyle(m_textStyle),
      m_titleTextContent(L"Заголовок") {
    // The order must follow kBandBorder, kTitleBorder and kTitleText (0, 1, 2), since the display
    // accessors find a component by its place in the list.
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

TqDbGeologySectionViewBandStyle::TqDbGeologySectionViewBandStyle(
    const TqDbGeologySectionViewBandStyle& other)
    : TqDbObjectStyle() {
    *this = other;
}

TqDbGeologySectionViewBandStyle& TqDbGeologySectionViewBandStyle::operator=(
    const TqDbGeologySectionViewBandStyle& other) {
    if (this == &other) return *this;
    // Checked after the self test, so assigning a style to itself needs no write access.
    assertWriteEnabled();
    TqDbObjectStyle::operator=(other);
    m_height = other.m_height;
    m_textStyle = other.m_textStyle;
    m_titleWidth = other.m_titleWidth;
    m_titleOffset = other.m_titleOffset;
    m_titleTextHeight = other.m_titleTextHeight;
    m_titleTextStyle = other.m_titleTextStyle;
    m_titleTextContent = other.m_titleTextContent;
    // The layouts belong to the concrete class, which enters its own again.
    m_layoutNames.setLogicalLength(0);
    // Both arrays are emptied together because a name and its layout share an index. Only the
    // pointers are dropped; no layout is deleted. A concrete style has to call connectToLayout
    // again after this assignment, and its layouts then pick up the text style copied above.
    m_layouts.setLogicalLength(0);
    return *this;
}

TqDbGeologySectionViewBandStyle::~TqDbGeologySectionViewBandStyle() {
    // The static data outlives any style, so a style that was the last to draw a title removes
    // itself, and the band with it, rather than leave a dangling pointer.
    if (layout_data.style == this) layout_data = LayoutData{};
}

double TqDbGeologySectionViewBandStyle::height() const {
    assertReadEnabled();
    return m_height;
}

// The value is stored as given, with no range check. It reaches the title as the band height,
// while the frame is drawn from the corners passed to drawBandBorder.
void TqDbGeologySectionViewBandStyle::setHeight(double height) {
    assertWriteEnabled();
    m_height = height;
}

ZcDbObjectId TqDbGeologySectionViewBandStyle::textStyle() const {
    assertReadEnabled();
    return m_textStyle;
}

void TqDbGeologySectionViewBandStyle::setTextStyle(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_textStyle = id;
    // The layouts hold copies of the id, not a link to m_textStyle, so each one must be told of
    // the change.
    for (TqRsLabelLayout* layout : m_layouts) layout->textStyle() = id;
}

double TqDbGeologySectionViewBandStyle::titleWidth() const {
    assertReadEnabled();
    return m_titleWidth;
}

void TqDbGeologySectionViewBandStyle::setTitleWidth(double width) {
    assertWriteEnabled();
    m_titleWidth = width;
}

double TqDbGeologySectionViewBandStyle::titleOffset() const {
    assertReadEnabled();
    return m_titleOffset;
}

void TqDbGeologySectionViewBandStyle::setTitleOffset(double offset) {
    assertWriteEnabled();
    m_titleOffset = offset;
}

double TqDbGeologySectionViewBandStyle::titleTextHeight() const {
    assertReadEnabled();
    return m_titleTextHeight;
}

void TqDbGeologySectionViewBandStyle::setTitleTextHeight(double height) {
    assertWriteEnabled();
    m_titleTextHeight = height;
}

ZcDbObjectId TqDbGeologySectionViewBandStyle::titleTextStyle() const {
    assertReadEnabled();
    return m_titleTextStyle;
}

// Affects the title alone; unlike setTextStyle it does not touch the registered layouts.
void TqDbGeologySectionViewBandStyle::setTitleTextStyle(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_titleTextStyle = id;
}

CString TqDbGeologySectionViewBandStyle::titleTextContent() const {
    assertReadEnabled();
    return m_titleTextContent;
}

void TqDbGeologySectionViewBandStyle::setTitleTextContent(const CString& content) {
    assertWriteEnabled();
    m_titleTextContent = content;
}

int TqDbGeologySectionViewBandStyle::layoutCount() const {
    return m_layouts.length();
}

TqRsLabelLayout* TqDbGeologySectionViewBandStyle::layoutObjectAt(int index) const {
    // An index outside the registry answers null, so a loop up to layoutCount() - 1 is the only
    // range that yields layouts.
    return index >= 0 && index < m_layouts.length() ? m_layouts[index] : nullptr;
}

CString TqDbGeologySectionViewBandStyle::layoutNameAt(int index) const {
    return index >= 0 && index < m_layoutNames.length() ? m_layoutNames[index] : CString();
}

// The layout must not be null and must stay alive while it is registered, as only its address is
// kept. Copying the current text style here means a layout connected after setTextStyle ends up
// the same as one connected before it.
void TqDbGeologySectionViewBandStyle::connectToLayout(TqRsLabelLayout* layout,
                                                      const CString& name) {
    m_layouts.append(layout);
    m_layoutNames.append(name);
    layout->useScale() = false;
    layout->setOwnerStyle(this);
    layout->textStyle() = m_textStyle;
}

TqRsDisplayStyle* TqDbGeologySectionViewBandStyle::displayBandBorder() const {
    // Guards against a component list shorter than expected. With two components, displayTitleText
    // tests 2 < 2 and answers null, while both borders are still found.
    return kBandBorder < displayStyle2dCount() ? displayStyle2dAt(kBandBorder) : nullptr;
}

TqRsDisplayStyle* TqDbGeologySectionViewBandStyle::displayTitleBorder() const {
    return kTitleBorder < displayStyle2dCount() ? displayStyle2dAt(kTitleBorder) : nullptr;
}

TqRsDisplayStyle* TqDbGeologySectionViewBandStyle::displayTitleText() const {
    return kTitleText < displayStyle2dCount() ? displayStyle2dAt(kTitleText) : nullptr;
}

void TqDbGeologySectionViewBandStyle::connectToTitleData(TqStFeatureData& data) {
    // Clearing first lets the same data object be connected again without doubling its fields.
    data.removeAll();
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    for (const wchar_t* name : {kFeatureBandType, kFeatureBandDescription, kFeatureBandStyle})
        data.valueAppend(tqstDefaultValue(kBandTextKind, name), 1, 0, 0);
}

// Static because it is handed over as a plain function pointer, so the band and style come from
// layout_data. An unknown name, or a null pointer for the requested field, leaves the value
// untouched; the result is 1 in either case.
int TqDbGeologySectionViewBandStyle::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                            const TqStValue*) {
    const LayoutData& data = layout_data;
    if (name == kFeatureBandType) {
        if (data.band) value = data.band->typeString();
    } else if (name == kFeatureBandDescription) {
        if (data.band) value = data.band->description();
    } else if (name == kFeatureBandStyle) {
        if (data.style) value = data.style->name();
    }
    return 1;
}

// The corners, marker and segment arrays come from the caller. marker, starts and ends are
// references, so what the frame adds to them carries over to whatever is drawn next.
void TqDbGeologySectionViewBandStyle::drawBandBorder(
    ZcGiWorldDraw* draw, TqDbGeologySectionView* view, TqRsGeologySectionViewBand* band,
    const ZcGePoint2d& lower, const ZcGePoint2d& upper, int& marker, ZcGePoint2dArray& starts,
    ZcGePoint2dArray& ends) {
    assertReadEnabled();
    // Other view kinds leave here, before the marker, the segment arrays or layout_data can
    // change.
    if (!draw || !isView2D(draw)) return;
    tqstDrawBandBorder(draw, view, displayBandBorder(), lower, upper, marker, starts, ends);
    // The title is no segment of the view: it takes no marker.
    draw->subEntityTraits().setSelectionMarker(0);
    // The title is described by a local structure filled from the members on each draw, so changed
    // settings take effect with the next drawing.
    TqStBandTitle title;
    title.bandHeight = m_height;
    title.width = m_titleWidth;
    title.offset = m_titleOffset;
    title.textHeight = m_titleTextHeight;
    title.textStyle = m_titleTextStyle;
    title.attachment = kBandTitleMiddleCentre;
    tqstDrawBandTitleBox(draw, view, displayTitleBorder(), title, lower, upper);
    // Must precede the text drawing: the callback has no access to this method's arguments and
    // would otherwise answer for the band or style drawn before.
    layout_data.band = band;
    layout_data.style = this;
    TqStFeatureData data;
    connectToTitleData(data);
    tqstDrawBandTitleText(draw, view, displayTitleText(), title, lower, upper, m_titleTextContent,
                          &data);
}

// A style without references triggers no redraw. Otherwise the update covers section views as a
// kind in this style's database, not just the ones using the style.
void TqDbGeologySectionViewBandStyle::referenceUpdate() const {
    if (referenceCount() <= 0) return;
    tqgoUpdateObjects({TqGo::kObjectSectionView}, database());
}

// The defaults already come from the member initialisers and the constructor, so the base only
// checks for write access; concrete styles can override it.
void TqDbGeologySectionViewBandStyle::createDefault() {
    assertWriteEnabled();
}

Zcad::ErrorStatus TqDbGeologySectionViewBandStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeDouble(m_height);
    // Written as hard pointers, which make the text style a required reference and keep it from
    // being purged while this style uses it.
    filer->writeHardPointerId(ZcDbHardPointerId(m_textStyle));
    filer->writeDouble(m_titleWidth);
    filer->writeDouble(m_titleOffset);
    filer->writeDouble(m_titleTextHeight);
    filer->writeHardPointerId(ZcDbHardPointerId(m_titleTextStyle));
    tqgo::writeText(filer, m_titleTextContent);
    // The registered layouts are not part of this record; it ends with the title text.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologySectionViewBandStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer);
    // The base part is read straight into the object, so the reading aside below protects only the
    // fields of this class.
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    if (version != 1) return filer->filerStatus();
    // Read aside: a damaged record leaves the style as it was.
    double height = 0.0, width = 0.0, offset = 0.0, textHeight = 0.0;
    ZcDbObjectId textStyle, titleTextStyle;
    CString content;
    filer->readDouble(&height);
    tqgo::readHardId(filer, textStyle);
    filer->readDouble(&width);
    filer->readDouble(&offset);
    filer->readDouble(&textHeight);
    tqgo::readHardId(filer, titleTextStyle);
    tqgo::readText(filer, content);
    // One check covers all the reads above, and no member of this class has been changed up to
    // this point.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    m_height = height;
    m_textStyle = textStyle;
    // Layouts are connected with the text style of that moment, so they need the loaded id just as
    // they do in setTextStyle.
    for (TqRsLabelLayout* layout : m_layouts) layout->textStyle() = textStyle;
    m_titleWidth = width;
    m_titleOffset = offset;
    m_titleTextHeight = textHeight;
    m_titleTextStyle = titleTextStyle;
    m_titleTextContent = content;
    return Zcad::eOk;
}
