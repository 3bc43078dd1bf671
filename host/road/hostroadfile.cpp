#include "hostroadfile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cwchar>
#include <functional>
#include <limits>

#include "host/demokit/dozuvvisibletext.h"
#include "wincore/codepage.h"
#include "wincore/files.h"

namespace dozuv::road {

namespace {

// The byte-order mark in UTF-8.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// A quote that closes a quoted text, with at most this many characters after
// it (the quote, then ":" or ")"), stays when a message cuts the text.
constexpr std::size_t kQuoteTail = 3;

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

// Whether the field of UTF-8 text shows nothing (wc::showsNothing): a
// printable ASCII character, which nearly every field starts with, shows.
bool showsNothingUtf8(std::string_view field) {
    for (const char c : field)
        if (c > ' ' && c < '\x7F') return false;
    return wc::showsNothing(wc::fromUtf8(field));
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

namespace {

// The line's fields split as splitInputLine says, each handed to `take` as
// it is found (a view of the line, or of `cells` good until `cells` grows),
// so that no list of them need be kept; `count` is how many were taken.
template <class Take>
bool splitLineFields(std::string_view text, InputForm& form, std::string& cells,
                     std::size_t& comment, std::wstring& why, std::size_t& count, Take&& take) {
    constexpr std::size_t npos = std::string_view::npos;
    cells.clear();
    comment = npos;
    count = 0;
    // A byte-order mark shows nothing: inside a file (where two files were
    // joined) it would be taken into a name or spoil a number unseen.
    if (text.find(kUtf8Bom) != npos) {
        why =
            L"the line holds a byte-order mark (U+FEFF), which only the start of a file may "
            L"hold (as where two files were joined): remove it";
        return false;
    }
    const char separator = lineSeparator(text);
    // Fields so far, empty ones too; the empty ones since the last that was
    // not (dropped at the line's end as a spreadsheet's empty cells); the
    // first empty field that another follows; the first field with a blank
    // inside that no quotes hold.
    std::size_t index = 0, emptyRun = 0, firstEmpty = npos, blankInside = npos;
    // The first quoted empty cell ("", or blanks alone: " "): written on
    // purpose, not a spreadsheet's empty cell, so the line's end does not
    // drop it.
    std::size_t quotedEmpty = npos;
    // The first field that holds something yet shows nothing (a zero-width
    // space, a no-break space): no name or number either, refused as a name
    // given on a script's line is.
    std::size_t invisible = npos;
    std::wstring invisibleWhy;
    auto add = [&](std::string_view field) {
        ++index;
        if (field.empty()) {
            ++emptyRun;
            return;
        }
        if (invisible == npos && showsNothingUtf8(field)) {
            invisible = index - 1;
            invisibleWhy = blankNameRefusal(L"field " + std::to_wstring(index) + L" of the line",
                                            wc::fromUtf8(field));
        }
        if (emptyRun > 0 && firstEmpty == npos) firstEmpty = index - 1 - emptyRun;
        emptyRun = 0;
        ++count;
        take(field);
    };
    auto skipBlanks = [&](std::size_t i) {
        while (i < text.size() && isBlank(text[i])) ++i;
        return i;
    };
    // The quoted cell opening at `i` as a field; false when it is not closed
    // or something but blanks stands between its closing quote and the
    // field's end.
    auto quotedCell = [&](std::size_t& i) {
        const std::size_t close = closingQuote(text, i);
        const std::wstring number = std::to_wstring(index + 1);
        if (close == npos) {
            why = L"the quote that opens field " + number +
                  L" of the line is not closed: a quoted cell ends with a quote (a quote "
                  L"inside it is written twice, \"\")";
            return false;
        }
        // Blanks alone are no name or number either: read as nothing, as
        // an unquoted field is once trimmed.
        if (quotedEmpty == npos && trimmed(text.substr(i + 1, close - i - 1)).empty())
            quotedEmpty = index;
        add(unquoted(text.substr(i + 1, close - i - 1), cells));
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
            add(text.substr(start, i - start));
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
                const std::string_view field = trimmed(text.substr(i, end - i));
                if (blankInside == npos && field.find_first_of(" \t") != npos) blankInside = index;
                add(field);
                i = end;
            }
            if (i < text.size() && opensComment(text, i)) comment = i;
            if (i >= text.size() || comment != npos) break;
            ++i;  // past the separator
        }
    }
    if (firstEmpty != npos &&
        (separator != ',' || blankInside == npos || firstEmpty < blankInside)) {
        why = L"field " + std::to_wstring(firstEmpty + 1) + L" of the line is empty";
        return false;
    }
    // In a line of commas a blank inside a field separates two of them too:
    // "190,5 70" is 190.5 and 70 or 190, 5 and 70.
    if (separator == ',' && blankInside != npos) {
        why = L"the line mixes commas and blanks between its fields, so " +
              inputQuoted(trimmed(text.substr(0, comment))) +
              L" could be read two ways: separate its fields by blanks or tabs (decimal point), "
              L"by commas (decimal point) or by semicolons (decimal comma)";
        return false;
    }
    if (quotedEmpty != npos) {
        why = L"field " + std::to_wstring(quotedEmpty + 1) + L" of the line is empty";
        return false;
    }
    if (invisible != npos) {
        why = invisibleWhy;
        return false;
    }
    form = separator == ';'   ? InputForm::kSemicolons
           : separator == ',' ? InputForm::kCommas
           : count > 1        ? InputForm::kBlanks
                              : InputForm::kSingle;
    // A spreadsheet's row of one cell keeps its semicolons' decimal comma;
    // one field before a comma is a line of one field.
    if (count == 0 || (count == 1 && form == InputForm::kCommas)) form = InputForm::kSingle;
    return true;
}

}  // namespace

bool splitInputLine(std::string_view text, InputForm& form, std::vector<std::string_view>& fields,
                    std::string& cells, std::size_t& comment, std::wstring& why, std::size_t keep,
                    std::size_t& count) {
    fields.clear();
    // A quoted cell's text is shorter than the line: views of `cells` stay
    // where they are while it fills.
    if (text.find('"') != std::string_view::npos) cells.reserve(text.size());
    return splitLineFields(text, form, cells, comment, why, count, [&](std::string_view field) {
        if (fields.size() < keep) fields.push_back(field);
    });
}

bool splitInputLine(std::string_view text, InputForm& form, std::vector<std::string_view>& fields,
                    std::string& cells, std::size_t& comment, std::wstring& why) {
    std::size_t count = 0;
    return splitInputLine(text, form, fields, cells, comment, why, std::string_view::npos, count);
}

std::string_view inputCellText(std::string_view cell, std::string& cells) {
    if (cell.size() < 2 || cell.front() != '"' || closingQuote(cell, 0) != cell.size() - 1)
        return cell;
    return unquoted(cell.substr(1, cell.size() - 2), cells);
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

std::wstring inputBlankSeparated(std::string_view word, InputForm form, const wchar_t* what) {
    if (form != InputForm::kSemicolons) return {};
    std::string cells;
    int parts = 0;
    std::string_view rest = trimmed(word);
    double ignored = 0.0;
    while (!rest.empty()) {
        const std::size_t blank = std::min(rest.find_first_of(" \t"), rest.size());
        if (readInputValue(rest.substr(0, blank), form, ignored) == InputNumber::kNotANumber)
            return {};
        // The suggestion is quoted cut short: no need to write out more.
        if (cells.size() <= kQuotedLength)
            cells += (parts > 0 ? ";" : "") + std::string(rest.substr(0, blank));
        ++parts;
        rest = trimmed(rest.substr(blank));
    }
    if (parts < 2) return {};
    return L"is not " + std::wstring(what) +
           (parts == 2 ? std::wstring(L": a blank separates it into two numbers")
                       : L": blanks separate it into " + std::to_wstring(parts) + L" numbers") +
           L", but a line separated by semicolons separates its fields by semicolons alone "
           L"(write " +
           inputQuoted(cells) + L")";
}

std::wstring inputBlankSeparatedField(const InputLine& line) {
    for (std::size_t i = 0; i < line.words.size(); ++i) {
        const std::wstring why = inputBlankSeparated(line.words[i], line.form);
        if (!why.empty()) return L": field " + std::to_wstring(i + 1) + L" " + why;
    }
    return {};
}

std::wstring inputNumberRefusal(std::string_view word, InputForm form, const wchar_t* what) {
    double ignored = 0.0;
    if (readInputValue(word, form, ignored) == InputNumber::kTooLarge)
        return L"is beyond 1e8 in size";
    std::wstring separated = inputBlankSeparated(word, form, what);
    if (!separated.empty()) return separated;
    return L"is not " + std::wstring(what) +
           (form == InputForm::kSemicolons
                ? L" with a decimal comma, as a line separated by semicolons writes it"
                : L" with a decimal point");
}

bool inputNumberMiswritten(std::string_view word, InputForm form) {
    double ignored = 0.0;
    const InputNumber read = readInputValue(word, form, ignored);
    if (read != InputNumber::kNotANumber) return read == InputNumber::kTooLarge;
    return form == InputForm::kSemicolons &&
           readInputValue(word, InputForm::kCommas, ignored) != InputNumber::kNotANumber;
}

std::wstring InputFile::lineError(int line, const std::wstring& why) const {
    return shown + L":" + std::to_wstring(line) + L": " + inputMessage(why);
}

bool readInputFile(const std::filesystem::path& file, const std::wstring& shown,
                   const std::wstring& what, InputFile& out, std::wstring& error) {
    out.shown = shown;
    out.form = InputForm::kSingle;
    out.lines.clear();
    out.comments.clear();
    out.m_fields.clear();
    out.m_cells.clear();
    std::string& bytes = out.m_bytes;
    const DWORD read = wc::readRegularFile(wc::fromUtf8(file.string()), bytes, kMaxInputFile);
    if (read != ERROR_SUCCESS) {
        error = L"cannot read " + what + L" " + shown + wc::readRefusalText(read);
        return false;
    }
    if (wc::isUtf16Text(bytes)) {
        error = what + L" " + shown +
                L" is UTF-16, which is not supported: save it as UTF-8 or plain text";
        return false;
    }
    const std::string_view all = wc::withoutUtf8Bom(bytes);
    if (!checkInputUtf8(all, shown, what, error)) return false;
    InputFormCheck forms;
    std::string cells;
    std::size_t comment = std::string_view::npos, count = 0;
    std::wstring why;
    std::size_t next = 0;
    int number = 0;
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    // A field is kept as where it stands in the file, or for a quoted cell
    // whose doubled quotes were undone, where its text stands after the file.
    auto take = [&](std::string_view field) {
        const std::less_equal<const char*> notAfter;
        if (notAfter(begin, field.data()) && notAfter(field.data() + field.size(), end)) {
            out.m_fields.push_back({static_cast<std::uint32_t>(field.data() - begin),
                                    static_cast<std::uint32_t>(field.size())});
            return;
        }
        out.m_fields.push_back({static_cast<std::uint32_t>(bytes.size() + out.m_cells.size()),
                                static_cast<std::uint32_t>(field.size())});
        out.m_cells.append(field);
    };
    while (next < all.size()) {
        const std::size_t newline = all.find('\n', next);
        std::string_view raw = all.substr(
            next, newline == std::string_view::npos ? std::string_view::npos : newline - next);
        next = newline == std::string_view::npos ? all.size() : newline + 1;
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        InputLine line{number, InputForm::kSingle, {}};
        const std::size_t first = out.m_fields.size();
        if (!splitLineFields(raw, line.form, cells, comment, why, count, take) ||
            !forms.fits(line.form, number, why)) {
            error = out.lineError(number, why);
            return false;
        }
        if (comment != std::string_view::npos)
            out.comments.push_back({number, inputCommentText(raw, comment)});
        if (count == 0) continue;
        line.words = InputWords(&out, first, count);
        out.lines.push_back(line);
    }
    out.form = forms.form();
    return true;
}

std::wstring inputText(std::string_view word) {
    return wc::fromUtf8(word);
}

std::size_t inputCharacters(std::string_view word) {
    // A byte that does not continue a character begins one.
    return static_cast<std::size_t>(std::count_if(word.begin(), word.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::wstring inputQuoted(std::string_view text) {
    // The first kQuotedLength characters: a byte that does not continue a
    // character begins one.
    std::size_t characters = 0, cut = 0;
    for (; cut < text.size(); ++cut)
        if ((static_cast<unsigned char>(text[cut]) & 0xC0) != 0x80 && characters++ == kQuotedLength)
            break;
    std::wstring quoted = inputQuoted(wc::fromUtf8(text.substr(0, cut)));
    if (cut < text.size()) quoted.insert(quoted.size() - 1, L"…");
    return quoted;
}

std::wstring inputQuoted(const std::wstring& text) {
    std::wstring out = L"\"";
    const std::size_t shown = std::min(text.size(), kQuotedLength);
    for (std::size_t i = 0; i < shown; ++i) appendVisible(out, text, i);
    if (shown < text.size()) out += L"…";
    return out + L"\"";
}

std::wstring inputVisible(const std::wstring& message) {
    return visibleText(message);
}

std::wstring inputMessage(const std::wstring& why) {
    std::wstring text = inputVisible(why);
    if (text.size() <= kMessageLength) return text;
    // A word of the file quoted whole: each run without a blank cut as
    // inputQuoted cuts a text, keeping the quote that closes it and what
    // follows that quote in the run (": "), then the whole if still too long.
    std::wstring cut;
    const std::wstring_view all(text);
    for (std::size_t start = 0; start <= all.size();) {
        const std::size_t blank = std::min(all.find(L' ', start), all.size());
        const std::wstring_view run = all.substr(start, blank - start);
        if (run.size() <= kQuotedLength) {
            cut += run;
        } else {
            cut += run.substr(0, kQuotedLength);
            cut += L"…";
            const std::size_t quote = run.rfind(L'"');
            if (quote != std::wstring_view::npos && quote >= kQuotedLength &&
                run.size() - quote <= kQuoteTail)
                cut += run.substr(quote);
        }
        if (blank < all.size()) cut += L' ';
        start = blank + 1;
    }
    if (cut.size() > kMessageLength) cut.resize(kMessageLength), cut += L"…";
    return cut;
}

double stationAtEnds(double station, double first, double last) {
    // A hair over the half: 1240.495 is as far from 1240.5 as the rounding
    // of a decimal number allows.
    constexpr double within = kPrintedStationHalf + 1e-9;
    if (std::abs(station - first) <= within) return first;
    if (std::abs(station - last) <= within) return last;
    return station;
}

std::wstring inputNumberError(const InputFile& in, const InputLine& line, const std::wstring& what,
                              std::string_view word) {
    return in.lineError(
        line.number, what + L" " + inputNumberRefusal(word, line.form) + L": " + inputQuoted(word));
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
