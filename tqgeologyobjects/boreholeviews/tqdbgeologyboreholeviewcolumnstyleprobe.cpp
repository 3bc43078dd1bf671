/*
 * Draws the sample column of a borehole: at the level of each probe a line across the strip, a
 * filled sign for its kind (triangle, square or circle) and a label. Each of the three kinds has
 * its own layout, sign settings and pair of components, while the callbacks and the static
 * layout_data serve them all. drawColumn picks the kind, and drawLabel fills layout_data just
 * before the layout draws, since the callbacks answer from it. connectLayouts must run again after
 * an assignment, and reading from a drawing carries the registered features over to the new
 * layouts.
 */
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleprobe.h"

#include <cmath>
#include <memory>

#include "../internal/tqgosegments.h"
#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyboreholeview.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqgeologyobjects/tqrsgeologyboreholeviewcolumn.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutcolors.h"
#include "com/colevariant.h"
#include "zrx/db.h"
#include "zrx/gi.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyBoreholeViewColumnStyleProbe, L"TqDbGeologyBoreholeViewColumnStyle",
                     0, L"TQDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEPROBE",
                     {TqGo::kModuleName, L"Стиль колонки проб", TqGo::kFillerTabsBlank})

TqDbGeologyBoreholeViewColumnStyleProbe::LayoutData
    TqDbGeologyBoreholeViewColumnStyleProbe::layout_data;

namespace {

// drawColumn compares the view's y with this by plain ==, so it must be exactly the number the
// view gives for an elevation without a place.
constexpr double kProbeNoValue = -1e20;

// Names for the base's registry, one for each layout; they must differ so that the three entries
// can be told apart.
constexpr const wchar_t* kProbeLayoutBroken = L"Проба грунта с нарушенной структурой";
constexpr const wchar_t* kProbeLayoutNormal = L"Проба грунта с ненарушенной структурой";
constexpr const wchar_t* kProbeLayoutWater = L"Проба воды";
// Registered by connectToLayout and compared by layout_FeatureGetValue; a name changed on one side
// alone would leave its value unset.
constexpr const wchar_t* kProbeNumber = L"Номер";
constexpr const wchar_t* kProbeAbsolute = L"Отметка абсолютная";
constexpr const wchar_t* kProbeRelative = L"Отметка относительная";

// The numbers that locationAppend registers and layout_FeatureGetLocation switches on. The default
// labels use the centre one.
constexpr unsigned int kProbeAnchorLeft = 20;
constexpr unsigned int kProbeAnchorCentre = 21;
constexpr unsigned int kProbeAnchorRight = 22;

// A filled sign of one face, without marker of its own.
void drawProbeShell(ZcGiWorldDraw* draw, std::initializer_list<ZcGePoint3d> corners) {
    // Kept in a vector because the shell call wants one contiguous array of points.
    const std::vector<ZcGePoint3d> points(corners);
    // The face list starts with the number of corners, followed by their indices: a triangle gives
    // {3, 0, 1, 2}, a square {4, 0, 1, 2, 3}. The corners must therefore be passed in order around
    // the outline.
    std::vector<std::int32_t> faces{static_cast<std::int32_t>(points.size())};
    for (std::size_t i = 0; i < points.size(); ++i) faces.push_back(static_cast<std::int32_t>(i));
    draw->subEntityTraits().setFillType(kZcGiFillAlways);
    // The list size counts the leading number too, so it is 4 for a triangle and 5 for a square.
    draw->geometry().shell(static_cast<std::uint32_t>(points.size()), points.data(),
                           static_cast<std::uint32_t>(faces.size()), faces.data());
    // Sets the fill off rather than restoring an earlier state, so that what is drawn next does
    // not come out filled.
    draw->subEntityTraits().setFillType(kZcGiFillNever);
}

}  // namespace

// The names are appended in the order of the index constants: the line, then sign and label for
// broken ground, normal ground and water. component() finds them by place, so a name moved here
// would give another component's settings to a sign or label.
TqDbGeologyBoreholeViewColumnStyleProbe::TqDbGeologyBoreholeViewColumnStyleProbe()
    : m_layoutGroundBroken(nullptr), m_layoutGroundNormal(nullptr), m_layoutWater(nullptr) {
    setWidth(15.0);
    setTitleTextContent(L"Пробы");
    for (const wchar_t* name : {L"Линия пробы", L"Проба грунта с нарушенной структурой - Знак",
                                L"Проба грунта с нарушенной структурой - Подпись",
                                L"Проба грунта с ненарушенной структурой - Знак",
                                L"Проба грунта с ненарушенной структурой - Подпись",
                                L"Проба воды - Знак", L"Проба воды - Подпись"})
        m_arrDisplayStyles2d.append(new TqRsDisplayStyle(CString(name), this, true, false));
    connectLayouts();
}

// Layouts start without an owner, and operator= does the rest. No components are appended here;
// the plan list is left to the base's assignment.
TqDbGeologyBoreholeViewColumnStyleProbe::TqDbGeologyBoreholeViewColumnStyleProbe(
    const TqDbGeologyBoreholeViewColumnStyleProbe& other)
    : TqDbGeologyBoreholeViewColumnStyle(),
      m_layoutGroundBroken(nullptr),
      m_layoutGroundNormal(nullptr),
      m_layoutWater(nullptr) {
    *this = other;
}

// The base part comes first, then the three layouts and the three signs, and the connection last.
// The layouts are copied with what they hold, and connectToLayout clears their feature data before
// filling it again.
TqDbGeologyBoreholeViewColumnStyleProbe& TqDbGeologyBoreholeViewColumnStyleProbe::operator=(
    const TqDbGeologyBoreholeViewColumnStyleProbe& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbGeologyBoreholeViewColumnStyle::operator=(other);
    m_layoutGroundBroken = other.m_layoutGroundBroken;
    m_layoutGroundNormal = other.m_layoutGroundNormal;
    m_layoutWater = other.m_layoutWater;
    m_signGroundBroken = other.m_signGroundBroken;
    m_signGroundNormal = other.m_signGroundNormal;
    m_signWater = other.m_signWater;
    // The base emptied its registry; the layouts enter it once again.
    connectLayouts();
    return *this;
}

TqDbGeologyBoreholeViewColumnStyleProbe::~TqDbGeologyBoreholeViewColumnStyleProbe() = default;

// Shared by the constructor and operator=, so that both register the same layouts under the same
// names. A fourth layout would have to be added here as well as in the copying, writing and
// reading.
void TqDbGeologyBoreholeViewColumnStyleProbe::connectLayouts() {
    connectToLayout(&m_layoutGroundBroken, kProbeLayoutBroken);
    connectToLayout(&m_layoutGroundNormal, kProbeLayoutNormal);
    connectToLayout(&m_layoutWater, kProbeLayoutWater);
}

// Copies through operator=, so the clone's layouts are its own and are connected to it. The caller
// owns the result.
ZcRxObject* TqDbGeologyBoreholeViewColumnStyleProbe::clone() const {
    assertReadEnabled();
    return new TqDbGeologyBoreholeViewColumnStyleProbe(*this);
}

Zcad::ErrorStatus TqDbGeologyBoreholeViewColumnStyleProbe::copyFrom(const ZcRxObject* other) {
    return copyFromOwnClass(*this, other);
}

// This accessor and the six after it look up a component by place. createDefault and drawColumn
// test such a result for null, and other callers need the same test.
TqRsDisplayStyle* TqDbGeologyBoreholeViewColumnStyleProbe::displayLine() const {
    return component(kLine);
}
TqRsDisplayStyle* TqDbGeologyBoreholeViewColumnStyleProbe::displaySignGroundBroken() const {
    return component(kSignGroundBroken);
}
TqRsDisplayStyle* TqDbGeologyBoreholeViewColumnStyleProbe::displayLabelGroundBroken() const {
    return component(kLabelGroundBroken);
}
TqRsDisplayStyle* TqDbGeologyBoreholeViewColumnStyleProbe::displaySignGroundNormal() const {
    return component(kSignGroundNormal);
}
TqRsDisplayStyle* TqDbGeologyBoreholeViewColumnStyleProbe::displayLabelGroundNormal() const {
    return component(kLabelGroundNormal);
}
TqRsDisplayStyle* TqDbGeologyBoreholeViewColumnStyleProbe::displaySignWater() const {
    return component(kSignWater);
}
TqRsDisplayStyle* TqDbGeologyBoreholeViewColumnStyleProbe::displayLabelWater() const {
    return component(kLabelWater);
}

// The three layouts are handed out as live references: texts changed through them show at the next
// draw.
TqRsLabelLayout& TqDbGeologyBoreholeViewColumnStyleProbe::layoutGroundBroken() {
    return m_layoutGroundBroken;
}
TqRsLabelLayout& TqDbGeologyBoreholeViewColumnStyleProbe::layoutGroundNormal() {
    return m_layoutGroundNormal;
}
TqRsLabelLayout& TqDbGeologyBoreholeViewColumnStyleProbe::layoutWater() {
    return m_layoutWater;
}

// One use makes a getter and a setter for one field of one sign: the first gives
// signGroundBrokenSize() and setSignGroundBrokenSize() on m_signGroundBroken.size. The setters
// store the number without a range check. SIGN and FIELD are pasted in as they stand, so they must
// name a member and a field of Sign.
#define TQGO_PROBE_SIGN_ACCESSORS(NAME, SETTER, SIGN, FIELD)             \
    double TqDbGeologyBoreholeViewColumnStyleProbe::NAME() const {       \
        assertReadEnabled();                                             \
        return SIGN.FIELD;                                               \
    }                                                                    \
    void TqDbGeologyBoreholeViewColumnStyleProbe::SETTER(double value) { \
        assertWriteEnabled();                                            \
        SIGN.FIELD = value;                                              \
    }
TQGO_PROBE_SIGN_ACCESSORS(signGroundBrokenSize, setSignGroundBrokenSize, m_signGroundBroken, size)
TQGO_PROBE_SIGN_ACCESSORS(signGroundBrokenOffsetX, setSignGroundBrokenOffsetX, m_signGroundBroken,
                          offsetX)
TQGO_PROBE_SIGN_ACCESSORS(signGroundBrokenOffsetY, setSignGroundBrokenOffsetY, m_signGroundBroken,
                          offsetY)
TQGO_PROBE_SIGN_ACCESSORS(signGroundNormalSize, setSignGroundNormalSize, m_signGroundNormal, size)
TQGO_PROBE_SIGN_ACCESSORS(signGroundNormalOffsetX, setSignGroundNormalOffsetX, m_signGroundNormal,
                          offsetX)
TQGO_PROBE_SIGN_ACCESSORS(signGroundNormalOffsetY, setSignGroundNormalOffsetY, m_signGroundNormal,
                          offsetY)
TQGO_PROBE_SIGN_ACCESSORS(signWaterSize, setSignWaterSize, m_signWater, size)
TQGO_PROBE_SIGN_ACCESSORS(signWaterOffsetX, setSignWaterOffsetX, m_signWater, offsetX)
TQGO_PROBE_SIGN_ACCESSORS(signWaterOffsetY, setSignWaterOffsetY, m_signWater, offsetY)
#undef TQGO_PROBE_SIGN_ACCESSORS

void TqDbGeologyBoreholeViewColumnStyleProbe::connectToLayout(TqRsLabelLayout* layout,
                                                              const CString& name) {
    // The base enters the layout in its registry; what follows fills the feature data with what
    // this class can answer.
    TqDbGeologyBoreholeViewColumnStyle::connectToLayout(layout, name);
    TqStFeatureData& data = layout->featureData();
    // A layout copied by operator= may already hold these entries, so they are cleared to avoid a
    // second set.
    data.removeAll();
    data.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    // The three kinds of probe offer the same values and anchors, so a text can be used in any of
    // the three layouts.
    data.valueAppend(tqstDefaultValue(0, kProbeNumber, 0), 1, 0, 0);
    data.valueAppend(tqstDefaultValue(5, kProbeAbsolute, 0), 1, 0, 0);
    data.valueAppend(tqstDefaultValue(5, kProbeRelative, 0), 1, 0, 0);
    data.locationAppend(L"Слева", kProbeAnchorLeft, false);
    data.locationAppend(L"По центру", kProbeAnchorCentre, false);
    data.locationAppend(L"Справа", kProbeAnchorRight, false);
}

// The three anchors lie on the probe's level at the strip's left edge, middle and right edge.
// Unlike the values, an unknown number answers 0 here, and the point stays unchanged.
int TqDbGeologyBoreholeViewColumnStyleProbe::layout_FeatureGetLocation(unsigned int number,
                                                                       ZcGePoint2d& point,
                                                                       const TqRsLabelEntity*) {
    const LayoutData& d = layout_data;
    switch (number) {
        case kProbeAnchorLeft:
            point.set(d.leftX, d.y);
            return 1;
        case kProbeAnchorCentre:
            point.set(d.centerX, d.y);
            return 1;
        case kProbeAnchorRight:
            point.set(d.rightX, d.y);
            return 1;
        default:
            return 0;
    }
}

// Answers for the probe in layout_data. Without a probe, or with an unknown name, value stays as
// it was and the answer is still 1.
int TqDbGeologyBoreholeViewColumnStyleProbe::layout_FeatureGetValue(const CString& name,
                                                                    COleVariant& value,
                                                                    const TqStValue*) {
    const TqRsGeologyBoreholeProbe* probe = layout_data.record;
    if (!probe) return 1;
    if (name == kProbeNumber) {
        // The cast settles which constructor of the variant is used, whatever integer type
        // number() has.
        value = COleVariant(static_cast<int>(probe->number()));
    } else if (name == kProbeAbsolute) {
        const TqDbGeologyBorehole* borehole = probe->ownerBorehole();
        // Depth counts downwards from the borehole's elevation: elevation 120 and depth 4.5 give
        // 115.5. A probe without an owner has no absolute elevation, so value is left alone.
        if (borehole) value = borehole->elevation() - probe->depth();
    } else if (name == kProbeRelative) {
        // The same probe gives -4.5 here. Subtracting from 0.0 instead of negating keeps depth 0
        // at plain 0, where a minus sign would produce a negative zero.
        value = 0.0 - probe->depth();
    }
    return 1;
}

// Gives the signs one colour and each layout a single text, the absolute elevation at the middle
// of the strip. Sizes and offsets of the signs are not reset.
void TqDbGeologyBoreholeViewColumnStyleProbe::createDefault() {
    assertWriteEnabled();
    for (int index : {kSignGroundBroken, kSignGroundNormal, kSignWater})
        if (TqRsDisplayStyle* sign = component(index)) sign->setColor(tqedStringToColor(L"1"));
    for (TqRsLabelLayout* layout : {&m_layoutGroundBroken, &m_layoutGroundNormal, &m_layoutWater}) {
        // Clears earlier texts, so a repeated call does not stack a second elevation on the first.
        layout->removeAll();
        auto* text = new TqRsLabelEntityText(nullptr);
        text->setName(L"Отметка");
        {
            // Needed just for its format string and deleted at the end of the block; if no value
            // comes back, the contents stay empty.
            std::unique_ptr<TqStValue> value(tqstDefaultValue(5, kProbeAbsolute, 0));
            text->contents() = value ? value->formatString() : CString();
        }
        // The centre anchor is one of those registered in connectToLayout, so its point is worked
        // out anew for each probe that is drawn.
        text->anchorEntity() = CString(L"<ОБЪЕКТ>");
        text->anchorPoint() = kProbeAnchorCentre;
        text->angle() = 0.0;
        text->height() = 2.0;
        text->offsetX() = 0.0;
        text->offsetY() = 0.5;
        text->attachment() = 7u;
        text->color() = tqedStringToColor(L"7");
        // The layout takes over a text it accepts; one it refuses would leak without the delete.
        if (!layout->append(text)) delete text;
    }
}

// Fills layout_data and draws at once, because the three layouts share that one struct and the
// next label overwrites it. The probe is borrowed from the borehole and is not freed here.
void TqDbGeologyBoreholeViewColumnStyleProbe::drawLabel(ZcGiWorldDraw* draw,
                                                        TqDbGeologyBoreholeView* view,
                                                        TqRsLabelLayout& layout,
                                                        TqRsGeologyBoreholeProbe* probe, double x0,
                                                        double x1, double y) {
    layout_data.record = probe;
    layout_data.leftX = x0;
    // Half the strip's width from the left edge: edges at 10 and 25 give 17.5.
    layout_data.centerX = x0 + std::fabs(x1 - x0) * 0.5;
    layout_data.rightX = x1;
    layout_data.y = y;
    layout.drawLayout(draw, view);
}

// Goes through the probes in the borehole's order and draws line, sign and label for each, as far
// as their components are visible. A missing view, borehole or column draws nothing but still
// answers 1.
int TqDbGeologyBoreholeViewColumnStyleProbe::drawColumn(ZcGiWorldDraw* draw,
                                                        TqDbGeologyBoreholeView* view,
                                                        TqDbGeologyBorehole* borehole,
                                                        TqRsGeologyBoreholeViewColumn* column,
                                                        int& marker, ZcGePoint2dArray& starts,
                                                        ZcGePoint2dArray& ends) {
    assertReadEnabled();
    if (!draw || !isView2D(draw)) return 0;
    if (!view || !borehole || !column) return 1;
    const ZcGeBoundBlock2d box = column->acadBound();
    const double x0 = box.minPoint().x, x1 = box.maxPoint().x;
    if (borehole->probeCount() == 0) return 1;
    tqgo::SegmentRecorder record{draw, marker, starts, ends};
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    // Null for a missing or hidden component, so the result can be tested and used in one step.
    const auto shows = [&](int index) {
        TqRsDisplayStyle* c = component(index);
        return c && c->visibleForDraw(view) ? c : nullptr;
    };
    for (int i = 0; i < borehole->probeCount(); ++i) {
        TqRsGeologyBoreholeProbe* probe = borehole->probeAt(i);
        // Probes store depth, while the view places elevations, hence the subtraction.
        const double y = view->transElevationToAcad(borehole->elevation() - probe->depth());
        // A probe outside the borehole has no place in the column.
        if (y == kProbeNoValue) continue;
        // The line is drawn for every placed probe, whatever its kind. It alone goes through the
        // recorder; signs are drawn directly and add no segment to the arrays.
        if (TqRsDisplayStyle* line = shows(kLine)) {
            line->setSubEntityTraits(&traits, view);
            record.segment(ZcGePoint2d(x0, y), ZcGePoint2d(x1, y));
        }
        switch (probe->probeType()) {
            // The sign is a triangle standing on its base. Offsets count from the strip's left
            // edge and from the probe's level: with x0 = 10, y = 50, size 4 and no offsets the
            // corners are (10, 50), (12, 54) and (14, 50).
            case TqGo::kProbeDisturbed: {
                const Sign& s = m_signGroundBroken;
                const double x = x0 + s.offsetX, b = y + s.offsetY;
                if (TqRsDisplayStyle* sign = shows(kSignGroundBroken)) {
                    sign->setSubEntityTraits(&traits, view);
                    drawProbeShell(
                        draw, {ZcGePoint3d(x, b, 0), ZcGePoint3d(x + s.size / 2, b + s.size, 0),
                               ZcGePoint3d(x + s.size, b, 0)});
                }
                // Sign and label are tested separately, so either can be shown without the other.
                // The label is placed by the strip and not by the sign's offsets.
                if (shows(kLabelGroundBroken))
                    drawLabel(draw, view, m_layoutGroundBroken, probe, x0, x1, y);
                break;
            }
            // The sign is a square on the same lower left corner as the triangle. Its corners run
            // around the outline; in a crossed order the face would fold into two triangles.
            case TqGo::kProbeUndisturbed: {
                const Sign& s = m_signGroundNormal;
                const double x = x0 + s.offsetX, b = y + s.offsetY;
                if (TqRsDisplayStyle* sign = shows(kSignGroundNormal)) {
                    sign->setSubEntityTraits(&traits, view);
                    drawProbeShell(draw, {ZcGePoint3d(x, b, 0), ZcGePoint3d(x, b + s.size, 0),
                                          ZcGePoint3d(x + s.size, b + s.size, 0),
                                          ZcGePoint3d(x + s.size, b, 0)});
                }
                if (shows(kLabelGroundNormal))
                    drawLabel(draw, view, m_layoutGroundNormal, probe, x0, x1, y);
                break;
            }
            case TqGo::kProbeWater: {
                const Sign& s = m_signWater;
                const double r = s.size / 2.0;
                // The centre is moved by the radius so that the circle fills the same box as the
                // other signs: size 4 at (10, 50) gives centre (12, 52) and radius 2.
                if (TqRsDisplayStyle* sign = shows(kSignWater)) {
                    sign->setSubEntityTraits(&traits, view);
                    traits.setFillType(kZcGiFillAlways);
                    draw->geometry().circle(ZcGePoint3d(x0 + s.offsetX + r, y + s.offsetY + r, 0),
                                            r, ZcGeVector3d::kZAxis);
                    // drawProbeShell resets the fill itself, but the circle is drawn directly, so
                    // it has to be reset here before the label and the next probe's line.
                    traits.setFillType(kZcGiFillNever);
                }
                if (shows(kLabelWater)) drawLabel(draw, view, m_layoutWater, probe, x0, x1, y);
                break;
            }
            // A probe of another type keeps its line but gets no sign and no label.
            default:
                break;
        }
    }
    return 1;
}

// The order is the record's format: base part, version, the three layouts, then size, offsetX and
// offsetY for each sign, with broken ground, normal ground and water in that order throughout.
// dwgInFields relies on the same sequence.
Zcad::ErrorStatus TqDbGeologyBoreholeViewColumnStyleProbe::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbGeologyBoreholeViewColumnStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeItem(kCurrentVersionNumber)) != Zcad::eOk) return es;
    m_layoutGroundBroken.dwgOutFields(filer);
    m_layoutGroundNormal.dwgOutFields(filer);
    m_layoutWater.dwgOutFields(filer);
    for (const Sign* s : {&m_signGroundBroken, &m_signGroundNormal, &m_signWater}) {
        filer->writeDouble(s->size);
        filer->writeDouble(s->offsetX);
        filer->writeDouble(s->offsetY);
    }
    return filer->filerStatus();
}

// Collects layouts and signs in local arrays and hands them to the members once the whole record
// has been read. The base part is read directly into the object before that.
Zcad::ErrorStatus TqDbGeologyBoreholeViewColumnStyleProbe::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbGeologyBoreholeViewColumnStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Nothing more is read from a record of another version, and the present layouts and signs
    // stay as they are.
    if (version != 1) return filer->filerStatus();
    // Read apart, so that a damaged record keeps the labels and signs.
    TqRsLabelLayout read[3] = {TqRsLabelLayout(nullptr), TqRsLabelLayout(nullptr),
                               TqRsLabelLayout(nullptr)};
    for (TqRsLabelLayout& layout : read) {
        layout.setOwnerStyle(this);
        if ((es = layout.dwgInFields(filer)) != Zcad::eOk) return es;
    }
    Sign signs[3];
    for (Sign& s : signs) {
        filer->readDouble(&s.size);
        filer->readDouble(&s.offsetX);
        filer->readDouble(&s.offsetY);
    }
    // The last point at which reading can fail; beyond it the members are replaced without a
    // further check, so no mixture of old and new is left behind.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    // The same order as in the array read above, since the two are matched by index.
    TqRsLabelLayout* layouts[3] = {&m_layoutGroundBroken, &m_layoutGroundNormal, &m_layoutWater};
    for (int i = 0; i < 3; ++i) {
        // The layouts from the file were never connected, so the callbacks, values and anchors of
        // the present ones are saved and put back after the assignment. Losing them would leave
        // the labels with nothing to show.
        const TqStFeatureData features = layouts[i]->featureData();
        *layouts[i] = read[i];
        layouts[i]->featureData() = features;
        layouts[i]->setOwnerStyle(this);
    }
    m_signGroundBroken = signs[0];
    m_signGroundNormal = signs[1];
    m_signWater = signs[2];
    return Zcad::eOk;
}
