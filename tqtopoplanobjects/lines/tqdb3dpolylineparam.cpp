/*
 * Ties a 3D polyline to a rule and keeps the rule in step with the linetype. The data cache links
 * the two in both directions: setRuleId applies the linetype linked with the rule, and setLinetype
 * looks the rule up again from the linetype, so whichever is set last decides. Curves the base
 * derives by projecting, offsetting or splitting pass through convertEntity and come back as this
 * class with the same rule, while model2d, model3d and subExplode lead to entities without it.
 * Cache lookups use the host's working database, not the one the line is in.
 */
#include "tqtopoplanobjects/tqdb3dpolylineparam.h"

#include <cmath>
#include <memory>

#include "tqtopoplanobjects/tqtcobdatacache.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "tqtopoplanobjects/tqtpcurvefunctions.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdblinetypetable.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/rx/zrxabort.h"

TQBS_DEFINE_RX_CLASS(TqDb3dPolylineParam, L"TqDb3dPolyline", 3071, TqTp::k3dPolylineParamDxfName,
                     {TqTp::kModuleName, L"Object of TqDb3dPolylineParam", L"\t\t\t\t\t\t "})

namespace {

// Null while there is no application object, so callers test the result before use.
TqTcObDataCache* ruleLineCache() {
    TqTopoPlanObjectsApp* app = tqtcGetObjectApp();
    return app ? app->dataCache() : nullptr;
}

ZcDbDatabase* ruleLineWorkingDatabase() {
    return zcdbHostApplicationServices()->workingDatabase();
}

// A missing application counts as disabled. Changing the linetype and cloning into a drawing both
// depend on this answer.
bool ruleLineObjectsEnabled() {
    TqTopoPlanObjectsApp* app = tqtcGetObjectApp();
    return app && app->objectEnable() != 0;
}

// The line type the cache links with the rule; null when none.
ZcDbObjectId ruleLineLinkedLinetype(const ZcDbObjectId& ruleId) {
    ZcDbObjectId linetypeId;
    TqTcObDataCache* cache = ruleLineCache();
    if (!cache || ruleId.isNull() ||
        !cache->getLineTypeIdByRuleId(linetypeId, ruleId, ruleLineWorkingDatabase()))
        return ZcDbObjectId::kNull;
    return linetypeId;
}

}  // namespace

// Without a cache the graph view keeps the default from its declaration.
TqDb3dPolylineParam::TqDb3dPolylineParam() : TqDb3dPolyline(1.0, 0.0) {
    if (TqTcObDataCache* cache = ruleLineCache())
        m_graphView = static_cast<std::uint8_t>(cache->getLineView());
}

// Stores the rule alone; unlike setRuleId it does not apply the linked linetype.
TqDb3dPolylineParam::TqDb3dPolylineParam(const ZcDbObjectId& ruleId) : TqDb3dPolylineParam() {
    m_ruleId = ruleId;
}

TqDb3dPolylineParam::~TqDb3dPolylineParam() = default;

void TqDb3dPolylineParam::setRuleId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    // The rule is stored before the linetype is set because setLinetype replaces it with the rule
    // the cache finds for that linetype. When no linetype is linked, or objects are disabled, the
    // id stored here stands.
    m_ruleId = id;
    const ZcDbObjectId linetypeId = ruleLineLinkedLinetype(id);
    if (!linetypeId.isNull()) setLinetype(linetypeId, true);
}

ZcDbObjectId TqDb3dPolylineParam::getRuleId() const {
    assertReadEnabled();
    return m_ruleId;
}

void TqDb3dPolylineParam::setUserWidth(const double& width) {
    assertWriteEnabled();
    // A negative width is ignored without an error and the former one stays; 0 is accepted.
    if (width >= 0.0) m_userWidth = width;
}

double TqDb3dPolylineParam::getUserWidth() const {
    assertReadEnabled();
    return m_userWidth;
}

void TqDb3dPolylineParam::setGraphView(int view) {
    assertWriteEnabled();
    // The view is kept in eight bits, so only 0 to 255 read back unchanged.
    m_graphView = static_cast<std::uint8_t>(view);
}

int TqDb3dPolylineParam::getGraphView() const {
    assertReadEnabled();
    return m_graphView;
}

Zcad::ErrorStatus TqDb3dPolylineParam::setJustification(Justify justification) {
    assertWriteEnabled();
    // The unsigned cast lets one comparison refuse both ends: -1 becomes a huge number, and only 0
    // to 3 pass.
    if (static_cast<unsigned>(justification) > 3u) return Zcad::eInvalidInput;
    m_justification = static_cast<std::uint8_t>(justification);
    return Zcad::eOk;
}

TqDb3dPolylineParam::Justify TqDb3dPolylineParam::getJustification() const {
    assertReadEnabled();
    return static_cast<Justify>(m_justification);
}

Zcad::ErrorStatus TqDb3dPolylineParam::setNormal(const ZcGeVector3d& normal) {
    assertWriteEnabled();
    // GetDataOnPlane builds its plane from this vector, and a zero vector defines no plane. The
    // length is kept as given, not scaled to 1.
    if (normal.isZeroLength()) return Zcad::eInvalidInput;
    m_normal = normal;
    return Zcad::eOk;
}

ZcGeVector3d TqDb3dPolylineParam::normal() const {
    assertReadEnabled();
    return m_normal;
}

// Appends to both arrays without clearing them, one bulge for each segment. Four vertices give 4
// points and 3 bulges when open; closed, the first point is repeated at the end, which gives 5
// points and 4 bulges. A line without vertices adds nothing and still returns eOk.
Zcad::ErrorStatus TqDb3dPolylineParam::GetData(ZcGePoint3dArray& points,
                                               ZcGeDoubleArray& bulges) const {
    assertReadEnabled();
    const int n = static_cast<int>(numVerts());
    for (int i = 0; i < n; ++i) {
        double bulge = 0.0;
        getBulgeAt(i, bulge);
        points.append(positionAt(i));
        bulges.append(bulge);
    }
    if (n > 0 && isClosed())
        points.append(positionAt(0));
    else if (n > 0)
        bulges.removeLast();
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDb3dPolylineParam::GetData(ZcGeCompositeCurve3d& curve) const {
    assertReadEnabled();
    const int n = static_cast<int>(numVerts());
    if (n < 2) return Zcad::eInvalidInput;
    // A closed line has one more segment, from the last vertex back to the first: four vertices
    // make 4 segments closed and 3 open.
    const int segments = n + (isClosed() ? 1 : 0) - 1;
    ZcGeVoidPointerArray pieces;
    // The pieces array holds bare pointers, so this vector owns the segments and keeps them alive
    // until the curve has been given its list.
    std::vector<std::unique_ptr<ZcGeCurve3d>> owned;
    for (int i = 0; i < segments; ++i) {
        const TqSegType type = segType(i);
        if (type == kLine || type == kCoincident) {
            auto line = std::make_unique<ZcGeLineSeg3d>();
            getLineSegAt(i, *line);
            owned.push_back(std::move(line));
        } else if (type == kArc) {
            auto arc = std::make_unique<ZcGeCircArc3d>();
            getArcSegAt(i, *arc);
            owned.push_back(std::move(arc));
        } else {
            // Segments of other types are left out, and the loop must skip the append below, which
            // would otherwise add the previous piece a second time.
            continue;
        }
        pieces.append(owned.back().get());
    }
    curve.setCurveList(pieces);
    return Zcad::eOk;
}

// Builds the curve in the plane's own two parameters with Z at 0, not in world coordinates. The
// plane passes through the origin with the stored normal and is handed back, so the caller can map
// the result into space.
Zcad::ErrorStatus TqDb3dPolylineParam::GetDataOnPlane(ZcGeCompositeCurve3d& curve,
                                                      ZcGePlane& plane) const {
    assertReadEnabled();
    const int n = static_cast<int>(numVerts());
    if (n < 2) return Zcad::eInvalidInput;
    plane = ZcGePlane(ZcGePoint3d::kOrigin, m_normal);
    const int segments = n + (isClosed() ? 1 : 0) - 1;
    auto onPlane = [&plane](const ZcGePoint3d& p) {
        const ZcGePoint2d uv = plane.paramOf(p.orthoProject(plane));
        return ZcGePoint3d(uv.x, uv.y, 0.0);
    };
    ZcGeVoidPointerArray pieces;
    std::vector<std::unique_ptr<ZcGeCurve3d>> owned;
    for (int i = 0; i < segments; ++i) {
        // The closing segment ends at the first vertex: with four vertices, i = 3 gives j = 0.
        const int j = i + 1 == n ? 0 : i + 1;
        const TqSegType type = segType(i);
        if (type != kLine && type != kCoincident && type != kArc) continue;
        const ZcGePoint3d a = onPlane(positionAt(i)), b = onPlane(positionAt(j));
        if (type == kArc) {
            double bulge = 0.0;
            getBulgeAt(i, bulge);
            ZcGeCircArc3d arc;
            // The bulge is applied to the projected chord, so the arc is a circular one in the
            // plane, not the projection of the spatial arc. Where no arc can be made, the chord
            // itself is used.
            if (!makeArcFromBulge(arc, ZcGeLineSeg3d(a, b), bulge)) {
                owned.push_back(std::make_unique<ZcGeLineSeg3d>(a, b));
            } else {
                ZcGeInterval range;
                arc.getInterval(range);
                // The arc is rebuilt through its two ends and the point at the middle of its
                // parameter range, so it starts exactly at a and ends exactly at b, as the
                // neighbouring pieces do.
                ZcGePoint3d middle = arc.evalPoint((range.lowerBound() + range.upperBound()) / 2.0);
                middle.z = 0.0;
                owned.push_back(std::make_unique<ZcGeCircArc3d>(a, middle, b));
            }
        } else {
            owned.push_back(std::make_unique<ZcGeLineSeg3d>(a, b));
        }
        pieces.append(owned.back().get());
    }
    curve.setCurveList(pieces);
    return Zcad::eOk;
}

// Values outside the range the setters accept are not taken over; the target keeps its own. The
// rule id and the normal are not part of this.
void TqDb3dPolylineParam::copyRuleFields(const TqDb3dPolylineParam& source) {
    m_graphView = source.m_graphView;
    if (source.m_justification <= 3) m_justification = source.m_justification;
    if (source.m_userWidth >= 0.0) m_userWidth = source.m_userWidth;
}

ZcRxObject* TqDb3dPolylineParam::clone() const {
    assertReadEnabled();
    auto* copy = TqDb3dPolylineParam::cast(TqDb3dPolyline::clone());
    if (!copy) return nullptr;
    // The rule is set first so that it holds even when no linetype is linked. When one is,
    // setLinetype derives the rule again from the cache.
    copy->m_ruleId = m_ruleId;
    const ZcDbObjectId linetypeId = ruleLineLinkedLinetype(m_ruleId);
    if (!linetypeId.isNull()) copy->setLinetype(linetypeId, true);
    copy->copyRuleFields(*this);
    return copy;
}

Zcad::ErrorStatus TqDb3dPolylineParam::copyFrom(const ZcRxObject* other) {
    assertWriteEnabled();
    const TqDb3dPolylineParam* source = TqDb3dPolylineParam::cast(other);
    if (!source) {
        // Copying from an object of another class aborts through zcrx_abort instead of just
        // returning an error.
        zcrx_abort(L"Class mismatch");
        return Zcad::eInvalidInput;
    }
    const Zcad::ErrorStatus es = TqDb3dPolyline::copyFrom(other);
    if (es != Zcad::eOk) return es;
    // The fields are assigned directly and after the base copy, so the rule is the source's own id
    // and not one looked up from the linetype.
    m_ruleId = source->m_ruleId;
    m_graphView = source->m_graphView;
    m_userWidth = source->m_userWidth;
    m_justification = source->m_justification;
    m_normal = source->m_normal;
    return Zcad::eOk;
}

// Nothing changes while objects are disabled or when the entity refuses the linetype. After a
// success the old rule is dropped before the lookup, so a linetype that belongs to no rule leaves
// the line without one.
Zcad::ErrorStatus TqDb3dPolylineParam::setLinetype(ZcDbObjectId linetypeId, bool doSubents) {
    assertWriteEnabled();
    if (!ruleLineObjectsEnabled()) return Zcad::eNotApplicable;
    const Zcad::ErrorStatus es = ZcDbEntity::setLinetype(linetypeId, doSubents);
    if (es != Zcad::eOk) return es;
    m_ruleId = ZcDbObjectId::kNull;
    ZcDbObjectId ruleId;
    TqTcObDataCache* cache = ruleLineCache();
    if (cache && cache->getRuleIdByLinetypeId(ruleId, linetypeId, ruleLineWorkingDatabase()))
        m_ruleId = ruleId;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDb3dPolylineParam::setLinetype(const wchar_t* name, bool doSubents) {
    assertWriteEnabled();
    if (!ruleLineObjectsEnabled()) return Zcad::eNotApplicable;
    const Zcad::ErrorStatus es = ZcDbEntity::setLinetype(name, doSubents);
    if (es != Zcad::eOk) return es;
    ZcDbObjectId linetypeId;
    // The cache knows linetypes by id, so the name is looked up in the linetype table of the
    // working database. If the table cannot be opened or lacks the name, the id stays null and
    // goes into the lookup as such.
    if (ZcDbDatabase* db = ruleLineWorkingDatabase()) {
        ZcDbLinetypeTable* table = nullptr;
        if (name && zcdbOpenObject(table, db->linetypeTableId(), ZcDb::kForRead) == Zcad::eOk) {
            table->getAt(name, linetypeId);
            // The table must be closed again, or it would stay open for read and block later opens
            // for write.
            table->close();
        }
    }
    m_ruleId = ZcDbObjectId::kNull;
    ZcDbObjectId ruleId;
    TqTcObDataCache* cache = ruleLineCache();
    if (cache && cache->getRuleIdByLinetypeId(ruleId, linetypeId, ruleLineWorkingDatabase()))
        m_ruleId = ruleId;
    return Zcad::eOk;
}

CString TqDb3dPolylineParam::typeString() const {
    return L"Тополиния";
}

TqSt::EntityType TqDb3dPolylineParam::entityType() const {
    return TqSt::kEntityTypeTq3dPolylineParam;
}

bool TqDb3dPolylineParam::model2d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    if (numVerts() < 2) return false;
    // The clone is a new entity that passes to the caller through the array. If there is none, the
    // array is left untouched.
    auto* copy = ZcDbPolyline::cast(polyline()->clone());
    if (!copy) return false;
    copy->setPropertiesFrom(this);
    // xData returns a chain the caller has to release; the deleter does so on leaving the function
    // and is not called for null.
    std::unique_ptr<resbuf, int (*)(resbuf*)> xdata(xData(), zcutRelRb);
    if (xdata) copy->setXData(xdata.get());
    // Only the pointers are removed, so entities the caller still had in the array are not
    // deleted.
    entities.removeAll();
    entities.append(copy);
    return true;
}

bool TqDb3dPolylineParam::model3d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    ZcGePoint3dArray points;
    getSamplePoints(points);
    if (points.length() < 2) return false;
    // A simple 3D polyline has straight segments only, so the sampled points carry the shape of
    // any arcs. Fewer than two points are refused above, before anything is allocated.
    auto* line = new ZcDb3dPolyline(ZcDb::k3dSimplePoly, points, isClosed());
    line->setPropertiesFrom(this);
    std::unique_ptr<resbuf, int (*)(resbuf*)> xdata(xData(), zcutRelRb);
    if (xdata) line->setXData(xdata.get());
    entities.removeAll();
    entities.append(line);
    return true;
}

// Returns 1 with a new line the caller owns, or 0 with null when the piece is not a
// TqDb3dPolyline. The piece itself is not deleted; that is up to the caller.
int TqDb3dPolylineParam::convertEntity(const ZcDbEntity* piece,
                                       TqDb3dPolylineParam*& converted) const {
    converted = nullptr;
    const TqDb3dPolyline* source = TqDb3dPolyline::cast(piece);
    if (!source) return 0;
    auto* line = new TqDb3dPolylineParam();
    line->setPropertiesFrom(source);
    line->loadData(*source);
    // The rule and its linetype come after setPropertiesFrom, so that the values of this line
    // prevail over those taken from the piece.
    line->m_ruleId = m_ruleId;
    const ZcDbObjectId linetypeId = ruleLineLinkedLinetype(m_ruleId);
    if (!linetypeId.isNull()) line->setLinetype(linetypeId, true);
    line->copyRuleFields(*this);
    converted = line;
    return 1;
}

// Converts in place from index from onward: a converted piece is deleted and its slot reused,
// others stay as they are. With 2 curves already in the array and 3 added, only indexes 2 to 4 are
// visited, so the caller's earlier curves are not touched.
void TqDb3dPolylineParam::convertPieces(ZcDbVoidPtrArray& curves, int from) const {
    for (int i = from; i < curves.length(); ++i) {
        TqDb3dPolylineParam* converted = nullptr;
        if (!convertEntity(static_cast<ZcDbEntity*>(curves[i]), converted)) continue;
        delete static_cast<ZcDbEntity*>(curves[i]);
        curves[i] = converted;
    }
}

Zcad::ErrorStatus TqDb3dPolylineParam::getOrthoProjectedCurve(const ZcGePlane& plane,
                                                              ZcDbCurve*& projected) const {
    const Zcad::ErrorStatus es = TqDb3dPolyline::getOrthoProjectedCurve(plane, projected);
    if (es != Zcad::eOk) return es;
    TqDb3dPolylineParam* converted = nullptr;
    if (convertEntity(projected, converted)) {
        // The base's curve is replaced by the converted one and would leak if it were not deleted
        // here.
        delete projected;
        projected = converted;
    }
    return es;
}

Zcad::ErrorStatus TqDb3dPolylineParam::getProjectedCurve(const ZcGePlane& plane,
                                                         const ZcGeVector3d& direction,
                                                         ZcDbCurve*& projected) const {
    const Zcad::ErrorStatus es = TqDb3dPolyline::getProjectedCurve(plane, direction, projected);
    if (es != Zcad::eOk) return es;
    TqDb3dPolylineParam* converted = nullptr;
    if (convertEntity(projected, converted)) {
        delete projected;
        projected = converted;
    }
    return es;
}

Zcad::ErrorStatus TqDb3dPolylineParam::getOffsetCurves(double distance,
                                                       ZcDbVoidPtrArray& curves) const {
    // The length is taken before the base appends, as it marks where the new curves begin.
    const int before = curves.length();
    const Zcad::ErrorStatus es = TqDb3dPolyline::getOffsetCurves(distance, curves);
    if (es == Zcad::eOk) convertPieces(curves, before);
    return es;
}

Zcad::ErrorStatus TqDb3dPolylineParam::getOffsetCurvesGivenPlaneNormal(
    const ZcGeVector3d& normal, double distance, ZcDbVoidPtrArray& curves) const {
    const int before = curves.length();
    const Zcad::ErrorStatus es =
        ZcDbCurve::getOffsetCurvesGivenPlaneNormal(normal, distance, curves);
    if (es == Zcad::eOk) convertPieces(curves, before);
    return es;
}

Zcad::ErrorStatus TqDb3dPolylineParam::getSplitCurves(const ZcGeDoubleArray& params,
                                                      ZcDbVoidPtrArray& curves) const {
    const int before = curves.length();
    const Zcad::ErrorStatus es = TqDb3dPolyline::getSplitCurves(params, curves);
    if (es == Zcad::eOk) convertPieces(curves, before);
    return es;
}

Zcad::ErrorStatus TqDb3dPolylineParam::getSplitCurves(const ZcGePoint3dArray& points,
                                                      ZcDbVoidPtrArray& curves) const {
    const int before = curves.length();
    const Zcad::ErrorStatus es = TqDb3dPolyline::getSplitCurves(points, curves);
    if (es == Zcad::eOk) convertPieces(curves, before);
    return es;
}

Zcad::ErrorStatus TqDb3dPolylineParam::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {AA4B3306-9F27-4070-86BC-7526D286785A}
    *classId = CLSID{0xAA4B3306, 0x9F27, 0x4070, {0x86, 0xBC, 0x75, 0x26, 0xD2, 0x86, 0x78, 0x5A}};
    return Zcad::eOk;
}

// While objects are disabled no copy is made, yet the result is eOk; callers must test clone for
// null and not rely on the status alone.
Zcad::ErrorStatus TqDb3dPolylineParam::subDeepClone(ZcDbObject* owner, ZcDbObject*& clone,
                                                    ZcDbIdMapping& idMap, bool isPrimary) const {
    assertReadEnabled();
    if (!ruleLineObjectsEnabled()) {
        clone = nullptr;
        return Zcad::eOk;
    }
    return ZcDbObject::subDeepClone(owner, clone, idMap, isPrimary);
}

Zcad::ErrorStatus TqDb3dPolylineParam::subWblockClone(ZcRxObject* owner, ZcDbObject*& clone,
                                                      ZcDbIdMapping& idMap, bool isPrimary) const {
    assertReadEnabled();
    if (!ruleLineObjectsEnabled()) {
        clone = nullptr;
        return Zcad::eOk;
    }
    return TqDb3dPolyline::subWblockClone(owner, clone, idMap, isPrimary);
}

Zcad::ErrorStatus TqDb3dPolylineParam::subGetOsnapPoints(
    ZcDb::OsnapMode mode, ZcGsMarker, const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
    const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints, ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    // The base finds the segment under the cursor by the marker.
    ZcGePoint3d closest;
    // The marker passed in is ignored and a new one is made from the curve parameter nearest the
    // pick point, rounded up: 2.3 gives marker 3. If no closest point is found, the parameter and
    // the marker stay 0.
    double param = 0.0;
    if (getClosestPointTo(pickPoint, closest, false) == Zcad::eOk) getParamAtPoint(closest, param);
    return TqDb3dPolyline::subGetOsnapPoints(mode, static_cast<ZcGsMarker>(std::ceil(param)),
                                             pickPoint, lastPoint, viewXform, snapPoints, geomIds);
}

Zcad::ErrorStatus TqDb3dPolylineParam::subExplode(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    // The pieces of a plain 3D polyline: the rule's strokes and signs are
    // not part of the result.
    TqDb3dPolyline copy(approximateArc(), approximateLine());
    copy.setPropertiesFrom(this);
    copy.loadData(*this);
    ZcDbDatabase* db = ruleLineWorkingDatabase();
    // A linetype that belongs to a rule is replaced by the continuous one, so the pieces do not
    // bring the rule back through it. Other linetypes are kept.
    TqTcObDataCache* cache = ruleLineCache();
    if (db && cache && cache->isLinetypeAssocWithRule(linetypeId(), db))
        copy.setLinetype(db->continuousLinetype());
    return copy.explode(entities);
}

Zcad::ErrorStatus TqDb3dPolylineParam::subMoveGripPointsAt(const ZcDbIntArray& indices,
                                                           const ZcGeVector3d& offset) {
    // Only the write check is added; the base moves the points, and the rule fields are not
    // touched here.
    assertWriteEnabled();
    return TqDb3dPolyline::subMoveGripPointsAt(indices, offset);
}
