/*
 * Reads one named pattern from a hatch pattern file, scales and formats its line families, and
 * writes them to a new temporary pattern file. A family is a row of numbers with the angle first.
 * readPattern fills the list, rescale can normalise it in place, and writeTemporary turns it into
 * text through temporaryText and formatFamily.
 */
#include "../internal/tquihatchpattern.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "wincore/codepage.h"
#include "wincore/files.h"
#include "wincore/textcase.h"
#include "wincore/winpath.h"

namespace tqbase::hatch {

namespace {

constexpr std::uint64_t kMaxPatternFile = 16u << 20;
// A bound on the names tried when earlier ones are taken.
constexpr unsigned kMaxAttempts = 10000;

std::wstring trim(const std::wstring& s) {
    const std::size_t a = s.find_first_not_of(L" \t\r\n");
    if (a == std::wstring::npos) return L"";
    const std::size_t b = s.find_last_not_of(L" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Pattern names are often Russian: the comparison knows Cyrillic capitals.
bool sameNoCase(const std::wstring& a, const std::wstring& b) {
    return wc::compareNoCase(a, b) == 0;
}

// A field that is not a number reads as 0.
double number(const std::wstring& field) {
    const std::wstring t = trim(field);
    if (t.empty()) return 0.0;
    wchar_t* end = nullptr;
    // Reads the leading number and ignores the rest, so "12abc" gives 12. Infinity and NaN are
    // turned into 0 to keep them out of the scaling.
    const double v = std::wcstod(t.c_str(), &end);
    return std::isfinite(v) ? v : 0.0;
}

std::wstring fixed(double v) {
    // The largest double prints 309 digits before the point, so with sign, point and six decimals
    // it still fits.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%f", v);
    return std::wstring(buffer, buffer + std::char_traits<char>::length(buffer));
}

// Relies on "%f" having written a decimal point: "0.500000" becomes "0.5" and "10.000000" becomes
// "10", but a bare "10" would shrink to "1".
void dropTrailing(std::wstring& s) {
    while (!s.empty() && s.back() == L'0') s.pop_back();
    if (!s.empty() && s.back() == L'.') s.pop_back();
}

}  // namespace

// The list is emptied first, so kOk with an empty list means that the pattern was not found or has
// no lines.
int readPattern(const std::wstring& file, const std::wstring& name, std::vector<Family>& families) {
    families.clear();
    std::error_code ec;
    const std::filesystem::path native = wc::resolvePath(file);
    if (!std::filesystem::exists(native, ec)) return kMissing;
    std::string bytes;
    if (wc::readRegularFile(file, bytes, kMaxPatternFile) != 0) return kUnreadable;
    const std::wstring text = wc::decodeText(bytes);
    bool inside = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        std::wstring line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t comment = line.find(L';');
        if (comment != std::wstring::npos) line.erase(comment);
        line = trim(line);
        if (line.empty()) continue;
        if (line[0] == L'*') {
            // The next header ends the wanted pattern, so only the first one with a matching name
            // is read.
            if (inside) break;
            const std::size_t comma = line.find(L',');
            // The name lies between the star and the first comma: "*ANSI31, Iron" is compared as
            // "ANSI31".
            inside = sameNoCase(
                trim(line.substr(1, comma == std::wstring::npos ? std::wstring::npos : comma - 1)),
                name);
            continue;
        }
        if (!inside) continue;
        Family family;
        std::size_t from = 0;
        // "45,0,0,0,.125" gives five values; an empty field, also one after a trailing comma,
        // counts as 0.
        for (;;) {
            const std::size_t comma = line.find(L',', from);
            family.push_back(number(line.substr(
                from, comma == std::wstring::npos ? std::wstring::npos : comma - from)));
            if (comma == std::wstring::npos) break;
            from = comma + 1;
        }
        // A line needs an angle, a base point and an offset, five numbers in all. One short line
        // discards the families read before it too.
        if (family.size() < 5) {
            families.clear();
            return kBadFamily;
        }
        families.push_back(std::move(family));
    }
    return kOk;
}

void rescale(std::vector<Family>& families) {
    // The small start value prevents a division by zero when all lengths are 0. One divisor for
    // all families keeps their proportions, and index 0, the angle, is skipped: 45,0,0,2,4 becomes
    // 45,0,0,0.5,1.
    double m = 1e-10;
    for (const Family& f : families)
        for (std::size_t i = 1; i < f.size(); ++i) m = std::max(m, std::fabs(f[i]));
    for (Family& f : families)
        for (std::size_t i = 1; i < f.size(); ++i) f[i] /= m;
}

std::wstring formatFamily(const Family& family) {
    if (family.empty()) return L"";
    std::wstring angle = fixed(family[0]);
    // Leading zeros go first, so 0.5 becomes ".5", while 0 is left empty and is written as "0"
    // below.
    const std::size_t lead = angle.find_first_not_of(L'0');
    angle.erase(0, lead == std::wstring::npos ? angle.size() : lead);
    dropTrailing(angle);
    std::wstring line = angle.empty() ? L"0" : angle;
    for (std::size_t i = 1; i < family.size(); ++i) {
        std::wstring value = fixed(family[i]);
        dropTrailing(value);
        line += L"," + value;
    }
    // Drops the zero before a point, so "45,0,0.125" becomes "45,0,.125". A plain ",0" has no
    // point and stays.
    for (std::size_t at; (at = line.find(L",0.")) != std::wstring::npos;)
        line.replace(at, 3, L",.");
    return line;
}

std::string temporaryText(unsigned counter, const std::vector<Family>& families) {
    // The header carries the same number as the file name: counter 7 gives "*temp7" in temp7.pat.
    std::wstring text = L"*temp" + std::to_wstring(counter);
    for (const Family& f : families) text += L"\r\n" + formatFamily(f);
    text += L"\r\n";
    return wc::toCp1251(text);
}

bool writeTemporary(const std::wstring& folder, unsigned& counter,
                    const std::vector<Family>& families, std::wstring& path) {
    std::wstring prefix = folder;
    if (!prefix.empty() && prefix.back() != L'/' && prefix.back() != L'\\') prefix += L'/';
    // The counter belongs to the caller and advances past taken names. After a success it stays on
    // the number used, so the next call moves on once it finds that file present.
    for (unsigned attempt = 0; attempt < kMaxAttempts; ++attempt, ++counter) {
        const std::wstring name = prefix + L"temp" + std::to_wstring(counter) + L".pat";
        const std::filesystem::path native = wc::resolvePath(name);
        // O_EXCL makes an existing file an error instead of overwriting it. Only that error leads
        // to the next number; others end the search.
        const int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        const std::string bytes = temporaryText(counter, families);
        std::size_t done = 0;
        while (done < bytes.size()) {
            // A write may accept just part of the data, so the loop goes on from the count done
            // and repeats a call interrupted by a signal.
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) {
                if (n < 0 && errno == EINTR) continue;
                ::close(fd);
                ::unlink(native.c_str());
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
        // Closing can still report a failed write, so the file is removed and the call fails.
        if (::close(fd) != 0) {
            ::unlink(native.c_str());
            return false;
        }
        path = name;
        return true;
    }
    return false;
}

}  // namespace tqbase::hatch
