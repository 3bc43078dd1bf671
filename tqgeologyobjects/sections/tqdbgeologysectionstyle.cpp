/*
 * Describes how a geological section and its boreholes look: which parts are shown in 2D and 3D
 * views, the consistency hatches, the label styles, the column sizes and the grips on offer.
 * Components and hatches sit in paired lists, one for 2D and one for 3D, and are found by fixed
 * index. Accessors that take a drawing context choose the list through componentOf() or hatchOf(),
 * while the display2d and display3d ones name it themselves. On reading, the base class comes
 * first, then old component lists are completed, then the fields follow as far as the stored
 * version goes.
 */
#include "tqgeologyobjects/tqdbgeologysectionstyle.h"

#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqgeologyobjects/tqgoobjectsapp.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "zrx/db/zdbdwgfiler.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologySectionStyle, L"TqDbObjectStyle", 0, L"TQDBGEOLOGYSECTIONSTYLE",
                     {TqGo::kModuleName, L"Стиль разреза", TqGo::kFillerTabsBlank})

namespace {

// The host's status for an object of an unrelated class.
constexpr auto kSectionStyleNotThatKindOfClass = static_cast<Zcad::ErrorStatus>(46);
// Styles stored before the right column's label had one component less.
constexpr int kSectionStyleOldComponentCount = 21;
// The first component hidden in plan views of a new style.
constexpr int kSectionStyleFirstHidden = 18;

// The position of a caption is the index of its component, so the order must match the component
// constants. The right column comes before the left one here, but the left column's label comes
// before the right one's.
const wchar_t* const kSectionStyleCaptions[TqDbGeologySectionStyle::kComponentCount] = {
    L"Разрез - верхняя граница",
    L"Разрез - нижняя граница",
    L"Разрез - левая граница",
    L"Разрез - правая граница",
    L"ИГЭ - граница",
    L"ИГЭ - штриховка",
    L"Водоносный горизонт - граница",
    L"Выработка - правый столбец литологии",
    L"Выработка - левый столбец литологии",
    L"Выработка - столбец консистенции",
    L"Выработка - подпись устья",
    L"Выработка - подпись кровли",
    L"Выработка - подпись подошвы",
    L"Выработка - подпись левого столбца литологии",
    L"Выработка - подпись правого столбца литологии",
    L"Выработка - подпись проб (знак)",
    L"Выработка - подпись проб (текст)",
    L"Выработка - подпись водоносного горизонта",
    L"Выработка - границы элементов",
    L"Выработка - штриховка консистенции",
    L"Выработка - штриховка левой колонки литологии",
    L"Выработка - штриховка правой колонки литологии",
};

// Ordered from unknown through solid to fluid. A consistency value finds its hatch by adding 1, so
// this order must not change on its own.
const wchar_t* const kSectionStyleHatchCaptions[TqDbGeologySectionStyle::kHatchCount] = {
    L"Неизвестно",       L"Твердая (маловлажная)",      L"Полутвердая",
    L"Тугопластичная",   L"Пластичная (влажная)",       L"Мягкопластичная",
    L"Текучепластичная", L"Текучая (насыщенная водой)",
};

// The target changes only after a successful read; otherwise it keeps the value it had.
void sectionStyleReadId(ZcDbDwgFiler* filer, ZcDbObjectId& id) {
    ZcDbHardPointerId read;
    if (filer->readHardPointerId(&read) == Zcad::eOk) id = read;
}

}  // namespace

// Builds both lists of each pair in step, so that one index means the same component in 2D and in
// 3D. Each part is given this style as its owner argument.
TqDbGeologySectionStyle::TqDbGeologySectionStyle() {
    for (int i = 0; i < kComponentCount; ++i) {
        // In 2D the components at indices 0 to 17 start visible. Those from 18 on, the borehole
        // element borders and the three borehole hatches, start hidden.
        m_arrDisplayStyles2d.append(new TqRsDisplayStyle(kSectionStyleCaptions[i], this,
                                                         i < kSectionStyleFirstHidden, false));
        // All 3D components start hidden.
        m_arrDisplayStyles3d.append(
            new TqRsDisplayStyle(kSectionStyleCaptions[i], this, false, false));
    }
    for (int i = 0; i < kHatchCount; ++i) {
        m_arrDisplayHatchStyles2d.append(
            new TqRsDisplayHatchStyle(kSectionStyleHatchCaptions[i], this));
        m_arrDisplayHatchStyles3d.append(
            new TqRsDisplayHatchStyle(kSectionStyleHatchCaptions[i], this));
    }
}

// Starts from an empty base and leaves the copying to the assignment operator, so the list of
// copied fields exists only once.
TqDbGeologySectionStyle::TqDbGeologySectionStyle(const TqDbGeologySectionStyle& other)
    : TqDbObjectStyle() {
    *this = other;
}

// Copies this class's own fields by name, after the base part. The component and hatch lists are
// not mentioned, as they are left to the base assignment. A field forgotten here would be lost in
// clone() and copyFrom() as well.
TqDbGeologySectionStyle& TqDbGeologySectionStyle::operator=(const TqDbGeologySectionStyle& other) {
    assertWriteEnabled();
    // Assigning a style to itself must stop here, before the base class starts replacing its
    // contents.
    if (this == &other) return *this;
    TqDbObjectStyle::operator=(other);
    m_boreholeLabelStyle = other.m_boreholeLabelStyle;
    m_upperBoundaryLabelStyle = other.m_upperBoundaryLabelStyle;
    m_bottomBoundaryLabelStyle = other.m_bottomBoundaryLabelStyle;
    m_leftElementLabelStyle = other.m_leftElementLabelStyle;
    m_probeLabelStyle = other.m_probeLabelStyle;
    m_aquiferLabelStyle = other.m_aquiferLabelStyle;
    m_useElementColor = other.m_useElementColor;
    m_leftElementColumnWidth = other.m_leftElementColumnWidth;
    m_rightElementColumnWidth = other.m_rightElementColumnWidth;
    m_consistencyColumnWidth = other.m_consistencyColumnWidth;
    m_probeSignOffsetX = other.m_probeSignOffsetX;
    m_probeSignOffsetY = other.m_probeSignOffsetY;
    m_probeSignSize = other.m_probeSignSize;
    m_extrapolateLeftSide = other.m_extrapolateLeftSide;
    m_extrapolateRightSide = other.m_extrapolateRightSide;
    m_sectionLeftSideWidth = other.m_sectionLeftSideWidth;
    m_sectionRightSideWidth = other.m_sectionRightSideWidth;
    m_showGripBoreholeElement = other.m_showGripBoreholeElement;
    m_showGripThinning = other.m_showGripThinning;
    m_showGripThinningLens = other.m_showGripThinningLens;
    m_rightElementLabelStyle = other.m_rightElementLabelStyle;
    return *this;
}

TqDbGeologySectionStyle::~TqDbGeologySectionStyle() = default;

// The caller owns the copy, which is a new object in memory and not yet part of a database.
ZcRxObject* TqDbGeologySectionStyle::clone() const {
    assertReadEnabled();
    return new TqDbGeologySectionStyle(*this);
}

Zcad::ErrorStatus TqDbGeologySectionStyle::copyFrom(const ZcRxObject* other) {
    assertWriteEnabled();
    // The tests run before anything is copied, so a null source or an object of another class
    // leaves this style unchanged.
    if (!other) return Zcad::eNullObjectPointer;
    if (other == this) return Zcad::eOk;
    // The cast gives null unless the source is a section style or derived from one.
    const TqDbGeologySectionStyle* style = TqDbGeologySectionStyle::cast(other);
    if (!style) return kSectionStyleNotThatKindOfClass;
    *this = *style;
    return Zcad::eOk;
}

// ---- Components

TqRsDisplayStyle* TqDbGeologySectionStyle::componentIn(const ZcArray<TqRsDisplayStyle*>& list,
                                                       int index) {
    // A style read from a damaged drawing may lack a component.
    return index >= 0 && index < list.length() ? list[index] : nullptr;
}

// The display accessors that take a drawing context come through here. The context decides between
// the 2D and the 3D list; the index is the same for both. Callers must expect null when the list
// is too short.
TqRsDisplayStyle* TqDbGeologySectionStyle::componentOf(ZcGiWorldDraw* draw, int index) const {
    assertReadEnabled();
    return componentIn(isView2D(draw) ? m_arrDisplayStyles2d : m_arrDisplayStyles3d, index);
}

// Does for the consistency hatches what componentOf() does for the components, with the same null
// result for an index outside the list.
TqRsDisplayHatchStyle* TqDbGeologySectionStyle::hatchOf(ZcGiWorldDraw* draw, int index) const {
    assertReadEnabled();
    const ZcArray<TqRsDisplayHatchStyle*>& list =
        isView2D(draw) ? m_arrDisplayHatchStyles2d : m_arrDisplayHatchStyles3d;
    return index >= 0 && index < list.length() ? list[index] : nullptr;
}

// This accessor and those after it follow the view being drawn, so the same call can give a
// visible component in a 2D view and a hidden one in 3D.
TqRsDisplayStyle* TqDbGeologySectionStyle::displaySectionTopBorder(ZcGiWorldDraw* draw) const {
    return componentOf(draw, kSectionTopBorder);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::displaySectionBottomBorder(ZcGiWorldDraw* draw) const {
    return componentOf(draw, kSectionBottomBorder);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::displaySectionLeftBorder(ZcGiWorldDraw* draw) const {
    return componentOf(draw, kSectionLeftBorder);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::displaySectionRightBorder(ZcGiWorldDraw* draw) const {
    return componentOf(draw, kSectionRightBorder);
}

// Concerns the borders of the section's elements. The borders of the layers inside a borehole
// column have a component of their own, displayBoreholeElementBorder().
TqRsDisplayStyle* TqDbGeologySectionStyle::displayElementBorder(ZcGiWorldDraw* draw) const {
    return componentOf(draw, kElementBorder);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::displayElementHatch(ZcGiWorldDraw* draw) const {
    return componentOf(draw, kElementHatch);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::displayAquiferBorder(ZcGiWorldDraw* draw) const {
    return componentOf(draw, kAquiferBorder);
}

// The column itself, its label and its hatch are three separate components, so each can be
// switched on or off without the others.
TqRsDisplayStyle* TqDbGeologySectionStyle::displayBoreholeRightElementColumn(
    ZcGiWorldDraw* draw) const {
    return componentOf(draw, kBoreholeRightElementColumn);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::displayBoreholeLeftElementColumn(
    ZcGiWorldDraw* draw) const {
    return componentOf(draw, kBoreholeLeftElementColumn);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::displayBoreholeConsistencyElementColumn(
    ZcGiWorldDraw* draw) const {
    return componentOf(draw, kBoreholeConsistencyElementColumn);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::displayBoreholeLabel(ZcGiWorldDraw* draw) const {
    return componentOf(draw, kBoreholeLabel);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::displayBoreholeUpperBoundaryLabel(
    ZcGiWorldDraw* draw) const {
    return componentOf(draw, kBoreholeUpperBoundaryLabel);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::displayBoreholeBottomBoundaryLabel(
    ZcGiWorldDraw* draw) const {
    return componentOf(draw, kBoreholeBottomBoundaryLabel);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::displayBoreholeLeftElementLabel(
    ZcGiWorldDraw* draw) const {
    return componentOf(draw, kBoreholeLeftElementLabel);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::displayBoreholeRightElementLabel(
    ZcGiWorldDraw* draw) const {
    return componentOf(draw, kBoreholeRightElementLabel);
}

// The sign of a probe and its text are separate components, so a view can show one without the
// other.
TqRsDisplayStyle* TqDbGeologySectionStyle::displayBoreholeProbeSign(ZcGiWorldDraw* draw) const {
    return componentOf(draw, kBoreholeProbeSign);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::displayBoreholeProbeLabel(ZcGiWorldDraw* draw) const {
    return componentOf(draw, kBoreholeProbeLabel);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::displayBoreholeAquiferLabel(ZcGiWorldDraw* draw) const {
    return componentOf(draw, kBoreholeAquiferLabel);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::displayBoreholeElementBorder(ZcGiWorldDraw* draw) const {
    return componentOf(draw, kBoreholeElementBorder);
}

// Switches the consistency hatch as a whole. The pattern for a particular consistency comes from
// displayHatchConsistency().
TqRsDisplayStyle* TqDbGeologySectionStyle::displayBoreholeConsistencyHatch(
    ZcGiWorldDraw* draw) const {
    return componentOf(draw, kBoreholeConsistencyHatch);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::displayBoreholeLeftElementHatch(
    ZcGiWorldDraw* draw) const {
    return componentOf(draw, kBoreholeLeftElementHatch);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::displayBoreholeRightElementHatch(
    ZcGiWorldDraw* draw) const {
    return componentOf(draw, kBoreholeRightElementHatch);
}

// The display2d accessors need no drawing context and always read the 2D list. They suit code that
// runs outside drawing, such as the building of grips.
TqRsDisplayStyle* TqDbGeologySectionStyle::display2dSectionTopBorder() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles2d, kSectionTopBorder);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display2dSectionBottomBorder() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles2d, kSectionBottomBorder);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display2dSectionLeftBorder() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles2d, kSectionLeftBorder);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display2dSectionRightBorder() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles2d, kSectionRightBorder);
}

// The section's grips depend on this component: when it is missing or not visible,
// subGetGripPoints() offers none.
TqRsDisplayStyle* TqDbGeologySectionStyle::display2dElementBorder() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles2d, kElementBorder);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display2dElementHatch() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles2d, kElementHatch);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display2dAquiferBorder() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles2d, kAquiferBorder);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display2dBoreholeRightElementColumn() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles2d, kBoreholeRightElementColumn);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display2dBoreholeLeftElementColumn() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles2d, kBoreholeLeftElementColumn);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display2dBoreholeConsistencyElementColumn() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles2d, kBoreholeConsistencyElementColumn);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display2dBoreholeLabel() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles2d, kBoreholeLabel);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display2dBoreholeUpperBoundaryLabel() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles2d, kBoreholeUpperBoundaryLabel);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display2dBoreholeBottomBoundaryLabel() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles2d, kBoreholeBottomBoundaryLabel);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display2dBoreholeLeftElementLabel() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles2d, kBoreholeLeftElementLabel);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display2dBoreholeRightElementLabel() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles2d, kBoreholeRightElementLabel);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display2dBoreholeProbeSign() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles2d, kBoreholeProbeSign);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display2dBoreholeProbeLabel() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles2d, kBoreholeProbeLabel);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display2dBoreholeAquiferLabel() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles2d, kBoreholeAquiferLabel);
}

// The drawing context is accepted but has no influence: the answer comes from the 2D list in any
// view. The same holds for the three hatch accessors that follow.
TqRsDisplayStyle* TqDbGeologySectionStyle::display2dBoreholeElementBorder(ZcGiWorldDraw*) const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles2d, kBoreholeElementBorder);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display2dBoreholeConsistencyHatch(ZcGiWorldDraw*) const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles2d, kBoreholeConsistencyHatch);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display2dBoreholeLeftElementHatch(ZcGiWorldDraw*) const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles2d, kBoreholeLeftElementHatch);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display2dBoreholeRightElementHatch(
    ZcGiWorldDraw*) const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles2d, kBoreholeRightElementHatch);
}

// The display3d accessors mirror the display2d ones with the same indices, but read the 3D list,
// whose components are hidden in a new style.
TqRsDisplayStyle* TqDbGeologySectionStyle::display3dSectionTopBorder() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles3d, kSectionTopBorder);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display3dSectionBottomBorder() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles3d, kSectionBottomBorder);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display3dSectionLeftBorder() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles3d, kSectionLeftBorder);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display3dSectionRightBorder() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles3d, kSectionRightBorder);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display3dElementBorder() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles3d, kElementBorder);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display3dElementHatch() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles3d, kElementHatch);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display3dAquiferBorder() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles3d, kAquiferBorder);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display3dBoreholeRightElementColumn() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles3d, kBoreholeRightElementColumn);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display3dBoreholeLeftElementColumn() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles3d, kBoreholeLeftElementColumn);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display3dBoreholeConsistencyElementColumn() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles3d, kBoreholeConsistencyElementColumn);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display3dBoreholeLabel() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles3d, kBoreholeLabel);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display3dBoreholeUpperBoundaryLabel() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles3d, kBoreholeUpperBoundaryLabel);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display3dBoreholeBottomBoundaryLabel() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles3d, kBoreholeBottomBoundaryLabel);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display3dBoreholeLeftElementLabel() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles3d, kBoreholeLeftElementLabel);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display3dBoreholeRightElementLabel() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles3d, kBoreholeRightElementLabel);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display3dBoreholeProbeSign() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles3d, kBoreholeProbeSign);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display3dBoreholeProbeLabel() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles3d, kBoreholeProbeLabel);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display3dBoreholeAquiferLabel() const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles3d, kBoreholeAquiferLabel);
}

// As with its 2D counterpart, the context argument plays no part, here and in the three hatch
// accessors below.
TqRsDisplayStyle* TqDbGeologySectionStyle::display3dBoreholeElementBorder(ZcGiWorldDraw*) const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles3d, kBoreholeElementBorder);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display3dBoreholeConsistencyHatch(ZcGiWorldDraw*) const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles3d, kBoreholeConsistencyHatch);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display3dBoreholeLeftElementHatch(ZcGiWorldDraw*) const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles3d, kBoreholeLeftElementHatch);
}

TqRsDisplayStyle* TqDbGeologySectionStyle::display3dBoreholeRightElementHatch(
    ZcGiWorldDraw*) const {
    assertReadEnabled();
    return componentIn(m_arrDisplayStyles3d, kBoreholeRightElementHatch);
}

// The accessors by name and displayHatchConsistency() reach the same hatches. These are for code
// that wants one fixed consistency and has no number at hand.
TqRsDisplayHatchStyle* TqDbGeologySectionStyle::displayHatchConsistencyUnknown(
    ZcGiWorldDraw* draw) const {
    return hatchOf(draw, kHatchUnknown);
}

TqRsDisplayHatchStyle* TqDbGeologySectionStyle::displayHatchConsistencySolid(
    ZcGiWorldDraw* draw) const {
    return hatchOf(draw, kHatchSolid);
}

TqRsDisplayHatchStyle* TqDbGeologySectionStyle::displayHatchConsistencyHalfsolid(
    ZcGiWorldDraw* draw) const {
    return hatchOf(draw, kHatchHalfsolid);
}

TqRsDisplayHatchStyle* TqDbGeologySectionStyle::displayHatchConsistencyHardplastic(
    ZcGiWorldDraw* draw) const {
    return hatchOf(draw, kHatchHardplastic);
}

TqRsDisplayHatchStyle* TqDbGeologySectionStyle::displayHatchConsistencyPlastic(
    ZcGiWorldDraw* draw) const {
    return hatchOf(draw, kHatchPlastic);
}

TqRsDisplayHatchStyle* TqDbGeologySectionStyle::displayHatchConsistencySoftplastic(
    ZcGiWorldDraw* draw) const {
    return hatchOf(draw, kHatchSoftplastic);
}

TqRsDisplayHatchStyle* TqDbGeologySectionStyle::displayHatchConsistencyRunplastic(
    ZcGiWorldDraw* draw) const {
    return hatchOf(draw, kHatchRunplastic);
}

TqRsDisplayHatchStyle* TqDbGeologySectionStyle::displayHatchConsistencyRun(
    ZcGiWorldDraw* draw) const {
    return hatchOf(draw, kHatchRun);
}

TqRsDisplayHatchStyle* TqDbGeologySectionStyle::displayHatchConsistency(int consistency,
                                                                        ZcGiWorldDraw* draw) const {
    // Valid values run from -1 to 6 and map to hatches 0 to 7: -1 is the unknown consistency, 0
    // the solid one and 6 the fluid one. Anything else gives null and not the unknown hatch.
    if (consistency < -1 || consistency > 6) return nullptr;
    return hatchOf(draw, consistency + 1);
}

// ---- Fields

ZcDbObjectId TqDbGeologySectionStyle::boreholeLabelStyle() const {
    // The getters check that the style is open for reading. The id may be null when no label style
    // has been set, so callers test it before opening it.
    assertReadEnabled();
    return m_boreholeLabelStyle;
}

void TqDbGeologySectionStyle::setBoreholeLabelStyle(const ZcDbObjectId& id) {
    // The setters check for write access before they assign. The order matters, because this check
    // is also where the host saves the old state for undo and marks the object as changed.
    assertWriteEnabled();
    m_boreholeLabelStyle = id;
}

ZcDbObjectId TqDbGeologySectionStyle::upperBoundaryLabelStyle() const {
    assertReadEnabled();
    return m_upperBoundaryLabelStyle;
}

void TqDbGeologySectionStyle::setUpperBoundaryLabelStyle(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_upperBoundaryLabelStyle = id;
}

ZcDbObjectId TqDbGeologySectionStyle::bottomBoundaryLabelStyle() const {
    assertReadEnabled();
    return m_bottomBoundaryLabelStyle;
}

void TqDbGeologySectionStyle::setBottomBoundaryLabelStyle(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_bottomBoundaryLabelStyle = id;
}

// The left and right columns have separate label styles. This one is stored with the other label
// ids, the right one at the very end of the record.
ZcDbObjectId TqDbGeologySectionStyle::leftElementLabelStyle() const {
    assertReadEnabled();
    return m_leftElementLabelStyle;
}

void TqDbGeologySectionStyle::setLeftElementLabelStyle(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_leftElementLabelStyle = id;
}

ZcDbObjectId TqDbGeologySectionStyle::probeLabelStyle() const {
    assertReadEnabled();
    return m_probeLabelStyle;
}

// One style serves the texts of all probes; the sign beside the text is controlled by its own
// offsets and size.
void TqDbGeologySectionStyle::setProbeLabelStyle(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_probeLabelStyle = id;
}

ZcDbObjectId TqDbGeologySectionStyle::aquiferLabelStyle() const {
    assertReadEnabled();
    return m_aquiferLabelStyle;
}

void TqDbGeologySectionStyle::setAquiferLabelStyle(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_aquiferLabelStyle = id;
}

bool TqDbGeologySectionStyle::useElementColor() const {
    assertReadEnabled();
    return m_useElementColor;
}

void TqDbGeologySectionStyle::setUseElementColor(bool value) {
    assertWriteEnabled();
    m_useElementColor = value;
}

// The three column widths are independent of each other and are filed in the order left, right,
// consistency.
double TqDbGeologySectionStyle::leftElementColumnWidth() const {
    assertReadEnabled();
    return m_leftElementColumnWidth;
}

void TqDbGeologySectionStyle::setLeftElementColumnWidth(double value) {
    assertWriteEnabled();
    m_leftElementColumnWidth = value;
}

double TqDbGeologySectionStyle::rightElementColumnWidth() const {
    assertReadEnabled();
    return m_rightElementColumnWidth;
}

void TqDbGeologySectionStyle::setRightElementColumnWidth(double value) {
    assertWriteEnabled();
    m_rightElementColumnWidth = value;
}

// Setting this width does not show the column; its visibility is a matter of the consistency
// column component.
double TqDbGeologySectionStyle::consistencyColumnWidth() const {
    assertReadEnabled();
    return m_consistencyColumnWidth;
}

void TqDbGeologySectionStyle::setConsistencyColumnWidth(double value) {
    assertWriteEnabled();
    m_consistencyColumnWidth = value;
}

// The two offsets and the size of the sign are filed right after the column widths, in one run of
// six numbers.
double TqDbGeologySectionStyle::probeSignOffsetX() const {
    assertReadEnabled();
    return m_probeSignOffsetX;
}

void TqDbGeologySectionStyle::setProbeSignOffsetX(double value) {
    assertWriteEnabled();
    m_probeSignOffsetX = value;
}

double TqDbGeologySectionStyle::probeSignOffsetY() const {
    assertReadEnabled();
    return m_probeSignOffsetY;
}

void TqDbGeologySectionStyle::setProbeSignOffsetY(double value) {
    assertWriteEnabled();
    m_probeSignOffsetY = value;
}

double TqDbGeologySectionStyle::probeSignSize() const {
    assertReadEnabled();
    return m_probeSignSize;
}

// The value is stored as given, and sections that use the style are not refreshed from here. That
// is the task of referenceUpdate().
void TqDbGeologySectionStyle::setProbeSignSize(double value) {
    assertWriteEnabled();
    m_probeSignSize = value;
}

// Each side has its own switch and its own width. The width is kept and filed even while the
// switch is off, so turning it on again brings the old value back.
bool TqDbGeologySectionStyle::extrapolateLeftSide() const {
    assertReadEnabled();
    return m_extrapolateLeftSide;
}

void TqDbGeologySectionStyle::setExtrapolateLeftSide(bool value) {
    assertWriteEnabled();
    m_extrapolateLeftSide = value;
}

bool TqDbGeologySectionStyle::extrapolateRightSide() const {
    assertReadEnabled();
    return m_extrapolateRightSide;
}

void TqDbGeologySectionStyle::setExtrapolateRightSide(bool value) {
    assertWriteEnabled();
    m_extrapolateRightSide = value;
}

double TqDbGeologySectionStyle::sectionLeftSideWidth() const {
    assertReadEnabled();
    return m_sectionLeftSideWidth;
}

void TqDbGeologySectionStyle::setSectionLeftSideWidth(double value) {
    assertWriteEnabled();
    m_sectionLeftSideWidth = value;
}

double TqDbGeologySectionStyle::sectionRightSideWidth() const {
    assertReadEnabled();
    return m_sectionRightSideWidth;
}

void TqDbGeologySectionStyle::setSectionRightSideWidth(double value) {
    assertWriteEnabled();
    m_sectionRightSideWidth = value;
}

// Decides whether subGetGripPoints() offers grips on borehole nodes. Even when it is on, the
// collar and nodes outside a borehole's run get none.
bool TqDbGeologySectionStyle::showGripBoreholeElement() const {
    assertReadEnabled();
    return m_showGripBoreholeElement;
}

void TqDbGeologySectionStyle::setShowGripBoreholeElement(bool value) {
    assertWriteEnabled();
    m_showGripBoreholeElement = value;
}

// Decides about grips on pinch-out nodes, where three or more edges meet.
bool TqDbGeologySectionStyle::showGripThinning() const {
    assertReadEnabled();
    return m_showGripThinning;
}

void TqDbGeologySectionStyle::setShowGripThinning(bool value) {
    assertWriteEnabled();
    m_showGripThinning = value;
}

// Decides about grips on lens nodes, those off the boreholes where fewer than three edges meet. It
// works independently of the pinch-out switch.
bool TqDbGeologySectionStyle::showGripThinningLens() const {
    assertReadEnabled();
    return m_showGripThinningLens;
}

void TqDbGeologySectionStyle::setShowGripThinningLens(bool value) {
    assertWriteEnabled();
    m_showGripThinningLens = value;
}

// Read only from records of version 3 and later; with an older record the id keeps the value it
// had before reading.
ZcDbObjectId TqDbGeologySectionStyle::rightElementLabelStyle() const {
    assertReadEnabled();
    return m_rightElementLabelStyle;
}

void TqDbGeologySectionStyle::setRightElementLabelStyle(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_rightElementLabelStyle = id;
}

void TqDbGeologySectionStyle::referenceUpdate() const {
    // A style that nothing refers to has no sections to refresh, so the possibly long update is
    // skipped.
    if (referenceCount() <= 0) return;
    TqGoObjectsApp* app = tqgoGetApplication();
    // Without a running application object there is no manager to ask, and the call does nothing.
    if (app) app->objectManager()->updateSections(objectId(), database());
}

// ---- Filing

void TqDbGeologySectionStyle::repairOldComponents() {
    // Acts only on a list of exactly 21 components. A complete list of 22 passes untouched, so
    // running this on each read is harmless and a second run changes nothing.
    if (m_arrDisplayStyles2d.length() != kSectionStyleOldComponentCount) return;
    const bool has3d = !m_arrDisplayStyles3d.isEmpty();
    // In the old list this position held the single column label. It gets the caption of the left
    // label, since the right one now has its own component.
    m_arrDisplayStyles2d[kBoreholeLeftElementLabel]->setName(
        kSectionStyleCaptions[kBoreholeLeftElementLabel]);
    // The 3D list may be empty or of another length than the 2D one, so its own length is checked
    // before it is indexed.
    if (has3d && m_arrDisplayStyles3d.length() > kBoreholeLeftElementLabel)
        m_arrDisplayStyles3d[kBoreholeLeftElementLabel]->setName(
            kSectionStyleCaptions[kBoreholeLeftElementLabel]);
    // Inserted in the middle, not appended, so that everything after it moves up by one and fits
    // the constants again: the probe sign goes from 14 to 15 and the last hatch from 20 to 21. The
    // new component is visible in 2D and hidden in 3D, as in a new style.
    m_arrDisplayStyles2d.insertAt(
        kBoreholeRightElementLabel,
        new TqRsDisplayStyle(kSectionStyleCaptions[kBoreholeRightElementLabel], this, true, false));
    // Equality is enough here, because inserting at the length of the list simply appends.
    if (has3d && m_arrDisplayStyles3d.length() >= kBoreholeRightElementLabel)
        m_arrDisplayStyles3d.insertAt(
            kBoreholeRightElementLabel,
            new TqRsDisplayStyle(kSectionStyleCaptions[kBoreholeRightElementLabel], this, false,
                                 false));
}

// The sequence of writes is the file format: dwgInFields() must read the same items in the same
// order. New fields can only go at the end, with a higher version number.
Zcad::ErrorStatus TqDbGeologySectionStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // Comes right after the base data, so that a reader knows how many of the following fields to
    // expect.
    if ((es = filer->writeItem(kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Written as hard pointers, which keeps the label styles from being purged while this style
    // refers to them.
    for (const ZcDbObjectId* id :
         {&m_boreholeLabelStyle, &m_upperBoundaryLabelStyle, &m_bottomBoundaryLabelStyle,
          &m_leftElementLabelStyle, &m_probeLabelStyle, &m_aquiferLabelStyle})
        filer->writeHardPointerId(ZcDbHardPointerId(*id));
    filer->writeBool(m_useElementColor);
    for (double value :
         {m_leftElementColumnWidth, m_rightElementColumnWidth, m_consistencyColumnWidth,
          m_probeSignOffsetX, m_probeSignOffsetY, m_probeSignSize})
        filer->writeDouble(value);
    filer->writeBool(m_extrapolateLeftSide);
    filer->writeBool(m_extrapolateRightSide);
    filer->writeDouble(m_sectionLeftSideWidth);
    filer->writeDouble(m_sectionRightSideWidth);
    filer->writeBool(m_showGripBoreholeElement);
    filer->writeBool(m_showGripThinning);
    filer->writeBool(m_showGripThinningLens);
    // Stands apart from the other label ids because it belongs to version 3; placed among them it
    // would shift the fields that older records hold.
    filer->writeHardPointerId(ZcDbHardPointerId(m_rightElementLabelStyle));
    // The single writes are not checked. The filer remembers a failure, and its status reports it
    // here for all of them.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologySectionStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    // The base class has to go first: it stands first in the record and restores the component
    // lists that the repair below works on.
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Needs the lists already read and must run before the return for version 0, so that the
    // oldest records get their missing component too.
    repairOldComponents();
    // A record of version 0 has no fields of this class, so reading on would take in data that
    // belongs to something else. The fields keep their present values.
    if (version == 0) return filer->filerStatus();
    // The pointers are listed in the order used for writing. A swap of two would go unnoticed by
    // the filer, as both are ids, and would exchange the label styles.
    for (ZcDbObjectId* id :
         {&m_boreholeLabelStyle, &m_upperBoundaryLabelStyle, &m_bottomBoundaryLabelStyle,
          &m_leftElementLabelStyle, &m_probeLabelStyle, &m_aquiferLabelStyle})
        sectionStyleReadId(filer, *id);
    filer->readBool(&m_useElementColor);
    for (double* value :
         {&m_leftElementColumnWidth, &m_rightElementColumnWidth, &m_consistencyColumnWidth,
          &m_probeSignOffsetX, &m_probeSignOffsetY, &m_probeSignSize})
        filer->readDouble(value);
    filer->readBool(&m_extrapolateLeftSide);
    filer->readBool(&m_extrapolateRightSide);
    filer->readDouble(&m_sectionLeftSideWidth);
    filer->readDouble(&m_sectionRightSideWidth);
    // A version 1 record ends with the right side width, version 2 adds the three grip switches
    // and version 3 the right label style. Fields a record lacks are not read and keep the values
    // they had.
    if (version >= 2) {
        filer->readBool(&m_showGripBoreholeElement);
        filer->readBool(&m_showGripThinning);
        filer->readBool(&m_showGripThinningLens);
    }
    if (version >= 3) sectionStyleReadId(filer, m_rightElementLabelStyle);
    // Reports a failure of any of the unchecked reads above.
    return filer->filerStatus();
}
