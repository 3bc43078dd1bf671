/*
 * Holds the look of an assembly's insertion and offset points: a marker, vertical lines through
 * the points and a title, each drawn with its own display component from a 2D or a 3D list.
 * Drawing picks the component for the view, sets its traits and then emits geometry; the title
 * text is expanded through a callback that finds its assembly in the static layout_data, so that
 * must be set first. The title's text style and height live apart from the other fields, in
 * m_keptTitle, which files them or carries them as extended data. Reading and writing must keep
 * the same field order.
 */
#include "tqcorridorobjects/tqdbcorridorassemblystyle.h"

#include <cmath>
#include <memory>
#include <string>

#include "com/colevariant.h"
#include "tqbase/tqbsfiling.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqstyles/tqstcontent.h"
#include "tqstyles/tqstdraw.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqstyles/tqstvaluetypes.h"
#include "tqutilities/tqutnumbers.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/db/zdbtextstyletable.h"
#include "zrx/db/zdbtextstyletablerecord.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// Answered by copyFrom() when the source is not an assembly style.
constexpr auto kAssemblyStyleNotThatKindOfClass = static_cast<Zcad::ErrorStatus>(46);
// Answered by dwgInFields() for a version number above kTitleTextVersion.
constexpr auto kAssemblyStyleVersionTooNew = static_cast<Zcad::ErrorStatus>(301);
// The first version that files the title, and the first that files its
// text style and height.
constexpr std::uint32_t kTitleVersion = 1;
// Written by some builds: the title's text style and height after the title.
constexpr std::uint32_t kTitleTextVersion = 2;
// The title height a style without its extended data reads.
constexpr double kDefaultTitleTextHeight = 0.3;

// These three texts are keys as well as captions: connectToTitleData() offers the values under
// them and layout_FeatureGetValue() compares the asked name with the same constants. Both sides
// must go on using one constant, or the field keeps its default value.
constexpr const wchar_t* kTitleName = L"Название констуркции";
constexpr const wchar_t* kTitleDescription = L"Описание констуркции";
constexpr const wchar_t* kTitleOffsets = L"Количество смещений";

// Name and colour index from which makeComponent() builds one display component.
struct ComponentRow {
    const wchar_t* name;
    int colour;
};
// The order of the rows is the order of the components in both lists, so the position is the index
// by which drawing finds them. Rows may not be moved: the title stands last, at 4, and
// repairTitleComponent() relies on that to complete a list of four.
constexpr ComponentRow kComponents[] = {
    {L"Точка вставки", 1}, {L"Базовая линия", 1}, {L"Точка смещения", 5},
    {L"Смещение", 5},      {L"Заголовок", 0},
};

// The component is allocated here and handed over as a raw pointer; the callers append it to a
// display style list at once.
TqRsDisplayStyle* makeComponent(const ComponentRow& row, ZcDbObject* owner) {
    auto* component = new TqRsDisplayStyle(row.name, owner, true, false);
    ZcCmColor color;
    color.setColorIndex(static_cast<std::uint16_t>(row.colour));
    component->setColor(color);
    return component;
}

// The default title is not plain text but the format string of the name field, so that drawTitle()
// can put the assembly's own name in its place. Empty when no value could be made.
CString titleField() {
    std::unique_ptr<TqStValue> value(tqstDefaultValue(TqSt::kValueString, kTitleName));
    return value ? value->formatString() : CString();
}

// Looks in the working drawing, for a style that has no drawing of its own. A failed search is
// turned into a null id, so callers need to test nothing else.
ZcDbObjectId standardTextStyle() {
    ZcDbObjectId id;
    if (tqdbGetTextStyleIdFromString(L"Standard", id) != Zcad::eOk) id = ZcDbObjectId();
    return id;
}

// The standard text style of the style's drawing, which need not be the
// working one; none while that drawing is read and knows no tables yet.
ZcDbObjectId standardTextStyle(ZcDbDatabase* db) {
    // A style in no drawing, such as one just constructed, falls back on the working drawing.
    if (!db) return standardTextStyle();
    ZcDbTextStyleTable* table = nullptr;
    if (db->getTextStyleTable(table, ZcDb::kForRead) != Zcad::eOk) return ZcDbObjectId();
    ZcDbObjectId id;
    if (table->getAt(L"Standard", id) != Zcad::eOk) id = ZcDbObjectId();
    // The table was opened for read and must be closed on both outcomes of the search; that is why
    // a missing name clears the id above instead of returning early.
    table->close();
    return id;
}

// The points are flat, so the line is laid at z = 0. No normal is given, and -1 means that the
// line carries no subentity marker.
void line(ZcGiWorldDraw* draw, const ZcGePoint2d& from, const ZcGePoint2d& to) {
    const ZcGePoint3d points[2] = {ZcGePoint3d(from.x, from.y, 0.0), ZcGePoint3d(to.x, to.y, 0.0)};
    draw->geometry().polyline(2, points, nullptr, -1);
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbCorridorAssemblyStyle, L"TqDbObjectStyle", 0, L"TQDBCORRIDORASSEMBLYSTYLE",
                     {TqCr::kModuleName, L"Стиль конструкции", TqCr::kFillerTabsBlank})

TqDbCorridorAssemblyStyle::LayoutData TqDbCorridorAssemblyStyle::layout_data;

// The object is in no drawing yet, so the kept text style starts as the working drawing's
// "Standard"; titleTextStyleHere() sorts it out later if the style ends up in another one.
TqDbCorridorAssemblyStyle::TqDbCorridorAssemblyStyle()
    : m_keptTitle(*this, {standardTextStyle(), kDefaultTitleTextHeight}) {
    m_marker.type = TqCr::kMarkerCross;
    m_marker.additional = TqCr::kMarkerFrameCircle;
    m_marker.rotationType = TqCr::kMarkerRotationWorld;
    m_marker.rotation = 0.0;
    m_marker.sizeType = TqCr::kMarkerSizeAbsolute;
    m_marker.size = 0.5;
    m_marker.form = TqCr::kMarkerFormSymbol;
    m_titleContent = titleField();
    m_titleLocation = TqSt::kAnchorStart;
    // Counted from zero, one less than the MText value; drawTitle() adds the one.
    m_titleAttachment = static_cast<TqSt::TextAttachmentType>(7);
    // Two separate objects are made from each row, one per list, so that a change of the 2D
    // component does not touch the 3D one.
    for (const ComponentRow& row : kComponents) {
        m_arrDisplayStyles2d.append(makeComponent(row, this));
        m_arrDisplayStyles3d.append(makeComponent(row, this));
    }
}

// m_keptTitle is bound to the new object, not to the other's, and then gets its values through the
// assignment. The display lists are not built here as in the default constructor: they are left to
// the base class.
TqDbCorridorAssemblyStyle::TqDbCorridorAssemblyStyle(const TqDbCorridorAssemblyStyle& other)
    : TqDbObjectStyle(), m_keptTitle(*this) {
    *this = other;
}

// The copy constructor, clone() and copyFrom() all end up here, so a new field has to be added to
// this list or copies will lose it.
TqDbCorridorAssemblyStyle& TqDbCorridorAssemblyStyle::operator=(
    const TqDbCorridorAssemblyStyle& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    TqDbObjectStyle::operator=(other);
    m_marker = other.m_marker;
    m_titleContent = other.m_titleContent;
    m_titleLocation = other.m_titleLocation;
    m_titleAttachment = other.m_titleAttachment;
    m_titleOffsetX = other.m_titleOffsetX;
    m_titleOffsetY = other.m_titleOffsetY;
    m_titleUseForRedSection = other.m_titleUseForRedSection;
    // Last; a copy in no drawing holds the two until it is closed in one.
    m_keptTitle = other.m_keptTitle;
    return *this;
}

TqDbCorridorAssemblyStyle::~TqDbCorridorAssemblyStyle() = default;

ZcRxObject* TqDbCorridorAssemblyStyle::clone() const {
    assertReadEnabled();
    return new TqDbCorridorAssemblyStyle(*this);
}

// A null source or one of another class is refused with no field changed; copying onto itself
// succeeds and does nothing.
Zcad::ErrorStatus TqDbCorridorAssemblyStyle::copyFrom(const ZcRxObject* other) {
    assertWriteEnabled();
    if (!other) return Zcad::eNullObjectPointer;
    if (other == this) return Zcad::eOk;
    // The cast also accepts objects of classes derived from this one; only the part known here is
    // copied.
    const TqDbCorridorAssemblyStyle* style = TqDbCorridorAssemblyStyle::cast(other);
    if (!style) return kAssemblyStyleNotThatKindOfClass;
    *this = *style;
    return Zcad::eOk;
}

// ---- Title fields

double TqDbCorridorAssemblyStyle::titleTextHeight() const {
    assertReadEnabled();
    return m_keptTitle->height;
}
// Give a finite height above zero. read() and take() drop other heights, so such a value would not
// come back from the drawing.
void TqDbCorridorAssemblyStyle::setTitleTextHeight(double height) {
    m_keptTitle.change([&](KeptTitleText::Values& title) { title.height = height; });
}

// Makes the getter and setter of a field that takes its value as given. Setters that answer a
// bool, such as those of the marker size and block, are written out by hand.
#define TQCR_ASSEMBLY_STYLE_FIELD(TYPE, GET, SET, MEMBER) \
    TYPE TqDbCorridorAssemblyStyle::GET() const {         \
        assertReadEnabled();                              \
        return MEMBER;                                    \
    }                                                     \
    void TqDbCorridorAssemblyStyle::SET(TYPE value) {     \
        assertWriteEnabled();                             \
        MEMBER = value;                                   \
    }
TQCR_ASSEMBLY_STYLE_FIELD(TqSt::AnchorLocationType, titleLocation, setTitleLocation,
                          m_titleLocation)
TQCR_ASSEMBLY_STYLE_FIELD(TqSt::TextAttachmentType, titleAttachment, setTitleAttachment,
                          m_titleAttachment)
TQCR_ASSEMBLY_STYLE_FIELD(double, titleOffsetX, setTitleOffsetX, m_titleOffsetX)
TQCR_ASSEMBLY_STYLE_FIELD(double, titleOffsetY, setTitleOffsetY, m_titleOffsetY)
TQCR_ASSEMBLY_STYLE_FIELD(bool, titleUseForRedSection, setTitleUseForRedSection,
                          m_titleUseForRedSection)
TQCR_ASSEMBLY_STYLE_FIELD(TqCr::MarkerType, markerType, setMarkerType, m_marker.type)
TQCR_ASSEMBLY_STYLE_FIELD(unsigned char, additionalMarkerType, setAdditionalMarkerType,
                          m_marker.additional)
TQCR_ASSEMBLY_STYLE_FIELD(double, markerRotation, setMarkerRotation, m_marker.rotation)
TQCR_ASSEMBLY_STYLE_FIELD(bool, useIndividualMarkerRotation, setUseIndividualMarkerRotation,
                          m_marker.useIndividualRotation)
TQCR_ASSEMBLY_STYLE_FIELD(TqCr::MarkerSizeType, markerSizeType, setMarkerSizeType,
                          m_marker.sizeType)
TQCR_ASSEMBLY_STYLE_FIELD(TqCr::MarkerFormType, markerForm, setMarkerForm, m_marker.form)
#undef TQCR_ASSEMBLY_STYLE_FIELD

ZcDbObjectId TqDbCorridorAssemblyStyle::titleTextStyle() const {
    // The assertion stands here and not in titleTextStyleHere(), which drawTitle() calls directly.
    assertReadEnabled();
    return titleTextStyleHere();
}

// Gives the kept text style only if it belongs to the drawing the style is in. For example, a
// style assigned from drawing A into drawing B still keeps A's id; this answers B's "Standard"
// instead, since an id of A may not be used on text drawn in B. Without a drawing the kept id is
// given as it is.
ZcDbObjectId TqDbCorridorAssemblyStyle::titleTextStyleHere() const {
    const ZcDbObjectId kept = m_keptTitle->textStyle;
    if (!kept.isNull() && (!database() || kept.database() == database())) return kept;
    return standardTextStyle(database());
}
void TqDbCorridorAssemblyStyle::setTitleTextStyle(const ZcDbObjectId& id) {
    m_keptTitle.change([&](KeptTitleText::Values& title) { title.textStyle = id; });
}

// Packs the two values as extended data: the height as a real (1040), then the text style as a
// handle (1005). take() is the reverse and must know the same codes.
TqBsKeptXData::Items TqDbCorridorAssemblyStyle::KeptTitleText::items(
    const TqDbCorridorAssemblyStyle& style, const Values& values) {
    // A text style of another drawing (that of a style copied by assignment)
    // is not kept: its handle would name whatever has it here, and the
    // standard text style is read back instead.
    const bool ours =
        !values.textStyle.isNull() && values.textStyle.database() == style.databaseOrWorking();
    // An empty handle text stands for "no text style to keep"; the 1005 item is then left out
    // altogether and the list holds the height alone.
    const std::wstring handle = ours ? values.textStyle.handle().text() : std::wstring();
    return TqBsKeptXData::Items(handle.empty()
                                    ? zcutBuildList(1040, values.height, 0)
                                    : zcutBuildList(1040, values.height, 1005, handle.c_str(), 0));
}

// The height is compared exactly, which works because the default is put in from the same constant
// and never computed. So 0.3 with a null text style counts as default, and 0.3 with a text style
// other than "Standard" does not.
bool TqDbCorridorAssemblyStyle::KeptTitleText::areDefaults(const TqDbCorridorAssemblyStyle& style,
                                                           const Values& values) {
    // While its drawing is read the standard text style may not be known
    // yet: any text style then counts as another one.
    return values.height == kDefaultTitleTextHeight &&
           (values.textStyle.isNull() || values.textStyle == standardTextStyle(style.database()));
}

// Text style first, then height: read() takes them in this order. The hard pointer makes the style
// a real reference to the text style, so that a purge does not remove it.
void TqDbCorridorAssemblyStyle::KeptTitleText::write(const Values& values, ZcDbDwgFiler* filer) {
    filer->writeHardPointerId(values.textStyle);
    filer->writeDouble(values.height);
}

// Reads into locals and touches the values only after the filer reports success, so a broken read
// leaves both as they were.
Zcad::ErrorStatus TqDbCorridorAssemblyStyle::KeptTitleText::read(Values& values,
                                                                 ZcDbDwgFiler* filer) {
    ZcDbHardPointerId textStyle;
    double height = 0.0;
    filer->readHardPointerId(&textStyle);
    filer->readDouble(&height);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    // The text style is taken even when the height that came with it is dropped; the earlier
    // height then stays.
    values.textStyle = textStyle;
    // A height no text can take is not kept.
    if (std::isfinite(height) && height > 0.0) values.height = height;
    return Zcad::eOk;
}

// The kept title gets its turn before the base class closes, since this is where values held by a
// copy can still go into the drawing.
Zcad::ErrorStatus TqDbCorridorAssemblyStyle::subClose() {
    m_keptTitle.closing();
    return TqDbObjectStyle::subClose();
}

TqDbCorridorAssemblyStyle::KeptTitleText::Values TqDbCorridorAssemblyStyle::KeptTitleText::take(
    const TqDbCorridorAssemblyStyle& style, const resbuf* items) {
    // Starts from the defaults, so a style with no items at all reads 0.3 and the standard text
    // style.
    double height = kDefaultTitleTextHeight;
    ZcDbObjectId textStyle;
    ZcDbDatabase* db = style.database();
    // The items are told apart by their codes, not by their places; if a code came twice, the last
    // usable item would win.
    for (const resbuf* rb = items; rb; rb = rb->rbnext) {
        // A height no text can take is not kept.
        if (rb->restype == 1040 && std::isfinite(rb->resval.rreal) && rb->resval.rreal > 0.0)
            height = rb->resval.rreal;
        // A handle that names no text style here (the style copied into
        // another drawing) gives the standard one.
        ZcDbObjectId id;
        // The lookup is told not to create an id for an unknown handle. The class is tested as
        // well, because after a copy the same handle may belong to quite another object here, say
        // a line; that one is passed over and "Standard" results.
        if (rb->restype == 1005 && rb->resval.rstring && db &&
            db->getZcDbObjectId(id, false, ZcDbHandle(rb->resval.rstring)) == Zcad::eOk &&
            id.objectClass() && id.objectClass()->isDerivedFrom(ZcDbTextStyleTableRecord::desc()))
            textStyle = id;
    }
    return {textStyle.isNull() ? standardTextStyle(db) : textStyle, height};
}
CString TqDbCorridorAssemblyStyle::titleContent() const {
    assertReadEnabled();
    return m_titleContent;
}
void TqDbCorridorAssemblyStyle::setTitleContent(const CString& content) {
    assertWriteEnabled();
    m_titleContent = content;
}
TqCr::MarkerRotationType TqDbCorridorAssemblyStyle::markerRotationType() const {
    assertReadEnabled();
    return m_marker.rotationType;
}
bool TqDbCorridorAssemblyStyle::setMarkerRotationType(TqCr::MarkerRotationType type) {
    assertWriteEnabled();
    m_marker.rotationType = type;
    return true;
}
double TqDbCorridorAssemblyStyle::markerSize() const {
    assertReadEnabled();
    return m_marker.size;
}
bool TqDbCorridorAssemblyStyle::setMarkerSize(double size) {
    // Written as a negation so that NaN is refused along with negative sizes; zero is accepted.
    // The test comes before the write assertion, so a refused size leaves the object alone.
    if (!(size >= 0.0)) return false;
    assertWriteEnabled();
    m_marker.size = size;
    return true;
}
ZcGeScale3d TqDbCorridorAssemblyStyle::markerScale() const {
    assertReadEnabled();
    return m_marker.scale;
}
void TqDbCorridorAssemblyStyle::setMarkerScale(double x, double y, double z) {
    assertWriteEnabled();
    m_marker.scale = ZcGeScale3d(x, y, z);
}
ZcDbObjectId TqDbCorridorAssemblyStyle::markerBlock() const {
    assertReadEnabled();
    return m_marker.block;
}
bool TqDbCorridorAssemblyStyle::setMarkerBlock(const ZcDbObjectId& id) {
    // An id that the marker code does not know is refused and the former block stays.
    if (!TqCrMarker::isBlockKnown(id)) return false;
    assertWriteEnabled();
    m_marker.block = id;
    return true;
}

// ---- Components

TqRsDisplayStyle* TqDbCorridorAssemblyStyle::displayMarker(ZcGiWorldDraw* draw, int index) const {
    // The view decides which list is used; the same index means the same component in both.
    return isView2D(draw) ? display2dMarker(index) : display3dMarker(index);
}
TqRsDisplayStyle* TqDbCorridorAssemblyStyle::displayView3d(ZcGiWorldDraw* draw) const {
    return displayMarker(draw, kInsertionPoint);
}
// An index outside the list answers null instead of failing, and the drawing methods take null as
// "leave this component out". A list of four asked for index 4 is such a case.
TqRsDisplayStyle* TqDbCorridorAssemblyStyle::display2dMarker(int index) const {
    return index >= 0 && index < displayStyle2dCount() ? displayStyle2dAt(index) : nullptr;
}
TqRsDisplayStyle* TqDbCorridorAssemblyStyle::display3dMarker(int index) const {
    return index >= 0 && index < displayStyle3dCount() ? displayStyle3dAt(index) : nullptr;
}
TqRsDisplayStyle* TqDbCorridorAssemblyStyle::display2dView3d() const {
    return display2dMarker(kInsertionPoint);
}
TqRsDisplayStyle* TqDbCorridorAssemblyStyle::display3dView3d() const {
    return display3dMarker(kInsertionPoint);
}
TqRsDisplayStyle* TqDbCorridorAssemblyStyle::displayTitleText(ZcGiWorldDraw* draw) const {
    return displayMarker(draw, kTitle);
}

// ---- Drawing

bool TqDbCorridorAssemblyStyle::getMarkerSize(double& halfHeight, double& halfWidth) const {
    // False means there is no size to work with; the callers then draw no lines.
    return m_marker.halfSize(halfHeight, halfWidth);
}

bool TqDbCorridorAssemblyStyle::drawBaseMarker(const ZcGePoint3d& point, double angle,
                                               ZcGiWorldDraw* draw) const {
    return m_marker.drawBase(point, angle, draw);
}

bool TqDbCorridorAssemblyStyle::drawAdditionalMarker(const ZcGePoint3d& point, double angle,
                                                     ZcGiWorldDraw* draw) const {
    return m_marker.drawFrame(point, angle, draw);
}

// The answer is true in every case, also without a draw object or for an unknown form, so it does
// not tell whether something was drawn.
bool TqDbCorridorAssemblyStyle::drawMarker(const ZcGePoint2d& at, double angle,
                                           ZcGiWorldDraw* draw) const {
    if (!draw) return true;
    // Converted once, before the forms part, so that point, symbol and block get the same angle.
    // The drawing methods below must not convert it again.
    angle = m_marker.worldRotation(angle);
    const ZcGePoint3d point(at.x, at.y, 0.0);
    switch (m_marker.form) {
        case TqCr::kMarkerFormPoint:
            TqCrMarker::drawPoint(point, angle, draw);
            break;
        case TqCr::kMarkerFormSymbol:
            // A symbol is made of two parts, the base sign and then the frame around it.
            drawBaseMarker(point, angle, draw);
            drawAdditionalMarker(point, angle, draw);
            break;
        case TqCr::kMarkerFormBlock:
            m_marker.drawBlock(point, angle, draw);
            break;
        default:
            break;
    }
    return true;
}

// Draws the marker, the base line and the title, in that order. Traits are set right before the
// geometry they are for, because they stay in force for whatever is drawn next.
void TqDbCorridorAssemblyStyle::drawBasePoint(ZcGiWorldDraw* draw, TqDbAssembly* assembly,
                                              const ZcGePoint2d& point) {
    if (!draw) return;
    // Set before the title is expanded: the field callback receives no assembly and reads it from
    // here.
    layout_data.assembly = assembly;
    if (TqRsDisplayStyle* marker = displayMarker(draw, kInsertionPoint)) {
        marker->setSubEntityTraits(&draw->subEntityTraits(), assembly);
        drawMarker(point, m_marker.rotation, draw);
    }
    double h = 0.0, w = 0.0;
    // Without a marker size the method ends here, so the title is left out together with the line.
    if (!getMarkerSize(h, w)) return;
    if (TqRsDisplayStyle* baseLine = displayMarker(draw, kBaseLine)) {
        baseLine->setSubEntityTraits(&draw->subEntityTraits(), assembly);
        // The line reaches four half heights up and down from the point: with h = 0.25 and the
        // point at y = 10 it runs from 11 to 9.
        line(draw, ZcGePoint2d(point.x, point.y + 4 * h), ZcGePoint2d(point.x, point.y - 4 * h));
    }
    TqRsDisplayStyle* title = displayTitleText(draw);
    // Visibility is asked for here because drawTitle() does not ask.
    if (!title || !assembly || !title->visibleForDraw(assembly)) return;
    const ZcGePoint2d anchor = assembly->acadLocationPoint(m_titleLocation);
    // Offsets and height are used unscaled here, in contrast to the title in a section.
    drawTitle(draw, assembly, anchor + ZcGeVector2d(m_titleOffsetX, m_titleOffsetY),
              m_keptTitle->height);
}

// The counterpart of drawBasePoint() for an offset: same marker and line length, but with the
// offset's own components and no title, so layout_data is not needed.
void TqDbCorridorAssemblyStyle::drawOffsetPoint(ZcGiWorldDraw* draw, TqDbAssembly* assembly,
                                                const ZcGePoint2d& point) {
    if (!draw) return;
    if (TqRsDisplayStyle* marker = displayMarker(draw, kOffsetPoint)) {
        marker->setSubEntityTraits(&draw->subEntityTraits(), assembly);
        drawMarker(point, m_marker.rotation, draw);
    }
    double h = 0.0, w = 0.0;
    if (!getMarkerSize(h, w)) return;
    if (TqRsDisplayStyle* offsetLine = displayMarker(draw, kOffsetLine)) {
        offsetLine->setSubEntityTraits(&draw->subEntityTraits(), assembly);
        line(draw, ZcGePoint2d(point.x, point.y + 4 * h), ZcGePoint2d(point.x, point.y - 4 * h));
    }
}

// Draws the assembly's title at a section. The place comes from the section, while the text and
// the visibility come from the assembly; both are therefore needed.
void TqDbCorridorAssemblyStyle::drawTitleInRedSetion(ZcGiWorldDraw* draw, TqDbAssembly* assembly,
                                                     TqDbRedSection* section,
                                                     TqDbSectionView* view) {
    if (!draw || !section || !m_titleUseForRedSection) return;
    TqRsDisplayStyle* title = displayTitleText(draw);
    if (!title || !assembly || !title->visibleForDraw(assembly)) return;
    // Without a view the scales are 1 and the title keeps its own offsets and height.
    const double hs = view ? view->scaleHorizontal() : 1.0;
    const double vs = view ? view->scaleVertical() : 1.0;
    layout_data.assembly = assembly;
    const ZcGePoint2d anchor = section->acadLocationPoint(m_titleLocation);
    // The x offset follows the horizontal scale, the y offset and the text height the vertical
    // one. With scales 1 and 10, offsets (2, 1) and height 0.3 become (2, 10) and 3.
    drawTitle(draw, section, anchor + ZcGeVector2d(m_titleOffsetX * hs, m_titleOffsetY * vs),
              m_keptTitle->height * vs);
}

// The common end of both title paths: the callers have checked visibility, set layout_data and
// worked out place and height. The entity is the one whose traits the text takes, the assembly or
// the section.
void TqDbCorridorAssemblyStyle::drawTitle(ZcGiWorldDraw* draw, ZcDbEntity* entity,
                                          const ZcGePoint2d& at, double height) {
    // A temporary text that belongs to no drawing and goes away when the method ends.
    auto text = std::make_unique<ZcDbMText>();
    text->setTextStyle(titleTextStyleHere());
    text->setTextHeight(height);
    text->setDirection(ZcGeVector3d::kXAxis);
    text->setLocation(ZcGePoint3d(at.x, at.y, 0.0));
    // The stored attachment counts from 0 and MText's from 1: the default 7 becomes 8, bottom
    // centre.
    text->setAttachment(static_cast<ZcDbMText::AttachmentPoint>(m_titleAttachment + 1));
    TqStFeatureData data;
    // The fields must be connected before the content is expanded in the next step, or there would
    // be nothing to fill them from.
    connectToTitleData(data);
    text->setContents(tqstContentToDisplay(m_titleContent, &data).GetString());
    if (TqRsDisplayStyle* title = displayTitleText(draw))
        title->setSubEntityTraits(&draw->subEntityTraits(), entity);
    tqstDrawMText(draw, text.get());
}

// ---- Title values

void TqDbCorridorAssemblyStyle::connectToTitleData(TqStFeatureData& data) {
    // Cleared first, so that connecting the same data again does not list the values twice.
    data.removeAll();
    data.setFeatureGetValueFunc(&TqDbCorridorAssemblyStyle::layout_FeatureGetValue);
    data.valueAppend(tqstDefaultValue(TqSt::kValueString, kTitleName), 1, 0, 0);
    data.valueAppend(tqstDefaultValue(TqSt::kValueString, kTitleDescription), 1, 0, 0);
    data.valueAppend(tqstDefaultValue(TqSt::kValueInteger, kTitleOffsets), 1, 0, 0);
}

// Called back while the title is expanded. A name that matches none of the three leaves the value
// untouched, and so does a missing assembly; the answer is 1 in all cases.
int TqDbCorridorAssemblyStyle::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                      const TqStValue*) {
    TqDbAssembly* assembly = layout_data.assembly;
    if (!assembly) return 1;
    if (name == kTitleName)
        value = assembly->TqDbStyleEntity::name();
    else if (name == kTitleDescription)
        value = assembly->description();
    else if (name == kTitleOffsets)
        value = tqutIntToStr(assembly->offsetsCount(), 0);
    return 1;
}

// ---- Filing

void TqDbCorridorAssemblyStyle::repairTitleComponent(ZcArray<TqRsDisplayStyle*>& list,
                                                     ZcDbObject* owner) {
    // Adds the title component to a list that was filed without one. The length must be exactly
    // kTitle, so that the new component lands on the title's index: four become five, while a
    // shorter list is left as it is, since the title would end up in another component's place.
    if (list.length() == kTitle) list.append(makeComponent(kComponents[kTitle], owner));
}

// The order of the writes is the file format. dwgInFields() reads the same sequence, so a new
// field needs a new version number and a matching branch there.
Zcad::ErrorStatus TqDbCorridorAssemblyStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer); es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    m_marker.write(filer);
    filer->writeString(m_titleContent.GetString());
    filer->writeUInt8(static_cast<std::uint8_t>(m_titleLocation));
    filer->writeUInt8(static_cast<std::uint8_t>(m_titleAttachment));
    filer->writeDouble(m_titleOffsetX);
    filer->writeDouble(m_titleOffsetY);
    filer->writeBool(m_titleUseForRedSection);
    m_keptTitle.writeFields(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbCorridorAssemblyStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer); es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = filer->readUInt32(&version); es != Zcad::eOk) return es;
    // Refused before anything after the number is read, as the layout of a later version is not
    // known here.
    if (version > kTitleTextVersion) return kAssemblyStyleVersionTooNew;
    if (Zcad::ErrorStatus es = m_marker.read(filer); es != Zcad::eOk) return es;
    // Version 0 ends after the marker; the title fields then keep the values the object already
    // had.
    if (version >= kTitleVersion) {
        // Read into locals first, so that a failure in the middle does not leave a title half old
        // and half new. One status check after the six reads covers them all.
        std::wstring content;
        std::uint8_t location = 0, attachment = 0;
        double x = 0.0, y = 0.0;
        bool forSections = false;
        filer->readString(content);
        filer->readUInt8(&location);
        filer->readUInt8(&attachment);
        filer->readDouble(&x);
        filer->readDouble(&y);
        filer->readBool(&forSections);
        if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
        m_titleContent = content.c_str();
        m_titleLocation = static_cast<TqSt::AnchorLocationType>(location);
        m_titleAttachment = static_cast<TqSt::TextAttachmentType>(attachment);
        m_titleOffsetX = x;
        m_titleOffsetY = y;
        m_titleUseForRedSection = forSections;
    }
    // Version 2 files the two after the title, and so does version 1 in
    // every filer but a file's; written again as version 1 they go along in
    // the extended data.
    if (Zcad::ErrorStatus es =
            m_keptTitle.readFields(filer, version >= kTitleTextVersion, version >= kTitleVersion);
        es != Zcad::eOk)
        return es;
    // Done last, when the base class has read the lists. Without it a drawing whose lists lack the
    // fifth component would show no titles.
    repairTitleComponent(m_arrDisplayStyles2d, this);
    repairTitleComponent(m_arrDisplayStyles3d, this);
    return filer->filerStatus();
}
