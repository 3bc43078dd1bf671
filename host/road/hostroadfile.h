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
#include <cstdint>
#include <deque>
#include <filesystem>
#include <initializer_list>
#include <limits>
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
// fields, leaves a field empty between others, leaves a quote unclosed,
// has text after a closing quote in the same field or holds a byte-order
// mark (the file's own before its first line is no part of a line); empty
// fields at the end (a spreadsheet's empty cells) are dropped, but a quoted
// empty cell ("") is refused wherever it stands, as an empty field.
bool splitInputLine(std::string_view text, InputForm& form, std::vector<std::string_view>& fields,
                    std::string& cells, std::size_t& comment, std::wstring& why);
// As above, keeping the first `keep` fields only and counting them all in
// `count`: a reader that takes a few fields a line stays small on a line
// of millions.
bool splitInputLine(std::string_view text, InputForm& form, std::vector<std::string_view>& fields,
                    std::string& cells, std::size_t& comment, std::wstring& why, std::size_t keep,
                    std::size_t& count);

// The text of one cell as a spreadsheet may quote it: what stands between
// its quotes ("3+17,25"), a doubled quote read as one; a cell not quoted
// whole as it stands. A text whose doubled quotes were undone is kept in
// `cells`.
std::string_view inputCellText(std::string_view cell, std::string& cells);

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
// not a number with a decimal point", "is beyond 1e8 in size"; `what` names
// what it is not ("a station").
std::wstring inputNumberRefusal(std::string_view word, InputForm form,
                                const wchar_t* what = L"a number");
// When the word of a line separated by semicolons is numbers separated by
// blanks ("453170,00 1283476,85", a cell that should have been two), why it
// is no number, after its name in a message; else nothing.
std::wstring inputBlankSeparated(std::string_view word, InputForm form,
                                 const wchar_t* what = L"a number");
// Whether the word is written as a number though the form does not take it
// so: a decimal point in a line separated by semicolons ("12.5"), or beyond
// 1e8 in size. A field that may hold a number or a word refuses it as a
// number rather than reading it as a word.
bool inputNumberMiswritten(std::string_view word, InputForm form);

class InputFile;

// An input file larger than this is refused before it is read.
inline constexpr std::uint64_t kMaxInputFile = 64ull << 20;

// One field of a file's line: where its text stands in the file's text.
struct InputField {
    std::uint32_t offset = 0, size = 0;
};
// A field's offset reaches past the file's bytes into the texts of its
// quoted cells, which together are no longer than the file: twice the
// largest file must stay a 32-bit offset.
static_assert(2 * kMaxInputFile <= std::numeric_limits<decltype(InputField::offset)>::max(),
              "a field's offset must reach every byte of the largest file and its cells");

// The fields of a line before its comment, as views of the file's text
// (which they must not outlive): a line of millions of fields costs a few
// bytes a field, not a string each.
class InputWords {
public:
    InputWords() = default;
    InputWords(const InputFile* file, std::size_t first, std::size_t count)
        : m_file(file), m_first(first), m_count(count) {}
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    std::string_view operator[](std::size_t i) const;
    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[m_count - 1]; }

private:
    const InputFile* m_file = nullptr;
    std::size_t m_first = 0, m_count = 0;
};

struct InputLine {
    int number = 0;  // the line's number in the file, from 1
    InputForm form = InputForm::kSingle;
    InputWords words;  // the fields before any comment, never empty
};

struct InputComment {
    int number = 0;
    std::string text;  // after the "#", without blanks at either end
};

// A file read: its lines' fields are views of its own text, so it stays
// where it was read (no copy, no move).
class InputFile {
public:
    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    std::wstring shown;  // the file's name as the script gave it
    // kSemicolons when its lines take a decimal comma, kCommas when some
    // are separated by commas, else kSingle.
    InputForm form = InputForm::kSingle;
    std::vector<InputLine> lines;
    // Every comment in order, those on their own line and those after data.
    std::vector<InputComment> comments;
    // "<shown>:<line>: <why>", the error a command gives for a bad line,
    // control characters of the file written out (see inputQuoted).
    std::wstring lineError(int line, const std::wstring& why) const;

    // The text of the field.
    std::string_view field(std::size_t index) const;

private:
    friend bool readInputFile(const std::filesystem::path& file, const std::wstring& shown,
                              const std::wstring& what, InputFile& out, std::wstring& error);
    std::string m_bytes;  // the file as read
    std::string m_cells;  // the texts of quoted cells with a doubled quote inside
    // Every line's fields in order; chunked, so that a line of millions of
    // fields is not copied as it grows.
    std::deque<InputField> m_fields;
};

inline std::string_view InputFile::field(std::size_t index) const {
    const InputField f = m_fields[index];
    return f.offset < m_bytes.size()
               ? std::string_view(m_bytes).substr(f.offset, f.size)
               : std::string_view(m_cells).substr(f.offset - m_bytes.size(), f.size);
}

inline std::string_view InputWords::operator[](std::size_t i) const {
    return m_file->field(m_first + i);
}

// Reads the file; false with the reason in `error` (a regular file only, of
// a bounded size, as OPEN reads a drawing). `what` names the file in
// messages ("the PI file").
bool readInputFile(const std::filesystem::path& file, const std::wstring& shown,
                   const std::wstring& what, InputFile& out, std::wstring& error);

// A station the listings print is rounded to 0.01: a station of the user's
// within half of that of an alignment's end is that end.
inline constexpr double kPrintedStationHalf = 0.005;
// The station, or the end (`first` or `last`) it is within
// kPrintedStationHalf of.
double stationAtEnds(double station, double first, double last);

// The text without the blanks and tabs at either end.
std::string_view trimmed(std::string_view text);

// The text of a word as it stood in the file (a name, a keyword).
std::wstring inputText(std::string_view word);
// How many characters the word holds (its UTF-8 sequences), counted without
// making its text.
std::size_t inputCharacters(std::string_view word);

// A quoted text of the file in a message, between quotes: a long text cut
// to its first kQuotedLength characters and "…", a control character
// written as \t, \r, \xHH or \uHHHH (visibleText), so that no line or
// number of the file, however long or strange, floods a message or the
// transcript.
inline constexpr std::size_t kQuotedLength = 60;
std::wstring inputQuoted(std::string_view text);
std::wstring inputQuoted(const std::wstring& text);
// The message with its control characters written out as inputQuoted does.
std::wstring inputVisible(const std::wstring& message);
// A reason of a file's error as lineError gives it: control characters
// written out, and a reason beyond kMessageLength characters (a word or line
// of the file quoted whole) cut, each long word to kQuotedLength characters
// and "…" with the quote that closes it kept.
inline constexpr std::size_t kMessageLength = 600;
std::wstring inputMessage(const std::wstring& why);

// For a line of too few or too many fields: ": field 2 is not a number: a
// blank separates it ..." when one of its fields is numbers a blank joins,
// else nothing.
std::wstring inputBlankSeparatedField(const InputLine& line);

// The file's error for a word of the line that is no number: "<what> is not
// a number with a decimal point: \"<word>\"".
std::wstring inputNumberError(const InputFile& in, const InputLine& line, const std::wstring& what,
                              std::string_view word);

// The line's words from `from` on read as numbers into the values, in order,
// as far as the line has words; false with the file's error naming the first
// word that is no number by its role in the list ("the width").
bool readInputNumbers(const InputFile& in, const InputLine& line, std::size_t from,
                      std::initializer_list<std::pair<double*, const wchar_t*>> values,
                      std::wstring& error);

}  // namespace dozuv::road
