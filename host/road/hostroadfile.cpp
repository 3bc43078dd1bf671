#include "hostroadfile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "wincore/codepage.h"
#include "wincore/files.h"

namespace dozuv::road {

namespace {

// An input file larger than this is refused before it is read.
constexpr std::uint64_t kMaxInputFile = 64ull << 20;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// A number from_chars found beyond a double's range: true when it is too
// small to tell from 0 rather than too large (its leading digit's power of
// ten with the exponent below 0).
bool belowRange(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    long whole = 0, zeros = 0;
    bool point = false, leading = true;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            point = true;
        } else if (leading && text[i] == '0') {
            if (point) ++zeros;
        } else {
            leading = false;
            if (!point) ++whole;
        }
    }
    long exponent = 0;
    if (i < text.size()) {
        ++i;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        for (; i < text.size(); ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), 1000000L);
        if (negative) exponent = -exponent;
    }
    return (whole > 0 ? whole : -zeros) + exponent < 0;
}

// The index of the quote that closes the quoted cell opened by the quote at
// `open` (a doubled quote inside stands for one); npos when none does.
std::size_t closingQuote(std::string_view text, std::size_t open) {
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] != '"') continue;
        if (i + 1 < text.size() && text[i + 1] == '"') {
            ++i;
            continue;
        }
        return i;
    }
    return std::string_view::npos;
}

// Whether the line's comment begins at `i`: a "#", or a quoted cell whose
// text begins with one (a spreadsheet quotes a comment cell holding a
// separator, "# x;y").
bool opensComment(std::string_view text, std::size_t i) {
    return i < text.size() &&
           (text[i] == '#' || (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '#'));
}

// The separator of the line's fields: ';' when a semicolon stands outside
// quoted cells before the comment, else ',' when a comma does, else 0
// (blanks). A quote opens a cell where a field may begin: at the line's
// start or after a blank or a separator.
char lineSeparator(std::string_view text) {
    bool comma = false, fieldStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '#' || (fieldStart && opensComment(text, i))) break;
        if (c == '"' && fieldStart) {
            i = closingQuote(text, i);
            if (i == std::string_view::npos) break;
            fieldStart = false;
            continue;
        }
        if (c == ';') return ';';
        comma = comma || c == ',';
        fieldStart = isBlank(c) || c == ',';
    }
    return comma ? ',' : '\0';
}

// The text between a quoted cell's quotes, a doubled quote read as one: the
// view itself when it holds no quote, else a view of its text appended to
// `cells`.
std::string_view unquoted(std::string_view inner, std::string& cells) {
    if (inner.find('"') == std::string_view::npos) return inner;
    const std::size_t start = cells.size();
    for (std::size_t i = 0; i < inner.size(); ++i) {
        cells.push_back(inner[i]);
        if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') ++i;
    }
    return std::string_view(cells).substr(start);
}
}  // namespace

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

const wchar_t* inputFormText(InputForm form) {
    switch (form) {
        case InputForm::kBlanks:
            return L"separated by blanks or tabs";
        case InputForm::kCommas:
            return L"separated by commas";
        case InputForm::kSemicolons:
            return L"separated by semicolons";
        default:
            return L"of one field";
    }
}

bool splitInputLine(std::string_view text, InputForm& form, std::vector<std::string_view>& fields,
                    std::string& cells, std::size_t& comment, std::wstring& why) {
    constexpr std::size_t npos = std::string_view::npos;
    fields.clear();
    cells.clear();
    // A quoted cell's text is shorter than the line: views of `cells` stay
    // where they are while it fills.
    cells.reserve(text.size());
    comment = npos;
    const char separator = lineSeparator(text);
    // The first field with a blank inside that no quotes hold (npos: none).
    std::size_t blankInside = npos;
    auto skipBlanks = [&](std::size_t i) {
        while (i < text.size() && isBlank(text[i])) ++i;
        return i;
    };
    // The quoted cell opening at `i` as a field; false when it is not closed
    // or something but blanks stands between its closing quote and the
    // field's end.
    auto quotedCell = [&](std::size_t& i) {
        const std::size_t close = closingQuote(text, i);
        const std::wstring number = std::to_wstring(fields.size() + 1);
        if (close == npos) {
            why = L"the quote that opens field " + number +
                  L" of the line is not closed: a quoted cell ends with a quote (a quote "
                  L"inside it is written twice, \"\")";
            return false;
        }
        fields.push_back(unquoted(text.substr(i + 1, close - i - 1), cells));
        // Blanks may stand before a separator; in a line of blanks one
        // separates the cell from the next.
        i = separator ? skipBlanks(close + 1) : close + 1;
        if (i < text.size() && text[i] != '#' &&
            (separator ? text[i] != separator : !isBlank(text[i]))) {
            why = L"field " + number +
                  L" of the line has text after its closing quote: a quote inside a quoted "
                  L"cell is written twice (\"\")";
            return false;
        }
        return true;
    };
    std::size_t i = 0;
    if (!separator) {
        while ((i = skipBlanks(i)) < text.size()) {
            if (opensComment(text, i)) {
                comment = i;
                break;
            }
            if (text[i] == '"') {
                if (!quotedCell(i)) return false;
                continue;
            }
            const std::size_t start = i;
            while (i < text.size() && !isBlank(text[i]) && text[i] != '#') ++i;
            fields.push_back(text.substr(start, i - start));
        }
    } else {
        const char ends[] = {separator, '#', '\0'};
        while (true) {
            i = skipBlanks(i);
            if (i < text.size() && text[i] == '"' && !opensComment(text, i)) {
                if (!quotedCell(i)) return false;
            } else {
                const std::size_t end =
                    opensComment(text, i) ? i : std::min(text.find_first_of(ends, i), text.size());
                fields.push_back(trimmed(text.substr(i, end - i)));
                if (fields.back().find_first_of(" \t") != npos && blankInside == npos)
                    blankInside = fields.size() - 1;
                i = end;
            }
            if (i < text.size() && opensComment(text, i)) comment = i;
            if (i >= text.size() || comment != npos) break;
            ++i;  // past the separator
        }
    }
    while (!fields.empty() && fields.back().empty()) fields.pop_back();
    form = separator == ';'    ? InputForm::kSemicolons
           : separator == ','  ? InputForm::kCommas
           : fields.size() > 1 ? InputForm::kBlanks
                               : InputForm::kSingle;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (fields[k].empty()) {
            why = L"field " + std::to_wstring(k + 1) + L" of the line is empty";
            return false;
        }
        // In a line of commas a blank inside a field separates two of them
        // too: "190,5 70" is 190.5 and 70 or 190, 5 and 70.
        if (separator == ',' && k == blankInside) {
            why = L"the line mixes commas and blanks between its fields, so \"" +
                  wc::fromUtf8(trimmed(text.substr(0, comment))) +
                  L"\" could be read two ways: separate its fields by blanks or tabs (decimal "
                  L"point), by commas (decimal point) or by semicolons (decimal comma)";
            return false;
        }
    }
    // A spreadsheet's row of one cell keeps its semicolons' decimal comma;
    // one field before a comma is a line of one field.
    if (fields.empty() || (fields.size() == 1 && form == InputForm::kCommas))
        form = InputForm::kSingle;
    return true;
}

std::string inputCommentText(std::string_view text, std::size_t comment) {
    if (comment >= text.size()) return {};
    if (text[comment] != '"') return std::string(trimmed(text.substr(comment + 1)));
    // A quoted cell that begins with "#": its text, then what follows it.
    const std::size_t close = closingQuote(text, comment);
    std::string cells;
    std::string all(
        unquoted(text.substr(comment + 1, close == std::string_view::npos ? std::string_view::npos
                                                                          : close - comment - 1),
                 cells));
    if (close != std::string_view::npos) all += text.substr(close + 1);
    return std::string(trimmed(std::string_view(all).substr(1)));
}

bool InputFormCheck::fits(InputForm form, int line, std::wstring& why) {
    if (form != InputForm::kCommas && form != InputForm::kSemicolons) return true;
    if (m_form == InputForm::kSingle) {
        m_form = form;
        m_line = line;
        return true;
    }
    if (form == m_form) return true;
    why = std::wstring(L"the line is ") + inputFormText(form) + L", line " +
          std::to_wstring(m_line) + L" " + inputFormText(m_form) +
          L", so a comma would be a separator in one and a decimal comma in the other: write "
          L"every line of the file one way";
    return false;
}

bool checkInputUtf8(std::string_view bytes, const std::wstring& shown, const std::wstring& what,
                    std::wstring& error) {
    if (wc::isValidUtf8(bytes)) return true;
    int line = 1;
    std::size_t from = 0;
    while (true) {
        const std::size_t end = bytes.find('\n', from);
        if (!wc::isValidUtf8(bytes.substr(from, end == std::string_view::npos ? end : end - from)))
            break;
        if (end == std::string_view::npos) break;
        from = end + 1;
        ++line;
    }
    error = what + L" " + shown + L" is not UTF-8 (line " + std::to_wstring(line) +
            L" has bytes that are not, as a file saved in Windows-1251 has): save it as UTF-8";
    return false;
}

InputNumber readInputValue(std::string_view word, InputForm form, double& value) {
    std::string decimalPoint;
    if (form == InputForm::kSemicolons) {
        // The spreadsheet's decimal comma; a point there is no decimal
        // separator of that form.
        if (word.find('.') != std::string_view::npos) return InputNumber::kNotANumber;
        decimalPoint.assign(word);
        const std::size_t comma = decimalPoint.find(',');
        if (comma != std::string::npos) decimalPoint[comma] = '.';
        word = decimalPoint;
    }
    const char* first = word.data();
    const char* last = first + word.size();
    if (first != last && *first == '+') ++first;
    if (first == last || *first == '+' || (*first == '-' && word.front() == '+'))
        return InputNumber::kNotANumber;
    double read = 0.0;
    auto [end, ec] = std::from_chars(first, last, read, std::chars_format::general);
    if (end != last || (ec != std::errc() && ec != std::errc::result_out_of_range))
        return InputNumber::kNotANumber;
    if (ec == std::errc::result_out_of_range) {
        if (!belowRange(std::string_view(first, last - first))) return InputNumber::kTooLarge;
        // The least number of its sign: above 0 still, as it was written.
        read = std::copysign(std::numeric_limits<double>::denorm_min(), *first == '-' ? -1 : 1);
    }
    // from_chars takes "inf" and "nan" too.
    if (!std::isfinite(read)) return InputNumber::kNotANumber;
    if (std::abs(read) > kMaxInputNumber) return InputNumber::kTooLarge;
    value = read;
    return InputNumber::kTaken;
}

std::wstring inputNumberRefusal(std::string_view word, InputForm form) {
    double ignored = 0.0;
    if (readInputValue(word, form, ignored) == InputNumber::kTooLarge)
        return L"is beyond 1e8 in size";
    return form == InputForm::kSemicolons
               ? L"is not a number with a decimal comma, as a line separated by semicolons "
                 L"writes it"
               : L"is not a number with a decimal point";
}

bool inputNumberMiswritten(std::string_view word, InputForm form) {
    double ignored = 0.0;
    const InputNumber read = readInputValue(word, form, ignored);
    if (read != InputNumber::kNotANumber) return read == InputNumber::kTooLarge;
    return form == InputForm::kSemicolons &&
           readInputValue(word, InputForm::kCommas, ignored) != InputNumber::kNotANumber;
}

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
    const std::string_view all = wc::withoutUtf8Bom(bytes);
    if (!checkInputUtf8(all, shown, what, error)) return false;
    InputFormCheck forms;
    std::vector<std::string_view> fields;
    std::string cells;
    std::size_t comment = std::string_view::npos;
    std::wstring why;
    std::size_t next = 0;
    int number = 0;
    while (next < all.size()) {
        const std::size_t newline = all.find('\n', next);
        std::string_view raw = all.substr(
            next, newline == std::string_view::npos ? std::string_view::npos : newline - next);
        next = newline == std::string_view::npos ? all.size() : newline + 1;
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        InputLine line{number, InputForm::kSingle, {}};
        if (!splitInputLine(raw, line.form, fields, cells, comment, why) ||
            !forms.fits(line.form, number, why)) {
            error = out.lineError(number, why);
            return false;
        }
        if (comment != std::string_view::npos)
            out.comments.push_back({number, inputCommentText(raw, comment)});
        if (fields.empty()) continue;
        line.words.assign(fields.begin(), fields.end());
        out.lines.push_back(std::move(line));
    }
    out.form = forms.form();
    return true;
}

std::wstring inputText(const std::string& word) {
    return wc::fromUtf8(word);
}

std::wstring inputNumberError(const InputFile& in, const InputLine& line, const std::wstring& what,
                              const std::string& word) {
    return in.lineError(line.number, what + L" " + inputNumberRefusal(word, line.form) + L": \"" +
                                         inputText(word) + L"\"");
}

bool readInputNumbers(const InputFile& in, const InputLine& line, std::size_t from,
                      std::initializer_list<std::pair<double*, const wchar_t*>> values,
                      std::wstring& error) {
    std::size_t i = from;
    for (const auto& [value, what] : values) {
        if (i >= line.words.size()) break;
        if (!readInputNumber(line.words[i], line.form, *value)) {
            error = inputNumberError(in, line, what, line.words[i]);
            return false;
        }
        ++i;
    }
    return true;
}

}  // namespace dozuv::road
