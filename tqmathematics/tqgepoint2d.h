#pragma once
// A plan point that travels through class-library archives: x and y as two
// doubles, nothing else.
#include "afx/afx.h"
#include "zrx/ge.h"

class TqGePoint2d : public CObject {
    DECLARE_SERIAL(TqGePoint2d)
public:
    // Starts at the origin.
    TqGePoint2d() = default;
    TqGePoint2d(double x, double y) : x(x), y(y) {}
    TqGePoint2d(const TqGePoint2d& other) : CObject(), x(other.x), y(other.y) {}
    TqGePoint2d(const ZcGePoint2d& point) : x(point.x), y(point.y) {}  // NOLINT: as the host's
    ~TqGePoint2d() override = default;
    TqGePoint2d& operator=(const TqGePoint2d& other) {
        x = other.x;
        y = other.y;
        return *this;
    }

    // Exact comparison; a NaN makes the points unequal.
    int operator==(const TqGePoint2d& other) const { return x == other.x && y == other.y; }
    int operator!=(const TqGePoint2d& other) const { return !(*this == other); }
    // Index 1 is y; every other index is x.
    double operator[](int i) const { return i == 1 ? y : x; }
    double& operator[](int i) { return i == 1 ? y : x; }

    void Set(double newX, double newY) {
        x = newX;
        y = newY;
    }
    ZcGePoint2d GetAcGePoint2d() const { return ZcGePoint2d(x, y); }

    void Serialize(CArchive& ar) override;
    void AssertValid() const override {}
    void Dump(CDumpContext&) const override {}

    double x = 0.0;
    double y = 0.0;
};
