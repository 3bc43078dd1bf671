/*
 * Carries a text style from the database to drawing and measuring. fromZcDbTextStyle copies a
 * record into a style through its setters; extents then measures what shownText leaves of a string
 * after its control sequences are resolved, scaled by the style's size and factors. Name setters
 * turn null into an empty string, so callers need not check names they pass on.
 */
#include "zrx/gi/zgitextstyle.h"

#include <cwchar>

#include "wincore/textfont.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbtextstyletablerecord.h"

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
    // The setters are used for their null handling: a null font name ends as an empty string, not
    // as the member's default "txt".
    setFileName(fontName);
    setBigFontFileName(bigFontName);
    setStyleName(styleName);
}

void ZcGiTextStyle::setFont(const ZCHAR* typeface, bool bold, bool italic, int charset,
                            int pitchAndFamily) {
    m_typeface = typeface ? typeface : L"";
    m_bold = bold;
    m_italic = italic;
    m_charset = charset;
    m_pitchAndFamily = pitchAndFamily;
}

Zcad::ErrorStatus ZcGiTextStyle::font(const ZCHAR*& typeface, bool& bold, bool& italic,
                                      int& charset, int& pitchAndFamily) const {
    // The pointer leads into this style's own string, so it holds only until the next setFont or
    // the end of the style.
    typeface = m_typeface.c_str();
    bold = m_bold;
    italic = m_italic;
    charset = m_charset;
    pitchAndFamily = m_pitchAndFamily;
    return Zcad::eOk;
}

Zcad::ErrorStatus fromZcDbTextStyle(ZcGiTextStyle& style, const ZcDbObjectId& styleId) {
    ZcDbTextStyleTableRecord* record = nullptr;
    const Zcad::ErrorStatus es = zcdbOpenObject(record, styleId, ZcDb::kForRead);
    // Nothing has been set yet, which is what leaves the style untouched on failure.
    if (es != Zcad::eOk) return es;
    const ZCHAR* file = nullptr;
    const ZCHAR* bigFont = nullptr;
    const ZCHAR* name = nullptr;
    record->fileName(file);
    record->bigFontFileName(bigFont);
    record->getName(name);
    // The setters copy the names while the record is still open, so the style does not depend on
    // the record after close.
    style.setFileName(file);
    style.setBigFontFileName(bigFont);
    style.setStyleName(name);
    style.setTextSize(record->textSize());
    style.setXScale(record->xScale());
    style.setObliquingAngle(record->obliquingAngle());
    style.setVertical(record->isVertical());
    const std::int16_t flags = record->flagBits();
    // Bit 2 is backward and bit 4 upside-down, so flags of 6 set both. Tracking, underline and
    // overline are not touched here and keep the style's former values.
    style.setBackward((flags & 2) != 0);
    style.setUpsideDown((flags & 4) != 0);
    std::wstring typeface;
    bool bold = false, italic = false;
    int charset = 0, pitchAndFamily = 0;
    record->font(typeface, bold, italic, charset, pitchAndFamily);
    style.setFont(typeface.c_str(), bold, italic, charset, pitchAndFamily);
    record->close();
    return Zcad::eOk;
}

double ZcGiTextStyle::advanceOf(ZCHAR c) {
    return wc::textAdvance(static_cast<char32_t>(c));
}

std::wstring ZcGiTextStyle::shownText(const ZCHAR* text, int length, bool raw) {
    std::wstring shown;
    if (!text) return shown;
    const std::size_t n = length < 0 ? std::wcslen(text) : static_cast<std::size_t>(length);
    // A null character ends the text even when `length` reaches beyond it.
    for (std::size_t i = 0; i < n && text[i]; ++i) {
        ZCHAR c = text[i];
        // The third character must lie within the text, so a trailing "%%" stays as it is.
        if (!raw && c == L'%' && i + 2 < n && text[i + 1] == L'%') {
            switch (text[i + 2]) {
                case L'c':
                case L'C':
                    c = L'\u2300';
                    // Two steps here and one by the loop pass the whole sequence: "90%%d" becomes
                    // "90" and a degree sign.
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
                    // This continues the for loop and so skips push_back; the toggle leaves no
                    // character.
                    continue;
                default:
                    break;
            }
        }
        shown.push_back(c);
    }
    return shown;
}

ZcGePoint2d ZcGiTextStyle::extents(const ZCHAR* text, bool, int length, bool raw) const {
    if (!text) return {0.0, 0.0};
    // Tracking scales every advance alike.
    return {m_textSize * m_xScale * m_tracking *
                wc::textLineAdvance(shownText(text, length, raw), m_bold),
            m_textSize};
}
