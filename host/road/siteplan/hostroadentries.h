#pragma once
// The entries of the statement commands' files (PAVEMENTS, SMALLFORMS,
// PLANTINGS): each starts with its keyword and its position ("FORM 3"),
// and the lines after it give its fields by keyword, a text as the rest of
// the line ("NAME Скамья парковая") and a whole number alone ("COUNT 4").
// A line of no field goes to the command (a pavement's vertices).
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "../hostroadfile.h"

namespace dozuv::road {

struct EntryField {
    const wchar_t* keyword;  // "NAME"
    const wchar_t* what;     // "the name", for messages
    bool text;               // a text; else a whole number of `least` or more
    double least = 0.0;
};

struct EntryKind {
    const wchar_t* keyword;  // "FORM"
    const wchar_t* what;     // "small form", for messages
    std::span<const EntryField> fields;
};

struct Entry {
    const EntryKind* kind = nullptr;
    int line = 0;  // the line of its keyword
    int position = 0;
    // Each field's value, in the order of the kind's fields: the text, or
    // the whole number as plain decimal digits; empty when not given.
    std::vector<std::wstring> values;
    std::vector<int> lines;  // the line of each field given, else 0
    bool has(std::size_t field) const { return lines[field] != 0; }
};

class EntryReader {
public:
    // Takes a line that is no entry or field keyword: false, with the error
    // set, to refuse it. Null: such a line is refused.
    using OtherLine =
        std::function<bool(const InputLine& line, Entry* current, std::wstring& error)>;

    EntryReader(const InputFile& in, std::span<const EntryKind> kinds, std::wstring& error)
        : in_(in), kinds_(kinds), error_(error) {}

    // Every entry of the file in its order; false with the file's error.
    bool read(std::vector<Entry>& entries, const OtherLine& other = nullptr);

    // The file's error at the entry's line: "<what> of line <n> needs <field>".
    bool needs(const Entry& entry, std::size_t field);
    // The entry's field, from its keyword line when given, else its own line.
    int lineOf(const Entry& entry, std::size_t field) const {
        return entry.has(field) ? entry.lines[field] : entry.line;
    }
    bool fail(int line, const std::wstring& why);
    // "FORM, MARK, NAME, COUNT or NOTE": what a line may start with; only
    // the entries' keywords without `fields`.
    std::wstring expected(bool fields = true) const;

private:
    bool readField(const InputLine& line, Entry& entry, std::size_t field);

    const InputFile& in_;
    std::span<const EntryKind> kinds_;
    std::wstring& error_;
};

}  // namespace dozuv::road
