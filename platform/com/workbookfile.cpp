// .xlsx files of the workbook server: written by libxlsxwriter to a
// temporary beside the target, read with minizip and libxml2 (no network,
// no entity expansion, no DTD).
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>
#include <xlsxwriter.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <tuple>

#include "com/comerror.h"
#include "internal/workbookmodel.h"
#include "wincore/codepage.h"
#include "wincore/files.h"
#include "wincore/visibletext.h"
#include "wincore/winpath.h"

namespace tqcom::xl {

namespace {

namespace fs = std::filesystem;

// No part of a workbook we write comes near this; a larger one is damage or a bomb.
constexpr uLong kMaxPartSize = 256u << 20;

// Single way out for errors here: it raises a _com_error, so resources held at that moment must
// belong to objects whose destructors release them.
[[noreturn]] void fail(HRESULT hr = E_FAIL) {
    _com_issue_error(hr);
}

}  // namespace

const std::wstring* FormatText::intern(std::wstring_view text) {
    // Kept for the life of the process: cells anywhere may point into it.
    static std::mutex* const mutex = new std::mutex;
    // A node-based set does not move its elements when it grows, so the returned pointers stay
    // valid. The transparent comparison lets find() take the view without building a string first.
    // Equal texts give the same address.
    static auto* const texts = new std::set<std::wstring, std::less<>>;
    const std::lock_guard<std::mutex> lock(*mutex);
    auto it = texts->find(text);
    if (it == texts->end()) it = texts->emplace(text).first;
    return &*it;
}

const std::wstring* FormatText::general() {
    static const std::wstring* const text = intern(L"General");
    return text;
}

Box Sheet::usedBox() const {
    // Starts as an inside-out box, so the first stored cell sets the four edges through min and
    // max. Example: row 2 with columns 3 to 5 and row 7 with columns 1 to 2 give rows 2 to 7,
    // columns 1 to 5.
    Box b{kMaxRows, kMaxColumns, 1, 1};
    bool any = false;
    for (const auto& [r, row] : rows) {
        if (row.cells.empty()) continue;
        any = true;
        b.r1 = std::min(b.r1, r);
        b.r2 = std::max(b.r2, r);
        // Looking at just the first and last cell relies on a row's cells being kept in ascending
        // column order.
        b.c1 = std::min(b.c1, row.cells.front().first);
        b.c2 = std::max(b.c2, row.cells.back().first);
    }
    // With no stored cell the inside-out box must not escape, so a default Box is returned.
    return any ? b : Box{};
}

bool parseNumber(const std::wstring& text, double& value) {
    std::size_t a = text.find_first_not_of(L" \t");
    if (a == std::wstring::npos) return false;
    std::size_t b = text.find_last_not_of(L" \t");
    std::string s;
    bool digit = false;
    // The filter comes before strtod because strtod would also accept forms such as "inf", "nan"
    // and "0x1F". Blanks around the number are skipped, but one inside it, as in "1 2", is
    // refused.
    for (std::size_t i = a; i <= b; ++i) {
        const wchar_t c = text[i];
        if (c >= L'0' && c <= L'9')
            digit = true;
        else if (c != L'.' && c != L'-' && c != L'+' && c != L'e' && c != L'E')
            return false;
        s.push_back(static_cast<char>(c));
    }
    if (!digit) return false;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The filter lets odd orders of permitted characters through; strtod then stops early, as at
    // the second sign of "1-2". "1e999" is consumed whole but gives infinity and is refused too.
    // The caller's value is written only on success.
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

std::wstring displayText(const Cell& cell) {
    if (cell.kind == Cell::Text) return cell.text;
    if (cell.kind == Cell::Empty) return L"";
    const std::wstring& f = cell.format;
    char buf[64];
    // "0", "0.", "0.000": fixed decimals; everything else as General.
    bool fixed = !f.empty() && f[0] == L'0';
    std::size_t decimals = 0;
    bool point = false;
    // Checks that the format is one "0", optionally followed by a point and zeros, and counts
    // those zeros: "0.000" gives 3 decimals. "00", "0.0.0" and "0%" end the fixed form and fall
    // back to General.
    for (std::size_t i = 1; fixed && i < f.size(); ++i) {
        if (f[i] == L'.' && !point)
            point = true;
        else if (f[i] == L'0' && point)
            ++decimals;
        else
            fixed = false;
    }
    if (fixed) {
        // printf writes no point when there are no decimals, so the format "0." needs it added: 2
        // shows as "2.", while "0.00" shows 2 as "2.00".
        std::snprintf(buf, sizeof buf, "%.*f%s", static_cast<int>(decimals), cell.number,
                      point && decimals == 0 ? "." : "");
    } else {
        // Fifteen significant digits hide binary rounding: the sum of 0.1 and 0.2 shows as 0.3.
        std::snprintf(buf, sizeof buf, "%.15g", cell.number);
    }
    return wc::fromUtf8(buf);
}

// ---------------------------------------------------------------- writing

namespace {

using FormatView = std::tuple<std::wstring_view, int, int, bool, int, double, bool>;

FormatView keyOf(const Cell& c) {
    // The key must hold each property that makeFormat applies; one left out would let cells that
    // look different share a format. Its first member is a view, so it depends on the text it
    // points into.
    return {c.format.str(), c.horizontal, c.vertical, c.wrap, c.orientation, c.fontSize, c.bold};
}

// The UTF-8 of `text` in `out`, which the writer reads until the next cell.
const char* utf8(const std::wstring& text, std::string& out) {
    out = wc::toUtf8(text);
    return out.c_str();
}

// Sets just the properties that differ from the library's defaults. The format belongs to the
// workbook and is freed with it, so callers must not free it.
lxw_format* makeFormat(lxw_workbook* wb, const Cell& c) {
    lxw_format* f = workbook_add_format(wb);
    if (!f) fail(E_OUTOFMEMORY);
    if (c.format != L"General") format_set_num_format(f, wc::toUtf8(c.format.str()).c_str());
    if (c.horizontal == xlLeft) format_set_align(f, LXW_ALIGN_LEFT);
    if (c.horizontal == xlCenter) format_set_align(f, LXW_ALIGN_CENTER);
    if (c.horizontal == xlRight) format_set_align(f, LXW_ALIGN_RIGHT);
    if (c.vertical == xlTop) format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
    if (c.vertical == xlCenter) format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    if (c.wrap) format_set_text_wrap(f);
    if (c.orientation == xlUpward) format_set_rotation(f, 90);
    if (c.orientation == xlDownward) format_set_rotation(f, -90);
    if (c.fontSize != 11) format_set_font_size(f, c.fontSize);
    if (c.bold) format_set_bold(f);
    return f;
}

void check(lxw_error e) {
    if (e != LXW_NO_ERROR) fail(E_FAIL);
}

struct WorkbookGuard {
    lxw_workbook* wb = nullptr;
    ~WorkbookGuard() {
        // workbook_close also frees; an unclosed workbook after a failure is
        // closed here so that nothing leaks (its temporary goes with the
        // replacement file).
        if (wb) workbook_close(wb);
    }
};

}  // namespace

void writeWorkbook(const Workbook& book, const std::wstring& path) {
    // A workbook needs at least one sheet, so an empty one is refused before a temporary is
    // created.
    if (path.empty() || book.sheets.empty()) fail(E_INVALIDARG);
    const fs::path target = wc::resolvePath(path);
    // A path that ends in a separator names no file.
    if (target.filename().empty()) fail(E_INVALIDARG);
    std::error_code ec;
    if (fs::is_directory(target, ec)) fail(E_ACCESSDENIED);
    // The writer names its file itself: it writes the temporary of the one
    // replacement writer, which renames it over the target once closed.
    wc::ReplacementFile file;
    if (file.open(path) != ERROR_SUCCESS) fail(E_ACCESSDENIED);
    // Declared after the replacement file so that it is destroyed first: when something fails, the
    // workbook is closed before its temporary is dealt with.
    WorkbookGuard guard;
    guard.wb = workbook_new(file.temporaryPath().c_str());
    if (!guard.wb) fail(E_FAIL);
    lxw_workbook* wb = guard.wb;

    // Keys view format texts kept in a node set, whose addresses stay put.
    std::set<std::wstring> formatTexts;
    std::map<FormatView, lxw_format*> formats;
    // Gives one library format per distinct look and creates it at first use, so thousands of
    // cells styled alike share a single format.
    auto formatOf = [&](const Cell& c) {
        auto it = formats.find(keyOf(c));
        if (it == formats.end()) {
            FormatView key = keyOf(c);
            // The stored key must outlive the cell's own text, so its view is pointed at the copy
            // in formatTexts before it goes into the map.
            std::get<0>(key) = *formatTexts.insert(c.format.str()).first;
            it = formats.emplace(key, makeFormat(wb, c)).first;
        }
        return it->second;
    };
    const Cell plain;
    const FormatView plainKey = keyOf(plain);
    std::string text;
    for (const auto& sheet : book.sheets) {
        // The library returns null for a name that Excel would refuse, such as a duplicate or one
        // that is too long, which is reported as a bad argument.
        lxw_worksheet* ws = workbook_add_worksheet(wb, wc::toUtf8(sheet->name).c_str());
        if (!ws) fail(E_INVALIDARG);
        if (sheet == book.active) worksheet_activate(ws);
        // The model counts rows and columns from 1 and the library from 0, hence the subtractions
        // here and below.
        for (const auto& [c, w] : sheet->columnWidths)
            check(worksheet_set_column(ws, c - 1, c - 1, w, nullptr));
        for (const auto& [r, h] : sheet->rowHeights)
            check(worksheet_set_row(ws, r - 1, h, nullptr));
        // Merges go before the cells: worksheet_merge_range writes its own text into the first
        // cell and blanks into the others. The loop over stored cells then puts the real content
        // over the empty text given here; in the other order it would be wiped.
        for (const Box& m : sheet->merges) {
            const Cell* first = sheet->find(m.r1, m.c1);
            check(worksheet_merge_range(ws, m.r1 - 1, m.c1 - 1, m.r2 - 1, m.c2 - 1, "",
                                        formatOf(first ? *first : plain)));
        }
        sheet->forEachStored([&](int row, int column, const Cell& cell) {
            const lxw_row_t r = static_cast<lxw_row_t>(row - 1);
            const lxw_col_t c = static_cast<lxw_col_t>(column - 1);
            // A cell with the default look gets no format, which keeps the file's style table
            // small.
            lxw_format* f = keyOf(cell) == plainKey ? nullptr : formatOf(cell);
            if (cell.kind == Cell::Number) {
                check(worksheet_write_number(ws, r, c, cell.number, f));
            } else if (cell.kind == Cell::Text && !cell.text.empty()) {
                // A viewer would act on a control, a direction mark or a line
                // separator from the user's data rather than show it: each
                // is written out as the terminal shows it, a line end kept.
                check(worksheet_write_string(ws, r, c,
                                             utf8(wc::visibleText(cell.text, L"\n"), text), f));
            } else if (f) {
                // Reached by cells with no text or number to write. The blank record keeps their
                // formatting; with the default look as well, nothing is written.
                check(worksheet_write_blank(ws, r, c, f));
            }
        });
    }
    lxw_error closed = workbook_close(wb);
    // workbook_close frees the workbook even when it reports an error, so the guard must let go of
    // it before the failure is raised, or it would close it twice.
    guard.wb = nullptr;
    if (closed != LXW_NO_ERROR) fail(E_FAIL);
    // The target is replaced only after the workbook has been closed without error, so a failed
    // write does not put a partial file over the old one.
    if (file.commit() != ERROR_SUCCESS) fail(E_ACCESSDENIED);
}

// ---------------------------------------------------------------- reading

namespace {

// Owns the archive handle. Reading works on the archive's one current part, so parts are read one
// after another.
struct Zip {
    unzFile f = nullptr;
    ~Zip() {
        if (f) unzClose(f);
    }
    // The part's bytes; false when the archive has no such part.
    bool read(const std::string& name, std::string& out) {
        if (unzLocateFile(f, name.c_str(), 0) != UNZ_OK) return false;
        unz_file_info info{};
        if (unzGetCurrentFileInfo(f, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            fail(E_FAIL);
        // The size comes from the archive's directory and is checked before memory is reserved for
        // it. The limit also keeps the casts to unsigned and int within range.
        if (info.uncompressed_size > kMaxPartSize) fail(E_FAIL);
        if (unzOpenCurrentFile(f) != UNZ_OK) fail(E_FAIL);
        out.assign(info.uncompressed_size, '\0');
        int n =
            out.empty() ? 0 : unzReadCurrentFile(f, out.data(), static_cast<unsigned>(out.size()));
        const int closed = unzCloseCurrentFile(f);  // checks the CRC
        // A short read and a wrong checksum both count as damage; a part that is absent returned
        // false earlier, so callers can treat it as optional.
        if (n != static_cast<int>(out.size()) || closed != UNZ_OK) fail(E_FAIL);
        return true;
    }
};

// Owns the parsed tree. Node pointers taken from it are valid only while this object lives, so the
// readers copy text out into strings.
struct Xml {
    xmlDocPtr doc = nullptr;
    explicit Xml(const std::string& bytes) {
        // No network, no entity substitution, no DTD loading or defaults.
        doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "part.xml", nullptr,
                            XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (!doc || !xmlDocGetRootElement(doc)) fail(E_FAIL);
    }
    ~Xml() {
        if (doc) xmlFreeDoc(doc);
    }
    xmlNodePtr root() const { return xmlDocGetRootElement(doc); }
};

bool named(xmlNodePtr n, const char* name) {
    // Compares the local name, so an element matches with or without a namespace prefix.
    return n && n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST name) == 0;
}

xmlNodePtr child(xmlNodePtr n, const char* name) {
    // A null parent gives null, which lets calls be nested: when "fonts" is absent, the search for
    // its children simply finds none.
    for (xmlNodePtr c = n ? n->children : nullptr; c; c = c->next)
        if (named(c, name)) return c;
    return nullptr;
}

template <class F>
void eachChild(xmlNodePtr n, const char* name, F f) {
    for (xmlNodePtr c = n ? n->children : nullptr; c; c = c->next)
        if (named(c, name)) f(c);
}

// An attribute by its local name, whatever its namespace.
bool attr(xmlNodePtr n, const char* name, std::string& out) {
    for (xmlAttrPtr a = n->properties; a; a = a->next) {
        if (xmlStrcmp(a->name, BAD_CAST name) != 0) continue;
        xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
        // An empty attribute yields a null string from the library but still counts as present.
        // Callers rely on this to tell an empty value from a missing one.
        out = v ? reinterpret_cast<const char*>(v) : "";
        xmlFree(v);
        return true;
    }
    return false;
}

std::string attr(xmlNodePtr n, const char* name) {
    std::string s;
    // A missing attribute gives an empty string, which number() and real() refuse, so required
    // numeric attributes need no separate test.
    attr(n, name, s);
    return s;
}

std::wstring content(xmlNodePtr n) {
    // Joins the text of the nested elements too, so an inline string made of several runs comes
    // back as one text.
    xmlChar* v = xmlNodeGetContent(n);
    std::wstring s = wc::fromUtf8(v ? reinterpret_cast<const char*>(v) : "");
    xmlFree(v);
    return s;
}

long number(const std::string& s, long lo, long hi) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not reset it on success, so an old error would
    // otherwise be taken for a new one.
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    // The whole string must be a number within the inclusive range. If hi is below lo, as for an
    // index into an empty table (0 to -1), each value is refused.
    if (s.empty() || *end || errno || v < lo || v > hi) fail(E_FAIL);
    return v;
}

double real(const std::string& s) {
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (s.empty() || *end || !std::isfinite(v)) fail(E_FAIL);
    return v;
}

// "B12" → (12, 2).
std::pair<int, int> cellRef(const std::string& ref) {
    std::size_t i = 0;
    long c = 0;
    while (i < ref.size() && std::isupper(static_cast<unsigned char>(ref[i]))) {
        // Column letters count in base 26 with digits 1 to 26 and no zero: "AB12" gives 1, then 1
        // * 26 + 2 = 28, so the result is (12, 28).
        c = c * 26 + (ref[i] - 'A' + 1);
        // Checked at each letter, so a long run of letters fails before the number can overflow.
        if (c > kMaxColumns) fail(E_FAIL);
        ++i;
    }
    // A reference must start with a capital letter; "12", "b12" and "$B$12" are refused, and so is
    // an empty one.
    if (i == 0) fail(E_FAIL);
    return {static_cast<int>(number(ref.substr(i), 1, kMaxRows)), static_cast<int>(c)};
}

std::wstring builtinFormat(long id) {
    // Files refer to built-in formats by id without spelling them out. An id not listed reads as
    // General: the cell keeps its number and loses just the special display.
    switch (id) {
        case 0:
            return L"General";
        case 1:
            return L"0";
        case 2:
            return L"0.00";
        case 3:
            return L"#,##0";
        case 4:
            return L"#,##0.00";
        case 9:
            return L"0%";
        case 10:
            return L"0.00%";
        case 11:
            return L"0.00E+00";
        case 49:
            return L"@";
        default:
            return L"General";
    }
}

// One entry of the cell format table, resolved to plain values. The defaults stand for a property
// that the file leaves out.
struct Style {
    std::wstring format = L"General";
    int horizontal = xlGeneral, vertical = xlBottom, orientation = xlHorizontal;
    bool wrap = false;
    double fontSize = 11;
    bool bold = false;
};

std::vector<Style> readStyles(Zip& zip) {
    std::string bytes;
    std::vector<Style> styles;
    // A workbook without a style part gives an empty table, and readSheet then accepts style 0
    // alone.
    if (!zip.read("xl/styles.xml", bytes)) return styles;
    Xml xml(bytes);
    std::map<long, std::wstring> formats;
    eachChild(child(xml.root(), "numFmts"), "numFmt", [&](xmlNodePtr n) {
        formats[number(attr(n, "numFmtId"), 0, 1000000)] = wc::fromUtf8(attr(n, "formatCode"));
    });
    // Fonts are referred to by position, so each one adds an entry even when it states neither
    // size nor weight. Formats and fonts are collected before the cell formats that point to them.
    std::vector<std::pair<double, bool>> fonts;
    eachChild(child(xml.root(), "fonts"), "font", [&](xmlNodePtr n) {
        double size = 11;
        if (xmlNodePtr sz = child(n, "sz")) size = real(attr(sz, "val"));
        bool bold = false;
        if (xmlNodePtr b = child(n, "b")) {
            std::string v;
            // The element alone means bold, as in <b/>; a val of "0" or "false" turns it off.
            bold = !attr(b, "val", v) || (v != "0" && v != "false");
        }
        fonts.emplace_back(size, bold);
    });
    eachChild(child(xml.root(), "cellXfs"), "xf", [&](xmlNodePtr n) {
        Style s;
        std::string v;
        if (attr(n, "numFmtId", v)) {
            const long id = number(v, 0, 1000000);
            auto it = formats.find(id);
            // A format defined in the file wins over a built-in one with the same id.
            s.format = it != formats.end() ? it->second : builtinFormat(id);
        }
        if (attr(n, "fontId", v)) {
            const long id = number(v, 0, 1000000);
            // A font index past the table is tolerated and leaves the default size and weight.
            if (id < static_cast<long>(fonts.size())) std::tie(s.fontSize, s.bold) = fonts[id];
        }
        if (xmlNodePtr a = child(n, "alignment")) {
            const std::string h = attr(a, "horizontal"), ve = attr(a, "vertical");
            s.horizontal = h == "left"     ? xlLeft
                           : h == "center" ? xlCenter
                           : h == "right"  ? xlRight
                                           : xlGeneral;
            s.vertical = ve == "top" ? xlTop : ve == "center" ? xlCenter : xlBottom;
            s.wrap = attr(a, "wrapText") == "1" || attr(a, "wrapText") == "true";
            const std::string rot = attr(a, "textRotation");
            // The file stores downward angles as 90 plus the angle, so 180 means 90 degrees down,
            // which is what makeFormat writes with -90. Other angles have no place in the model
            // and read as horizontal.
            s.orientation = rot == "90" ? xlUpward : rot == "180" ? xlDownward : xlHorizontal;
        }
        // Cells name their style by position in this list, so an entry is added for each xf, even
        // one with nothing but defaults.
        styles.push_back(s);
    });
    return styles;
}

std::vector<std::wstring> readSharedStrings(Zip& zip) {
    std::string bytes;
    std::vector<std::wstring> strings;
    if (!zip.read("xl/sharedStrings.xml", bytes)) return strings;
    Xml xml(bytes);
    eachChild(xml.root(), "si", [&](xmlNodePtr si) {
        std::wstring text;
        // A string is either one plain text or a series of formatted runs; runs are joined and
        // their individual formatting is dropped.
        if (xmlNodePtr t = child(si, "t")) {
            text = content(t);
        } else {
            eachChild(si, "r", [&](xmlNodePtr r) {
                if (xmlNodePtr t2 = child(r, "t")) text += content(t2);
            });
        }
        // Added even when empty, because cells refer to strings by position and a gap would shift
        // those that follow.
        strings.push_back(std::move(text));
    });
    return strings;
}

void readSheet(Zip& zip, const std::string& part, Sheet& sheet, const std::vector<Style>& styles,
               const std::vector<std::wstring>& strings) {
    std::string bytes;
    // Unlike styles and shared strings, a sheet listed in the workbook must have its part.
    if (!zip.read(part, bytes)) fail(E_FAIL);
    Xml xml(bytes);
    eachChild(child(xml.root(), "cols"), "col", [&](xmlNodePtr n) {
        std::string w;
        if (!attr(n, "width", w)) return;
        const long lo = number(attr(n, "min"), 1, kMaxColumns),
                   hi = number(attr(n, "max"), lo, kMaxColumns);
        // The file holds the width with the cell padding, snapped to pixels of
        // the default font (7 pixels a digit, 5 of padding); the model keeps
        // characters, as the application shows them.
        const double stored = real(w);
        // Undoes both steps. A column of 10 characters is 10 * 7 + 5 = 75 pixels, stored as about
        // 10.71; times 7 that rounds back to 75, and (75 - 5) / 7 is 10.
        const double pixels = std::round(stored * 7);
        // Up to one character, 12 pixels, the padding shrinks with the width, so 6 pixels mean
        // 0.5. The two formulas meet at 12 pixels, where both give 1.
        const double width = pixels <= 12 ? pixels / 12 : (pixels - 5) / 7;
        // A run over the whole sheet is a default, not one entry per column.
        for (long c = lo; c <= hi && c - lo < 1024; ++c)
            sheet.columnWidths[static_cast<int>(c)] = width;
    });
    eachChild(child(xml.root(), "sheetData"), "row", [&](xmlNodePtr row) {
        std::string v;
        if (attr(row, "ht", v) && attr(row, "r", v)) {
            // The second test in the condition has replaced the height in v with the row number,
            // so the height is read again here.
            sheet.rowHeights[static_cast<int>(number(v, 1, kMaxRows))] = real(attr(row, "ht"));
        }
        eachChild(row, "c", [&](xmlNodePtr c) {
            // A cell without a reference fails, since its position is not inferred from its
            // neighbours.
            const auto [r, col] = cellRef(attr(c, "r"));
            Cell cell;
            std::string s;
            if (attr(c, "s", s)) {
                const long id = number(s, 0, 1000000);
                // Style 0 is accepted without a style table and leaves the default look; a higher
                // id that is not in the table is damage.
                if (id >= static_cast<long>(styles.size()) && id != 0) fail(E_FAIL);
                if (id < static_cast<long>(styles.size())) {
                    const Style& st = styles[id];
                    cell.format = st.format;
                    cell.horizontal = st.horizontal;
                    cell.vertical = st.vertical;
                    cell.wrap = st.wrap;
                    cell.orientation = st.orientation;
                    cell.fontSize = st.fontSize;
                    cell.bold = st.bold;
                }
            }
            const std::string t = attr(c, "t");
            xmlNodePtr vnode = child(c, "v");
            if (t == "s") {
                if (!vnode) fail(E_FAIL);
                // The upper bound is the last index, so an index into an empty or missing string
                // table is refused before it is used.
                const long i =
                    number(wc::toUtf8(content(vnode)), 0, static_cast<long>(strings.size()) - 1);
                cell.kind = Cell::Text;
                cell.text = strings[i];
            } else if (t == "inlineStr") {
                cell.kind = Cell::Text;
                if (xmlNodePtr is = child(c, "is")) cell.text = content(is);
            } else if (t == "str" || t == "e") {
                // The text result of a formula and an error value are both kept as the text shown;
                // the formula itself is not read.
                cell.kind = Cell::Text;
                if (vnode) cell.text = content(vnode);
            } else if (t == "b") {
                cell.kind = Cell::Number;
                // Booleans become the numbers 1 and 0, and a missing value counts as 0.
                cell.number = vnode && content(vnode) == L"1" ? 1 : 0;
            } else if (vnode) {
                // With no recognised type the value must be a finite number. A cell with no value
                // at all keeps its initial kind and is still stored below for its formatting.
                cell.kind = Cell::Number;
                cell.number = real(wc::toUtf8(content(vnode)));
            }
            sheet.at(r, col) = std::move(cell);
        });
    });
    eachChild(child(xml.root(), "mergeCells"), "mergeCell", [&](xmlNodePtr n) {
        const std::string ref = attr(n, "ref");
        const std::size_t colon = ref.find(':');
        if (colon == std::string::npos) fail(E_FAIL);
        // "A1:C2" gives (1, 1) and (2, 3), stored as rows 1 to 2 and columns 1 to 3. The corners
        // must come in top-left, bottom-right order.
        const auto a = cellRef(ref.substr(0, colon)), b = cellRef(ref.substr(colon + 1));
        if (b.first < a.first || b.second < a.second) fail(E_FAIL);
        sheet.merges.push_back({a.first, a.second, b.first, b.second});
    });
}

}  // namespace

std::shared_ptr<Workbook> readWorkbook(const std::wstring& path) {
    const fs::path file = wc::resolvePath(path);
    std::error_code ec;
    // A missing file, a directory and a damaged archive raise the same error code, so callers have
    // one case to handle.
    if (!fs::is_regular_file(file, ec)) fail(tqHresult(0x800A03EC));
    Zip zip;
    zip.f = unzOpen(file.c_str());
    if (!zip.f) fail(tqHresult(0x800A03EC));
    // The readers below raise plain E_FAIL for damage, and the handler turns it into the one code
    // callers see. Exceptions other than _com_error, such as running out of memory, pass through
    // unchanged.
    try {
        std::string bytes;
        if (!zip.read("xl/workbook.xml", bytes)) fail(E_FAIL);
        Xml workbook(bytes);
        // The buffer can be reused because the first document has already been parsed into a tree
        // of its own.
        if (!zip.read("xl/_rels/workbook.xml.rels", bytes)) fail(E_FAIL);
        Xml rels(bytes);
        std::map<std::string, std::string> targets;
        eachChild(rels.root(), "Relationship",
                  [&](xmlNodePtr n) { targets[attr(n, "Id")] = attr(n, "Target"); });
        // Styles and strings are read before the sheets because cells refer to both by index.
        const std::vector<Style> styles = readStyles(zip);
        const std::vector<std::wstring> strings = readSharedStrings(zip);
        auto book = std::make_shared<Workbook>();
        eachChild(child(workbook.root(), "sheets"), "sheet", [&](xmlNodePtr n) {
            // The sheet's relationship id is a namespaced attribute (r:id); attr() finds it by its
            // local name, and sheetId is a different name.
            auto it = targets.find(attr(n, "id"));
            if (it == targets.end()) fail(E_FAIL);
            std::string part = it->second;
            // A target starting with a slash counts from the archive root, and entry names carry
            // no leading slash: "/xl/worksheets/sheet1.xml" loses it. A relative
            // "worksheets/sheet1.xml" counts from the workbook's folder and gets "xl/" in front.
            part = part.rfind('/', 0) == 0 ? part.substr(1) : "xl/" + part;
            auto sheet = std::make_shared<Sheet>();
            sheet->name = wc::fromUtf8(attr(n, "name"));
            readSheet(zip, part, *sheet, styles, strings);
            book->sheets.push_back(sheet);
        });
        if (book->sheets.empty()) fail(E_FAIL);
        // The first sheet is active unless the view names another; the list was checked just
        // before, so front() is valid.
        book->active = book->sheets.front();
        if (xmlNodePtr views = child(workbook.root(), "bookViews")) {
            if (xmlNodePtr view = child(views, "workbookView")) {
                std::string tab;
                if (attr(view, "activeTab", tab)) {
                    // activeTab counts from 0 in the order of the sheet list; an index past the
                    // end counts as damage.
                    const long i = number(tab, 0, static_cast<long>(book->sheets.size()) - 1);
                    book->active = book->sheets[i];
                }
            }
        }
        // Keeps the path as the caller gave it, not the resolved one used to open the file.
        book->path = path;
        return book;
    } catch (const _com_error&) {
        // Every damage answers as the application's "cannot open" error.
        fail(tqHresult(0x800A03EC));
    }
}

}  // namespace tqcom::xl
