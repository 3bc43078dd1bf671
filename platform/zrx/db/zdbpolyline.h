#pragma once
// The host's lightweight polyline: 2D vertices in the plane of its normal at
// an elevation, one bulge per vertex (the segment that starts there; bulge =
// tan(included angle / 4), positive counter-clockwise about the normal),
// start and end widths, vertex identifiers and a closed flag. Its parameter
// is the vertex index plus the fraction along the segment (by length).
#include <memory>
#include <vector>

#include "zrx/db/zdbcurve.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "zrx/ge/zcgelineseg3d.h"

class ZcDb2dPolyline;

class ZcDbPolyline : public ZcDbCurve {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbPolyline);
    enum SegType { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };

    explicit ZcDbPolyline(unsigned int numVerts = 0);
    ~ZcDbPolyline() override;

    // Takes the vertices of a 2D polyline (spline control vertices are not
    // part of its shape and are left out). The source stays as it is: ids are
    // not transferred between objects of this stand-in.
    Zcad::ErrorStatus convertFrom(ZcDbEntity*& polyline, bool transferId = true);
    Zcad::ErrorStatus convertTo(ZcDb2dPolyline*& polyline, bool transferId = true) const;

    unsigned int numVerts() const;
    Zcad::ErrorStatus addVertexAt(unsigned int index, const ZcGePoint2d& point, double bulge = 0.0,
                                  double startWidth = -1.0, double endWidth = -1.0,
                                  int vertexIdentifier = 0);
    Zcad::ErrorStatus removeVertexAt(unsigned int index);
    // Keeps the first numVerts vertices (reuse) or empties the polyline.
    Zcad::ErrorStatus reset(bool reuse, unsigned int numVerts);
    void minimizeMemory() {}
    void maximizeMemory() {}

    Zcad::ErrorStatus getPointAt(unsigned int index, ZcGePoint2d& point) const;
    Zcad::ErrorStatus getPointAt(unsigned int index, ZcGePoint3d& point) const;
    Zcad::ErrorStatus setPointAt(unsigned int index, const ZcGePoint2d& point);
    Zcad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
    Zcad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
    Zcad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
    Zcad::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);
    Zcad::ErrorStatus getStartWidthAt(unsigned int index, double& width) const;
    Zcad::ErrorStatus getEndWidthAt(unsigned int index, double& width) const;
    Zcad::ErrorStatus getVertexIdentifierAt(unsigned int index, int& id) const;
    Zcad::ErrorStatus setVertexIdentifierAt(unsigned int index, int id);

    // 0 line, 1 arc, 2 coincident (zero length), 3 point (the last vertex of
    // an open polyline, or the only one), 4 empty (no such segment).
    SegType segType(unsigned int index) const;
    Zcad::ErrorStatus getLineSegAt(unsigned int index, ZcGeLineSeg2d& line) const;
    Zcad::ErrorStatus getLineSegAt(unsigned int index, ZcGeLineSeg3d& line) const;
    Zcad::ErrorStatus getArcSegAt(unsigned int index, ZcGeCircArc2d& arc) const;
    Zcad::ErrorStatus getArcSegAt(unsigned int index, ZcGeCircArc3d& arc) const;
    // Whether a 2D point lies on segment index, and its polyline parameter there.
    bool onSegAt(unsigned int index, const ZcGePoint2d& point, double& param) const;

    void setClosed(bool closed);
    bool isOnlyLines() const;
    bool hasBulges() const;
    bool hasWidth() const;
    bool hasVertexIdentifiers() const;
    double elevation() const;
    void setElevation(double elevation);
    double thickness() const;
    Zcad::ErrorStatus setThickness(double thickness);
    ZcGeVector3d normal() const;
    Zcad::ErrorStatus setNormal(const ZcGeVector3d& normal);
    // eNotApplicable when the widths differ.
    Zcad::ErrorStatus getConstantWidth(double& width) const;
    Zcad::ErrorStatus setConstantWidth(double width);
    bool hasPlinegen() const;
    void setPlinegen(bool plinegen);

    bool isClosed() const override;
    // The measuring questions answer from the path kept with the vertices
    // (lengths summed once, pieces found by parameter, distance or nearness
    // without walking the whole line); any edit drops it.
    Zcad::ErrorStatus getStartParam(double& param) const override;
    Zcad::ErrorStatus getEndParam(double& param) const override;
    Zcad::ErrorStatus getPointAtParam(double param, ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getParamAtPoint(const ZcGePoint3d& point, double& param) const override;
    Zcad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Zcad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Zcad::ErrorStatus getFirstDeriv(double param, ZcGeVector3d& firstDeriv) const override;
    Zcad::ErrorStatus getSecondDeriv(double param, ZcGeVector3d& secondDeriv) const override;
    Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& givenPoint, ZcGePoint3d& pointOnCurve,
                                        bool extend = false) const override;
    Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& givenPoint,
                                        const ZcGeVector3d& direction, ZcGePoint3d& pointOnCurve,
                                        bool extend = false) const override;
    using ZcDbCurve::getFirstDeriv;
    using ZcDbCurve::getSecondDeriv;
    // A positive distance moves to the right of travel (outwards for a
    // counter-clockwise loop); arcs that shrink to nothing are dropped and the
    // neighbours joined; eCannotOffset when nothing is left.
    Zcad::ErrorStatus getOffsetCurves(double offsetDist,
                                      ZcDbVoidPtrArray& offsetCurves) const override;
    Zcad::ErrorStatus extend(double newParam) override;
    Zcad::ErrorStatus extend(bool extendStart, const ZcGePoint3d& toPoint) override;
    Zcad::ErrorStatus reverseCurve() override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    // Host-internal: the part between two parameters as a new polyline.
    ZcDbPolyline* pieceBetween(double from, double to) const {
        return static_cast<ZcDbPolyline*>(subPieceBetween(from, to));
    }
    // Host-internal: takes a planar path of lines and circular arcs.
    Zcad::ErrorStatus setFromPath(const zdbi::CurvePath& path, const ZcGeVector3d& normal);

protected:
    // The plane of the normal, by the host's arbitrary-axis rule.
    Zcad::ErrorStatus subGetEcs(ZcGeMatrix3d& retVal) const override;
    bool subCurvePath(zdbi::CurvePath& path) const override;
    ZcDbCurve* subPieceBetween(double from, double to) const override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    // Lines and arcs, one per segment of non-zero length.
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entitySet) const override;
    // An edge path with index k (from 1, as the segments' selection markers
    // count) gives segment k - 1 as a new line or arc, like its part in an
    // explode; any other path, or a segment of no length, gives none.
    ZcDbEntity* subSubentPtr(const ZcDbFullSubentPath& id) const override;
    // Every vertex, then the middle of every segment.
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbIntArray& indices,
                                          const ZcGeVector3d& offset) override;
    Zcad::ErrorStatus subGetStretchPoints(ZcGePoint3dArray& stretchPoints) const override;
    Zcad::ErrorStatus subMoveStretchPointsAt(const ZcDbIntArray& indices,
                                             const ZcGeVector3d& offset) override;
    using ZcDbCurve::subGetGripPoints;
    using ZcDbCurve::subMoveGripPointsAt;

private:
    struct Vertex {
        ZcGePoint2d point;
        double bulge = 0.0;
        double startWidth = -1.0;
        double endWidth = -1.0;
        int id = 0;
    };
    static double signedArea(const ZcDbPolyline& pl);
    int segmentCount() const;
    // Segment i as a new line or arc with the polyline's properties; null
    // when there is no such segment or it has no length.
    ZcDbCurve* segmentEntity(int i) const;
    ZcGePoint3d toWorld(const ZcGePoint2d& p) const;
    ZcGePoint2d toPlane(const ZcGePoint3d& p) const;
    // The point at a parameter of the polyline (in its plane).
    ZcGePoint2d planePointAt(double param) const;
    // The bulge of the part of segment i between parameters a and b (i <= a <= b <= i + 1).
    double partialBulge(int i, double a, double b) const;

    // The path with its running lengths and a tree of piece bounds, made on
    // the first measuring question after an edit.
    struct Measures;
    const Measures& measures() const;
    void dropMeasures() { m_measures.reset(); }

    std::vector<Vertex> m_verts;
    mutable std::shared_ptr<const Measures> m_measures;
    bool m_closed = false;
    bool m_plinegen = false;
    double m_elevation = 0.0;
    double m_thickness = 0.0;
    ZcGeVector3d m_normal = ZcGeVector3d::kZAxis;
};
