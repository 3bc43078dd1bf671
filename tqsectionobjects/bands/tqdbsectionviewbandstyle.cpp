/*
 * Holds the look of a section view band: its height, its title's size, text and placement, and the
 * display components for borders and title text. For drawing, the title fields are packed into one
 * record and passed to shared band functions, which draw the border, the title box and then the
 * text. Values inside the title text come from a static callback that reads a module-wide record,
 * filled only while that text is drawn. Label layouts are entered through layoutRegister, which
 * ties them to this style and its text style. Filing is versioned, and fields are only taken over
 * once the whole record has been read.
 */
#include "tqsectionobjects/tqdbsectionviewbandstyle.h"

#include <string>

#include "com/colevariant.h"
#include "../internal/tqscfieldaccessors.h"
#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqagobjectmanager.h"
#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqrssectionviewband.h"
#include "tqsectionobjects/tqscglobals.h"
#include "tqstyles/tqrslabellayout.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutcolors.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbdwgfiler.h"

TQBS_DEFINE_RX_CLASS(TqDbSectionViewBandStyle, L"TqDbObjectStyle", 0, L"TQDBSECTIONVIEWBANDSTYLE",
                     {TqSc::kModuleName, L"Базовый стиль полоски", TqSc::kFillerTabsBlank})

namespace {

// Name and colour of one display component; the colour is text that tqedStringToColor turns into a
// colour.
struct SvbsComponentRow {
    const wchar_t* name;
    const wchar_t* color;
};
// Row order is the component index: displayBandBorder() takes 0, displayTitleBorder() 1 and
// displayTitleText() 2. Reordering the rows would swap the looks of these parts.
constexpr SvbsComponentRow kSvbsComponents[TqDbSectionViewBandStyle::kComponentCount] = {
    {L"Граница полоски", L"5"},
    {L"Граница заголовка", L"5"},
    {L"Текст заголовка", L"7"},
};

// The title's values, in the order they are offered.
constexpr const wchar_t* kSvbsFeatureBandType = L"Тип полоски";
constexpr const wchar_t* kSvbsFeatureBandDescription = L"Описание полоски";
constexpr const wchar_t* kSvbsFeatureStyleName = L"Стиль полоски";

// The module-wide record the title's value callback reads: the band and the
// style whose title is being drawn, set for the span of one title.
struct SvbsLayoutData {
    TqRsSectionViewBand* band = nullptr;
    // Used for the style's name only, so the title shows the name of the style that is drawing.
    const TqDbSectionViewBandStyle* style = nullptr;
};
// The value callback is a plain function pointer without a context argument, so the band and style
// reach it through this record. There is one slot, for one title at a time.
SvbsLayoutData layout_data;

// Fills the record on construction and empties it on every way out, so no pointer to a band
// outlives the drawing of its title. Scopes must not be nested: the inner one's end empties the
// record instead of restoring the outer values. Copying is barred because a copy's destructor
// would empty it early.
struct SvbsLayoutDataScope {
    SvbsLayoutDataScope(TqRsSectionViewBand* band, const TqDbSectionViewBandStyle* style) {
        layout_data = {band, style};
    }
    ~SvbsLayoutDataScope() { layout_data = {}; }
    SvbsLayoutDataScope(const SvbsLayoutDataScope&) = delete;
    SvbsLayoutDataScope& operator=(const SvbsLayoutDataScope&) = delete;
};

ZcDbObjectId svbsStandardTextStyle() {
    ZcDbObjectId id;
    tqdbGetTextStyleIdFromString(L"Standard", id);
    return id;
}

// Reads into a temporary, so a failed read leaves the caller's id, and with it the default, in
// place.
void svbsReadId(ZcDbDwgFiler* filer, ZcDbObjectId& id) {
    ZcDbHardPointerId read;
    if (filer->readHardPointerId(&read) == Zcad::eOk) id = read;
}

// Like svbsReadId, keeps the caller's text when the read fails.
void svbsReadText(ZcDbDwgFiler* filer, CString& text) {
    std::wstring read;
    if (filer->readString(read) == Zcad::eOk) text = CString(read.c_str());
}

}  // namespace

TqDbSectionViewBandStyle::TqDbSectionViewBandStyle() {
    // One lookup serves both text styles, so they start out equal and can be changed apart later.
    const ZcDbObjectId textStyle = svbsStandardTextStyle();
    m_textStyle = textStyle;
    m_titleTextStyle = textStyle;
    m_titleTextContent = L"Заголовок";
    for (const SvbsComponentRow& row : kSvbsComponents) {
        // Components are found by position, so these must go in first and in table order; those of
        // a derived style can only follow them.
        auto* component = new TqRsDisplayStyle(CString(row.name), this, true, false);
        component->setColor(tqedStringToColor(CString(row.color)));
        m_arrDisplayStyles2d.append(component);
    }
}

TqDbSectionViewBandStyle::TqDbSectionViewBandStyle(const TqDbSectionViewBandStyle& other)
    : TqDbObjectStyle() {
    *this = other;
}

TqDbSectionViewBandStyle& TqDbSectionViewBandStyle::operator=(
    const TqDbSectionViewBandStyle& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbObjectStyle::operator=(other);
    m_height = other.m_height;
    m_textStyle = other.m_textStyle;
    m_titleWidth = other.m_titleWidth;
    m_titleOffset = other.m_titleOffset;
    m_titleTextHeight = other.m_titleTextHeight;
    m_titleTextStyle = other.m_titleTextStyle;
    m_titleTextContent = other.m_titleTextContent;
    m_titleTextAttachmentType = other.m_titleTextAttachmentType;
    m_titleTextOffset = other.m_titleTextOffset;
    // The other's layouts are members of the other's kind.
    m_layoutNames.removeAll();
    // The register is empty after an assignment: layoutCount() gives 0 until layoutRegister runs
    // again for this object's own layouts.
    m_layouts.removeAll();
    return *this;
}

TqDbSectionViewBandStyle::~TqDbSectionViewBandStyle() = default;

void TqDbSectionViewBandStyle::createDefault() {
    // Nothing is set here; the constructor has already given the text styles, the title text and
    // the components.
    assertWriteEnabled();
}

void TqDbSectionViewBandStyle::referenceUpdate() const {
    assertReadEnabled();
    // A style nobody refers to changes no drawing, so the update is skipped. Otherwise the request
    // names an object kind and a database, not this style, and so is not limited to the views that
    // use it.
    if (referenceCount() <= 0) return;
    if (TqAgObjectManager* manager = tqagObjectManager())
        manager->updateObjects(TqAg::kObjectSectionView, database());
}

// ---- Filing

Zcad::ErrorStatus TqDbSectionViewBandStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    // Field order must match dwgInFields. The attachment and the text offset stand last because
    // version 1 records end at the title text; a further field belongs after them, under a higher
    // version number.
    assertReadEnabled();
    if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer); es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeDouble(m_height);
    // Written as a hard pointer, so the text style cannot be purged while this style refers to it.
    filer->writeHardPointerId(m_textStyle);
    filer->writeDouble(m_titleWidth);
    filer->writeDouble(m_titleOffset);
    filer->writeDouble(m_titleTextHeight);
    filer->writeHardPointerId(m_titleTextStyle);
    filer->writeString(m_titleTextContent.GetString());
    filer->writeUInt8(m_titleTextAttachmentType);
    filer->writeDouble(m_titleTextOffset);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSectionViewBandStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer); es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    // Read apart, so that a damaged record keeps the style as it was.
    double height = m_height, titleWidth = m_titleWidth, titleOffset = m_titleOffset;
    // The locals start from the current members, so a field the record lacks keeps its present
    // value. A version 1 record, for example, replaces everything up to the title text and leaves
    // attachment and text offset alone.
    double titleTextHeight = m_titleTextHeight, titleTextOffset = m_titleTextOffset;
    ZcDbObjectId textStyle = m_textStyle, titleTextStyle = m_titleTextStyle;
    CString content = m_titleTextContent;
    std::uint8_t attachment = m_titleTextAttachmentType;
    if (version >= 1) {
        filer->readDouble(&height);
        svbsReadId(filer, textStyle);
        filer->readDouble(&titleWidth);
        filer->readDouble(&titleOffset);
        filer->readDouble(&titleTextHeight);
        svbsReadId(filer, titleTextStyle);
        svbsReadText(filer, content);
    }
    // The version tests add up: a version 2 record passes through both blocks, in the order the
    // fields were written.
    if (version >= 2) {
        filer->readUInt8(&attachment);
        filer->readDouble(&titleTextOffset);
    }
    // Single reads above go unchecked because this one test covers them all; up to here no member
    // of this class has changed.
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    m_height = height;
    m_textStyle = textStyle;
    m_titleWidth = titleWidth;
    m_titleOffset = titleOffset;
    m_titleTextHeight = titleTextHeight;
    m_titleTextStyle = titleTextStyle;
    m_titleTextContent = content;
    // An attachment no text has would misplace the title; the last good one stays.
    if (attachment <= TqSt::kTextAttachmentBottomRight) m_titleTextAttachmentType = attachment;
    m_titleTextOffset = titleTextOffset;
    return Zcad::eOk;
}

// ---- Plain members

TQSC_FIELD_ACCESSORS(TqDbSectionViewBandStyle, double, double, height, setHeight, m_height)
TQSC_FIELD_GETTER(TqDbSectionViewBandStyle, ZcDbObjectId, textStyle, m_textStyle)
TQSC_FIELD_ACCESSORS(TqDbSectionViewBandStyle, double, double, titleWidth, setTitleWidth,
                     m_titleWidth)
TQSC_FIELD_ACCESSORS(TqDbSectionViewBandStyle, double, double, titleOffset, setTitleOffset,
                     m_titleOffset)
TQSC_FIELD_ACCESSORS(TqDbSectionViewBandStyle, double, double, titleTextHeight, setTitleTextHeight,
                     m_titleTextHeight)
TQSC_FIELD_ACCESSORS(TqDbSectionViewBandStyle, ZcDbObjectId, const ZcDbObjectId&, titleTextStyle,
                     setTitleTextStyle, m_titleTextStyle)
TQSC_FIELD_ACCESSORS(TqDbSectionViewBandStyle, CString, const CString&, titleTextContent,
                     setTitleTextContent, m_titleTextContent)
TQSC_FIELD_ACCESSORS(TqDbSectionViewBandStyle, double, double, titleTextOffset, setTitleTextOffset,
                     m_titleTextOffset)

void TqDbSectionViewBandStyle::setTextStyle(const ZcDbObjectId& id) {
    // Written out rather than made by the accessor macro because each registered layout holds its
    // own text style, which has to follow the change.
    assertWriteEnabled();
    m_textStyle = id;
    for (int i = 0; i < m_layouts.length(); ++i)
        if (m_layouts[i]) m_layouts[i]->textStyle() = id;
}

TqSt::TextAttachmentType TqDbSectionViewBandStyle::titleTextAttachmentType() const {
    assertReadEnabled();
    return static_cast<TqSt::TextAttachmentType>(m_titleTextAttachmentType);
}

void TqDbSectionViewBandStyle::setTitleTextAttachmentType(TqSt::TextAttachmentType type) {
    assertWriteEnabled();
    // A value outside the range is dropped without notice and the present attachment stays.
    // Reading a record applies the upper limit as well.
    if (type < TqSt::kTextAttachmentTopLeft || type > TqSt::kTextAttachmentBottomRight) return;
    m_titleTextAttachmentType = static_cast<std::uint8_t>(type);
}

// Gives null for an index outside the list, so the three named getters below can return null too.
TqRsDisplayStyle* TqDbSectionViewBandStyle::component(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_arrDisplayStyles2d.length() ? m_arrDisplayStyles2d[index]
                                                               : nullptr;
}

TqRsDisplayStyle* TqDbSectionViewBandStyle::displayBandBorder() const {
    return component(0);
}

TqRsDisplayStyle* TqDbSectionViewBandStyle::displayTitleBorder() const {
    return component(1);
}

TqRsDisplayStyle* TqDbSectionViewBandStyle::displayTitleText() const {
    return component(2);
}

// ---- Layout register

void TqDbSectionViewBandStyle::layoutRegister(TqRsLabelLayout* layout, const CString& name,
                                              TqStFeatureData::LocationFunc location,
                                              TqStFeatureData::ValueFunc value,
                                              std::initializer_list<LayoutValue> values,
                                              std::initializer_list<LayoutLocation> locations) {
    // A null layout is ignored before either list grows. Layout and name are always appended
    // together, so one index serves layoutObjectAt and layoutNameAt alike.
    if (!layout) return;
    // Only the pointer is kept: the layout must live as long as it is registered, and the
    // destructor here does not free it.
    m_layouts.append(layout);
    m_layoutNames.append(name);
    layout->useScale() = false;
    layout->setOwnerStyle(this);
    // The layout takes the text style as it is now; later changes reach it through setTextStyle.
    layout->textStyle() = m_textStyle;
    TqStFeatureData& data = layout->featureData();
    // Emptied first, so values and locations left from an earlier setup are not offered twice.
    data.removeAll();
    data.setFeatureGetLocationFunc(location);
    data.setFeatureGetValueFunc(value);
    for (const LayoutValue& v : values) data.valueAppend(tqstDefaultValue(v.type, v.name), 1, 0, 0);
    for (const LayoutLocation& l : locations) data.locationAppend(l.caption, l.number, false);
}

int TqDbSectionViewBandStyle::layoutCount() const {
    assertReadEnabled();
    return m_layouts.length();
}

TqRsLabelLayout* TqDbSectionViewBandStyle::layoutObjectAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_layouts.length() ? m_layouts[index] : nullptr;
}

// Gives an empty name for an index outside the list, where layoutObjectAt gives null.
CString TqDbSectionViewBandStyle::layoutNameAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_layoutNames.length() ? m_layoutNames[index] : CString();
}

// ---- Drawing

TqStBandTitle TqDbSectionViewBandStyle::bandTitle() const {
    // Makes no read check of its own; titleTextLocation and drawBandBorder check before calling
    // it. The title's text is not part of the record and is passed separately.
    TqStBandTitle title;
    title.bandHeight = m_height;
    title.width = m_titleWidth;
    title.offset = m_titleOffset;
    title.textHeight = m_titleTextHeight;
    title.textOffset = m_titleTextOffset;
    title.textStyle = m_titleTextStyle;
    title.attachment = m_titleTextAttachmentType;
    return title;
}

ZcGePoint2d TqDbSectionViewBandStyle::titleTextLocation(const ZcGePoint2d& lower,
                                                        const ZcGePoint2d& upper) const {
    assertReadEnabled();
    // Uses the same record as drawBandBorder, so the point follows the same title settings as the
    // drawn text.
    return tqstBandTitleTextLocation(bandTitle(), lower, upper);
}

// Draws in 2D views only. `marker`, `starts` and `ends` are passed by reference to the border
// function; when nothing is drawn they come back unchanged.
void TqDbSectionViewBandStyle::drawBandBorder(ZcGiWorldDraw* draw, TqDbSectionView* view,
                                              TqRsSectionViewBand* band, const ZcGePoint2d& lower,
                                              const ZcGePoint2d& upper, int& marker,
                                              ZcArray<ZcGePoint2d>& starts,
                                              ZcArray<ZcGePoint2d>& ends) {
    assertReadEnabled();
    // The null test must come first, since isView2D is given the pointer.
    if (!draw || !isView2D(draw)) return;
    const TqStBandTitle title = bandTitle();
    tqstDrawBandBorder(draw, view, displayBandBorder(), lower, upper, marker, starts, ends);
    tqstDrawBandTitleBox(draw, view, displayTitleBorder(), title, lower, upper);
    TqStFeatureData data;
    connectToTitleData(data);
    // Has to stay in force until the text below is drawn, because the callback reads the band and
    // style from it. The components' borders above need no such record.
    const SvbsLayoutDataScope scope(band, this);
    tqstDrawBandTitleText(draw, view, displayTitleText(), title, lower, upper, m_titleTextContent,
                          &data);
}

// ---- Title values

void TqDbSectionViewBandStyle::connectToTitleData(TqStFeatureData& data) {
    // Clears the data before filling it, so connecting the same data again does not double the
    // three values. No location function is set, as the title offers values only.
    data.removeAll();
    data.setFeatureGetValueFunc(&TqDbSectionViewBandStyle::layout_FeatureGetValue);
    for (const wchar_t* name :
         {kSvbsFeatureBandType, kSvbsFeatureBandDescription, kSvbsFeatureStyleName})
        data.valueAppend(tqstDefaultValue(1, name), 1, 0, 0);
}

// Matches the name against the same constants connectToTitleData offers, so both sides agree on
// spelling. A new title value needs an entry there and a branch here.
int TqDbSectionViewBandStyle::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                     const TqStValue*) {
    if (name == kSvbsFeatureBandType) {
        // Outside a title's drawing the record is empty; the value then stays as the caller passed
        // it.
        if (layout_data.band) value = layout_data.band->typeString();
    } else if (name == kSvbsFeatureBandDescription) {
        if (layout_data.band) value = layout_data.band->description();
    } else if (name == kSvbsFeatureStyleName) {
        if (layout_data.style) value = layout_data.style->name();
    }
    // The answer is 1 even for an unknown name or an empty record, so it does not tell whether a
    // value was set.
    return 1;
}
