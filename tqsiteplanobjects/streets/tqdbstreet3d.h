#pragma once
// The street modelled with cross sections: the centre line of street
// vertices and the junction fields of the plan street, plus an embedded set
// of named cross sections. A vertex that names a section takes its band
// widths, slopes and colours from it, and the junction point lists hold 3D
// points. The 3D street has no offset names, no couplings and no corner
// radii.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "tqobjects/tqdbcurve.h"
#include "tqsiteplanobjects/tqcvstampedoutline.h"
#include "tqsiteplanobjects/tqcvstreetvertexowner.h"
#include "tqsiteplanobjects/tqcvunmadecorner.h"
#include "tqsiteplanobjects/tqgpdata.h"
#include "tqsiteplanobjects/tqrsstreetsection.h"
#include "tqsiteplanobjects/tqrsstreetvertex.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector2d.h"

class TqDb3dPolyline;
class ZcDbLine;
class ZcDbPolyline;
class ZcGeMatrix3d;
class ZcGeCircArc3d;
class ZcGiWorldDraw;
namespace tqcvstreet {
struct SplitPiece;
}  // namespace tqcvstreet

class TqDbStreet3D : public TqDbCurve, public TqCvStreetVertexOwner {
public:
    TQBS_DECLARE_RX_CLASS(TqDbStreet3D);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    // The size of a filed colour block.
    static constexpr std::size_t kColorBlockBytes = 40;

    // How an end of the street meets a street; held in one byte.
    enum JoinCondition : std::uint8_t {
        kJoinFree = 0,
        kJoinSelf = 1,
        kJoinOther = 2,
    };

    TqDbStreet3D();
    TqDbStreet3D(const TqDbStreet3D&) = delete;
    TqDbStreet3D& operator=(const TqDbStreet3D&) = delete;
    ~TqDbStreet3D() override;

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

    // Entry i of the junction lists; the last entry past the end; -1 for an
    // empty list or a negative index.
    int getLeftEndVertex(int index) const;
    int getRightEndVertex(int index) const;
    int getLeftStartVertex(int index) const;
    int getRightStartVertex(int index) const;
    // The junction points (3D); the origin outside the list.
    ZcGePoint3d getLeftEnd(int index) const;
    ZcGePoint3d getRightEnd(int index) const;
    ZcGePoint3d getLeftStart(int index) const;
    ZcGePoint3d getRightStart(int index) const;
    int numJunctionEntries() const;
    int getAddedWidthCount() const;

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

    // Offset colours. Outside 0 .. count - 1 the getter answers the default
    // colour and the setter does nothing.
    void addBorderColor(const ZcCmColor& color);
    ZcCmColor getOffsetColorAt(int index) const;
    void setOffsetColorAt(int index, const ZcCmColor& color);
    int numOffsetColors() const;

    // The record at the magnitude of the index, owned by the street; null
    // past the end. A record changed in place tells the street.
    const TqRsStreetVertex* getVertexAt(int index) const;
    TqRsStreetVertex* getVertexAt(int index);
    // What the street's records tell it (see TqCvStreetVertexOwner). The
    // records of a street of exactly this class take their bands from its
    // sections; a class derived from it keeps them in its records.
    void vertexChanged() override;
    void vertexDisowned() override;
    const TqRsStreetSection* vertexSections() const override;
    // Goes up with every change of what the street's outline is computed
    // from: the vertices and their records, the cross sections and the
    // added widths, the joins, the streets met, the continued ends and the
    // junction results. What is worked out from the outline is kept until
    // it moves; no query moves it, and neither does another street joining
    // this one (the list of joining streets, the colours and the vertex
    // markers are drawn, never walked).
    std::uint64_t outlineChanges() const { return m_f.changes(); }
    // The vertices of the street itself: the borrowed end vertex of a
    // continued end is not one.
    int numVerts() const;
    // Takes the record over as the last vertex; its owner becomes the street.
    // Not checked: for records the street builds itself.
    void appendVertex(std::unique_ptr<TqRsStreetVertex> vertex);
    // Appends the record checked against the outline (the owner is left as
    // the caller set it): 1 and the end points of every offset stored, or 0
    // with the record left to the caller. The first record sizes the
    // junction lists.
    int appendVertex(TqRsStreetVertex* vertex);

    // Vertex edits, each checked against the outline (see the source): a
    // change that leaves an offset that cannot be computed, or a corner
    // that cannot be made (judged as the plan street judges its own), is
    // refused (0) and undone. The street takes over an accepted record; a
    // refused one, and the record a replacement puts out, are the caller's.
    int addVertexAt(int index, TqRsStreetVertex* vertex);
    int addVertexStart(TqRsStreetVertex* vertex);
    int setVertexAt(int index, TqRsStreetVertex* vertex);
    // Nothing with fewer than 2 vertices; the end points are kept when the
    // outline remains computable. A removal that leaves a corner that
    // cannot be made, where the street had none, is refused: the street
    // stays as it was, joins included.
    void removeVertexAt(int index);
    // The junctions of every offset are looked for again afterwards.
    void removeFirstVertex();
    void removeLastVertex();

    // ---- Corners the outline cannot make, told as the plan street tells
    // them (see tqcvunmadecorner.h).
    using UnmadeCorner = TqCvUnmadeCorner;
    static constexpr double kFoldWidths = TqCvUnmadeCorner::kFoldWidths;
    // The first corner at which the outline cannot be made, walked as the
    // drawing walks it (a borrowed end vertex is where the walk stops).
    UnmadeCorner unmadeCorner() const;

    // A new street with this one's layer, sections, vertices (clones owned
    // by it), end points of the offsets, continuations and added widths;
    // not its ids, joins, adjoining list, colours or directions.
    ZcRxObject* clone() const override;

    // Asks the host to regenerate the streets the start and the end lie on.
    void redrawVerges() const;
    // Queues for refreshing the streets this one lies on and those whose
    // start or end lies on it, and raises the document's need-to-update flag.
    void redrawAdjoiningStreets() const;

    // The area between offset line k on the side and the axis; 0 with fewer
    // than 2 vertices or when a line cannot be made.
    double area(int k, int side) const;
    // The axis or offset line nearest to the point (measured across Z) and
    // its distance; the caller owns the line.
    double getClosestPLineTo(const ZcGePoint3d& point, ZcDbPolyline*& out) const;
    // Moves the vertices (kept at elevation 0) and looks for the junctions
    // again; the streets around are queued for refreshing. A transformation
    // that leaves a corner that cannot be made (a scale shortens the legs,
    // the radii stay), where the street had none, is refused with
    // eInvalidInput and changes nothing.
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    // The host's listing and the area of every offset (both sides).
    void subList() const override;
    // The 3D axis and offset lines in the band colours of vertex 0; the
    // caller owns them. Status 40 (eNotThatKindOfClass, as the host
    // knows it) when a line cannot be made; those made stay appended.
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entities) const override;
    // The offset lines in their band colours and the axis with elevations;
    // a street outside a database draws only the pieces at vertex 0 and the
    // axis. False with fewer than 2 vertices or when a piece cannot be
    // computed.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    void subViewportDraw(ZcGiViewportDraw* draw) override;
    void subDragStatus(ZcDb::DragStat status) override;
    bool model2d(ZcDbVoidPtrArray& entities) const override;
    bool model3d(ZcDbVoidPtrArray& entities) const override;

    // A copy of the cross sections with an empty file path.
    TqRsStreetSection getSection() const;
    // Takes the sections and the owner of the argument; the own file path
    // stays.
    void setSection(const TqRsStreetSection& sections);
    // The embedded sections themselves, for the street's vertices.
    const TqRsStreetSection& sections() const { return m_f->streetSections; }

    // Sets the junction lists of the end (start): points and vertex indexes
    // per offset. Used by the junction computation and by tests.
    void setEndJunction(const std::vector<ZcGePoint3d>& left,
                        const std::vector<std::int32_t>& leftV,
                        const std::vector<ZcGePoint3d>& right,
                        const std::vector<std::int32_t>& rightV);
    void setStartJunction(const std::vector<ZcGePoint3d>& left,
                          const std::vector<std::int32_t>& leftV,
                          const std::vector<ZcGePoint3d>& right,
                          const std::vector<std::int32_t>& rightV);

    // Appends a copy of the last entry to each of the eight junction lists,
    // n times; nothing when a list is empty.
    void AddWidth(int n);
    // Removes what AddWidth appended.
    void ClearAddedWidth();

    // ---- Junctions
    // Where the start lies on another 3D street or on the street itself
    // (`id` is the street's own id): the landing points of offset `index`
    // are kept and the street met lists this one; offset 1 first undoes an
    // earlier continuation. 0 when the street is too short or its own start
    // points cannot be made; else 1, joined or not. A listed street that
    // does not open (undone, erased) is passed over.
    int findIntersectionStart(const ZcDbObjectId& id, int index);
    // The same for the end; the end points of the street itself are kept
    // in the plan until a street is met.
    int findIntersectionEnd(const ZcDbObjectId& id, int index);
    // The entry of the street in the list of adjoining streets; -1 when
    // absent.
    int findSoftPtrIdStreets(const ZcDbObjectId& id) const;
    int numSoftPtrIdStreets() const;

    // ---- Openings left where other 3D streets join
    // The piece of offset `index` on the side ending at `vertex`, from
    // `start` to `end`, against the streets that start or end on it: the
    // free flags tell whether its ends are drawn; 1 when an opening was
    // found, an end replaced or the piece is hidden whole. With a drawing
    // context the piece is drawn without the openings.
    int findIntersectionPoints(int vertex, int side, int index, int& startFree, int& endFree,
                               const ZcGePoint3d& start, const ZcGePoint3d& end,
                               ZcGiWorldDraw* draw) const;

    // ---- The outline
    // One piece of the offset line on a side, ending at the vertex, with
    // the elevations the cross slopes of the bands give (see the source); 1
    // on success. The running point carries from piece to piece, with its
    // elevation. A call that makes no arc leaves `arc` as it was.
    int localCalcStreet(int& vertexIndex, ZcGePoint3d& running, int offset, int& side,
                        ZcGiWorldDraw* draw, ZcGeLineSeg3d* line, ZcGeCircArc3d* arc) const;
    int calcStreet(int vertexIndex, ZcGePoint3d& running, int offset, int side, ZcGiWorldDraw* draw,
                   ZcGeLineSeg3d* line, ZcGeCircArc3d* arc) const;
    // The piece of an edit's check: calcStreet with its corner judged, why
    // it fails told in `why` where given.
    int judgedPiece(int vertexIndex, ZcGePoint3d& running, int offset, int side,
                    UnmadeCorner* why = nullptr) const;
    // Draw with the named linetype; the context keeps the traits set here.
    // The number is not used.
    void localDrawLine(ZcGePoint3d start, ZcGePoint3d end, ZcGiWorldDraw* draw, double unused,
                       const wchar_t* lineTypeName) const;
    void localDrawArc(ZcGePoint3d start, ZcGePoint3d middle, ZcGePoint3d end, ZcGiWorldDraw* draw,
                      double unused, const wchar_t* lineTypeName) const;

    // ---- Grips
    using TqDbCurve::subGetGripPoints;
    using TqDbCurve::subMoveGripPointsAt;
    // Per drawn vertex: the corner arc's start, end and middle (rounded
    // vertices), the vertex and the middle of the leg ending there; the
    // widths come from the sections and have no grips.
    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double curViewUnitSize,
                                       int gripSize, const ZcGeVector3d& curViewDir,
                                       int bitflags) const override;
    // Applies the grips' moves; the geometry goes back when the outline
    // cannot be computed, and a street in a drawing looks for its
    // junctions again. Nothing while a street is being created.
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                          const ZcGeVector3d& offset, int bitflags) override;
    // Status 1 (grips to be deleted) frees the grip data.
    void subGripStatus(ZcDb::GripStat status) override;
    int numGripData() const;
    // The leg ending at a vertex and the corner radius, not editable.
    static void hoverDimensionCbackFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                        double dimScale, ZcDbDimDataPtrArray& dims);
    static void hotGripDimensionCbackFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                          double dimScale, ZcDbDimDataPtrArray& dims);
    static void gripDimensionCbackFuncGuts(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                           double dimScale, ZcDbDimDataPtrArray& dims, bool hot);
    // Refits the dimensions recorded for the moved grips; always true.
    bool updateDimensions(const ZcDbVoidPtrArray& gripAppData) const;

    // ---- Queries
    // The offsets, the axis included: the added widths, the axis and the
    // most bands any section has on a side; only the added widths without
    // sections; 0 without vertices.
    int getWidthNum() const;
    int GetClosestVertex(const ZcGePoint2d& point) const;
    // The distance to the axis from the segment given on (the segment of
    // the nearest piece comes back); -1 when there is nothing to measure, 0
    // when a corner arc cannot be fitted. A 3D point is measured in space
    // to the axis laid at elevation 0.
    double distanceTo(const ZcGePoint2d& point, int& segment) const;
    double distanceTo(const ZcGePoint2d& point) const;
    double distanceTo(const ZcGePoint3d& point, int& segment) const;
    double distanceTo(const ZcGePoint3d& point) const;
    // The plan box the pieces distanceTo measures lie in (each corner arc
    // by its whole circle); false when there is nothing to measure, a
    // corner arc cannot be fitted or a point is no number.
    bool axisPlanBox(ZcGePoint2d& low, ZcGePoint2d& high) const;
    // The straight 3D offset piece ending at the vertex the axis point lies
    // before; 0 for a point off the axis or a piece that cannot be made.
    int getOffsetLineTo(const ZcGePoint2d& point, int offset, ZcGeLineSeg3d& line, int side) const;
    // Where an offset of a joining street meets an offset piece of this
    // street (tested in the plan); found comes back -1 when no piece
    // qualifies. 0 when the junction point is off the axis or a piece
    // cannot be made.
    int closestOffsetTo(const ZcGePoint2d& junction, const ZcGeLineSeg2d& offsetSegment, int offset,
                        int& found, ZcGeLineSeg3d& piece, int side, int segmentCount) const;
    // The plan distance to the straight pieces of the offset line after the
    // segment given; -1 when nothing was measured, 0 when a piece cannot be
    // made. A 3D point is measured by its plan position.
    double distanceToOffset(const ZcGePoint2d& point, int side, int offset, int& segment) const;
    double distanceToOffset(const ZcGePoint2d& point, int side, int offset) const;
    double distanceToOffset(const ZcGePoint3d& point, int side, int offset, int& segment) const;
    double distanceToOffset(const ZcGePoint3d& point, int side, int offset) const;
    // The elevation of the line (extended) above the plan point; 0 when the
    // point is off the line's plan trace or the line stands upright.
    static double localGetElevation(const ZcDbLine& line, const ZcGePoint2d& point);
    ZcGePoint2d asPoint2d(ZcGePoint3d point) const;
    ZcGeLineSeg2d asLine2d(ZcGeLineSeg3d line) const;

    // ---- The lines as whole curves (the caller owns what comes out)
    // The axis with its corner arcs; a corner whose legs are parallel is a
    // point. 0 with fewer than 2 vertices or a corner that cannot be fitted.
    int CreateAxesPoly(ZcDbPolyline*& out) const;
    // Offset line |index| on the side (+1 left) with its corner arcs and the
    // junction arc of a joined start; 0 with fewer than 2 vertices.
    int CreateOffsetPoly(ZcDbPolyline*& out, int index, int side) const;
    // The same lines with the elevations of the outline.
    int CreateOffset3DPoly(TqDb3dPolyline*& out, int index, int side) const;
    int CreateAxes3DPoly(TqDb3dPolyline*& out) const;

    // ---- The street as a host curve, as the plan street: the queries are
    // answered on the plan axis polyline built for each call; without an
    // axis they report success and leave their outputs as they were.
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
    // The point is taken at elevation 0.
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
    // The areas between offset line 1 and the axis on both sides.
    Zcad::ErrorStatus getArea(double& area) const override;
    // Pieces (new 3D streets the caller owns) with the layer, the vertices
    // and the cross sections they name. The parameters are taken inside
    // the street, ascending and each once. Every vertex of the street is in
    // a piece: one that cannot take the corner after a cut point within the
    // corner's reach gives up the cut point. A street holding a corner that
    // cannot be made (filed so by an older build) is cut into pieces that
    // hold every vertex of theirs as it stands.
    Zcad::ErrorStatus getSplitCurves(const ZcGeDoubleArray& params,
                                     ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus getSplitCurves(const ZcGePoint3dArray& points,
                                     ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus extend(double param) override;
    // Moves the first (last) vertex to a point off the axis; the junctions
    // are looked for again.
    Zcad::ErrorStatus extend(bool extendStart, const ZcGePoint3d& point) override;

    // End, middle and nearest points of the axis (corner arcs of the vertex
    // radius alone) and, for nearest, of the 3D offset lines.
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker marker,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    // Crossings of the axis.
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
    Zcad::ErrorStatus subGetEcs(ZcGeMatrix3d& matrix) const override;
    // Not made: eNotImplementedYet.
    Zcad::ErrorStatus subGetTransformedCopy(const ZcGeMatrix3d& xform,
                                            ZcDbEntity*& copy) const override;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // Version 1. A newer version answers eMakeMeProxy; a record that is
    // short, damaged or holds an impossible count is refused with the
    // filer's error. Either way the street keeps its own fields.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

protected:
    // A street closed after a change tells the document's junction index
    // where it lies now (erased: nowhere it can say).
    Zcad::ErrorStatus subClose() override;

private:
    enum class End { kStart, kEnd };
    // What the street keeps of one of its ends, the start or the end: the
    // street met there and how the end lies on it, the continuation through
    // it and, per offset index, where the offset's left and right lines land
    // on the street met (with their elevations), the segments of it they
    // land on and the side the outline goes on with. The record files these
    // field by field in its own order, the two ends' fields interleaved.
    struct EndState {
        ZcDbObjectId id;
        std::uint8_t join = kJoinFree;
        bool continued = false;
        ZcDbObjectId continuationId;
        ZcGePoint3d continuationPoint;
        std::vector<ZcGePoint3d> leftPoints, rightPoints;
        std::vector<std::int32_t> leftVertices, rightVertices;
        std::int32_t direction = 0;
    };
    // What the outline is made from, as the street files it: changed only
    // through m_f.write(). Apart, with what is filed beside it, so that a
    // record is read whole before the street takes it.
    struct Fields {
        std::vector<std::unique_ptr<TqRsStreetVertex>> vertices;
        TqRsStreetSection streetSections;
        EndState start, end;
        std::int32_t addedWidthCount = 0;
        ZcDbObjectId lastJunctionId;

        EndState& at(End which) { return which == End::kStart ? start : end; }
        const EndState& at(End which) const { return which == End::kStart ? start : end; }
        // Each list of landing points and vertices, one entry a band.
        template <class F>
        void eachLandingList(F&& f) {
            for (EndState* e : {&end, &start}) {
                f(e->leftPoints);
                f(e->rightPoints);
            }
            for (EndState* e : {&end, &start}) {
                f(e->leftVertices);
                f(e->rightVertices);
            }
        }
    };
    // What is filed beside the outline: the streets joining this one (each
    // keeps its landing points itself), the colours and the vertex markers.
    struct Beside {
        std::vector<ZcDbObjectId> softPtrIdStreets;
        std::vector<ZcCmColor> offsetColors;
        bool showVertex = true;
    };

    Zcad::ErrorStatus readFields(ZcDbDwgFiler* filer, Fields& read, Beside& beside);
    // The walk of distanceTo: `measure` turns a plan distance into the
    // distance reported.
    // The offset point of vertex `at` along the normal times the side, at
    // the width of the offset of vertex `widthOf`, dropped by the cross
    // slope of vertex `slopeOf` over the width of vertex `dropWidthOf`.
    ZcGePoint3d offsetPoint3d(int at, const ZcGeVector2d& normal, int offset, int side, int widthOf,
                              int dropWidthOf, int slopeOf) const;

    // The outline's turn into the offset of the street met at the start
    // (end): the running point, the outputs, the vertex index found on the
    // street met and the side of the search come back; 0 when the street
    // met cannot be read or no piece of it fits.
    int startJunction(int& vertexIndex, ZcGePoint3d& running, int offset, int& side, int s,
                      const ZcGePoint3d& f1, ZcGiWorldDraw* draw, ZcGeCircArc3d* arc) const;
    int endJunction(int& vertexIndex, ZcGePoint3d& running, int offset, int& side, int s,
                    const ZcGePoint3d& p0, const ZcGePoint3d& e, ZcGiWorldDraw* draw,
                    ZcGeLineSeg3d* line, ZcGeCircArc3d* arc) const;

    // A gap an offset piece leaves for a joining street, along the piece
    // from `from` to `to`; without `from` it begins before the piece,
    // without `to` it goes on past it.
    struct Opening {
        ZcGePoint3d from, to;
        std::int32_t hasFrom = 0, hasTo = 0;
    };
    // 1 when the joining street at the entry lands around the vertex on
    // the side, at its end (atEnd 1) or start.
    int localIntersectCheck(int vertex, int side, int index, int entry, int atEnd) const;
    // Draws the straight piece from `start` to `end` without the openings;
    // the open flags say whether the piece begins (ends) outside an
    // opening.
    int localDrawLineIntersected(std::vector<Opening> openings, int& startOpen, int& endOpen,
                                 ZcGePoint3d start, ZcGePoint3d end, ZcGiWorldDraw* draw,
                                 double weight) const;

    // A piece as localCalcStreet makes it; with `judged`, a corner that
    // cannot be made fails the piece and says why there.
    int outlinePiece(int& vertexIndex, ZcGePoint3d& running, int offset, int& side,
                     ZcGiWorldDraw* draw, ZcGeLineSeg3d* line, ZcGeCircArc3d* arc,
                     UnmadeCorner* judged) const;
    // Every offset on both sides computed over the vertex positions
    // first .. last, the running points carried; their last values are the
    // end points. Passes at once with at most the axis. With `judged` every
    // corner must be one that can be made.
    bool outlineCheck(int first, int last, std::vector<ZcGePoint3d>* leftEnds,
                      std::vector<ZcGePoint3d>* rightEnds, bool judged = true) const;
    // Whether the vertex list, put back as it was before an edit the
    // judged check refused, held a corner that cannot be made already (a
    // street of an older file): such a street takes the edit as before.
    bool unmadeBefore() const { return unmadeCorner().kind != UnmadeCorner::kMade; }
    void storeEndPoints(const std::vector<ZcGePoint3d>& leftEnds,
                        const std::vector<ZcGePoint3d>& rightEnds);
    // The record (its owner set) appended as it comes, unjudged, as a piece
    // of a street holds it: the end freed, the junction lists sized as an
    // append sizes them. The end points of the vertices so held come after
    // the last (storeHeldEndPoints), when the outline can be computed.
    void holdVertex(TqRsStreetVertex* vertex);
    void storeHeldEndPoints();
    // A split makes its pieces through these.
    friend struct tqcvstreet::SplitPiece;
    void redoJunctions();
    // Removes the end vertex at `index` (0 or the last), as removeVertexAt
    // judges a removal: false, the street as it was, where it is refused.
    bool removedEnd(int index);

    // The plan lines and the elevation of each vertex added.
    int axisPolyline(ZcDbPolyline*& out, std::vector<double>& elevations) const;
    int offsetPolyline(ZcDbPolyline*& out, std::vector<double>& elevations, int index,
                       int side) const;
    // A 3D polyline of the plan line (deleted) and the elevations.
    static TqDb3dPolyline* lift(ZcDbPolyline* flat, const std::vector<double>& elevations);

    // ---- Continuations where this street's start or end (`which`)
    // coincides with an end of another 3D street T (its end: `fromEnd`): a
    // copy of T's vertex next to that end carries the lines on. 1 made, 0
    // not made (an ordinary junction follows), -1 the next candidate is to
    // be taken. T is closed on return.
    int continueThrough(End which, TqDbStreet3D& t, const ZcDbObjectId& candidate, bool fromEnd,
                        std::optional<ZcDbObjectPointer<TqDbStreet3D>>& held);
    // Whether T's end may be continued into (its join there given up), and
    // the copy of its vertex; 0 when T's end is continued already.
    int takeContinuation(TqDbStreet3D& t, bool fromEnd, bool& allowed,
                         std::unique_ptr<TqRsStreetVertex>& copy);
    // Drops the borrowed end vertex and gives the last real vertex its
    // section back (the appended section goes when no vertex uses it).
    void undoEndContinuation();
    // The first (last) point of the axis polyline at elevation 0.
    bool axisEnd(bool atStart, ZcGePoint3d& point) const;

    template <class Measure>
    double walkAxis(const ZcGePoint2d& point, int& segment, Measure&& measure) const;

    // Appends the street to the list of streets joining this one.
    void adjoin(const ZcDbObjectId& id);
    // Takes every entry of the street out of that list.
    void leave(const ZcDbObjectId& id);

    // The search of findIntersectionStart or findIntersectionEnd, run in
    // its steps by the search object of the sources for the end it works on.
    int searchJunction(End which, const ZcDbObjectId& id, int index);
    class JunctionSearch;
    // Whether the street joins the street `met`: its start or its end lies
    // on it. A street met draws no opening for one that does not.
    bool joins(const ZcDbObjectId& met) const;
    // After a search of the street `id`: each street met before it or by it
    // (`met`) that the street no longer joins takes it out of its list of
    // joining streets, open for write (the change recorded for undo).
    void leaveStreetsNotJoined(const ZcDbObjectId& id, std::initializer_list<ZcDbObjectId> met);

    TqCvStampedOutline<Fields> m_f{*this};
    Beside m_beside;
    // The grip data handed to the host; not filed, not copied.
    mutable std::vector<std::unique_ptr<TqGpData>> m_gripDataList;
};
