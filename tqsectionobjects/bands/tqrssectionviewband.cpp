/*
 * A band places itself next to the bands before it, draws through the style its id names, and
 * files its own fields. acadBound follows the m_prev links to the first band of the list and adds
 * up gaps and style heights, so a position is derived from the neighbours and not stored.
 * worldDraw takes that rectangle, has the style draw the border, then passes on the cross sections
 * found by their codes. Both need a section view as owner: without one the rectangle is empty and
 * nothing is drawn.
 */
#include "tqsectionobjects/tqrssectionviewband.h"

#include <string>

#include "../internal/tqscfieldaccessors.h"
#include "../internal/tqscfiling.h"
#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewbandset.h"
#include "tqsectionobjects/tqdbsectionviewbandstyle.h"
#include "tqsectionobjects/tqdbsectionviewbandstylesection.h"
#include "tqsectionobjects/tqdbsectionviewbandstylesegment.h"
#include "zrx/db/zdbobjectpointer.h"

// The base and the style selector start with the same owner, a pairing setOwnerDbObject keeps up
// afterwards.
TqRsSectionViewBand::TqRsSectionViewBand(BandType type, ZcDbObject* owner)
    : TqRsObject(owner), m_type(type), m_styleSelector(owner) {}

// The assignment in the body fills the remaining fields. It does not touch m_prev and m_next, so
// they keep their null defaults.
TqRsSectionViewBand::TqRsSectionViewBand(const TqRsSectionViewBand& other)
    : TqRsObject(other), m_type(other.m_type), m_styleSelector(other.ownerDbObject()) {
    *this = other;
}

// Copies the content but not m_prev and m_next: a band assigned to while it stands in a list keeps
// its place there. Taking over the other band's links would send acadBound along the wrong chain.
TqRsSectionViewBand& TqRsSectionViewBand::operator=(const TqRsSectionViewBand& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_location = other.m_location;
    m_type = other.m_type;
    m_visibility = other.m_visibility;
    m_style = other.m_style;
    m_description = other.m_description;
    m_gap = other.m_gap;
    m_sectionCode1 = other.m_sectionCode1;
    m_sectionCode2 = other.m_sectionCode2;
    m_weeding = other.m_weeding;
    m_styleSelector = other.m_styleSelector;
    // Whatever owner the selector has after the copy, it must end with this band's own.
    m_styleSelector.setOwnerDbObject(ownerDbObject());
    return *this;
}

TqRsSectionViewBand::~TqRsSectionViewBand() = default;

void TqRsSectionViewBand::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    m_styleSelector.setOwnerDbObject(owner);
}

// Type and location have no public setter: they change by construction, assignment or filing, or
// through the band set, which is a friend.
TQSC_FIELD_GETTER(TqRsSectionViewBand, TqRsSectionViewBand::BandType, type, m_type)
TQSC_FIELD_GETTER(TqRsSectionViewBand, TqRsSectionViewBand::BandLocation, location, m_location)
TQSC_FIELD_ACCESSORS(TqRsSectionViewBand, ZcDbObjectId, const ZcDbObjectId&, style, setStyle,
                     m_style)
TQSC_FIELD_ACCESSORS(TqRsSectionViewBand, double, double, gap, setGap, m_gap)
TQSC_FIELD_ACCESSORS(TqRsSectionViewBand, double, double, weeding, setWeeding, m_weeding)
TQSC_FIELD_ACCESSORS(TqRsSectionViewBand, bool, bool, visibility, setVisibility, m_visibility)
TQSC_FIELD_ACCESSORS(TqRsSectionViewBand, CString, const CString&, description, setDescription,
                     m_description)
TQSC_FIELD_ACCESSORS(TqRsSectionViewBand, CString, const CString&, sectionCode1, setSectionCode1,
                     m_sectionCode1)
TQSC_FIELD_ACCESSORS(TqRsSectionViewBand, CString, const CString&, sectionCode2, setSectionCode2,
                     m_sectionCode2)

TqRsStyleSelector& TqRsSectionViewBand::styleSelector() {
    return m_styleSelector;
}

const TqRsStyleSelector& TqRsSectionViewBand::styleSelector() const {
    return m_styleSelector;
}

CString TqRsSectionViewBand::typeString() const {
    switch (type()) {
        case kTypeSectionData:
            return L"Данные сечения";
        case kTypeSegments:
            return L"Сегменты сечения";
    }
    // Reachable because dwgInFields casts whatever byte it reads to BandType, so a filed value
    // such as 5 ends here.
    return CString();
}

TqDbSectionViewBandSet* TqRsSectionViewBand::ownerBandSet() const {
    if (TqDbSectionViewBandSet* set = TqDbSectionViewBandSet::cast(ownerDbObject())) return set;
    if (TqDbSectionView* view = ownerSectionView()) return &view->bandSet();
    return nullptr;
}

TqDbSectionView* TqRsSectionViewBand::ownerSectionView() const {
    return TqDbSectionView::cast(ownerDbObject());
}

namespace {

// The cross section of that name (in any letter case) of the view's sample
// line; null when the line does not open or has none.
ZcDbObjectId sectionOfLine(TqDbSectionView* view, const CString& name) {
    // The line is open only within this function. The id handed back outlives it, and a null id
    // simply fails to open at the caller.
    ZcDbObjectPointer<TqDbSampleLine> line(view->sampleLineId(), ZcDb::kForRead);
    return line.openStatus() == Zcad::eOk ? line->sectionAtName(name) : ZcDbObjectId();
}

}  // namespace

double TqRsSectionViewBand::height() const {
    assertReadEnabled();
    // The style is opened on each call, so a change of its height shows at once in the place of
    // this band and of those after it.
    ZcDbObjectPointer<TqDbSectionViewBandStyle> style(m_style, ZcDb::kForRead);
    return style.openStatus() == Zcad::eOk ? style->height() : 0.0;
}

ZcGeBoundBlock2d TqRsSectionViewBand::acadBound() const {
    assertReadEnabled();
    TqDbSectionView* view = ownerSectionView();
    if (!view) return ZcGeBoundBlock2d();
    // From the first band of the list out to this one.
    ZcArray<const TqRsSectionViewBand*> chain;
    // Appended from this band backwards, so the first band of the list has the highest index and
    // the loop below counts down.
    for (const TqRsSectionViewBand* band = this; band; band = band->m_prev) chain.append(band);
    // This band's location sets the direction for the whole chain, which therefore has to consist
    // of bands of one location.
    const bool top = m_location == kLocationTop;
    const double elevation = top ? view->maximumElevation() : view->datumElevation();
    // Both corners start at one elevation, at the two ends of the view's offset range; the loop
    // changes only their y.
    const ZcGePoint3d left = view->transToAcad(view->leftOffset(), elevation, false);
    const ZcGePoint3d right = view->transToAcad(view->rightOffset(), elevation, false);
    ZcGePoint2d lower(left.x, left.y), upper(right.x, right.y);
    double previousHeight = 0.0;
    for (int i = chain.length() - 1; i >= 0; --i) {
        const double height = chain[i]->height();
        const double gap = chain[i]->m_gap;
        if (i == chain.length() - 1) {
            // With the elevation at y 100, a first top band of gap 2 and height 10 spans 102 to
            // 112. A second of gap 1 and height 6 then spans 102 + 10 + 1 = 113 to 112 + 6 + 1 =
            // 119.
            lower.y += top ? gap : -(height + gap);
            upper.y += top ? height + gap : -gap;
        } else if (top) {
            lower.y += previousHeight + gap;
            upper.y += height + gap;
        } else {
            // Mirrored downwards: from y 0 the same two bands span -12 to -2, then -12 - 7 = -19
            // to -2 - 11 = -13.
            lower.y -= height + gap;
            upper.y -= previousHeight + gap;
        }
        // The next band's near edge moves by this height and its far edge by its own, so both
        // heights are needed at once.
        previousHeight = height;
    }
    return ZcGeBoundBlock2d(lower, upper);
}

// Walks the whole chain again, as bottom() does; a caller that wants both edges gets them from one
// acadBound call.
double TqRsSectionViewBand::top() const {
    return acadBound().maxPoint().y;
}

double TqRsSectionViewBand::bottom() const {
    return acadBound().minPoint().y;
}

void TqRsSectionViewBand::worldDraw(ZcGiWorldDraw* draw, int& marker, ZcArray<ZcGePoint2d>& starts,
                                    ZcArray<ZcGePoint2d>& ends) {
    assertReadEnabled();
    TqDbSectionView* view = ownerSectionView();
    if (!draw || !view) return;
    const ZcGeBoundBlock2d box = acadBound();
    // A band whose style is unset or gone draws as having none: nothing of
    // it shows, and the drawing goes on.
    ZcDbObjectPointer<TqDbSectionViewBandStyle> style(m_style, ZcDb::kForRead);
    if (style.openStatus() != Zcad::eOk) return;
    // Comes before the visibility test, so a hidden band still shows its border and only its data
    // is left out.
    style->drawBandBorder(draw, view, this, box.minPoint(), box.maxPoint(), marker, starts, ends);
    if (!m_visibility) return;
    // The data is drawn by the band style of the band's kind; a style of the
    // other kind, or a sample line or section that does not open, leaves it
    // out or drawn without that section.
    if (m_type == kTypeSegments) {
        auto* segments = TqDbSectionViewBandStyleSegment::cast(style.object());
        if (!segments) return;
        // Segments need their one section, so an unknown code ends the drawing here, after the
        // border.
        ZcDbObjectPointer<TqDbCrossSection> section(sectionOfLine(view, m_sectionCode1),
                                                    ZcDb::kForRead);
        if (section.openStatus() != Zcad::eOk) return;
        segments->drawBand(draw, box.minPoint().y, view, section.object(), &m_styleSelector);
    } else if (m_type == kTypeSectionData) {
        auto* data = TqDbSectionViewBandStyleSection::cast(style.object());
        if (!data) return;
        ZcDbObjectPointer<TqDbCrossSection> section1(sectionOfLine(view, m_sectionCode1),
                                                     ZcDb::kForRead);
        ZcDbObjectPointer<TqDbCrossSection> section2(sectionOfLine(view, m_sectionCode2),
                                                     ZcDb::kForRead);
        // Either section may be missing: it is passed as null and the other is still drawn.
        data->drawBand(draw, box.minPoint().y, view,
                       section1.openStatus() == Zcad::eOk ? section1.object() : nullptr,
                       section2.openStatus() == Zcad::eOk ? section2.object() : nullptr, m_weeding,
                       &m_styleSelector);
    }
}

Zcad::ErrorStatus TqRsSectionViewBand::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // The current version is what gets written, even for a band read from version 1. The order of
    // the writes below must match the reads in dwgInFields.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeUInt8(m_location);
    filer->writeUInt8(m_type);
    filer->writeBool(m_visibility);
    filer->writeHardPointerId(ZcDbHardPointerId(m_style));
    filer->writeString(m_description.GetString());
    filer->writeDouble(m_gap);
    filer->writeString(m_sectionCode1.GetString());
    filer->writeString(m_sectionCode2.GetString());
    filer->writeDouble(m_weeding);
    m_styleSelector.dwgOutFields(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsSectionViewBand::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    if (version != 1 && version != 2) return filer->filerStatus();
    // Plain fields are read into locals first, so a failed read leaves those of the band as they
    // were.
    std::uint8_t location = kLocationTop, type = kTypeSectionData;
    bool visible = true;
    ZcDbObjectId style;
    std::wstring description, code1, code2;
    double gap = 0.0, weeding = 0.0;
    filer->readUInt8(&location);
    filer->readUInt8(&type);
    filer->readBool(&visible);
    tqsc::readHardId(filer, style);
    filer->readString(description);
    filer->readDouble(&gap);
    filer->readString(code1);
    filer->readString(code2);
    filer->readDouble(&weeding);
    // One check covers the whole run of reads above, and comes before the selector, which is read
    // straight into its member.
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    if (version >= 2) {
        // A version 1 record has no selector data; the band then keeps the selector it already
        // has.
        if (Zcad::ErrorStatus es = m_styleSelector.dwgInFields(filer); es != Zcad::eOk) return es;
    }
    m_location = static_cast<BandLocation>(location);
    m_type = static_cast<BandType>(type);
    m_visibility = visible;
    m_style = style;
    m_description = description.c_str();
    m_gap = gap;
    m_sectionCode1 = code1.c_str();
    m_sectionCode2 = code2.c_str();
    m_weeding = weeding;
    return filer->filerStatus();
}
