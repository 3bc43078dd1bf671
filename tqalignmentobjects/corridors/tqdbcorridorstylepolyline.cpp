/*
 * Implements a style whose components (lines, vertices and design points) sit in two parallel sets
 * held by the base class, one for plan views and one for 3D. The constructor fills both sets from
 * one table, and the accessors generated at the end fetch components by fixed index, so table,
 * sets and Component enum must keep the same order. Copying and filing are left to the base class,
 * with a version number added after its data. A change to a style in use is passed on to the
 * corridors of its database.
 */
#include "tqalignmentobjects/tqdbcorridorstylepolyline.h"

#include "../internal/tqagcorridorkit.h"
#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqagobjectmanager.h"
#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// A row's position is its component index: row 1, the vertices, must stay at kVertex. New
// components belong at the end, together with a new enum value and a larger kComponentCount.
struct CorridorLineComponentRow {
    const wchar_t* name;
    bool visible;
};
constexpr CorridorLineComponentRow kCorridorLineComponents[] = {
    {L"Линии", true}, {L"Вершины", false}, {L"Проектные точки", false}};

// The host's status for an object of an unrelated class.
constexpr auto kCorridorLineNotThatKindOfClass = static_cast<Zcad::ErrorStatus>(46);

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbCorridorStylePolyline, L"TqDbObjectStyle", 0, L"TQDBCORRIDORSTYLEPOLYLINE",
                     {TqAg::kModuleName, L"Стиль струны коридора", TqAg::kFillerTabsBlank})

TqDbCorridorStylePolyline::TqDbCorridorStylePolyline() {
    // Each row makes two separate objects, so hiding a component in 3D does not hide it in plan.
    for (const CorridorLineComponentRow& row : kCorridorLineComponents) {
        m_arrDisplayStyles2d.append(new TqRsDisplayStyle(row.name, this, row.visible, false));
        m_arrDisplayStyles3d.append(new TqRsDisplayStyle(row.name, this, row.visible, false));
    }
}

// Adds no components of its own, unlike the default constructor; the sets come from the base class
// assignment.
TqDbCorridorStylePolyline::TqDbCorridorStylePolyline(const TqDbCorridorStylePolyline& other)
    : TqDbObjectStyle() {
    *this = other;
}

// The class has no fields beyond those of its base, so assigning the base part copies the whole
// style.
TqDbCorridorStylePolyline& TqDbCorridorStylePolyline::operator=(
    const TqDbCorridorStylePolyline& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    TqDbObjectStyle::operator=(other);
    return *this;
}

TqDbCorridorStylePolyline::~TqDbCorridorStylePolyline() = default;

ZcRxObject* TqDbCorridorStylePolyline::clone() const {
    return new TqDbCorridorStylePolyline(*this);
}

// Null and unrelated sources are turned away with a status before the assignment, which assumes a
// source of this class.
Zcad::ErrorStatus TqDbCorridorStylePolyline::copyFrom(const ZcRxObject* other) {
    if (!other) return Zcad::eNullObjectPointer;
    if (other == this) return Zcad::eOk;
    const TqDbCorridorStylePolyline* style = TqDbCorridorStylePolyline::cast(other);
    if (!style) return kCorridorLineNotThatKindOfClass;
    *this = *style;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbCorridorStylePolyline::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    return filer->filerStatus();
}

// The sets are topped up straight after the base class has read them and before the version is
// read. A set of length 1 gains indexes 1 and 2 and ends with three components, so kVertex and
// kPoint find an entry; a set of another length is left as read.
Zcad::ErrorStatus TqDbCorridorStylePolyline::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    // Styles filed with only their lines get the two later components.
    for (ZcArray<TqRsDisplayStyle*>* set : {&m_arrDisplayStyles2d, &m_arrDisplayStyles3d})
        if (set->length() == 1)
            for (int i = kVertex; i < kComponentCount; ++i)
                set->append(
                    new TqRsDisplayStyle(kCorridorLineComponents[i].name, this, false, false));
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    return filer->filerStatus();
}

// A style that nothing refers to cannot alter a corridor's look, so the update of the whole
// database is skipped for it.
void TqDbCorridorStylePolyline::referenceUpdate() const {
    assertReadEnabled();
    if (referenceCount() > 0) tqag::updateCorridors(database());
}

// Generates three accessors per component: one for the plan set, one for the 3D set and one that
// picks the set by the view being drawn. Line, for example, yields display2dLine, display3dLine
// and displayLine, all reading index kLine.
#define TQAG_CORRIDOR_LINE_COMPONENT(NAME, INDEX)                                           \
    TqRsDisplayStyle* TqDbCorridorStylePolyline::display2d##NAME() const {                  \
        return displayStyle2dAt(INDEX);                                                     \
    }                                                                                       \
    TqRsDisplayStyle* TqDbCorridorStylePolyline::display3d##NAME() const {                  \
        return displayStyle3dAt(INDEX);                                                     \
    }                                                                                       \
    TqRsDisplayStyle* TqDbCorridorStylePolyline::display##NAME(ZcGiWorldDraw* draw) const { \
        return isView2D(draw) ? displayStyle2dAt(INDEX) : displayStyle3dAt(INDEX);          \
    }
TQAG_CORRIDOR_LINE_COMPONENT(Line, kLine)
TQAG_CORRIDOR_LINE_COMPONENT(Vertex, kVertex)
TQAG_CORRIDOR_LINE_COMPONENT(Point, kPoint)
#undef TQAG_CORRIDOR_LINE_COMPONENT
