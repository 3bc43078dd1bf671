#pragma once
// The plan street of a site plan: a centre line of street vertices with
// named offsets on both sides (axis, carriageway, pavement, lawn...), a
// colour per offset, four corner radii where the street meets others, and
// the link fields through which its start and end join adjoining streets.
// Offset lines are never stored: they are computed from these fields.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "tqobjects/tqdbcurve.h"
#include "tqsiteplanobjects/tqcvstampedoutline.h"
#include "tqsiteplanobjects/tqcvstreetvertexowner.h"
#include "tqsiteplanobjects/tqcvunmadecorner.h"
#include "tqsiteplanobjects/tqgpdata.h"
#include "tqsiteplanobjects/tqrsstreetvertex.h"
#include "wincore/cstring.h"
#include "afx/cstringarray.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbenums.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector2d.h"

class ZcDbPolyline;
class ZcGeMatrix3d;
class ZcGiWorldDraw;
namespace tqcvstreet {
class StreetPieces;
struct AxisPieces;
struct OffsetPieces;
struct OffsetLine;
struct LineVertex;
struct DrawnLandings;
struct OffsetLandings;
struct ArcLandings;
struct SplitPiece;
}  // namespace tqcvstreet

class TqDbStreet : public TqDbCurve, public TqCvStreetVertexOwner {
public:
    TQBS_DECLARE_RX_CLASS(TqDbStreet);

    static constexpr std::uint32_t kCurrentVersionNumber = 4;

    // How an end of the street meets a street: not at all, on itself, or on
    // another street. Held in one byte.
    enum JoinCondition : std::uint8_t {
        kJoinFree = 0,
        kJoinSelf = 1,
        kJoinOther = 2,
    };

    TqDbStreet();
    // A copy takes the layer, the offsets, clones of the vertex records,
    // the junction points and joins, colours, continuations and radii of
    // the other street; not its links to other streets (the ids met, the
    // adjoining list, the directions, the last junction).
    TqDbStreet(const TqDbStreet& other);
    TqDbStreet& operator=(const TqDbStreet& other);
    ~TqDbStreet() override;

    // Host copy: a new street copy-constructed from this one.
    ZcRxObject* clone() const override;
    // Takes the other street's real vertices, every one (each clone checked
    // as it is appended; from one the check refuses, at a corner an older
    // build filed that cannot be made, the rest come as the other holds
    // them), colours of the offsets the street has, radii and vertex
    // markers; not names, joins, ids or junction lists. The street's own
    // vertex records are deleted first.
    void CopyFromStreet(const TqDbStreet& other);

    // ---- Vertex edits, each checked against the outline: a change that
    // leaves an offset that cannot be computed or a corner that cannot be
    // made is refused (0) and undone, the joins it cleared set again. The
    // street takes over an accepted record; a refused one, and the record a
    // replacement puts out, are the caller's.
    int addVertexAt(int index, TqRsStreetVertex* vertex);
    int addVertexStart(TqRsStreetVertex* vertex);
    // An accepted vertex also sets the end points of every offset.
    int appendVertex(TqRsStreetVertex* vertex);
    int setVertexAt(int index, TqRsStreetVertex* vertex);
    // Nothing with fewer than 2 vertices. Refused like an insertion (the
    // vertex stays, refusedCorner says why); else the end points are those
    // of the outline without it.
    void removeVertexAt(int index);
    // The junctions of every offset are looked for again afterwards.
    // Refused like removeVertexAt, the joins kept.
    void removeFirstVertex();
    void removeLastVertex();

    // The area of offset band k (between its left and right lines and the
    // pieces closing it at both ends); 0 for k outside 1 .. offsets - 1 or
    // fewer than 2 vertices, -1 when a piece cannot be made.
    double area(int k) const;
    // The axis or offset line nearest to the point (measured across Z) and
    // its distance; the caller owns the line.
    double getClosestPLineTo(const ZcGePoint3d& point, ZcDbPolyline*& out) const;

    // Moves the vertices (kept at elevation 0) and looks for the junctions
    // again; the streets around are queued for refreshing. A transformation
    // that leaves a corner that cannot be made, of a street whose corners
    // all could be, is refused with eInvalidInput: the street stays as it
    // was and refusedCorner says why.
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    // The host's listing and the area of every offset band.
    void subList() const override;
    // What the street draws, as host entities the caller owns.
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entities) const override;
    // The offset lines under their selection markers (left k: k + 1, right
    // k: offsets + k) and the axis under marker 1; false without vertices or
    // when a piece cannot be computed.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    void subViewportDraw(ZcGiViewportDraw* draw) override;
    void subDragStatus(ZcDb::DragStat status) override;
    bool model2d(ZcDbVoidPtrArray& entities) const override;
    bool model3d(ZcDbVoidPtrArray& entities) const override;

    // ---- Grips
    using TqDbCurve::subGetGripPoints;
    using TqDbCurve::subMoveGripPointsAt;
    // Per drawn vertex: the corner arc's start, end and middle (rounded
    // vertices), the vertex, the middle of the leg ending there, and the
    // width grips of its offsets (right then left per offset).
    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double curViewUnitSize,
                                       int gripSize, const ZcGeVector3d& curViewDir,
                                       int bitflags) const override;
    // Applies the grips' moves; when the outline cannot be computed or a
    // corner made, what they changed goes back (points, radii, widths, the
    // joins and continuations), else the junctions are looked for again.
    // Nothing while a street is being created.
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                          const ZcGeVector3d& offset, int bitflags) override;
    // Status 1 (grips to be deleted) frees the grip data.
    void subGripStatus(ZcDb::GripStat status) override;
    // A host grip carrying the data (kept by the street) and the routines.
    ZcDbGripData* grip_create(const ZcGePoint3d& point, TqGpData* data,
                              GripWorldDrawPtr glyph) const;
    int numGripData() const;
    // Dynamic dimensions of a grip: leg lengths, the corner radius and the
    // offset width (the last two editable).
    static void hoverDimensionCbackFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                        double dimScale, ZcDbDimDataPtrArray& dims);
    static void hotGripDimensionCbackFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                          double dimScale, ZcDbDimDataPtrArray& dims);
    static void gripDimensionCbackFuncGuts(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                           double dimScale, ZcDbDimDataPtrArray& dims, bool hot);
    // A typed width (the band's own) or radius; its magnitude is taken. A
    // value that leaves a corner that cannot be made, in a street whose
    // corners all could be, is not taken (refusedCorner says why).
    static ZcGeVector3d dim_setDimValueFunc(ZcDbDimData* data, ZcDbEntity* entity, double value,
                                            const ZcGeVector3d& offset);
    static void dim_changeText(const TqDbStreet* street, TqGpData* grip);

    // Named offsets; an index takes its magnitude and names compare without
    // regard to case.
    void setOffsetNames(const CStringArray& names);
    // Name i; the last name past the end; empty without names.
    CString getNameOffset(int index) const;
    void setNameOffsetAt(int index, const CString& name);
    void removeNameOffsetAt(int index);
    void removeNameOffsetAll();
    // The first index of the name; the last index when it is not there, -1
    // without names.
    int getIndexOffsetByName(const CString& name) const;
    int hasName(const CString& name) const;
    int numNameOffsets() const;
    // The offsets of adjoining streets each offset continues into.
    void setNameOffsetCoupling(const CStringArray& names);
    CString getNameOffsetCoupling(int index) const;
    void setNameOffsetCouplingAt(int index, const CString& name);
    int hasNameCoupling(const CString& name) const;
    int getIndexNeedOffsetByName(const CString& name) const;
    int numNameOffsetCouplings() const;

    // Offset colours. Outside 0 .. count - 1 the getters answer the default
    // colour and the setter does nothing.
    void addBorderColor(const ZcCmColor& color);
    ZcCmColor getBorderColor(int index) const;
    ZcCmColor getOffsetColorAt(int index) const;
    void setOffsetColorAt(int index, const ZcCmColor& color);
    // -1 outside the list.
    int getColorIndexOffset(int index) const;
    // The last colour past the end.
    ZcCmColor getAcColorOffset(int index) const;
    int numOffsetColors() const;

    double getLeftStartRadius() const;
    void setLeftStartRadius(double radius);
    double getRightStartRadius() const;
    void setRightStartRadius(double radius);
    double getLeftEndRadius() const;
    void setLeftEndRadius(double radius);
    double getRightEndRadius() const;
    void setRightEndRadius(double radius);

    ZcDbObjectId getStartId() const;
    void setStartId(const ZcDbObjectId& id);
    ZcDbObjectId getEndId() const;
    void setEndId(const ZcDbObjectId& id);
    // The setters keep the low byte of their argument.
    JoinCondition getStartJoin() const;
    void setStartJoin(int join);
    JoinCondition getEndJoin() const;
    void setEndJoin(int join);
    int getStartDirection() const;
    int getEndDirection() const;

    // Entry i of the junction lists; the last entry past the end; -1 (an
    // origin point) for an empty list or a negative index.
    int getLeftEndVertex(int index) const;
    int getRightEndVertex(int index) const;
    int getLeftStartVertex(int index) const;
    int getRightStartVertex(int index) const;
    ZcGePoint2d getLeftEnd(int index) const;
    ZcGePoint2d getRightEnd(int index) const;
    ZcGePoint2d getLeftStart(int index) const;
    ZcGePoint2d getRightStart(int index) const;

    bool getStartContinued() const;
    bool getEndContinued() const;
    ZcDbObjectId getStartContinuationId() const;
    ZcDbObjectId getEndContinuationId() const;
    ZcGePoint3d getStartContinuationPoint() const;
    ZcGePoint3d getEndContinuationPoint() const;
    ZcDbObjectId getLastJunctionId() const;

    // Any non-zero value shows the vertex markers.
    void setShowVertex(int show);
    int getShowVertex() const;

    // The record at the magnitude of the index, owned by the street; null
    // past the end. A record changed in place tells the street.
    const TqRsStreetVertex* getVertexAt(int index) const;
    TqRsStreetVertex* getVertexAt(int index);
    // What the street's records tell it (see TqCvStreetVertexOwner); a
    // plan street's records keep their own widths.
    void vertexChanged() override;
    void vertexDisowned() override;
    const TqRsStreetSection* vertexSections() const override { return nullptr; }
    // Goes up with every change of what the street's outline is computed
    // from: the vertices and their records, the joins, the streets met and
    // the continued ends, the junction radii, the offsets' names and
    // couplings and the junction results. What is worked out from the
    // outline is kept until it moves; no query moves it, and neither does
    // another street joining this one (the list of joining streets, the
    // colours and the vertex markers are drawn, never walked).
    std::uint64_t outlineChanges() const { return m_f.changes(); }
    // The vertices of the street itself: the borrowed end vertex of a
    // continued end is not one.
    int numVerts() const;

    // Asks the host to regenerate the streets the start and the end lie on.
    void redrawVerges() const;

    // ---- Links to adjoining streets
    // Appends without looking for the id first; 1.
    int appendSoftPtrIdStreets(const ZcDbSoftPointerId& id);
    // The first entry of the id, -1 when there is none.
    int findSoftPtrIdStreets(const ZcDbSoftPointerId& id) const;
    // Removes every entry of the id.
    void removeSoftPtrIdStreets(const ZcDbSoftPointerId& id);
    // 0 outside the list, else removes the entry and answers 1.
    int deleteSoftPtrIdStreets(int index);
    void removeIdAt(int index);
    int numSoftPtrIdStreets() const;
    ZcDbObjectId getSoftPtrIdStreetAt(int index) const;
    // Asks the host to regenerate every adjoining street.
    void updateAdjoiningStreets() const;
    // Queues for refreshing the streets this one lies on and those whose
    // start or end lies on it, and raises the document's need-to-update flag.
    void redrawAdjoiningStreets() const;

    // ---- Corner arcs and drawing
    // The arc of the radius tangent to both legs of the corner at p2; false
    // (the arc unchanged) when the radius does not fit between the legs.
    bool localInscribeArcByRadius(ZcGePoint3d p1, ZcGePoint3d p2, ZcGePoint3d p3, double radius,
                                  ZcGeCircArc2d& arc) const;
    // The tangent at the arc's start, pointing along the arc.
    static ZcGeVector2d getStartDirectionOfArc(const ZcGeCircArc2d& arc);
    // The fillet of the radius from the segment to the arc: 1 when one on
    // the preferred side was found; `result` may hold a fallback otherwise.
    static int filletTC(const ZcGeLineSeg2d& segment, const ZcGeCircArc2d& arc,
                        const ZcGeVector2d& preferred, double radius, ZcGeCircArc2d& result,
                        int unused = 0);
    // The choice among candidate fillets that filletTC makes; the candidates
    // are left to the caller.
    static int pickFilletTC(const ZcGeLineSeg2d& segment, const ZcGeCircArc2d& arc,
                            const ZcGeVector2d& preferred,
                            const std::vector<ZcGeCircArc2d>& candidates, ZcGeCircArc2d& result);
    // Draw with the linetype (a null one draws "Continuous"), scale and
    // lineweight, and give the context its traits back.
    void localDrawLine(ZcGePoint3d start, ZcGePoint3d end, ZcGiWorldDraw* draw,
                       ZcDb::LineWeight weight, ZcDbObjectId lineType, double scale) const;
    void localDrawArc(ZcGePoint3d start, ZcGePoint3d middle, ZcGePoint3d end, ZcGiWorldDraw* draw,
                      ZcDb::LineWeight weight, ZcDbObjectId lineType, double scale) const;
    // Each segment as a line or an arc; a segment of bulge 10000 or more is
    // not drawn.
    void localDrawPline(const ZcDbPolyline* polyline, ZcGiWorldDraw* draw, ZcDb::LineWeight weight,
                        ZcDbObjectId lineType, double scale) const;

    // ---- The outline
    // One piece of the offset line on a side, ending at the vertex (see the
    // source); 1 on success. The running point carries from piece to piece.
    int localCalcStreet(int& vertexIndex, ZcGePoint3d& running, int offset, int& side,
                        ZcGiWorldDraw* draw, ZcGeLineSeg2d* line, ZcGeCircArc2d* arc) const;
    int calcStreet(int vertexIndex, ZcGePoint3d& running, int offset, int side, ZcGiWorldDraw* draw,
                   ZcGeLineSeg2d* line, ZcGeCircArc2d* arc) const;

    // ---- Corners the outline cannot make
    // How a corner is judged, and the reason told (see the header); the 3D
    // street judges its corners alike.
    using UnmadeCorner = TqCvUnmadeCorner;
    static constexpr double kFoldWidths = TqCvUnmadeCorner::kFoldWidths;
    // The first corner, junctions included, at which the outline cannot be
    // made, walked as the drawing walks it (a borrowed end vertex is where
    // the walk stops); kUnmade at vertex 0 when the axis cannot be made.
    UnmadeCorner unmadeCorner() const;
    // Why the street refused the last vertex edit or grip move it refused
    // (kMade when none was refused since it was made).
    const UnmadeCorner& refusedCorner() const { return m_refused; }

    // ---- Queries
    // The offsets, the axis included: those of the first vertex.
    int getWidthNum() const;
    int GetClosestVertex(const ZcGePoint2d& point) const;
    // The distance to the axis from the segment given on; -1 when there is
    // nothing to measure, 0 when a corner arc cannot be fitted.
    double distanceTo(const ZcGePoint2d& point, int& segment) const;
    // The plan box of everything distanceTo measures: the vertices and the
    // whole circle of each corner arc, whose radius takes in the outermost
    // left width; false when an arc cannot be fitted (then the distance is
    // 0 from anywhere) or there is nothing to measure.
    bool axisPlanBox(ZcGePoint2d& low, ZcGePoint2d& high) const;
    double distanceTo(const ZcGePoint2d& point) const;
    // The straight offset piece ending at the vertex the axis point lies
    // before; 0 for a point off the axis or a piece that cannot be made.
    int getOffsetLineTo(const ZcGePoint2d& point, int offset, ZcGeLineSeg2d& line, int side) const;
    // The distance to the offset line from the lowest segment accepted; -1
    // when nothing was measured, 1e20 when a piece cannot be made.
    double distanceToOffset(const ZcGePoint2d& point, int side, int offset, int& segment) const;
    double distanceToOffset(const ZcGePoint2d& point, int side, int offset) const;
    // Where an offset of a joining street meets an offset piece of this
    // street, with and without a corner arc (see the source).
    int closestArcOffsetTo(const ZcGeLineSeg2d& axisSegment, const ZcGePoint2d& junction,
                           const ZcGeLineSeg2d& offsetSegment, int joiningSide, double radius,
                           int offset, int& found, ZcGeLineSeg2d& piece, ZcGeCircArc2d& arc,
                           int side, int segmentCount) const;
    int closestOffsetTo(const ZcGePoint2d& junction, const ZcGeLineSeg2d& offsetSegment, int offset,
                        int& found, ZcGeLineSeg2d& piece, int side, int segmentCount) const;

    // ---- Junctions
    // The junction of the end (start) for the offset index with the street
    // it lies on, if any: the points where the left and right offset lines
    // land, the segments they land on, continuations where ends coincide,
    // and the registration with the street met. 0 for fewer than two
    // vertices or a failed walk of the street's own lines, else 1.
    int findIntersectionEnd(const ZcDbObjectId& id, int index);
    int findIntersectionStart(const ZcDbObjectId& id, int index);
    // The axis as a polyline with its corner arcs; the caller owns `out`.
    int CreateAxesPoly(ZcDbPolyline*& out) const;

    // ---- The lines as whole curves (the caller owns what comes out)
    // Offset line |index| on the side (+1 left) with its corner arcs and
    // the junction arc of a joined start; 0 with fewer than 2 vertices.
    int CreateOffsetPoly(ZcDbPolyline*& out, int index, int side) const;
    // The piece across offset band `index` at the start (end): the stretch
    // of the met street's offset line between the two landing points, or
    // the straight line between them; 0 when a street to be read does not
    // open.
    int CreateOffsetPolyStart(ZcDbPolyline*& out, int index) const;
    int CreateOffsetPolyEnd(ZcDbPolyline*& out, int index) const;

    // ---- Openings left where other streets join
    // The straight piece of the offset line ending at the vertex, from
    // start to end: 1 when it was drawn here (between the openings, or not
    // at all), 0 when the caller draws it whole. The flags come back 0 for
    // an end of the piece that lies inside an opening.
    int findIntersectionPoints(int vertex, int side, int index, int& startFree, int& endFree,
                               const ZcGePoint3d& start, const ZcGePoint3d& end,
                               ZcGiWorldDraw* draw) const;
    // Shortens the arc to the part before (keepEnd 0) or after the landing
    // points of the streets joining this offset; always 1.
    int trimArcByFindingIntersectionPoints(int index, ZcGeCircArc2d& arc, int keepEnd) const;

    // ---- The street as a host curve: the queries are answered on the axis
    // polyline, built for each call. Without an axis (fewer than two
    // vertices) a query reports success and leaves its outputs as they were.
    // Closed only when the end is continued onto its own start.
    bool isClosed() const override;
    bool isPeriodic() const override;
    bool isPlanar() const override;
    Zcad::ErrorStatus getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const override;
    Zcad::ErrorStatus getStartParam(double& param) const override;
    Zcad::ErrorStatus getEndParam(double& param) const override;
    // The first and last drawn vertices at elevation 0.
    Zcad::ErrorStatus getStartPoint(ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getEndPoint(ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getPointAtParam(double param, ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getParamAtPoint(const ZcGePoint3d& point, double& param) const override;
    Zcad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Zcad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Zcad::ErrorStatus getDistAtPoint(const ZcGePoint3d& point, double& dist) const override;
    Zcad::ErrorStatus getPointAtDist(double dist, ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getFirstDeriv(double param, ZcGeVector3d& deriv) const override;
    Zcad::ErrorStatus getFirstDeriv(const ZcGePoint3d& point, ZcGeVector3d& deriv) const override;
    Zcad::ErrorStatus getSecondDeriv(double param, ZcGeVector3d& deriv) const override;
    Zcad::ErrorStatus getSecondDeriv(const ZcGePoint3d& point, ZcGeVector3d& deriv) const override;
    Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& given, ZcGePoint3d& closest,
                                        bool extend = false) const override;
    Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& given, const ZcGeVector3d& direction,
                                        ZcGePoint3d& closest, bool extend = false) const override;
    Zcad::ErrorStatus getOrthoProjectedCurve(const ZcGePlane& plane,
                                             ZcDbCurve*& projected) const override;
    Zcad::ErrorStatus getProjectedCurve(const ZcGePlane& plane, const ZcGeVector3d& direction,
                                        ZcDbCurve*& projected) const override;
    Zcad::ErrorStatus getOffsetCurves(double distance, ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus getSpline(ZcDbSpline*& spline) const override;
    // The area inside offset line 1 on both sides.
    Zcad::ErrorStatus getArea(double& area) const override;
    // Pieces of the street (new streets the caller owns) with its radii,
    // layer, names, couplings and colours. The parameters are taken inside
    // the street, ascending and each once. Every vertex of the street is in
    // a piece: one that cannot take the corner after a cut point within the
    // corner's reach gives up the cut point. A street holding a corner that
    // cannot be made (filed so by an older build) is cut into pieces that
    // hold every vertex of theirs as it stands.
    Zcad::ErrorStatus getSplitCurves(const ZcGeDoubleArray& params,
                                     ZcDbVoidPtrArray& curves) const override;
    // The points in the order given, each turned into a parameter first.
    Zcad::ErrorStatus getSplitCurves(const ZcGePoint3dArray& points,
                                     ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus extend(double param) override;
    // Moves the first (last) vertex to a point off the axis on the straight
    // continuation of the end leg; the junctions are looked for again.
    Zcad::ErrorStatus extend(bool extendStart, const ZcGePoint3d& point) override;

    // Stations: distances along the axis from its start. -1 for a point
    // when there is no axis.
    double stationAtPoint(const ZcGePoint2d& point) const;
    // The origin when there is no axis or the station is off it.
    ZcGePoint2d pointAtStation(double station) const;
    // The vertex whose leg (vertex to vertex, corners not cut) reaches the
    // station, less one; 0 beyond the last vertex.
    int vertexIndexAtAtStation(double station) const;
    // Inserts the record at the station's point after that vertex (see
    // addVertexAt).
    int addVertexAtStation(TqRsStreetVertex* vertex, double station);

    // Snaps on the line under the marker (the axis or an offset line).
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker marker,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    // Crossings of the line under the marker, or without one of the axis
    // and every offset line (another plan street: the axes alone). Every
    // query raises the document's need-to-reload flag.
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                       ZcGePoint3dArray& points, ZcGsMarker thisMarker,
                                       ZcGsMarker otherMarker) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                       const ZcGePlane& plane, ZcGePoint3dArray& points,
                                       ZcGsMarker thisMarker,
                                       ZcGsMarker otherMarker) const override;
    // The extents of the axis alone.
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    Zcad::ErrorStatus subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& path,
                                                  ZcArray<ZcGsMarker>& markers) const override;
    ZcDbEntity* subSubentPtr(const ZcDbFullSubentPath& path) const override;
    // The street keeps to the plan: the matrix is left as it is.
    Zcad::ErrorStatus subGetEcs(ZcGeMatrix3d& matrix) const override;
    // Not made: eNotImplementedYet.
    Zcad::ErrorStatus subGetTransformedCopy(const ZcGeMatrix3d& xform,
                                            ZcDbEntity*& copy) const override;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // Versions 0 to 4. A newer version answers eMakeMeProxy; a record that
    // is short, damaged or holds an impossible count is refused with the
    // filer's error. Either way the street keeps its own fields.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

protected:
    // Joins the piece to the target where an end of each coincides, the
    // target's end tried first (see the source); the target is unchanged
    // when no ends coincide. Always 1.
    static int joinPoly(ZcDbPolyline*& target, const ZcDbPolyline* piece);
    // A street closed after a change tells the document's junction index
    // where it lies now.
    Zcad::ErrorStatus subClose() override;

    // A gap an offset piece leaves for a joining street, along the piece
    // from `from` to `to`; without `from` it begins before the piece,
    // without `to` it goes on past it.
    struct Opening {
        ZcGePoint2d from, to;
        std::int32_t hasFrom = 0, hasTo = 0;
    };
    // Draws the straight piece from `start` to `end` in plan (elevation 0)
    // without the openings, with the weight and no linetype; an open flag
    // set says the piece begins (ends) clear of the openings. 1, or 0 when
    // the end was clear and no opening was left to end at. The street's own
    // drawing cuts its pieces as polylines (localDrawPLineIntersected).
    int localDrawLineIntersected(std::vector<Opening> openings, int& startOpen, int& endOpen,
                                 ZcGePoint3d start, ZcGePoint3d end, ZcGiWorldDraw* draw,
                                 ZcDb::LineWeight weight) const;

private:
    enum class End { kStart, kEnd };
    // What the street keeps of one of its ends, the start or the end: the
    // street met there and how the end lies on it, the continuation through
    // it, the junction radii (left: side +1) and, per offset index, where
    // the offset's left and right lines land on the street met, the
    // segments of it they land on and the side the outline goes on with.
    // The record files these field by field in its own order, the two ends'
    // fields interleaved.
    struct EndState {
        ZcDbObjectId id;
        std::uint8_t join = kJoinFree;
        bool continued = false;
        ZcDbObjectId continuationId;
        ZcGePoint3d continuationPoint;
        double leftRadius = 0.0, rightRadius = 0.0;
        std::vector<ZcGePoint2d> leftPoints, rightPoints;
        std::vector<std::int32_t> leftVertices, rightVertices;
        std::int32_t direction = 0;
    };
    // What the outline is made from, as the street files it: changed only
    // through m_f.write(). Apart, with what is filed beside it, so that a
    // record is read whole before the street takes it.
    struct Fields {
        std::vector<std::unique_ptr<TqRsStreetVertex>> vertices;
        std::vector<CString> offsetNames, offsetCouplings;
        EndState start, end;
        ZcDbObjectId lastJunctionId;

        EndState& at(End which) { return which == End::kStart ? start : end; }
        const EndState& at(End which) const { return which == End::kStart ? start : end; }
    };
    // What is filed beside the outline: the streets joining this one (each
    // keeps its landing points itself), the colours and the vertex markers.
    struct Beside {
        std::vector<ZcDbObjectId> softPtrIdStreets;
        std::vector<ZcCmColor> offsetColors;
        bool showVertex = true;
    };

    Zcad::ErrorStatus readFields(ZcDbDwgFiler* filer, std::uint32_t version, Fields& read,
                                 Beside& beside);

    // The point of the vertex at the offset's width on the side, along the
    // normal (times the side).
    ZcGePoint3d offsetPoint(int vertex, const ZcGeVector2d& normal, int offset, int side) const;
    // A piece of the outline as localCalcStreet makes it; with `freeEnd`
    // the last piece is made as though the end were free.
    // With `judged`, a corner that cannot be made (UnmadeCorner) fails the
    // piece and says why there.
    int outlinePiece(int& vertexIndex, ZcGePoint3d& running, int offset, int& side,
                     ZcGiWorldDraw* draw, ZcGeLineSeg2d* line, ZcGeCircArc2d* arc, bool freeEnd,
                     UnmadeCorner* judged = nullptr) const;
    // The piece of an edit's check: calcStreet with its corner judged.
    int judgedPiece(int vertexIndex, ZcGePoint3d& running, int offset, int side) const;
    // Every offset on both sides at position p, the running points carried;
    // the reasons of its pieces that fail taken together (the farthest fold,
    // else the tightest arc).
    UnmadeCorner judgePosition(int p, std::vector<ZcGePoint3d>& left,
                               std::vector<ZcGePoint3d>& right) const;
    // An edit refused: why, for refusedCorner, from the street as it stands
    // refused (`position` where the check failed, when nothing finer is
    // found).
    void noteRefusal(int position);
    // The piece a junction search meets: the last one with the end free.
    int pieceWithFreeEnd(int vertexIndex, ZcGePoint3d& running, int offset, int side,
                         ZcGeLineSeg2d* line, ZcGeCircArc2d* arc) const;

    // 1 when the joining street at the entry lands around the vertex on
    // the side, at its end (atEnd 1) or start.
    int localIntersectCheck(int vertex, int side, int index, int entry, int atEnd) const;
    // The vertices lo .. hi that check takes; false when it takes none.
    bool intersectSpan(int side, int index, int entry, int atEnd, int& lo, int& hi) const;
    // What the passes over the joining streets find for one piece.
    struct PieceCut;
    void cutWalked(int vertex, int side, int index, PieceCut& cut) const;
    // The same from the landings gathered for the drawing under way; false
    // when there are none to use for this piece.
    bool cutGathered(int vertex, int side, int index, PieceCut& cut) const;
    // The landings of the drawing under way; null outside a drawing.
    bool landingsUsable() const;
    const tqcvstreet::OffsetLandings* pieceLandings(int side, int index) const;
    const tqcvstreet::ArcLandings* arcLandings(int index) const;
    // Draws the piece between the openings; always 1.
    int localDrawPLineIntersected(std::vector<Opening> openings, const ZcDbPolyline* piece,
                                  ZcGiWorldDraw* draw, ZcDb::LineWeight weight) const;

    int bandPiece(ZcDbPolyline*& out, int index, bool atStart) const;
    // Offset line i on side s as CreateOffsetPoly makes it: what the start
    // adds (and the running point the first piece starts from), then what
    // piece k adds.
    void offsetLineHead(int i, int s, ZcGePoint3d& ownStart,
                        std::vector<tqcvstreet::LineVertex>& into) const;
    void offsetLinePiece(int i, int s, int k, ZcGePoint3d& running,
                         std::vector<tqcvstreet::LineVertex>& into) const;
    // The line kept for the band pieces of the streets joining this one;
    // null when nothing is kept.
    const tqcvstreet::OffsetLine* keptOffsetLine(int i, int s) const;
    // The stretch of the kept line between the two points, as a band piece
    // cuts it from the whole line.
    ZcDbPolyline* stretchOf(const tqcvstreet::OffsetLine& kept, int i, const ZcGePoint2d& first,
                            const ZcGePoint2d& second) const;

    // Every offset on both sides computed over the vertex positions
    // first .. last, the running points carried; their last values are the
    // end points. With `judged` every corner must be one that can be made
    // (false at the first that cannot, noted for refusedCorner).
    bool outlineCheck(int first, int last, std::vector<ZcGePoint3d>* leftEnds,
                      std::vector<ZcGePoint3d>* rightEnds, bool judged = true);
    void storeEndPoints(const std::vector<ZcGePoint3d>& leftEnds,
                        const std::vector<ZcGePoint3d>& rightEnds);
    // The record appended as a copy of a street holds it, unjudged: the
    // end freed, the junction lists sized by the first. The end points of
    // the vertices so held come after the last (storeHeldEndPoints), when
    // the outline can be computed.
    void holdVertex(TqRsStreetVertex* vertex);
    void storeHeldEndPoints();
    // A split makes its pieces through these.
    friend struct tqcvstreet::SplitPiece;
    // Removes the first or the last record, put back (false) when the
    // outline left has a corner that cannot be made.
    bool removedEnd(int index);
    // Every corner can be made, the ends judged free as an insertion judges
    // them (the joins are left as they were); noted for refusedCorner when
    // one cannot.
    bool cornersMadeWithEndsFree();
    // The joins an edit clears, put back when it is refused.
    struct KeptJoins {
        std::uint8_t start = kJoinFree, end = kJoinFree;
    };
    KeptJoins keptJoins() const;
    void putBack(const KeptJoins& joins);
    // The eight junction lists sized for the offsets, entries 0.
    void sizeJunctionLists(int widths);
    void redoJunctions();

    // The search of findIntersectionStart or findIntersectionEnd, run in
    // its steps by the search object of the sources for the end it works on.
    int searchJunction(End which, const ZcDbObjectId& id, int index);
    class JunctionSearch;
    // Whether the street joins the street `met`: its end lies on it, or its
    // start is joined to it. A street met draws no opening for one that
    // does not.
    bool joins(const ZcDbObjectId& met) const;
    // After a search of the street `id`: each street met before it or by it
    // (`met`) that the street no longer joins takes it out of its list of
    // joining streets, open for write (the change recorded for undo).
    void leaveStreetsNotJoined(const ZcDbObjectId& id, std::initializer_list<ZcDbObjectId> met);

    // The junction arcs of a joined start and end (outline pieces at vertex
    // 0 and at the last vertex).
    int startJunction(int& vertexIndex, ZcGePoint3d& running, int offset, int side, int& resultSide,
                      ZcGiWorldDraw* draw, ZcGeCircArc2d* arc, const ZcGePoint3d& firstEnd) const;
    int endJunction(int& vertexIndex, ZcGePoint3d& running, int offset, int side, int& resultSide,
                    ZcGiWorldDraw* draw, ZcGeLineSeg2d* line, ZcGeCircArc2d* arc,
                    const ZcGePoint3d& from, const ZcGePoint3d& end) const;

    TqCvStampedOutline<Fields> m_f{*this};
    Beside m_beside;
    // The pieces the queries walk, kept for the street as it is (see
    // tqcvstreetpieces.h); null when nothing is kept.
    mutable std::unique_ptr<tqcvstreet::StreetPieces> m_pieces;
    tqcvstreet::StreetPieces* keptPieces() const;
    const tqcvstreet::AxisPieces* axisPieces() const;
    std::unique_ptr<tqcvstreet::AxisPieces> walkAxisPieces() const;
    // Offset `offset` (its sign kept: it says where an arc leaves the
    // running point) on the side, every piece with the end free.
    const tqcvstreet::OffsetPieces* offsetPieces(int offset, int side) const;
    // The plain walks the kept pieces stand for.
    double distanceToAxisWalked(const ZcGePoint2d& point, int& segment, int first) const;
    double distanceToOffsetWalked(const ZcGePoint2d& point, int side, int offset,
                                  int& segment) const;
    // The grip data handed to the host; not filed, not copied.
    mutable std::vector<std::unique_ptr<TqGpData>> m_gripDataList;
    // Why the last refused edit was refused; not filed, not copied.
    UnmadeCorner m_refused;
    // What the drawing under way gathered of the streets joining this one
    // (see tqcvstreetlandings.h); null outside a drawing. Not filed, not
    // copied.
    mutable std::unique_ptr<tqcvstreet::DrawnLandings> m_drawn;
};
