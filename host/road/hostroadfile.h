#pragma once
// The user's data files (the SURFACE points, the road commands' files), all
// read one way: UTF-8 (a byte-order mark skipped; UTF-16 and other code
// pages refused by name), "#" starting a comment, blank lines ignored, and
// each line's fields separated in one of three forms:
//   blanks or tabs, numbers with a decimal point     0 20 100.16
//   commas (blanks beside them allowed), decimal point   0, 20, 100.16
//   semicolons, numbers with a decimal comma          0;20;100,16
// (the last as a spreadsheet writes CSV where the comma is the decimal
// separator). A line that mixes blanks and commas between its fields, or a
// file with lines separated by commas and lines separated by semicolons, is
// refused: "190,5 70" could be read two ways. A field may be quoted as a
// spreadsheet quotes a cell ("КК 1", "a;b", doubled quotes inside). A
// command checks the words of each line and names a bad one by the file and
// its line ("road.txt:3: ...").
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dozuv::road {

// Coordinates, stations and elevations beyond this are taken for a mistake.
inline constexpr double kMaxInputNumber = 1e8;
// A curve's radius or length below this (a millimetre, the least the
// commands report) is taken for a mistake: a curve that small draws and
// measures as its bare corner. Coordinates have no such limit.
inline constexpr double kMinCurveSize = 1e-3;

// How a line separates its fields.
enum class InputForm {
    kSingle,      // one field: no separator, fits a file of any form
    kBlanks,      // blanks or tabs; a decimal point
    kCommas,      // commas; a decimal point
    kSemicolons,  // semicolons; a decimal comma
};

// "separated by blanks or tabs", for messages.
const wchar_t* inputFormText(InputForm form);

// The fields of one line (its line end cut off) before its comment, into
// `fields` (their storage reused, no field for a blank line) with the
// line's form and where its comment begins (npos without one). A field may
// be quoted as a spreadsheet quotes a cell: "КК 1", "a;b" or "say ""hi""";
// its text is what stands between the quotes, a doubled quote read as one,
// and holds separators, blanks and "#" as text. Such a text is kept in
// `cells` (reused), the other fields are views of the line. A quoted cell
// that begins with "#" begins the comment, as "#" does outside quotes.
// False with the reason when the line mixes blanks and commas between its
// fields, leaves a field empty between others, leaves a quote unclosed or
// has text after a closing quote in the same field; empty fields at the
// end (a spreadsheet's empty cells) are dropped.
bool splitInputLine(std::string_view text, InputForm& form, std::vector<std::string_view>& fields,
                    std::string& cells, std::size_t& comment, std::wstring& why);

// The text of the line's comment beginning at `comment` (as splitInputLine
// gives it): what follows the "#" without blanks at either end, a quoted
// cell's quotes taken off.
std::string inputCommentText(std::string_view text, std::size_t comment);

// The comma's part in a file: lines separated by commas and lines separated
// by semicolons (where the comma is the decimal separator) do not stand in
// one file; lines separated by blanks stand with either.
class InputFormCheck {
public:
    // False with the reason when the line (numbered `line`) gives the comma
    // the other part.
    bool fits(InputForm form, int line, std::wstring& why);
    // The form that gave the comma its part (kSingle when no line did).
    InputForm form() const { return m_form; }

private:
    InputForm m_form = InputForm::kSingle;
    int m_line = 0;
};

// Checks the file's bytes (after any byte-order mark) are UTF-8; false with
// "<what> <shown> is not UTF-8 ..." naming the first line that is not.
bool checkInputUtf8(std::string_view bytes, const std::wstring& shown, const std::wstring& what,
                    std::wstring& error);

enum class InputNumber { kTaken, kNotANumber, kTooLarge };

// A number as a line of the form writes it: a decimal point, or a decimal
// comma in a line separated by semicolons; an exponent allowed ("1e-3"), no
// thousands separator, finite and at most kMaxInputNumber in size. A value
// too small for a double is the least one of its sign (not 0: a radius so
// small is refused as too small, not taken for none).
InputNumber readInputValue(std::string_view word, InputForm form, double& value);
inline bool readInputNumber(std::string_view word, InputForm form, double& value) {
    return readInputValue(word, form, value) == InputNumber::kTaken;
}
// Why the word is no number of the form, after its name in a message: "is
// not a number with a decimal point", "is beyond 1e8 in size".
std::wstring inputNumberRefusal(std::string_view word, InputForm form);
// Whether the word is written as a number though the form does not take it
// so: a decimal point in a line separated by semicolons ("12.5"), or beyond
// 1e8 in size. A field that may hold a number or a word refuses it as a
// number rather than reading it as a word.
bool inputNumberMiswritten(std::string_view word, InputForm form);

struct InputLine {
    int number = 0;  // the line's number in the file, from 1
    InputForm form = InputForm::kSingle;
    std::vector<std::string> words;  // the fields before any comment, never empty
};

struct InputComment {
    int number = 0;
    std::string text;  // after the "#", without blanks at either end
};

struct InputFile {
    std::wstring shown;  // the file's name as the script gave it
    // kSemicolons when its lines take a decimal comma, kCommas when some
    // are separated by commas, else kSingle.
    InputForm form = InputForm::kSingle;
    std::vector<InputLine> lines;
    // Every comment in order, those on their own line and those after data.
    std::vector<InputComment> comments;
    // "<shown>:<line>: <why>", the error a command gives for a bad line.
    std::wstring lineError(int line, const std::wstring& why) const;
};

// Reads the file; false with the reason in `error` (a regular file only, of
// a bounded size, as OPEN reads a drawing). `what` names the file in
// messages ("the PI file").
bool readInputFile(const std::filesystem::path& file, const std::wstring& shown,
                   const std::wstring& what, InputFile& out, std::wstring& error);

// The text without the blanks and tabs at either end.
std::string_view trimmed(std::string_view text);

// The text of a word as it stood in the file, for messages.
std::wstring inputText(const std::string& word);

// The file's error for a word of the line that is no number: "<what> is not
// a number with a decimal point: \"<word>\"".
std::wstring inputNumberError(const InputFile& in, const InputLine& line, const std::wstring& what,
                              const std::string& word);

// The line's words from `from` on read as numbers into the values, in order,
// as far as the line has words; false with the file's error naming the first
// word that is no number by its role in the list ("the width").
bool readInputNumbers(const InputFile& in, const InputLine& line, std::size_t from,
                      std::initializer_list<std::pair<double*, const wchar_t*>> values,
                      std::wstring& error);

}  // namespace dozuv::road
