/*
 * Builds, copies, replaces and files a polyline whose plan lives in m_polyline and whose heights
 * live in m_elevations, matched by vertex index. Code that replaces the plan has to bring the
 * heights into step and raise m_planChanges, because results worked out from the plan are kept
 * against that counter. A 2D source is first converted to a lightweight polyline and then takes
 * the same path as one, while a 3D source is read vertex by vertex. The drawing file fields are
 * read back in exactly the order they are written, behind a version number.
 */
#include "tqobjects/tqdb3dpolyline.h"

#include <cmath>
#include <memory>

#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdb2dpolyline.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/db/zdbobjectiterator.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ge/zcgedwgio.h"

namespace {

constexpr double kMinStep = 0.1;
constexpr double kMaxStep = 10000.0;

double limitStep(double a) {
    if (a == 0.0) return 0.0;
    if (a < kMinStep) return kMinStep;
    if (a > kMaxStep) return kMaxStep;
    return a;
}

// The arguments repeat the constructor's defaults, so an object made through the class
// registration starts like one made directly.
ZcRxObject* makeDefault() {
    return new TqDb3dPolyline(1.0, 0.0);
}

}  // namespace

TQBS_DEFINE_RX_CLASS_MADE_BY(TqDb3dPolyline, &makeDefault, L"TqDbCurve", 3071, L"TQDB3DPOLYLINE",
                             {L"TqObjects", L"Class for 3D polylines with arc", L"\t"})

TqDb3dPolyline::GripRecord::~GripRecord() {
    freeDimensions();
}

// Only madeDims owns the dimension data, so only its entries are deleted. The other two lists are
// emptied as well, so that no pointer to freed data remains, and a second call, such as the
// destructor's, finds nothing left to delete.
void TqDb3dPolyline::GripRecord::freeDimensions() {
    for (ZcDbDimData* d : madeDims) delete d;
    madeDims.removeAll();
    ownDims.removeAll();
    neighbourDims.removeAll();
}

TqDb3dPolyline::TqDb3dPolyline(double arc, double line)
    : m_dApproximateArc(arc), m_dApproximateLine(line) {
    m_elevations.setGrowLength(8);
    m_grips.setGrowLength(8);
}

// The grip records stay with the source, whose grips they serve, and the copy's change counter
// starts from zero. The heights are copied as a whole list, the plan vertex by vertex.
TqDb3dPolyline::TqDb3dPolyline(const TqDb3dPolyline& source)
    : TqDbCurve(),
      m_dApproximateArc(source.m_dApproximateArc),
      m_dApproximateLine(source.m_dApproximateLine),
      m_elevations(source.m_elevations) {
    m_grips.setGrowLength(8);
    const ZcDbPolyline& pl = source.m_polyline;
    for (unsigned i = 0; i < pl.numVerts(); ++i) {
        ZcGePoint2d p;
        double bulge = 0.0;
        pl.getPointAt(i, p);
        pl.getBulgeAt(i, bulge);
        m_polyline.addVertexAt(i, p, bulge);
    }
    m_polyline.setElevation(pl.elevation());
    m_polyline.setClosed(pl.isClosed());
    setPropertiesFrom(&source);
}

TqDb3dPolyline::~TqDb3dPolyline() {
    deleteAllGripAppData();
}

// The source must be another object, since this plan is emptied before the source's vertices are
// read. Heights come through elevationAt, which gives 0.0 where there is none, so the list ends up
// with one entry per vertex.
void TqDb3dPolyline::loadData(const TqDb3dPolyline& source) {
    assertWriteEnabled();
    ++m_planChanges;
    m_dApproximateArc = source.m_dApproximateArc;
    m_dApproximateLine = source.m_dApproximateLine;
    const ZcDbPolyline& pl = source.m_polyline;
    m_polyline.reset(false, 0);
    m_elevations.removeAll();
    for (unsigned i = 0; i < pl.numVerts(); ++i) {
        ZcGePoint2d p;
        double bulge = 0.0;
        pl.getPointAt(i, p);
        pl.getBulgeAt(i, bulge);
        m_polyline.addVertexAt(i, p, bulge);
        m_elevations.append(source.elevationAt(i));
    }
    m_polyline.setElevation(pl.elevation());
    m_polyline.setClosed(pl.isClosed());
}

CString TqDb3dPolyline::typeString() const {
    assertReadEnabled();
    return L"Геолиния";
}

TqSt::EntityType TqDb3dPolyline::entityType() const {
    assertReadEnabled();
    return static_cast<TqSt::EntityType>(503);
}

// Keeps the first vertices up to the count, and a negative count means none. Heights beyond the
// count are cut off with them: with 5 heights, reset(3) leaves the first 3.
void TqDb3dPolyline::reset(int count) {
    assertWriteEnabled();
    const int n = count < 0 ? 0 : count;
    ++m_planChanges;
    m_polyline.reset(true, static_cast<unsigned>(n));
    if (m_elevations.length() > n) m_elevations.setLogicalLength(n);
}

void TqDb3dPolyline::setPolyline(ZcDb3dPolyline* source) {
    assertWriteEnabled();
    // Clearing comes before the null test, so a null source leaves an empty polyline. The other
    // two overloads leave the geometry alone in that case.
    reset(0);
    if (!source) return;
    std::unique_ptr<ZcDbObjectIterator> it(source->vertexIterator());
    unsigned index = 0;
    for (; it && !it->done(); it->step()) {
        ZcGePoint3d p;
        ZcDb3dPolylineVertex* opened = nullptr;
        // Vertices of a polyline in a database are opened by id and closed as soon as the position
        // is read. For a polyline outside a database the open fails, and the iterator's own entity
        // is used.
        if (zcdbOpenObject(opened, it->objectId(), ZcDb::kForRead) == Zcad::eOk && opened) {
            p = opened->position();
            opened->close();
        } else if (auto* v = ZcDb3dPolylineVertex::cast(it->entity())) {
            p = v->position();
        } else {
            continue;
        }
        // The index moves only when a vertex is taken, so a skipped one leaves no gap and plan and
        // heights stay paired. The bulge is 0 because a 3D polyline has straight segments only.
        m_polyline.addVertexAt(index++, ZcGePoint2d(p.x, p.y), 0.0);
        m_elevations.append(p.z);
    }
    m_polyline.setClosed(source->isClosed());
}

void TqDb3dPolyline::setPolyline(ZcDb2dPolyline* source) {
    assertWriteEnabled();
    if (!source) return;
    ZcDbPolyline temporary;
    ZcDbEntity* entity = source;
    // The conversion works on a temporary, and false keeps the source's database identity with the
    // source. If it fails, the present geometry stays as it was.
    if (temporary.convertFrom(entity, false) != Zcad::eOk) return;
    setPolyline(&temporary);
}

void TqDb3dPolyline::setPolyline(ZcDbPolyline* source) {
    assertWriteEnabled();
    if (!source) return;
    ++m_planChanges;
    m_polyline.reset(false, 0);
    const unsigned n = source->numVerts();
    for (unsigned i = 0; i < n; ++i) {
        ZcGePoint2d p;
        double bulge = 0.0;
        source->getPointAt(i, p);
        source->getBulgeAt(i, bulge);
        m_polyline.addVertexAt(i, p, bulge);
    }
    m_polyline.setElevation(source->elevation());
    m_polyline.setClosed(source->isClosed());
    // When the vertex count matches the number of heights, the old heights survive, so a new plan
    // can be put under an existing profile. Otherwise all are overwritten: 4 heights and a
    // 5-vertex source at elevation 12 give five heights of 12.
    if (m_elevations.length() != static_cast<int>(n)) {
        m_elevations.setLogicalLength(static_cast<int>(n));
        for (int i = 0; i < static_cast<int>(n); ++i) m_elevations[i] = source->elevation();
    }
}

// Closing adds a segment from the last vertex to the first but no vertex, so the heights need no
// change.
void TqDb3dPolyline::setClosed(bool closed) {
    assertWriteEnabled();
    ++m_planChanges;
    m_polyline.setClosed(closed);
}

double TqDb3dPolyline::elevationUpAtParam(double) const {
    return -1e20;
}

// The counter goes up even if the caller only reads, which makes kept results look outdated. Use
// the const overload for reading.
ZcDbPolyline* TqDb3dPolyline::polyline() {
    assertReadEnabled();
    ++m_planChanges;
    return &m_polyline;
}

const ZcDbPolyline* TqDb3dPolyline::polyline() const {
    assertReadEnabled();
    return &m_polyline;
}

double TqDb3dPolyline::approximateArc() const {
    assertReadEnabled();
    return m_dApproximateArc;
}

double TqDb3dPolyline::approximateLine() const {
    assertReadEnabled();
    return m_dApproximateLine;
}

void TqDb3dPolyline::setApproximateArc(double value) {
    assertWriteEnabled();
    // The limits apply to the size and the sign is put back afterwards: -0.02 becomes -0.1 and
    // -25000 becomes -10000.
    const double a = limitStep(std::fabs(value));
    m_dApproximateArc = value < 0.0 ? -a : a;
}

void TqDb3dPolyline::setApproximateLine(double value) {
    assertWriteEnabled();
    // Unlike the arc value, the line value loses its sign: -5 is stored as 5.
    m_dApproximateLine = limitStep(std::fabs(value));
}

// The order here is line, then arc, the reverse of the constructor's.
void TqDb3dPolyline::setApproximate(double line, double arc) {
    setApproximateLine(line);
    setApproximateArc(arc);
}

// The text is appended, so what the caller already has in the message is kept. Negative values are
// refused here, although the setter would take their absolute value.
bool TqDb3dPolyline::checkLineApproximationStep(double value, CString* message) {
    if (value == 0.0 || (value >= kMinStep && value <= kMaxStep)) return true;
    if (message) *message += L"Значение должно быть 0.0 или в диапазоне от 0.1 до 10000.0";
    return false;
}

// Negative steps are valid for arcs: -5 passes here but fails the line check.
bool TqDb3dPolyline::checkArcApproximationStep(double value, CString* message) {
    if (value == 0.0 || (value > kMinStep && value < kMaxStep) ||
        (value > -kMaxStep && value < -kMinStep))
        return true;
    if (message)
        *message +=
            L"Значение должно быть 0.0 или в диапазоне от -10000.0 до -0.1 или от 0.1 до 10000.0";
    return false;
}

Zcad::ErrorStatus TqDb3dPolyline::copyFrom(const ZcRxObject* other) {
    const TqDb3dPolyline* src = TqDb3dPolyline::cast(other);
    // An object of another class is refused before anything in this one changes.
    if (!src) return Zcad::eInvalidInput;
    Zcad::ErrorStatus es = ZcDbObject::copyFrom(other);
    if (es != Zcad::eOk) return es;
    assertWriteEnabled();
    loadData(*src);
    // Has to follow loadData, which rebuilds the heights per vertex; this replaces them with the
    // source's list exactly as it stands.
    m_elevations = src->m_elevations;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDb3dPolyline::subWblockClone(ZcRxObject* owner, ZcDbObject*& clone,
                                                 ZcDbIdMapping& idMap, bool isPrimary) const {
    // Unlike the curve base, the 3D polyline travels with write-block copies.
    return ZcDbObject::subWblockClone(owner, clone, idMap, isPrimary);
}

Zcad::ErrorStatus TqDb3dPolyline::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version goes first so that the reader can decide how to take the rest. The order of the
    // fields below is the file format, and dwgInFields has to match it.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    m_polyline.dwgOutFields(filer);
    ZcGeDwgIO::outFields(filer, m_elevations);
    filer->writeDouble(m_dApproximateArc);
    filer->writeDouble(m_dApproximateLine);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDb3dPolyline::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Raised before the plan is read, so that even a read that breaks off halfway counts as a
    // change.
    ++m_planChanges;
    if (version == 1) {
        m_polyline.dwgInFields(filer);
        ZcGeDoubleArray elevations;
        ZcGeDwgIO::inFields(filer, elevations);
        filer->readDouble(&m_dApproximateArc);
        filer->readDouble(&m_dApproximateLine);
        // A list shorter than the vertex count is filled up with 0.0: 5 vertices with 3 stored
        // heights get two zeros.
        const int n = static_cast<int>(m_polyline.numVerts());
        while (elevations.length() < n) elevations.append(0.0);
        m_elevations = elevations;
    }
    // Every bulge that is not a number would poison the curve: straighten it,
    // whether or not some other segment is an arc.
    for (unsigned i = 0; i < m_polyline.numVerts(); ++i) {
        double bulge = 0.0;
        if (m_polyline.getBulgeAt(i, bulge) == Zcad::eOk && !std::isfinite(bulge))
            m_polyline.setBulgeAt(i, 0.0);
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDb3dPolyline::dxfOutFields(ZcDbDxfFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dxfOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeString(100, L"TqDb3dPolyline");
    // dxfInFields expects this group directly after the subclass marker.
    filer->writeInt16(70, static_cast<std::int16_t>(kCurrentVersionNumber));
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDb3dPolyline::dxfInFields(ZcDbDxfFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dxfInFields(filer);
    if (es != Zcad::eOk || !filer->atSubclassData(L"TqDb3dPolyline")) return filer->filerStatus();
    ZcDbDxfFiler::Item item;
    filer->readItem(item);
    if (item.code == 70) {
        // The cast turns a negative number into a very large one, so -1 is treated like a version
        // that is too new, and the host is asked to keep the object as a proxy.
        if (static_cast<std::uint32_t>(item.integer) > kCurrentVersionNumber)
            return Zcad::eMakeMeProxy;
    } else {
        // The unexpected item goes back to the filer before the error is set, and the return below
        // then reports that error.
        filer->pushBackItem();
        filer->setError(static_cast<Zcad::ErrorStatus>(50),
                        L"\nError: expected group code %d (version #)", 70);
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDb3dPolyline::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {C07A5D2A-4A62-4719-A1ED-6B341B696E3E}
    *classId = CLSID{0xC07A5D2A, 0x4A62, 0x4719, {0xA1, 0xED, 0x6B, 0x34, 0x1B, 0x69, 0x6E, 0x3E}};
    return Zcad::eOk;
}
