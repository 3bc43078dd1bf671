// ZcDbDatabase: loading linetypes from a .lin file.
#include <charconv>
#include <cmath>
#include <cwctype>
#include <string>
#include <vector>

#include "wincore/codepage.h"
#include "wincore/files.h"
#include "wincore/textcase.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdblinetypetable.h"
#include "zrx/db/zdblinetypetablerecord.h"
#include "zrx/db/zdbtextstyletable.h"

namespace {

// One element of a pattern line: the signed length plus what a following bracketed element adds to
// it. The defaults stand for any S=, R=, A=, X= or Y= field the bracket leaves out.
struct LinDash {
    double length = 0.0;
    std::wstring text;   // a text element, or empty
    std::wstring style;  // its text style
    // The rotation is held in radians, although the file gives degrees.
    double scale = 1.0, rotation = 0.0, x = 0.0, y = 0.0;
};

// One header line starting with '*' together with the pattern line that follows it. The name is
// stored without the '*'.
struct LinDefinition {
    std::wstring name, description;
    bool scaledToFit = false;  // alignment "A" only
    std::vector<LinDash> dashes;
};

// Strips blanks, tabs and the '\r' that a Windows line end leaves once the text is cut at '\n'. A
// string made only of these gives an empty string.
std::wstring trim(const std::wstring& s) {
    std::size_t a = s.find_first_not_of(L" \t\r"), b = s.find_last_not_of(L" \t\r");
    return a == std::wstring::npos ? std::wstring() : s.substr(a, b - a + 1);
}

// A number of the pattern in the "C" form: ASCII only (a wider character
// must not pass as its low byte) and finite.
double number(const std::wstring& s, bool& ok) {
    // The flag `ok` is only ever cleared here, so a caller can pass the same one through several
    // calls and test it once at the end.
    std::string narrow;
    for (wchar_t c : s) {
        if (!((c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.' || c == L'e' ||
              c == L'E')) {
            ok = false;
            return 0.0;
        }
        narrow.push_back(static_cast<char>(c));
    }
    const char* first = narrow.data();
    const char* last = first + narrow.size();
    // std::from_chars does not accept a leading '+', so it is stepped over first.
    if (first != last && *first == '+') ++first;
    double v = 0.0;
    auto [end, ec] = std::from_chars(first, last, v);
    // The whole string must be used up: "1-2" stops at the second sign and fails. An empty string
    // and an out-of-range value such as "1e999" fail too.
    if (ec != std::errc() || end != last || first == last || !std::isfinite(v)) {
        ok = false;
        return 0.0;
    }
    return v;
}

// Splits a pattern line at commas outside square brackets.
std::vector<std::wstring> splitPattern(const std::wstring& line) {
    // Commas inside brackets belong to the complex element, so A,.5,-.2,["GAS",STANDARD,S=.1],-.25
    // gives five parts, the fourth being the whole bracket. An empty line still gives one empty
    // part, so callers may read parts[0].
    std::vector<std::wstring> parts;
    std::wstring cur;
    int depth = 0;
    for (wchar_t c : line) {
        if (c == L'[') ++depth;
        if (c == L']') --depth;
        if (c == L',' && depth == 0) {
            parts.push_back(trim(cur));
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    parts.push_back(trim(cur));
    return parts;
}

// ["TEXT",STYLE,S=..,R=..,X=..,Y=..] applied to the dash before it.
bool parseComplex(const std::wstring& element, LinDash& dash) {
    // Drops the first and last characters, which are the brackets.
    std::wstring body = element.substr(1, element.size() - 2);
    std::vector<std::wstring> parts;
    std::wstring cur;
    bool quoted = false;
    for (wchar_t c : body) {
        // Quotes shield commas, so "A,B",STANDARD splits into two parts and not three. The quote
        // characters stay in the part and are removed further down.
        if (c == L'"') quoted = !quoted;
        if (c == L',' && !quoted) {
            parts.push_back(trim(cur));
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    parts.push_back(trim(cur));
    // The text and the style are positional and required; the fields after them are keyed and may
    // come in any order.
    if (parts.size() < 2) return false;
    std::wstring text = parts[0];
    if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"')
        text = text.substr(1, text.size() - 2);
    dash.text = text;
    dash.style = parts[1];
    bool ok = true;
    for (std::size_t i = 2; i < parts.size(); ++i) {
        std::wstring p = wc::toUpper(parts[i]);
        // A field needs a letter, '=' and at least one character of value. Returning false here
        // may leave the dash half filled, which does no harm because parseLin then drops the whole
        // definition.
        if (p.size() < 3 || p[1] != L'=') return false;
        double v = number(p.substr(2), ok);
        switch (p[0]) {
            case L'S':
                dash.scale = v;
                break;
            case L'R':
                // Degrees become radians: R=90 is stored as about 1.5708.
                dash.rotation = v * 3.14159265358979323846 / 180.0;
                break;
            case L'A':
                dash.rotation = v * 3.14159265358979323846 / 180.0;
                break;
            case L'X':
                dash.x = v;
                break;
            case L'Y':
                dash.y = v;
                break;
            default:
                return false;
        }
    }
    return ok;
}

std::vector<LinDefinition> parseLin(const std::wstring& text) {
    std::vector<LinDefinition> defs;
    std::size_t pos = 0;
    // Points at the definition still waiting for its pattern line, the last element of `defs`. It
    // is set again after each push_back, since growing the vector may move the elements.
    LinDefinition* pending = nullptr;
    while (pos <= text.size()) {
        std::size_t end = text.find(L'\n', pos);
        std::wstring line =
            trim(text.substr(pos, end == std::wstring::npos ? std::wstring::npos : end - pos));
        // Moving past the end of the text after the last line ends the loop, even when that line
        // has no '\n'.
        pos = end == std::wstring::npos ? text.size() + 1 : end + 1;
        if (line.empty() || line[0] == L';') continue;
        if (line[0] == L'*') {
            // Only the first comma separates name and description, so the description may contain
            // commas itself.
            std::size_t comma = line.find(L',');
            defs.push_back({});
            pending = &defs.back();
            pending->name =
                trim(line.substr(1, comma == std::wstring::npos ? std::wstring::npos : comma - 1));
            if (comma != std::wstring::npos) pending->description = trim(line.substr(comma + 1));
            continue;
        }
        // Lines that do not follow a header are ignored, including further lines after a pattern
        // has been read.
        if (!pending) continue;
        std::vector<std::wstring> parts = splitPattern(line);
        pending->scaledToFit = wc::toUpper(parts[0]) == L"A";
        bool ok = true;
        // Part 0 is the alignment, so elements start at 1. With
        // A,.5,-.2,["GAS",STANDARD,S=.1],-.25 the result is three dashes, and the text belongs to
        // the second one (-.2). A bracket with no dash before it makes the pattern malformed, and
        // so does an empty element, for instance after a trailing comma.
        for (std::size_t i = 1; i < parts.size() && ok; ++i) {
            if (!parts[i].empty() && parts[i][0] == L'[') {
                if (pending->dashes.empty() || !parseComplex(parts[i], pending->dashes.back()))
                    ok = false;
            } else {
                LinDash d;
                d.length = number(parts[i], ok);
                pending->dashes.push_back(d);
            }
        }
        if (!ok) defs.pop_back();  // a malformed pattern loads nothing
        // Must be cleared in both cases: after pop_back the pointer would refer to a removed
        // element, and after a good pattern the definition is complete.
        pending = nullptr;
    }
    return defs;
}

}  // namespace

// Adds the linetype `ltName` from the file to this database, or every definition in it when the
// name is "*". Names are compared in upper case, and records already in the table are left as they
// are.
Zcad::ErrorStatus ZcDbDatabase::loadLineTypeFile(const ZCHAR* ltName, const ZCHAR* fileName) {
    if (!ltName || !*ltName || !fileName || !*fileName) return Zcad::eInvalidInput;
    std::wstring path;
    // When the search finds nothing, the name is tried as a path just as it was given.
    if (zcdbHostApplicationServices()->findFile(path, fileName, this) != Zcad::eOk) path = fileName;
    std::string raw;
    if (wc::readFile(path, raw) != 0) return Zcad::eFilerError;
    // Reading and parsing come before the table is opened for write, so the error returns above
    // have nothing to close.
    std::vector<LinDefinition> defs = parseLin(wc::decodeText(raw));
    std::wstring wanted = wc::toUpper(ltName);
    bool all = wanted == L"*";
    ZcDbLinetypeTable* table = nullptr;
    Zcad::ErrorStatus es = getLinetypeTable(table, ZcDb::kForWrite);
    if (es != Zcad::eOk) return es;
    bool found = false, loaded = false;
    for (const LinDefinition& def : defs) {
        if (!all && wc::toUpper(def.name) != wanted) continue;
        found = true;
        if (table->has(def.name.c_str())) continue;
        auto* rec = new ZcDbLinetypeTableRecord();
        if (rec->setName(def.name.c_str()) != Zcad::eOk) {
            delete rec;
            continue;
        }
        rec->setComments(def.description.c_str());
        rec->setIsScaledToFit(def.scaledToFit);
        // The record caps the number of dashes at twelve, so the loop below runs to
        // rec->numDashes() and not to the size of the parsed list.
        rec->setNumDashes(static_cast<int>(def.dashes.size()));
        double length = 0.0;
        for (int i = 0; i < rec->numDashes(); ++i) {
            const LinDash& d = def.dashes[std::size_t(i)];
            rec->setDashLengthAt(i, d.length);
            // Gaps count with their absolute value: .5, -.2 and -.25 give a pattern length of
            // 0.95. Dashes cut off by the cap are not included.
            length += d.length < 0 ? -d.length : d.length;
            if (!d.text.empty()) {
                rec->setTextAt(i, d.text.c_str());
                rec->setShapeScaleAt(i, d.scale);
                rec->setShapeRotationAt(i, d.rotation);
                rec->setShapeOffsetAt(i, ZcGeVector2d(d.x, d.y));
                auto* styles = ZcDbSymbolTable::cast(slotObject(textStyleTableId().slotIndex()));
                ZcDbObjectId style;
                if (styles) styles->lookUp(d.style.c_str(), style, false);
                rec->setShapeStyleAt(i, style);
            }
        }
        rec->setPatternLength(length);
        // Once added, the record is only closed, because the table has taken it over; a refused
        // record still belongs to this function and is deleted.
        if (table->add(rec) == Zcad::eOk) {
            rec->close();
            loaded = true;
        } else {
            delete rec;
        }
    }
    table->close();
    if (!found) return Zcad::eKeyNotFound;
    // With "*", one definition in the file is enough for eOk, even if all of them were in the
    // table already. A file without definitions gives eKeyNotFound above.
    return loaded || all ? Zcad::eOk : Zcad::eDuplicateRecordName;
}
