#pragma once
// A circular element of the element polyline: an arc through three points, a
// full circle, or an arc solved from a neighbour (floating) or from two
// neighbours (free). Like the tangent it keeps the values it was made from
// beside the values it has in the chain.
#include "tqobjects/tqrspolyentity.h"

class ZcDbArc;

class TqRsPolyEntityCurve : public TqRsPolyEntity {
public:
    enum CurveConstraitType : int {
        kThreePoints = 0,
        kCircleCentreRadius = 1,
        kCircleCentrePoint = 2,
        kFloatingPointRadius = 3,
        kFloatingRadiusLength = 4,
        kFloatingEndPoint = 5,
        kFloatingPointDirection = 6,
        kFreeRadius = 7,
        kFreePoint = 8
    };
    // Point slots 1 to 5 are pt[0] to pt[4]; numbers 1 to 3 are num[0] to num[2].
    struct PointSet {
        ZcGePoint3d pt[5];
        double num[3] = {0.0, 0.0, 0.0};
        ZcGeVector3d vec;
    };

    TqRsPolyEntityCurve();
    explicit TqRsPolyEntityCurve(ZcDbObject* owner);
    TqRsPolyEntityCurve(const TqRsPolyEntityCurve& other);
    TqRsPolyEntityCurve& operator=(const TqRsPolyEntityCurve& other);
    using TqRsPolyEntity::operator=;
    // Copies every field, the owner included.
    TqRsPolyEntityCurve* operator=(TqRsPolyEntityCurve* other);
    ~TqRsPolyEntityCurve() override;

    ZcGePoint3d startPoint() const override;
    double startEasting() const override;
    double startNorthing() const override;
    bool setStartPoint(const ZcGePoint3d& point) override;
    ZcGePoint3d endPoint() const override;
    double endEasting() const override;
    double endNorthing() const override;
    bool setEndPoint(const ZcGePoint3d& point) override;
    ZcGePoint3d passThroughPoint1() const override;
    bool setPassThroughPoint1(const ZcGePoint3d& point) override;
    ZcGePoint3d passThroughPoint2() const override;
    bool setPassThroughPoint2(const ZcGePoint3d& point) override;
    ZcGePoint3d passThroughPoint3() const override;
    bool setPassThroughPoint3(const ZcGePoint3d& point) override;
    double length() const override;
    int type() const override { return kCurve; }
    ZcGePoint3d midPoint() const override;
    bool getFirstDeriv(const ZcGePoint3d& point, ZcGeVector3d& deriv) const override;

    double radius() const;
    ZcGePoint3d center() const;
    double bulge() const;
    double centerAngle() const;
    double chordLength() const;
    double startAngle() const;
    double endAngle() const;
    // The host arc through three points, or from p1 to p2 tangent to the
    // direction at p1 (atStart) or p2; unchanged when that arc does not exist.
    void getDbArc(ZcDbArc& arc, const ZcGePoint3d& p1, const ZcGePoint3d& p2,
                  const ZcGePoint3d& p3) const;
    void getDbArc(ZcDbArc& arc, const ZcGePoint3d& p1, const ZcGePoint3d& p2,
                  const ZcGeVector3d& direction, bool atStart) const;

    CurveConstraitType curveConstraint() const;
    bool isModified() const;
    bool isAfterNeighbour() const;
    bool isClockWise() const;
    bool setIsClockWise(bool clockwise);
    bool isGreatPI() const;
    bool setIsGreatePI(bool great);
    bool isCircle() const;

    const PointSet& geometrySet() const;
    PointSet& editGeometrySet();
    const PointSet& passThroughSet() const;
    PointSet& editPassThroughSet();
    void setCurveConstraint(CurveConstraitType kind);
    void setModified(bool modified);
    void setAfterNeighbour(bool after);

private:
    CurveConstraitType m_kind = kThreePoints;
    int m_modified = 0;
    int m_afterNeighbour = 0;
    PointSet m_pass;
    PointSet m_geom;
    bool m_clockwise = true;
    bool m_greatPi = false;
};
