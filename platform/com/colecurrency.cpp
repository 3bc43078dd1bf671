/*
 * Builds a currency amount as a 64-bit count of ten-thousandths and writes it as decimal text in
 * integer arithmetic, so no digit is lost to rounding.
 */
#include "com/colecurrency.h"

#include <cstdint>

COleCurrency::COleCurrency() = default;

COleCurrency::COleCurrency(CY cySrc) : m_cur(cySrc) {}

COleCurrency::COleCurrency(long nUnits, long nFractionalUnits) {
    // Each part carries its own sign: -1 and -5000 give -15000, which is -1.5.
    m_cur.int64 = static_cast<LONGLONG>(nUnits) * 10000 + nFractionalUnits;
}

CString COleCurrency::Format() const {
    if (m_status != valid) return CString();
    const bool negative = m_cur.int64 < 0;
    // Unsigned so that the smallest value has a magnitude too.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(m_cur.int64)
                                             : static_cast<std::uint64_t>(m_cur.int64);
    CString text;
    text.Format(L"%s%llu", negative ? L"-" : L"",
                static_cast<unsigned long long>(magnitude / 10000));
    unsigned fraction = static_cast<unsigned>(magnitude % 10000);
    if (fraction != 0) {
        // Dropping a trailing zero also narrows the width, which keeps the leading zeros right:
        // 500 becomes 5 in width 2, ".05".
        int digits = 4;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        CString decimals;
        decimals.Format(L".%0*u", digits, fraction);
        text += decimals;
    }
    return text;
}
