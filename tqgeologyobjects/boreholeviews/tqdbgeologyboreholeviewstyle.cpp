/*
 * Draws the title of a borehole column view and files the settings behind it. drawTitle brings the
 * parts together: it opens the borehole, turns the stored content with its fields into text, draws
 * that text at an offset from a point of the view and frames it with four lines. Field values come
 * from a static callback that has no object of its own to ask, so the view and borehole of the
 * title being drawn stand in the static layout_data for the length of one drawTitle call.
 * dwgOutFields and dwgInFields must keep to one order of members, after the base's part.
 */
#include "tqgeologyobjects/tqdbgeologyboreholeviewstyle.h"

#include <climits>
#include <cmath>
#include <memory>

#include "../internal/tqgofiling.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyboreholeview.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqstyles/tqstcontent.h"
#include "tqstyles/tqstdraw.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqutilities/tqutsymboltables.h"
#include "com/colevariant.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/gi/zgiworlddraw.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyBoreholeViewStyle, L"TqDbObjectStyle", 0,
                     L"TQDBGEOLOGYBOREHOLEVIEWSTYLE",
                     {TqGo::kModuleName, L"Стиль окна колонки", TqGo::kFillerTabsBlank})

TqDbGeologyBoreholeViewStyle::LayoutData TqDbGeologyBoreholeViewStyle::layout_data;

namespace {

// Ties a row of the table below to its case in layout_FeatureGetValue, so that the switch does not
// depend on the displayed texts.
enum class BvsFeature { kName, kDescription, kScale, kElevation, kDepth, kStart, kEnd, kNumber };

// The single list of title fields: connectToTitleData offers each row, and layout_FeatureGetValue
// finds a name by comparing it with these texts. A new field needs a row here and a case in that
// switch.
const struct BvsFeatureRow {
    const wchar_t* name;
    int kind;
    BvsFeature what;
} kBvsFeatures[] = {
    {L"Название", 1, BvsFeature::kName},
    {L"Описание", 1, BvsFeature::kDescription},
    {L"Вертикальный масштаб", 0, BvsFeature::kScale},
    {L"Абсолютная отметка", 5, BvsFeature::kElevation},
    {L"Глубина", 3, BvsFeature::kDepth},
    {L"Дата начала бурения", 1, BvsFeature::kStart},
    {L"Дата окончания бурения", 1, BvsFeature::kEnd},
    {L"Номер выработки", 1, BvsFeature::kNumber},
};

// The constructor calls this from its initializer list. The id starts out null and is passed to
// the lookup to be filled in.
ZcDbObjectId bvsStandardTextStyle() {
    ZcDbObjectId id;
    tqdbGetTextStyleIdFromString(L"Standard", id);
    return id;
}

// Closes the borehole and forgets the title's view and borehole however the
// drawing of a title ends.
struct BvsTitleContext {
    // Must be built before the content is turned into text, since the value callback sees nothing
    // but layout_data.
    explicit BvsTitleContext(TqDbGeologyBoreholeView* view) {
        TqDbGeologyBoreholeViewStyle::layout_data.view = view;
        // A failed open leaves a null pointer, which the callback takes as "no value" and the
        // destructor as "nothing to close".
        if (zcdbOpenObject(borehole, view->boreholeId(), ZcDb::kForRead) != Zcad::eOk)
            borehole = nullptr;
        TqDbGeologyBoreholeViewStyle::layout_data.borehole = borehole;
    }
    // The borehole was opened with the plain call, not a smart pointer, so it has to be closed by
    // hand. Clearing layout_data right after keeps the callback from reading through a pointer to
    // a closed object.
    ~BvsTitleContext() {
        if (borehole) borehole->close();
        TqDbGeologyBoreholeViewStyle::layout_data = {};
    }
    // A copy would close the same borehole a second time.
    BvsTitleContext(const BvsTitleContext&) = delete;
    BvsTitleContext& operator=(const BvsTitleContext&) = delete;
    TqDbGeologyBorehole* borehole = nullptr;
};

}  // namespace

TqDbGeologyBoreholeViewStyle::TqDbGeologyBoreholeViewStyle()
    : m_titleTextStyle(bvsStandardTextStyle()),
      m_titleContent(L"Инженерно-геологический разрез скважины") {
    // The order counts: the text's style is appended first and the border's second, to match
    // kTitleText (0) and kTitleBorder (1), by which the display getters find them.
    for (const wchar_t* name : {L"Заголовок окна - текст", L"Заголовок окна - граница"})
        m_arrDisplayStyles2d.append(new TqRsDisplayStyle(CString(name), this, true, false));
}

// Starts from an empty base and takes everything, the base's part included, through the
// assignment, so a new member has to be added to operator= only.
TqDbGeologyBoreholeViewStyle::TqDbGeologyBoreholeViewStyle(
    const TqDbGeologyBoreholeViewStyle& other)
    : TqDbObjectStyle() {
    *this = other;
}

TqDbGeologyBoreholeViewStyle& TqDbGeologyBoreholeViewStyle::operator=(
    const TqDbGeologyBoreholeViewStyle& other) {
    if (this == &other) return *this;
    TqDbObjectStyle::operator=(other);
    m_titleTextStyle = other.m_titleTextStyle;
    m_titleTextHeight = other.m_titleTextHeight;
    m_titleContent = other.m_titleContent;
    m_titleLocation = other.m_titleLocation;
    m_titleAttachment = other.m_titleAttachment;
    m_titleOffsetX = other.m_titleOffsetX;
    m_titleOffsetY = other.m_titleOffsetY;
    m_titleBorderGap = other.m_titleBorderGap;
    return *this;
}

TqDbGeologyBoreholeViewStyle::~TqDbGeologyBoreholeViewStyle() = default;

// Generates a getter and setter pair that differ only in type and member. assertWriteEnabled has
// to come before the change, because that is where the host records the object's state for undo.
#define TQGO_BVS_FIELD(Type, getter, setter, member)        \
    Type TqDbGeologyBoreholeViewStyle::getter() const {     \
        assertReadEnabled();                                \
        return member;                                      \
    }                                                       \
    void TqDbGeologyBoreholeViewStyle::setter(Type value) { \
        assertWriteEnabled();                               \
        member = value;                                     \
    }

TQGO_BVS_FIELD(double, titleTextHeight, setTitleTextHeight, m_titleTextHeight)
TQGO_BVS_FIELD(double, titleOffsetX, setTitleOffsetX, m_titleOffsetX)
TQGO_BVS_FIELD(double, titleOffsetY, setTitleOffsetY, m_titleOffsetY)
TQGO_BVS_FIELD(double, titleBorderGap, setTitleBorderGap, m_titleBorderGap)
#undef TQGO_BVS_FIELD

ZcDbObjectId TqDbGeologyBoreholeViewStyle::titleTextStyle() const {
    assertReadEnabled();
    return m_titleTextStyle;
}

void TqDbGeologyBoreholeViewStyle::setTitleTextStyle(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_titleTextStyle = id;
}

CString TqDbGeologyBoreholeViewStyle::titleContent() const {
    assertReadEnabled();
    return m_titleContent;
}

void TqDbGeologyBoreholeViewStyle::setTitleContent(const CString& content) {
    assertWriteEnabled();
    m_titleContent = content;
}

TqSt::AnchorLocationType TqDbGeologyBoreholeViewStyle::titleLocation() const {
    assertReadEnabled();
    return static_cast<TqSt::AnchorLocationType>(m_titleLocation);
}

// The location is kept as one byte, the width in which it is filed, so the enumeration's values
// must stay within 0 to 255.
void TqDbGeologyBoreholeViewStyle::setTitleLocation(TqSt::AnchorLocationType location) {
    assertWriteEnabled();
    m_titleLocation = static_cast<std::uint8_t>(location);
}

TqSt::TextAttachmentType TqDbGeologyBoreholeViewStyle::titleAttachment() const {
    assertReadEnabled();
    return static_cast<TqSt::TextAttachmentType>(m_titleAttachment);
}

void TqDbGeologyBoreholeViewStyle::setTitleAttachment(TqSt::TextAttachmentType attachment) {
    assertWriteEnabled();
    m_titleAttachment = static_cast<std::uint8_t>(attachment);
}

TqRsDisplayStyle* TqDbGeologyBoreholeViewStyle::displayTitleText() const {
    assertReadEnabled();
    return displayStyle2dAt(kTitleText);
}

TqRsDisplayStyle* TqDbGeologyBoreholeViewStyle::displayTitleBorder() const {
    assertReadEnabled();
    return displayStyle2dAt(kTitleBorder);
}

// Each field is offered with a default value of its row's kind; the real values come later,
// through the callback registered here.
void TqDbGeologyBoreholeViewStyle::connectToTitleData(TqStFeatureData& data) {
    // Emptied first, so that a second call with the same data does not add the fields twice.
    data.removeAll();
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    for (const BvsFeatureRow& row : kBvsFeatures)
        data.valueAppend(tqstDefaultValue(row.kind, row.name, 0), 1, 0, 0);
}

// Answers 1 in every case, also for an unknown name or a missing view or borehole; the value is
// then left as the caller passed it.
int TqDbGeologyBoreholeViewStyle::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                         const TqStValue*) {
    const BvsFeatureRow* found = nullptr;
    for (const BvsFeatureRow& row : kBvsFeatures)
        if (name == row.name) found = &row;
    const TqDbGeologyBoreholeView* view = layout_data.view;
    const TqDbGeologyBorehole* borehole = layout_data.borehole;
    if (!found) return 1;
    switch (found->what) {
        case BvsFeature::kName:
            if (view) value = view->name();
            break;
        case BvsFeature::kDescription:
            if (view) value = view->description();
            break;
        case BvsFeature::kScale: {
            // A scale of 0, or one so small that the ratio has no integer,
            // leaves the field without a value.
            if (!view) break;
            // A vertical scale of 10 gives 1000 / 10 = 100, and one of 3 gives 333.33, which is
            // cut to 333.
            const double ratio = 1000.0 / view->scaleVertical();
            // The range is tested before the cast, since converting a double that does not fit an
            // int is undefined in C++. This also stops the infinity from a scale of 0.
            if (std::isfinite(ratio) && std::fabs(ratio) <= INT_MAX)
                value = COleVariant(static_cast<int>(std::trunc(ratio)));
            break;
        }
        case BvsFeature::kElevation:
            if (borehole) value = borehole->elevation();
            break;
        case BvsFeature::kDepth:
            if (borehole) value = borehole->depth();
            break;
        case BvsFeature::kStart:
            if (borehole) value = borehole->startDateString();
            break;
        case BvsFeature::kEnd:
            if (borehole) value = borehole->endDateString();
            break;
        case BvsFeature::kNumber:
            if (borehole) value = borehole->name();
            break;
    }
    return 1;
}

// The text object is built even when only the border is visible, because the border is measured
// from it. It is a temporary that never enters the drawing's database.
void TqDbGeologyBoreholeViewStyle::drawTitle(ZcGiWorldDraw* draw, TqDbGeologyBoreholeView* view) {
    assertReadEnabled();
    if (!draw || !view || !isView2D(draw) || draw->isDragging()) return;
    // Lives until the method returns, so layout_data is filled while the contents are made and
    // cleared on each early return below.
    const BvsTitleContext context(view);
    TqRsDisplayStyle* textComponent = displayTitleText();
    TqRsDisplayStyle* borderComponent = displayTitleBorder();
    const bool showText = textComponent && textComponent->visibleForDraw(view);
    const bool showBorder = borderComponent && borderComponent->visibleForDraw(view);
    if (!showText && !showBorder) return;

    auto text = std::make_unique<ZcDbMText>();
    text->setTextStyle(m_titleTextStyle);
    text->setTextHeight(m_titleTextHeight);
    const ZcGePoint2d anchor =
        view->acadLocationPoint(static_cast<TqSt::AnchorLocationType>(m_titleLocation));
    // With the default offsets of 0 and 5, an anchor at (50, 100) puts the text's attachment point
    // at (50, 105).
    text->setLocation(ZcGePoint3d(anchor.x + m_titleOffsetX, anchor.y + m_titleOffsetY, 0.0));
    // The stored number counts from 0 and the host's from 1, so a stored 0 becomes the host's 1.
    text->setAttachment(static_cast<ZcDbMText::AttachmentPoint>(m_titleAttachment + 1));
    TqStFeatureData data;
    connectToTitleData(data);
    // Done after the style, height and location are set and before the extents are asked for,
    // which depend on all of them.
    text->setContents(tqstContentToDisplay(m_titleContent, &data).GetString());
    if (showText) {
        // Traits apply to whatever is drawn after them, so they are set right before the text, and
        // again for the border further down.
        textComponent->setSubEntityTraits(&draw->subEntityTraits(), view);
        tqstDrawMText(draw, text.get());
    }
    if (!showBorder) return;
    ZcDbExtents extents;
    // Without extents there is nothing to measure the frame from, so the border is left out while
    // the text already drawn stays.
    if (text->getGeomExtents(extents) != Zcad::eOk) return;
    const double gap = m_titleBorderGap;
    // The gap widens the box on all four sides: extents from (0, 5) to (40, 7) with a gap of 1.75
    // give a frame from (-1.75, 3.25) to (41.75, 8.75).
    const double x0 = extents.minPoint().x - gap, y0 = extents.minPoint().y - gap;
    const double x1 = extents.maxPoint().x + gap, y1 = extents.maxPoint().y + gap;
    borderComponent->setSubEntityTraits(&draw->subEntityTraits(), view);
    // Left, top, right and bottom side, each starting where the one before ended, so that the last
    // closes the frame at (x0, y0).
    const ZcGePoint3d sides[4][2] = {{{x0, y0, 0}, {x0, y1, 0}},
                                     {{x0, y1, 0}, {x1, y1, 0}},
                                     {{x1, y1, 0}, {x1, y0, 0}},
                                     {{x1, y0, 0}, {x0, y0, 0}}};
    for (const auto& side : sides) draw->geometry().polyline(2, side, nullptr, -1);
}

// The order and width of each item are the file format, and dwgInFields has to read the same
// sequence. Changing it calls for a new version number and a branch for it there.
Zcad::ErrorStatus TqDbGeologyBoreholeViewStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeItem(kCurrentVersionNumber)) != Zcad::eOk) return es;
    // A hard pointer keeps the text style from being purged while this style refers to it.
    filer->writeHardPointerId(ZcDbHardPointerId(m_titleTextStyle));
    filer->writeDouble(m_titleTextHeight);
    tqgo::writeText(filer, m_titleContent);
    filer->writeUInt8(m_titleLocation);
    filer->writeUInt8(m_titleAttachment);
    filer->writeDouble(m_titleOffsetX);
    filer->writeDouble(m_titleOffsetY);
    filer->writeDouble(m_titleBorderGap);
    // The single writes are not checked one by one; an error the filer has kept is reported here.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologyBoreholeViewStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    // A version that cannot be read ends the call before any title member is touched, though the
    // base's part has been read by then.
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // With any other number that got through the call above, no title field is read and the
    // members keep their values.
    if (version != 1) return filer->filerStatus();
    tqgo::readHardId(filer, m_titleTextStyle);
    filer->readDouble(&m_titleTextHeight);
    tqgo::readText(filer, m_titleContent);
    filer->readUInt8(&m_titleLocation);
    filer->readUInt8(&m_titleAttachment);
    filer->readDouble(&m_titleOffsetX);
    filer->readDouble(&m_titleOffsetY);
    filer->readDouble(&m_titleBorderGap);
    return filer->filerStatus();
}
