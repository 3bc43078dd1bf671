/*
 * Asks the editor's questions and turns each item from the command line's input source into a
 * result code and a value. The prompt functions take the pending zcedInitGet state first and then
 * read through readAnswer; outside the text prompt, an unknown keyword or a refused number asks
 * again, while an item of an unsuitable kind ends the prompt with RTERROR. Two statics link
 * separate calls: the controls waiting for the next prompt, and the last accepted keyword, which
 * zcedGetInput hands out. The display functions draw nothing themselves but pass their requests to
 * the command line object.
 */
#include "zrx/ed/zedprompts.h"

#include <cmath>
#include <cwchar>
#include <vector>

#include "wincore/crt.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ed/zedcommandline.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/ed/zeducs.h"
#include "zrx/ed/zedinputpointmanager.h"

namespace {

// The defaults mean no controls and no keywords, which is what a prompt gets when zcedInitGet was
// not called since the prompt before it.
struct InitGet {
    int flags = 0;
    std::wstring keywords;
};

InitGet& pendingInitGet() {
    static InitGet state;
    return state;
}

std::wstring& lastInput() {
    // Written by keywordAnswer alone and kept until the next accepted keyword, so prompts answered
    // by a point or number in between leave it as it was, and it can be read more than once.
    static std::wstring text;
    return text;
}

// The controls of one prompt: taken from zcedInitGet and cleared, as every
// prompt function of the host does.
InitGet takeInitGet() {
    InitGet g = pendingInitGet();
    pendingInitGet() = InitGet{};
    return g;
}

// Runs of separators give no empty words: "Yes,  No" yields Yes and No.
std::vector<std::wstring> words(const std::wstring& list) {
    std::vector<std::wstring> out;
    std::wstring w;
    for (wchar_t c : list) {
        if (c == L' ' || c == L'\t' || c == L',') {
            if (!w.empty()) out.push_back(w);
            w.clear();
        } else {
            w.push_back(c);
        }
    }
    if (!w.empty()) out.push_back(w);
    return out;
}

// Capitals mark a keyword's short form: Latin and Cyrillic capitals.
bool isCapital(wchar_t c) {
    // The letter at 0x401 lies outside the contiguous Cyrillic range and needs its own test.
    return (c >= L'A' && c <= L'Z') || (c >= 0x410 && c <= 0x42F) || c == 0x401;
}

// A keyword matches the whole keyword, its capitals (its short form), or
// any longer beginning of it that includes the short form when the capitals
// start it.
bool keywordMatches(const std::wstring& keyword, const std::wstring& typed) {
    if (typed.empty()) return false;
    if (_wcsicmp(keyword.c_str(), typed.c_str()) == 0) return true;
    std::wstring caps;
    std::size_t lastCap = std::wstring::npos;
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        if (isCapital(keyword[i])) {
            caps.push_back(keyword[i]);
            lastCap = i;
        }
    }
    // A keyword without capitals has no short form and has to be typed whole.
    if (caps.empty()) return false;
    if (_wcsicmp(caps.c_str(), typed.c_str()) == 0) return true;
    // lastCap is an index, so the typed text must reach past it. For "eXit" lastCap is 1: "x" was
    // already accepted as the capitals, "ex" is accepted here, and "e" is refused because its
    // length 1 is not greater than 1.
    return typed.size() > lastCap && typed.size() <= keyword.size() &&
           _wcsnicmp(keyword.c_str(), typed.c_str(), typed.size()) == 0;
}

std::wstring formatReal(double v) {
    // Eight significant digits: 1234567.891 becomes 1234567.9. This serves the echo and also the
    // text zcedGetString returns for a typed number, so digits beyond that are lost there.
    return wc::format(L"%.8g", v);
}

std::wstring formatPoint(const ZcGePoint3d& p) {
    return formatReal(p.x) + L"," + formatReal(p.y) + L"," + formatReal(p.z);
}

void echo(const std::wstring& text) {
    zcedCommandLine().write(text + L"\n");
}

std::wstring itemText(const ZcEdInputItem& item) {
    switch (item.kind) {
        case ZcEdInputItem::Kind::kPoint:
        case ZcEdInputItem::Kind::kDrag:
        case ZcEdInputItem::Kind::kHover:
            return formatPoint(item.point);
        case ZcEdInputItem::Kind::kReal:
            return formatReal(item.real);
        case ZcEdInputItem::Kind::kKeyword:
        case ZcEdInputItem::Kind::kString:
            return item.text;
        case ZcEdInputItem::Kind::kEntity:
            return L"<entity " + std::to_wstring(item.entity.handle().value()) + L">";
        case ZcEdInputItem::Kind::kEnter:
            return L"";
        case ZcEdInputItem::Kind::kCancel:
            return L"*Cancel*";
    }
    return L"";
}

// Copies the whole text with its terminator or fails; it never truncates. A three-letter answer
// needs bufLen 4, and with 3 the buffer is set to an empty string and the result is false.
bool copyOut(const std::wstring& text, ZCHAR* result, std::size_t bufLen) {
    if (!result || bufLen == 0) return false;
    if (text.size() + 1 > bufLen) {
        result[0] = 0;
        return false;
    }
    std::wmemcpy(result, text.c_str(), text.size() + 1);
    return true;
}

void setPoint(ads_point out, const ZcGePoint3d& p) {
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

// Reads the answer to one prompt: writes the prompt, takes inputs until
// one is not a cursor event, echoes it. Cursor events (hover) go to the
// input-point monitors on the way.
bool readAnswer(const std::wstring& prompt, ZcEdInputItem& item) {
    ZcEdCommandLine& line = zcedCommandLine();
    line.write(prompt);
    for (;;) {
        // False means the source gave no item, which callers report as RTCAN. A cancel item is an
        // answer like the others: it is echoed and returned with true, and the caller has to check
        // its kind.
        if (!line.nextInput(item, prompt)) return false;
        if (item.kind == ZcEdInputItem::Kind::kHover) {
            zcedNotifyCursor(item.point);
            continue;
        }
        echo(itemText(item));
        return true;
    }
}

void unexpected(const ZcEdInputItem& item, const std::wstring& prompt) {
    zcedCommandLine().inputError(std::wstring(L"unexpected ") + zcedInputKindName(item.kind) +
                                 L" input for the prompt \"" + prompt + L"\"");
}

// Keyword answers shared by every prompt: RTKWORD when the text matches the
// prompt's keywords, or any text when RSG_OTHER allows it.
bool keywordAnswer(const InitGet& g, const ZcEdInputItem& item, int& rc) {
    if (item.kind != ZcEdInputItem::Kind::kKeyword && item.kind != ZcEdInputItem::Kind::kString)
        return false;
    std::wstring result;
    // The list is tried before RSG_OTHER, so a typed short form is stored as the full keyword,
    // global if the list has one. Only text that matches nothing is stored as typed.
    if (zcedMatchKeyword(g.keywords, item.text, result) > 0) {
        lastInput() = result;
        rc = RTKWORD;
        return true;
    }
    if (g.flags & RSG_OTHER) {
        lastInput() = item.text;
        rc = RTKWORD;
        return true;
    }
    zcedCommandLine().write(L"Invalid option keyword.\n");
    return false;
}

// An empty answer: RTNONE, or an error when RSG_NONULL refuses it.
int emptyAnswer(const InitGet& g, const ZcEdInputItem& item, const std::wstring& prompt) {
    if (!(g.flags & RSG_NONULL)) return RTNONE;
    unexpected(item, prompt);
    return RTERROR;
}

// Tells getNumber which items it may accept and how to store the value: kDist and kAngle can also
// be answered by a point, and kInt is written as an int.
enum class NumberKind { kReal, kInt, kDist, kAngle };

// The value rules of zcedInitGet: a refused value is answered by the host's
// message and the prompt is repeated.
bool valueAllowed(const InitGet& g, double v) {
    if ((g.flags & RSG_NOZERO) && v == 0.0) {
        zcedCommandLine().write(L"Value must be nonzero.\n");
        return false;
    }
    // Zero passes this test, so a caller that needs a strictly positive value must set RSG_NOZERO
    // as well.
    if ((g.flags & RSG_NONEG) && v < 0.0) {
        zcedCommandLine().write(L"Value must be positive.\n");
        return false;
    }
    return true;
}

// Stands in for a missing base point of a distance; if LASTPOINT cannot be read as a 3D point, a
// default point is used.
ZcGePoint3d lastPromptPoint() {
    resbuf rb{};
    if (zcedGetVar(L"LASTPOINT", &rb) == RTNORM && rb.restype == RT3DPOINT)
        return {rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]};
    return {};
}

int getNumber(NumberKind kind, const ads_point basePoint, const ZCHAR* promptText, double* out) {
    // Taken once, before the loop, so the same controls and keywords hold for each repeat of this
    // prompt but not for the next one.
    InitGet g = takeInitGet();
    std::wstring prompt = promptText ? promptText : L"";
    for (;;) {
        ZcEdInputItem item;
        if (!readAnswer(prompt, item)) return RTCAN;
        int rc = RTNORM;
        double value = 0.0;
        switch (item.kind) {
            case ZcEdInputItem::Kind::kCancel:
                return RTCAN;
            case ZcEdInputItem::Kind::kEnter:
                return emptyAnswer(g, item, prompt);
            case ZcEdInputItem::Kind::kKeyword:
            case ZcEdInputItem::Kind::kString:
                if (keywordAnswer(g, item, rc)) return rc;
                continue;
            case ZcEdInputItem::Kind::kReal:
                value = item.real;
                // A typed 3.0 is accepted as an integer, while 2.5 is asked again and not rounded.
                if (kind == NumberKind::kInt && value != std::floor(value)) {
                    zcedCommandLine().write(L"Requires an integer value.\n");
                    continue;
                }
                // Only the unit changes: a typed -90 stays negative and 450 stays above a full
                // turn, unlike a picked angle, which is brought into one turn below.
                if (kind == NumberKind::kAngle) value = value * M_PI / 180.0;
                break;
            case ZcEdInputItem::Kind::kPoint:
                if (kind == NumberKind::kDist) {
                    ZcGePoint3d base = basePoint
                                           ? ZcGePoint3d(basePoint[0], basePoint[1], basePoint[2])
                                           : lastPromptPoint();
                    ZcGePoint3d p = zcedUcsToWcs(item.point);
                    ZcGePoint3d b = zcedUcsToWcs(base);
                    // Both points are converted before measuring, so the distance is one in world
                    // coordinates. In a world-aligned UCS with base (0,0,0), a pick at (3,4,12)
                    // gives 13, or 5 under RSG_2D, which leaves out the z difference.
                    value = (g.flags & RSG_2D) ? std::hypot(p.x - b.x, p.y - b.y) : p.distanceTo(b);
                    break;
                }
                if (kind == NumberKind::kAngle && basePoint) {
                    // Angles are measured in the plane of the current UCS.
                    value = std::atan2(item.point.y - basePoint[1], item.point.x - basePoint[0]);
                    // atan2 answers between -pi and pi; the shift makes picked angles run from 0
                    // up to a full turn. A pick straight below the base gives -pi/2 and so becomes
                    // 3*pi/2.
                    if (value < 0) value += 2 * M_PI;
                    break;
                }
                // A point cannot answer a real or integer prompt, nor an angle prompt without a
                // base point; these end with RTERROR and are not asked again.
                [[fallthrough]];
            default:
                unexpected(item, prompt);
                return RTERROR;
        }
        // Measured values obey the same rules as typed ones: under RSG_NOZERO, a pick exactly on
        // the given base point yields distance 0 and the prompt is repeated.
        if (!valueAllowed(g, value)) continue;
        // For kInt, `out` is the caller's int behind the cast in zcedGetInt, so it must be written
        // through an int pointer; storing a double would write past it.
        if (kind == NumberKind::kInt)
            *reinterpret_cast<int*>(out) = static_cast<int>(value);
        else
            *out = value;
        return rc;
    }
}

}  // namespace

int zcedMatchKeyword(const std::wstring& keywordList, const std::wstring& typed,
                     std::wstring& result) {
    std::vector<std::wstring> all = words(keywordList);
    std::vector<std::wstring> local, global;
    bool inGlobal = false;
    for (auto& w : all) {
        if (w == L"_") {
            inGlobal = true;
            continue;
        }
        // "_Word" both starts the global part and is its first keyword.
        if (!inGlobal && w.size() > 1 && w[0] == L'_') {
            inGlobal = true;
            global.push_back(w.substr(1));
            continue;
        }
        (inGlobal ? global : local).push_back(w);
    }
    // Positions count within one part of the list, not across both. With "Ja Nein _ Yes No",
    // typing "n" finds the second local keyword, so the answer is 2 and the result "No". If the
    // global part is shorter than the local one, a position without a global partner gives its
    // local word.
    auto pick = [&](std::size_t i) {
        result = i < global.size() ? global[i] : local[i];
        return static_cast<int>(i) + 1;
    };
    // "_word" names a global keyword, as menus and scripts type them.
    if (typed.size() > 1 && typed[0] == L'_') {
        std::wstring g = typed.substr(1);
        for (std::size_t i = 0; i < global.size(); ++i)
            if (_wcsicmp(global[i].c_str(), g.c_str()) == 0) return pick(i);
        for (std::size_t i = 0; i < local.size(); ++i)
            if (global.empty() && _wcsicmp(local[i].c_str(), g.c_str()) == 0) return pick(i);
        return 0;
    }
    // Whole words are tried over the full list before any short form. For "LAyer LA", typing "la"
    // must select the second keyword, although it is also the short form of the first.
    for (std::size_t i = 0; i < local.size(); ++i)
        if (_wcsicmp(local[i].c_str(), typed.c_str()) == 0) return pick(i);
    // When two keywords share a short form, the earlier one in the list wins.
    for (std::size_t i = 0; i < local.size(); ++i)
        if (keywordMatches(local[i], typed)) return pick(i);
    return 0;
}

int zcedInitGet(int val, const ZCHAR* kwl) {
    // Replaces the waiting state as a whole: a second call before a prompt discards the flags and
    // keywords of the first, and a null list leaves no keywords.
    pendingInitGet() = {val, kwl ? kwl : L""};
    return RTNORM;
}

static int getPointImpl(const ads_point basePoint, const ZCHAR* promptText, ads_point result) {
    InitGet g = takeInitGet();
    std::wstring prompt = promptText ? promptText : L"";
    for (;;) {
        ZcEdInputItem item;
        if (!readAnswer(prompt, item)) return RTCAN;
        int rc = RTNORM;
        switch (item.kind) {
            case ZcEdInputItem::Kind::kCancel:
                return RTCAN;
            case ZcEdInputItem::Kind::kEnter:
                return emptyAnswer(g, item, prompt);
            case ZcEdInputItem::Kind::kKeyword:
            case ZcEdInputItem::Kind::kString:
                if (keywordAnswer(g, item, rc)) return rc;
                continue;
            case ZcEdInputItem::Kind::kPoint:
            // An entity pick also answers a point prompt; its pick point is used and the entity
            // itself is ignored.
            case ZcEdInputItem::Kind::kEntity: {
                ZcGePoint3d p = item.point;
                // Under RSG_2D the z comes from the base point, or is 0 without one: base (1,2,5)
                // and pick (7,8,9) give (7,8,5). The change is made before both the result and
                // LASTPOINT are set, so they describe the same point.
                if (g.flags & RSG_2D) p.z = basePoint ? basePoint[2] : 0.0;
                setPoint(result, p);
                resbuf rb{};
                rb.restype = RT3DPOINT;
                setPoint(rb.resval.rpoint, zcedUcsToWcs(p));
                zcedSetVar(L"LASTPOINT", &rb);
                return RTNORM;
            }
            default:
                unexpected(item, prompt);
                return RTERROR;
        }
    }
}

int zcedGetPoint(const ads_point basePoint, const ZCHAR* prompt, ads_point result) {
    return getPointImpl(basePoint, prompt, result);
}

// Answers exactly as zcedGetPoint does; the base corner affects only the z under RSG_2D.
int zcedGetCorner(const ads_point basePoint, const ZCHAR* prompt, ads_point result) {
    return getPointImpl(basePoint, prompt, result);
}

int zcedGetKword(const ZCHAR* promptText, ZCHAR* result, std::size_t bufLen) {
    InitGet g = takeInitGet();
    std::wstring prompt = promptText ? promptText : L"";
    for (;;) {
        ZcEdInputItem item;
        if (!readAnswer(prompt, item)) return RTCAN;
        switch (item.kind) {
            case ZcEdInputItem::Kind::kCancel:
                return RTCAN;
            case ZcEdInputItem::Kind::kEnter: {
                int rc = emptyAnswer(g, item, prompt);
                // Clears the buffer so that a caller who treats RTNONE as a default does not read
                // an older keyword from it.
                if (rc == RTNONE && result && bufLen) result[0] = 0;
                return rc;
            }
            case ZcEdInputItem::Kind::kKeyword:
            case ZcEdInputItem::Kind::kString: {
                // The keyword (or, under RSG_OTHER, the text) is the answer.
                int rc = RTNORM;
                if (!keywordAnswer(g, item, rc)) continue;
                // A keyword is the normal answer here, so RTKWORD is turned into RTNORM. If the
                // buffer is too small the call fails, but the text stays available to zcedGetInput
                // with a larger one.
                return copyOut(lastInput(), result, bufLen) ? RTNORM : RTERROR;
            }
            default:
                unexpected(item, prompt);
                return RTERROR;
        }
    }
}

int zcedGetReal(const ZCHAR* prompt, ads_real* result) {
    return getNumber(NumberKind::kReal, nullptr, prompt, result);
}

int zcedGetInt(const ZCHAR* prompt, int* result) {
    return getNumber(NumberKind::kInt, nullptr, prompt, reinterpret_cast<double*>(result));
}

int zcedGetDist(const ads_point basePoint, const ZCHAR* prompt, ads_real* result) {
    return getNumber(NumberKind::kDist, basePoint, prompt, result);
}

int zcedGetAngle(const ads_point basePoint, const ZCHAR* prompt, ads_real* result) {
    return getNumber(NumberKind::kAngle, basePoint, prompt, result);
}

// Works the same as zcedGetAngle; neither applies a base angle or direction setting.
int zcedGetOrient(const ads_point basePoint, const ZCHAR* prompt, ads_real* result) {
    return getNumber(NumberKind::kAngle, basePoint, prompt, result);
}

int zcedGetString(int cronly, const ZCHAR* promptText, ZCHAR* result, std::size_t bufLen) {
    // The state is taken and dropped: a text prompt follows none of it, but leaving it waiting
    // would apply it to the following prompt.
    takeInitGet();
    std::wstring prompt = promptText ? promptText : L"";
    ZcEdInputItem item;
    if (!readAnswer(prompt, item)) return RTCAN;
    switch (item.kind) {
        case ZcEdInputItem::Kind::kCancel:
            return RTCAN;
        case ZcEdInputItem::Kind::kEnter:
            // An empty answer is a valid text here, reported as RTNORM with an empty string, not
            // as RTNONE.
            return copyOut(L"", result, bufLen) ? RTNORM : RTERROR;
        case ZcEdInputItem::Kind::kString:
        case ZcEdInputItem::Kind::kKeyword: {
            // For "Main Street" the cut leaves "Main"; text without a blank is kept whole, since
            // find then answers npos, and text that starts with a blank becomes empty.
            std::wstring text = item.text;
            // Without `cronly` a blank ends the text, as the space bar does.
            if (!cronly) text = text.substr(0, text.find(L' '));
            return copyOut(text, result, bufLen) ? RTNORM : RTERROR;
        }
        case ZcEdInputItem::Kind::kReal:
            return copyOut(formatReal(item.real), result, bufLen) ? RTNORM : RTERROR;
        default:
            unexpected(item, prompt);
            return RTERROR;
    }
}

int zcedGetInput(ZCHAR* result, std::size_t bufLen) {
    return copyOut(lastInput(), result, bufLen) ? RTNORM : RTERROR;
}

int zcedEntSel(const ZCHAR* promptText, ads_name entity, ads_point pickPoint) {
    InitGet g = takeInitGet();
    std::wstring prompt = promptText ? promptText : L"\nSelect object: ";
    for (;;) {
        ZcEdInputItem item;
        if (!readAnswer(prompt, item)) return RTCAN;
        int rc = RTNORM;
        switch (item.kind) {
            case ZcEdInputItem::Kind::kCancel:
                return RTCAN;
            case ZcEdInputItem::Kind::kEnter:
                // An empty answer fails whatever RSG_NONULL says, so from the controls only the
                // keywords and RSG_OTHER matter here. The error number lets the caller tell it
                // from a missed pick.
                zcedSetErrno(52);
                return RTERROR;
            case ZcEdInputItem::Kind::kPoint:
                // A pick on empty space.
                zcedSetErrno(7);
                return RTERROR;
            case ZcEdInputItem::Kind::kKeyword:
            case ZcEdInputItem::Kind::kString:
                if (keywordAnswer(g, item, rc)) return rc;
                continue;
            case ZcEdInputItem::Kind::kEntity:
                if (zcdbGetZdsName(entity, item.entity) != RTNORM) {
                    zcedSetErrno(7);
                    return RTERROR;
                }
                // The pick point is optional; a null pointer asks for the entity alone.
                if (pickPoint) setPoint(pickPoint, item.point);
                return RTNORM;
            default:
                unexpected(item, prompt);
                return RTERROR;
        }
    }
}

int zcedPrompt(const ZCHAR* text) {
    zcedCommandLine().write(text ? text : L"");
    return RTNORM;
}

int zcedRedraw(const ads_name entity, int mode) {
    if (mode < 1 || mode > 4) return RTERROR;
    if (!entity) {
        // Only mode 1 removes the temporary vectors; the other modes on the whole drawing are just
        // recorded, with 0 in place of an entity name.
        if (mode == 1) zcedCommandLine().dropTemporaryVectors();
        zcedCommandLine().recordRedraw(0, mode);
        return RTNORM;
    }
    ZcDbObjectId id;
    if (zcdbGetObjectId(id, entity) != RTNORM) return RTERROR;
    ZcDbEntity* e = nullptr;
    // For modes 1 and 2 the open serves only to check that the name leads to an entity; the
    // request itself is the record made below.
    if (zcdbOpenObject(e, id, ZcDb::kForRead) != Zcad::eOk) return RTERROR;
    if (mode == 3) e->highlight();
    if (mode == 4) e->unhighlight();
    // Every successful open needs its close, so a new early return must not be placed between the
    // two.
    e->close();
    zcedCommandLine().recordRedraw(entity[0], mode);
    return RTNORM;
}

int zcedGrDraw(const ads_point from, const ads_point to, int color, int hl) {
    if (!from || !to) return RTERROR;
    zcedCommandLine().addTemporaryVector(
        {ZcGePoint3d(from[0], from[1], from[2]), ZcGePoint3d(to[0], to[1], to[2]), color, hl != 0});
    return RTNORM;
}

int zcedGrVecs(const resbuf* vlist, const ads_matrix mat) {
    // Applies the upper three rows of the matrix, with the translation in the last column: an
    // identity matrix with mat[0][3] set to 10 moves (1,2,3) to (11,2,3). The fourth row is not
    // used, so there is no perspective division.
    auto place = [mat](const ads_real* p) {
        if (!mat) return ZcGePoint3d(p[0], p[1], p[2]);
        ads_real q[3];
        for (int r = 0; r < 3; ++r)
            q[r] = mat[r][0] * p[0] + mat[r][1] * p[1] + mat[r][2] * p[2] + mat[r][3];
        return ZcGePoint3d(q[0], q[1], q[2]);
    };
    // Checked whole before anything is drawn, so a bad list draws nothing.
    std::vector<ZcEdCommandLine::TemporaryVector> vectors;
    // Holds for vectors that come before the first RTSHORT item.
    int colour = 7;
    bool highlighted = false;
    for (const resbuf* rb = vlist; rb; rb = rb->rbnext) {
        if (rb->restype == RTSHORT) {
            colour = rb->resval.rint;
            // A value of 257 gives colour 1 with highlighting. Both settings stay in force until
            // the next RTSHORT item, which sets them anew.
            highlighted = colour >= 256;
            if (highlighted) colour -= 256;
            continue;
        }
        const resbuf* second = rb->rbnext;
        // Either point type passes, but `place` reads three coordinates from both, so z must be
        // set in an RTPOINT item too.
        const auto isPoint = [](const resbuf* item) {
            return item && (item->restype == RTPOINT || item->restype == RT3DPOINT);
        };
        if (!isPoint(rb) || !isPoint(second)) return RTERROR;
        vectors.push_back(
            {place(rb->resval.rpoint), place(second->resval.rpoint), colour, highlighted});
        // The loop's own step then moves past the second point. Points are not shared between
        // vectors, so a path A-B-C has to be listed as A, B, B, C.
        rb = second;
    }
    for (const auto& vector : vectors) zcedCommandLine().addTemporaryVector(vector);
    return RTNORM;
}

void zcedUpdateDisplay() {
    zcedCommandLine().countUpdateDisplay();
}

int zcdbEntUpd(const ads_name entity) {
    if (!entity) return RTERROR;
    ZcDbObjectId id;
    if (zcdbGetObjectId(id, entity) != RTNORM) return RTERROR;
    ZcDbEntity* e = nullptr;
    if (zcdbOpenObject(e, id, ZcDb::kForRead) != Zcad::eOk) return RTERROR;
    // The entity is opened only to confirm that the name is valid and is closed unchanged; the
    // update request is what gets recorded.
    e->close();
    zcedCommandLine().recordEntityUpdate(entity[0]);
    return RTNORM;
}
