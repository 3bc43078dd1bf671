// The host's entity geometry of a sample line: the line is its mirror
// polyline to the editor, so each question goes to that polyline with the
// same arguments and gets its answer.
#include "tqsectionobjects/tqdbsampleline.h"

// The read check guards the sample line, since the mirror is a plain member and is reached through
// its owner. The mirror's public methods are called from here on, even where the override has the
// "sub" prefix, so the host's usual entry into the polyline is kept.
bool TqDbSampleLine::isPlanar() const {
    assertReadEnabled();
    return m_mirror.isPlanar();
}

Zcad::ErrorStatus TqDbSampleLine::getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const {
    assertReadEnabled();
    return m_mirror.getPlane(plane, planarity);
}

Zcad::ErrorStatus TqDbSampleLine::subGetEcs(ZcGeMatrix3d& retVal) const {
    assertReadEnabled();
    return m_mirror.getEcs(retVal);
}

// The copy is made by the mirror, so ent receives a transformed polyline entity and not a sample
// line; station, name and sections do not travel with it. The line itself is const here and stays
// where it is.
Zcad::ErrorStatus TqDbSampleLine::subGetTransformedCopy(const ZcGeMatrix3d& xform,
                                                        ZcDbEntity*& ent) const {
    assertReadEnabled();
    return m_mirror.getTransformedCopy(xform, ent);
}

// Markers and subentity paths are both answered by the mirror, so a marker got from one of these
// two methods can be given to the other. Changing only one of them would break that pairing.
Zcad::ErrorStatus TqDbSampleLine::subGetGsMarkersAtSubentPath(
    const ZcDbFullSubentPath& subPath, ZcArray<ZcGsMarker>& gsMarkers) const {
    assertReadEnabled();
    return m_mirror.getGsMarkersAtSubentPath(subPath, gsMarkers);
}

Zcad::ErrorStatus TqDbSampleLine::subGetSubentPathsAtGsMarker(
    ZcDb::SubentType type, ZcGsMarker gsMark, const ZcGePoint3d& pickPoint,
    const ZcGeMatrix3d& viewXform, int& numPaths, ZcDbFullSubentPath*& subentPaths, int numInserts,
    ZcDbObjectId* entAndInsertStack) const {
    assertReadEnabled();
    return m_mirror.getSubentPathsAtGsMarker(type, gsMark, pickPoint, viewXform, numPaths,
                                             subentPaths, numInserts, entAndInsertStack);
}

// The entity returned is a piece of the mirror, such as an edge, and tells nothing about the
// sample line it came from.
ZcDbEntity* TqDbSampleLine::subSubentPtr(const ZcDbFullSubentPath& id) const {
    assertReadEnabled();
    return m_mirror.subentPtr(id);
}

// The mirror takes the place of this line as the first operand, so thisGsMarker is read as one of
// the mirror's markers while otherGsMarker still belongs to ent.
Zcad::ErrorStatus TqDbSampleLine::subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                                   ZcGePoint3dArray& points,
                                                   ZcGsMarker thisGsMarker,
                                                   ZcGsMarker otherGsMarker) const {
    assertReadEnabled();
    return m_mirror.intersectWith(ent, intType, points, thisGsMarker, otherGsMarker);
}

Zcad::ErrorStatus TqDbSampleLine::subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                                   const ZcGePlane& projPlane,
                                                   ZcGePoint3dArray& points,
                                                   ZcGsMarker thisGsMarker,
                                                   ZcGsMarker otherGsMarker) const {
    assertReadEnabled();
    return m_mirror.intersectWith(ent, intType, projPlane, points, thisGsMarker, otherGsMarker);
}

// Both bounding box forms use the same substitution as subIntersectWith(), so the box that is
// tested is the one the mirror has.
Zcad::ErrorStatus TqDbSampleLine::subBoundingBoxIntersectWith(const ZcDbEntity* ent,
                                                              ZcDb::Intersect intType,
                                                              ZcGePoint3dArray& points,
                                                              ZcGsMarker thisGsMarker,
                                                              ZcGsMarker otherGsMarker) const {
    assertReadEnabled();
    return m_mirror.boundingBoxIntersectWith(ent, intType, points, thisGsMarker, otherGsMarker);
}

Zcad::ErrorStatus TqDbSampleLine::subBoundingBoxIntersectWith(
    const ZcDbEntity* ent, ZcDb::Intersect intType, const ZcGePlane& projPlane,
    ZcGePoint3dArray& points, ZcGsMarker thisGsMarker, ZcGsMarker otherGsMarker) const {
    assertReadEnabled();
    return m_mirror.boundingBoxIntersectWith(ent, intType, projPlane, points, thisGsMarker,
                                             otherGsMarker);
}
