#pragma once
// A 3D point that travels through class-library archives: x, y and z as three
// doubles, nothing else.
#include "afx/afx.h"
#include "zrx/ge.h"

class TqGePoint3d : public CObject {
    DECLARE_SERIAL(TqGePoint3d)
public:
    // Starts at the origin.
    TqGePoint3d() = default;
    TqGePoint3d(double x, double y, double z) : x(x), y(y), z(z) {}
    TqGePoint3d(const TqGePoint3d& other) : CObject(), x(other.x), y(other.y), z(other.z) {}
    TqGePoint3d(const ZcGePoint3d& point)  // NOLINT: converts as the host's points do
        : x(point.x), y(point.y), z(point.z) {}
    ~TqGePoint3d() override = default;
    TqGePoint3d& operator=(const TqGePoint3d& other) {
        x = other.x;
        y = other.y;
        z = other.z;
        return *this;
    }

    // Exact comparison in the order x, y, z; a NaN makes the points unequal.
    int operator==(const TqGePoint3d& other) const {
        return x == other.x && y == other.y && z == other.z;
    }
    int operator!=(const TqGePoint3d& other) const { return !(*this == other); }
    // Index 1 is y, 2 is z; every other index is x.
    double operator[](int i) const { return i == 1 ? y : i == 2 ? z : x; }
    double& operator[](int i) { return i == 1 ? y : i == 2 ? z : x; }

    void Set(double newX, double newY, double newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }
    void Set(const ZcGePoint3d& point) { Set(point.x, point.y, point.z); }
    ZcGePoint3d GetAcGePoint3d() const { return ZcGePoint3d(x, y, z); }
    // The point dropped onto the plan.
    ZcGePoint3d GetAcGePoint3dPlan() const { return ZcGePoint3d(x, y, 0.0); }

    void Serialize(CArchive& ar) override;
    void AssertValid() const override {}
    void Dump(CDumpContext&) const override {}

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
