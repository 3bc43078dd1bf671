#pragma once
// The road commands' input files, read as SURFACE reads its points: UTF-8
// (a byte-order mark skipped, UTF-16 refused by name), words separated by
// blanks, tabs or commas, numbers with a decimal point, "#" starting a
// comment, blank lines ignored. A command checks the words of each line and
// names a bad one by the file and its line ("road.txt:3: ...").
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace dozuv::road {

// Coordinates, stations and elevations beyond this are taken for a mistake.
inline constexpr double kMaxInputNumber = 1e8;

struct InputLine {
    int number = 0;                  // the line's number in the file, from 1
    std::vector<std::string> words;  // the words before any comment, never empty
};

struct InputComment {
    int number = 0;
    std::string text;  // after the "#", without blanks at either end
};

struct InputFile {
    std::wstring shown;  // the file's name as the script gave it
    std::vector<InputLine> lines;
    // Every comment in order, those on their own line and those after data.
    std::vector<InputComment> comments;
    // "<shown>:<line>: <why>", the error a command gives for a bad line.
    std::wstring lineError(int line, const std::wstring& why) const;
};

// Reads the file; false with the reason in `error` (a regular file only, of
// a bounded size, as SURFACE reads its points file). `what` names the file
// in messages ("the PI file").
bool readInputFile(const std::filesystem::path& file, const std::wstring& shown,
                   const std::wstring& what, InputFile& out, std::wstring& error);

// A number with a decimal point (no comma, no thousands separator), finite
// and at most kMaxInputNumber in size.
bool readInputNumber(const std::string& word, double& value);

// The text of a word as it stood in the file, for messages.
std::wstring inputText(const std::string& word);

// The line's words from `from` on read as numbers into the values, in order,
// as far as the line has words; false with the file's error naming the first
// word that is no number by its role in the list ("the width").
bool readInputNumbers(const InputFile& in, const InputLine& line, std::size_t from,
                      std::initializer_list<std::pair<double*, const wchar_t*>> values,
                      std::wstring& error);

}  // namespace dozuv::road
