#pragma once
// Separated-value tables as spreadsheets write and open them: UTF-8 text,
// with or without the byte-order mark that tells a spreadsheet the encoding,
// one row a line (LF or CR LF), cells between separators (a cell in double
// quotes may hold separators, line ends and doubled quotes). Numbers are read
// with a decimal point or a decimal comma, so a file written for a locale
// that takes the comma reads the same as one written with the point.
#include <string>
#include <string_view>
#include <vector>

namespace tqheadless {

using CsvRow = std::vector<std::wstring>;

// The rows of the table; false with the reason when it is not UTF-8 text
// (UTF-16 is not supported).
bool readCsv(std::string_view bytes, wchar_t separator, std::vector<CsvRow>& rows,
             std::wstring& error);
// A cell's number: "15", "7.5", "7,5", "-0,25"; false for anything else.
bool csvNumber(const std::wstring& cell, double& value);
// A number as such a cell: the shortest form of at most six decimals, with a
// decimal comma (no thousands grouping, so "1,5" is one and a half in either
// reading); a whole number has no decimals at all.
std::wstring csvDecimalComma(double value);

}  // namespace tqheadless
