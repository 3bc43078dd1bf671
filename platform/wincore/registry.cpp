/*
 * Keeps a small registry in text files, one per hive, behind the Win32 Reg functions and the
 * Registry helpers. A call locks the shared State, resolves its handle to a hive and a path of
 * names, and walks the hive's tree, which loadedHive reads from the file on first use. Changes go
 * through storeChange, which appends lines or falls back to commit, while deletions go to commit
 * directly; either way the file is written first and the tree in memory changes only on success.
 * Both need the hive loaded beforehand. Reading a file replays its lines in order, so later lines
 * win.
 */
#include "wincore/registry.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <mutex>
#include <set>

#include "wincore/codepage.h"
#include "wincore/files.h"
#include "wincore/textcase.h"

namespace wc {
namespace {

// The type decides which one of text, number and bytes counts; the others keep their defaults.
struct RegValue {
    std::wstring name;
    DWORD type = REG_SZ;
    std::wstring text;  // SZ, EXPAND_SZ
    DWORD number = 0;   // DWORD
    std::string bytes;  // BINARY, NONE
};

struct RegKey {
    std::wstring name;
    std::vector<RegKey> subkeys;   // sorted by folded name
    std::vector<RegValue> values;  // in the order first set
};

// Clearing loaded is enough to have the file read again: loadedHive then resets the tree, the
// damaged flag and the byte counts.
struct Hive {
    Hive(const wchar_t* n, bool w) : name(n), writable(w) {}
    const wchar_t* name;
    bool writable;
    bool loaded = false;
    bool damaged = false;  // the file could not be read: writes are refused
    RegKey root;
    // Changes are appended to the file as lines; the whole hive is written
    // again only when those lines outgrow what was written whole, so a
    // write costs what it changes.
    bool appendable = false;     // the file exists and ends with a line end
    std::size_t wholeBytes = 0;  // the file's size when last read or written whole
    std::size_t appendedBytes = 0;
};

// Appended lines up to this size, or to the size of the whole file when it
// is larger, before the hive is written whole again.
constexpr std::size_t kMinAppendBytes = 64 * 1024;

// Access bits that change a key.
constexpr REGSAM kWriteAccess = 0x0002 | 0x0004 | 0x0020 | 0x00010000 | 0x00040000 | 0x00080000;
// Sizes State::hives and bounds the range of handles that predefinedHive accepts, so both change
// together.
constexpr std::size_t kHiveCount = 3;

}  // namespace
}  // namespace wc

// What an open handle points to. It holds names and not a RegKey pointer, because inserting a
// subkey moves its neighbours and commit replaces the whole tree; each use walks the path afresh.
struct HKEY__ {
    std::size_t hive;
    std::vector<std::wstring> path;
    REGSAM access;
};

namespace wc {
namespace {

// Gives the sort key for subkeys. Lookup and insertion must both order by this same folding, or
// the binary searches miss keys that exist.
std::wstring fold(std::wstring_view s) {
    std::wstring out(s);
    for (wchar_t& c : out) c = foldCase(c);
    return out;
}

bool sameName(std::wstring_view a, std::wstring_view b) {
    return compareNoCase(a, b) == 0;
}

// The bool of each hive tells whether the Reg functions may change it. The order of the hives
// follows the predefined handle values, as predefinedHive turns a handle into an index here.
struct State {
    std::recursive_mutex mutex;
    std::wstring rootFolder;
    Hive hives[kHiveCount] = {{L"HKEY_CLASSES_ROOT", false},
                              {L"HKEY_CURRENT_USER", true},
                              {L"HKEY_LOCAL_MACHINE", false}};
    std::set<HKEY__*> handles;
};

State& state() {
    static State s;
    return s;
}

// Maps 0x80000000, 0x80000001 and 0x80000002 to the indexes 0, 1 and 2; other values answer
// nothing and are then looked up as opened handles.
std::optional<std::size_t> predefinedHive(HKEY key) {
    auto v = reinterpret_cast<ULONG_PTR>(key);
    if (v >= 0x80000000u && v < 0x80000000u + kHiveCount)
        return static_cast<std::size_t>(v - 0x80000000u);
    return std::nullopt;
}

// The first variable that is set and not empty wins. TQ_REGISTRY_ROOT is taken as the folder
// itself, while the other choices get the registry subfolder added.
std::wstring defaultRoot() {
    if (const char* env = std::getenv("TQ_REGISTRY_ROOT"); env && *env) return fromUtf8(env);
    std::string base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.config";
    else
        base = "/tmp";
    return fromUtf8(base + "/velmora/registry");
}

std::wstring hivePath(const State& s, std::size_t hive) {
    std::wstring root = s.rootFolder.empty() ? defaultRoot() : s.rootFolder;
    return root + L"/" + s.hives[hive].name + L".reg";
}

// ---- the text form ----

// Text the hive file can hold as it is: Unicode scalar values only (a lone
// surrogate or a value beyond U+10FFFF has no UTF-8 form and would come back
// as U+FFFD).
bool storable(std::wstring_view s) {
    return std::all_of(s.begin(), s.end(), [](wchar_t c) {
        auto u = static_cast<std::uint32_t>(c);
        return u <= 0x10FFFF && (u < 0xD800 || u > 0xDFFF);
    });
}

// Line breaks must be escaped because loadedHive cuts the file at each line end before parseLine
// sees a line. The text a"b becomes "a\"b" with its outer quotes.
std::wstring quote(std::wstring_view s) {
    std::wstring out = L"\"";
    for (wchar_t c : s) {
        switch (c) {
            case L'\\':
                out += L"\\\\";
                break;
            case L'"':
                out += L"\\\"";
                break;
            case L'\n':
                out += L"\\n";
                break;
            case L'\r':
                out += L"\\r";
                break;
            case L'\t':
                out += L"\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    wchar_t buf[16];
                    std::swprintf(buf, 16, L"\\u{%X}", static_cast<unsigned>(c));
                    out += buf;
                } else {
                    out.push_back(c);
                }
        }
    }
    out += L"\"";
    return out;
}

// Reads a quoted text at s[pos]; false when malformed.
bool unquote(std::wstring_view s, std::size_t& pos, std::wstring& out) {
    if (pos >= s.size() || s[pos] != L'"') return false;
    out.clear();
    for (++pos; pos < s.size(); ++pos) {
        wchar_t c = s[pos];
        if (c == L'"') {
            // Leaves pos just after the closing quote, so the caller can check what follows: an
            // equals sign after a name, nothing after a text.
            ++pos;
            return true;
        }
        if (c != L'\\') {
            out.push_back(c);
            continue;
        }
        if (++pos >= s.size()) return false;
        switch (s[pos]) {
            case L'\\':
                out.push_back(L'\\');
                break;
            case L'"':
                out.push_back(L'"');
                break;
            case L'n':
                out.push_back(L'\n');
                break;
            case L'r':
                out.push_back(L'\r');
                break;
            case L't':
                out.push_back(L'\t');
                break;
            case L'u': {
                std::size_t close = s.find(L'}', pos);
                if (pos + 1 >= s.size() || s[pos + 1] != L'{' || close == std::wstring_view::npos ||
                    close - pos - 2 == 0 || close - pos - 2 > 6)
                    return false;
                unsigned v = 0;
                for (std::size_t k = pos + 2; k < close; ++k) {
                    wchar_t h = s[k];
                    int d = (h >= L'0' && h <= L'9')   ? h - L'0'
                            : (h >= L'A' && h <= L'F') ? h - L'A' + 10
                            : (h >= L'a' && h <= L'f') ? h - L'a' + 10
                                                       : -1;
                    if (d < 0) return false;
                    v = v * 16 + static_cast<unsigned>(d);
                }
                // Surrogates and numbers beyond U+10FFFF are refused, in line with storable, so an
                // escape cannot bring in a character that could not be written back.
                if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
                out.push_back(static_cast<wchar_t>(v));
                // Stops on the closing brace; the loop's own step then moves past it.
                pos = close;
                break;
            }
            default:
                return false;
        }
    }
    return false;
}

void writeValue(std::wstring& out, const RegValue& v) {
    // The unnamed value is a bare @. A value really named @ is written in quotes, so the two stay
    // apart.
    out += v.name.empty() ? std::wstring(L"@") : quote(v.name);
    out += L"=";
    switch (v.type) {
        case REG_SZ:
            out += L"sz:" + quote(v.text);
            break;
        case REG_EXPAND_SZ:
            out += L"expand_sz:" + quote(v.text);
            break;
        case REG_DWORD: {
            wchar_t buf[16];
            // Eight lower-case digits, zeros in front, are the one form parseLine accepts: 10 is
            // written as dword:0000000a.
            std::swprintf(buf, 16, L"dword:%08x", static_cast<unsigned>(v.number));
            out += buf;
            break;
        }
        default: {
            // Only REG_BINARY and REG_NONE get here, since setting, seeding and parsing accept no
            // further types. The bytes 01 and FF give hex:01,ff.
            out += v.type == REG_BINARY ? L"hex:" : L"none:";
            for (std::size_t i = 0; i < v.bytes.size(); ++i) {
                wchar_t buf[8];
                std::swprintf(buf, 8, i ? L",%02x" : L"%02x",
                              static_cast<unsigned>(static_cast<unsigned char>(v.bytes[i])));
                out += buf;
            }
        }
    }
    out += L"\n";
}

void writeKey(std::wstring& out, const RegKey& key, const std::wstring& path) {
    // A key gets its header even without values, or empty keys would be lost on the next load. The
    // root gets one only when it has values, as [], which parseLine reads as the root again.
    if (!path.empty() || !key.values.empty()) {
        out += L"\n[" + path + L"]\n";
        for (const RegValue& v : key.values) writeValue(out, v);
    }
    for (const RegKey& k : key.subkeys)
        writeKey(out, k, path.empty() ? k.name : path + L"\\" + k.name);
}

std::string serialize(const Hive& h) {
    std::wstring out = std::wstring(L"; ") + h.name +
                       L"\n; Registry hive of the program: UTF-8; names compare without case.\n";
    writeKey(out, h.root, L"");
    return toUtf8(out);
}

// Binary search, which relies on the subkeys being sorted by folded name; addChild is what keeps
// them so.
RegKey* findChild(RegKey& key, std::wstring_view name) {
    std::wstring f = fold(name);
    auto it =
        std::lower_bound(key.subkeys.begin(), key.subkeys.end(), f,
                         [](const RegKey& k, const std::wstring& n) { return fold(k.name) < n; });
    return it != key.subkeys.end() && fold(it->name) == f ? &*it : nullptr;
}

// Answers the existing child when the name differs only by case, so the first spelling stays. The
// reference is good only until the next insertion or removal among the same subkeys.
RegKey& addChild(RegKey& key, std::wstring_view name) {
    if (RegKey* k = findChild(key, name)) return *k;
    std::wstring f = fold(name);
    auto it =
        std::lower_bound(key.subkeys.begin(), key.subkeys.end(), f,
                         [](const RegKey& k, const std::wstring& n) { return fold(k.name) < n; });
    RegKey k;
    k.name = name;
    return *key.subkeys.insert(it, std::move(k));
}

RegValue* findValue(RegKey& key, std::wstring_view name) {
    for (RegValue& v : key.values)
        if (sameName(v.name, name)) return &v;
    return nullptr;
}

// An existing value is replaced in its place, so its index in an enumeration does not change; a
// new one goes to the end.
void putValue(RegKey& key, RegValue v) {
    if (RegValue* old = findValue(key, v.name)) {
        v.name = old->name;  // the name keeps the case it was created with
        *old = std::move(v);
    } else {
        key.values.push_back(std::move(v));
    }
}

// Key names go into the [path] header without escapes, so a backslash would split the name and a
// line break would end the header. A closing bracket is fine, because parseLine looks for the last
// one on the line.
bool validName(std::wstring_view n) {
    return !n.empty() && storable(n) &&
           std::none_of(n.begin(), n.end(), [](wchar_t c) { return c == L'\\' || c < 0x20; });
}

std::vector<std::wstring> splitPath(std::wstring_view p, bool& ok) {
    std::vector<std::wstring> parts;
    ok = true;
    std::size_t start = 0;
    while (start <= p.size()) {
        std::size_t end = p.find(L'\\', start);
        if (end == std::wstring_view::npos) end = p.size();
        std::wstring_view part = p.substr(start, end - start);
        if (!part.empty()) {
            if (!validName(part)) ok = false;
            parts.emplace_back(part);
        }
        start = end + 1;
    }
    return parts;
}

// Applies one line to the tree. A header moves current, creating missing keys on the way, and a
// value goes into current, which is null until the first header. Everything is checked before
// anything is stored, so a line answered with false leaves root and current as they were.
bool parseLine(std::wstring_view line, RegKey& root, RegKey*& current) {
    if (line.empty() || line[0] == L';') return true;
    if (line[0] == L'[') {
        std::size_t close = line.rfind(L']');
        if (close == std::wstring_view::npos || close + 1 != line.size()) return false;
        bool ok;
        std::vector<std::wstring> parts = splitPath(line.substr(1, close - 1), ok);
        if (!ok) return false;
        current = &root;
        for (const std::wstring& p : parts) current = &addChild(*current, p);
        return true;
    }
    if (!current) return false;
    RegValue v;
    std::size_t pos = 0;
    // The unnamed value has just this one spelling; an empty name in quotes is refused below.
    if (line[0] == L'@') {
        pos = 1;
    } else if (!unquote(line, pos, v.name) || v.name.empty()) {
        return false;
    }
    if (pos >= line.size() || line[pos] != L'=') return false;
    std::wstring_view rest = line.substr(pos + 1);
    std::size_t colon = rest.find(L':');
    if (colon == std::wstring_view::npos) return false;
    std::wstring_view tag = rest.substr(0, colon), data = rest.substr(colon + 1);
    if (tag == L"sz" || tag == L"expand_sz") {
        v.type = tag == L"sz" ? REG_SZ : REG_EXPAND_SZ;
        std::size_t p = 0;
        if (!unquote(data, p, v.text) || p != data.size()) return false;
    } else if (tag == L"dword") {
        // The exact length matters for appended lines: a number cut short by an interrupted write
        // fails here and is not taken for a smaller number.
        if (data.size() != 8) return false;
        v.type = REG_DWORD;
        for (wchar_t h : data) {
            int d = (h >= L'0' && h <= L'9')   ? h - L'0'
                    : (h >= L'a' && h <= L'f') ? h - L'a' + 10
                                               : -1;
            if (d < 0) return false;
            v.number = v.number * 16 + static_cast<DWORD>(d);
        }
    } else if (tag == L"hex" || tag == L"none") {
        v.type = tag == L"hex" ? REG_BINARY : REG_NONE;
        // Each step covers two digits and a comma. For 01,ff the steps start at 0 and 3, and the
        // last pair may end the data without a comma. Empty data gives a value of no bytes.
        for (std::size_t i = 0; i < data.size(); i += 3) {
            if (i + 2 > data.size() || (i + 2 < data.size() && data[i + 2] != L',')) return false;
            int b = 0;
            for (std::size_t k = i; k < i + 2; ++k) {
                wchar_t h = data[k];
                int d = (h >= L'0' && h <= L'9')   ? h - L'0'
                        : (h >= L'a' && h <= L'f') ? h - L'a' + 10
                                                   : -1;
                if (d < 0) return false;
                b = b * 16 + d;
            }
            v.bytes.push_back(static_cast<char>(b));
        }
    } else {
        return false;
    }
    putValue(*current, std::move(v));
    return true;
}

Hive& loadedHive(State& s, std::size_t index) {
    Hive& h = s.hives[index];
    if (h.loaded) return h;
    // Set before reading, so a file that fails is not tried again on every call; Registry::reload
    // or setRoot clears it.
    h.loaded = true;
    h.damaged = false;
    h.root = RegKey{};
    h.appendable = false;
    h.wholeBytes = h.appendedBytes = 0;
    std::string bytes;
    DWORD r = readFile(hivePath(s, index), bytes);
    // No file yet means an empty hive that is not damaged. It is not appendable either, so the
    // first change writes the file whole, with its opening comment lines.
    if (r == ERROR_FILE_NOT_FOUND || r == ERROR_PATH_NOT_FOUND) return h;
    if (r != ERROR_SUCCESS) {
        h.damaged = true;
        return h;
    }
    h.wholeBytes = bytes.size();
    // The program ends every line it writes. A last line without its end is
    // an appended change cut short (the program stopped mid-write) when it
    // does not read: it is left out, and the next write writes the hive
    // whole. One that reads is taken.
    const std::size_t lastEnd = bytes.rfind('\n');
    const std::size_t tailStart = lastEnd == std::string::npos ? 0 : lastEnd + 1;
    const std::string_view tail = std::string_view(bytes).substr(tailStart);
    // A last line without its end bars appending even when it reads, because new text would be
    // joined onto that line.
    h.appendable = tail.empty();
    bool tailTaken = false;
    if (!tail.empty() && isValidUtf8(tail)) {
        std::wstring line = fromUtf8(tail);
        // The tail is tried on a throwaway key, so a value line is judged by its own form without
        // needing its header. If it reads, it stays in bytes and is applied for real in the loop
        // below.
        RegKey probe;
        RegKey* probeCurrent = &probe;
        tailTaken = parseLine(line, probe, probeCurrent);
    }
    // Must come before the UTF-8 check of the whole file: a write that stopped in the middle of a
    // character would otherwise mark the hive as damaged.
    if (!tailTaken) bytes.resize(tailStart);
    if (!isValidUtf8(bytes)) {
        h.damaged = true;
        return h;
    }
    std::wstring text = decodeText(bytes, TextEncoding::Utf8);
    // Appended changes need no merging of their own. A repeated header finds the existing key and
    // a repeated value replaces the earlier one, so the tree ends up with the latest state.
    RegKey* current = nullptr;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        std::wstring_view line(text.data() + start, end - start);
        // A file saved with CR LF line ends reads the same as one with LF alone.
        if (!line.empty() && line.back() == L'\r') line.remove_suffix(1);
        if (!parseLine(line, h.root, current)) {
            // Keep what was read, and never overwrite a file we could not
            // read whole: a person may repair it.
            h.damaged = true;
            break;
        }
        start = end + 1;
    }
    return h;
}

// Writes `root` as the new content of the hive; the hive changes only when
// the file was written.
LONG commit(State& s, std::size_t index, RegKey root) {
    // The caller passes an edited copy of the tree and the live one stays untouched on every error
    // return. Pointers into the old tree are invalid after success.
    Hive& h = s.hives[index];
    // Writing the tree of a damaged hive would drop the lines that could not be read.
    if (h.damaged) return ERROR_CANTWRITE;
    Hive candidate(h.name, h.writable);
    candidate.root = std::move(root);
    std::wstring folder = s.rootFolder.empty() ? defaultRoot() : s.rootFolder;
    DWORD f = createFolderTree(folder);
    if (f != ERROR_SUCCESS && f != ERROR_ALREADY_EXISTS) return ERROR_CANTWRITE;
    const std::string bytes = serialize(candidate);
    if (replaceFile(hivePath(s, index), bytes) != ERROR_SUCCESS) return ERROR_CANTWRITE;
    h.root = std::move(candidate.root);
    // What serialize produced ends with a line end, so the next change can be appended, and the
    // count of appended bytes starts again from zero.
    h.appendable = true;
    h.wholeBytes = bytes.size();
    h.appendedBytes = 0;
    return ERROR_SUCCESS;
}

// Stores a key (made with every key on its path) and, when given, a value
// in it: as lines appended to the hive file when the hive allows it (see
// Hive), otherwise by writing the hive whole. The hive changes only when
// the file was written.
LONG storeChange(State& s, std::size_t index, const std::vector<std::wstring>& path,
                 const RegValue* value) {
    Hive& h = s.hives[index];
    if (h.damaged) return ERROR_CANTWRITE;
    // The same edit serves both ways out: on the live tree after an append, or on a copy that
    // commit writes. Keys missing on the path are created.
    auto apply = [&](RegKey& root) {
        RegKey* k = &root;
        for (const std::wstring& p : path) k = &addChild(*k, p);
        if (value) putValue(*k, *value);
    };
    // Binary values are written whole: a hexadecimal list cut short would
    // still read, as a shorter value.
    const bool lineSafe =
        !value || value->type == REG_SZ || value->type == REG_EXPAND_SZ || value->type == REG_DWORD;
    if (h.appendable && lineSafe) {
        // Every appended change repeats its full header, so it does not depend on which key the
        // file's last lines belong to. An empty path gives [], the root.
        std::wstring lines = L"[";
        for (std::size_t i = 0; i < path.size(); ++i) lines += (i ? L"\\" : L"") + path[i];
        lines += L"]\n";
        if (value) writeValue(lines, *value);
        const std::string bytes = toUtf8(lines);
        // With a whole size of 20 KB the appended lines may reach 65536 bytes; with 200 KB they
        // may reach 200 KB. A change that would pass the limit goes to commit, which folds
        // everything into one clean copy of the tree.
        if (h.appendedBytes + bytes.size() <= std::max(kMinAppendBytes, h.wholeBytes)) {
            const DWORD r = appendToFile(hivePath(s, index), bytes);
            if (r == ERROR_SUCCESS) {
                apply(h.root);
                h.appendedBytes += bytes.size();
                return ERROR_SUCCESS;
            }
            // A file removed or replaced by a link since it was read is
            // written whole; otherwise nothing changed.
            if (r != ERROR_FILE_NOT_FOUND && r != ERROR_PATH_NOT_FOUND && r != ERROR_ACCESS_DENIED)
                return ERROR_CANTWRITE;
        }
    }
    // Works on a copy, because commit may still fail and the live tree must then stay as it is.
    RegKey root = h.root;
    apply(root);
    return commit(s, index, std::move(root));
}

// Looks up without creating. An empty path answers the root itself, and null means that some name
// on the path is missing.
RegKey* walk(RegKey& root, const std::vector<std::wstring>& path) {
    RegKey* k = &root;
    for (const std::wstring& p : path) {
        k = findChild(*k, p);
        if (!k) return nullptr;
    }
    return k;
}

struct Resolved {
    LONG status = ERROR_SUCCESS;
    std::size_t hive = 0;
    std::vector<std::wstring> path;
    REGSAM access = 0;
};

// Turns a handle into hive, path and rights without touching the file. A predefined handle has
// full rights on a writable hive and read rights on the others.
Resolved resolveHandle(State& s, HKEY key) {
    Resolved r;
    if (auto hive = predefinedHive(key)) {
        r.hive = *hive;
        r.access = s.hives[*hive].writable ? KEY_ALL_ACCESS : KEY_READ;
        return r;
    }
    // Membership is tested before the pointer is followed, so a handle that is not open is refused
    // without reading its memory.
    if (!key || !s.handles.count(key)) {
        r.status = ERROR_INVALID_HANDLE;
        return r;
    }
    r.hive = key->hive;
    r.path = key->path;
    r.access = key->access;
    return r;
}

// The key a handle names, or null with the status.
RegKey* keyOf(State& s, HKEY key, LONG& status, Resolved* out = nullptr) {
    Resolved r = resolveHandle(s, key);
    status = r.status;
    if (status != ERROR_SUCCESS) return nullptr;
    RegKey* k = walk(loadedHive(s, r.hive).root, r.path);
    // The handle is good but its path no longer leads anywhere, for instance after the key was
    // deleted through another handle.
    if (!k) status = ERROR_KEY_DELETED;
    if (out) *out = r;
    return k;
}

// Runs the body on the key a handle names, under the registry lock; a bad
// handle gives its status without running it.
template <class Body>
LSTATUS onKey(HKEY key, Body body) {
    // The body gets a pointer into the live tree. It holds only under this lock and only until the
    // body calls storeChange or commit, which can move or replace keys.
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    LONG status;
    Resolved r;
    RegKey* k = keyOf(s, key, status, &r);
    if (!k) return status;
    return body(s, r, k);
}

// A copy of a named value, taken under the lock.
std::optional<RegValue> valueCopy(HKEY key, std::wstring_view name) {
    std::optional<RegValue> copy;
    // The status is dropped, so a bad handle and a missing value both give an empty answer. The
    // rights of the handle are not looked at.
    onKey(key, [&](State&, const Resolved&, RegKey* k) -> LSTATUS {
        if (RegValue* v = findValue(*k, name)) copy = *v;
        return ERROR_SUCCESS;
    });
    return copy;
}

HKEY newHandle(State& s, std::size_t hive, std::vector<std::wstring> path, REGSAM access) {
    // The handle belongs to the set of open handles until RegCloseKey removes and deletes it.
    auto* h = new HKEY__{hive, std::move(path), access};
    s.handles.insert(h);
    return h;
}

std::size_t stringBytes(const std::wstring& text) {
    // Text sizes count 2 bytes per character and include the final null: "abc" is 2 * (3 + 1) = 8.
    // RegSetValueExW divides by the same 2.
    return 2 * (text.size() + 1);
}

std::size_t valueSize(const RegValue& v) {
    switch (v.type) {
        case REG_SZ:
        case REG_EXPAND_SZ:
            return stringBytes(v.text);
        case REG_DWORD:
            return 4;
        default:
            return v.bytes.size();
    }
}

// Copies a value's data by the rules of RegQueryValueEx.
LONG copyOut(const RegValue& v, DWORD* type, BYTE* data, DWORD* dataSize) {
    // The type is given even when the data does not fit, so one call can learn both type and size.
    if (type) *type = v.type;
    std::size_t size = valueSize(v);
    // Without a buffer this is a size query and succeeds.
    if (!data) {
        if (dataSize) *dataSize = static_cast<DWORD>(size);
        return ERROR_SUCCESS;
    }
    if (!dataSize) return ERROR_INVALID_PARAMETER;
    // Nothing is copied when the buffer is too small; the needed size goes back to the caller, who
    // can try again with it.
    if (*dataSize < size) {
        *dataSize = static_cast<DWORD>(size);
        return ERROR_MORE_DATA;
    }
    switch (v.type) {
        case REG_SZ:
        case REG_EXPAND_SZ: {
            auto* out = reinterpret_cast<wchar_t*>(data);
            std::wmemcpy(out, v.text.data(), v.text.size());
            out[v.text.size()] = 0;
            break;
        }
        case REG_DWORD:
            std::memcpy(data, &v.number, 4);
            break;
        default:
            std::memcpy(data, v.bytes.data(), v.bytes.size());
    }
    *dataSize = static_cast<DWORD>(size);
    return ERROR_SUCCESS;
}

// A null name and an empty one mean the same: the unnamed value, or for a subkey the key itself.
std::wstring viewName(const wchar_t* name) {
    return name ? std::wstring(name) : std::wstring();
}

}  // namespace

void Registry::setRoot(const std::wstring& folder) {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.rootFolder = folder;
    // The hives are read from the new folder at their next use. Open handles stay valid as names
    // and are looked up in the new trees.
    for (Hive& h : s.hives) h.loaded = false;
}

std::wstring Registry::root() {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return s.rootFolder.empty() ? defaultRoot() : s.rootFolder;
}

void Registry::reload() {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    for (Hive& h : s.hives) h.loaded = false;
}

std::wstring Registry::hiveFile(HKEY hive) {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    auto index = predefinedHive(hive);
    return index ? hivePath(s, *index) : std::wstring();
}

namespace {
// Goes around the writable flag on purpose of the call: unlike the Reg functions, seeding can also
// fill the hives they may not change.
LONG seedValue(HKEY hive, std::wstring_view keyPath, RegValue v) {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    auto index = predefinedHive(hive);
    if (!index) return ERROR_INVALID_HANDLE;
    bool ok;
    std::vector<std::wstring> parts = splitPath(keyPath, ok);
    if (!ok) return ERROR_INVALID_PARAMETER;
    // storeChange works on the tree and flags in memory, so the hive has to be read before it.
    loadedHive(s, *index);
    return storeChange(s, *index, parts, &v);
}
}  // namespace

LONG Registry::seed(HKEY hive, std::wstring_view keyPath, std::wstring_view name, DWORD type,
                    std::wstring_view text) {
    if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_INVALID_PARAMETER;
    if (!storable(name) || !storable(text)) return ERROR_INVALID_PARAMETER;
    RegValue v;
    v.name = name;
    v.type = type;
    // The text ends at its first null, as in RegSetValueExW; without a null, find answers npos and
    // the whole text is kept.
    v.text = text.substr(0, text.find(L'\0'));
    return seedValue(hive, keyPath, std::move(v));
}

LONG Registry::seed(HKEY hive, std::wstring_view keyPath, std::wstring_view name, DWORD value) {
    if (!storable(name)) return ERROR_INVALID_PARAMETER;
    RegValue v;
    v.name = name;
    v.type = REG_DWORD;
    v.number = value;
    return seedValue(hive, keyPath, std::move(v));
}

std::optional<std::wstring> Registry::readText(HKEY key, std::wstring_view name) {
    std::optional<RegValue> v = valueCopy(key, name);
    // A value of another type counts as missing. An expandable text comes back as stored, with its
    // variables not replaced.
    if (!v || (v->type != REG_SZ && v->type != REG_EXPAND_SZ)) return std::nullopt;
    return v->text;
}

std::optional<DWORD> Registry::readDword(HKEY key, std::wstring_view name) {
    std::optional<RegValue> v = valueCopy(key, name);
    if (!v || v->type != REG_DWORD) return std::nullopt;
    return v->number;
}

}  // namespace wc

using namespace wc;

LSTATUS RegOpenKeyExW(HKEY key, const wchar_t* subKey, DWORD, REGSAM access, PHKEY result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    Resolved r = resolveHandle(s, key);
    if (r.status != ERROR_SUCCESS) return r.status;
    bool ok;
    std::vector<std::wstring> parts = splitPath(viewName(subKey), ok);
    if (!ok) return ERROR_FILE_NOT_FOUND;
    Hive& h = loadedHive(s, r.hive);
    // There is just one view of the registry here, so the bits that choose between 32 and 64 bits
    // are dropped and not kept in the handle.
    access &= ~(KEY_WOW64_32KEY | KEY_WOW64_64KEY);
    if (!h.writable && (access & kWriteAccess)) return ERROR_ACCESS_DENIED;
    // Checking the handle's own key first tells a deleted key apart from a subkey that does not
    // exist.
    if (!walk(h.root, r.path)) return ERROR_KEY_DELETED;
    std::vector<std::wstring> path = r.path;
    path.insert(path.end(), parts.begin(), parts.end());
    if (!walk(h.root, path)) return ERROR_FILE_NOT_FOUND;
    *result = newHandle(s, r.hive, std::move(path), access);
    return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyExW(HKEY key, const wchar_t* subKey, DWORD, wchar_t*, DWORD, REGSAM access,
                        void*, PHKEY result, DWORD* disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    Resolved r = resolveHandle(s, key);
    if (r.status != ERROR_SUCCESS) return r.status;
    bool ok;
    std::vector<std::wstring> parts = splitPath(viewName(subKey), ok);
    if (!ok) return ERROR_INVALID_PARAMETER;
    Hive& h = loadedHive(s, r.hive);
    access &= ~(KEY_WOW64_32KEY | KEY_WOW64_64KEY);
    if (!walk(h.root, r.path)) return ERROR_KEY_DELETED;
    std::vector<std::wstring> path = r.path;
    path.insert(path.end(), parts.begin(), parts.end());
    // An existing key is simply opened. Otherwise storeChange creates every missing key on the
    // path in one change, and the parent handle needs the right to create subkeys.
    bool exists = walk(h.root, path) != nullptr;
    if (!exists) {
        if (!h.writable || !(r.access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
        LONG c = storeChange(s, r.hive, path, nullptr);
        if (c != ERROR_SUCCESS) return c;
    } else if (!h.writable && (access & kWriteAccess)) {
        return ERROR_ACCESS_DENIED;
    }
    if (disposition) *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = newHandle(s, r.hive, std::move(path), access);
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
    if (predefinedHive(key)) return ERROR_SUCCESS;
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // erase answers 0 for a handle that is not open, so delete runs only on one that newHandle
    // made and that has not been closed.
    if (!key || !s.handles.erase(key)) return ERROR_INVALID_HANDLE;
    delete key;
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExW(HKEY key, const wchar_t* name, DWORD*, DWORD* type, BYTE* data,
                         DWORD* dataSize) {
    return onKey(key, [&](State&, const Resolved& r, RegKey* k) -> LSTATUS {
        if (!(r.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
        RegValue* v = findValue(*k, viewName(name));
        if (!v) return ERROR_FILE_NOT_FOUND;
        return copyOut(*v, type, data, dataSize);
    });
}

LSTATUS RegSetValueExW(HKEY key, const wchar_t* name, DWORD, DWORD type, const BYTE* data,
                       DWORD dataSize) {
    return onKey(key, [&](State& s, const Resolved& r, RegKey* k) -> LSTATUS {
        // Two separate conditions: the handle must have been opened with the right to set values,
        // and its hive must be writable.
        if (!(r.access & KEY_SET_VALUE) || !s.hives[r.hive].writable) return ERROR_ACCESS_DENIED;
        // After this check data is not null whenever dataSize is above zero, which the copy of a
        // DWORD below relies on.
        if (!data && dataSize) return ERROR_INVALID_PARAMETER;
        RegValue v;
        v.name = viewName(name);
        v.type = type;
        // What the hive file cannot hold faithfully is refused, not changed later.
        if (!storable(v.name)) return ERROR_INVALID_PARAMETER;
        switch (type) {
            case REG_SZ:
            case REG_EXPAND_SZ: {
                // 2 bytes per character; the text ends at its first null.
                const auto* text = reinterpret_cast<const wchar_t*>(data);
                // The final null is optional, as wcsnlen stops at dataSize / 2 characters. For
                // "abc" a size of 8 allows four characters and finds three; a size of 6 also gives
                // "abc".
                v.text.assign(text ? text : L"", text ? wcsnlen(text, dataSize / 2) : 0);
                if (!storable(v.text)) return ERROR_INVALID_PARAMETER;
                break;
            }
            case REG_DWORD:
                if (dataSize < 4) return ERROR_INVALID_PARAMETER;
                std::memcpy(&v.number, data, 4);
                break;
            case REG_BINARY:
            case REG_NONE:
                v.bytes.assign(reinterpret_cast<const char*>(data), dataSize);
                break;
            default:
                return ERROR_INVALID_PARAMETER;
        }
        return storeChange(s, r.hive, r.path, &v);
    });
}

LSTATUS RegDeleteValueW(HKEY key, const wchar_t* name) {
    return onKey(key, [&](State& s, const Resolved& r, RegKey* k) -> LSTATUS {
        if (!(r.access & KEY_SET_VALUE) || !s.hives[r.hive].writable) return ERROR_ACCESS_DENIED;
        if (!findValue(*k, viewName(name))) return ERROR_FILE_NOT_FOUND;
        // The file format has no line that removes something, so a deletion edits a copy of the
        // tree and has commit write the hive whole.
        RegKey root = s.hives[r.hive].root;
        // Cannot be null: the same path was just found in the tree this one was copied from, and
        // the lock is still held.
        RegKey* target = walk(root, r.path);
        std::wstring n = viewName(name);
        target->values.erase(std::remove_if(target->values.begin(), target->values.end(),
                                            [&](const RegValue& v) { return sameName(v.name, n); }),
                             target->values.end());
        return commit(s, r.hive, std::move(root));
    });
}

namespace {
LSTATUS deleteKey(HKEY key, const wchar_t* subKey, bool tree) {
    return onKey(key, [&](State& s, const Resolved& r, RegKey*) -> LSTATUS {
        if (!s.hives[r.hive].writable) return ERROR_ACCESS_DENIED;
        bool ok;
        std::vector<std::wstring> parts = splitPath(viewName(subKey), ok);
        if (!ok) return ERROR_FILE_NOT_FOUND;
        if (parts.empty() && r.path.empty()) return ERROR_ACCESS_DENIED;  // a hive itself
        std::vector<std::wstring> path = r.path;
        path.insert(path.end(), parts.begin(), parts.end());
        RegKey* victim = walk(s.hives[r.hive].root, path);
        if (!victim) return ERROR_FILE_NOT_FOUND;
        // A plain delete refuses a key that still has subkeys; with tree set, everything below
        // goes along with it.
        if (!tree && !victim->subkeys.empty()) return ERROR_ACCESS_DENIED;
        RegKey root = s.hives[r.hive].root;
        // The path has at least one name here, since the hive itself was refused above, so both
        // end() - 1 and back() are valid.
        std::vector<std::wstring> parentPath(path.begin(), path.end() - 1);
        RegKey* parent = walk(root, parentPath);
        std::wstring f = fold(path.back());
        parent->subkeys.erase(std::remove_if(parent->subkeys.begin(), parent->subkeys.end(),
                                             [&](const RegKey& c) { return fold(c.name) == f; }),
                              parent->subkeys.end());
        return commit(s, r.hive, std::move(root));
    });
}

LONG copyName(const std::wstring& n, wchar_t* name, DWORD* nameSize) {
    if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
    // On entry the size counts characters with the final null, on return without it: "Run" needs 4
    // and answers 3. When the name does not fit, the size stays unchanged.
    if (*nameSize < n.size() + 1) {
        return ERROR_MORE_DATA;
    }
    std::wmemcpy(name, n.data(), n.size());
    name[n.size()] = 0;
    *nameSize = static_cast<DWORD>(n.size());
    return ERROR_SUCCESS;
}
}  // namespace

LSTATUS RegDeleteKeyW(HKEY key, const wchar_t* subKey) {
    return deleteKey(key, subKey, false);
}
LSTATUS RegDeleteTreeW(HKEY key, const wchar_t* subKey) {
    return deleteKey(key, subKey, true);
}

LSTATUS RegEnumKeyExW(HKEY key, DWORD index, wchar_t* name, DWORD* nameSize, DWORD*,
                      wchar_t* className, DWORD* classSize, FILETIME* lastWrite) {
    return onKey(key, [&](State&, const Resolved& r, RegKey* k) -> LSTATUS {
        if (!(r.access & KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
        // The index follows the order of folded names, so creating or deleting a subkey between
        // calls shifts the ones after it.
        if (index >= k->subkeys.size()) return ERROR_NO_MORE_ITEMS;
        // Keys have no class and no write time here, so the caller gets an empty class and a zero
        // time.
        if (className && classSize && *classSize) className[0] = 0;
        if (classSize) *classSize = 0;
        if (lastWrite) *lastWrite = FILETIME{0, 0};
        return copyName(k->subkeys[index].name, name, nameSize);
    });
}

LSTATUS RegEnumValueW(HKEY key, DWORD index, wchar_t* name, DWORD* nameSize, DWORD*, DWORD* type,
                      BYTE* data, DWORD* dataSize) {
    return onKey(key, [&](State&, const Resolved& r, RegKey* k) -> LSTATUS {
        if (!(r.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
        if (index >= k->values.size()) return ERROR_NO_MORE_ITEMS;
        const RegValue& v = k->values[index];
        // The name is copied before the data, so when only the data does not fit the caller
        // already has the name along with ERROR_MORE_DATA.
        LONG n = copyName(v.name, name, nameSize);
        if (n != ERROR_SUCCESS) return n;
        return copyOut(v, type, data, dataSize);
    });
}

LSTATUS RegFlushKey(HKEY key) {
    // Every change is on disk already: only the handle is checked.
    return onKey(key, [](State&, const Resolved&, RegKey*) -> LSTATUS { return ERROR_SUCCESS; });
}
