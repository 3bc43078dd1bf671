/*
 * Builds the default components of the grading style from one table, once for the plan list and
 * once for the 3D list, and copies, looks up and files the style. The display methods pass a fixed
 * component place to one lookup that picks the list from the drawing context, so the table's row
 * order must match the Component enum. Copy construction, cloning and copyFrom all end in the
 * assignment operator. The label settings are filed after the base style's data and a version
 * number, and reading must follow the same order as writing.
 */
#include "tqsurfaceobjects/tqdbgradenewstyle.h"

#include <string>

#include "tqbase/tqbsfiling.h"
#include "tqsurfaceobjects/tqsfglobals.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// One component with its plan and 3D settings side by side. A row's place in the table becomes its
// place in both lists, so a new row goes at the end together with a new Component value. The names
// are held separately because they can differ, as they do in the last row.
struct GradeStyleComponentRow {
    const wchar_t* name2d;
    bool visible2d;
    int colour2d;  // 0: the component's default
    const wchar_t* name3d;
    bool visible3d;
    int colour3d;
};

// The names are kept as drawings have always carried them ("броки" too).
constexpr GradeStyleComponentRow kGradeStyleComponents[] = {
    {L"Бровка", true, 0, L"Бровка", true, 0},
    {L"Линии выхода насыпи", true, 1, L"Линии выхода насыпи", true, 1},
    {L"Линии выхода выемки", true, 5, L"Линии выхода выемки", true, 5},
    {L"Штриховка насыпи", true, 1, L"Штриховка насыпи", false, 1},
    {L"Штриховка выемки", true, 5, L"Штриховка выемки", false, 5},
    {L"Поверхность по бровке", false, 0, L"Поверхность по бровке", true, 0},
    {L"Поверхность насыпи", false, 0, L"Поверхность насыпи", true, 0},
    {L"Поверхность выемки", false, 0, L"Поверхность выемки", true, 0},
    {L"Подписи бровки", true, 0, L"Подписи броки", false, 0},
};

// Builds one component with the style as its owner and returns it for the caller to put into a
// list. The created flag goes to the constructor and the visible flag is applied afterwards, so
// the latter decides the final state.
TqRsDisplayStyle* makeGradeStyleComponent(const wchar_t* name, bool created, bool visible,
                                          int colourIndex, ZcDbObject* owner) {
    auto* component = new TqRsDisplayStyle(name, owner, created, false);
    component->setVisible(visible);
    // Index 0 sets no colour and leaves the one the component was constructed with.
    if (colourIndex) {
        ZcCmColor colour;
        colour.setColorIndex(static_cast<std::int16_t>(colourIndex));
        component->setColor(colour);
    }
    return component;
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbGradeNewStyle, L"TqDbObjectStyle", 0, L"TqDbGradeNewStyle",
                     {L"TqGeologyObjects", L"Стиль отокса", TqSf::kFiller})

TqDbGradeNewStyle::TqDbGradeNewStyle() {
    // Counts the rows of the 3D loop only; the plan loop creates all its components with the flag
    // set.
    int index = 0;
    // Both loops walk the same table, so a component has the same place in both lists even where
    // the settings differ: the hatchings are visible in plan and hidden in 3D.
    for (const GradeStyleComponentRow& row : kGradeStyleComponents)
        m_arrDisplayStyles2d.append(
            makeGradeStyleComponent(row.name2d, true, row.visible2d, row.colour2d, this));
    for (const GradeStyleComponentRow& row : kGradeStyleComponents) {
        // The crest and the fill daylight lines start hidden and are then shown.
        const bool created = index > 1;
        m_arrDisplayStyles3d.append(
            makeGradeStyleComponent(row.name3d, created, row.visible3d, row.colour3d, this));
        ++index;
    }
}

// The base starts from its default constructor and the table is not used here. The component lists
// belong to the base, so they reach the copy through the base assignment alone.
TqDbGradeNewStyle::TqDbGradeNewStyle(const TqDbGradeNewStyle& other) : TqDbObjectStyle() {
    *this = other;
}

// Self-assignment returns before the write check, so it needs no write access. A field added to
// this class must be added here too, or copies and clones will lose it.
TqDbGradeNewStyle& TqDbGradeNewStyle::operator=(const TqDbGradeNewStyle& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    TqDbObjectStyle::operator=(other);
    m_footprintTextStyle = other.m_footprintTextStyle;
    m_footprintTextHeight = other.m_footprintTextHeight;
    m_footprintTextOffsetX = other.m_footprintTextOffsetX;
    m_footprintTextOffsetY = other.m_footprintTextOffsetY;
    return *this;
}

TqDbGradeNewStyle::~TqDbGradeNewStyle() = default;

// The caller owns the new object.
ZcRxObject* TqDbGradeNewStyle::clone() const {
    return new TqDbGradeNewStyle(*this);
}

Zcad::ErrorStatus TqDbGradeNewStyle::copyFrom(const ZcRxObject* other) {
    // The class is usually not registered: its runtime class cannot tell.
    const auto* style = dynamic_cast<const TqDbGradeNewStyle*>(other);
    // The cast also yields null for a null argument, so that case returns the same error and
    // changes nothing.
    if (!style) return Zcad::eNotThatKindOfClass;
    *this = *style;
    return Zcad::eOk;
}

// The one place that chooses between the lists. The component's value is used as the index in
// either of them.
TqRsDisplayStyle* TqDbGradeNewStyle::displayAt(ZcGiWorldDraw* draw, Component component) const {
    assertReadEnabled();
    return isView2D(draw) ? displayStyle2dAt(component) : displayStyle3dAt(component);
}

// This method and the ones after it differ only in the component they ask for; the choice of view
// stays in displayAt.
TqRsDisplayStyle* TqDbGradeNewStyle::displayFootprint(ZcGiWorldDraw* draw) const {
    return displayAt(draw, kFootprint);
}
TqRsDisplayStyle* TqDbGradeNewStyle::displayFootFill(ZcGiWorldDraw* draw) const {
    return displayAt(draw, kFootFill);
}
TqRsDisplayStyle* TqDbGradeNewStyle::displayFootCut(ZcGiWorldDraw* draw) const {
    return displayAt(draw, kFootCut);
}
TqRsDisplayStyle* TqDbGradeNewStyle::displayHatchFill(ZcGiWorldDraw* draw) const {
    return displayAt(draw, kHatchFill);
}
TqRsDisplayStyle* TqDbGradeNewStyle::displayHatchCut(ZcGiWorldDraw* draw) const {
    return displayAt(draw, kHatchCut);
}
TqRsDisplayStyle* TqDbGradeNewStyle::displaySurfaceFootprint(ZcGiWorldDraw* draw) const {
    return displayAt(draw, kSurfaceFootprint);
}
TqRsDisplayStyle* TqDbGradeNewStyle::displaySurfaceFill(ZcGiWorldDraw* draw) const {
    return displayAt(draw, kSurfaceFill);
}
TqRsDisplayStyle* TqDbGradeNewStyle::displaySurfaceCut(ZcGiWorldDraw* draw) const {
    return displayAt(draw, kSurfaceCut);
}
TqRsDisplayStyle* TqDbGradeNewStyle::displayFootpintLabel(ZcGiWorldDraw* draw) const {
    return displayAt(draw, kFootprintLabel);
}

CString TqDbGradeNewStyle::footprintTextStyle() const {
    assertReadEnabled();
    return m_footprintTextStyle;
}
void TqDbGradeNewStyle::setFootprintTextStyle(const CString& name) {
    assertWriteEnabled();
    m_footprintTextStyle = name;
}
double TqDbGradeNewStyle::footprintTextHeight() const {
    assertReadEnabled();
    return m_footprintTextHeight;
}
void TqDbGradeNewStyle::setFootprintTextHeight(double height) {
    assertWriteEnabled();
    m_footprintTextHeight = height;
}
double TqDbGradeNewStyle::footprintTextOffsetX() const {
    assertReadEnabled();
    return m_footprintTextOffsetX;
}
// Sets the value that footprintTextOffsetX returns; the setter's name lacks the word Text. The Y
// pair is named the same way.
void TqDbGradeNewStyle::setFootprintOffsetX(double offset) {
    assertWriteEnabled();
    m_footprintTextOffsetX = offset;
}
double TqDbGradeNewStyle::footprintTextOffsetY() const {
    assertReadEnabled();
    return m_footprintTextOffsetY;
}
void TqDbGradeNewStyle::setFootprintOffsetY(double offset) {
    assertWriteEnabled();
    m_footprintTextOffsetY = offset;
}

// Writes the base record, the version, then the text style, height, X offset and Y offset. A
// change to this sequence needs a new version number and a matching branch in dwgInFields.
Zcad::ErrorStatus TqDbGradeNewStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    // The results of these four writes are not looked at one by one; the filer's status at the end
    // reports a failure.
    filer->writeString(m_footprintTextStyle.GetString());
    filer->writeDouble(m_footprintTextHeight);
    filer->writeDouble(m_footprintTextOffsetX);
    filer->writeDouble(m_footprintTextOffsetY);
    return filer->filerStatus();
}

// Reads what dwgOutFields wrote, in the same order. The base part is read first and an error there
// ends the reading before the label settings are reached.
Zcad::ErrorStatus TqDbGradeNewStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Version 0 carries no label settings, so the current values stay.
    if (version == 0) return filer->filerStatus();
    // Read over copies: a short record leaves the style as it was.
    std::wstring textStyle;
    // The copies start from the current values and reach the members only after the filer reports
    // success, so the four label settings change together or not at all.
    double height = m_footprintTextHeight, offsetX = m_footprintTextOffsetX,
           offsetY = m_footprintTextOffsetY;
    filer->readString(textStyle);
    filer->readDouble(&height);
    filer->readDouble(&offsetX);
    filer->readDouble(&offsetY);
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    m_footprintTextStyle = textStyle.c_str();
    m_footprintTextHeight = height;
    m_footprintTextOffsetX = offsetX;
    m_footprintTextOffsetY = offsetY;
    return Zcad::eOk;
}
