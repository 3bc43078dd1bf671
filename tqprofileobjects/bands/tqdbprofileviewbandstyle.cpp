/*
 * Holds the settings that band kinds have in common, files them by version, and draws a band's
 * frame and title column. The constructor creates the three display components in a fixed order,
 * and the drawing code finds them again by position. Derived kinds register label layouts in three
 * parallel arrays, which are then searched by draw-label mode. While a title is drawn, a static
 * callback answers its features from two file-level slots, so a band and style must be set there
 * first. Two range tests at the end tell whether a station falls within a band.
 */
#include "tqprofileobjects/tqdbprofileviewbandstyle.h"

#include <string>

#include "com/colevariant.h"
#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqagobjectmanager.h"
#include "tqbase/tqbsfiling.h"
#include "tqbase/tqbsfunctions.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "tqstyles/tqstbandframe.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqrslabellayout.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutcolors.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// The colour is kept as text because the constructor passes it through tqedStringToColor.
struct PvbsComponentRow {
    const wchar_t* name;
    const wchar_t* color;
};
// Row order is the component index: row 0 is fetched by displayBandBorder, row 1 by
// displayTitleBorder, row 2 by displayTitleText. The array size comes from kComponentCount, so
// raising that constant without adding a row still compiles but leaves a row with null pointers.
constexpr PvbsComponentRow kPvbsComponents[TqDbProfileViewBandStyle::kComponentCount] = {
    {L"Граница полоски", L"5"},
    {L"Граница заголовка", L"5"},
    {L"Текст заголовка", L"7"},
};

// The title features, in the order they are offered.
constexpr const wchar_t* kPvbsFeatureBandType = L"Тип полоски";
constexpr const wchar_t* kPvbsFeatureBandDescription = L"Описание полоски";
constexpr const wchar_t* kPvbsFeatureStyleName = L"Стиль полоски";

// The band and the style whose title is being substituted; set by
// drawBandBorder for the span of one title and cleared after it.
TqRsProfileViewBand* g_pvbsCurrentBand = nullptr;
const TqDbProfileViewBandStyle* g_pvbsCurrentStyle = nullptr;

// Fills both slots for its own lifetime and clears them on each way out of the scope. The
// destructor sets null rather than the earlier values, so guards must not be nested: the inner one
// would leave the outer one's title without a band or style.
struct PvbsSlotsGuard {
    PvbsSlotsGuard(TqRsProfileViewBand* band, const TqDbProfileViewBandStyle* style) {
        g_pvbsCurrentBand = band;
        g_pvbsCurrentStyle = style;
    }
    ~PvbsSlotsGuard() {
        g_pvbsCurrentBand = nullptr;
        g_pvbsCurrentStyle = nullptr;
    }
    // A copy would clear the slots when destroyed, while the first guard's title might still be
    // drawing.
    PvbsSlotsGuard(const PvbsSlotsGuard&) = delete;
    PvbsSlotsGuard& operator=(const PvbsSlotsGuard&) = delete;
};

// The lookup's result is not examined; if it sets no id, the caller gets the id as
// default-constructed.
ZcDbObjectId pvbsStandardTextStyle() {
    ZcDbObjectId id;
    tqdbGetTextStyleIdFromString(L"Standard", id);
    return id;
}

// The fields a record carries, read apart so that a failed read keeps the
// style as it was.
struct PvbsFiledFields {
    // Declaration order matters here: dwgInFields fills this struct with a positional initializer,
    // so a field added or moved must be added or moved there too.
    double height;
    ZcDbObjectId textStyle;
    double titleWidth;
    double titleOffset;
    double titleTextHeight;
    ZcDbObjectId titleTextStyle;
    CString titleTextContent;
    std::uint8_t titleTextAttachmentType;
    double titleTextOffset;
    std::int32_t drawLabelMode;
};

// Reads into a hard pointer id, the type the filer call takes, and hands it over only on success,
// so a failed read leaves the caller's id alone.
void pvbsReadId(ZcDbDwgFiler* filer, ZcDbObjectId& id) {
    ZcDbHardPointerId read;
    if (filer->readHardPointerId(&read) == Zcad::eOk) id = read;
}

// The same rule for text: the caller's string is replaced only after a successful read.
void pvbsReadText(ZcDbDwgFiler* filer, CString& text) {
    std::wstring read;
    if (filer->readString(read) == Zcad::eOk) text = CString(read.c_str());
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbProfileViewBandStyle, L"TqDbObjectStyle", 0, L"TQDBPROFILEVIEWBANDSTYLE",
                     {TqPf::kModuleName, L"Базовый стиль полоски", TqPf::kFillerTabsBlank})

TqDbProfileViewBandStyle::TqDbProfileViewBandStyle() {
    const ZcDbObjectId textStyle = pvbsStandardTextStyle();
    m_textStyle = textStyle;
    m_titleTextStyle = textStyle;
    m_titleTextContent = L"Заголовок";
    // Base construction comes before that of a derived kind, so these three rows always get
    // positions 0 to 2 and a kind's own components follow them.
    for (const PvbsComponentRow& row : kPvbsComponents) {
        auto* component = new TqRsDisplayStyle(CString(row.name), this, true, false);
        component->setColor(tqedStringToColor(CString(row.color)));
        m_arrDisplayStyles2d.append(component);
    }
}

// The base is default-constructed, not copied; the assignment then does all the copying. No
// components are created from the table here, since they arrive with the base class assignment.
TqDbProfileViewBandStyle::TqDbProfileViewBandStyle(const TqDbProfileViewBandStyle& other)
    : TqDbObjectStyle() {
    *this = other;
}

TqDbProfileViewBandStyle& TqDbProfileViewBandStyle::operator=(
    const TqDbProfileViewBandStyle& other) {
    // More than a shortcut: without it, assigning a style to itself would empty its own layout
    // registry below.
    if (this == &other) return *this;
    assertWriteEnabled();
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
    m_drawLabelMode = other.m_drawLabelMode;
    // The other's layouts are members of the other's kind.
    m_layoutNames.removeAll();
    m_layouts.removeAll();
    m_layoutModes.removeAll();
    return *this;
}

// The registry holds plain pointers and nothing here deletes them, so the layouts' lifetime stays
// with the kind that registered them.
TqDbProfileViewBandStyle::~TqDbProfileViewBandStyle() = default;

// The base has no layouts to build, so only the write check remains; the same goes for the mode
// hook below, as the three shared components do not depend on the mode.
void TqDbProfileViewBandStyle::createDefault() {
    assertWriteEnabled();
}

void TqDbProfileViewBandStyle::updateDisplayStyleForDrawLabelMode() {
    assertWriteEnabled();
}

// ---- Filing

Zcad::ErrorStatus TqDbProfileViewBandStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The order from here on must match dwgInFields. Version 1 covers the fields up to the title
    // text, version 2 added the attachment and text offset, version 3 the draw-label mode. A new
    // field goes at the end, with a higher kCurrentVersionNumber and its own version test in the
    // reader.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeDouble(m_height);
    filer->writeHardPointerId(m_textStyle);
    filer->writeDouble(m_titleWidth);
    filer->writeDouble(m_titleOffset);
    filer->writeDouble(m_titleTextHeight);
    filer->writeHardPointerId(m_titleTextStyle);
    filer->writeString(m_titleTextContent.GetString());
    filer->writeUInt8(m_titleTextAttachmentType);
    filer->writeDouble(m_titleTextOffset);
    filer->writeInt32(m_drawLabelMode);
    // Single writes are not checked; the filer's status after the last one stands for them all.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbProfileViewBandStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Starting from the current members means that a field absent from an older record keeps its
    // present value. A version 1 record, for example, leaves the attachment and the text offset as
    // they are.
    PvbsFiledFields f{
        m_height,          m_textStyle,      m_titleWidth,       m_titleOffset,
        m_titleTextHeight, m_titleTextStyle, m_titleTextContent, m_titleTextAttachmentType,
        m_titleTextOffset, m_drawLabelMode};
    if (version >= 1) {
        filer->readDouble(&f.height);
        pvbsReadId(filer, f.textStyle);
        filer->readDouble(&f.titleWidth);
        filer->readDouble(&f.titleOffset);
        filer->readDouble(&f.titleTextHeight);
        pvbsReadId(filer, f.titleTextStyle);
        pvbsReadText(filer, f.titleTextContent);
    }
    if (version >= 2) {
        filer->readUInt8(&f.titleTextAttachmentType);
        filer->readDouble(&f.titleTextOffset);
    }
    if (version >= 3) filer->readInt32(&f.drawLabelMode);
    // Records from before version 3 carry no mode and are taken as mode 1, which differs from the
    // mode 0 a newly built style starts with.
    if (version < 3) f.drawLabelMode = TqPf::kBandDrawLabelMode1;
    // Nothing read into f reaches the members until the filer reports success for the whole run of
    // reads.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    m_height = f.height;
    m_textStyle = f.textStyle;
    m_titleWidth = f.titleWidth;
    m_titleOffset = f.titleOffset;
    m_titleTextHeight = f.titleTextHeight;
    m_titleTextStyle = f.titleTextStyle;
    m_titleTextContent = f.titleTextContent;
    // An attachment no text has would misplace the title; the last good one stays.
    if (f.titleTextAttachmentType <= TqSt::kTextAttachmentBottomRight)
        m_titleTextAttachmentType = f.titleTextAttachmentType;
    m_titleTextOffset = f.titleTextOffset;
    m_drawLabelMode = static_cast<TqPf::ViewBandDrawLabelMode>(f.drawLabelMode);
    return es;
}

void TqDbProfileViewBandStyle::referenceUpdate() const {
    assertReadEnabled();
    // The update is asked for by object kind and database, not for single views, so a style that
    // nothing references skips the request.
    if (referenceCount() > 0)
        tqagObjectManager()->updateObjects(TqAg::kObjectProfileView, database());
}

// ---- Plain members

double TqDbProfileViewBandStyle::height() const {
    assertReadEnabled();
    return m_height;
}

void TqDbProfileViewBandStyle::setHeight(double height) {
    assertWriteEnabled();
    m_height = height;
}

ZcDbObjectId TqDbProfileViewBandStyle::textStyle() const {
    assertReadEnabled();
    return m_textStyle;
}

void TqDbProfileViewBandStyle::setTextStyle(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_textStyle = id;
    // Only layouts registered by now receive the style. layoutAppend does not pass it on, so a
    // layout added later must be given its text style by the kind.
    for (int i = 0; i < m_layouts.length(); ++i)
        if (m_layouts[i]) m_layouts[i]->textStyle() = id;
}

double TqDbProfileViewBandStyle::titleWidth() const {
    assertReadEnabled();
    return m_titleWidth;
}

void TqDbProfileViewBandStyle::setTitleWidth(double width) {
    assertWriteEnabled();
    m_titleWidth = width;
}

double TqDbProfileViewBandStyle::titleOffset() const {
    assertReadEnabled();
    return m_titleOffset;
}

void TqDbProfileViewBandStyle::setTitleOffset(double offset) {
    assertWriteEnabled();
    m_titleOffset = offset;
}

double TqDbProfileViewBandStyle::titleTextHeight() const {
    assertReadEnabled();
    return m_titleTextHeight;
}

void TqDbProfileViewBandStyle::setTitleTextHeight(double height) {
    assertWriteEnabled();
    m_titleTextHeight = height;
}

ZcDbObjectId TqDbProfileViewBandStyle::titleTextStyle() const {
    assertReadEnabled();
    return m_titleTextStyle;
}

void TqDbProfileViewBandStyle::setTitleTextStyle(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_titleTextStyle = id;
}

CString TqDbProfileViewBandStyle::titleTextContent() const {
    assertReadEnabled();
    return m_titleTextContent;
}

void TqDbProfileViewBandStyle::setTitleTextContent(const CString& content) {
    assertWriteEnabled();
    m_titleTextContent = content;
}

TqSt::TextAttachmentType TqDbProfileViewBandStyle::titleTextAttachmentType() const {
    assertReadEnabled();
    return static_cast<TqSt::TextAttachmentType>(m_titleTextAttachmentType);
}

void TqDbProfileViewBandStyle::setTitleTextAttachmentType(TqSt::TextAttachmentType type) {
    assertWriteEnabled();
    // The range is tested before the value is narrowed to a byte; otherwise 256 would be stored as
    // 0 and pass for a valid attachment.
    if (type < TqSt::kTextAttachmentTopLeft || type > TqSt::kTextAttachmentBottomRight) return;
    m_titleTextAttachmentType = static_cast<std::uint8_t>(type);
}

double TqDbProfileViewBandStyle::titleTextOffset() const {
    assertReadEnabled();
    return m_titleTextOffset;
}

void TqDbProfileViewBandStyle::setTitleTextOffset(double offset) {
    assertWriteEnabled();
    m_titleTextOffset = offset;
}

TqPf::ViewBandDrawLabelMode TqDbProfileViewBandStyle::drawLabelMode() const {
    assertReadEnabled();
    return m_drawLabelMode;
}

void TqDbProfileViewBandStyle::setDrawLabelMode(TqPf::ViewBandDrawLabelMode mode) {
    assertWriteEnabled();
    // The mode is stored before the virtual hook runs, so an override that calls drawLabelMode()
    // sees the new value.
    m_drawLabelMode = mode;
    updateDisplayStyleForDrawLabelMode();
}

TqRsDisplayStyle* TqDbProfileViewBandStyle::component(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_arrDisplayStyles2d.length() ? m_arrDisplayStyles2d[index]
                                                               : nullptr;
}

bool TqDbProfileViewBandStyle::shows(int index, TqDbProfileView* view) const {
    TqRsDisplayStyle* c = component(index);
    // A missing component counts as not shown, so callers need no null test of their own.
    return c && c->visibleForDraw(view);
}

TqRsDisplayStyle* TqDbProfileViewBandStyle::displayBandBorder() const {
    return component(0);
}

TqRsDisplayStyle* TqDbProfileViewBandStyle::displayTitleBorder() const {
    return component(1);
}

TqRsDisplayStyle* TqDbProfileViewBandStyle::displayTitleText() const {
    return component(2);
}

// ---- Layout registry

void TqDbProfileViewBandStyle::layoutAppend(TqRsLabelLayout* layout, const CString& name,
                                            TqPf::ViewBandDrawLabelMode mode) {
    assertWriteEnabled();
    // The three arrays are parallel: one position describes one layout. Append to or clear all of
    // them together, or registryIndex will pair a layout with the wrong name.
    m_layouts.append(layout);
    m_layoutNames.append(name);
    m_layoutModes.append(mode);
}

int TqDbProfileViewBandStyle::layoutCount(TqPf::ViewBandDrawLabelMode mode) const {
    assertReadEnabled();
    int count = 0;
    for (int i = 0; i < m_layoutModes.length(); ++i)
        if (m_layoutModes[i] == mode || m_layoutModes[i] == TqPf::kBandDrawLabelModeBoth) ++count;
    return count;
}

// The registry position of the index-th layout serving in `mode`, or -1.
int TqDbProfileViewBandStyle::registryIndex(int index, TqPf::ViewBandDrawLabelMode mode) const {
    if (index < 0) return -1;
    for (int i = 0; i < m_layoutModes.length(); ++i) {
        if (m_layoutModes[i] != mode && m_layoutModes[i] != TqPf::kBandDrawLabelModeBoth) continue;
        // The index counts down over matching layouts only. With registered modes 0, 2, 1, 0 and
        // mode 0 asked for, index 1 gives position 1 (the layout serving both) and index 2 gives
        // position 3, as position 2 is passed over.
        if (index-- == 0) return i;
    }
    return -1;
}

TqRsLabelLayout* TqDbProfileViewBandStyle::layoutObjectAt(int index,
                                                          TqPf::ViewBandDrawLabelMode mode) const {
    assertReadEnabled();
    const int at = registryIndex(index, mode);
    return at < 0 ? nullptr : m_layouts[at];
}

CString TqDbProfileViewBandStyle::layoutNameAt(int index, TqPf::ViewBandDrawLabelMode mode) const {
    assertReadEnabled();
    const int at = registryIndex(index, mode);
    return at < 0 ? CString() : m_layoutNames[at];
}

// ---- Drawing

TqStBandTitle TqDbProfileViewBandStyle::bandTitle() const {
    // Both titleTextLocation and drawBandBorder take their title from here, so the reported text
    // position and the drawn one rest on the same settings.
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

ZcGePoint2d TqDbProfileViewBandStyle::titleTextLocation(const ZcGePoint2d& lower,
                                                        const ZcGePoint2d& upper) const {
    assertReadEnabled();
    return tqstBandTitleTextLocation(bandTitle(), lower, upper);
}

void TqDbProfileViewBandStyle::drawBandBorder(ZcGiWorldDraw* draw, TqDbProfileView* view,
                                              TqRsProfileViewBand* band, const ZcGePoint2d& lower,
                                              const ZcGePoint2d& upper, int& marker,
                                              ZcArray<ZcGePoint2d>& markedSegmentStarts,
                                              ZcArray<ZcGePoint2d>& markedSegmentEnds) {
    assertReadEnabled();
    // Leaving here keeps the marker and both segment lists unchanged.
    if (!draw || !isView2D(draw)) return;
    const TqStBandTitle title = bandTitle();
    tqstDrawBandBorder(draw, view, displayBandBorder(), lower, upper, marker, markedSegmentStarts,
                       markedSegmentEnds);
    // The title box and text are not given the marker or the segment lists; only the frame above
    // uses them.
    tqstDrawBandTitleBox(draw, view, displayTitleBorder(), title, lower, upper);
    // Passed by address to the text drawing below, so it has to live until that call returns.
    TqStFeatureData data;
    connectToTitleData(data);
    // The slots serve only this one title.
    const PvbsSlotsGuard slots(band, this);
    tqstDrawBandTitleText(draw, view, displayTitleText(), title, lower, upper, m_titleTextContent,
                          &data);
}

// ---- Title features

void TqDbProfileViewBandStyle::connectToTitleData(TqStFeatureData& data) {
    data.clearData();
    // The callback is static and receives no band or style, which is why it depends on the
    // file-level slots.
    data.setFeatureGetValueFunc(&TqDbProfileViewBandStyle::layout_FeatureGetValue);
    for (const wchar_t* name :
         {kPvbsFeatureBandType, kPvbsFeatureBandDescription, kPvbsFeatureStyleName})
        data.valueAppend(tqstDefaultValue(1, name), 1, 0, 0);
}

int TqDbProfileViewBandStyle::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                     const TqStValue*) {
    // Names are compared with the same constants that connectToTitleData offers, so a feature
    // needs an entry in both places. With an empty slot or an unknown name the value is left
    // untouched, and the result is still 1.
    if (name == kPvbsFeatureBandType) {
        if (g_pvbsCurrentBand) value = g_pvbsCurrentBand->typeString();
    } else if (name == kPvbsFeatureBandDescription) {
        if (g_pvbsCurrentBand) value = g_pvbsCurrentBand->description();
    } else if (name == kPvbsFeatureStyleName) {
        if (g_pvbsCurrentStyle) value = g_pvbsCurrentStyle->name();
    }
    return 1;
}

// ---- Ranges

int TqDbProfileViewBandStyle::inRange(double x, double from, double to) {
    // Each end passes on a strict comparison or on equality within tolerance. For 100 to 200, x =
    // 150 gives 1, and so does an x that rounding has put just past 200. With the ends reversed,
    // 200 to 100, the same 150 fails both tests and gives 0.
    const bool aboveFrom = x > from || isEqual(x, from, ZcGeContext::gTol);
    const bool belowTo = x < to || isEqual(x, to, ZcGeContext::gTol);
    return aboveFrom && belowTo ? 1 : 0;
}

int TqDbProfileViewBandStyle::inRange(double x, TqRsProfileViewBand* band) {
    if (!band) return 0;
    TqDbProfileView* view = band->ownerProfileView();
    // A band outside a view has only its own range to go by.
    const double from =
        band->useStartStation() || !view ? band->startStation() : view->startStation();
    // Each end is chosen on its own. In a view from 0 to 300, a band using only its own start of
    // 50 is tested over 50 to 300.
    const double to = band->useEndStation() || !view ? band->endStation() : view->endStation();
    return inRange(x, from, to);
}
