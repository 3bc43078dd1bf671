#include "wincore/visibletext.h"

#include <unicode/uchar.h>

namespace wc {

bool isHiddenCodePoint(unsigned long code) {
    if (code > 0x10FFFF) return true;
    const auto c = static_cast<UChar32>(code);
    switch (u_charType(c)) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_UNASSIGNED:  // noncharacters among them
        case U_SURROGATE:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
            return true;
        default:
            break;
    }
    return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
           u_hasBinaryProperty(c, UCHAR_NONCHARACTER_CODE_POINT);
}

bool showsNothing(std::wstring_view text) {
    for (const wchar_t c : text) {
        const auto u = static_cast<unsigned long>(static_cast<std::make_unsigned_t<wchar_t>>(c));
        if (!isHiddenCharacter(c) && !(u <= 0x10FFFF && u_isUWhiteSpace(static_cast<UChar32>(u))))
            return false;
    }
    return true;
}

}  // namespace wc
