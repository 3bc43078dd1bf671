#pragma once
// What the rule and point-sign payloads file alike: the DXF reader that takes
// groups in a fixed order and stops at the first unexpected one, the reading
// of a counted list of owned children, and the check that a count or number
// fits the width its record gives it.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "wincore/cstring.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"

namespace tqtp {

// The host's status for a DXF record whose groups are out of order, and the
// code that names a value (not a group) the reader cannot take.
inline constexpr auto kDxfOrderStatus = static_cast<Zcad::ErrorStatus>(50);
inline constexpr int kDxfBadValueCode = -9999;

// Groups in a fixed order. `expect` reads the next group: when its code is
// another one, the group goes back and the filer's error names the code
// expected; the end of the record is reported the same way (nothing to push
// back then).
class DxfReader {
public:
    explicit DxfReader(ZcDbDxfFiler* filer) : m_filer(filer) {}

    bool expect(int code) {
        if (m_filer->filerStatus() != Zcad::eOk) return false;
        if (m_filer->readItem(m_item) != Zcad::eOk) {
            fail(code);
            return false;
        }
        if (m_item.code == code) return true;
        m_filer->pushBackItem();
        fail(code);
        return false;
    }
    // Records the failure naming `code` without reading.
    void fail(int code) {
        m_filer->setError(kDxfOrderStatus, L"\nError: expected group code %d", code);
    }

    const ZcDbDxfFiler::Item& item() const { return m_item; }
    double real() const { return m_item.real; }
    std::int64_t integer() const { return m_item.integer; }
    Zcad::ErrorStatus status() const { return m_filer->filerStatus(); }

private:
    ZcDbDxfFiler* m_filer;
    ZcDbDxfFiler::Item m_item;
};

// Reads up to `count` children, each into a new default child through
// `read(child)` (which answers its status); `keep(std::unique_ptr<Child>)`
// takes each child read whole. A child whose read fails is dropped and ends
// the list; a stored count never sizes an allocation. Answers the filer's
// status.
template <class Child, class Filer, class Make, class Read, class Keep>
Zcad::ErrorStatus readChildren(Filer* filer, std::int64_t count, Make&& make, Read&& read,
                               Keep&& keep) {
    for (std::int64_t i = 0; i < count && filer->filerStatus() == Zcad::eOk; ++i) {
        std::unique_ptr<Child> child(make());
        if (read(*child) != Zcad::eOk || filer->filerStatus() != Zcad::eOk) break;
        keep(std::move(child));
    }
    return filer->filerStatus();
}

// The whole text, a zero character in it included, as the filers take it.
inline std::wstring wholeText(const CString& text) {
    return std::wstring(text.GetString(), static_cast<std::size_t>(text.GetLength()));
}

// Deep copies of owned children, in order.
template <class T>
std::vector<std::unique_ptr<T>> cloneAll(const std::vector<std::unique_ptr<T>>& items) {
    std::vector<std::unique_ptr<T>> copies;
    copies.reserve(items.size());
    for (const auto& item : items) copies.push_back(std::make_unique<T>(*item));
    return copies;
}

// The answer of an object whose DXF record is the host object's alone: the
// host's failure, else the filer's status.
inline Zcad::ErrorStatus hostDxfOnly(ZcDbDxfFiler* filer, Zcad::ErrorStatus host) {
    return host != Zcad::eOk ? host : filer->filerStatus();
}

// True when `value` fits Word; otherwise the filer's error is set to 3 (the
// record would be written corrupted) and false.
template <class Word, class Value>
bool fits(ZcDbDwgFiler* filer, Value value) {
    if (std::in_range<Word>(value)) return true;
    filer->setFilerStatus(Zcad::eInvalidInput);
    return false;
}
template <class Word, class Value>
bool fits(ZcDbDxfFiler* filer, Value value) {
    if (std::in_range<Word>(value)) return true;
    filer->setError(Zcad::eInvalidInput, L"\nError: %lld does not fit its group",
                    static_cast<long long>(value));
    return false;
}

}  // namespace tqtp
