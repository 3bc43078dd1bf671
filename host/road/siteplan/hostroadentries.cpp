/*
 * Turns the lines of a command's input file into a list of entries, driven by a table of entry
 * kinds and their field keywords. A line with a kind's keyword opens an entry, and the field lines
 * after it fill that entry until another one opens. A line that fits neither goes to the caller's
 * handler, or is refused when there is none. The first failure stops the reading and leaves its
 * message in the error string that the reader shares with its caller.
 */
#include "hostroadentries.h"

#include <cmath>

#include "wincore/textcase.h"

namespace dozuv::road {

// Returns false in every case, so that a check can set the error and leave its method in one
// return statement.
bool EntryReader::fail(int line, const std::wstring& why) {
    error_ = in_.lineError(line, why);
    return false;
}

namespace {

// "A, B or C".
std::wstring listed(const std::vector<std::wstring>& words) {
    std::wstring text;
    // Each word brings the separator before it. The first is tested before the last, so a single
    // word stays bare.
    for (std::size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? L"" : i + 1 == words.size() ? L" or " : L", ") + words[i];
    return text;
}

}  // namespace

std::wstring EntryReader::expected(bool fields) const {
    std::vector<std::wstring> words;
    for (const EntryKind& kind : kinds_) words.push_back(kind.keyword);
    if (fields)
        for (const EntryKind& kind : kinds_)
            for (const EntryField& field : kind.fields) {
                // A keyword that several kinds share is listed once. The pavements' table gives
                // "PAVEMENT, TYPE, NAME or NOTE", and "PAVEMENT" alone without the fields.
                bool seen = false;
                for (const std::wstring& w : words) seen = seen || w == field.keyword;
                if (!seen) words.push_back(field.keyword);
            }
    return listed(words);
}

bool EntryReader::needs(const Entry& entry, std::size_t field) {
    const EntryField& f = entry.kind->fields[field];
    return fail(entry.line, std::wstring(L"the ") + entry.kind->what + L" of this line needs " +
                                f.what + L" (" + f.keyword + L")");
}

bool EntryReader::readField(const InputLine& line, Entry& entry, std::size_t field) {
    const EntryField& f = entry.kind->fields[field];
    const std::size_t n = line.words.size();
    // The field's line number tells whether it was given, not its value, so a text that came out
    // empty still counts and a second one is refused.
    if (entry.has(field))
        return fail(line.number, std::wstring(L"the ") + entry.kind->what + L" of line " +
                                     std::to_wstring(entry.line) + L" has its " + f.keyword +
                                     L" already (line " + std::to_wstring(entry.lines[field]) +
                                     L")");
    std::wstring value;
    if (f.text) {
        // Blanks separate the words of the text itself; a separated line
        // gives it as one field.
        if (n < 2 || (line.form != InputForm::kBlanks && n > 2))
            return fail(line.number,
                        std::wstring(L"expected ") + f.keyword + L" and " + f.what +
                            (n > 2 ? L" as one field (a text with blanks in a line separated by "
                                     L"semicolons or blanks)"
                                   : L""));
        for (std::size_t i = 1; i < n; ++i)
            value += (i > 1 ? L" " : L"") + inputText(line.words[i]);
    } else {
        if (n != 2) return fail(line.number, std::wstring(L"expected ") + f.keyword + L" number");
        double number = 0.0;
        if (!readInputNumbers(in_, line, 1, {{&number, f.what}}, error_)) return false;
        // The truncation test turns away 2.5, and the second test turns away whole numbers below
        // the field's least.
        if (number != std::trunc(number) || number < f.least)
            return fail(line.number, std::wstring(f.what) + L" must be a whole number of " +
                                         std::to_wstring(static_cast<int>(f.least)) + L" or more");
        // The cast to an integer gives "4" for 4.0, where the double itself would be written as
        // "4.000000".
        value = std::to_wstring(static_cast<long long>(number));
    }
    entry.values[field] = std::move(value);
    entry.lines[field] = line.number;
    return true;
}

bool EntryReader::read(std::vector<Entry>& entries, const OtherLine& other) {
    entries.clear();
    for (const InputLine& line : in_.lines) {
        // Only the file's word is put in upper case, so the keywords in the kinds' table must be
        // in upper case to match.
        const std::wstring first = wc::toUpper(inputText(line.words[0]));
        const EntryKind* starts = nullptr;
        for (const EntryKind& kind : kinds_)
            if (first == kind.keyword) starts = &kind;
        if (starts) {
            if (line.words.size() != 2)
                return fail(line.number, first + L" takes the " + starts->what + L"'s position");
            double position = 0.0;
            if (!readInputNumbers(in_, line, 1, {{&position, L"the position"}}, error_))
                return false;
            if (position != std::trunc(position) || position < 1.0)
                return fail(line.number, L"the position must be a whole number of 1 or more");
            Entry entry;
            entry.kind = starts;
            entry.line = line.number;
            entry.position = static_cast<int>(position);
            entry.values.resize(starts->fields.size());
            entry.lines.assign(starts->fields.size(), 0);
            entries.push_back(std::move(entry));
            continue;
        }
        // Taken anew for each line, since adding an entry may move the others in memory.
        Entry* current = entries.empty() ? nullptr : &entries.back();
        bool taken = false;
        if (current)
            for (std::size_t i = 0; i < current->kind->fields.size() && !taken; ++i)
                if (first == current->kind->fields[i].keyword) {
                    if (!readField(line, *current, i)) return false;
                    taken = true;
                }
        if (taken) continue;
        // A field keyword of a kind, before any entry or in another kind's.
        for (const EntryKind& kind : kinds_)
            for (const EntryField& field : kind.fields)
                if (first == field.keyword)
                    return fail(
                        line.number,
                        current ? first + L" is no field of the " + current->kind->what +
                                      L" of line " + std::to_wstring(current->line)
                                : first + L" belongs to a " + expected(false) + L" line before it");
        // Field keywords have been dealt with by now, so the handler sees none of them, not even
        // one in the wrong place.
        if (!other) return fail(line.number, L"expected " + expected());
        if (!other(line, current, error_)) return false;
    }
    return true;
}

}  // namespace dozuv::road
