/*
 * Makes, prints and reads GUIDs. One process-wide 64-bit generator, guarded by a mutex, supplies
 * the random bits, and seeding restarts that same generator, so it decides what later creations
 * return. Printing and parsing share one fixed 38-character layout and treat the fields as
 * numbers, most significant digit first, so the text doesn't depend on the machine's byte order.
 * The global functions at the end wrap these with Windows-style results.
 */
#include "wincore/guid.h"

#include <mutex>
#include <random>

namespace wc {
namespace {

std::mutex gGuidMutex;
std::mt19937_64& generator() {
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}

int hexValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// Positions of the hyphens in the braced form.
constexpr std::size_t kHyphens[] = {9, 14, 19, 24};
// 32 digits, 4 hyphens and 2 braces; the terminating null is not counted.
constexpr std::size_t kTextLength = 38;

}  // namespace

GUID createGuid() {
    std::uint64_t hi, lo;
    {
        // Held across both draws, so two threads can't interleave halves and a seeded sequence
        // hands out its numbers in pairs.
        std::lock_guard<std::mutex> lock(gGuidMutex);
        hi = generator()();
        lo = generator()();
    }
    GUID g;
    g.Data1 = static_cast<DWORD>(hi >> 32);
    g.Data2 = static_cast<WORD>(hi >> 16);
    // Version 4 (random) and the RFC 4122 variant, as the system's generator marks them.
    g.Data3 = static_cast<WORD>((hi & 0x0FFF) | 0x4000);
    // Takes the highest byte first: i = 0 shifts by 56, i = 7 by 0.
    for (int i = 0; i < 8; ++i) g.Data4[i] = static_cast<BYTE>(lo >> (56 - 8 * i));
    g.Data4[0] = static_cast<BYTE>((g.Data4[0] & 0x3F) | 0x80);
    return g;
}

void seedGuids(std::uint64_t seed) {
    std::lock_guard<std::mutex> lock(gGuidMutex);
    generator().seed(seed ? seed : std::random_device{}());
}

std::wstring guidToString(const GUID& g) {
    static const wchar_t* digits = L"0123456789ABCDEF";
    std::wstring s;
    s.reserve(kTextLength);
    auto hex = [&](std::uint64_t v, int count) {
        for (int i = count - 1; i >= 0; --i) s.push_back(digits[(v >> (4 * i)) & 0xF]);
    };
    s.push_back(L'{');
    hex(g.Data1, 8);
    s.push_back(L'-');
    hex(g.Data2, 4);
    s.push_back(L'-');
    hex(g.Data3, 4);
    s.push_back(L'-');
    hex(g.Data4[0], 2);
    hex(g.Data4[1], 2);
    s.push_back(L'-');
    for (int i = 2; i < 8; ++i) hex(g.Data4[i], 2);
    s.push_back(L'}');
    return s;
}

GuidParse parseGuid(std::wstring_view t, GUID& out) {
    if (t.size() != kTextLength) return GuidParse::WrongLength;
    if (t.front() != L'{' || t.back() != L'}') return GuidParse::MissingBraces;
    std::uint8_t bytes[16];
    std::size_t nibble = 0;
    // Skips both braces. The 36 places between them hold 4 hyphens and 32 digits, so a completed
    // loop has filled all 16 bytes.
    for (std::size_t i = 1; i + 1 < t.size(); ++i) {
        bool hyphenPlace = false;
        for (std::size_t h : kHyphens) hyphenPlace = hyphenPlace || h == i;
        if (hyphenPlace) {
            if (t[i] != L'-') return GuidParse::MisplacedHyphen;
            continue;
        }
        int v = hexValue(t[i]);
        if (v < 0) return t[i] == L'-' ? GuidParse::MisplacedHyphen : GuidParse::NotHexadecimal;
        // The first digit of a pair assigns the whole byte, the second fills its low half: "3F"
        // gives 0x30, then 0x3F.
        if (nibble % 2 == 0)
            bytes[nibble / 2] = static_cast<std::uint8_t>(v << 4);
        else
            bytes[nibble / 2] = static_cast<std::uint8_t>(bytes[nibble / 2] | v);
        ++nibble;
    }
    GUID g;
    g.Data1 = (DWORD(bytes[0]) << 24) | (DWORD(bytes[1]) << 16) | (DWORD(bytes[2]) << 8) | bytes[3];
    g.Data2 = static_cast<WORD>((bytes[4] << 8) | bytes[5]);
    g.Data3 = static_cast<WORD>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i) g.Data4[i] = bytes[8 + i];
    out = g;
    return GuidParse::Ok;
}

}  // namespace wc

HRESULT CoCreateGuid(GUID* guid) {
    if (!guid) return static_cast<HRESULT>(0x80070057);  // E_INVALIDARG
    *guid = wc::createGuid();
    return 0;
}

int StringFromGUID2(const GUID& guid, wchar_t* buffer, int capacity) {
    std::wstring s = wc::guidToString(guid);
    // Needs 39 characters with the null; a smaller or negative capacity leaves the buffer
    // untouched.
    if (!buffer || capacity < static_cast<int>(s.size()) + 1) return 0;
    s.copy(buffer, s.size());
    buffer[s.size()] = 0;
    return static_cast<int>(s.size()) + 1;
}
