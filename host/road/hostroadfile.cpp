#include "hostroadfile.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "wincore/codepage.h"
#include "wincore/files.h"

namespace dozuv::road {

namespace {

// An input file larger than this is refused before it is read.
constexpr std::uint64_t kMaxInputFile = 64ull << 20;

bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == ',';
}

std::string trimmed(const std::string& text) {
    std::size_t from = 0, to = text.size();
    while (from < to && (text[from] == ' ' || text[from] == '\t')) ++from;
    while (to > from && (text[to - 1] == ' ' || text[to - 1] == '\t')) --to;
    return text.substr(from, to - from);
}

}  // namespace

std::wstring InputFile::lineError(int line, const std::wstring& why) const {
    return shown + L":" + std::to_wstring(line) + L": " + why;
}

bool readInputFile(const std::filesystem::path& file, const std::wstring& shown,
                   const std::wstring& what, InputFile& out, std::wstring& error) {
    out = InputFile{};
    out.shown = shown;
    std::string bytes;
    const DWORD read = wc::readRegularFile(wc::fromUtf8(file.string()), bytes, kMaxInputFile);
    if (read != ERROR_SUCCESS) {
        error = L"cannot read " + what + L" " + shown + wc::readRefusalText(read);
        return false;
    }
    if (wc::startsWithUtf16Bom(bytes)) {
        error = what + L" " + shown +
                L" is UTF-16, which is not supported: save it as UTF-8 or plain text";
        return false;
    }
    std::istringstream in{std::string(wc::withoutUtf8Bom(bytes))};
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const std::size_t hash = raw.find('#');
        if (hash != std::string::npos)
            out.comments.push_back({number, trimmed(raw.substr(hash + 1))});
        const std::string text = raw.substr(0, hash);
        InputLine line{number, {}};
        std::size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && isSeparator(text[i])) ++i;
            const std::size_t start = i;
            while (i < text.size() && !isSeparator(text[i])) ++i;
            if (i > start) line.words.push_back(text.substr(start, i - start));
        }
        if (!line.words.empty()) out.lines.push_back(std::move(line));
    }
    return true;
}

bool readInputNumber(const std::string& word, double& value) {
    const char* first = word.data();
    const char* last = first + word.size();
    if (first != last && *first == '+') ++first;
    if (first == last) return false;
    auto [end, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
    return ec == std::errc() && end == last && std::isfinite(value) &&
           std::abs(value) <= kMaxInputNumber;
}

std::wstring inputText(const std::string& word) {
    return wc::fromUtf8(word);
}

bool readInputNumbers(const InputFile& in, const InputLine& line, std::size_t from,
                      std::initializer_list<std::pair<double*, const wchar_t*>> values,
                      std::wstring& error) {
    std::size_t i = from;
    for (const auto& [value, what] : values) {
        if (i >= line.words.size()) break;
        if (!readInputNumber(line.words[i], *value)) {
            error = in.lineError(line.number, std::wstring(what) +
                                                  L" is not a number with a decimal point of at "
                                                  L"most 1e8 in size: \"" +
                                                  inputText(line.words[i]) + L"\"");
            return false;
        }
        ++i;
    }
    return true;
}

}  // namespace dozuv::road
