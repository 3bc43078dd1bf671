/*
 * Holds the display components and behaviour fields of an alignment's style, and copies and files
 * them. The constructor fills two parallel sets of display styles from one table, so a component
 * has the same index in the table, in both sets and in the Component enum. The getters pick from
 * these sets by that index, some of them choosing the set by the drawing context. The plain fields
 * sit together in one struct, which lets assignment and reading replace them in one step. Writing
 * and reading must keep the same field order, with the version number deciding which fields a
 * record holds.
 */
#include "tqalignmentobjects/tqdbalignmentstyle.h"

#include "../internal/tqagfieldaccessors.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// The components in index order, with whether each shows in plan views.
struct AlignmentStyleComponentRow {
    const wchar_t* name;
    bool visible2d;
};
// The rows must follow the Component enum and number kComponentCount, since componentName indexes
// this table directly. The visibility column applies to the plan set only; in the other set the
// constructor makes each component hidden.
constexpr AlignmentStyleComponentRow kAlignmentStyleComponents[] = {
    {L"Прямая", true},
    {L"Кривая", true},
    {L"Клотоида", true},
    {L"Излом", true},
    {L"Стрелка направления", true},
    {L"Продолжение прямых", true},
    {L"Точка вершины угла", false},
    {L"Цельная линия трассы", false},
};

// The number of components a style filed before the solid line existed.
constexpr int kAlignmentStyleComponentsBeforeSolidLine = 7;

// The host's status for an object of an unrelated class.
constexpr auto kAlignmentStyleNotThatKindOfClass = static_cast<Zcad::ErrorStatus>(46);

// Turns the status into a bool so that reads can be chained with &&, where the first failure stops
// the rest.
bool readAlignmentStyleBool(ZcDbDwgFiler* filer, bool& value) {
    return filer->readBool(&value) == Zcad::eOk;
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbAlignmentStyle, L"TqDbObjectStyle", 0, L"TQDBALIGNMENTSTYLE",
                     {TqAg::kModuleName, L"Стиль трассы", TqAg::kFillerTabsBlank})

const wchar_t* TqDbAlignmentStyle::componentName(int index) {
    return index >= 0 && index < kComponentCount ? kAlignmentStyleComponents[index].name : nullptr;
}

// Appending in table order is what gives each component its fixed index in both sets.
TqDbAlignmentStyle::TqDbAlignmentStyle() {
    for (const AlignmentStyleComponentRow& row : kAlignmentStyleComponents) {
        m_arrDisplayStyles2d.append(new TqRsDisplayStyle(row.name, this, row.visible2d, false));
        m_arrDisplayStyles3d.append(new TqRsDisplayStyle(row.name, this, false, false));
    }
}

// The base starts as a default one; the assignment then copies the base part and the own fields.
TqDbAlignmentStyle::TqDbAlignmentStyle(const TqDbAlignmentStyle& other) : TqDbObjectStyle() {
    *this = other;
}

TqDbAlignmentStyle& TqDbAlignmentStyle::operator=(const TqDbAlignmentStyle& other) {
    // Self-assignment returns before the write check, so it does not need the object open for
    // write.
    if (this == &other) return *this;
    assertWriteEnabled();
    TqDbObjectStyle::operator=(other);
    m_fields = other.m_fields;
    return *this;
}

TqDbAlignmentStyle::~TqDbAlignmentStyle() = default;

ZcRxObject* TqDbAlignmentStyle::clone() const {
    return new TqDbAlignmentStyle(*this);
}

// A null source and an object of another class are refused with different statuses, and this style
// is then unchanged. Copying onto itself succeeds without doing anything.
Zcad::ErrorStatus TqDbAlignmentStyle::copyFrom(const ZcRxObject* other) {
    if (!other) return Zcad::eNullObjectPointer;
    if (other == this) return Zcad::eOk;
    const TqDbAlignmentStyle* style = TqDbAlignmentStyle::cast(other);
    if (!style) return kAlignmentStyleNotThatKindOfClass;
    *this = *style;
    return Zcad::eOk;
}

// The order here is the file format: base part, version number, fields. A new field needs a higher
// kCurrentVersionNumber and a matching version test in dwgInFields, or older records will be read
// out of step.
Zcad::ErrorStatus TqDbAlignmentStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    const Fields& f = m_fields;
    filer->writeBool(f.gripPI);
    filer->writeBool(f.gripTangentMid);
    filer->writeBool(f.gripCurveMid);
    filer->writeBool(f.gripCurveStartEnd);
    filer->writeBool(f.gripPIOnTangent);
    filer->writeBool(f.gripPIImplicit);
    filer->writeUInt32(f.spiralSegmentCount);
    filer->writeBool(f.showDimRadius);
    filer->writeBool(f.useSnapRadius);
    filer->writeDouble(f.snapRadius);
    filer->writeBool(f.enableEntCountChanging);
    filer->writeBool(f.useLeftTooltipOffset);
    filer->writeDouble(f.leftTooltipOffset);
    filer->writeBool(f.useRightTooltipOffset);
    filer->writeDouble(f.rightTooltipOffset);
    return filer->filerStatus();
}

// Reads the base part first, then the version, then the fields into a local copy which replaces
// m_fields only after a complete read.
Zcad::ErrorStatus TqDbAlignmentStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    // A style filed before the solid line existed gets it, hidden, in both sets.
    if (displayStyle2dCount() == kAlignmentStyleComponentsBeforeSolidLine) {
        // Seven styles occupy indexes 0 to 6, so the appended one lands at 7, which is kSolidLine.
        // The base part must be read before this, because the count comes from it.
        const wchar_t* name = componentName(kSolidLine);
        m_arrDisplayStyles2d.append(new TqRsDisplayStyle(name, this, false, false));
        m_arrDisplayStyles3d.append(new TqRsDisplayStyle(name, this, false, false));
    }
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // What an older version lacks takes the defaults.
    Fields f;
    bool ok = readAlignmentStyleBool(filer, f.gripPI) &&
              readAlignmentStyleBool(filer, f.gripTangentMid) &&
              readAlignmentStyleBool(filer, f.gripCurveMid) &&
              readAlignmentStyleBool(filer, f.gripCurveStartEnd);
    // These two fields sit in the middle of the record. A version 1 record goes straight from
    // gripCurveStartEnd to spiralSegmentCount, so reading them regardless would shift everything
    // after them.
    if (ok && version >= 2)
        ok = readAlignmentStyleBool(filer, f.gripPIOnTangent) &&
             readAlignmentStyleBool(filer, f.gripPIImplicit);
    ok = ok && filer->readUInt32(&f.spiralSegmentCount) == Zcad::eOk &&
         readAlignmentStyleBool(filer, f.showDimRadius) &&
         readAlignmentStyleBool(filer, f.useSnapRadius) &&
         filer->readDouble(&f.snapRadius) == Zcad::eOk;
    if (ok && version >= 2) ok = readAlignmentStyleBool(filer, f.enableEntCountChanging);
    // A version 2 record ends before these four, so both tooltip offsets stay switched off at
    // 100.0.
    if (ok && version >= 3)
        ok = readAlignmentStyleBool(filer, f.useLeftTooltipOffset) &&
             filer->readDouble(&f.leftTooltipOffset) == Zcad::eOk &&
             readAlignmentStyleBool(filer, f.useRightTooltipOffset) &&
             filer->readDouble(&f.rightTooltipOffset) == Zcad::eOk;
    // A record cut short changes none of the fields.
    if (ok && filer->filerStatus() == Zcad::eOk) m_fields = f;
    return filer->filerStatus();
}

// ---- Components

#define TQAG_STYLE_COMPONENT(NAME, INDEX)                                            \
    TqRsDisplayStyle* TqDbAlignmentStyle::display2d##NAME() const {                  \
        return displayStyle2dAt(INDEX);                                              \
    }                                                                                \
    TqRsDisplayStyle* TqDbAlignmentStyle::display3d##NAME() const {                  \
        return displayStyle3dAt(INDEX);                                              \
    }                                                                                \
    TqRsDisplayStyle* TqDbAlignmentStyle::display##NAME(ZcGiWorldDraw* draw) const { \
        return displayComponent(draw, INDEX);                                        \
    }
// Each line defines three getters for one component: from the plan set, from the other set, and
// from the set the drawing context selects.
TQAG_STYLE_COMPONENT(Tangent, kTangent)
TQAG_STYLE_COMPONENT(Curve, kCurve)
TQAG_STYLE_COMPONENT(Spiral, kSpiral)
TQAG_STYLE_COMPONENT(Break, kBreak)
TQAG_STYLE_COMPONENT(Arrow, kArrow)
TQAG_STYLE_COMPONENT(Extension, kExtension)
TQAG_STYLE_COMPONENT(PI, kPI)
TQAG_STYLE_COMPONENT(SolidLine, kSolidLine)
#undef TQAG_STYLE_COMPONENT

TqRsDisplayStyle* TqDbAlignmentStyle::displayComponent(ZcGiWorldDraw* draw, int index) const {
    // Only the plan-view test decides the set; every view that is not a plan view gets the second
    // one.
    return isView2D(draw) ? displayStyle2dAt(index) : displayStyle3dAt(index);
}

// ---- Own fields

#define TQAG_STYLE_FIELD(TYPE, NAME, SETTER, MEMBER) \
    TQAG_FIELD_ACCESSORS(TqDbAlignmentStyle, TYPE, TYPE, NAME, SETTER, MEMBER)
// Each line defines the getter and setter pair that the class declares for one member of m_fields.
TQAG_STYLE_FIELD(bool, gripPI, setGripPI, m_fields.gripPI)
TQAG_STYLE_FIELD(bool, gripTangentMid, setGripTangentMid, m_fields.gripTangentMid)
TQAG_STYLE_FIELD(bool, gripCurveMid, setGripCurveMid, m_fields.gripCurveMid)
TQAG_STYLE_FIELD(bool, gripCurveStartEnd, setGripCurveStartEnd, m_fields.gripCurveStartEnd)
TQAG_STYLE_FIELD(bool, gripPIOnTangent, setGripPIOnTangent, m_fields.gripPIOnTangent)
TQAG_STYLE_FIELD(bool, gripPIImplicit, setGripPIImplicit, m_fields.gripPIImplicit)
TQAG_STYLE_FIELD(std::uint32_t, spiralSegmentCount, setSpiralSegmentCount,
                 m_fields.spiralSegmentCount)
TQAG_STYLE_FIELD(bool, showDimRadius, setShowDimRadius, m_fields.showDimRadius)
TQAG_STYLE_FIELD(bool, useSnapRadius, setUseSnapRadius, m_fields.useSnapRadius)
TQAG_STYLE_FIELD(double, snapRadius, setSnapRadius, m_fields.snapRadius)
TQAG_STYLE_FIELD(bool, enableEntCountChanging, setEnableEntCountChanging,
                 m_fields.enableEntCountChanging)
TQAG_STYLE_FIELD(bool, useLeftTooltipOffset, setUseLeftTooltipOffset, m_fields.useLeftTooltipOffset)
TQAG_STYLE_FIELD(double, leftTooltipOffset, setLeftTooltipOffset, m_fields.leftTooltipOffset)
TQAG_STYLE_FIELD(bool, useRightTooltipOffset, setUseRightTooltipOffset,
                 m_fields.useRightTooltipOffset)
TQAG_STYLE_FIELD(double, rightTooltipOffset, setRightTooltipOffset, m_fields.rightTooltipOffset)
#undef TQAG_STYLE_FIELD
