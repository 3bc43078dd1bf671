/*
 * Keeps a range of doubles in which either end may be open, and answers questions about its
 * length, membership and equality. Two flags decide which of the stored bounds count, so the tests
 * here check a flag before they trust its bound. The setters return the object for chaining, and
 * where both ends become bounded they swap them into ascending order. The tolerance is absolute,
 * in the same unit as the bounds.
 */
#include "zrx/ge/zcgeinterval.h"

#include <cmath>
#include <limits>
#include <utility>

ZcGeInterval::ZcGeInterval(double tol) : mTol(tol) {}

ZcGeInterval::ZcGeInterval(double lower, double upper, double tol) : mTol(tol) {
    set(lower, upper);
}

ZcGeInterval::ZcGeInterval(bool boundedBelow, double bound, double tol) : mTol(tol) {
    set(boundedBelow, bound);
}

double ZcGeInterval::element() const {
    if (mBoundedBelow) return mLower;
    if (mBoundedAbove) return mUpper;
    return 0.0;
}

double ZcGeInterval::length() const {
    // An end without a bound makes the length infinite, so stale values in the fields never enter
    // the subtraction.
    return isBounded() ? mUpper - mLower : std::numeric_limits<double>::infinity();
}

ZcGeInterval& ZcGeInterval::set(double lower, double upper) {
    if (upper < lower) std::swap(lower, upper);
    mLower = lower;
    mUpper = upper;
    mBoundedBelow = mBoundedAbove = true;
    return *this;
}

ZcGeInterval& ZcGeInterval::set(bool boundedBelow, double bound) {
    mBoundedBelow = boundedBelow;
    mBoundedAbove = !boundedBelow;
    // Both fields take the bound although one flag is set: set(false, 5.0) means no lower limit
    // and an upper limit of 5.0.
    mLower = mUpper = bound;
    return *this;
}

ZcGeInterval& ZcGeInterval::set() {
    // The old bounds stay in the fields; the cleared flags are what make the interval unbounded.
    mBoundedBelow = mBoundedAbove = false;
    return *this;
}

ZcGeInterval& ZcGeInterval::setUpper(double upper) {
    mUpper = upper;
    mBoundedAbove = true;
    // A new bound that crosses the other one trades places with it: setUpper(1) on [2, 5] gives
    // [1, 2].
    if (mBoundedBelow && mUpper < mLower) std::swap(mLower, mUpper);
    return *this;
}

ZcGeInterval& ZcGeInterval::setLower(double lower) {
    mLower = lower;
    mBoundedBelow = true;
    if (mBoundedAbove && mUpper < mLower) std::swap(mLower, mUpper);
    return *this;
}

ZcGeInterval& ZcGeInterval::setTolerance(double tol) {
    mTol = tol;
    return *this;
}

bool ZcGeInterval::isSingleton() const {
    return isBounded() && mUpper - mLower <= mTol;
}

bool ZcGeInterval::contains(double value) const {
    if (mBoundedBelow && value < mLower - mTol) return false;
    if (mBoundedAbove && value > mUpper + mTol) return false;
    return true;
}

bool ZcGeInterval::contains(const ZcGeInterval& other) const {
    // An end that is open here accepts anything, while a bounded end rejects an interval that is
    // open on that side.
    if (mBoundedBelow && (!other.mBoundedBelow || other.mLower < mLower - mTol)) return false;
    if (mBoundedAbove && (!other.mBoundedAbove || other.mUpper > mUpper + mTol)) return false;
    return true;
}

bool ZcGeInterval::isEqualAtUpper(double value) const {
    return mBoundedAbove && std::fabs(mUpper - value) <= mTol;
}

bool ZcGeInterval::isEqualAtLower(double value) const {
    return mBoundedBelow && std::fabs(mLower - value) <= mTol;
}

bool ZcGeInterval::operator==(const ZcGeInterval& other) const {
    if (mBoundedBelow != other.mBoundedBelow || mBoundedAbove != other.mBoundedAbove) return false;
    // The tolerance is this object's own; the one held by other plays no part.
    if (mBoundedBelow && std::fabs(mLower - other.mLower) > mTol) return false;
    if (mBoundedAbove && std::fabs(mUpper - other.mUpper) > mTol) return false;
    return true;
}
