/*
 * Adds to a 3D polyline the type, number, description and surface name that make it a surface
 * boundary. Splits and offsets are computed by the host on the plan polyline, and their results
 * are then turned into boundaries with elevations taken from this one. Filing runs the base class
 * first and then the shared record helpers, in the same order for reading and writing. How a copy
 * is made decides whether it stays tied to the surface: clone and loadData carry number and
 * surface name over, while the copy constructor and database clones do not.
 */
#include "tqsurfaceobjects/tqdbboundary.h"

#include <memory>

#include "internal/tqsfsurfacecurve.h"
#include "tqsurfaceobjects/tqsfglobals.h"
#include "tqutilities/tqutcolors.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

// Registers the class under its parent and gives the factory that creates instances by class. They
// start with type 0, and the read methods then fill them.
TQBS_DEFINE_RX_CLASS_MADE_BY(TqDbBoundary, +[]() -> ZcRxObject* { return new TqDbBoundary(0); },
                             L"TqDb3dPolyline", 3071, L"TQDBBOUNDARY",
                             {TqSf::kModuleName, L"Object of TqDbBoundary", TqSf::kFiller})

TqDbBoundary::TqDbBoundary(int type)
    : TqDb3dPolyline(1.0, 0.0), m_type(static_cast<unsigned char>(type & 0xFF)) {}

// Number and surface name are deliberately absent from the list and keep their defaults, so the
// copy is not tied to the surface. Code that wants them, such as makePieces, must set them
// afterwards.
TqDbBoundary::TqDbBoundary(const TqDbBoundary& source)
    : TqDb3dPolyline(source), m_type(source.m_type), m_description(source.m_description) {}

TqDbBoundary::~TqDbBoundary() = default;

// Takes over all four fields, number and surface name included, so the object afterwards claims
// the same place in the surface as `other`.
void TqDbBoundary::loadData(const TqDbBoundary& other) {
    assertWriteEnabled();
    TqDb3dPolyline::loadData(other);
    m_type = other.m_type;
    m_number = other.m_number;
    m_description = other.m_description;
    m_surfaceName = other.m_surfaceName;
}

ZcRxObject* TqDbBoundary::clone() const {
    assertReadEnabled();
    // The base makes the copy and the cast checks that it really is a boundary. All four fields
    // are then set here, so unlike a database clone the result keeps its number and surface name.
    auto* copy = TqDbBoundary::cast(TqDb3dPolyline::clone());
    if (!copy) return nullptr;
    copy->m_type = m_type;
    copy->m_number = m_number;
    copy->m_description = m_description;
    copy->m_surfaceName = m_surfaceName;
    return copy;
}

int TqDbBoundary::number() const {
    assertReadEnabled();
    return m_number;
}

Zcad::ErrorStatus TqDbBoundary::setNumber(int number) {
    assertWriteEnabled();
    m_number = number;
    return Zcad::eOk;
}

CString TqDbBoundary::description() const {
    assertReadEnabled();
    return m_description;
}

Zcad::ErrorStatus TqDbBoundary::setDescription(const wchar_t* text) {
    assertWriteEnabled();
    // A null pointer counts as empty text.
    m_description = text ? text : L"";
    return Zcad::eOk;
}

CString TqDbBoundary::surfaceName() const {
    assertReadEnabled();
    return m_surfaceName;
}

Zcad::ErrorStatus TqDbBoundary::setSurfaceName(const wchar_t* name) {
    assertWriteEnabled();
    m_surfaceName = name ? name : L"";
    return Zcad::eOk;
}

unsigned char TqDbBoundary::boundaryType() const {
    assertReadEnabled();
    return m_type;
}

Zcad::ErrorStatus TqDbBoundary::setBoundaryType(unsigned char type) {
    assertWriteEnabled();
    // Types 0 and 3 carry no elevations, so every vertex is set to 0. The old heights are not
    // kept: going from type 1 to 0 and back to 1 leaves the boundary flat.
    if (type == 0 || type == 3) {
        for (unsigned i = 0; i < numVerts(); ++i) setElevationAt(i, 0.0);
    }
    m_type = type;
    return Zcad::eOk;
}

CString TqDbBoundary::typeString() const {
    assertReadEnabled();
    return L"Граница поверхности";
}

TqSt::EntityType TqDbBoundary::entityType() const {
    assertReadEnabled();
    return static_cast<TqSt::EntityType>(506);
}

// Splits and offsets.
Zcad::ErrorStatus TqDbBoundary::getSplitCurves(const ZcGeDoubleArray& params,
                                               ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    // The caller's array may already hold entries. Only those from `first` on come from this
    // split, and only they may be converted and freed.
    const int first = curves.length();
    if (polyline()->getSplitCurves(params, curves) != Zcad::eOk) return tqsfcurve::kPlanFailed;
    return makePieces(first, curves);
}

Zcad::ErrorStatus TqDbBoundary::getSplitCurves(const ZcGePoint3dArray& points,
                                               ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    // Same path as the overload above, with cut points instead of parameters.
    const int first = curves.length();
    if (polyline()->getSplitCurves(points, curves) != Zcad::eOk) return tqsfcurve::kPlanFailed;
    return makePieces(first, curves);
}

// Replaces each host polyline from index `first` on with a boundary in the same slot; entries
// before `first` are left alone. The caller owns the results.
Zcad::ErrorStatus TqDbBoundary::makePieces(int first, ZcDbVoidPtrArray& curves) const {
    // Only a positive number is recorded, and the closed flag is that of the source, since the
    // pieces themselves are closed below.
    if (m_number > 0 && curves.length() > first)
        tqsfcurve::recordBoundarySplit(m_number, isClosed());
    for (int c = first; c < curves.length(); ++c) {
        auto* host = static_cast<ZcDbEntity*>(curves[c]);
        ZcDbPolyline* piece = ZcDbPolyline::cast(host);
        // A piece of another kind stays in the array as the host made it.
        if (!piece) continue;
        auto made = std::make_unique<TqDbBoundary>(*this);
        // The first piece keeps the number and the rest get the no-value one, so the number stays
        // unique: boundary 5 cut in three gives 5, kPieceNumber, kPieceNumber.
        made->setNumber(c == first ? m_number : tqsfcurve::kPieceNumber);
        made->setSurfaceName(m_surfaceName);
        made->setPolyline(piece);
        for (unsigned j = 0; j < piece->numVerts(); ++j) {
            ZcGePoint3d p;
            piece->getPointAt(j, p);
            // The height is asked of this boundary, not of the new piece, whose own elevations are
            // what is being filled in.
            made->setElevationAt(j, elevationAtPoint(p));
        }
        // The host piece is no longer needed once its vertices have been read. Its slot still
        // holds the old pointer until it is overwritten below, so nothing may use that slot in
        // between.
        delete host;
        made->setLayer(layerId());
        made->setColor(color());
        // Each piece becomes a closed boundary of its own, even when the source was open.
        made->setClosed(true);
        curves[c] = made.release();
    }
    return Zcad::eOk;
}

// Makes a boundary around an offset plan, which remains the caller's to free. Without `rederive`
// no elevation is set here. The copy constructor leaves out number and surface name, so the offset
// belongs to no surface.
TqDbBoundary* TqDbBoundary::offsetCopy(ZcDbPolyline* plan, bool rederive) const {
    auto* copy = new TqDbBoundary(*this);
    copy->setPolyline(plan);
    if (rederive) {
        for (unsigned j = 0; j < plan->numVerts(); ++j) {
            ZcGePoint3d p, closest;
            plan->getPointAt(j, p);
            // An offset vertex does not lie on the source, so its height is taken at the nearest
            // source point in plan. If that query fails, the vertex is skipped.
            if (polyline()->getClosestPointTo(p, closest, false) == Zcad::eOk)
                copy->setElevationAt(j, elevationAtPoint(closest));
        }
    }
    copy->setPropertiesFrom(this);
    return copy;
}

Zcad::ErrorStatus TqDbBoundary::getOffsetCurves(double distance, ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    // The holder frees the host's plans on every return, the early failure included; the caller
    // receives only the new boundaries.
    tqsfcurve::HostPieces results;
    if (polyline()->getOffsetCurves(distance, results.curves) != Zcad::eOk)
        return tqsfcurve::kPlanFailed;
    // One result keeps the elevations vertex by vertex while the count holds;
    // several are re-derived whatever their counts.
    const bool single = results.count() == 1;
    for (int c = 0; c < results.count(); ++c) {
        ZcDbPolyline* plan = results.plan(c);
        if (!plan) continue;
        // Only type 1 has elevations worth deriving. With 4 source vertices, a single result of 4
        // keeps its heights by index, a single result of 6 is re-derived, and two results are both
        // re-derived even with 4 each.
        const bool rederive = m_type == 1 && (!single || plan->numVerts() != numVerts());
        curves.append(offsetCopy(plan, rederive));
    }
    return Zcad::eOk;
}

// Filing.
Zcad::ErrorStatus TqDbBoundary::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDb3dPolyline::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The base record must come first, because dwgInFields reads it first.
    tqsfcurve::writeDwg(filer, kCurrentVersionNumber,
                        {m_number, m_type, m_description, m_surfaceName});
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbBoundary::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDb3dPolyline::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint16_t version = 0;
    // The members are passed by reference and filled directly. If this part is cut short they keep
    // their values, although the base has already been read.
    es = tqsfcurve::readDwg(filer, kCurrentVersionNumber, version,
                            {m_number, m_type, m_description, m_surfaceName});
    return es != Zcad::eOk ? es : filer->filerStatus();
}

Zcad::ErrorStatus TqDbBoundary::dxfOutFields(ZcDbDxfFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDb3dPolyline::dxfOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The subclass name must match the one in dxfInFields, which finds its groups by that marker.
    tqsfcurve::writeDxf(filer, L"TqDbBoundary", kCurrentVersionNumber,
                        {m_number, m_type, m_description, m_surfaceName});
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbBoundary::dxfInFields(ZcDbDxfFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDb3dPolyline::dxfInFields(filer);
    if (es != Zcad::eOk) return es;
    // Groups read before a failure stay in the members, so after an error the boundary may be
    // partly updated.
    return tqsfcurve::readDxf(filer, L"TqDbBoundary", kCurrentVersionNumber,
                              {m_number, m_type, m_description, m_surfaceName});
}

Zcad::ErrorStatus TqDbBoundary::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {5ED3B7F0-C43B-4499-AA55-5A9CD336ECE6}
    *classId = CLSID{0x5ED3B7F0, 0xC43B, 0x4499, {0xAA, 0x55, 0x5A, 0x9C, 0xD3, 0x36, 0xEC, 0xE6}};
    return Zcad::eOk;
}

// Copies made by the database belong to no surface.
Zcad::ErrorStatus TqDbBoundary::subDeepClone(ZcDbObject* owner, ZcDbObject*& clone,
                                             ZcDbIdMapping& idMap, bool isPrimary) const {
    // The helper passes the clone's status through and clears name and number only on a clone that
    // exists and is open for write.
    return tqsfcurve::detachClone<TqDbBoundary>(
        ZcDbObject::subDeepClone(owner, clone, idMap, isPrimary), clone);
}

Zcad::ErrorStatus TqDbBoundary::subWblockClone(ZcRxObject* owner, ZcDbObject*& clone,
                                               ZcDbIdMapping& idMap, bool isPrimary) const {
    return tqsfcurve::detachClone<TqDbBoundary>(
        TqDb3dPolyline::subWblockClone(owner, clone, idMap, isPrimary), clone);
}

// Drawing, snapping and explode.
bool TqDbBoundary::subWorldDraw(ZcGiWorldDraw* wd) {
    assertReadEnabled();
    TqDb3dPolyline::subWorldDraw(wd);
    const TqObSettingsDrawing& settings = tqsfcurve::settingsFor(*this);
    const int regen = wd->regenType();
    // The line is already drawn at this point, so leaving here drops only the texts. Returning
    // true tells the host that no viewport-dependent drawing is needed.
    if (regen < kZcGiStandardDisplay || regen > kZcGiSaveWorldDrawForProxy ||
        !settings.m_bBndShowText)
        return true;
    // Text height and spacing are scaled by the working database, while the number of decimals
    // comes from the entity's own drawing.
    ZcDbDatabase* working = zcdbHostApplicationServices()->workingDatabase();
    const ZcGiTextStyle style =
        tqsfcurve::textStyle(settings.m_strBndTextStyle,
                             tqutCalculateTxtHeightToDrw(settings.m_dBndTextHeight, working));
    // Set after the base has drawn, so the text colour does not affect the line.
    wd->subEntityTraits().setTrueColor(tqedStringToColor(settings.m_strBndTextColor));
    // One offset, direction and normal serve all the texts; they follow the current UCS, so labels
    // line up with it rather than with the world axes.
    const ZcGeVector3d offset =
        tqsfcurve::ucsVector(tqutCalculateTxtHeightToDrw(settings.m_dBndTextSpaceX, working),
                             tqutCalculateTxtHeightToDrw(settings.m_dBndTextSpaceY, working));
    const ZcGeVector3d direction = tqsfcurve::ucsTextDirection();
    const ZcGeVector3d normal = tqutGetUcsNormal();
    const int precision = tqsfcurve::linearPrecision(*this);
    for (unsigned i = 0; i < numVerts(); ++i) {
        const ZcGePoint3d p = positionAt(static_cast<int>(i));
        const CString text = tqsfcurve::elevationText(p.z, precision);
        // The length -1 means the string ends at its null, and the `true` draws it raw, without
        // interpreting control codes.
        wd->geometry().text(p + offset, normal, direction, text.GetString(), -1, true, style);
    }
    return true;
}

Zcad::ErrorStatus TqDbBoundary::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker gsSelectionMark,
                                                  const ZcGePoint3d& pickPoint,
                                                  const ZcGePoint3d& lastPoint,
                                                  const ZcGeMatrix3d& viewXform,
                                                  ZcGePoint3dArray& snapPoints,
                                                  ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    // With the plan setting on, the inherited snapping is used. Otherwise the snap runs on a
    // temporary polyline through the sample points, which is never added to a drawing and is gone
    // on return.
    if (tqsfcurve::settingsFor(*this).m_bBndUsePlanOsnap)
        return TqDb3dPolyline::subGetOsnapPoints(mode, gsSelectionMark, pickPoint, lastPoint,
                                                 viewXform, snapPoints, geomIds);
    ZcGePoint3dArray samples;
    getSamplePoints(samples);
    TqDb3dPolyline sampled(1.0, 0.0);
    tqsfcurve::fillThrough(sampled, samples);
    return sampled.getOsnapPoints(mode, gsSelectionMark, pickPoint, lastPoint, viewXform,
                                  snapPoints, geomIds);
}

// Yields one plain 3D polyline through the sample points, with straight segments between them.
// Type, number, description and surface name are not carried over, and the caller owns the new
// entity.
Zcad::ErrorStatus TqDbBoundary::subExplode(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    ZcGePoint3dArray samples;
    getSamplePoints(samples);
    auto* line = new TqDb3dPolyline(1.0, 0.0);
    tqsfcurve::fillThrough(*line, samples);
    entities.append(line);
    return Zcad::eOk;
}
