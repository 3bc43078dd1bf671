/*
 * Holds a colour as a method plus an index or packed RGB, and converts it to and from packed
 * values, drawing streams, and text. The setters keep method, index, RGB and names in step, and
 * the readers and parsers here go through them rather than writing index or RGB themselves. Names
 * belong to true colours, so RGB has to be set before names. Book colours come from a process-wide
 * table that must be filled by registration before a lookup can succeed.
 */
#include "zrx/cm/zcmcolor.h"

#include <cwctype>
#include <map>
#include <string>

#include "wincore/textcase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"

namespace {

// The host's names in its own language: 0 by block, 1-7, 8 by layer.
const ZCHAR* const kLocalizedNames[9] = {L"ПоБлоку",    L"Красный", L"Желтый",
                                         L"Зеленый",    L"Голубой", L"Синий",
                                         L"Фиолетовый", L"Белый",   L"ПоСлою"};
// Runs parallel to kLocalizedNames: the same position means the same colour in both, which the
// name lookup relies on.
const ZCHAR* const kEnglishNames[9] = {L"ByBlock", L"Red",     L"Yellow", L"Green",  L"Cyan",
                                       L"Blue",    L"Magenta", L"White",  L"ByLayer"};

// Case folding through ICU: names are Russian as well as English.
std::wstring upper(const std::wstring& s) {
    return wc::toUpper(s);
}

// Null and all-blank text both give an empty string. For " 12 " the first and last kept positions
// are 1 and 2, so two characters are copied.
std::wstring trimmed(const ZCHAR* s) {
    std::wstring t = s ? s : L"";
    std::size_t a = t.find_first_not_of(L" \t"), b = t.find_last_not_of(L" \t");
    return a == std::wstring::npos ? std::wstring() : t.substr(a, b - a + 1);
}

// A whole-text decimal number, or -1.
long parseNumber(const std::wstring& t) {
    // Six digits at most keeps the value within 999999, so the sum cannot overflow a long. Signs
    // and inner blanks are refused by the digit test below.
    if (t.empty() || t.size() > 6) return -1;
    long v = 0;
    for (wchar_t c : t) {
        if (c < L'0' || c > L'9') return -1;
        v = v * 10 + (c - L'0');
    }
    return v;
}

// Orders by book, then by colour within the book. The comparison is exact, so callers fold case
// and trim before building a key.
struct BookKey {
    std::wstring book, color;
    bool operator<(const BookKey& o) const {
        return book != o.book ? book < o.book : color < o.color;
    }
};

std::map<BookKey, std::uint32_t>& colorBooks() {
    static std::map<BookKey, std::uint32_t> books;
    return books;
}

}  // namespace

Zcad::ErrorStatus ZcCmColor::setColorMethod(ZcCm::ColorMethod method) {
    switch (method) {
        case ZcCm::kByLayer:
            return setColorIndex(256);
        case ZcCm::kByBlock:
            return setColorIndex(0);
        case ZcCm::kByACI:
            m_method = method;
            // An index left by another method may not be a palette entry: by layer leaves 256 and
            // a true colour leaves 0. Either becomes 7, while a valid one such as 30 is kept.
            if (m_index <= 0 || m_index >= 256) m_index = 7;
            return Zcad::eOk;
        case ZcCm::kByColor:
        case ZcCm::kForeground:
        case ZcCm::kNone:
        case ZcCm::kByPen:
        case ZcCm::kLayerOff:
        case ZcCm::kLayerFrozen:
            m_method = method;
            return Zcad::eOk;
    }
    return Zcad::eInvalidInput;
}

std::int16_t ZcCmColor::colorIndex() const {
    switch (m_method) {
        case ZcCm::kByLayer:
            return 256;
        case ZcCm::kByBlock:
            return 0;
        case ZcCm::kByACI:
            return m_index;
        case ZcCm::kByColor:
            return ZcCmEntityColor::lookUpACI(red(), green(), blue());
        case ZcCm::kForeground:
            return 7;
        // The remaining methods have no index of their own and answer as by layer.
        default:
            return 256;
    }
}

// The names are held by a unique_ptr, so a copy needs its own Names; the two colours can then
// change independently.
ZcCmColor::ZcCmColor(const ZcCmColor& other)
    : m_method(other.m_method),
      m_index(other.m_index),
      m_rgb(other.m_rgb),
      m_names(other.m_names ? std::make_unique<Names>(*other.m_names) : nullptr) {}

ZcCmColor& ZcCmColor::operator=(const ZcCmColor& other) {
    if (this != &other) {
        m_method = other.m_method;
        m_index = other.m_index;
        m_rgb = other.m_rgb;
        m_names = other.m_names ? std::make_unique<Names>(*other.m_names) : nullptr;
    }
    return *this;
}

// Returns a shared empty string when there are no names, so that operator== can compare without
// testing for null.
const std::wstring& ZcCmColor::colorNameText() const {
    static const std::wstring kNone;
    return m_names ? m_names->color : kNone;
}

const std::wstring& ZcCmColor::bookNameText() const {
    static const std::wstring kNone;
    return m_names ? m_names->book : kNone;
}

Zcad::ErrorStatus ZcCmColor::setColorIndex(std::int16_t colorIndex) {
    if (colorIndex < 0 || colorIndex > 256) return Zcad::eInvalidInput;
    m_method = colorIndex == 256 ? ZcCm::kByLayer : colorIndex == 0 ? ZcCm::kByBlock : ZcCm::kByACI;
    m_index = colorIndex;
    // Stale RGB and names are dropped because operator== compares them too; two colours of index 5
    // must be equal whatever they held before.
    m_rgb = 0;
    m_names.reset();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcCmColor::setRGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    m_method = ZcCm::kByColor;
    m_rgb = (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
    // A fixed index makes equal true colours compare equal regardless of their earlier state.
    // Names go as well, since they described the previous RGB.
    m_index = 0;
    m_names.reset();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcCmColor::setRGB(std::uint32_t rgb) {
    // The casts keep one byte each, so the top byte is ignored: 0xFF102030 gives 16, 32, 48.
    return setRGB(std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb));
}

std::uint8_t ZcCmColor::red() const {
    // A palette colour stores no RGB of its own, so its components are looked up from the index;
    // other methods read m_rgb.
    if (m_method == ZcCm::kByACI)
        return std::uint8_t(ZcCmEntityColor::lookUpRGB(std::uint8_t(m_index)) >> 16);
    return std::uint8_t(m_rgb >> 16);
}
std::uint8_t ZcCmColor::green() const {
    if (m_method == ZcCm::kByACI)
        return std::uint8_t(ZcCmEntityColor::lookUpRGB(std::uint8_t(m_index)) >> 8);
    return std::uint8_t(m_rgb >> 8);
}
std::uint8_t ZcCmColor::blue() const {
    if (m_method == ZcCm::kByACI)
        return std::uint8_t(ZcCmEntityColor::lookUpRGB(std::uint8_t(m_index)));
    return std::uint8_t(m_rgb);
}

std::uint32_t ZcCmColor::color() const {
    // Going through uint16 stops a negative index from spreading sign bits: -1 gives 0xFFFF. By
    // layer carries 256, that is 0x100, in the low part.
    std::uint32_t low = m_method == ZcCm::kByColor ? m_rgb : std::uint32_t(std::uint16_t(m_index));
    return (std::uint32_t(m_method) << 24) | (low & 0xFFFFFF);
}

// Unpacks what color() packs; names are not part of the value. An unknown method or a bad palette
// index is refused before anything changes.
Zcad::ErrorStatus ZcCmColor::setColor(std::uint32_t value) {
    auto method = static_cast<ZcCm::ColorMethod>(value >> 24);
    switch (method) {
        case ZcCm::kByLayer:
            return setColorIndex(256);
        case ZcCm::kByBlock:
            return setColorIndex(0);
        case ZcCm::kByACI: {
            auto index = static_cast<std::int16_t>(value & 0xFFFF);
            // 0 and 256 are refused here because by block and by layer have methods of their own.
            // Low words from 0x8000 up turn negative and fail too.
            if (index < 1 || index > 255) return Zcad::eInvalidInput;
            return setColorIndex(index);
        }
        case ZcCm::kByColor:
            return setRGB(value & 0xFFFFFF);
        case ZcCm::kForeground:
        case ZcCm::kNone:
        case ZcCm::kByPen:
        case ZcCm::kLayerOff:
        case ZcCm::kLayerFrozen:
            m_method = method;
            m_index = static_cast<std::int16_t>(value & 0xFFFF);
            return Zcad::eOk;
    }
    return Zcad::eInvalidInput;
}

Zcad::ErrorStatus ZcCmColor::setNames(const ZCHAR* colorName, const ZCHAR* bookName) {
    if (m_method != ZcCm::kByColor) return Zcad::eNotApplicable;
    // Both texts are copied before m_names is touched, so passing this colour's own colorName() or
    // bookName() works.
    Names names{colorName ? colorName : L"", bookName ? bookName : L""};
    // Keeps the rule that m_names is null while neither name is set.
    if (names.color.empty() && names.book.empty())
        m_names.reset();
    else
        m_names = std::make_unique<Names>(std::move(names));
    return Zcad::eOk;
}

std::wstring ZcCmColor::getColorNameForDisplay() const {
    if (!hasColorName()) return {};
    const std::wstring& color = m_names->color;
    return hasBookName() ? m_names->book + L"$" + color : color;
}

std::wstring ZcCmColor::getDescription() const {
    // These tests come first because they also catch a palette method holding index 256 or 0,
    // leaving real indexes for the branch below.
    if (isByLayer()) return kLocalizedNames[8];
    if (isByBlock()) return kLocalizedNames[0];
    if (m_method == ZcCm::kByACI) {
        if (m_index >= 1 && m_index <= 7) return kLocalizedNames[m_index];
        return std::to_wstring(m_index);
    }
    if (m_method == ZcCm::kByColor) {
        if (hasColorName())
            return hasBookName() ? m_names->book + L", " + m_names->color : m_names->color;
        return std::to_wstring(red()) + L"," + std::to_wstring(green()) + L"," +
               std::to_wstring(blue());
    }
    return {};
}

std::wstring ZcCmColor::colorNameForDisplay() const {
    if (m_method == ZcCm::kByColor && hasColorName()) return m_names->color;
    return getDescription();
}

Zcad::ErrorStatus ZcCmColor::dwgOut(ZcDbDwgFiler* filer) const {
    filer->writeUInt32(color());
    // Names only when present, behind a flag byte, so plain colours stay small.
    std::uint8_t flags = (hasColorName() ? 1 : 0) | (hasBookName() ? 2 : 0);
    filer->writeUInt8(flags);
    if (flags & 1) filer->writeString(m_names->color);
    if (flags & 2) filer->writeString(m_names->book);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcCmColor::dwgIn(ZcDbDwgFiler* filer) {
    std::uint32_t value = 0;
    std::uint8_t flags = 0;
    std::wstring colorName, bookName;
    filer->readUInt32(&value);
    filer->readUInt8(&flags);
    if (flags & 1) filer->readString(colorName);
    if (flags & 2) filer->readString(bookName);
    // Everything is read into locals first, so a failed read leaves this colour unchanged.
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    // Building a separate colour means a refused value also leaves this one as it was; the filer
    // is then marked as failed so that its later users see the error.
    ZcCmColor c;
    if (c.setColor(value) != Zcad::eOk) {
        filer->setFilerStatus(Zcad::eFilerError);
        return filer->filerStatus();
    }
    // Names are attached only to a true colour; with any other method they are read to keep the
    // stream in step and then dropped.
    if (c.m_method == ZcCm::kByColor && (!colorName.empty() || !bookName.empty()))
        c.m_names = std::make_unique<Names>(Names{std::move(colorName), std::move(bookName)});
    *this = std::move(c);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcCmColor::dxfOut(ZcDbDxfFiler* filer, int colorIndexGroup) const {
    // The index is written for a true colour too, as its nearest palette entry, with the exact RGB
    // following in group 420.
    filer->writeInt16(colorIndexGroup, colorIndex());
    if (m_method == ZcCm::kByColor) filer->writeInt32(420, static_cast<std::int32_t>(m_rgb));
    if (hasColorName()) filer->writeString(430, getColorNameForDisplay());
    return filer->filerStatus();
}

bool zccmGetLocalizedColorNames(const ZCHAR* colors[9]) {
    if (!colors) return false;
    // The pointers refer to static literals, so the caller must not free them.
    for (int i = 0; i < 9; ++i) colors[i] = kLocalizedNames[i];
    return true;
}

bool zccmGetColorFromACIName(ZcCmColor& clr, const ZCHAR* input) {
    std::wstring t = trimmed(input);
    if (t.empty()) return false;
    // Numbers are tried first. "300" is refused outright, while "-5" parses as -1, falls through
    // to the names and matches none.
    long n = parseNumber(t);
    if (n >= 0) {
        if (n > 256) return false;
        return clr.setColorIndex(static_cast<std::int16_t>(n)) == Zcad::eOk;
    }
    std::wstring u = upper(t);
    for (int i = 0; i < 9; ++i) {
        if (u == upper(kEnglishNames[i]) || u == upper(kLocalizedNames[i])) {
            // Table position 8 stands for by layer, so it becomes 256; the typed number "8" was
            // handled above as palette index 8.
            clr.setColorIndex(static_cast<std::int16_t>(i == 8 ? 256 : i));
            return true;
        }
    }
    return false;
}

bool zccmGetColorFromRGBName(ZcCmColor& clr, const ZCHAR* input) {
    std::wstring t = trimmed(input);
    long part[3];
    std::size_t start = 0;
    for (int k = 0; k < 3; ++k) {
        std::size_t comma = t.find(L',', start);
        // The first two parts must end at a comma and the third must not, so both "1,2" and
        // "1,2,3,4" are refused.
        if ((k < 2) != (comma != std::wstring::npos)) return false;
        std::wstring piece = trimmed(
            t.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start)
                .c_str());
        part[k] = parseNumber(piece);
        if (part[k] < 0 || part[k] > 255) return false;
        start = comma + 1;
    }
    // The colour is set only after all three parts pass, so refused text leaves clr unchanged.
    clr.setRGB(std::uint8_t(part[0]), std::uint8_t(part[1]), std::uint8_t(part[2]));
    return true;
}

bool zccmGetColorFromColorBookName(ZcCmColor& clr, const ZCHAR* bookName, const ZCHAR* colorName) {
    if (!bookName || !colorName) return false;
    // Uses the same trimming and folding as registration, so case and outer blanks do not matter.
    auto it = colorBooks().find({upper(trimmed(bookName)), upper(trimmed(colorName))});
    if (it == colorBooks().end()) return false;
    // setRGB must come first: it clears names and selects the method that setNames requires. The
    // names stored are the caller's spelling, trimmed, not the registered one.
    clr.setRGB(it->second);
    clr.setNames(trimmed(colorName).c_str(), trimmed(bookName).c_str());
    return true;
}

void zccmRegisterColorBookColor(const ZCHAR* bookName, const ZCHAR* colorName, std::uint8_t red,
                                std::uint8_t green, std::uint8_t blue) {
    // Registering the same pair again replaces its colour. 255, 128, 0 is packed as 0xFF8000, the
    // layout setRGB unpacks.
    colorBooks()[{upper(trimmed(bookName)), upper(trimmed(colorName))}] =
        (std::uint32_t(red) << 16) | (std::uint32_t(green) << 8) | blue;
}
