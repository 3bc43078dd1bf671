/*
 * Keeps the limits an alignment's plan and profile are checked against, together with the text
 * styles, layer and display components used to show violations. The checks themselves are not made
 * here: the object stores the values, files them in drawings and gives them out through accessors.
 * Scalar settings live in one Fields struct, so loading can fill a copy and commit it in a single
 * assignment; the table of spiral lengths by radius is kept beside it. Length queries sort that
 * table in place and then interpolate in it. The writer and the reader list the same values in the
 * same order and have to be changed together.
 */
#include "tqalignmentobjects/tqdbalignmenterrorstyle.h"

#include <algorithm>
#include <utility>

#include "../internal/tqagfieldaccessors.h"
#include "../internal/tqagfiling.h"
#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqagobjectmanager.h"
#include "tqbase/tqbsfiling.h"
#include "tqutilities/tqutcolors.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace {

// One row of the start-up table for display components: the constructor turns each row into a
// TqRsDisplayStyle owned by the style being built.
struct ErrorStyleComponentRow {
    const wchar_t* caption;
    bool visible;
    const wchar_t* color;  // null keeps the component's own colour
};
// The row order matters: the constructor appends the components in this order, and the display
// accessors near the end fetch them by fixed index. Inserting or moving a row makes those
// accessors return a different component unless the index constants change with it.
constexpr ErrorStyleComponentRow kErrorStyleComponents[] = {
    {L"План - Значок нарушения", true, L"2"},
    {L"План - Символ нарушения", true, L"250"},
    {L"Контурные ограничения", false, nullptr},
    {L"Профиль - Значок нарушения", false, L"1"},
    {L"Профиль - Символ нарушения", false, L"5"},
    {L"Профиль - Зона минимального уклона", false, nullptr},
    {L"Профиль - Зона вертикальной кривой", false, nullptr},
};
// Position 0 is the minimum grade zone and position 1 the vertical curve zone, as the two hatch
// accessors expect. The leading space is part of each string, so these captions do not compare
// equal to the component captions with the same wording.
constexpr const wchar_t* kErrorStyleHatchCaptions[] = {L" Профиль - Зона минимального уклона",
                                                       L" Профиль - Зона вертикальной кривой"};

// The default spiral length table: radius, minimum, maximum.
constexpr double kErrorStyleSpiralRows[][3] = {
    {4000, 20, 20}, {3000, 20, 20}, {2500, 20, 20}, {2000, 20, 20}, {1800, 20, 20}, {1500, 20, 20},
    {1200, 20, 20}, {1000, 30, 40}, {800, 30, 40},  {700, 30, 40},  {600, 30, 60},  {500, 30, 60},
    {400, 60, 100}, {350, 80, 120}, {300, 80, 160}, {250, 80, 160}};

// Three doubles, each with its tag.
constexpr std::size_t kErrorStyleFiledRowBytes = 27;

// Returned by copyFrom when the source object is not an alignment error style.
constexpr auto kErrorStyleNotThatKindOfClass = static_cast<Zcad::ErrorStatus>(46);

// Finds the text style by its name at the moment of the call. The id starts out null, so null
// comes back if the lookup does not set it.
ZcDbObjectId errorStyleStandardTextStyle() {
    ZcDbObjectId id;
    tqdbGetTextStyleIdFromString(L"Standard", id);
    return id;
}

// Takes layer zero from the host's working database and gives the null id when there is no working
// database. Both the constructor and the end of dwgInFields use it to fill the border layer.
ZcDbObjectId errorStyleLayerZero() {
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    return db ? db->layerZero() : ZcDbObjectId::kNull;
}

// Reads through a local hard pointer id, so the caller's id changes only when the read succeeds.
// The bool result lets the call stand in the long && chain of dwgInFields.
bool readErrorStyleId(ZcDbDwgFiler* filer, ZcDbObjectId& id) {
    ZcDbHardPointerId read;
    if (filer->readHardPointerId(&read) != Zcad::eOk) return false;
    id = read;
    return true;
}

// The filer reads a 32-bit integer while the field is a plain int, hence the local variable; on
// failure the caller's value stays as it was.
bool readErrorStyleInt(ZcDbDwgFiler* filer, int& value) {
    std::int32_t read = 0;
    if (filer->readInt32(&read) != Zcad::eOk) return false;
    value = read;
    return true;
}

// The length at `radius` on the line through the rows' (radius, length)
// points in order, the end segments extended: the value where a vertical
// line through the radius first cuts that polyline. A single row is a
// constant; a segment of two equal radii is cut at its first point.
double errorStyleLengthAt(const ZcArray<TqDbAlignmentErrorStyle::SpiralLength>& rows, double radius,
                          bool minimum) {
    // Picks which of the two length columns to interpolate, so the minimum and the maximum follow
    // the same search.
    auto length = [minimum](const TqDbAlignmentErrorStyle::SpiralLength& row) {
        return minimum ? row.minLength : row.maxLength;
    };
    const int count = rows.length();
    // One row forms no segment, so the loop below would never run and the answer would be
    // kNoLength.
    if (count == 1) return length(rows[0]);
    for (int i = 0; i + 1 < count; ++i) {
        const auto& a = rows[i];
        const auto& b = rows[i + 1];
        // The first segment also accepts radii beyond its start and the last one radii beyond its
        // end, which is how extrapolation happens. This assumes the rows run in ascending radius,
        // so callers sort first. With only two rows the single segment is both first and last and
        // takes every radius.
        const bool first = i == 0, last = i + 2 == count;
        const double lo = std::min(a.radius, b.radius), hi = std::max(a.radius, b.radius);
        // Both bounds are inclusive, so a radius on a point shared by two segments is answered by
        // the earlier one. The value is the same from either side.
        const bool inside = (radius >= lo || first) && (radius <= hi || last);
        if (!inside) continue;
        // Equal radii would make the division below divide by zero. A vertical segment answers
        // only for its own radius: with two rows both at 300, a query for 300 gives the first
        // row's length, while 200 passes the inside test, is skipped here and ends as kNoLength.
        if (a.radius == b.radius) {
            if (radius == a.radius) return length(a);
            continue;
        }
        // Here t is the position along the segment, below 0 or above 1 when extrapolating. For
        // radius 450 between the default rows 400 (60, 100) and 500 (30, 60), t is 0.5, which
        // gives a minimum of 45 and a maximum of 80.
        const double t = (radius - a.radius) / (b.radius - a.radius);
        return length(a) + t * (length(b) - length(a));
    }
    // Reached when no segment could give a value, as with an end segment of two equal radii and a
    // query beyond it.
    return TqDbAlignmentErrorStyle::kNoLength;
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbAlignmentErrorStyle, L"TqDbObjectStyle", 0, L"TQDBALIGNMENTERRORSTYLE",
                     {TqAg::kModuleName, L"Стиль отображения нарушений трассы",
                      TqAg::kFillerTabsBlank})

TqDbAlignmentErrorStyle::TqDbAlignmentErrorStyle() {
    // Only the three ids are assigned here; the other settings keep what Fields initialises them
    // to. The ids are looked up while the object is being built, so they depend on the drawing
    // current at that time.
    m_fields.planTextStyle = errorStyleStandardTextStyle();
    m_fields.borderLayerId = errorStyleLayerZero();
    m_fields.profileTextStyle = errorStyleStandardTextStyle();
    m_spiralLengths.setGrowLength(8);
    setDefaultSpiralLengths();
    // Components are appended in table order because the accessors address them by index. Each one
    // is given this style as its owner.
    for (const ErrorStyleComponentRow& row : kErrorStyleComponents) {
        auto* component = new TqRsDisplayStyle(row.caption, this, row.visible, false);
        if (row.color) component->setColor(tqedStringToColor(row.color));
        m_arrDisplayStyles2d.append(component);
    }
    for (const wchar_t* caption : kErrorStyleHatchCaptions)
        m_arrDisplayHatchStyles2d.append(new TqRsDisplayHatchStyle(caption, this));
}

// Discards whatever rows are present and restores the built-in ones. They go in with the radius
// falling from 4000 to 250; the first length query then reorders them to ascending.
void TqDbAlignmentErrorStyle::setDefaultSpiralLengths() {
    m_spiralLengths.removeAll();
    for (const auto& row : kErrorStyleSpiralRows)
        m_spiralLengths.append(SpiralLength{row[0], row[1], row[2]});
}

// Builds a default base and leaves all copying to operator=, so there is one place that knows what
// a copy contains. Unlike the default constructor it appends no display components: the assignment
// below handles the base part, the fields and the spiral rows, so components can only arrive
// through the base assignment.
TqDbAlignmentErrorStyle::TqDbAlignmentErrorStyle(const TqDbAlignmentErrorStyle& other)
    : TqDbObjectStyle() {
    *this = other;
}

TqDbAlignmentErrorStyle& TqDbAlignmentErrorStyle::operator=(const TqDbAlignmentErrorStyle& other) {
    // Without this test a self-assignment would empty the spiral table, since removeAll below
    // would clear the very rows about to be copied.
    if (this == &other) return *this;
    assertWriteEnabled();
    TqDbObjectStyle::operator=(other);
    // Copies every scalar setting and id at once, so a member added to Fields is covered without a
    // change here. Data kept outside Fields, like the spiral table, needs its own copy step.
    m_fields = other.m_fields;
    m_spiralLengths.removeAll();
    for (int i = 0; i < other.m_spiralLengths.length(); ++i)
        m_spiralLengths.append(other.m_spiralLengths[i]);
    return *this;
}

TqDbAlignmentErrorStyle::~TqDbAlignmentErrorStyle() = default;

// Gives a new object made by the copy constructor; the caller receives the raw pointer and becomes
// responsible for it.
ZcRxObject* TqDbAlignmentErrorStyle::clone() const {
    assertReadEnabled();
    return new TqDbAlignmentErrorStyle(*this);
}

// All tests come before the assignment, so a null source or one of another class leaves this style
// untouched. Copying from itself counts as success and does nothing.
Zcad::ErrorStatus TqDbAlignmentErrorStyle::copyFrom(const ZcRxObject* other) {
    if (!other) return Zcad::eNullObjectPointer;
    if (other == this) return Zcad::eOk;
    const TqDbAlignmentErrorStyle* style = TqDbAlignmentErrorStyle::cast(other);
    if (!style) return kErrorStyleNotThatKindOfClass;
    *this = *style;
    return Zcad::eOk;
}

// Writes the base part, the version number, the fixed run of settings and last the spiral table.
// Only the first two steps stop at once on an error; after that the individual results are not
// looked at, and the filer's own status is returned at the end.
Zcad::ErrorStatus TqDbAlignmentErrorStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    const Fields& f = m_fields;
    // From here the sequence is the record layout. Values carry no names, so dwgInFields has to
    // read the same types in the same order; a setting that is added, dropped or moved needs a new
    // version and a matching branch there.
    filer->writeHardPointerId(f.planTextStyle);
    filer->writeDouble(f.planSignOffset);
    filer->writeDouble(f.planSignSize);
    filer->writeBool(f.tangentCheckAngle);
    filer->writeDouble(f.tangentMaxAngle);
    filer->writeBool(f.tangentCheckMinLength);
    filer->writeDouble(f.tangentMinLengthSameDegree);
    filer->writeDouble(f.tangentMinLengthDifferentDegree);
    filer->writeBool(f.tangentCheckMaxLength);
    filer->writeDouble(f.tangentMaxLengthSameDegree);
    filer->writeDouble(f.tangentMaxLengthDifferentDegree);
    filer->writeBool(f.curveCheckMinRadius);
    filer->writeDouble(f.curveMinRadius);
    filer->writeBool(f.curveCheckMaxRadius);
    filer->writeDouble(f.curveMaxRadius);
    filer->writeBool(f.curveCheckMinLength);
    filer->writeDouble(f.curveMinLength);
    filer->writeBool(f.curveCheckMaxLength);
    filer->writeDouble(f.curveMaxLength);
    filer->writeBool(f.curveCheckSameDegreeCount);
    filer->writeInt32(f.curveSameDegreeCount);
    filer->writeBool(f.curveCheckMaxDeltaSameDegree);
    filer->writeDouble(f.curveMaxDeltaSameDegree);
    filer->writeBool(f.spiralCheckMinLength);
    filer->writeDouble(f.spiralMinLength);
    filer->writeBool(f.spiralCheckMaxLength);
    filer->writeDouble(f.spiralMaxLength);
    filer->writeBool(f.spiralCheckSamplingStep);
    filer->writeDouble(f.spiralSamplingStep);
    filer->writeBool(f.borderCheck);
    filer->writeHardPointerId(f.borderLayerId);
    filer->writeHardPointerId(f.profileTextStyle);
    filer->writeDouble(f.profileSignOffset);
    filer->writeDouble(f.profileSignSize);
    filer->writeDouble(f.profileVerticalCurveLeftOffset);
    filer->writeDouble(f.profileVerticalCurveRightOffset);
    filer->writeDouble(f.profileGradeMinimumLeftOffset);
    filer->writeDouble(f.profileGradeMinimumRightOffset);
    filer->writeBool(f.profileCheckGeometry);
    filer->writeBool(f.profileCheckGradeMinimum);
    filer->writeDouble(f.profileGradeMinimum);
    filer->writeBool(f.profileCheckGrade);
    filer->writeDouble(f.profileGradeIn);
    filer->writeDouble(f.profileGradeOut);
    filer->writeBool(f.profileCheckGradeChange);
    filer->writeDouble(f.profileGradeChangeCrest);
    filer->writeDouble(f.profileGradeChangeSag);
    filer->writeBool(f.profileCheckRadius);
    filer->writeDouble(f.profileRadiusCrest);
    filer->writeDouble(f.profileRadiusSag);
    filer->writeBool(f.profileCheckLength);
    filer->writeDouble(f.profileLength);
    // The flag, the row count and the rows form the tail that the reader expects only in version 2
    // records; everything before it is common to versions 1 and 2.
    filer->writeBool(f.spiralUseSpiralLengthArray);
    // The count goes ahead of the rows because the reader uses it to know how many groups of three
    // doubles follow.
    filer->writeInt32(m_spiralLengths.length());
    for (int i = 0; i < m_spiralLengths.length(); ++i) {
        filer->writeDouble(m_spiralLengths[i].radius);
        filer->writeDouble(m_spiralLengths[i].minLength);
        filer->writeDouble(m_spiralLengths[i].maxLength);
    }
    return filer->filerStatus();
}

// Reads into temporaries and commits only at the end, so the settings in use are never a mixture
// of old and half-read values. The base part is read first and is not covered by this: it has
// already changed if a later read fails.
Zcad::ErrorStatus TqDbAlignmentErrorStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // With any other version number that gets past the version read, the settings and the table
    // stay as they are.
    if (version == 1 || version == 2) {
        // A record cut short or damaged changes nothing.
        Fields f = m_fields;
        // The && chain stops at the first failed read, so nothing further is taken from the filer
        // after an error. Its order repeats that of dwgOutFields line for line.
        bool ok = readErrorStyleId(filer, f.planTextStyle) &&
                  filer->readDouble(&f.planSignOffset) == Zcad::eOk &&
                  filer->readDouble(&f.planSignSize) == Zcad::eOk &&
                  filer->readBool(&f.tangentCheckAngle) == Zcad::eOk &&
                  filer->readDouble(&f.tangentMaxAngle) == Zcad::eOk &&
                  filer->readBool(&f.tangentCheckMinLength) == Zcad::eOk &&
                  filer->readDouble(&f.tangentMinLengthSameDegree) == Zcad::eOk &&
                  filer->readDouble(&f.tangentMinLengthDifferentDegree) == Zcad::eOk &&
                  filer->readBool(&f.tangentCheckMaxLength) == Zcad::eOk &&
                  filer->readDouble(&f.tangentMaxLengthSameDegree) == Zcad::eOk &&
                  filer->readDouble(&f.tangentMaxLengthDifferentDegree) == Zcad::eOk &&
                  filer->readBool(&f.curveCheckMinRadius) == Zcad::eOk &&
                  filer->readDouble(&f.curveMinRadius) == Zcad::eOk &&
                  filer->readBool(&f.curveCheckMaxRadius) == Zcad::eOk &&
                  filer->readDouble(&f.curveMaxRadius) == Zcad::eOk &&
                  filer->readBool(&f.curveCheckMinLength) == Zcad::eOk &&
                  filer->readDouble(&f.curveMinLength) == Zcad::eOk &&
                  filer->readBool(&f.curveCheckMaxLength) == Zcad::eOk &&
                  filer->readDouble(&f.curveMaxLength) == Zcad::eOk &&
                  filer->readBool(&f.curveCheckSameDegreeCount) == Zcad::eOk &&
                  readErrorStyleInt(filer, f.curveSameDegreeCount) &&
                  filer->readBool(&f.curveCheckMaxDeltaSameDegree) == Zcad::eOk &&
                  filer->readDouble(&f.curveMaxDeltaSameDegree) == Zcad::eOk &&
                  filer->readBool(&f.spiralCheckMinLength) == Zcad::eOk &&
                  filer->readDouble(&f.spiralMinLength) == Zcad::eOk &&
                  filer->readBool(&f.spiralCheckMaxLength) == Zcad::eOk &&
                  filer->readDouble(&f.spiralMaxLength) == Zcad::eOk &&
                  filer->readBool(&f.spiralCheckSamplingStep) == Zcad::eOk &&
                  filer->readDouble(&f.spiralSamplingStep) == Zcad::eOk &&
                  filer->readBool(&f.borderCheck) == Zcad::eOk &&
                  readErrorStyleId(filer, f.borderLayerId) &&
                  readErrorStyleId(filer, f.profileTextStyle) &&
                  filer->readDouble(&f.profileSignOffset) == Zcad::eOk &&
                  filer->readDouble(&f.profileSignSize) == Zcad::eOk &&
                  filer->readDouble(&f.profileVerticalCurveLeftOffset) == Zcad::eOk &&
                  filer->readDouble(&f.profileVerticalCurveRightOffset) == Zcad::eOk &&
                  filer->readDouble(&f.profileGradeMinimumLeftOffset) == Zcad::eOk &&
                  filer->readDouble(&f.profileGradeMinimumRightOffset) == Zcad::eOk &&
                  filer->readBool(&f.profileCheckGeometry) == Zcad::eOk &&
                  filer->readBool(&f.profileCheckGradeMinimum) == Zcad::eOk &&
                  filer->readDouble(&f.profileGradeMinimum) == Zcad::eOk &&
                  filer->readBool(&f.profileCheckGrade) == Zcad::eOk &&
                  filer->readDouble(&f.profileGradeIn) == Zcad::eOk &&
                  filer->readDouble(&f.profileGradeOut) == Zcad::eOk &&
                  filer->readBool(&f.profileCheckGradeChange) == Zcad::eOk &&
                  filer->readDouble(&f.profileGradeChangeCrest) == Zcad::eOk &&
                  filer->readDouble(&f.profileGradeChangeSag) == Zcad::eOk &&
                  filer->readBool(&f.profileCheckRadius) == Zcad::eOk &&
                  filer->readDouble(&f.profileRadiusCrest) == Zcad::eOk &&
                  filer->readDouble(&f.profileRadiusSag) == Zcad::eOk &&
                  filer->readBool(&f.profileCheckLength) == Zcad::eOk &&
                  filer->readDouble(&f.profileLength) == Zcad::eOk;
        // Rows are gathered here rather than in m_spiralLengths, so a table that breaks off
        // halfway does not replace the present one.
        ZcArray<SpiralLength> rows;
        // Version 1 records end before the spiral table. For them the flag in f keeps the value
        // copied from m_fields, and the rows already in the object stay.
        if (ok && version == 2) {
            std::int32_t count = 0;
            ok = filer->readBool(&f.spiralUseSpiralLengthArray) == Zcad::eOk &&
                 tqag::readCount(filer, count, kErrorStyleFiledRowBytes) == Zcad::eOk;
            // The loop ends as soon as a read fails. The incomplete row is still appended below,
            // but ok is then false and the whole temporary table is dropped.
            for (std::int32_t i = 0; ok && i < count; ++i) {
                SpiralLength row;
                ok = filer->readDouble(&row.radius) == Zcad::eOk &&
                     filer->readDouble(&row.minLength) == Zcad::eOk &&
                     filer->readDouble(&row.maxLength) == Zcad::eOk;
                rows.append(row);
            }
        }
        // The single commit point: every read must have succeeded and the filer must report no
        // error of its own.
        if (ok && filer->filerStatus() == Zcad::eOk) {
            m_fields = f;
            // Without this test a version 1 record would wipe the table, because rows is empty in
            // that case.
            if (version == 2) {
                m_spiralLengths.removeAll();
                for (int i = 0; i < rows.length(); ++i) m_spiralLengths.append(rows[i]);
            }
        }
    }
    // Runs whether or not the record was accepted, so a null border layer, read or left over, is
    // replaced by layer zero. It stays null only when that lookup finds none either. The text
    // style ids get no such replacement.
    if (m_fields.borderLayerId.isNull()) m_fields.borderLayerId = errorStyleLayerZero();
    return filer->filerStatus();
}

// Asks the object manager to update the alignments of this style's database, so that a changed
// style reaches them. When nothing refers to the style the request is skipped.
void TqDbAlignmentErrorStyle::referenceUpdate() const {
    assertReadEnabled();
    if (referenceCount() > 0)
        tqagObjectManager()->updateObjects(TqAg::kObjectAlignment, database());
}

// Each use names a getter, a setter and the Fields member behind them; the bodies come from the
// macro in tqagfieldaccessors.h. A new setting needs its line here as well as its member in Fields
// and its place in both filing methods.
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, ZcDbObjectId, const ZcDbObjectId&, planTextStyle,
                     setPlanTextStyle, m_fields.planTextStyle)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, planSignOffset, setPlanSignOffset,
                     m_fields.planSignOffset)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, planSignSize, setPlanSignSize,
                     m_fields.planSignSize)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, bool, bool, tangentCheckAngle, setTangentCheckAngle,
                     m_fields.tangentCheckAngle)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, tangentMaxAngle, setTangentMaxAngle,
                     m_fields.tangentMaxAngle)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, bool, bool, tangentCheckMinLength,
                     setTangentCheckMinLength, m_fields.tangentCheckMinLength)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, tangentMinLengthSameDegree,
                     setTangentMinLengthSameDegree, m_fields.tangentMinLengthSameDegree)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, tangentMinLengthDifferentDegree,
                     setTangentMinLengthDifferentDegree, m_fields.tangentMinLengthDifferentDegree)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, bool, bool, tangentCheckMaxLength,
                     setTangentCheckMaxLength, m_fields.tangentCheckMaxLength)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, tangentMaxLengthSameDegree,
                     setTangentMaxLengthSameDegree, m_fields.tangentMaxLengthSameDegree)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, tangentMaxLengthDifferentDegree,
                     setTangentMaxLengthDifferentDegree, m_fields.tangentMaxLengthDifferentDegree)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, bool, bool, curveCheckMinRadius,
                     setCurveCheckMinRadius, m_fields.curveCheckMinRadius)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, curveMinRadius, setCurveMinRadius,
                     m_fields.curveMinRadius)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, bool, bool, curveCheckMaxRadius,
                     setCurveCheckMaxRadius, m_fields.curveCheckMaxRadius)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, curveMaxRadius, setCurveMaxRadius,
                     m_fields.curveMaxRadius)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, bool, bool, curveCheckMinLength,
                     setCurveCheckMinLength, m_fields.curveCheckMinLength)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, curveMinLength, setCurveMinLength,
                     m_fields.curveMinLength)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, bool, bool, curveCheckMaxLength,
                     setCurveCheckMaxLength, m_fields.curveCheckMaxLength)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, curveMaxLength, setCurveMaxLength,
                     m_fields.curveMaxLength)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, bool, bool, curveCheckSameDegreeCount,
                     setCurveCheckSameDegreeCount, m_fields.curveCheckSameDegreeCount)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, int, int, curveSameDegreeCount,
                     setCurveSameDegreeCount, m_fields.curveSameDegreeCount)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, bool, bool, curveCheckMaxDeltaSameDegree,
                     setCurveCheckMaxDeltaSameDegree, m_fields.curveCheckMaxDeltaSameDegree)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, curveMaxDeltaSameDegree,
                     setCurveMaxDeltaSameDegree, m_fields.curveMaxDeltaSameDegree)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, bool, bool, spiralCheckMinLength,
                     setSpiralCheckMinLength, m_fields.spiralCheckMinLength)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, spiralMinLength, setSpiralMinLength,
                     m_fields.spiralMinLength)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, bool, bool, spiralCheckMaxLength,
                     setSpiralCheckMaxLength, m_fields.spiralCheckMaxLength)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, spiralMaxLength, setSpiralMaxLength,
                     m_fields.spiralMaxLength)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, bool, bool, spiralCheckSamplingStep,
                     setSpiralCheckSamplingStep, m_fields.spiralCheckSamplingStep)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, spiralSamplingStep,
                     setSpiralSamplingStep, m_fields.spiralSamplingStep)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, bool, bool, spiralUseSpiralLengthArray,
                     setSpiralUseSpiralLengthArray, m_fields.spiralUseSpiralLengthArray)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, bool, bool, borderCheck, setBorderCheck,
                     m_fields.borderCheck)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, ZcDbObjectId, const ZcDbObjectId&, borderLayerId,
                     setBorderLayerId, m_fields.borderLayerId)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, ZcDbObjectId, const ZcDbObjectId&, profileTextStyle,
                     setProfileTextStyle, m_fields.profileTextStyle)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, profileSignOffset,
                     setProfileSignOffset, m_fields.profileSignOffset)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, profileSignSize, setProfileSignSize,
                     m_fields.profileSignSize)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, profileVerticalCurveLeftOffset,
                     setProfileVerticalCurveLeftOffset, m_fields.profileVerticalCurveLeftOffset)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, profileVerticalCurveRightOffset,
                     setProfileVerticalCurveRightOffset, m_fields.profileVerticalCurveRightOffset)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, profileGradeMinimumLeftOffset,
                     setProfileGradeMinimumLeftOffset, m_fields.profileGradeMinimumLeftOffset)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, profileGradeMinimumRightOffset,
                     setProfileGradeMinimumRightOffset, m_fields.profileGradeMinimumRightOffset)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, bool, bool, profileCheckGeometry,
                     setProfileCheckGeometry, m_fields.profileCheckGeometry)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, bool, bool, profileCheckGradeMinimum,
                     setProfileCheckGradeMinimum, m_fields.profileCheckGradeMinimum)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, profileGradeMinimum,
                     setProfileGradeMinimum, m_fields.profileGradeMinimum)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, bool, bool, profileCheckGrade, setProfileCheckGrade,
                     m_fields.profileCheckGrade)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, profileGradeIn, setProfileGradeIn,
                     m_fields.profileGradeIn)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, profileGradeOut, setProfileGradeOut,
                     m_fields.profileGradeOut)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, bool, bool, profileCheckGradeChange,
                     setProfileCheckGradeChange, m_fields.profileCheckGradeChange)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, profileGradeChangeCrest,
                     setProfileGradeChangeCrest, m_fields.profileGradeChangeCrest)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, profileGradeChangeSag,
                     setProfileGradeChangeSag, m_fields.profileGradeChangeSag)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, bool, bool, profileCheckRadius, setProfileCheckRadius,
                     m_fields.profileCheckRadius)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, profileRadiusCrest,
                     setProfileRadiusCrest, m_fields.profileRadiusCrest)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, profileRadiusSag, setProfileRadiusSag,
                     m_fields.profileRadiusSag)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, bool, bool, profileCheckLength, setProfileCheckLength,
                     m_fields.profileCheckLength)
TQAG_FIELD_ACCESSORS(TqDbAlignmentErrorStyle, double, double, profileLength, setProfileLength,
                     m_fields.profileLength)

ZcArray<TqDbAlignmentErrorStyle::SpiralLength>& TqDbAlignmentErrorStyle::spiralLengthArray() {
    // Hands out the table itself, not a copy, so a caller's edits take effect at once. Rows may be
    // added in any order, since getSpiralLength sorts before it reads. The reference must not
    // outlive the style.
    return m_spiralLengths;
}

// Sorts by ascending radius in place: pass i leaves the smallest remaining radius at position i.
// The number of comparisons grows with the square of the row count, which is little for a table of
// 16 default rows. Rows of equal radius can change places: 500a, 500b, 300 becomes 300, 500b,
// 500a. That matters because the interpolation uses the first of them.
void TqDbAlignmentErrorStyle::sortSpiralLengthArray() {
    const int count = m_spiralLengths.length();
    for (int i = 0; i + 1 < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (m_spiralLengths[j].radius < m_spiralLengths[i].radius)
                std::swap(m_spiralLengths[i], m_spiralLengths[j]);
}

// Compares exactly, without a tolerance, and gives the first matching position or -1. The position
// holds only until the table is sorted or edited: in the default table radius 4000 is at 0 when
// freshly filled and at 15 after sorting.
int TqDbAlignmentErrorStyle::findRadius(double radius) const {
    for (int i = 0; i < m_spiralLengths.length(); ++i)
        if (m_spiralLengths[i].radius == radius) return i;
    return -1;
}

// Not const, because it sorts the table as a side effect, so positions obtained earlier may no
// longer fit. Both results are set to kNoLength first, which is what the caller sees for an empty
// table or a radius out of range.
void TqDbAlignmentErrorStyle::getSpiralLength(double radius, double& minLength, double& maxLength,
                                              int extrapolate) {
    minLength = kNoLength;
    maxLength = kNoLength;
    if (m_spiralLengths.isEmpty()) return;
    // Must come before the range test, which takes the first and last rows as the smallest and
    // largest radius, and before the interpolation, which opens its end segments outward.
    sortSpiralLengthArray();
    // With extrapolate 0 a radius outside the table has no length. In the default table radius 200
    // lies below 250 and gives kNoLength; with a nonzero value it continues the segment from 250
    // to 300 and gives 80 and 160. A table of one row then answers only for exactly its own
    // radius.
    if (extrapolate == 0 &&
        (radius < m_spiralLengths.first().radius || radius > m_spiralLengths.last().radius))
        return;
    minLength = errorStyleLengthAt(m_spiralLengths, radius, true);
    maxLength = errorStyleLengthAt(m_spiralLengths, radius, false);
}

// Finds one length range that suits both radii by intersecting their two ranges: the larger
// minimum and the smaller maximum. For the default radii 400 (60, 100) and 500 (30, 60) both
// results are 60.
void TqDbAlignmentErrorStyle::getSpiralLength(double radius1, double radius2, double& minLength,
                                              double& maxLength, int extrapolate) {
    double min1 = kNoLength, max1 = kNoLength, min2 = kNoLength, max2 = kNoLength;
    getSpiralLength(radius1, min1, max1, extrapolate);
    getSpiralLength(radius2, min2, max2, extrapolate);
    minLength = std::max(min1, min2);
    maxLength = std::min(max1, max2);
    // The ranges do not overlap, so no length suits both radii and both results are withdrawn.
    // Radii 300 (80, 160) and 500 (30, 60) give 80 and 60 and end here. Equal values pass, since
    // one length still fits.
    if (maxLength < minLength) {
        minLength = kNoLength;
        maxLength = kNoLength;
    }
}

// Generates one accessor per component. INDEX must be the component's position in
// kErrorStyleComponents. The method is const, yet the pointer it returns leads to the style's own
// component, so changes made through it alter this style.
#define TQAG_ERROR_STYLE_COMPONENT(NAME, INDEX)                        \
    TqRsDisplayStyle* TqDbAlignmentErrorStyle::display##NAME() const { \
        assertReadEnabled();                                           \
        return m_arrDisplayStyles2d[INDEX];                            \
    }

TQAG_ERROR_STYLE_COMPONENT(PlanSign, kPlanSign)
TQAG_ERROR_STYLE_COMPONENT(PlanSymbol, kPlanSymbol)
TQAG_ERROR_STYLE_COMPONENT(BorderSign, kBorderSign)
TQAG_ERROR_STYLE_COMPONENT(ProfileSign, kProfileSign)
TQAG_ERROR_STYLE_COMPONENT(ProfileSymbol, kProfileSymbol)
TQAG_ERROR_STYLE_COMPONENT(ProfileRegionGrade, kProfileRegionGrade)
TQAG_ERROR_STYLE_COMPONENT(ProfileRegionCurve, kProfileRegionCurve)

#undef TQAG_ERROR_STYLE_COMPONENT

TqRsDisplayHatchStyle* TqDbAlignmentErrorStyle::displayHatchProfileRegionGrade() const {
    // Index 0 is the first entry of kErrorStyleHatchCaptions, the minimum grade zone.
    assertReadEnabled();
    return m_arrDisplayHatchStyles2d[0];
}

TqRsDisplayHatchStyle* TqDbAlignmentErrorStyle::displayHatchProfileRegionCurve() const {
    assertReadEnabled();
    // Index 1 is the second hatch caption, the vertical curve zone; swapping the captions would
    // swap what these two accessors return.
    return m_arrDisplayHatchStyles2d[1];
}
