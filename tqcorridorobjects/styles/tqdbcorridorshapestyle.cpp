/*
 * Draws a closed corridor shape as a border polyline and a hatched area, and files the style that
 * says how. The look sits entirely in the base style's lists: a border and an area component per
 * view kind, plus a hatch style that holds the area's pattern. drawShape picks the lists by the
 * view, works out the scale factors from the corridor settings, draws the border and then builds a
 * temporary hatch for the area. The class adds no data of its own, so copying and filing are the
 * base style's work plus a version number.
 */
#include "tqcorridorobjects/tqdbcorridorshapestyle.h"

#include <memory>

#include "tqbase/tqbsfiling.h"
#include "tqcorridorobjects/tqdbcorridorlinkstyle.h"
#include "tqcorridorobjects/tqdbsettingscorridor.h"
#include "tqstyles/tqstdraw.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// The host's status for an object of an unrelated class, as the styles answer it.
constexpr auto kShapeStyleNotThatKindOfClass = static_cast<Zcad::ErrorStatus>(46);
constexpr const wchar_t* kShapeStyleBorder = L"Граница фигуры";
// Names both the area component and the hatch style that belongs to it.
constexpr const wchar_t* kShapeStyleArea = L"Площадь фигуры";
// Positions in the display lists; they must match the order in which the constructor appends the
// components.
constexpr int kShapeStyleBorderIndex = 0;
constexpr int kShapeStyleAreaIndex = 1;

// Guards against lists shorter than expected: with one entry, index 0 gives the border and index 1
// gives null. Just the upper end is checked, so the index must not be negative.
TqRsDisplayStyle* shapeStyleComponent(const ZcArray<TqRsDisplayStyle*>& list, int index) {
    return index < list.length() ? list.at(index) : nullptr;
}

}  // namespace

// The DXF name is the class name as it is spelled: drawings keep it so.
TQBS_DEFINE_RX_CLASS(TqDbCorridorShapeStyle, L"TqDbObjectStyle", 0, L"TqDbCorridorShapeStyle",
                     {TqCr::kModuleName, L"Стиль фигуры", TqCr::kFillerTabsBlank})

TqDbCorridorShapeStyle::TqDbCorridorShapeStyle() {
    // Both lists get the same pair in the same order, border then area, so the index constants
    // hold for either view kind.
    for (ZcArray<TqRsDisplayStyle*>* list : {&m_arrDisplayStyles2d, &m_arrDisplayStyles3d}) {
        list->append(new TqRsDisplayStyle(kShapeStyleBorder, this, true, false));
        auto* area = new TqRsDisplayStyle(kShapeStyleArea, this, true, false);
        // Hidden from the start, so a new style draws its border alone until the area is switched
        // on.
        area->setVisible(false);
        list->append(area);
    }
    // The pattern is kept apart from the area component: the component decides visibility and
    // traits, the hatch style gives type, name, angle and scale.
    m_arrDisplayHatchStyles2d.append(new TqRsDisplayHatchStyle(kShapeStyleArea, this));
    m_arrDisplayHatchStyles3d.append(new TqRsDisplayHatchStyle(kShapeStyleArea, this));
}

TqDbCorridorShapeStyle::TqDbCorridorShapeStyle(const TqDbCorridorShapeStyle& other)
    : TqDbObjectStyle() {
    *this = other;
}

TqDbCorridorShapeStyle& TqDbCorridorShapeStyle::operator=(const TqDbCorridorShapeStyle& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    // Copies everything there is, as this class has no fields; the copy constructor relies on it
    // to fill its bare base style.
    TqDbObjectStyle::operator=(other);
    return *this;
}

TqDbCorridorShapeStyle::~TqDbCorridorShapeStyle() = default;

ZcRxObject* TqDbCorridorShapeStyle::clone() const {
    assertReadEnabled();
    return new TqDbCorridorShapeStyle(*this);
}

Zcad::ErrorStatus TqDbCorridorShapeStyle::copyFrom(const ZcRxObject* other) {
    assertWriteEnabled();
    if (!other) return Zcad::eNullObjectPointer;
    if (other == this) return Zcad::eOk;
    // Null for an object of another class; a style derived from this one passes.
    const TqDbCorridorShapeStyle* style = TqDbCorridorShapeStyle::cast(other);
    if (!style) return kShapeStyleNotThatKindOfClass;
    *this = *style;
    return Zcad::eOk;
}

TqRsDisplayStyle* TqDbCorridorShapeStyle::displayBorder(ZcGiWorldDraw* draw) const {
    return shapeStyleComponent(isView2D(draw) ? m_arrDisplayStyles2d : m_arrDisplayStyles3d,
                               kShapeStyleBorderIndex);
}

TqRsDisplayStyle* TqDbCorridorShapeStyle::displayArea(ZcGiWorldDraw* draw) const {
    return shapeStyleComponent(isView2D(draw) ? m_arrDisplayStyles2d : m_arrDisplayStyles3d,
                               kShapeStyleAreaIndex);
}

// The hatch lists have a single entry, so an empty check is enough before taking index 0.
TqRsDisplayHatchStyle* TqDbCorridorShapeStyle::displayHatchArea(ZcGiWorldDraw* draw) const {
    const ZcArray<TqRsDisplayHatchStyle*>& list =
        isView2D(draw) ? m_arrDisplayHatchStyles2d : m_arrDisplayHatchStyles3d;
    return list.isEmpty() ? nullptr : list.at(0);
}

void TqDbCorridorShapeStyle::drawShape(ZcGiWorldDraw* draw, ZcDbEntity* entity,
                                       const ZcGePoint3dArray& points, const TqDbSectionView* view,
                                       const TqDbSettingsCorridor* settings) const {
    if (!draw) return;
    // Factors of 1 leave the scales unchanged; they stay so unless both a view and settings are
    // given.
    double lineFactor = 1.0, hatchFactor = 1.0;
    if (view && settings) {
        // Line types and hatch patterns have separate scale types in the settings, so one may
        // follow the horizontal scale while the other follows the vertical.
        lineFactor = TqDbCorridorLinkStyle::viewScaleFactor(settings->scaleTypeLine(), view);
        hatchFactor = TqDbCorridorLinkStyle::viewScaleFactor(settings->scaleTypeHatch(), view);
    }
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    TqRsDisplayStyle* border = displayBorder(draw);
    if (border && border->visibleForDraw(entity)) {
        // The component sets the scale afresh, whatever was drawn before.
        border->setSubEntityTraits(&traits, entity);
        // Multiplies the scale the component has just set: 2.0 with a factor of 0.5 gives 1.0.
        // Before setSubEntityTraits it would be overwritten.
        traits.setLineTypeScale(traits.lineTypeScale() * lineFactor);
        // The points go out as they are, with no closing segment added, so the border is closed
        // only if the last point repeats the first.
        draw->geometry().polyline(std::uint32_t(points.length()), points.asArrayPtr(), nullptr, -1);
    }
    TqRsDisplayStyle* area = displayArea(draw);
    TqRsDisplayHatchStyle* pattern = displayHatchArea(draw);
    // The border is already drawn by now, so leaving here skips just the hatch. Both the component
    // and the pattern are needed.
    if (!area || !pattern || !area->visibleForDraw(entity)) return;
    // A working object for this one drawing; it is freed on every way out of the method.
    auto hatch = std::make_unique<ZcDbHatch>();
    ZcGePoint2dArray vertices;
    ZcGeDoubleArray bulges;
    for (const ZcGePoint3d& point : points) {
        // The loop is flat: z is dropped, and a zero bulge makes the segment straight. The hatch
        // wants one bulge per vertex, so the two arrays grow together.
        vertices.append(ZcGePoint2d(point.x, point.y));
        bulges.append(0.0);
    }
    // Too few vertices make no loop, and a hatch without one draws nothing.
    if (hatch->appendLoop(ZcDbHatch::kPolyline, vertices, bulges) != Zcad::eOk) return;
    // Angle and scale go in before setPattern, so that the pattern is loaded with them. A pattern
    // scale of 1.5 with a factor of 10 gives 15.
    hatch->setPatternAngle(pattern->angle());
    hatch->setPatternScale(pattern->scale() * hatchFactor);
    hatch->setPattern(pattern->type(), pattern->hatchName());
    hatch->setAssociative(false);
    hatch->setElevation(0.0);
    // Computes the hatch lines from the loop and the pattern, so it has to follow all the settings
    // above.
    hatch->evaluateHatch();
    // The traits still hold the border's values if it was drawn; the area's own must replace them
    // before the hatch goes out.
    area->setSubEntityTraits(&traits, entity);
    tqstDrawHatch(draw, hatch.get());
}

Zcad::ErrorStatus TqDbCorridorShapeStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer); es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbCorridorShapeStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer); es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    // The version is the last item of the record; reading it still matters, as it turns away data
    // of a newer layout.
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    return filer->filerStatus();
}
