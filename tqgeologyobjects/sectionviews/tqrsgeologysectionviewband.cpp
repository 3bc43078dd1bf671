/*
 * Places, draws and files one band of a section view. The position is not stored: acadBound
 * derives it on request from the view's stations and elevations, the chain of previous bands and
 * the height in the band style. worldDraw passes that rectangle to the style, so drawing needs a
 * view as owner and neighbour links that match the band's side. Owner and links belong to the
 * band's place in a list, so neither copying nor filing carries them. The filed fields have a
 * fixed order that dwgOutFields and dwgInFields share.
 */
#include "tqgeologyobjects/tqrsgeologysectionviewband.h"

#include "../internal/tqgofiling.h"
#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqdbgeologysectionviewbandset.h"
#include "tqgeologyobjects/tqdbgeologysectionviewbandstyle.h"
#include "tqgeologyobjects/tqdbgeologysectionviewbandstylesection.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

TqRsGeologySectionViewBand::TqRsGeologySectionViewBand(BandType type)
    : TqRsObject(nullptr), m_type(type) {}

// The assignment below does the copying, so a new data field has to be added there to reach
// copies. m_prev and m_next keep their null defaults.
TqRsGeologySectionViewBand::TqRsGeologySectionViewBand(const TqRsGeologySectionViewBand& other)
    : TqRsObject(nullptr), m_type(other.m_type) {
    *this = other;
}

// m_prev and m_next are absent here: taking over the other band's links would tie this band into a
// chain that does not hold it. The side is copied, though, so a linked band may need relinking
// when its side changes.
TqRsGeologySectionViewBand& TqRsGeologySectionViewBand::operator=(
    const TqRsGeologySectionViewBand& other) {
    if (this == &other) return *this;
    m_location = other.m_location;
    m_type = other.m_type;
    m_visibility = other.m_visibility;
    m_description = other.m_description;
    m_style = other.m_style;
    m_gap = other.m_gap;
    m_weeding = other.m_weeding;
    return *this;
}

TqRsGeologySectionViewBand::~TqRsGeologySectionViewBand() = default;

void TqRsGeologySectionViewBand::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
}

TqRsGeologySectionViewBand::BandType TqRsGeologySectionViewBand::type() const {
    assertReadEnabled();
    return m_type;
}

// There is no public setter for the side, because acadBound steps along m_prev in the direction of
// this value. The band set, as a friend, can change the side and the links together.
TqRsGeologySectionViewBand::BandLocation TqRsGeologySectionViewBand::location() const {
    assertReadEnabled();
    return m_location;
}

ZcDbObjectId TqRsGeologySectionViewBand::style() const {
    assertReadEnabled();
    return m_style;
}

void TqRsGeologySectionViewBand::setStyle(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_style = id;
}

double TqRsGeologySectionViewBand::gap() const {
    assertReadEnabled();
    return m_gap;
}

void TqRsGeologySectionViewBand::setGap(double gap) {
    assertWriteEnabled();
    m_gap = gap;
}

CString TqRsGeologySectionViewBand::description() const {
    assertReadEnabled();
    return m_description;
}

void TqRsGeologySectionViewBand::setDescription(const CString& description) {
    assertWriteEnabled();
    m_description = description;
}

double TqRsGeologySectionViewBand::weeding() const {
    assertReadEnabled();
    return m_weeding;
}

void TqRsGeologySectionViewBand::setWeeding(double weeding) {
    assertWriteEnabled();
    m_weeding = weeding;
}

bool TqRsGeologySectionViewBand::visibility() const {
    assertReadEnabled();
    return m_visibility;
}

void TqRsGeologySectionViewBand::setVisibility(bool visible) {
    assertWriteEnabled();
    m_visibility = visible;
}

CString TqRsGeologySectionViewBand::typeString() const {
    return m_type == kTypeSectionData ? CString(L"Данные разреза") : CString();
}

// The class must match exactly, so an object of a derived view class gives null. That test is what
// makes the static_cast valid.
TqDbGeologySectionView* TqRsGeologySectionViewBand::ownerSectionView() const {
    ZcDbObject* owner = ownerDbObject();
    return owner && owner->isA() == TqDbGeologySectionView::desc()
               ? static_cast<TqDbGeologySectionView*>(owner)
               : nullptr;
}

TqDbGeologySectionViewBandSet* TqRsGeologySectionViewBand::ownerBandSet() const {
    ZcDbObject* owner = ownerDbObject();
    if (owner && owner->isA() == TqDbGeologySectionViewBandSet::desc())
        return static_cast<TqDbGeologySectionViewBandSet*>(owner);
    if (TqDbGeologySectionView* view = ownerSectionView()) return &view->bandSet();
    return nullptr;
}

// The style is opened anew on each call, so a changed style height shows in the next rectangle.
// With 0 for a style that does not open, the next band outwards is set off by its own gap alone.
double TqRsGeologySectionViewBand::height() const {
    ZcDbObjectPointer<TqDbGeologySectionViewBandStyle> style(m_style, ZcDb::kForRead);
    return style.openStatus() == Zcad::eOk ? style->height() : 0.0;
}

// Recurses along m_prev until it reaches the band next to the graph, which is placed from the view
// itself. The chain must therefore end in null, and its bands must lie on one side, since each
// step uses this band's own m_location. Only y changes from band to band; the x range comes from
// the first one.
ZcGeBoundBlock2d TqRsGeologySectionViewBand::acadBound() const {
    TqDbGeologySectionView* view = ownerSectionView();
    if (!view) return ZcGeBoundBlock2d();
    const double height = this->height();
    if (m_prev) {
        const ZcGeBoundBlock2d before = m_prev->acadBound();
        const double previousHeight = m_prev->height();
        ZcGePoint2d lower = before.minPoint(), upper = before.maxPoint();
        if (m_location == kLocationTop) {
            // The lower edge moves up past the previous band, the upper edge by this band's
            // height. If the previous band spans 105 to 125 (height 20), a band of height 10 with
            // gap 2 gets 105+20+2=127 and 125+10+2=137.
            lower.y += previousHeight + m_gap;
            upper.y += height + m_gap;
        } else {
            // Mirrored for the bottom side: here the lower edge moves by this band's height and
            // the upper edge by the previous one. After a band from -25 to -5, a band of height 10
            // with gap 2 spans -37 to -27.
            lower.y -= height + m_gap;
            upper.y -= previousHeight + m_gap;
        }
        return ZcGeBoundBlock2d(lower, upper);
    }
    const bool top = m_location == kLocationTop;
    // Top bands start from the end elevation and bottom bands from the start elevation, the two
    // horizontal edges of the graph.
    const double elevation = top ? view->endElevation() : view->startElevation();
    const ZcGePoint3d left = view->transToAcadForGeology(view->startStation(), elevation);
    const ZcGePoint3d right = view->transToAcadForGeology(view->endStation(), elevation);
    // The gap always lies between graph and band. With the edge at y 100, gap 5 and height 20, a
    // top band spans 105 to 125; with the edge at 0, a bottom band spans -25 to -5.
    const ZcGePoint2d lower(left.x, top ? left.y + m_gap : left.y - m_gap - height);
    const ZcGePoint2d upper(right.x, top ? right.y + m_gap + height : right.y - m_gap);
    return ZcGeBoundBlock2d(lower, upper);
}

double TqRsGeologySectionViewBand::bottom() const {
    return acadBound().minPoint().y;
}

// The marker and the two point arrays go by reference to the style's border drawing. The content
// drawing gets none of them.
void TqRsGeologySectionViewBand::worldDraw(ZcGiWorldDraw* draw, int& marker,
                                           ZcGePoint2dArray& starts, ZcGePoint2dArray& ends) {
    TqDbGeologySectionView* view = ownerSectionView();
    if (!draw || !view) return;
    const ZcGeBoundBlock2d box = acadBound();
    {
        // The block closes the style again before the same id is opened below as the section style
        // class.
        ZcDbObjectPointer<TqDbGeologySectionViewBandStyle> style(m_style, ZcDb::kForRead);
        if (style.openStatus() != Zcad::eOk) return;
        style->drawBandBorder(draw, view, this, box.minPoint(), box.maxPoint(), marker, starts,
                              ends);
    }
    // Visibility governs the content alone: the border of a hidden band has been drawn by now, and
    // the band still takes up its height in the stack.
    if (!m_visibility || m_type != kTypeSectionData) return;
    // Only the section data style has content to draw.
    ZcDbObjectPointer<TqDbGeologySectionViewBandStyleSection> section(m_style, ZcDb::kForRead);
    // A style of another class does not open as a section style, so such a band ends with its
    // border.
    if (section.openStatus() == Zcad::eOk) section->drawBand(draw, box.minPoint().y, view);
}

// The order is version, side, type, visibility, style, description, gap, weeding. A changed order
// or a new field needs a new version number and a matching branch in dwgInFields.
Zcad::ErrorStatus TqRsGeologySectionViewBand::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeUInt8(m_location);
    filer->writeUInt8(m_type);
    filer->writeBool(m_visibility);
    filer->writeHardPointerId(ZcDbHardPointerId(m_style));
    tqgo::writeText(filer, m_description);
    filer->writeDouble(m_gap);
    filer->writeDouble(m_weeding);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsGeologySectionViewBand::dwgInFields(ZcDbDwgFiler* filer) {
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    // A version below 1 has no known fields, so the band keeps its present values.
    if (version != 1) return filer->filerStatus();
    std::uint8_t location = kLocationTop, type = kTypeSectionData;
    bool visible = true;
    ZcDbObjectId style;
    CString description;
    double gap = 0.0, weeding = 0.0;
    filer->readUInt8(&location);
    filer->readUInt8(&type);
    filer->readBool(&visible);
    tqgo::readHardId(filer, style);
    tqgo::readText(filer, description);
    filer->readDouble(&gap);
    filer->readDouble(&weeding);
    // The values went into locals and the filer is checked once after the last read. A failure
    // part way through therefore leaves the band as it was, not half old and half new.
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    m_location = static_cast<BandLocation>(location);
    m_type = static_cast<BandType>(type);
    m_visibility = visible;
    m_style = style;
    m_description = description;
    m_gap = gap;
    m_weeding = weeding;
    return Zcad::eOk;
}
