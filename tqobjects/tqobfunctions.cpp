/*
 * Draws on the host's database and graphics calls, and keeps its shared switches and preview data
 * on the object tqobApplication returns, with null, zero or default answers when there is none.
 * Conversion runs in two steps: tqobConvertTqEntityToBlock trims the id array and builds blocks
 * from what each entity draws, and the sources stay until tqobEraseEntitiesForConvertToBlock is
 * given the ids. Between capture and close, tqobi::flattenToUcs can move the captured geometry.
 * Grip drawing takes its outline from tqobGripGlyphVertices, fills it and then strokes the edges
 * on top.
 */
#include "tqobjects/tqobfunctions.h"

#include <cmath>
#include <limits>

#include "internal/tqobflatten.h"
#include "tqobjects/tqdbcurve.h"
#include "tqobjects/tqdbentity.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqobjects/tqobobjectsapp.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "tqutilities/tqutentities.h"
#include "tqutilities/tqutsymboltables.h"
#include "wincore/modulehandle.h"
#include "zrx/ed.h"
#include "zrx/rx.h"

namespace {

ZcDbDatabase* orWorking(ZcDbDatabase* db) {
    return db ? db : tqdbGetDb();
}

// Projects a world point onto the current UCS plane by clearing its z in UCS coordinates. With a
// UCS whose axes are the world's and whose origin is at height 5, (1, 2, 9) becomes (1, 2, 4),
// then (1, 2, 0), and returns as (1, 2, 5).
ZcGePoint3d flat(const ZcGePoint3d& p) {
    ZcGePoint3d q = p;
    tqutTransToUcs(q);
    q.z = 0.0;
    tqutTransToWcs(q);
    return q;
}

}  // namespace

// Changes an entity that is already open for write, picking the branch by its runtime class; a
// class without a branch is left as it is. Point-based kinds are projected point by point. Kinds
// that lie in a plane of their own move only when that plane is parallel to the UCS, because
// shifting a tilted one would not make it flat. The projection reads the current UCS, so ucsNormal
// has to belong to that same UCS.
void tqobi::flattenToUcs(ZcDbEntity* e, const ZcGeVector3d& ucsNormal) {
    if (auto* p = ZcDb3dPolyline::cast(e)) {
        // Curve-fitted and splined polylines carry generated vertices besides the ones that define
        // them, so only the simple type is moved vertex by vertex.
        if (p->polyType() != ZcDb::k3dSimplePoly) return;
        std::unique_ptr<ZcDbObjectIterator> it(p->vertexIterator());
        for (; !it->done(); it->step())
            if (auto* v = ZcDb3dPolylineVertex::cast(it->entity()))
                v->setPosition(flat(v->position()));
    } else if (auto* a = ZcDbArc::cast(e)) {
        // isParallelTo also accepts the opposite direction, so an arc seen from behind is still
        // moved.
        if (a->normal().isParallelTo(ucsNormal)) a->setCenter(flat(a->center()));
    } else if (auto* l = ZcDbLine::cast(e)) {
        l->setStartPoint(flat(l->startPoint()));
        l->setEndPoint(flat(l->endPoint()));
    } else if (auto* c = ZcDbCircle::cast(e)) {
        if (c->normal().isParallelTo(ucsNormal)) c->setCenter(flat(c->center()));
    } else if (auto* pl = ZcDbPolyline::cast(e)) {
        if (pl->normal().isParallelTo(ucsNormal)) pl->setElevation(0.0);
    } else if (auto* t = ZcDbText::cast(e)) {
        if (!t->normal().isParallelTo(ucsNormal)) return;
        const int h = t->horizontalMode();
        // Justified text is placed by its alignment point, and a change to its position alone
        // would be lost. Modes 0 and 0 move the position, while vertical 0 with horizontal 1 moves
        // the alignment point.
        if (t->verticalMode() == 0 && (h == 0 || h == 3 || h == 5))
            t->setPosition(flat(t->position()));
        else
            t->setAlignmentPoint(flat(t->alignmentPoint()));
    } else if (auto* r = ZcDbBlockReference::cast(e)) {
        if (r->normal().isParallelTo(ucsNormal)) r->setPosition(flat(r->position()));
    } else if (auto* h = ZcDbHatch::cast(e)) {
        if (h->normal().isParallelTo(ucsNormal)) h->setElevation(0.0);
    } else if (auto* w = ZcDbWipeout::cast(e)) {
        ZcGePoint3d origin;
        ZcGeVector3d u, v;
        w->getOrientation(origin, u, v);
        // A wipeout's plane is taken from its two image axes, whose cross product is the normal.
        // Passing u and v back unchanged keeps its size and rotation, and only the origin moves.
        if (ucsNormal.isParallelTo(u.crossProduct(v))) w->setOrientation(flat(origin), u, v);
    } else if (auto* ray = ZcDbRay::cast(e)) {
        ray->setBasePoint(flat(ray->basePoint()));
    } else if (auto* x = ZcDbXline::cast(e)) {
        x->setBasePoint(flat(x->basePoint()));
    } else if (auto* f = ZcDbFace::cast(e)) {
        for (int i = 0; i < 4; ++i) {
            ZcGePoint3d v;
            // A corner that cannot be read is skipped, so an unset point is never written back.
            if (f->getVertexAt(i, v) == Zcad::eOk) f->setVertexAt(i, flat(v));
        }
    } else if (auto* pf = ZcDbPolyFaceMesh::cast(e)) {
        for (int i = 0; i < pf->numVertices(); ++i) pf->setVertexAt(i, flat(pf->vertexAt(i)));
    } else if (auto* mesh = ZcDbPolygonMesh::cast(e)) {
        if (mesh->polyMeshType() != ZcDb::kSimpleMesh) return;
        for (int m = 0; m < mesh->mSize(); ++m)
            for (int n = 0; n < mesh->nSize(); ++n)
                mesh->setVertexAt(m, n, flat(mesh->vertexAt(m, n)));
    }
}

namespace {

// Null strings count as empty here, since building a std::wstring from a null pointer is
// undefined. Mode 2 with prefix "A-", layer "WALL" and suffix "-X" gives "A-WALL-X".
std::wstring layerFor(const ZcDbEntity* e, int mode, const ZCHAR* layer, const ZCHAR* prefix,
                      const ZCHAR* suffix) {
    switch (mode) {
        case 0:
            return e->layer();
        case 1:
            return layer ? layer : L"";
        case 2:
            return std::wstring(prefix ? prefix : L"") + e->layer() + (suffix ? suffix : L"");
        default:
            return L"";
    }
}

// Rotates counter-clockwise in the XY plane and drops z: (1, 0) turned by a quarter circle gives
// (0, 1).
ZcGeVector3d turned(const ZcGeVector3d& u, double angle) {
    return ZcGeVector3d(u.x * std::cos(angle) - u.y * std::sin(angle),
                        u.x * std::sin(angle) + u.y * std::cos(angle), 0.0);
}

}  // namespace

// The array remains a member of the application object, so the caller must neither delete it nor
// keep the pointer beyond that object's life.
CPtrArray* tqobGetPreviewIsolinesArray() {
    return tqobApplication() ? &tqobApplication()->m_arrPreviewIsolines : nullptr;
}

ZcCmColor tqobGetPreviewIsolinesColor() {
    return tqobApplication() ? tqobApplication()->m_colorPreviewIsolines : ZcCmColor();
}

void tqobSetPreviewIsolinesColor(const ZcCmColor& color) {
    if (tqobApplication()) tqobApplication()->m_colorPreviewIsolines = color;
}

std::int16_t tqobGetPrecision(ZcDbDatabase* pDb) {
    ZcDbDatabase* db = orWorking(pDb);
    return db ? db->luprec() : 0;
}

void tqobSetPrecision(std::int16_t nPrecision, ZcDbDatabase* pDb) {
    ZcDbDatabase* db = orWorking(pDb);
    // The value is written only when it differs, so setting the same precision again does not
    // modify the database.
    if (db && db->luprec() != nPrecision) db->setLuprec(nPrecision);
}

double tqobGetOutputScale(ZcDbDatabase* pDb) {
    TqObSettingsDrawing* settings = tqobSettingsDrawing(pDb);
    // The null database is passed on as it is and resolved behind tqobSettingsDrawing. A factor of
    // 1.0 leaves sizes unchanged when there are no settings.
    return settings ? settings->outputScale() : 1.0;
}

void tqobSetOutputScale(double dScale, ZcDbDatabase* pDb) {
    if (TqObSettingsDrawing* settings = tqobSettingsDrawing(pDb)) settings->setOutputScale(dScale);
}

double tqobOutputScaleSize(double dSize, double dScale) {
    return dSize * dScale;
}

// The inverse of tqobOutputScaleSize for the same nonzero scale: 2.5 at scale 2 goes out as 5 and
// comes back as 2.5.
double tqobInputScaleSize(double dSize, double dScale) {
    return dSize / dScale;
}

Zcad::ErrorStatus tqobConvertTqEntityToBlock(ZcArray<ZcDbObjectId>& ids, int nLayerMode,
                                             const ZCHAR* pszLayer, const ZCHAR* pszPrefix,
                                             const ZCHAR* pszSuffix, bool bPutOnLayer,
                                             bool bFlatten, bool bTransfer) {
    ZcDbDatabase* db = tqdbGetDb();
    if (!db) return Zcad::eNoDatabase;
    ZcDbBlockTable* table = nullptr;
    // The block table stays open for write through the whole loop, since each converted entity
    // adds a record to it. Every path after this one has to reach the close at the end.
    Zcad::ErrorStatus es = db->getBlockTable(table, ZcDb::kForWrite);
    if (es != Zcad::eOk) return es;
    const ZcGeVector3d ucsNormal = tqutGetUcsNormal();
    ZcDbBlockTableRecord* owner = nullptr;
    int i = 0;
    // The index moves on only past ids that stay. removeAt shifts the rest down, so the next id is
    // already at i: dropping index 1 of {a, b, c} leaves c at 1, and advancing there would skip
    // it.
    while (i < ids.length()) {
        ZcDbEntity* source = nullptr;
        if (zcdbOpenObject(source, ids[i], ZcDb::kForRead) != Zcad::eOk) {
            ids.removeAt(i);
            continue;
        }
        if (!TqDbEntity::cast(source) && !TqDbCurve::cast(source)) {
            source->close();
            ids.removeAt(i);
            continue;
        }
        const std::wstring layerName = layerFor(source, nLayerMode, pszLayer, pszPrefix, pszSuffix);
        ZcDbObjectId layerId;
        // A layer that does not exist yet is created, with colour 7 and the default line weight,
        // and layerId receives the new id. If that fails too, layerId can stay null, which the
        // later uses test for.
        if (tqdbGetLayerIdFromString(layerName.c_str(), layerId) != Zcad::eOk)
            tqdbAddLayer(layerName.c_str(), layerId, 7, ZcDb::kLnWtByLwDefault);

        ZcDbVoidPtrArray captured;
        {
            TqGiWorldDraw recorder(source);
            // The transfer flag is static, so it is raised just around this one draw and lowered
            // straight after it; left on, it would affect later drawing by other callers. The
            // recorder lives in its own scope, and its entities are taken out before it goes.
            if (bTransfer) TqGiWorldDraw::g_transferInProgress = true;
            zcgiDrawEntity(source, &recorder);
            TqGiWorldDraw::g_transferInProgress = false;
            recorder.entityArray(captured);
        }

        auto* block = new ZcDbBlockTableRecord();
        // The name "*U" asks the database for an anonymous block and it completes the name with a
        // number of its own, so repeated adds do not collide.
        block->setName(L"*U");
        ZcDbObjectId blockId;
        // Until the table accepts the record, this function owns both the record and the captured
        // entities, so a failure has to delete them all. After success the database owns the
        // record, and it is closed instead.
        if (table->add(blockId, block) != Zcad::eOk) {
            delete block;
            for (void* p : captured) delete static_cast<ZcDbEntity*>(p);
            source->close();
            ++i;
            continue;
        }
        for (void* p : captured) {
            auto* e = static_cast<ZcDbEntity*>(p);
            if (bPutOnLayer && !layerId.isNull()) e->setLayer(layerId);
            // Appending hands the entity to the database: from then on it is closed, never
            // deleted. An entity the block refuses still belongs here and is deleted, and the
            // others continue.
            if (block->appendZcDbEntity(e) != Zcad::eOk) {
                delete e;
                continue;
            }
            if (bFlatten) tqobi::flattenToUcs(e, ucsNormal);
            e->close();
        }

        // The captured geometry is in world coordinates, so an insertion at the origin shows it
        // exactly where the source stands.
        auto* ref = new ZcDbBlockReference(ZcGePoint3d::kOrigin, blockId);
        if (!layerId.isNull()) ref->setLayer(layerId);
        // The reference takes over the source's display properties, so contents that are set to
        // follow their block look as they did. These reads need the source still open.
        ref->setColor(source->color());
        ref->setLinetype(source->linetypeId());
        ref->setLinetypeScale(source->linetypeScale());
        ref->setLineWeight(source->lineWeight());
        // The owning space stays open while the entities share it: every
        // write open of a space records all its entity ids for undo, which
        // made a conversion of many entities quadratic.
        if (!owner || owner->objectId() != source->ownerId()) {
            if (owner) owner->close();
            owner = nullptr;
            if (zcdbOpenObject(owner, source->ownerId(), ZcDb::kForWrite) != Zcad::eOk)
                owner = nullptr;
        }
        if (owner && owner->appendZcDbEntity(ref) == Zcad::eOk) {
            ref->close();
        } else {
            // The anonymous block stays without a reference.
            delete ref;
        }
        block->close();
        source->close();
        ++i;
    }
    if (owner) owner->close();
    table->close();
    return Zcad::eOk;
}

// Brackets the loop with the erase switch, which ends at 0 whatever it was before. An id that
// occurs twice is no failure: its second open answers eWasErased and is passed over. pFailed is
// emptied first, so it must not be the same array as ids.
bool tqobEraseEntitiesForConvertToBlock(const ZcArray<ZcDbObjectId>& ids,
                                        ZcArray<ZcDbObjectId>* pFailed) {
    if (pFailed) pFailed->setLogicalLength(0);
    tqobSetEraseEnabled(1);
    bool all = true;
    for (int i = 0; i < ids.length(); ++i) {
        ZcDbObject* obj = nullptr;
        const Zcad::ErrorStatus es = zcdbOpenObject(obj, ids[i], ZcDb::kForWrite, false);
        if (es == Zcad::eWasErased) continue;
        if (es != Zcad::eOk) {
            if (pFailed) pFailed->append(ids[i]);
            all = false;
            continue;
        }
        if (obj->erase() != Zcad::eOk) {
            if (pFailed) pFailed->append(ids[i]);
            all = false;
        }
        // The object is closed after a refused erase as well; otherwise it would stay open for
        // write and block later opens.
        obj->close();
    }
    tqobSetEraseEnabled(0);
    return all;
}

bool tqobMakeDrawingThumbnail(ZcDbDatabase* pDb) {
    // Loading comes first because GetModuleHandleW finds only modules already in the process. It
    // takes no reference on the module, so there is nothing to release.
    if (!zcrxLoadApp(L"AcadBlock", false)) return false;
    HMODULE module = GetModuleHandleW(L"acblock.arx");
    if (!module) return false;
    using MakePreview = int (*)(ZcDbDatabase*, const void*);
    auto make = reinterpret_cast<MakePreview>(GetProcAddress(module, "acdbMakeDrawingPreview"));
    return make && make(pDb, nullptr) == 0;
}

// The polygon arrives by value, so closing it does not alter the caller's array.
ZcDbWipeout* tqobCreateWipeout(ZcGePoint2dArray polygon) {
    // A polygon of fewer than three distinct points would make a degenerate
    // boundary.
    std::vector<ZcGePoint2d> distinct;
    for (const ZcGePoint2d& p : polygon) {
        bool seen = false;
        for (const ZcGePoint2d& q : distinct) seen = seen || q.isEqualTo(p);
        if (!seen) distinct.push_back(p);
        // Three distinct points settle the question, so the search stops there and stays cheap for
        // long polygons. The corners (0,0), (0,0), (4,0), (0,0) count as two and give null.
        if (distinct.size() >= 3) break;
    }
    if (distinct.size() < 3) return nullptr;
    // first and last are valid here because three distinct points rule out an empty array.
    if (!polygon.first().isEqualTo(polygon.last())) polygon.append(polygon.first());
    ZcGePoint2d minPoint;
    double scale = 0.0;
    if (!ZcDbWipeout::fitPointsToImage(polygon, minPoint, scale, true)) return nullptr;
    auto* wipeout = new ZcDbWipeout();
    wipeout->setClipBoundary(ZcDbWipeout::kPoly, polygon);
    // The fit's lower corner becomes the image origin, and both axes get the same scale, so the
    // image frame is square and lies at height 0.
    wipeout->setOrientation(ZcGePoint3d(minPoint.x, minPoint.y, 0.0), ZcGeVector3d::kXAxis * scale,
                            ZcGeVector3d::kYAxis * scale);
    return wipeout;
}

int tqobIsEraseEnabled() {
    return tqobApplication() ? tqobApplication()->m_nEraseEnabled : 0;
}

void tqobSetEraseEnabled(int nEnabled) {
    if (tqobApplication()) tqobApplication()->m_nEraseEnabled = nEnabled;
}

// Works from half-sizes around P. Glyphs 3 and 7 to 10 keep to the X and Y axes and ignore the
// direction; the others are laid out along u and across it along n.
std::vector<ZcGePoint3d> tqobGripGlyphVertices(int nGlyph, const ZcGePoint3d& P, double s,
                                               const ZcGeVector2d& direction) {
    ZcGeVector2d d2 = direction;
    if (!d2.isZeroLength()) d2.normalize();
    // n is u turned a quarter circle to the left: the direction (3, 4) gives u = (0.6, 0.8) and n
    // = (-0.8, 0.6).
    const ZcGeVector3d u(d2.x, d2.y, 0.0), n(-d2.y, d2.x, 0.0);
    const double e = 1.1 * s, g = 1.2 * s;
    const double x = P.x, y = P.y;
    auto at = [](const ZcGePoint3d& p, double z) { return ZcGePoint3d(p.x, p.y, z); };
    std::vector<ZcGePoint3d> v;
    switch (nGlyph) {
        case 0:
            // A corner at distance e times root two on a diagonal gives a square with half-side e.
            // For s = 10 along X, the first corner lies at (11, 11) from P and the second at (-11,
            // 11).
            for (double deg : {45.0, 135.0, 225.0, 315.0})
                v.push_back(P + turned(u, deg * M_PI / 180.0) * (e * std::sqrt(2.0)));
            break;
        case 2:
            v = {P + u * (1.4 * s), P + n * (1.4 * s), P - u * (1.4 * s), P - n * (1.4 * s)};
            break;
        case 3:
            v = {ZcGePoint3d(x - 1.3 * s, y - 1.3 * s, P.z), ZcGePoint3d(x, y + 1.3 * s, P.z),
                 ZcGePoint3d(x + 1.3 * s, y - 1.3 * s, P.z)};
            break;
        case 4: {
            // The base sits half an e behind P and the tip 2.6 e ahead of the base, so the tip is
            // 2.1 e past P. With s = 10 that is 5.5 behind and 23.1 ahead.
            const ZcGePoint3d B = P - u * (0.5 * e);
            v = {B + n * e, B + u * (2.6 * e), B - n * e};
            break;
        }
        case 5:
            v = {P + n * s, P + u * (2.6 * s), P - n * s, P - u * (2.6 * s)};
            break;
        case 6:
            // Glyphs 6 to 10 are placed at z 0, whereas the ones before them and glyph 11 keep the
            // height of P.
            v = {at(P + n * (2 * s), 0), at(P + u * s, 0), at(P - n * (2 * s), 0),
                 at(P - u * s, 0)};
            break;
        case 7:
            // Glyphs 7 to 10 are each half of a square with half-side g, differing in where the
            // right angle sits: upper left, lower left, upper right, lower right.
            v = {ZcGePoint3d(x - g, y - g, 0), ZcGePoint3d(x - g, y + g, 0),
                 ZcGePoint3d(x + g, y + g, 0)};
            break;
        case 8:
            v = {ZcGePoint3d(x - g, y + g, 0), ZcGePoint3d(x - g, y - g, 0),
                 ZcGePoint3d(x + g, y - g, 0)};
            break;
        case 9:
            v = {ZcGePoint3d(x - g, y + g, 0), ZcGePoint3d(x + g, y + g, 0),
                 ZcGePoint3d(x + g, y - g, 0)};
            break;
        case 10:
            v = {ZcGePoint3d(x + g, y + g, 0), ZcGePoint3d(x + g, y - g, 0),
                 ZcGePoint3d(x - g, y - g, 0)};
            break;
        case 11:
            v = {P - u * e + n * (0.5 * e), P - u * e - n * (0.5 * e), P + u * e - n * (0.5 * e),
                 P + u * e + n * (0.5 * e)};
            break;
        default:
            break;
    }
    return v;
}

bool tqobGripWorldDraw(int nGlyph, ZcDbGripData* pGripData, ZcGiWorldDraw* pWd, const ZcDbObjectId&,
                       ZcDbGripOperations::DrawType type, ZcGePoint3d*, double dGripSize,
                       const ZcGeVector2d& direction) {
    if (!pGripData || !pWd) return true;
    ZcGiSubEntityTraits& traits = pWd->subEntityTraits();
    traits.setFillType(kZcGiFillAlways);
    traits.setThickness(3);
    const wchar_t* var = type == ZcDbGripOperations::kWarmGrip  ? L"GRIPCOLOR"
                         : type == ZcDbGripOperations::kHotGrip ? L"GRIPHOT"
                                                                : L"GRIPHOVER";
    resbuf rb{};
    // If the variable cannot be read, the colour already in the traits stays.
    if (zcedGetVar(var, &rb) == RTNORM) traits.setColor(static_cast<std::uint16_t>(rb.resval.rint));
    const ZcGePoint3d P = pGripData->gripPoint();
    // The circle has no vertex list, so it is drawn directly, first filled and then as an outline.
    // The outline has to come second or the fill would cover it.
    if (nGlyph == 1) {
        pWd->geometry().circle(P, 1.2 * dGripSize, ZcGeVector3d::kZAxis);
        traits.setColor(250);
        traits.setFillType(kZcGiFillNever);
        traits.setThickness(0);
        pWd->geometry().circle(P, 1.2 * dGripSize, ZcGeVector3d::kZAxis);
        return true;
    }
    const std::vector<ZcGePoint3d> v = tqobGripGlyphVertices(nGlyph, P, dGripSize, direction);
    if (v.empty()) return true;
    // A shell's face list starts each face with its vertex count, followed by the indices: four
    // vertices give {4, 0, 1, 2, 3}.
    std::vector<std::int32_t> faces = {static_cast<std::int32_t>(v.size())};
    for (std::size_t i = 0; i < v.size(); ++i) faces.push_back(static_cast<std::int32_t>(i));
    pWd->geometry().shell(static_cast<std::uint32_t>(v.size()), v.data(),
                          static_cast<std::uint32_t>(faces.size()), faces.data());
    traits.setColor(250);
    traits.setFillType(kZcGiFillNever);
    traits.setThickness(0);
    for (std::size_t i = 0; i < v.size(); ++i) {
        // The remainder joins the last vertex to the first, so a triangle gets the edges 0-1, 1-2
        // and 2-0.
        const ZcGePoint3d edge[2] = {v[i], v[(i + 1) % v.size()]};
        pWd->geometry().polyline(2, edge, nullptr, -1);
    }
    return true;
}

void tqobDrawMText(ZcGiWorldDraw* pWd, ZcDbMText* pMText) {
    if (!pWd || !pMText) return;
    // isA gives the exact class, so a class derived from the recorder would take the explosion
    // path below.
    if (pWd->isA() == TqGiWorldDraw::desc()) {
        pWd->geometry().draw(pMText);
        return;
    }
    ZcDbVoidPtrArray pieces;
    if (pMText->explode(pieces) != Zcad::eOk) {
        // Explosion hands its objects to the caller, so pieces delivered before a failure are
        // deleted too.
        for (void* p : pieces) delete static_cast<ZcRxObject*>(p);
        return;
    }
    const ZcGeVector3d direction = pMText->direction();
    ZcGiSubEntityTraits& traits = pWd->subEntityTraits();
    // The colours are saved because each piece may change them, and the caller goes on drawing
    // with the same traits.
    const std::uint16_t color = traits.color();
    const ZcCmColor trueColor = traits.trueColor();
    for (void* p : pieces) {
        auto* object = static_cast<ZcRxObject*>(p);
        if (auto* text = ZcDbText::cast(object)) {
            ZcGiTextStyle style;
            if (fromZcDbTextStyle(style, text->textStyle()) == Zcad::eOk) {
                // Each piece is a run of the multiline text: its own height,
                // width, slant and colour.
                style.setTextSize(text->height());
                style.setXScale(text->widthFactor());
                style.setObliquingAngle(text->oblique());
                const ZcCmColor own = text->color();
                if (own.isByColor())
                    traits.setTrueColor(own);
                else if (own.colorIndex() == pMText->colorIndex())
                    traits.setColor(color);
                else
                    traits.setColor(static_cast<std::uint16_t>(own.colorIndex()));
                const ZCHAR* typeface = nullptr;
                bool bold = false, italic = false;
                int charset = 0, pitchAndFamily = 0;
                if (style.font(typeface, bold, italic, charset, pitchAndFamily) == Zcad::eOk) {
                    // Copied first: setting the font replaces the text it points into.
                    const std::wstring face = typeface ? typeface : L"";
                    style.setFont(face.c_str(), bold, italic, charset, pitchAndFamily);
                    pWd->geometry().text(text->position(), text->normal(), direction,
                                         text->textString(), -1, false, style);
                }
            }
        }
        delete object;
    }
    // The index is restored first and the true colour last, so a context that had a true colour
    // ends with it in force.
    traits.setColor(color);
    if (trueColor.isByColor()) traits.setTrueColor(trueColor);
}
