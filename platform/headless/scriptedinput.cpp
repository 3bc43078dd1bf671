/*
 * Keeps prepared answers in a first-in, first-out queue for the command line to draw from, and
 * turns lines of script text into such answers. The adders build an item and hand it to add(),
 * while next() and peek() read from the front. Transcript and errors live in the command line
 * object, so every ScriptedInput shares them and constructing another one clears them. Sources
 * nest like a stack: destroy them in reverse order of construction. parseInputLine() never touches
 * the queue; its caller passes the item on.
 */
#include "headless/scriptedinput.h"

#include <cmath>
#include <cwchar>
#include <cwctype>

#include "wincore/crt.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhandle.h"
#include "zrx/ed/zedcommandline.h"

namespace tqheadless {

// The source in place is saved before the body replaces it, so that the destructor can put it
// back.
ScriptedInput::ScriptedInput() : m_previous(zcedCommandLine().inputSource()) {
    zcedCommandLine().setInputSource(this);
    zcedCommandLine().clearTranscript();
    zcedCommandLine().clearInputErrors();
}

// Answers still queued are dropped, and the earlier source must still exist, since the command
// line gets its pointer back.
ScriptedInput::~ScriptedInput() {
    zcedCommandLine().setInputSource(m_previous);
}

ScriptedInput& ScriptedInput::add(const ZcEdInputItem& item) {
    m_queue.push_back(item);
    return *this;
}
ScriptedInput& ScriptedInput::point(double x, double y, double z) {
    return add(ZcEdInputItem::makePoint({x, y, z}));
}
ScriptedInput& ScriptedInput::keyword(const std::wstring& k) {
    return add(ZcEdInputItem::makeKeyword(k));
}
ScriptedInput& ScriptedInput::entity(const ZcDbObjectId& id, double x, double y, double z) {
    return add(ZcEdInputItem::makeEntity(id, {x, y, z}));
}
ScriptedInput& ScriptedInput::real(double v) {
    return add(ZcEdInputItem::makeReal(v));
}
ScriptedInput& ScriptedInput::string(const std::wstring& s) {
    return add(ZcEdInputItem::makeString(s));
}
ScriptedInput& ScriptedInput::enter() {
    return add(ZcEdInputItem::makeEnter());
}
ScriptedInput& ScriptedInput::cancel() {
    return add(ZcEdInputItem::makeCancel());
}
ScriptedInput& ScriptedInput::drag(double x, double y, double z) {
    return add(ZcEdInputItem::makeDrag({x, y, z}));
}
ScriptedInput& ScriptedInput::hover(double x, double y, double z) {
    return add(ZcEdInputItem::makeHover({x, y, z}));
}

// On an empty queue `item` is left as it was, so callers must test the result first.
bool ScriptedInput::next(ZcEdInputItem& item) {
    if (m_queue.empty()) return false;
    item = m_queue.front();
    m_queue.pop_front();
    return true;
}

bool ScriptedInput::peek(ZcEdInputItem& item) {
    if (m_queue.empty()) return false;
    item = m_queue.front();
    return true;
}

const std::wstring& ScriptedInput::transcript() const {
    return zcedCommandLine().transcript();
}

const std::vector<std::wstring>& ScriptedInput::errors() const {
    return zcedCommandLine().inputErrors();
}

namespace {

std::wstring trim(const std::wstring& s) {
    std::size_t a = s.find_first_not_of(L" \t");
    // Without this return a blank text would reach substr() with npos as its start, which throws.
    if (a == std::wstring::npos) return L"";
    std::size_t b = s.find_last_not_of(L" \t");
    return s.substr(a, b - a + 1);
}

// A whole-text number in the "C" form.
bool number(const std::wstring& s, double& v) {
    // wcstod would stop at once on an empty text, and the end test below would take it for 0.
    if (s.empty()) return false;
    wchar_t* end = nullptr;
    v = std::wcstod(s.c_str(), &end);
    // The finite test turns away "inf", "nan" and overflowing values such as 1e999, which wcstod
    // itself accepts.
    return end && *end == 0 && std::isfinite(v);
}

// Splits at commas and trims each part: "10, 20" gives (10, 20, 0). `p` is written only on
// success.
bool pointOf(const std::wstring& s, ZcGePoint3d& p) {
    double c[3] = {0, 0, 0};
    std::size_t start = 0;
    int k = 0;
    for (;;) {
        std::size_t comma = s.find(L',', start);
        std::wstring part =
            trim(s.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start));
        // Testing k first keeps a fourth part from being written past the end of c; an empty part,
        // as in "1,,2", fails in number().
        if (k == 3 || !number(part, c[k])) return false;
        ++k;
        if (comma == std::wstring::npos) break;
        start = comma + 1;
    }
    if (k < 2) return false;
    p.set(c[0], c[1], c[2]);
    return true;
}

// The word must end at a blank, a tab or the line's end, so "DRAGON" is not DRAG and ends up a
// keyword.
bool startsWithWord(const std::wstring& line, const wchar_t* word, std::wstring& rest) {
    std::size_t n = std::wcslen(word);
    if (line.size() < n || _wcsnicmp(line.c_str(), word, n) != 0) return false;
    if (line.size() > n && line[n] != L' ' && line[n] != L'\t') return false;
    rest = trim(line.substr(n));
    return true;
}

}  // namespace

// Only DRAG, HOVER and ENTITY lines can fail; whatever fits no other form, even "1,2,3,4", becomes
// a keyword. On failure `item` is unchanged.
bool parseInputLine(const std::wstring& raw, ZcDbDatabase* db, ZcEdInputItem& item,
                    std::wstring& error) {
    std::wstring line = trim(raw);
    std::wstring rest;
    double v = 0.0;
    ZcGePoint3d p;
    if (line.empty() || _wcsicmp(line.c_str(), L"ENTER") == 0) {
        item = ZcEdInputItem::makeEnter();
    } else if (_wcsicmp(line.c_str(), L"CANCEL") == 0) {
        item = ZcEdInputItem::makeCancel();
    } else if (startsWithWord(line, L"DRAG", rest) || startsWithWord(line, L"HOVER", rest)) {
        if (!pointOf(rest, p)) {
            error = L"a cursor sample needs a point: \"" + line + L"\"";
            return false;
        }
        item = (line[0] == L'D' || line[0] == L'd') ? ZcEdInputItem::makeDrag(p)
                                                    : ZcEdInputItem::makeHover(p);
    } else if (startsWithWord(line, L"ENTITY", rest)) {
        // "ENTITY 2F 10,20" splits into the handle "2F", read as hexadecimal 47, and the pick
        // point "10,20".
        std::wstring handle = rest.substr(0, rest.find(L' '));
        std::wstring at = trim(rest.size() > handle.size() ? rest.substr(handle.size()) : L"");
        wchar_t* end = nullptr;
        unsigned long long h = std::wcstoull(handle.c_str(), &end, 16);
        ZcDbObjectId id;
        if (handle.empty() || !end || *end || !db ||
            db->getZcDbObjectId(id, false, ZcDbHandle(h)) != Zcad::eOk) {
            error = L"no entity with the handle \"" + handle + L"\"";
            return false;
        }
        if (!at.empty() && !pointOf(at, p)) {
            error = L"bad pick point: \"" + at + L"\"";
            return false;
        }
        item = ZcEdInputItem::makeEntity(id, p);
    } else if (line.size() >= 2 && line.front() == L'"' && line.back() == L'"') {
        // Tested before numbers, so "42" in quotes stays a string; a pair of quotes alone gives an
        // empty one.
        item = ZcEdInputItem::makeString(line.substr(1, line.size() - 2));
    } else if (number(line, v)) {
        item = ZcEdInputItem::makeReal(v);
    } else if (pointOf(line, p)) {
        item = ZcEdInputItem::makePoint(p);
    } else {
        item = ZcEdInputItem::makeKeyword(line);
    }
    return true;
}

}  // namespace tqheadless
