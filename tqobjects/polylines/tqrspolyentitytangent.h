#pragma once
// A straight element of the element polyline. It keeps the points it was
// made from (the pass-through set) beside the points it has in the chain
// (the geometry set); both sets have the same slots, read by line sub-kind.
#include "tqobjects/tqrspolyentity.h"

class TqRsPolyEntityTangent : public TqRsPolyEntity {
public:
    enum LineConstraintType : int {
        kFixedTwoPoints = 0,
        kFloatingThroughPoint = 1,
        kFloatingLength = 2,
        kFreeBetween = 3
    };
    // Point slots 1 to 4 are pt[0] to pt[3].
    struct PointSet {
        ZcGePoint3d pt[4];
        ZcGeVector3d vec;
    };

    TqRsPolyEntityTangent();
    explicit TqRsPolyEntityTangent(ZcDbObject* owner);
    TqRsPolyEntityTangent(const TqRsPolyEntityTangent& other);
    TqRsPolyEntityTangent& operator=(const TqRsPolyEntityTangent& other);
    using TqRsPolyEntity::operator=;
    ~TqRsPolyEntityTangent() override;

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
    int type() const override { return kTangent; }
    ZcGePoint3d midPoint() const override;
    bool getFirstDeriv(const ZcGePoint3d& point, ZcGeVector3d& deriv) const override;

    double midEasting() const { return midPoint().x; }
    double midNorthing() const { return midPoint().y; }
    LineConstraintType lineConstraint() const;
    bool isModified() const;
    bool isAfterNeighbour() const;

    // The two sets, for the polyline that solves and files the element.
    const PointSet& geometrySet() const;
    PointSet& editGeometrySet();
    const PointSet& passThroughSet() const;
    PointSet& editPassThroughSet();
    void setLineConstraint(LineConstraintType kind);
    void setModified(bool modified);
    void setAfterNeighbour(bool after);

private:
    static ZcGePoint3d startOf(const PointSet& s, int kind, bool after);
    static ZcGePoint3d endOf(const PointSet& s, int kind, bool after);
    static void setStartOf(PointSet& s, int kind, bool after, const ZcGePoint3d& p);
    static void setEndOf(PointSet& s, int kind, bool after, const ZcGePoint3d& p);

    LineConstraintType m_kind = kFixedTwoPoints;
    int m_modified = 0;
    int m_afterNeighbour = 0;
    PointSet m_pass;
    PointSet m_geom;
};
