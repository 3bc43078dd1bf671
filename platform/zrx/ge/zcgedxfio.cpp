/*
 * Moves geometry arrays through a DXF filer as a count followed by one group per element. The
 * element type selects three overloads that have to agree: put writes the group, codeOf names the
 * code the reader expects, and take copies the payload out of the item. Reading goes through
 * expect, which checks the group code before anything is taken.
 */
#include "zrx/ge/zcgedxfio.h"

#include "zrx/db/zdbdxffiler.h"

namespace {

constexpr int kCountCode = 90;
constexpr int kDoubleCode = 40;
// The same code as the count, so in an int array only position tells the two apart: {7, 8} is
// filed as three groups 90 holding 2, 7 and 8.
constexpr int kIntCode = 90;
constexpr int kPointCode = 10;

Zcad::ErrorStatus put(ZcDbDxfFiler* f, double v) {
    return f->writeDouble(kDoubleCode, v);
}
Zcad::ErrorStatus put(ZcDbDxfFiler* f, int v) {
    return f->writeInt32(kIntCode, v);
}
Zcad::ErrorStatus put(ZcDbDxfFiler* f, const ZcGePoint2d& v) {
    return f->writePoint2d(kPointCode, v);
}
Zcad::ErrorStatus put(ZcDbDxfFiler* f, const ZcGePoint3d& v) {
    return f->writePoint3d(kPointCode, v);
}

// The argument only selects the overload; its value is ignored.
int codeOf(double) {
    return kDoubleCode;
}
int codeOf(int) {
    return kIntCode;
}
int codeOf(const ZcGePoint2d&) {
    return kPointCode;
}
int codeOf(const ZcGePoint3d&) {
    return kPointCode;
}

// Each overload reads the one payload member that fits its type, so it must run after expect has
// confirmed the group code.
void take(const ZcDbDxfFiler::Item& item, double& v) {
    v = item.real;
}
void take(const ZcDbDxfFiler::Item& item, int& v) {
    v = static_cast<int>(item.integer);
}
void take(const ZcDbDxfFiler::Item& item, ZcGePoint2d& v) {
    v.set(item.point[0], item.point[1]);
}
void take(const ZcDbDxfFiler::Item& item, ZcGePoint3d& v) {
    v.set(item.point[0], item.point[1], item.point[2]);
}

// Reads one item of the expected group, or pushes it back and records the error.
bool expect(ZcDbDxfFiler* f, int code, ZcDbDxfFiler::Item& item) {
    if (f->readItem(item) != Zcad::eOk) return false;
    if (item.code == code) return true;
    // Pushing the item back leaves it for whoever reads next, since it may belong to the data that
    // follows.
    f->pushBackItem();
    f->setError(Zcad::eBadDxfSequence, L"\nError: expected group code %d", code);
    return false;
}

template <class T>
Zcad::ErrorStatus putArray(ZcDbDxfFiler* f, const ZcArray<T>& a) {
    if (!f) return Zcad::eNullObjectPointer;
    f->writeInt32(kCountCode, a.length());
    for (const T& v : a) put(f, v);
    return f->filerStatus();
}

template <class T>
Zcad::ErrorStatus getArray(ZcDbDxfFiler* f, ZcArray<T>& a) {
    if (!f) return Zcad::eNullObjectPointer;
    a.removeAll();
    ZcDbDxfFiler::Item item;
    if (!expect(f, kCountCode, item))
        return f->filerStatus() != Zcad::eOk ? f->filerStatus() : Zcad::eEndOfFile;
    const std::int64_t n = item.integer;
    // Counted in items, after the count itself was consumed: with 10 items and position 4, 6 are
    // left and a count of 7 is refused.
    const std::size_t left = f->items().size() - f->position();
    if (n < 0 || static_cast<std::size_t>(n) > left) {
        f->setError(Zcad::eBadDxfSequence, L"\nError: %lld items announced, %lld left",
                    static_cast<long long>(n), static_cast<long long>(left));
        return f->filerStatus();
    }
    // Elements collect in a local array, so a wrong group partway leaves the caller's array empty.
    ZcArray<T> items(static_cast<int>(n));
    for (std::int64_t i = 0; i < n; ++i) {
        T v{};
        if (!expect(f, codeOf(v), item)) return f->filerStatus();
        take(item, v);
        items.append(v);
    }
    a = items;
    return Zcad::eOk;
}

}  // namespace

Zcad::ErrorStatus ZcGeDxfIO::outFields(ZcDbDxfFiler* f, const ZcGeDoubleArray& v) {
    return putArray(f, v);
}
Zcad::ErrorStatus ZcGeDxfIO::outFields(ZcDbDxfFiler* f, const ZcGeIntArray& v) {
    return putArray(f, v);
}
Zcad::ErrorStatus ZcGeDxfIO::outFields(ZcDbDxfFiler* f, const ZcGePoint2dArray& v) {
    return putArray(f, v);
}
Zcad::ErrorStatus ZcGeDxfIO::outFields(ZcDbDxfFiler* f, const ZcGePoint3dArray& v) {
    return putArray(f, v);
}
Zcad::ErrorStatus ZcGeDxfIO::inFields(ZcDbDxfFiler* f, ZcGeDoubleArray& v) {
    return getArray(f, v);
}
Zcad::ErrorStatus ZcGeDxfIO::inFields(ZcDbDxfFiler* f, ZcGeIntArray& v) {
    return getArray(f, v);
}
Zcad::ErrorStatus ZcGeDxfIO::inFields(ZcDbDxfFiler* f, ZcGePoint2dArray& v) {
    return getArray(f, v);
}
Zcad::ErrorStatus ZcGeDxfIO::inFields(ZcDbDxfFiler* f, ZcGePoint3dArray& v) {
    return getArray(f, v);
}
