#pragma once
// A text style as drawing contexts and text measurement see it. Every text
// is measured and drawn with the platform's one font (wincore/textfont.h),
// its em as high as the text height: a text's width is height × width factor
// × the sum of the characters' advances (advanceOf; a tab moves to the
// font's next tab stop), its height is the text height, and lines of
// multiline text are 5/3 of the height apart at the usual line spacing.
#include <string>

#include "wincore/wintypes.h"
#include "zrx/rx/zrxerrorstatus.h"
#include "zrx/ge/zcgepoint2d.h"

class ZcGiTextStyle {
public:
    ZcGiTextStyle() = default;
    ZcGiTextStyle(const ZCHAR* fontName, const ZCHAR* bigFontName, double textSize, double xScale,
                  double obliqueAngle, double trackPercent = 1.0, bool isBackward = false,
                  bool isUpsideDown = false, bool isVertical = false, bool isOverlined = false,
                  bool isUnderlined = false, const ZCHAR* styleName = nullptr);

    double textSize() const { return m_textSize; }
    void setTextSize(double size) { m_textSize = size; }
    double xScale() const { return m_xScale; }
    void setXScale(double scale) { m_xScale = scale; }
    double obliquingAngle() const { return m_oblique; }
    void setObliquingAngle(double angle) { m_oblique = angle; }
    double trackingPercent() const { return m_tracking; }
    void setTrackingPercent(double percent) { m_tracking = percent; }
    bool isBackward() const { return m_backward; }
    void setBackward(bool on) { m_backward = on; }
    bool isUpsideDown() const { return m_upsideDown; }
    void setUpsideDown(bool on) { m_upsideDown = on; }
    bool isVertical() const { return m_vertical; }
    void setVertical(bool on) { m_vertical = on; }
    bool isUnderlined() const { return m_underlined; }
    void setUnderlined(bool on) { m_underlined = on; }
    bool isOverlined() const { return m_overlined; }
    bool isBold() const { return m_bold; }
    bool isItalic() const { return m_italic; }
    void setOverlined(bool on) { m_overlined = on; }
    const ZCHAR* fileName() const { return m_fileName.c_str(); }
    void setFileName(const ZCHAR* name) { m_fileName = name ? name : L""; }
    const ZCHAR* bigFontFileName() const { return m_bigFontFileName.c_str(); }
    void setBigFontFileName(const ZCHAR* name) { m_bigFontFileName = name ? name : L""; }
    const ZCHAR* styleName() const { return m_styleName.c_str(); }
    void setStyleName(const ZCHAR* name) { m_styleName = name ? name : L""; }
    // Every text draws in the platform's one font: of the description only
    // `bold` and `italic` count (the font's bold and italic faces, the latter
    // measuring as the upright one); the rest is kept to be given back.
    void setFont(const ZCHAR* typeface, bool bold, bool italic, int charset, int pitchAndFamily);
    Zcad::ErrorStatus font(const ZCHAR*& typeface, bool& bold, bool& italic, int& charset,
                           int& pitchAndFamily) const;
    const ZCHAR* typeface() const { return m_typeface.c_str(); }
    // No font file is read; 0 as the host answers for a style without a shape file.
    int loadStyleRec() const { return 0; }

    // Width (x) and height (y) of the text's box; `length` -1 measures up to
    // the terminating null. Unless `raw`, the control sequences "%%c", "%%d",
    // "%%p" and "%%%" count as the one character they stand for and the
    // underline and overline toggles "%%u" and "%%o" as nothing.
    ZcGePoint2d extents(const ZCHAR* text, bool penups = false, int length = -1,
                        bool raw = false) const;
    // The characters a text shows: unless `raw`, "%%c", "%%d", "%%p" and
    // "%%%" become the one character they stand for and the underline and
    // overline toggles "%%u" and "%%o" vanish.
    static std::wstring shownText(const ZCHAR* text, int length = -1, bool raw = false);
    // Distance between the base lines of two lines of text at the usual
    // line spacing (a multiline text's spacing factor multiplies it).
    double lineSpacing() const { return m_textSize * kLineSpacingFactor; }

    // The advance of one character in units of the text height (the font's
    // advance in ems; a tab's is its own, see extents).
    static double advanceOf(ZCHAR c);
    static constexpr double kLineSpacingFactor = 5.0 / 3.0;

private:
    double m_textSize = 1.0, m_xScale = 1.0, m_oblique = 0.0, m_tracking = 1.0;
    bool m_backward = false, m_upsideDown = false, m_vertical = false, m_underlined = false,
         m_overlined = false;
    std::wstring m_fileName = L"txt", m_bigFontFileName, m_styleName, m_typeface;
    bool m_bold = false, m_italic = false;
    int m_charset = 0, m_pitchAndFamily = 0;
};

class ZcDbObjectId;
// Fills the style from a text style record: font and big-font files, name,
// size, width factor, obliquing angle, the vertical, backward and
// upside-down flags and the font description. The record's open status when
// it cannot be read; the style is left as it was then.
Zcad::ErrorStatus fromZcDbTextStyle(ZcGiTextStyle& style, const ZcDbObjectId& styleId);
