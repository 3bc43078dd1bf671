/*
 * Carries a parameter range between a curve and the code that asks for it: the line classes clear
 * both bounds through getInterval, and the segments set them to 0 and 1. A newly made interval
 * without bounds is open on both sides. Values and flags are stored apart, so a bound has meaning
 * while its flag is true.
 */
#pragma once
// A parameter interval, bounded or unbounded on either side, with its own
// tolerance for containment (the host default is 1e-12).
#include "zrx/ge/zcgecontext.h"

class ZcGeInterval {
public:
    static constexpr double kDefaultTolerance = 1e-12;

    explicit ZcGeInterval(double tol = kDefaultTolerance);
    ZcGeInterval(double lower, double upper, double tol = kDefaultTolerance);
    // Bounded on one side only: above when boundedBelow is false.
    ZcGeInterval(bool boundedBelow, double bound, double tol = kDefaultTolerance);

    // The bounds come back whatever the flags say, so ask isBoundedBelow or isBoundedAbove first.
    double lowerBound() const { return mLower; }
    double upperBound() const { return mUpper; }
    double element() const;
    void getBounds(double& lower, double& upper) const {
        lower = mLower;
        upper = mUpper;
    }
    double length() const;
    double tolerance() const { return mTol; }

    ZcGeInterval& set(double lower, double upper);
    ZcGeInterval& set(bool boundedBelow, double bound);
    ZcGeInterval& set();
    ZcGeInterval& setUpper(double upper);
    ZcGeInterval& setLower(double lower);
    ZcGeInterval& setTolerance(double tol);

    bool isBounded() const { return mBoundedBelow && mBoundedAbove; }
    bool isBoundedAbove() const { return mBoundedAbove; }
    bool isBoundedBelow() const { return mBoundedBelow; }
    // An interval bounded on one side answers false both here and in isBounded.
    bool isUnBounded() const { return !mBoundedBelow && !mBoundedAbove; }
    bool isSingleton() const;
    bool contains(double value) const;
    bool contains(const ZcGeInterval& other) const;
    bool isEqualAtUpper(double value) const;
    bool isEqualAtLower(double value) const;
    bool operator==(const ZcGeInterval& other) const;

private:
    double mLower = 0.0;
    double mUpper = 0.0;
    double mTol = kDefaultTolerance;
    bool mBoundedBelow = false;
    bool mBoundedAbove = false;
};
