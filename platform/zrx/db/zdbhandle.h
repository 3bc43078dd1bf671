#pragma once
// A database handle: a 64-bit number that names an object within its
// database for good (ids name it only while the database is in memory).
#include <cstdint>
#include <string>

#include "wincore/wintypes.h"

class ZcDbHandle {
public:
    ZcDbHandle() = default;
    ZcDbHandle(std::uint64_t value) : m_value(value) {}
    // Hexadecimal text as the host prints handles; bad text gives the null handle.
    explicit ZcDbHandle(const ZCHAR* hex);

    bool isNull() const { return m_value == 0; }
    void setNull() { m_value = 0; }
    std::uint64_t value() const { return m_value; }
    operator std::uint64_t() const { return m_value; }
    std::uint32_t low() const { return static_cast<std::uint32_t>(m_value); }
    std::uint32_t high() const { return static_cast<std::uint32_t>(m_value >> 32); }

    ZcDbHandle& operator++() {
        ++m_value;
        return *this;
    }
    ZcDbHandle operator++(int) {
        ZcDbHandle old = *this;
        ++m_value;
        return old;
    }
    ZcDbHandle& operator+=(const ZcDbHandle& other) {
        m_value += other.m_value;
        return *this;
    }

    // Upper-case hexadecimal without leading zeros ("0" for null); `buffer`
    // holds at least 17 characters.
    void getIntoAsciiBuffer(ZCHAR* buffer) const;
    std::wstring text() const;

    friend bool operator==(const ZcDbHandle& a, const ZcDbHandle& b) {
        return a.m_value == b.m_value;
    }
    friend auto operator<=>(const ZcDbHandle& a, const ZcDbHandle& b) {
        return a.m_value <=> b.m_value;
    }

private:
    std::uint64_t m_value = 0;
};
