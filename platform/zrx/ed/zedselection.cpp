/*
 * Keeps numbered lists of entity names in a table shared by the whole process, fills them from a
 * drawing or from command input, and decides by a filter list which entities are taken. zcedSSGet
 * reads the filter once into a tree, gathers candidates by mode, values the tree for classes or
 * entities and registers what is left as a new set. The other set functions look a set up by its
 * tagged name and work on the stored list directly. A set stays in the table until zcedSSFree is
 * called for it, so callers must free what they get.
 */
#include "zrx/ed/zedselection.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "wincore/crt.h"
#include "zrx/ap/zapdocmanager.h"
#include "zrx/ap/zapdocument.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ed/zedcommandline.h"
#include "zrx/ed/zedsysvars.h"

namespace {

using Set = std::vector<std::int64_t>;

struct Sets {
    std::map<std::int64_t, Set> sets;
    // Counts upwards and is not reset, so the name of a freed set finds nothing instead of a newer
    // set.
    std::int64_t next = 1;
    // Holds entity names, not the name of a set, so freeing the set it was copied from leaves it
    // intact. It lies outside the table and is not counted by zcedSSOpenCount.
    Set pickFirst;
};

Sets& sets() {
    static Sets s;
    return s;
}

// Selection-set names carry a tag in their second word so that an entity
// name is never taken for a set.
constexpr std::int64_t kSetTag = 0x5353;

// Null stands for a null name, a name without the tag or a set already freed, and the callers turn
// each of these into RTERROR. The pointer goes into the table itself and is good until that set is
// erased.
Set* find(const ads_name ss) {
    if (!ss || ss[1] != kSetTag) return nullptr;
    auto it = sets().sets.find(ss[0]);
    return it == sets().sets.end() ? nullptr : &it->second;
}

// Registers the list under the next number; the first set made is named {1, 0x5353}.
void newSet(Set set, ads_name ss) {
    std::int64_t key = sets().next++;
    sets().sets[key] = std::move(set);
    ss[0] = key;
    ss[1] = kSetTag;
}

// _wcsupr works in place on a terminated string, hence the two-element buffer. Both sides of a
// comparison must go through this same fold.
wchar_t fold(wchar_t c) {
    wchar_t s[2] = {c, 0};
    _wcsupr(s);
    return s[0];
}

bool isDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}
// Letters are a to z in both cases and the range 0x400 to 0x4FF (Cyrillic). An accented Latin
// letter is outside both, so it matches the pattern character . and not @.
bool isLetter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= 0x400 && c <= 0x4FF);
}

// One alternative of a pattern against the whole string.
bool matchOne(const wchar_t* s, const wchar_t* p, const wchar_t* pe) {
    // Apart from a star, each turn uses up one pattern element and one character of s, so a match
    // needs both to run out together. The end is given by pe because an alternative followed by a
    // comma has no terminator of its own.
    while (p < pe) {
        wchar_t pc = *p;
        if (pc == L'*') {
            ++p;
            // Tries the rest of the pattern at each remaining position, the terminator included,
            // so a trailing star also matches nothing at all. For A*1 against AB1 the tail 1 fails
            // at B and then succeeds at 1.
            for (const wchar_t* t = s;; ++t) {
                if (matchOne(t, p, pe)) return true;
                if (!*t) return false;
            }
        }
        if (!*s) return false;
        switch (pc) {
            case L'#':
                if (!isDigit(*s)) return false;
                break;
            case L'@':
                if (!isLetter(*s)) return false;
                break;
            case L'.':
                if (isDigit(*s) || isLetter(*s)) return false;
                break;
            case L'?':
                break;
            case L'`':
                // The character after the backquote is compared literally, though still without
                // regard to case. A backquote that ends the pattern matches nothing.
                ++p;
                if (p >= pe || fold(*p) != fold(*s)) return false;
                break;
            case L'[': {
                const wchar_t* q = p + 1;
                bool negate = q < pe && *q == L'~';
                if (negate) ++q;
                bool found = false;
                bool first = true;
                // While first is true a ] is taken as a member of the set, so a set cannot be
                // closed before it holds something.
                while (q < pe && (*q != L']' || first)) {
                    wchar_t lo = *q;
                    if (lo == L'`' && q + 1 < pe) lo = *++q;
                    wchar_t hi = lo;
                    // A range needs a character on both sides of the dash; in [A-] the dash is an
                    // ordinary member. For [A-C] lo is A and hi is C, and q moves by 2 here and by
                    // 1 below to reach the closing bracket.
                    if (q + 2 < pe && q[1] == L'-' && q[2] != L']') {
                        hi = q[2];
                        q += 2;
                    }
                    if (fold(*s) >= fold(lo) && fold(*s) <= fold(hi)) found = true;
                    ++q;
                    first = false;
                }
                if (q >= pe) return false;  // an unclosed set matches nothing
                if (found == negate) return false;
                // Leaves p on the closing bracket, which the common step after the switch then
                // passes.
                p = q;
                break;
            }
            default:
                if (fold(pc) != fold(*s)) return false;
                break;
        }
        ++p;
        ++s;
    }
    return !*s;
}

}  // namespace

int zcutWcMatch(const ZCHAR* string, const ZCHAR* pattern) {
    if (!string || !pattern) return RTERROR;
    // Alternatives are split at commas that are not escaped nor inside a set.
    const wchar_t* start = pattern;
    const wchar_t* p = pattern;
    bool inSet = false;
    for (;; ++p) {
        // Steps over the escaped character so that an escaped comma or bracket does not affect the
        // splitting. A backquote right before the terminator is not treated so, or the scan would
        // run past the end of the pattern.
        if (*p == L'`' && p[1]) {
            ++p;
            continue;
        }
        if (*p == L'[') inSet = true;
        if (*p == L']') inSet = false;
        if (*p == 0 || (*p == L',' && !inSet)) {
            const wchar_t* s = start;
            // A lone ~ is an ordinary character, as nothing follows it to negate. The first
            // alternative that holds decides: ~WALL*,WALL1 refuses WALL2 in both parts but takes
            // WALL1 by the second.
            bool negate = *s == L'~' && p - s > 1;
            if (negate) ++s;
            bool m = matchOne(string, s, p);
            if (m != negate) return RTNORM;
            if (*p == 0) return RTERROR;
            start = p + 1;
        }
    }
}

namespace {

// The current document's database goes first and the host's working database serves when there is
// no document. With neither the answer is null, for which layoutEntities returns an empty list.
ZcDbDatabase* currentDb() {
    if (zcDocManager && zcDocManager->curDocument()) return zcDocManager->curDocument()->database();
    return zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase()
                                         : nullptr;
}

// Entities of every layout (model space and paper spaces), in drawing order.
std::vector<ZcDbObjectId> layoutEntities(ZcDbDatabase* db) {
    std::vector<ZcDbObjectId> out;
    if (!db) return out;
    for (const ZcDbObjectId& id : db->objectIds()) {
        // Only blocks can be layouts: the rest are passed by their class,
        // without opening each of a million entities.
        const ZcRxClass* cls = id.objectClass();
        // An id without a class at hand is not skipped but goes on to the open below, since it
        // might still be a block.
        if (cls && !cls->isDerivedFrom(ZcDbBlockTableRecord::desc())) continue;
        ZcDbBlockTableRecord* btr = nullptr;
        if (zcdbOpenObject(btr, id, ZcDb::kForRead) != Zcad::eOk) continue;
        if (btr->isLayout()) {
            std::vector<ZcDbObjectId> ids = btr->entityIds();
            // Model space goes to the front wherever its record comes among the ids: met after a
            // paper space, its entities still precede that layout's.
            if (id == db->modelSpaceId())
                out.insert(out.begin(), ids.begin(), ids.end());
            else
                out.insert(out.end(), ids.begin(), ids.end());
        }
        btr->close();
    }
    return out;
}

struct FilterItem {
    const resbuf* rb;
};

// The entity's value for a group, as text for text groups.
bool textOf(const ZcDbEntity* e, int code, std::wstring& text) {
    switch (code) {
        case 0:
        case RTDXF0:  // the DXF name as a filter list states it outside the list builder
            text = e->isA()->dxfName();
            return true;
        case 8:
            text = e->layer();
            return true;
        case 6:
            text = e->linetype();
            return true;
        default:
            return false;
    }
}

// Whole numbers are widened to double so that one compare serves all these groups. False means the
// group is not a numeric one known here, and FilterEval::item then treats the item as not met.
bool numberOf(const ZcDbEntity* e, int code, double& v) {
    switch (code) {
        case 62:
            v = e->colorIndex();
            return true;
        case 370:
            v = e->lineWeight();
            return true;
        case 48:
            v = e->linetypeScale();
            return true;
        case 60:
            v = e->visibility();
            return true;
        default:
            return false;
    }
}

// Equality is exact, with no tolerance, which matters for the linetype scale. An operator not
// listed here makes the item fail instead of making the list invalid.
bool compare(double a, double b, const std::wstring& op) {
    if (op == L"*") return true;
    if (op == L"=") return a == b;
    if (op == L"!=" || op == L"/=" || op == L"<>") return a != b;
    if (op == L"<") return a < b;
    if (op == L"<=") return a <= b;
    if (op == L">") return a > b;
    if (op == L">=") return a >= b;
    return false;
}

bool isTextGroup(int code) {
    return code == 0 || code == RTDXF0 || code == 8 || code == 6;
}

bool isNumberGroup(int code) {
    return code == 62 || code == 370 || code == 48 || code == 60;
}

// This is the one distinction a text item makes between relations; any other relation on it is
// read as a plain match.
bool isNegation(const std::wstring& relation) {
    return relation == L"!=" || relation == L"/=" || relation == L"<>";
}

// Uses the same fold as matchOne, so a look-up among gathered names agrees with a wildcard match
// of the same plain name.
std::wstring folded(const std::wstring& text) {
    std::wstring out(text);
    for (wchar_t& c : out) c = fold(c);
    return out;
}

// A filter list read once before the entities are tested: its groups and
// items, and in an OR group the plain names (no wildcard) gathered by group
// code, so that a list of a thousand layers costs one look-up per entity.
struct FilterNode {
    bool isGroup = false;
    std::wstring op;  // a group's "AND", "OR", "XOR" or "NOT"
    std::vector<FilterNode> children;
    // Borrowed from the caller's list, so the tree must not outlive that list.
    const resbuf* rb = nullptr;  // an item's value
    std::wstring relation;       // an item's relational operator
    // Filled by FilterReader::finish for OR groups, keyed by group code, with the names already
    // folded.
    std::map<int, std::unordered_set<std::wstring>> names;
    std::vector<std::wstring> applications;  // an extended-data item's (-3) names
};

// Reads the list as the host walks it; items at one level are joined by AND.
// Whether the list is sound depends on the list alone, never on an entity.
class FilterReader {
public:
    // Once false it stays false, and a tree read with it false is not valued for an entity.
    bool ok = true;

    // Reads items until the closing operator `close` (or the end).
    FilterNode group(const resbuf*& rb, const std::wstring& op, const std::wstring& close) {
        // The cursor rb is shared with the caller by reference, so a nested call leaves it just
        // past its own closing operator and the outer loop goes on from there. The list -4 <OR, 8
        // A, 8 B, -4 OR> thus becomes an AND root with one OR child, whose two names end up in its
        // name table.
        FilterNode node;
        node.isGroup = true;
        node.op = op;
        std::wstring relation;
        while (rb) {
            if (rb->restype == -4) {
                std::wstring t = rb->resval.rstring ? rb->resval.rstring : L"";
                std::vector<wchar_t> up(t.begin(), t.end());
                up.push_back(0);
                _wcsupr(up.data());
                t = up.data();
                // Moved on before the operator is acted upon, so that a nested group starts at its
                // first item and a finished group hands back the item after it.
                rb = rb->rbnext;
                if (t == L"<AND" || t == L"<OR" || t == L"<XOR" || t == L"<NOT") {
                    std::wstring inner = t.substr(1);
                    node.children.push_back(group(rb, inner, inner + L">"));
                    continue;
                }
                if (t == close) return finish(std::move(node));
                if (t.size() && t.back() == L'>') {
                    ok = false;  // a closing operator that does not close this group
                    return node;
                }
                // Kept for the next item at this level and cleared once that item has taken it.
                relation = t;
                continue;
            }
            if (rb->restype == -3) {
                // Extended data: the application names (1001) that follow.
                FilterNode xdata = item(rb, relation);
                relation.clear();
                // Stops at the first item that is not an application name, which the outer loop
                // must still read; hence the continue without another step.
                for (rb = rb->rbnext; rb && rb->restype == 1001; rb = rb->rbnext)
                    xdata.applications.push_back(rb->resval.rstring ? rb->resval.rstring : L"");
                node.children.push_back(std::move(xdata));
                continue;
            }
            node.children.push_back(item(rb, relation));
            relation.clear();
            rb = rb->rbnext;
        }
        if (!close.empty()) ok = false;  // a group left open
        return finish(std::move(node));
    }

private:
    // Checks that the value is stored in the union member which FilterEval::item will read for
    // this group. Codes that are neither text nor number groups are accepted, and such an item is
    // simply not met.
    FilterNode item(const resbuf* rb, const std::wstring& relation) {
        FilterNode node;
        node.rb = rb;
        node.relation = relation;
        const int code = rb->restype;
        if (isTextGroup(code)) {
            if (zdbi::groupKind(code) != zdbi::GroupKind::kString || !rb->resval.rstring)
                ok = false;
        } else if (isNumberGroup(code)) {
            const zdbi::GroupKind kind = zdbi::groupKind(code);
            if (kind != zdbi::GroupKind::kInt16 && kind != zdbi::GroupKind::kInt32 &&
                kind != zdbi::GroupKind::kReal)
                ok = false;
        }
        return node;
    }

    // Tells whether a set look-up can replace the matcher. Negated items cannot be looked up, nor
    // can texts holding a character special to the matcher, the comma included because it
    // separates alternatives.
    static bool isPlainName(const FilterNode& node) {
        if (node.isGroup || !isTextGroup(node.rb->restype) || isNegation(node.relation) ||
            zdbi::groupKind(node.rb->restype) != zdbi::GroupKind::kString ||
            !node.rb->resval.rstring)
            return false;
        return std::wcspbrk(node.rb->resval.rstring, L"*#@.?`[]~,") == nullptr;
    }

    FilterNode finish(FilterNode node) {
        // These counts are taken once all children are read; XOR compares exactly two values and
        // NOT turns round exactly one.
        if (node.op == L"XOR" && node.children.size() != 2) ok = false;
        if (node.op == L"NOT" && node.children.size() != 1) ok = false;
        if (node.op != L"OR") return node;
        std::vector<FilterNode> rest;
        // Splits the children: for 8 WALLS, 8 Doors and 8 X*, the table for group 8 gets WALLS and
        // DOORS, while X* stays a child to be matched in turn.
        for (FilterNode& child : node.children) {
            if (isPlainName(child))
                node.names[child.rb->restype].insert(folded(child.rb->resval.rstring));
            else
                rest.push_back(std::move(child));
        }
        node.children = std::move(rest);
        return node;
    }
};

// The value of a read list for one entity.
class FilterEval {
public:
    explicit FilterEval(const ZcDbEntity* e) : m_e(e), m_cls(e->isA()) {}
    // A list that depends on the class alone, valued for the class without
    // an entity of it.
    explicit FilterEval(const ZcRxClass* cls) : m_e(nullptr), m_cls(cls) {}

    // Walks the tree and stops as soon as a group's answer is settled. An AND group without
    // children is true, so an empty list takes everything, while an empty OR group is false.
    bool value(const FilterNode& node) {
        if (!node.isGroup) return item(node);
        if (node.op == L"OR") {
            // One look-up per group code in use; these come before the remaining children, which
            // may need wildcard matching or extended data.
            for (const auto& [code, names] : node.names)
                if (names.count(foldedText(code))) return true;
            for (const FilterNode& child : node.children)
                if (value(child)) return true;
            return false;
        }
        if (node.op == L"XOR")
            return node.children.size() == 2 && value(node.children[0]) != value(node.children[1]);
        if (node.op == L"NOT") return node.children.size() == 1 && !value(node.children[0]);
        for (const FilterNode& child : node.children)
            if (!value(child)) return false;
        return true;
    }

private:
    bool item(const FilterNode& node) {
        const resbuf* rb = node.rb;
        const int code = rb->restype;
        // Without an entity there is no extended data to ask for, hence the test of m_e first.
        if (code == -3) return m_e && hasExtendedData(node.applications);
        std::wstring text;
        if (textFor(code, text)) {
            const bool m = zcutWcMatch(text.c_str(), rb->resval.rstring) == RTNORM;
            return isNegation(node.relation) ? !m : m;
        }
        double v = 0.0;
        if (m_e && numberOf(m_e, code, v)) {
            double want = 0.0;
            // The kind tells which union member holds the wanted value; FilterReader::item let
            // through just these two integer kinds and the real one. With relation <= and 62 set
            // to 3, a colour index of 2 gives compare(2, 3) and passes.
            switch (zdbi::groupKind(code)) {
                case zdbi::GroupKind::kInt16:
                    want = rb->resval.rint;
                    break;
                case zdbi::GroupKind::kInt32:
                    want = rb->resval.rlong;
                    break;
                default:
                    want = rb->resval.rreal;
                    break;
            }
            return compare(v, want, node.relation.empty() ? L"=" : node.relation);
        }
        // A group the entity does not have.
        return false;
    }

    // Whether the entity carries extended data of every application named
    // (wildcards allowed); of any application when none is named.
    bool hasExtendedData(const std::vector<std::wstring>& applications) const {
        resbuf* xdata = m_e->xData(nullptr);
        std::vector<std::wstring> held;
        for (const resbuf* rb = xdata; rb; rb = rb->rbnext)
            if (rb->restype == 1001 && rb->resval.rstring) held.push_back(rb->resval.rstring);
        // The names were copied into held above, so the chain can be released before they are
        // compared.
        zcutRelRb(xdata);
        if (applications.empty()) return !held.empty();
        // Each wanted name needs a match of its own: with A* and B wanted, an entity holding A1
        // alone is refused.
        for (const std::wstring& wanted : applications) {
            bool found = false;
            for (const std::wstring& name : held)
                if (zcutWcMatch(name.c_str(), wanted.c_str()) == RTNORM) found = true;
            if (!found) return false;
        }
        return true;
    }

    const std::wstring& foldedText(int code) {
        // Folded once per evaluator, however many OR groups ask for it. An evaluator serves a
        // single entity or class, so the kept text does not go stale, and references into a
        // std::map survive later insertions.
        auto it = m_folded.find(code);
        if (it == m_folded.end()) {
            std::wstring text;
            textFor(code, text);
            it = m_folded.emplace(code, folded(text)).first;
        }
        return it->second;
    }

    // The entity's text for the group; for a class, its DXF name only.
    bool textFor(int code, std::wstring& text) const {
        if (m_e) return textOf(m_e, code, text);
        // Layer and linetype vary between entities of one class, so they are reported as absent
        // here; classOnly keeps lists that use them from being valued by class.
        if (code != 0 && code != RTDXF0) return false;
        text = m_cls->dxfName();
        return true;
    }

    // Null when the list is valued for a class, so each use of it has to be guarded.
    const ZcDbEntity* m_e;
    const ZcRxClass* m_cls;
    std::map<int, std::wstring> m_folded;
};

// The tree points into the list it was read from, so a ReadFilter is good only while that list
// lives.
struct ReadFilter {
    FilterNode root;
    bool ok = true;
};

ReadFilter readFilter(const resbuf* filter) {
    ReadFilter read;
    FilterReader reader;
    const resbuf* rb = filter;
    // The empty closing operator marks the root, which may run to the end of the list without
    // being left open. A null filter gives an empty AND group that is sound.
    read.root = reader.group(rb, L"AND", L"");
    read.ok = reader.ok;
    return read;
}

// Whether the node's value depends on nothing but the entity's class (its
// DXF name, or a group no entity has): then one entity of a class answers
// for every other.
bool classOnly(const FilterNode& node) {
    if (!node.isGroup) {
        const int code = node.rb->restype;
        // Extended data belongs to each entity, not to its class.
        if (code == -3) return false;
        // The last case covers a code such as 40, known neither as text nor as number, which gives
        // the same false for each entity.
        return code == 0 || code == RTDXF0 || (!isTextGroup(code) && !isNumberGroup(code));
    }
    // Plain names were moved out of the children by finish, so they must be checked apart; one
    // name for layer 8 is enough to rule the class shortcut out.
    for (const auto& [code, names] : node.names)
        if (code != 0 && code != RTDXF0) return false;
    for (const FilterNode& child : node.children)
        if (!classOnly(child)) return false;
    return true;
}

// A null filter takes everything. An unsound list also clears valid, by which the caller tells a
// bad list from an entity that merely does not pass.
bool passes(const ZcDbEntity* e, const resbuf* filter, const ReadFilter& read, bool& valid) {
    if (!filter) return true;
    valid = valid && read.ok;
    if (!read.ok) return false;
    return FilterEval(e).value(read.root);
}

// Compares the entity's extents with the window in x and y, leaving z out; touching edges count.
// Corners may come in either order: (10,10) and (0,0) give 0 to 10 on both axes, and an extent
// from x 10 to 15 and y 2 to 4 is taken. An entity without extents is refused.
bool crosses(const ZcDbEntity* e, const ZcGePoint3d& a, const ZcGePoint3d& b) {
    ZcDbExtents ext;
    if (e->getGeomExtents(ext) != Zcad::eOk) return false;
    double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    return ext.maxPoint().x >= x0 && ext.minPoint().x <= x1 && ext.maxPoint().y >= y0 &&
           ext.minPoint().y <= y1;
}

// Takes a copy since _wcsupr changes its buffer; s must not be null.
std::wstring upper(const ZCHAR* s) {
    std::vector<wchar_t> b(s, s + std::wcslen(s));
    b.push_back(0);
    _wcsupr(b.data());
    return b.data();
}

}  // namespace

// The set keeps the order of the candidates. ss is written just on RTNORM, which needs at least
// one entity taken; RTCAN tells that the input ended or was cancelled.
int zcedSSGet(const ZCHAR* modeText, const void* pt1, const void* pt2, const resbuf* filter,
              ads_name ss) {
    if (!ss) return RTERROR;
    std::wstring mode = modeText ? upper(modeText) : L"";
    // One leading underscore is dropped, so _X and X are the same mode.
    if (!mode.empty() && mode[0] == L'_') mode.erase(0, 1);
    std::vector<ZcDbObjectId> candidates;
    ZcDbDatabase* db = currentDb();
    const ReadFilter read = readFilter(filter);
    // A filter on the class alone (a module's scan for its own objects when
    // a drawing opens) is answered once per class, and an entity of a class
    // it refuses is passed without being opened.
    const bool byClass = filter && read.ok && classOnly(read.root);
    // Answers by class: filled beforehand for modes X and C, and otherwise in the loop below as
    // new classes turn up.
    std::unordered_map<const ZcRxClass*, bool> classTaken;
    // The classes the drawing holds are answered first: a drawing with no
    // entity of the kinds asked for is not walked at all.
    bool noneOfTheKinds = false;
    if (byClass && db && (mode == L"X" || mode == L"C")) {
        bool anyTaken = false;
        for (const ZcRxClass* cls : db->objectClasses()) {
            // Classes of objects that are not entities cannot be candidates, and counting one as
            // taken would cause a needless walk of the drawing.
            if (!cls->isDerivedFrom(ZcDbEntity::desc())) continue;
            const bool taken = FilterEval(cls).value(read.root);
            classTaken.emplace(cls, taken);
            anyTaken = anyTaken || taken;
        }
        noneOfTheKinds = !anyTaken;
    }
    bool crossing = false;
    ZcGePoint3d a, b;
    if (mode == L"X") {
        if (!noneOfTheKinds) candidates = layoutEntities(db);
    } else if (mode == L"C") {
        if (!pt1 || !pt2) return RTERROR;
        // Each corner is read as three doubles, so the caller's arrays must hold all three.
        const double* p = static_cast<const double*>(pt1);
        const double* q = static_cast<const double*>(pt2);
        a = {p[0], p[1], p[2]};
        b = {q[0], q[1], q[2]};
        crossing = true;
        if (!noneOfTheKinds) candidates = layoutEntities(db);
    } else if (mode == L"I") {
        for (std::int64_t old : sets().pickFirst) {
            // Just the first word of a name is stored, so the second is put back as 0. Names that
            // no longer lead to an object are left out silently.
            ads_name n = {old, 0};
            ZcDbObjectId id;
            if (zcdbGetObjectId(id, n) == RTNORM) candidates.push_back(id);
        }
    } else if (mode.empty()) {
        // Picks from the input until an empty answer.
        for (;;) {
            zcedCommandLine().write(L"Select objects: ");
            ZcEdInputItem item;
            // False here ends the selection as cancelled, and picks made so far are dropped.
            if (!zcedCommandLine().nextInput(item, L"Select objects: ")) return RTCAN;
            if (item.kind == ZcEdInputItem::Kind::kEnter) {
                zcedCommandLine().write(L"\n");
                break;
            }
            if (item.kind == ZcEdInputItem::Kind::kCancel) {
                zcedCommandLine().write(L"*Cancel*\n");
                return RTCAN;
            }
            if (item.kind != ZcEdInputItem::Kind::kEntity) {
                zcedCommandLine().inputError(std::wstring(L"unexpected ") +
                                             zcedInputKindName(item.kind) +
                                             L" input while selecting objects");
                return RTERROR;
            }
            zcedCommandLine().write(L"1 found\n");
            // An entity picked twice enters once, though the found message is written both times.
            if (std::find(candidates.begin(), candidates.end(), item.entity) == candidates.end())
                candidates.push_back(item.entity);
        }
    } else {
        // Modes that need a person at the screen are not offered.
        return RTERROR;
    }
    Set chosen;
    bool valid = true;
    for (const ZcDbObjectId& id : candidates) {
        if (byClass) {
            // A class missing from the map is not refused here; its first entity is opened and
            // answers for it below.
            auto known = classTaken.find(id.objectClass());
            if (known != classTaken.end() && !known->second) continue;
        }
        ZcDbEntity* e = nullptr;
        if (zcdbOpenObject(e, id, ZcDb::kForRead) != Zcad::eOk) continue;
        bool take = !crossing || crosses(e, a, b);
        if (take && byClass) {
            // The window is tested per entity, but the filter's answer is kept for the class, so
            // passes runs at most once per class on this path.
            auto known = classTaken.find(e->isA());
            if (known == classTaken.end())
                known = classTaken.emplace(e->isA(), passes(e, filter, read, valid)).first;
            take = known->second;
        } else if (take) {
            take = passes(e, filter, read, valid);
        }
        // Closed before the validity check so that the error return does not leave the entity
        // open.
        e->close();
        if (!valid) return RTERROR;
        if (take) {
            ads_name n;
            zcdbGetZdsName(n, id);
            chosen.push_back(n[0]);
        }
    }
    if (chosen.empty()) {
        // Finding nothing is reported as RTERROR with ERRNO set to 0, and no set is made that
        // would need freeing.
        zcedSetErrno(0);
        return RTERROR;
    }
    newSet(std::move(chosen), ss);
    return RTNORM;
}

// A second call with the same name fails, because the key is gone from the table and is not given
// out again.
int zcedSSFree(const ads_name ss) {
    if (!find(ss)) return RTERROR;
    sets().sets.erase(ss[0]);
    return RTNORM;
}

int zcedSSLength(const ads_name ss, std::int32_t* len) {
    Set* s = find(ss);
    if (!s || !len) return RTERROR;
    *len = static_cast<std::int32_t>(s->size());
    return RTNORM;
}

// Indices run from 0 to the length less one. Only the first word is stored, so the second is
// written as 0, which also keeps the result from being taken for a set.
int zcedSSName(const ads_name ss, std::int32_t i, ads_name entity) {
    Set* s = find(ss);
    if (!s || !entity || i < 0 || static_cast<std::size_t>(i) >= s->size()) return RTERROR;
    entity[0] = (*s)[static_cast<std::size_t>(i)];
    entity[1] = 0;
    return RTNORM;
}

// With a null ss a new set is made, empty if entity is null too. Otherwise the existing set is
// changed in place and its name is repeated in result; adding a member it already has changes
// nothing and still gives RTNORM.
int zcedSSAdd(const ads_name entity, const ads_name ss, ads_name result) {
    if (!result) return RTERROR;
    if (!ss) {
        Set s;
        if (entity) s.push_back(entity[0]);
        newSet(std::move(s), result);
        return RTNORM;
    }
    Set* s = find(ss);
    if (!s) return RTERROR;
    if (entity && std::find(s->begin(), s->end(), entity[0]) == s->end()) s->push_back(entity[0]);
    result[0] = ss[0];
    result[1] = ss[1];
    return RTNORM;
}

// Later members move down one place: after removing B from A, B, C, index 1 gives C. A caller that
// deletes while counting upwards must allow for this.
int zcedSSDel(const ads_name entity, const ads_name ss) {
    Set* s = find(ss);
    if (!s || !entity) return RTERROR;
    auto it = std::find(s->begin(), s->end(), entity[0]);
    if (it == s->end()) return RTERROR;
    s->erase(it);
    return RTNORM;
}

int zcedSSMemb(const ads_name entity, const ads_name ss) {
    Set* s = find(ss);
    if (!s || !entity) return RTERROR;
    return std::find(s->begin(), s->end(), entity[0]) != s->end() ? RTNORM : RTERROR;
}

// An unknown set leaves the former pick-first list as it was.
int zcedSSSetFirst(const ads_name pset, const ads_name) {
    if (!pset) {
        sets().pickFirst.clear();
        return RTNORM;
    }
    Set* s = find(pset);
    if (!s) return RTERROR;
    sets().pickFirst = *s;
    return RTNORM;
}

int zcedSSGetFirst(resbuf** gset, resbuf** pset) {
    if (gset) *gset = nullptr;
    if (!pset) return RTNORM;
    *pset = nullptr;
    if (sets().pickFirst.empty()) return RTNORM;
    resbuf* rb = zcutNewRb(RTPICKS);
    // Each call registers a separate copy, so changing or freeing it does not touch the pick-first
    // list. An empty list returned earlier with RTNORM and a null pset.
    newSet(sets().pickFirst, rb->resval.rlname);
    *pset = rb;
    return RTNORM;
}

int zcedSSOpenCount() {
    return static_cast<int>(sets().sets.size());
}
