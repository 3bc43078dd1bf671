/*
 * Converts handles to and from hexadecimal text. Parsing builds the value in a local and stores it
 * only when the whole text is good, so a bad digit leaves the handle null.
 */
#include "zrx/db/zdbhandle.h"

#include <cwctype>

ZcDbHandle::ZcDbHandle(const ZCHAR* hex) {
    if (!hex || !*hex) return;
    std::uint64_t v = 0;
    int digits = 0;
    for (const ZCHAR* p = hex; *p; ++p) {
        wint_t c = std::towupper(static_cast<wint_t>(*p));
        int d = (c >= L'0' && c <= L'9')   ? int(c - L'0')
                : (c >= L'A' && c <= L'F') ? int(c - L'A' + 10)
                                           : -1;
        // Sixteen digits fill 64 bits; a seventeenth would push the first one out.
        if (d < 0 || ++digits > 16) return;  // not a handle: stays null
        v = (v << 4) | static_cast<std::uint64_t>(d);
    }
    m_value = v;
}

void ZcDbHandle::getIntoAsciiBuffer(ZCHAR* buffer) const {
    std::wstring t = text();
    for (std::size_t i = 0; i <= t.size(); ++i) buffer[i] = i < t.size() ? t[i] : L'\0';
}

std::wstring ZcDbHandle::text() const {
    static const wchar_t* digits = L"0123456789ABCDEF";
    if (m_value == 0) return L"0";
    std::wstring out;
    // Takes the lowest four bits each time and puts the digit in front: 0x1F gives "F", then "1F".
    for (std::uint64_t v = m_value; v; v >>= 4) out.insert(out.begin(), digits[v & 0xF]);
    return out;
}
