#include "zrx/gi/zgitextstyle.h"

#include <cwchar>

ZcGiTextStyle::ZcGiTextStyle(const ZCHAR* fontName, const ZCHAR* bigFontName, double textSize,
                             double xScale, double obliqueAngle, double trackPercent,
                             bool isBackward, bool isUpsideDown, bool isVertical, bool isOverlined,
                             bool isUnderlined, const ZCHAR* styleName)
    : m_textSize(textSize),
      m_xScale(xScale),
      m_oblique(obliqueAngle),
      m_tracking(trackPercent),
      m_backward(isBackward),
      m_upsideDown(isUpsideDown),
      m_vertical(isVertical),
      m_underlined(isUnderlined),
      m_overlined(isOverlined) {
    setFileName(fontName);
    setBigFontFileName(bigFontName);
    setStyleName(styleName);
}

void ZcGiTextStyle::setFont(const ZCHAR* typeface, bool, bool, int, int) {
    m_typeface = typeface ? typeface : L"";
}

double ZcGiTextStyle::advanceOf(ZCHAR c) {
    // The advance table, in units of the text height: narrow strokes, wide
    // letters, blanks and digits apart, everything else at the common width.
    static const wchar_t* const kNarrow = L"iljtfrI.,:;'!|`()[]{}";
    static const wchar_t* const kWide = L"MWmw@%ЖШЩЮжшщюФф";
    if (c == L' ') return 0.5;
    if (c == L'\t') return 2.0;
    if (std::wcschr(kNarrow, c)) return 0.3;
    if (std::wcschr(kWide, c)) return 0.9;
    if (c >= L'0' && c <= L'9') return 0.6;
    if ((c >= L'A' && c <= L'Z') || (c >= L'А' && c <= L'Я') || c == L'Ё') return 0.7;
    return 0.6;
}

ZcGePoint2d ZcGiTextStyle::extents(const ZCHAR* text, bool, int length, bool raw) const {
    if (!text) return {0.0, 0.0};
    std::size_t n = length < 0 ? std::wcslen(text) : static_cast<std::size_t>(length);
    double sum = 0.0;
    for (std::size_t i = 0; i < n && text[i]; ++i) {
        ZCHAR c = text[i];
        if (!raw && c == L'%' && i + 2 < n && text[i + 1] == L'%') {
            ZCHAR code = text[i + 2];
            switch (code) {
                case L'c':
                case L'C':
                    c = L'\u2300';
                    i += 2;
                    break;
                case L'd':
                case L'D':
                    c = L'\u00B0';
                    i += 2;
                    break;
                case L'p':
                case L'P':
                    c = L'\u00B1';
                    i += 2;
                    break;
                case L'%':
                    c = L'%';
                    i += 2;
                    break;
                case L'u':
                case L'U':
                case L'o':
                case L'O':
                    i += 2;
                    continue;
                default:
                    break;
            }
        }
        sum += advanceOf(c);
    }
    // Tracking scales every advance alike.
    return {m_textSize * m_xScale * m_tracking * sum, m_textSize};
}
