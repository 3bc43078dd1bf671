/*
 * Converts between the wide strings kept in memory and the bytes of files. UTF-8 is decoded and
 * encoded by hand, while code page 1251 goes through ICU and passes through UTF-16 units on the
 * way. decodeText and encodeText choose the route for a whole text from its mark or the caller's
 * wish; fromNarrow chooses from the bytes alone. Malformed UTF-8 and unpaired surrogates turn into
 * U+FFFD instead of stopping a conversion, but an ICU failure throws. The only state kept between
 * calls is one converter per thread.
 */
#include "wincore/codepage.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace wc {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isScalar(char32_t c) {
    return c < 0x110000 && (c < 0xD800 || c > 0xDFFF);
}

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};

// ICU converters keep state, so each thread keeps its own.
UConverter* cp1251() {
    // Opened on the thread's first use and closed when the thread ends. The pointer handed out
    // stays owned here, so callers must not close it. If opening throws, the next call tries
    // again.
    thread_local std::unique_ptr<UConverter, ConverterCloser> conv = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UConverter, ConverterCloser> c(ucnv_open("windows-1251", &status));
        if (U_FAILURE(status)) throw std::runtime_error("ICU has no windows-1251 converter");
        status = U_ZERO_ERROR;
        ucnv_setSubstChars(c.get(), "?", 1, &status);
        return c;
    }();
    return conv.get();
}

// Length of a valid UTF-8 sequence at p (1..4), or 0 when malformed.
std::size_t utf8Sequence(std::string_view s, std::size_t p, char32_t& cp) {
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = b(p);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    std::size_t len;
    // The smallest value that needs this length. C0 80 would decode to 0, which is below 0x80, so
    // it is refused although its bits have the right shape.
    char32_t min;
    if ((c & 0xE0) == 0xC0) {
        len = 2;
        cp = c & 0x1F;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        cp = c & 0x0F;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        cp = c & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (p + len > s.size()) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        if ((b(p + i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(p + i) & 0x3F);
    }
    // Overlong forms and surrogates are malformed.
    if (cp < min || !isScalar(cp)) return 0;
    return len;
}

// Above U+FFFF the value less 0x10000 has 20 bits, split ten and ten. U+1F600 leaves 0xF600: the
// top bits 0x3D give D83D and the low bits 0x200 give DE00.
void appendUtf16(std::u16string& out, char32_t c) {
    if (!isScalar(c)) c = kReplacement;
    if (c >= 0x10000) {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(c));
    }
}

}  // namespace

// Each character takes one to four bytes by its size, with six bits in each following byte: U+0416
// becomes D0 96. The reserve fits ASCII exactly; other text makes the string grow.
std::string toUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t w : text) {
        char32_t c = static_cast<char32_t>(w);
        if (!isScalar(c)) c = kReplacement;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::wstring fromUtf8(std::string_view bytes) {
    std::wstring out;
    assignFromUtf8(out, bytes);
    return out;
}

void assignFromUtf8(std::wstring& out, std::string_view bytes) {
    // A text never has more characters than bytes: decoded into the buffer
    // at its longest, then cut to what was written.
    out.resize(bytes.size());
    std::size_t n = 0;
    std::size_t p = 0;
    while (p < bytes.size()) {
        if (!(static_cast<unsigned char>(bytes[p]) & 0x80)) {
            out[n++] = static_cast<wchar_t>(bytes[p++]);
            continue;
        }
        char32_t cp = 0;
        const std::size_t len = utf8Sequence(bytes, p, cp);
        if (len == 0) {
            // One replacement and one byte forward, so decoding picks up again at the next
            // possible lead byte. A cut-off E2 82 gives two U+FFFD. That is still at most one
            // character per byte, which keeps n within the buffer.
            out[n++] = static_cast<wchar_t>(kReplacement);
            ++p;
        } else {
            out[n++] = static_cast<wchar_t>(cp);
            p += len;
        }
    }
    out.resize(n);
}

bool isValidUtf8(std::string_view bytes) {
    std::size_t p = 0;
    while (p < bytes.size()) {
        char32_t cp = 0;
        std::size_t len = utf8Sequence(bytes, p, cp);
        if (len == 0) return false;
        p += len;
    }
    return true;
}

std::string toCp1251(std::wstring_view text) {
    std::u16string units = toUtf16(text);
    if (units.empty()) return {};
    UConverter* conv = cp1251();
    // The thread's converter serves both directions, so state left by an earlier call is cleared
    // first.
    ucnv_reset(conv);
    // The page has one byte per character, so twice the units plus one is more than enough; a
    // result that did not fit would come back as a failure status and throw.
    std::string out(units.size() * 2 + 1, '\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = ucnv_fromUChars(conv, out.data(), static_cast<int32_t>(out.size()),
                                reinterpret_cast<const UChar*>(units.data()),
                                static_cast<int32_t>(units.size()), &status);
    if (U_FAILURE(status)) throw std::runtime_error("code page 1251 conversion failed");
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::wstring fromCp1251(std::string_view bytes) {
    if (bytes.empty()) return {};
    UConverter* conv = cp1251();
    ucnv_reset(conv);
    std::u16string units(bytes.size() + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(conv, reinterpret_cast<UChar*>(units.data()),
                              static_cast<int32_t>(units.size()), bytes.data(),
                              static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) throw std::runtime_error("code page 1251 conversion failed");
    units.resize(static_cast<std::size_t>(n));
    return fromUtf16(units);
}

std::u16string toUtf16(std::wstring_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t w : text) appendUtf16(out, static_cast<char32_t>(w));
    return out;
}

std::wstring fromUtf16(std::u16string_view units) {
    std::wstring out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t u = units[i];
        // A high half counts only with a low half right after it. D83D DE00 gives 0x10000 + 0xF400
        // + 0x200 = 0x1F600, and the extra step of i passes over the second unit.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            out.push_back(
                static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00)));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            out.push_back(static_cast<wchar_t>(kReplacement));
        } else {
            out.push_back(static_cast<wchar_t>(u));
        }
    }
    return out;
}

std::string toUtf16leBytes(std::wstring_view text) {
    std::u16string units = toUtf16(text);
    std::string out;
    out.reserve(units.size() * 2);
    for (char16_t u : units) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    }
    return out;
}

std::wstring fromUtf16leBytes(std::string_view bytes) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // Going through unsigned char keeps a low byte of 0x80 or more from sign-extending over the
    // high byte.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                              (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    return fromUtf16(units);
}

// The bytes CF F0 are two letters in 1251; as UTF-8, CF opens a pair that F0 cannot complete, so
// the test fails and 1251 is used. Pure ASCII takes the UTF-8 path and reads the same either way.
std::wstring fromNarrow(std::string_view bytes) {
    return isValidUtf8(bytes) ? fromUtf8(bytes) : fromCp1251(bytes);
}

std::wstring decodeText(std::string_view bytes, TextEncoding defaultEncoding, TextEncoding* found) {
    TextEncoding enc = defaultEncoding;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        enc = TextEncoding::Utf8;
        bytes.remove_prefix(3);
    } else if (bytes.substr(0, 2) == "\xFF\xFE") {
        enc = TextEncoding::Utf16le;
        bytes.remove_prefix(2);
    }
    // Set before decoding, so the caller has the encoding even when the 1251 conversion throws.
    if (found) *found = enc;
    switch (enc) {
        case TextEncoding::Utf8:
            return fromUtf8(bytes);
        case TextEncoding::Utf16le:
            return fromUtf16leBytes(bytes);
        case TextEncoding::Cp1251:
            break;
    }
    return fromCp1251(bytes);
}

std::string encodeText(std::wstring_view text, TextEncoding encoding, bool withBom) {
    switch (encoding) {
        case TextEncoding::Utf8:
            return (withBom ? std::string("\xEF\xBB\xBF") : std::string()) + toUtf8(text);
        case TextEncoding::Utf16le:
            return (withBom ? std::string("\xFF\xFE") : std::string()) + toUtf16leBytes(text);
        case TextEncoding::Cp1251:
            break;
    }
    return toCp1251(text);
}

std::string_view withoutUtf8Bom(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return bytes;
}

bool startsWithUtf16Bom(std::string_view bytes) {
    return bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF";
}

bool isUtf16Text(std::string_view bytes) {
    if (startsWithUtf16Bom(bytes)) return true;
    // The length 3 is given because the set holds a zero byte, which would end a plain C string.
    // Leading line ends and zeros are skipped; a text of nothing else is not taken for UTF-16.
    const std::size_t start = bytes.find_first_not_of(std::string_view("\r\n\0", 3));
    if (start == std::string_view::npos) return false;
    const std::size_t end = bytes.find('\n', start);
    // The bytes up to that line's end with the end's unit: places counted
    // from the start, where the units of UTF-16 begin.
    const std::string_view line =
        bytes.substr(0, end == std::string_view::npos ? end : std::min(end + 2, bytes.size()));
    std::size_t zeros[2] = {0, 0};
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '\0') ++zeros[i % 2];
    // Latin text leaves its zeros on one side only: "A\n" with the little end first is 41 00 0A
    // 00, both zeros at odd places. Zeros on both sides mean other data.
    if (zeros[0] != 0 && zeros[1] != 0) return false;
    if (zeros[0] + zeros[1] >= 2) return true;
    // One zero: the line end's unit, "\n\0" at an even place (little
    // end first) or "\0\n" at an odd one.
    if (end == std::string_view::npos) return false;
    // In 16 04 0A 00 the line end is at 2 and the zero follows it; in 04 16 00 0A it is at 3 and
    // the zero comes before. An odd place is at least 1, so end - 1 stays in range.
    return end % 2 == 0 ? end + 1 < bytes.size() && bytes[end + 1] == '\0' : bytes[end - 1] == '\0';
}

}  // namespace wc
