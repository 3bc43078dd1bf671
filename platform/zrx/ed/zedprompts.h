#pragma once
// The editor's prompt functions: keywords and input controls (zcedInitGet),
// points, keywords, numbers, distances, angles, texts, entity picks, the
// command-line output and the display requests. Answers come from the
// command line's input source (zedcommandline.h).
#include <cstddef>
#include <string>

#include "wincore/format.h"
#include "zrx/db/zdbresbuf.h"

// zcedInitGet control bits.
enum : int {
    RSG_NONULL = 0x0001,
    RSG_NOZERO = 0x0002,
    RSG_NONEG = 0x0004,
    RSG_NOLIM = 0x0008,
    RSG_GETZ = 0x0010,
    RSG_DASH = 0x0020,
    RSG_2D = 0x0040,
    RSG_OTHER = 0x0080,
    RSG_DDISTFIRST = 0x0100,
    RSG_TRACKUCS = 0x0200,
    RSG_NOORTHOZ = 0x0400,
    RSG_NOOSNAP = 0x0800,
    RSG_NODDIST = 0x1000
};

// Input controls and keywords for the next prompt only. The keyword list
// holds blank-separated local keywords, then optionally "_" and the global
// keywords in the same order; capitals mark a keyword's short form.
int zcedInitGet(int val, const ZCHAR* kwl);

int zcedGetPoint(const ads_point basePoint, const ZCHAR* prompt, ads_point result);
int zcedGetCorner(const ads_point basePoint, const ZCHAR* prompt, ads_point result);
int zcedGetKword(const ZCHAR* prompt, ZCHAR* result, std::size_t bufLen);
template <std::size_t N>
int zcedGetKword(const ZCHAR* prompt, ZCHAR (&result)[N]) {
    return zcedGetKword(prompt, result, N);
}
int zcedGetReal(const ZCHAR* prompt, ads_real* result);
int zcedGetInt(const ZCHAR* prompt, int* result);
int zcedGetDist(const ads_point basePoint, const ZCHAR* prompt, ads_real* result);
// Angles are typed in degrees and answered in radians.
int zcedGetAngle(const ads_point basePoint, const ZCHAR* prompt, ads_real* result);
int zcedGetOrient(const ads_point basePoint, const ZCHAR* prompt, ads_real* result);
int zcedGetString(int cronly, const ZCHAR* prompt, ZCHAR* result, std::size_t bufLen);
template <std::size_t N>
int zcedGetString(int cronly, const ZCHAR* prompt, ZCHAR (&result)[N]) {
    return zcedGetString(cronly, prompt, result, N);
}
// The keyword (or other text) of the last prompt that answered RTKWORD.
int zcedGetInput(ZCHAR* result, std::size_t bufLen);
template <std::size_t N>
int zcedGetInput(ZCHAR (&result)[N]) {
    return zcedGetInput(result, N);
}
// A picked entity and the pick point; a pick on empty space or an empty
// answer fails with RTERROR and ERRNO 7 or 52.
int zcedEntSel(const ZCHAR* prompt, ads_name entity, ads_point pickPoint);

// Matches typed text against a keyword list. Answers the 1-based position
// of the keyword among the list's keywords (0 when none matches) and puts
// into `result` the global keyword of that position, or the local one when
// the list has no global part.
int zcedMatchKeyword(const std::wstring& keywordList, const std::wstring& typed,
                     std::wstring& result);

int zcedPrompt(const ZCHAR* text);
template <class... A>
int zcutPrintf(const ZCHAR* format, const A&... args) {
    std::wstring text = wc::format(format ? format : L"", args...);
    return zcedPrompt(text.c_str());
}

// Display requests: modes 1 redraw, 2 hide, 3 highlight, 4 unhighlight; a
// null entity means the whole drawing.
int zcedRedraw(const ads_name entity, int mode);
void zcedUpdateDisplay();
// Temporary vectors on screen, gone at the next redraw or regeneration of
// the drawing (zcedCommandLine().temporaryVectors() keeps them). Points are
// in the UCS; a colour of -1 draws in the inverse of what lies under the
// vector; a non-zero `hl` highlights. RTNORM.
int zcedGrDraw(const ads_point from, const ads_point to, int color, int hl);
// A list of vectors: pairs of RTPOINT or RT3DPOINT items, each pair drawn in
// the colour of the last RTSHORT item before it (a colour of 256 and more,
// as the host takes it, highlights in colour - 256); `mat`, when given,
// transforms every point (rows of a 4×4 matrix). RTERROR for a list with a
// point left without its pair or an item of another kind.
using ads_matrix = ads_real[4][4];
int zcedGrVecs(const resbuf* vlist, const ads_matrix mat);
// Asks the host to regenerate one entity; RTERROR when the name is not an
// entity of an open drawing.
int zcdbEntUpd(const ads_name entity);
