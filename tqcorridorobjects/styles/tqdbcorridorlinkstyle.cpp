/*
 * Draws a corridor link as a straight line between two points and keeps the one display component
 * that governs its look, once for 2D and once for 3D views. A caller first asks displayView3d for
 * the component that fits the view, applies its traits and then calls drawLink, which adjusts the
 * line type scale and emits the line. Copying and filing lean on the base class; the class itself
 * adds just a version number to the drawing data.
 */
#include "tqcorridorobjects/tqdbcorridorlinkstyle.h"

#include "tqbase/tqbsfiling.h"
#include "tqcorridorobjects/tqdbsettingscorridor.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// The host's status for an object of an unrelated class, as the styles answer it.
constexpr auto kLinkStyleNotThatKindOfClass = static_cast<Zcad::ErrorStatus>(46);
constexpr const wchar_t* kLinkStyleComponent = L"Звено";

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbCorridorLinkStyle, L"TqDbObjectStyle", 0, L"TQDBCORRIDORLINKSTYLE",
                     {TqCr::kModuleName, L"Стиль звена", TqCr::kFillerTabsBlank})

TqDbCorridorLinkStyle::TqDbCorridorLinkStyle() {
    // The accessors below take the component at index 0, so this one has to stay first in both
    // arrays.
    m_arrDisplayStyles2d.append(new TqRsDisplayStyle(kLinkStyleComponent, this, true, false));
    m_arrDisplayStyles3d.append(new TqRsDisplayStyle(kLinkStyleComponent, this, true, false));
}

// Creates no components of its own; what the copy holds comes from the assignment.
TqDbCorridorLinkStyle::TqDbCorridorLinkStyle(const TqDbCorridorLinkStyle& other)
    : TqDbObjectStyle() {
    *this = other;
}

TqDbCorridorLinkStyle& TqDbCorridorLinkStyle::operator=(const TqDbCorridorLinkStyle& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    TqDbObjectStyle::operator=(other);
    return *this;
}

TqDbCorridorLinkStyle::~TqDbCorridorLinkStyle() = default;

ZcRxObject* TqDbCorridorLinkStyle::clone() const {
    assertReadEnabled();
    return new TqDbCorridorLinkStyle(*this);
}

// Write access is asserted before the argument is looked at. The cast fails for an unrelated
// class, and the style is then left unchanged.
Zcad::ErrorStatus TqDbCorridorLinkStyle::copyFrom(const ZcRxObject* other) {
    assertWriteEnabled();
    if (!other) return Zcad::eNullObjectPointer;
    if (other == this) return Zcad::eOk;
    const TqDbCorridorLinkStyle* style = TqDbCorridorLinkStyle::cast(other);
    if (!style) return kLinkStyleNotThatKindOfClass;
    *this = *style;
    return Zcad::eOk;
}

TqRsDisplayStyle* TqDbCorridorLinkStyle::displayView3d(ZcGiWorldDraw* draw) const {
    return isView2D(draw) ? display2dView3d() : display3dView3d();
}
TqRsDisplayStyle* TqDbCorridorLinkStyle::display2dView3d() const {
    // An empty array answers null, which callers must check before using the component.
    return displayStyle2dCount() > 0 ? displayStyle2dAt(0) : nullptr;
}
TqRsDisplayStyle* TqDbCorridorLinkStyle::display3dView3d() const {
    return displayStyle3dCount() > 0 ? displayStyle3dAt(0) : nullptr;
}

// With scales 2 and 10 the horizontal type gives 2 and the vertical type 10; a missing view or
// another type gives 1.0, which changes nothing.
double TqDbCorridorLinkStyle::viewScaleFactor(TqCr::ScaleType type, const TqDbSectionView* view) {
    if (!view) return 1.0;
    switch (type) {
        case TqCr::kScaleHorizontal:
            return view->scaleHorizontal();
        case TqCr::kScaleVertical:
            return view->scaleVertical();
        default:
            return 1.0;
    }
}

void TqDbCorridorLinkStyle::drawLink(ZcGiWorldDraw* draw, const ZcGePoint3d& start,
                                     const ZcGePoint3d& end, const TqDbSectionView* view,
                                     const TqDbSettingsCorridor* settings) const {
    if (!draw) return;
    if (view && settings) {
        ZcGiSubEntityTraits& traits = draw->subEntityTraits();
        // Multiplies the scale already in the traits, so the component's traits must be set before
        // this call. The product is not put back afterwards: 0.5 with a factor of 2 leaves 1.0.
        traits.setLineTypeScale(traits.lineTypeScale() *
                                viewScaleFactor(settings->scaleTypeLine(), view));
    }
    const ZcGePoint3d points[2] = {start, end};
    draw->geometry().polyline(2, points, nullptr, -1);
}

Zcad::ErrorStatus TqDbCorridorLinkStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer); es != Zcad::eOk) return es;
    // Written after the base class's data; dwgInFields must read in the same order.
    filer->writeUInt32(kCurrentVersionNumber);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbCorridorLinkStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer); es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    // The highest version known here is passed along, and a status other than eOk ends the
    // reading.
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    return filer->filerStatus();
}
