/*
 * Keeps two parallel lists of display components, one for plan views and one for other views,
 * together with one length, the stroke. The constructor fills both lists in the order of the
 * header's index constants, and the display getters go through componentOf, which picks the list
 * by the view and the entry by index. Writing stores the base data, a version number and the
 * stroke; reading takes them back in that order and cuts the older layout down to four components.
 * The copy constructor, clone and copyFrom all end in the assignment operator.
 */
#include "tqgeologyobjects/tqdbgeologysamplelinestyle.h"

#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologySampleLineStyle, L"TqDbObjectStyle", 0,
                     L"TQDBGEOLOGYSAMPLELINESTYLE",
                     {TqGo::kModuleName, L"Стиль линии геологического разреза",
                      TqGo::kFillerTabsBlank})

namespace {

// The host's status for an object of an unrelated class.
constexpr auto kSampleLineStyleNotThatKindOfClass = static_cast<Zcad::ErrorStatus>(46);
// The older layout held two borehole-projection components after the four.
constexpr int kOldLayoutComponentCount = 6;

// The order of the appends must match kSegment to kArrow: the vertex component is third, so it is
// found at kVertex, 2. A component inserted in the middle would shift the later ones away from
// their constants. New objects are made at each call, so the two lists share none.
void appendComponents(ZcArray<TqRsDisplayStyle*>& list, ZcDbObject* owner) {
    list.append(new TqRsDisplayStyle(L"Сегмент", owner, true, false));
    list.append(new TqRsDisplayStyle(L"Штрих", owner, true, false));
    list.append(new TqRsDisplayStyle(L"Вершина", owner, false, false));
    list.append(new TqRsDisplayStyle(L"Стрелка направления", owner, false, false));
}

void removeComponentAt(ZcArray<TqRsDisplayStyle*>& list, int index) {
    if (index < 0 || index >= list.length()) return;
    delete list[index];
    list.removeAt(index);
}

}  // namespace

TqDbGeologySampleLineStyle::TqDbGeologySampleLineStyle() {
    appendComponents(m_arrDisplayStyles2d, this);
    appendComponents(m_arrDisplayStyles3d, this);
}

// Starts from the bare base class and appends no default components; filling the lists is left to
// the base class's assignment.
TqDbGeologySampleLineStyle::TqDbGeologySampleLineStyle(const TqDbGeologySampleLineStyle& other)
    : TqDbObjectStyle() {
    *this = other;
}

TqDbGeologySampleLineStyle& TqDbGeologySampleLineStyle::operator=(
    const TqDbGeologySampleLineStyle& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbObjectStyle::operator=(other);
    m_stroke = other.m_stroke;
    return *this;
}

TqDbGeologySampleLineStyle::~TqDbGeologySampleLineStyle() = default;

ZcRxObject* TqDbGeologySampleLineStyle::clone() const {
    assertReadEnabled();
    return new TqDbGeologySampleLineStyle(*this);
}

Zcad::ErrorStatus TqDbGeologySampleLineStyle::copyFrom(const ZcRxObject* other) {
    assertWriteEnabled();
    if (!other) return Zcad::eNullObjectPointer;
    if (other == this) return Zcad::eOk;
    const TqDbGeologySampleLineStyle* style = TqDbGeologySampleLineStyle::cast(other);
    if (!style) return kSampleLineStyleNotThatKindOfClass;
    *this = *style;
    return Zcad::eOk;
}

TqRsDisplayStyle* TqDbGeologySampleLineStyle::componentOf(ZcGiWorldDraw* draw, int index) const {
    assertReadEnabled();
    const ZcArray<TqRsDisplayStyle*>& list =
        isView2D(draw) ? m_arrDisplayStyles2d : m_arrDisplayStyles3d;
    // A style read from a damaged drawing may lack a component.
    return index >= 0 && index < list.length() ? list[index] : nullptr;
}

TqRsDisplayStyle* TqDbGeologySampleLineStyle::displaySegment(ZcGiWorldDraw* draw) const {
    return componentOf(draw, kSegment);
}

TqRsDisplayStyle* TqDbGeologySampleLineStyle::displayStroke(ZcGiWorldDraw* draw) const {
    return componentOf(draw, kStroke);
}

TqRsDisplayStyle* TqDbGeologySampleLineStyle::displayVertex(ZcGiWorldDraw* draw) const {
    return componentOf(draw, kVertex);
}

TqRsDisplayStyle* TqDbGeologySampleLineStyle::displayArrow(ZcGiWorldDraw* draw) const {
    return componentOf(draw, kArrow);
}

TqRsDisplayStyle* TqDbGeologySampleLineStyle::displayBoreholeProjection(ZcGiWorldDraw* draw) const {
    return componentOf(draw, kBoreholeProjection);
}

TqRsDisplayStyle* TqDbGeologySampleLineStyle::displayBoreholeProjectionLine(
    ZcGiWorldDraw* draw) const {
    return componentOf(draw, kBoreholeProjectionLine);
}

double TqDbGeologySampleLineStyle::stroke() const {
    assertReadEnabled();
    return m_stroke;
}

void TqDbGeologySampleLineStyle::setStroke(const double& stroke) {
    assertWriteEnabled();
    m_stroke = stroke;
}

Zcad::ErrorStatus TqDbGeologySampleLineStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version goes before the stroke because dwgInFields chooses by it what to read next. A
    // style read at version 1 is written back at version 2.
    if ((es = filer->writeItem(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeDouble(m_stroke);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologySampleLineStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // The borehole-projection components of the older layout are dropped.
    if (m_arrDisplayStyles2d.length() == kOldLayoutComponentCount) {
        // The higher place goes first: taking out 4 before 5 would move the last component down to
        // 4, and the removal at 5 would then find nothing. Only the length of the 2D list is
        // tested; places a shorter 3D list lacks are ignored by removeComponentAt.
        removeComponentAt(m_arrDisplayStyles3d, kBoreholeProjectionLine);
        removeComponentAt(m_arrDisplayStyles3d, kBoreholeProjection);
        removeComponentAt(m_arrDisplayStyles2d, kBoreholeProjectionLine);
        removeComponentAt(m_arrDisplayStyles2d, kBoreholeProjection);
    }
    // Version 1 stored two doubles. The second is read although its value is dropped, so that the
    // filer ends up behind this object's data.
    if (version == 1) {
        double unused = 0.0;
        filer->readDouble(&m_stroke);
        filer->readDouble(&unused);
    } else if (version == 2) {
        filer->readDouble(&m_stroke);
    }
    return filer->filerStatus();
}
