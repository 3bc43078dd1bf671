#pragma once
// The host's colour: by layer (index 256), by block (index 0), an index of
// the 256-colour palette, or a true colour with optional colour-book names.
#include <cstdint>
#include <memory>
#include <string>

#include "wincore/wintypes.h"
#include "zrx/cm/zcmentitycolor.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDwgFiler;
class ZcDbDxfFiler;

class ZcCmColor {
public:
    ZcCmColor() = default;  // by layer
    ZcCmColor(const ZcCmColor& other);
    ZcCmColor& operator=(const ZcCmColor& other);
    ZcCmColor(ZcCmColor&&) noexcept = default;
    ZcCmColor& operator=(ZcCmColor&&) noexcept = default;
    ~ZcCmColor() = default;

    ZcCm::ColorMethod colorMethod() const { return m_method; }
    Zcad::ErrorStatus setColorMethod(ZcCm::ColorMethod method);
    bool isByLayer() const {
        return m_method == ZcCm::kByLayer || (m_method == ZcCm::kByACI && m_index == 256);
    }
    bool isByBlock() const {
        return m_method == ZcCm::kByBlock || (m_method == ZcCm::kByACI && m_index == 0);
    }
    bool isByACI() const { return m_method == ZcCm::kByACI; }
    bool isByColor() const { return m_method == ZcCm::kByColor; }
    bool isForeground() const { return m_method == ZcCm::kForeground; }
    bool isNone() const { return m_method == ZcCm::kNone; }

    // 256 by layer, 0 by block, 1-255 an index; a true colour answers its nearest index.
    std::int16_t colorIndex() const;
    // 0 gives by block, 256 by layer; anything outside 0-256 is refused.
    Zcad::ErrorStatus setColorIndex(std::int16_t colorIndex);
    Zcad::ErrorStatus setRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    Zcad::ErrorStatus setRGB(std::uint32_t rgb);  // 0x00RRGGBB
    Zcad::ErrorStatus setByLayer() { return setColorIndex(256); }
    Zcad::ErrorStatus setByBlock() { return setColorIndex(0); }
    std::uint8_t red() const;
    std::uint8_t green() const;
    std::uint8_t blue() const;
    // The packed value: method in the top byte, then RGB or the index.
    std::uint32_t color() const;
    Zcad::ErrorStatus setColor(std::uint32_t value);

    // Colour-book names (only a true colour carries them).
    Zcad::ErrorStatus setNames(const ZCHAR* colorName, const ZCHAR* bookName = nullptr);
    const ZCHAR* colorName() const { return hasColorName() ? m_names->color.c_str() : nullptr; }
    const ZCHAR* bookName() const { return hasBookName() ? m_names->book.c_str() : nullptr; }
    bool hasColorName() const { return m_names && !m_names->color.empty(); }
    bool hasBookName() const { return m_names && !m_names->book.empty(); }
    // "BOOK$COLOR" as the host keys a book colour; empty without names.
    std::wstring getColorNameForDisplay() const;
    // What the host shows: a localized name for by layer, by block and the
    // seven standard indexes, the number for other indexes, "R,G,B" or the
    // book colour for true colours.
    std::wstring getDescription() const;
    // The name a control shows: as the description, but a named colour by its
    // colour name alone.
    std::wstring colorNameForDisplay() const;

    Zcad::ErrorStatus dwgOut(ZcDbDwgFiler* filer) const;
    Zcad::ErrorStatus dwgIn(ZcDbDwgFiler* filer);
    Zcad::ErrorStatus dxfOut(ZcDbDxfFiler* filer, int colorIndexGroup = 62) const;

    friend bool operator==(const ZcCmColor& a, const ZcCmColor& b) {
        return a.m_method == b.m_method && a.m_index == b.m_index && a.m_rgb == b.m_rgb &&
               a.colorNameText() == b.colorNameText() && a.bookNameText() == b.bookNameText();
    }

private:
    // Colour-book names are rare: they live out of line, so that every
    // entity's colour (and every colour a record keeps) stays a few words.
    struct Names {
        std::wstring color, book;
    };
    // The names, empty when not set.
    const std::wstring& colorNameText() const;
    const std::wstring& bookNameText() const;

    ZcCm::ColorMethod m_method = ZcCm::kByLayer;
    std::int16_t m_index = 256;
    std::uint32_t m_rgb = 0;
    std::unique_ptr<Names> m_names;  // null while neither name is set
};

// Index 0 by block, 1-7 the standard colours, 8 by layer, in the host's language.
bool zccmGetLocalizedColorNames(const ZCHAR* colors[9]);
// A colour from an index name: a number 0-256, a standard colour's name in
// English or in the host's language, "BYLAYER"/"BYBLOCK" (any case).
bool zccmGetColorFromACIName(ZcCmColor& clr, const ZCHAR* input);
// A colour from "R,G,B" (each 0-255, blanks allowed).
bool zccmGetColorFromRGBName(ZcCmColor& clr, const ZCHAR* input);
// A colour from a colour book; the stand-in knows the books registered with
// zccmRegisterColorBookColor.
bool zccmGetColorFromColorBookName(ZcCmColor& clr, const ZCHAR* bookName, const ZCHAR* colorName);
void zccmRegisterColorBookColor(const ZCHAR* bookName, const ZCHAR* colorName, std::uint8_t red,
                                std::uint8_t green, std::uint8_t blue);
