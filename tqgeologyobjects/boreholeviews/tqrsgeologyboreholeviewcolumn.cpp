/*
 * Places and draws one column of a borehole view. Columns form a chain: each finds its box from
 * that of its m_prev, back to the first, which starts at the view's position and reaches down to
 * the borehole's bottom. The width is not stored here but read from the column style on each
 * request. worldDraw first has the style draw the frame, then opens the same style as the class
 * that fits m_type to fill the strip. Both position and drawing depend on the owner being a view;
 * a column owned by a bare column set has neither.
 */
#include "tqgeologyobjects/tqrsgeologyboreholeviewcolumn.h"

#include "../internal/tqgofiling.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyboreholeview.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnset.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyle.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleaquifer.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleconsistency.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleelement.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstylegraph.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleprobe.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Whether the object is exactly of the class (never while the class is not
// registered).
bool isExactly(const ZcDbObject* object, const ZcRxClass* cls) {
    // Compares the class itself, not its ancestry, so an object of a derived class is refused as
    // well. The static_casts below rely on this test.
    return object && cls && object->isA() == cls;
}

// typeString indexes this list by m_type, so the texts must stand in the order of the ColumnType
// values, and a new kind needs its text at its own index.
const wchar_t* const kColumnTypeTexts[] = {L"ИГЭ", L"Консистенция", L"Пробы",
                                           L"Водоносный горизонт", L"Графики зондирования"};

}  // namespace

TqRsGeologyBoreholeViewColumn::TqRsGeologyBoreholeViewColumn(ColumnType type)
    : TqRsObject(nullptr), m_type(type) {}

// The copy has no owner, and its links are the source's own neighbours, so acadBound on the copy
// walks the source's chain until the links are set anew.
TqRsGeologyBoreholeViewColumn::TqRsGeologyBoreholeViewColumn(
    const TqRsGeologyBoreholeViewColumn& other)
    : TqRsObject(nullptr),
      m_type(other.m_type),
      m_visibility(other.m_visibility),
      m_style(other.m_style),
      m_description(other.m_description),
      m_gap(other.m_gap),
      m_prev(other.m_prev),
      m_next(other.m_next) {}

TqRsGeologyBoreholeViewColumn& TqRsGeologyBoreholeViewColumn::operator=(
    const TqRsGeologyBoreholeViewColumn& other) {
    // The owner stays: a column keeps the set it lives in.
    m_type = other.m_type;
    m_visibility = other.m_visibility;
    m_style = other.m_style;
    m_description = other.m_description;
    m_gap = other.m_gap;
    // The links are taken over as plain pointers; neither neighbour is told about this column.
    m_prev = other.m_prev;
    m_next = other.m_next;
    return *this;
}

TqRsGeologyBoreholeViewColumn::~TqRsGeologyBoreholeViewColumn() = default;

TqRsGeologyBoreholeViewColumn::ColumnType TqRsGeologyBoreholeViewColumn::type() const {
    assertReadEnabled();
    return m_type;
}

ZcDbObjectId TqRsGeologyBoreholeViewColumn::style() const {
    assertReadEnabled();
    return m_style;
}

void TqRsGeologyBoreholeViewColumn::setStyle(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_style = id;
}

double TqRsGeologyBoreholeViewColumn::gap() const {
    assertReadEnabled();
    return m_gap;
}

void TqRsGeologyBoreholeViewColumn::setGap(double gap) {
    assertWriteEnabled();
    m_gap = gap;
}

double TqRsGeologyBoreholeViewColumn::width() const {
    assertReadEnabled();
    // Opened for every call, so a change in the style shows at once. If it does not open, for
    // instance because it is open for write elsewhere, the column counts as 0 wide.
    ZcDbObjectPointer<TqDbGeologyBoreholeViewColumnStyle> style(m_style, ZcDb::kForRead);
    return style.openStatus() == Zcad::eOk ? style->width() : 0.0;
}

bool TqRsGeologyBoreholeViewColumn::visibility() const {
    assertReadEnabled();
    return m_visibility;
}

void TqRsGeologyBoreholeViewColumn::setVisibility(bool visible) {
    assertWriteEnabled();
    m_visibility = visible;
}

CString TqRsGeologyBoreholeViewColumn::description() const {
    assertReadEnabled();
    return m_description;
}

void TqRsGeologyBoreholeViewColumn::setDescription(const CString& description) {
    assertWriteEnabled();
    m_description = description;
}

// The cast to unsigned turns a negative value into a huge one, so a single comparison covers both
// ends: 0 to 4 give a text, 5 or 255 an empty string.
CString TqRsGeologyBoreholeViewColumn::typeString() const {
    assertReadEnabled();
    const unsigned type = m_type;
    return type < std::size(kColumnTypeTexts) ? CString(kColumnTypeTexts[type]) : CString();
}

// Null for a column without an owner or in a column set of its own, which acadBound and worldDraw
// take as "no place to draw".
TqDbGeologyBoreholeView* TqRsGeologyBoreholeViewColumn::ownerBoreholeView() const {
    ZcDbObject* owner = ownerDbObject();
    if (!isExactly(owner, TqDbGeologyBoreholeView::desc())) return nullptr;
    return static_cast<TqDbGeologyBoreholeView*>(owner);
}

TqDbGeologyBoreholeViewColumnSet* TqRsGeologyBoreholeViewColumn::ownerColumnSet() const {
    assertReadEnabled();
    ZcDbObject* owner = ownerDbObject();
    if (isExactly(owner, TqDbGeologyBoreholeViewColumnSet::desc()))
        return static_cast<TqDbGeologyBoreholeViewColumnSet*>(owner);
    // A view holds its column set inside itself and hands it out as const, hence the cast. The
    // pointer is good only as long as the view is.
    if (isExactly(owner, TqDbGeologyBoreholeView::desc()))
        return &const_cast<TqDbGeologyBoreholeViewColumnSet&>(
            static_cast<TqDbGeologyBoreholeView*>(owner)->columnSet());
    return nullptr;
}

// Works back recursively through m_prev, opening styles for widths at each step, so the cost grows
// with the column's place in the row. The vertical range is settled by the first column and passed
// on unchanged, which gives the whole row one top and one bottom.
ZcGeBoundBlock2d TqRsGeologyBoreholeViewColumn::acadBound() const {
    assertReadEnabled();
    const double w = width();
    const double g = m_gap;
    if (m_prev) {
        const ZcGeBoundBlock2d left = m_prev->acadBound();
        const ZcGePoint2d low = left.minPoint(), high = left.maxPoint();
        // With the view at x = 0, widths of 10 and 20 and gaps of 2, the first column spans 0 to
        // 12; the second starts at 0 + 10 + 2 = 12 and ends at 12 + 20 + 2 = 34.
        return ZcGeBoundBlock2d(ZcGePoint2d(low.x + m_prev->width() + g, low.y),
                                ZcGePoint2d(high.x + w + g, high.y));
    }
    // A column of a template set has no view to stand in.
    const TqDbGeologyBoreholeView* view = ownerBoreholeView();
    if (!view) return ZcGeBoundBlock2d(ZcGePoint2d(0, 0), ZcGePoint2d(0, 0));
    ZcDbObjectPointer<TqDbGeologyBorehole> borehole(view->boreholeId(), ZcDb::kForRead);
    // Columns further along add their widths to this empty box, so they line up from x = 0 with no
    // height.
    if (borehole.openStatus() != Zcad::eOk)
        return ZcGeBoundBlock2d(ZcGePoint2d(0, 0), ZcGePoint2d(0, 0));
    // Depth is measured down from the borehole's top: an elevation of 120 and a depth of 15 give a
    // bottom at 105.
    const double bottomElevation = borehole->elevation() - borehole->depth();
    // Only the number is needed from here on, so the borehole is not held open while the view
    // converts it.
    borehole.close();
    const ZcGePoint3d at = view->position();
    const double bottomY =
        const_cast<TqDbGeologyBoreholeView*>(view)->transElevationToAcad(bottomElevation);
    // The view's position is the top left corner of the row; the bottom edge comes from the
    // converted elevation.
    return ZcGeBoundBlock2d(ZcGePoint2d(at.x, bottomY), ZcGePoint2d(at.x + w + g, at.y));
}

// Adds the title strip above the column: a top at 200 and a title height of 15 give 215. If the
// style does not open, the plain box is returned.
ZcGeBoundBlock2d TqRsGeologyBoreholeViewColumn::acadBoundFull() const {
    ZcGeBoundBlock2d box = acadBound();
    ZcDbObjectPointer<TqDbGeologyBoreholeViewColumnStyle> style(m_style, ZcDb::kForRead);
    if (style.openStatus() == Zcad::eOk)
        box.extend(ZcGePoint2d(box.maxPoint().x, box.maxPoint().y + style->titleHeight()));
    return box;
}

// Walks the whole chain, as bottom does too; a caller that needs both edges gets them from one
// acadBound call.
double TqRsGeologyBoreholeViewColumn::top() const {
    assertReadEnabled();
    return acadBound().maxPoint().y;
}

double TqRsGeologyBoreholeViewColumn::bottom() const {
    assertReadEnabled();
    return acadBound().minPoint().y;
}

// marker, starts and ends go by reference through the frame and then the content, so the content
// continues from whatever the frame left in them.
void TqRsGeologyBoreholeViewColumn::worldDraw(ZcGiWorldDraw* draw, int& marker,
                                              ZcGePoint2dArray& starts, ZcGePoint2dArray& ends) {
    assertReadEnabled();
    TqDbGeologyBoreholeView* view = ownerBoreholeView();
    if (!view) return;
    const ZcGeBoundBlock2d box = acadBound();
    // A column whose style does not open draws nothing rather than stopping
    // every regeneration of the drawing.
    ZcDbObjectPointer<TqDbGeologyBoreholeViewColumnStyle> style(m_style, ZcDb::kForRead);
    if (style.openStatus() != Zcad::eOk) return;
    style->drawColumnBorder(draw, view, this, box.minPoint(), box.maxPoint(), marker, starts, ends);
    // Released here because drawContent opens the same id again, as the derived class.
    style.close();
    // Hiding a column drops only its content. The frame is already drawn, and the column keeps its
    // width, since acadBound does not look at the visibility.
    if (!m_visibility) return;
    // The content of the strip is drawn by the column style of the column's
    // kind; a style of another kind, or a borehole that does not open, leaves
    // the frame alone.
    switch (m_type) {
        case kElement:
            drawContent<TqDbGeologyBoreholeViewColumnStyleElement>(draw, view, marker, starts,
                                                                   ends);
            break;
        case kConsistency:
            drawContent<TqDbGeologyBoreholeViewColumnStyleConsistency>(draw, view, marker, starts,
                                                                       ends);
            break;
        case kProbe:
            drawContent<TqDbGeologyBoreholeViewColumnStyleProbe>(draw, view, marker, starts, ends);
            break;
        case kAquifer:
            drawContent<TqDbGeologyBoreholeViewColumnStyleAquifer>(draw, view, marker, starts,
                                                                   ends);
            break;
        case kGraph:
            drawContent<TqDbGeologyBoreholeViewColumnStyleGraph>(draw, view, marker, starts, ends);
            break;
        default:
            break;
    }
}

// Style is the class that knows the kind's content. Opening the id as that class fails when the
// column refers to a style of another class, and that failure is the check that style and kind
// belong together.
template <class Style>
void TqRsGeologyBoreholeViewColumn::drawContent(ZcGiWorldDraw* draw, TqDbGeologyBoreholeView* view,
                                                int& marker, ZcGePoint2dArray& starts,
                                                ZcGePoint2dArray& ends) {
    ZcDbObjectPointer<Style> style(m_style, ZcDb::kForRead);
    if (style.openStatus() != Zcad::eOk) return;
    ZcDbObjectPointer<TqDbGeologyBorehole> borehole(view->boreholeId(), ZcDb::kForRead);
    if (borehole.openStatus() != Zcad::eOk) return;
    // Both objects stay open just for this call and are closed by their pointers on return, so
    // drawColumn must not keep the borehole's address.
    style->drawColumn(draw, view, borehole.object(), this, marker, starts, ends);
}

// Writes the column's own settings without m_prev and m_next, so the links have to be set by
// whoever puts the columns in a row.
Zcad::ErrorStatus TqRsGeologyBoreholeViewColumn::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = filer->writeItem(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // One byte, matched by the std::uint8_t that tqbsReadEnum is given in dwgInFields; the two
    // have to change together.
    filer->writeUInt8(static_cast<std::uint8_t>(m_type));
    filer->writeBool(m_visibility);
    filer->writeHardPointerId(ZcDbHardPointerId(m_style));
    tqgo::writeText(filer, m_description);
    filer->writeDouble(m_gap);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsGeologyBoreholeViewColumn::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // No field is read for another version, so the column keeps the values it had, as it keeps its
    // links in any case.
    if (version != 1) return filer->filerStatus();
    tqbsReadEnum<std::uint8_t>(filer, m_type);
    filer->readBool(&m_visibility);
    tqgo::readHardId(filer, m_style);
    tqgo::readText(filer, m_description);
    filer->readDouble(&m_gap);
    return filer->filerStatus();
}
