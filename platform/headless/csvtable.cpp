/*
 * Splits UTF-8 table bytes into rows of wide-character cells and converts single cells to and from
 * numbers. The reader settles the encoding first, then walks the decoded text once, tracking
 * whether it is inside quotes. Cells stay text until a caller passes one to csvNumber;
 * csvDecimalComma goes the other way.
 */
#include "headless/csvtable.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "wincore/codepage.h"

namespace tqheadless {

bool readCsv(std::string_view bytes, wchar_t separator, std::vector<CsvRow>& rows,
             std::wstring& error) {
    rows.clear();
    if (wc::isUtf16Text(bytes)) {
        error = L"the table is UTF-16, which is not supported";
        return false;
    }
    bytes = wc::withoutUtf8Bom(bytes);
    if (!wc::isValidUtf8(bytes)) {
        error = L"the table is not UTF-8 text";
        return false;
    }
    const std::wstring text = wc::fromUtf8(bytes);
    CsvRow row;
    std::wstring cell;
    // `any` records that the current row has begun, so a last line without a line end is kept:
    // with separator ';' the text "a;" ends on an empty `cell` but still gives two cells.
    bool quoted = false, any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (quoted) {
            // The doubled quote is tested first, or its first half would close the cell: "a""b"
            // reads as a"b.
            if (c == L'"' && i + 1 < text.size() && text[i + 1] == L'"') {
                cell.push_back(L'"');
                ++i;
            } else if (c == L'"') {
                quoted = false;
            } else {
                cell.push_back(c);
            }
        } else if (c == L'"' && cell.empty()) {
            quoted = any = true;
        } else if (c == separator) {
            row.push_back(std::move(cell));
            cell.clear();
            any = true;
        } else if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
            // The LF ends the row on the next turn; a CR without one stays in the cell.
            continue;
        } else if (c == L'\n') {
            row.push_back(std::move(cell));
            rows.push_back(std::move(row));
            row.clear();
            cell.clear();
            any = false;
        } else {
            cell.push_back(c);
            any = true;
        }
    }
    if (quoted) {
        error = L"a quoted cell is not closed";
        return false;
    }
    if (any || !cell.empty()) {
        row.push_back(std::move(cell));
        rows.push_back(std::move(row));
    }
    return true;
}

bool csvNumber(const std::wstring& cell, double& value) {
    std::string narrow;
    int separators = 0;
    for (wchar_t c : cell) {
        if (c == L',' || c == L'.') {
            ++separators;
            narrow.push_back('.');
        } else if ((c >= L'0' && c <= L'9') || (c == L'-' && narrow.empty())) {
            narrow.push_back(static_cast<char>(c));
        } else {
            return false;
        }
    }
    if (separators > 1 || narrow.empty()) return false;
    double v = 0;
    const auto [end, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), v);
    // A lone "-" or "." passes the loop above and is refused here, with `value` left untouched.
    if (ec != std::errc() || end != narrow.data() + narrow.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

std::wstring csvDecimalComma(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    std::string s = text;
    const std::size_t point = s.find('.');
    if (point != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.')
            s.pop_back();
        else
            s[point] = ',';
    }
    // A value such as -0.0000001 prints as "-0.000000" and is trimmed to "-0".
    if (s == "-0") s = "0";
    return wc::fromUtf8(s);
}

}  // namespace tqheadless
