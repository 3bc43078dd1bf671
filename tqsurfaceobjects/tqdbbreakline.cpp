/*
 * Keeps a breakline's own data beside the geometry of the base polyline: number, type, two texts
 * and, for the fault types 3 and 4, the list m_upper, which runs parallel to the vertices. Vertex
 * edits go to the base class first, and m_upper is then brought into step with the result. The
 * type decides whether the list has a meaning, so changing the type fills or empties it. Filing
 * writes the base record, then this class's fields, and reading refits the list to the vertices
 * just read.
 */
#include "tqsurfaceobjects/tqdbbreakline.h"

#include <cmath>

#include "internal/tqsfsurfacecurve.h"
#include "tqsurfaceobjects/tqsfglobals.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgedwgio.h"

TQBS_DEFINE_RX_CLASS_MADE_BY(TqDbBreakline, +[]() -> ZcRxObject* { return new TqDbBreakline(0); },
                             L"TqDb3dPolyline", 3071, L"TQDBBREAKLINE",
                             {TqSf::kModuleName, L"Object of TqDbBreakline", TqSf::kFiller})

namespace {

bool breaklineIsFaultType(unsigned char type) {
    return type == 3 || type == 4;
}

}  // namespace

// Masking keeps the low byte, so 259 (0x103) becomes type 3. No upper elevations are made here: a
// line built as a fault starts with an empty list, which addVertexAt or setPolyline fills.
TqDbBreakline::TqDbBreakline(int type)
    : TqDb3dPolyline(1.0, 0.0), m_type(static_cast<unsigned char>(type & 0xFF)) {}

// Number and surface name stay at their member defaults. makePieces sets both again on its copies,
// while offsetCopy leaves its copies detached.
TqDbBreakline::TqDbBreakline(const TqDbBreakline& source)
    : TqDb3dPolyline(source),
      m_type(source.m_type),
      m_upper(source.m_upper),
      m_description(source.m_description) {}

TqDbBreakline::~TqDbBreakline() = default;

void TqDbBreakline::loadData(const TqDbBreakline& other) {
    assertWriteEnabled();
    TqDb3dPolyline::loadData(other);
    m_type = other.m_type;
    if (&other != this) m_upper = other.m_upper;
    m_number = other.m_number;
    m_description = other.m_description;
    m_surfaceName = other.m_surfaceName;
}

// Unlike the copy constructor, this also carries the number and the surface name over, so the
// clone still names its surface.
ZcRxObject* TqDbBreakline::clone() const {
    assertReadEnabled();
    auto* copy = TqDbBreakline::cast(TqDb3dPolyline::clone());
    if (!copy) return nullptr;
    copy->m_type = m_type;
    copy->m_upper = m_upper;
    copy->m_number = m_number;
    copy->m_description = m_description;
    copy->m_surfaceName = m_surfaceName;
    return copy;
}

int TqDbBreakline::number() const {
    assertReadEnabled();
    return m_number;
}

Zcad::ErrorStatus TqDbBreakline::setNumber(int number) {
    assertWriteEnabled();
    m_number = number;
    return Zcad::eOk;
}

CString TqDbBreakline::description() const {
    assertReadEnabled();
    return m_description;
}

Zcad::ErrorStatus TqDbBreakline::setDescription(const wchar_t* text) {
    assertWriteEnabled();
    m_description = text ? text : L"";
    return Zcad::eOk;
}

CString TqDbBreakline::surfaceName() const {
    assertReadEnabled();
    return m_surfaceName;
}

Zcad::ErrorStatus TqDbBreakline::setSurfaceName(const wchar_t* name) {
    assertWriteEnabled();
    m_surfaceName = name ? name : L"";
    return Zcad::eOk;
}

unsigned char TqDbBreakline::breaklineType() const {
    assertReadEnabled();
    return m_type;
}

bool TqDbBreakline::isFault() const {
    assertReadEnabled();
    return breaklineIsFaultType(m_type);
}

// m_type keeps the old type until the switch is done, because the fault case has to know what the
// line was before.
Zcad::ErrorStatus TqDbBreakline::setBreaklineType(unsigned char type) {
    assertWriteEnabled();
    switch (type) {
        case 0:
        case 2:
            m_upper.removeAll();
            break;
        case 1:
        case 5:
        case 6:
            // The foot elevations are overwritten, not hidden: a line that goes through type 1 and
            // then to type 3 has its feet at 0 and its upper elevations at 0.5.
            for (unsigned i = 0; i < numVerts(); ++i) setElevationAt(i, 0.0);
            m_upper.removeAll();
            break;
        case 3:
        case 4:
            // Changing between 3 and 4 keeps the upper elevations and moves the upper line to the
            // other side. Coming from another type, feet at 10 and 12 get upper elevations 10.5
            // and 12.5.
            if (breaklineIsFaultType(m_type)) break;
            m_upper.removeAll();
            for (unsigned i = 0; i < numVerts(); ++i) m_upper.append(elevationAt(i) + 0.5);
            break;
        default:
            break;
    }
    m_type = type;
    return Zcad::eOk;
}

CString TqDbBreakline::typeString() const {
    assertReadEnabled();
    return L"Структурная линия";
}

TqSt::EntityType TqDbBreakline::entityType() const {
    assertReadEnabled();
    return static_cast<TqSt::EntityType>(505);
}

// Vertex editing.
Zcad::ErrorStatus TqDbBreakline::addVertexAt(int index, const ZcGePoint3d& point, double bulge,
                                             double upper) {
    // The list follows only after the base has accepted the vertex, so a refused insertion leaves
    // it as it was. With three stored values, index 3 appends and index 1 shifts the later two up.
    // Off a fault `upper` is ignored.
    assertWriteEnabled();
    const Zcad::ErrorStatus es = TqDb3dPolyline::addVertexAt(index, point, bulge);
    if (es == Zcad::eOk && breaklineIsFaultType(m_type) && index >= 0 &&
        index <= m_upper.length()) {
        if (index == m_upper.length())
            m_upper.append(upper);
        else
            m_upper.insertAt(index, upper);
    }
    return es;
}

Zcad::ErrorStatus TqDbBreakline::removeVertexAt(int index) {
    assertWriteEnabled();
    // The base goes first, so a refused removal does not cost the fault an upper elevation.
    const Zcad::ErrorStatus es = TqDb3dPolyline::removeVertexAt(index);
    if (es == Zcad::eOk && breaklineIsFaultType(m_type) && index >= 0 && index < m_upper.length())
        m_upper.removeAt(index);
    return es;
}

// On a fault the list is cut but not extended: five values become three for a count of 3 and stay
// five for a count of 8. A negative count empties it.
void TqDbBreakline::reset(int count) {
    assertWriteEnabled();
    TqDb3dPolyline::reset(count);
    if (!breaklineIsFaultType(m_type))
        m_upper.removeAll();
    else if (m_upper.length() > count)
        m_upper.setLogicalLength(count < 0 ? 0 : count);
}

void TqDbBreakline::setPolyline(ZcDbPolyline* source) {
    assertWriteEnabled();
    TqDb3dPolyline::setPolyline(source);
    if (!source || !breaklineIsFaultType(m_type)) return;
    const int n = static_cast<int>(source->numVerts());
    // An equal count keeps the stored values, even if the vertices have moved; offsetCopy relies
    // on this when it does not derive elevations again. Going from four vertices to six overwrites
    // all six, the old four included.
    if (m_upper.length() == n) return;
    m_upper.setLogicalLength(n);
    for (int i = 0; i < n; ++i) m_upper[i] = source->elevation();
}

void TqDbBreakline::setPolyline(ZcDb3dPolyline* source) {
    assertWriteEnabled();
    TqDb3dPolyline::setPolyline(source);
    // The count is read after the base has taken the geometry, so it is this line's new vertex
    // count. Refilled values equal the feet, which gives a step of height 0 until they are raised.
    if (!breaklineIsFaultType(m_type) || m_upper.length() == static_cast<int>(numVerts())) return;
    m_upper.removeAll();
    for (unsigned i = 0; i < numVerts(); ++i) m_upper.append(elevationAt(i));
}

// Stored values keep their index: {5, 6} on four vertices with fill 0 becomes {5, 6, 0, 0}, and a
// longer list loses its tail.
void TqDbBreakline::fitUpper(double fill) {
    const int n = static_cast<int>(numVerts());
    if (m_upper.length() > n) m_upper.setLogicalLength(n);
    while (m_upper.length() < n) m_upper.append(fill);
}

// Upper elevations.
Zcad::ErrorStatus TqDbBreakline::setElevationUpAt(int index, double value) {
    assertWriteEnabled();
    // An index outside the list, or a line that is no fault, stores nothing and still answers eOk,
    // so the status does not tell whether the value was taken.
    if (breaklineIsFaultType(m_type) && index >= 0 && index < m_upper.length())
        m_upper[index] = value;
    return Zcad::eOk;
}

double TqDbBreakline::elevationUpAt(int index) const {
    assertReadEnabled();
    if (!breaklineIsFaultType(m_type) || index < 0 || index >= m_upper.length())
        return tqsfcurve::kNoElevation;
    return m_upper[index];
}

double TqDbBreakline::elevationDeltaAt(int index) const {
    assertReadEnabled();
    // Both lengths are tested because the list and the vertices are held separately. A foot at 10
    // with an upper elevation of 10.5 gives 0.5; a negative result means the top lies below the
    // foot.
    if (!breaklineIsFaultType(m_type) || index < 0 || index >= m_upper.length() ||
        index >= static_cast<int>(numVerts()))
        return tqsfcurve::kNoElevation;
    return m_upper[index] - elevationAt(static_cast<unsigned>(index));
}

double TqDbBreakline::interpolateUp(double param) const {
    const int count = m_upper.length();
    // A parameter that is not finite has to be stopped before the cast to int, which is undefined
    // for it.
    if (count == 0 || !std::isfinite(param)) return tqsfcurve::kNoElevation;
    const double whole = std::floor(param);
    if (whole < 0.0 || whole >= count) return tqsfcurve::kNoElevation;
    const int i = static_cast<int>(whole);
    const int last = static_cast<int>(numVerts()) - 1;
    // The last vertex wraps to the first, as on a closed line: with four vertices, 3.5 lies
    // halfway between values 3 and 0. At exactly 3.0 the fraction is 0, so the end of an open line
    // gets its own value.
    const int next = i == last ? 0 : i + 1;
    if (next >= count) return tqsfcurve::kNoElevation;
    const double a = m_upper[i], b = m_upper[next];
    // With upper elevations 10 at vertex 2 and 12 at vertex 3, param 2.25 gives 10 + 0.25 * 2 =
    // 10.5.
    return a + (param - i) * (b - a);
}

// On a closed line of four vertices, 4.0 is read as 0.0; interpolateUp would find index 4 outside
// the list and answer no value.
double TqDbBreakline::elevationUpAtParam(double param) const {
    assertReadEnabled();
    // The end of a closed line is its start again.
    if (isClosed() && param == static_cast<double>(numVerts())) param = 0.0;
    return interpolateUp(param);
}

double TqDbBreakline::elevationUpAtPoint(const ZcGePoint3d& point) const {
    assertReadEnabled();
    const ZcDbPolyline* plan = polyline();
    double param = 0.0;
    // The plan curve lies at one elevation, so the point is moved to that height first; with its
    // own z it would miss the curve.
    const ZcGePoint3d onPlane(point.x, point.y, plan->elevation());
    if (plan->getParamAtPoint(onPlane, param) != Zcad::eOk) return 0.0;
    // Comparing the floor also catches a parameter that rounding has put slightly past the end,
    // such as 4.0000001 on four vertices.
    if (isClosed() && std::floor(param) == static_cast<double>(numVerts())) param = 0.0;
    return interpolateUp(param);
}

void TqDbBreakline::getSapmleElevationsUp(ZcGeDoubleArray& values) const {
    assertReadEnabled();
    if (!breaklineIsFaultType(m_type)) return;
    // A sample lies at the same fraction of its segment's parameter range as
    // its elevation lies between the segment's vertex elevations.
    ZcGePoint3dArray samples;
    getSamplePoints(samples);
    const ZcDbPolyline* plan = polyline();
    for (int k = 0; k < samples.length(); ++k) {
        double param = 0.0;
        const ZcGePoint3d onPlane(samples[k].x, samples[k].y, plan->elevation());
        // A sample whose parameter cannot be found still appends a value, so the results keep the
        // order and count of getSamplePoints. They follow whatever the array already held.
        values.append(plan->getParamAtPoint(onPlane, param) == Zcad::eOk ? elevationUpAtParam(param)
                                                                         : tqsfcurve::kNoElevation);
    }
}

bool TqDbBreakline::isValidFaultElevation() const {
    assertReadEnabled();
    if (!breaklineIsFaultType(m_type)) return true;
    for (unsigned i = 0; i < numVerts(); ++i) {
        // Equal elevations pass. A fault vertex without a stored upper elevation reads as -1e20
        // and so fails for any ordinary foot.
        if (elevationAt(i) > elevationUpAt(static_cast<int>(i))) return false;
    }
    return true;
}

// Filing.
Zcad::ErrorStatus TqDbBreakline::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDb3dPolyline::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    tqsfcurve::writeDwg(filer, kCurrentVersionNumber,
                        {m_number, m_type, m_description, m_surfaceName});
    // The list comes last and is written for faults alone; dwgInFields must read in this same
    // order and by the same test, or the fields after it would be misread.
    if (breaklineIsFaultType(m_type)) ZcGeDwgIO::outFields(filer, m_upper);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbBreakline::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDb3dPolyline::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint16_t version = 0;
    es = tqsfcurve::readDwg(filer, kCurrentVersionNumber, version,
                            {m_number, m_type, m_description, m_surfaceName});
    if (es != Zcad::eOk || version < 1) return es;
    // Without this, upper elevations held before the read would stay on a line that is read as a
    // plain one.
    m_upper.removeAll();
    // The second type was given up; such lines are plain ones now.
    if (m_type == 2) m_type = 0;
    // The type has to be read and converted before this test, since it tells whether a list
    // follows in the record.
    if (breaklineIsFaultType(m_type)) {
        ZcGeDwgIO::inFields(filer, m_upper);
        fitUpper(0.0);
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbBreakline::dxfOutFields(ZcDbDxfFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDb3dPolyline::dxfOutFields(filer);
    if (es != Zcad::eOk) return es;
    tqsfcurve::writeDxf(filer, L"TqDbBreakline", kCurrentVersionNumber,
                        {m_number, m_type, m_description, m_surfaceName});
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbBreakline::dxfInFields(ZcDbDxfFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDb3dPolyline::dxfInFields(filer);
    if (es != Zcad::eOk) return es;
    // The status is returned after the list has been put in order, so the list also matches the
    // type and the vertices when this read reports an error.
    es = tqsfcurve::readDxf(filer, L"TqDbBreakline", kCurrentVersionNumber,
                            {m_number, m_type, m_description, m_surfaceName});
    // DXF carries no upper elevations: a fault gets zeros where it has none,
    // as a short DWG list does, so that every vertex has one.
    if (breaklineIsFaultType(m_type))
        fitUpper(0.0);
    else
        m_upper.removeAll();
    return es;
}

Zcad::ErrorStatus TqDbBreakline::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {F752B7B3-331B-4937-8176-A3A0EF1CD270}
    *classId = CLSID{0xF752B7B3, 0x331B, 0x4937, {0x81, 0x76, 0xA3, 0xA0, 0xEF, 0x1C, 0xD2, 0x70}};
    return Zcad::eOk;
}

// Copies made by the database belong to no surface.
Zcad::ErrorStatus TqDbBreakline::subDeepClone(ZcDbObject* owner, ZcDbObject*& clone,
                                              ZcDbIdMapping& idMap, bool isPrimary) const {
    // This calls the cloning of ZcDbObject directly, past the base polyline, whereas
    // subWblockClone goes through TqDb3dPolyline.
    return tqsfcurve::detachClone<TqDbBreakline>(
        ZcDbObject::subDeepClone(owner, clone, idMap, isPrimary), clone);
}

Zcad::ErrorStatus TqDbBreakline::subWblockClone(ZcRxObject* owner, ZcDbObject*& clone,
                                                ZcDbIdMapping& idMap, bool isPrimary) const {
    return tqsfcurve::detachClone<TqDbBreakline>(
        TqDb3dPolyline::subWblockClone(owner, clone, idMap, isPrimary), clone);
}
