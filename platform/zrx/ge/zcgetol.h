#pragma once
// The two tolerances of the host's geometry: two points are equal when their
// distance is at most equalPoint; two directions are equal (parallel,
// perpendicular ...) when the difference of their unit vectors is at most
// equalVector.

class ZcGeTol {
public:
    // A tight default: drawing coordinates reach 1e6 with doubles keeping
    // ~1e-16 relative precision, so 1e-10 still absorbs rounding of computed
    // points while telling apart anything a user could draw.
    static constexpr double kDefaultEqualPoint = 1e-10;
    static constexpr double kDefaultEqualVector = 1e-10;

    constexpr ZcGeTol() = default;
    constexpr ZcGeTol(double equalPoint, double equalVector)
        : mEqualPoint(equalPoint), mEqualVector(equalVector) {}

    double equalPoint() const { return mEqualPoint; }
    double equalVector() const { return mEqualVector; }
    void setEqualPoint(double value) { mEqualPoint = value; }
    void setEqualVector(double value) { mEqualVector = value; }

private:
    double mEqualPoint = kDefaultEqualPoint;
    double mEqualVector = kDefaultEqualVector;
};
