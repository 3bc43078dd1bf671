/*
 * Holds a straight piece of an alignment as two plan points, and declares on top of them what its
 * base class asks for: ends, stations, offsets, directions, sampling, splitting, drawing and
 * filing. An element can be built from drawing lines, a generic curve, geometry segments or bare
 * coordinates. tqgeGetCurveSegType works that way: it builds a temporary element from a line and
 * reads the two ends back. Neither point has a z, so elevations have to come from the source
 * curve.
 */
#pragma once
// The straight element of an alignment plan: a segment in the direction of
// travel, with the two lock flags the alignment's recomputation from its
// points of intersection carries from element to element.
#include "tqstyles/tqrsplanentity.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "zrx/ge/zcgelineseg3d.h"

class ZcDbCurve;
class ZcDbLine;
class TqDbLine;

class TqRsPlanEntityTangent : public TqRsPlanEntity {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsPlanEntityTangent(ZcDbObject* pOwner = nullptr);
    TqRsPlanEntityTangent(const TqRsPlanEntityTangent& that);
    explicit TqRsPlanEntityTangent(const ZcDbLine* line);
    explicit TqRsPlanEntityTangent(const TqDbLine* line);
    // Overload resolution goes by the static type of the pointer: a line held as ZcDbCurve*
    // arrives here, not at the two line constructors above.
    explicit TqRsPlanEntityTangent(const ZcDbCurve* curve);
    explicit TqRsPlanEntityTangent(const ZcGeLineSeg2d& segment);
    explicit TqRsPlanEntityTangent(const ZcGeLineSeg3d& segment);
    TqRsPlanEntityTangent(const ZcGePoint2d& start, const ZcGePoint2d& end);
    TqRsPlanEntityTangent(double startX, double startY, double endX, double endY);
    ~TqRsPlanEntityTangent() override;
    TqRsPlanEntityTangent& operator=(const TqRsPlanEntityTangent& that);

    // Declaring set, direction, stationOffset and pointLocation in this class would hide the base
    // overloads of the same names; the using declarations below keep those callable on this type.
    void set(const ZcGePoint2d& start, const ZcGePoint2d& end);
    void setStartPoint(const ZcGePoint2d& point);
    void setEndPoint(const ZcGePoint2d& point);
    double direction() const;
    double azimuth() const;
    ZcGeLineSeg2d tangent(int full = 0) const;
    // Mode 0 keeps the start, 2 the end, any other the middle.
    void setLength(double length, int mode);
    bool blockLength() const;
    void setBlockLength(int on);
    bool blockDirection() const;
    void setBlockDirection(int on);

    using TqRsPlanEntity::direction;
    using TqRsPlanEntity::pointLocation;
    using TqRsPlanEntity::set;
    using TqRsPlanEntity::stationOffset;

    int intersectWith(const ZcGeLine2d& line, ZcGePoint2dArray& points) const override;
    int getSamplePoints(ZcGePoint2dArray& points, TqSt::FixingType mode, double step, int count,
                        int last) const override;
    void set(ZcDbEntity* entity) override;
    TqSt::PlanEntityType type() const override;
    // A default argument follows the static type of the call, not the override that runs. The 0
    // repeated on these methods should agree with the base's, or a call through a base pointer
    // would pass another value.
    ZcGePoint2d startPoint(int full = 0) const override;
    double startEasting(int full = 0) const override;
    double startNorthing(int full = 0) const override;
    ZcGePoint2d endPoint(int full = 0) const override;
    double endEasting(int full = 0) const override;
    double endNorthing(int full = 0) const override;
    double startStation(int full = 0) const override;
    double startOffset(int full = 0) const override;
    double endStation(int full = 0) const override;
    double endOffset(int full = 0) const override;
    double startDirection(int full = 0) const override;
    double endDirection(int full = 0) const override;
    double startAzimuth(int full = 0) const override;
    double endAzimuth(int full = 0) const override;
    double length(int full = 0) const override;
    void move(const ZcGeVector2d& offset) override;
    void rotateBy(double angle, const ZcGePoint2d& base) override;
    void flip() override;
    TqRsPlanEntity* clone() const override;
    ZcDbEntity* acadEntity() const override;
    ZcGePoint2d stationOffset(const ZcGePoint2d& point) const override;
    ZcGePoint2d pointLocation(double station, double offset) const override;
    ZcGeVector2d direction(double station) const override;
    int getObjectSplitCurve(const ZcGePoint2d& from, const ZcGePoint2d& to,
                            TqRsPlanEntity*& piece) const override;
    int getObjectSplitCurves(const ZcGePoint2d& at, TqRsPlanEntity*& before,
                             TqRsPlanEntity*& after) const override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    bool isFinite() const override;
    void draw(ZcGiWorldDraw* worldDraw) const override;

protected:
    // A spiral next to this end hands its half over (full-length geometry).
    bool useFullLengthStart() const;
    bool useFullLengthEnd() const;

private:
    // Both ends lie at the origin until something sets them, so an element with only these
    // defaults has zero length.
    ZcGePoint2d m_start{0, 0};
    ZcGePoint2d m_end{0, 0};
    // A constructor that does not set the two flags itself leaves both true.
    bool m_blockLength = true;
    bool m_blockDirection = true;
};
