#pragma once
// Selection sets: named sets of entities, chosen by mode ("_X" the whole
// drawing, "_C" a crossing window by extents, "_I" the pick-first set, no
// mode: picks from the input until an empty answer) and filtered by a
// result-buffer list (groups 0 entity kind, 8 layer, 6 linetype, 62 colour
// index, -4 logical and relational operators; text values are wildcard
// patterns).
#include <cstdint>

#include "zrx/db/zdbresbuf.h"

int zcedSSGet(const ZCHAR* mode, const void* pt1, const void* pt2, const resbuf* filter,
              ads_name ss);
int zcedSSFree(const ads_name ss);
int zcedSSLength(const ads_name ss, std::int32_t* len);
int zcedSSName(const ads_name ss, std::int32_t i, ads_name entity);
int zcedSSAdd(const ads_name entity, const ads_name ss, ads_name result);
int zcedSSDel(const ads_name entity, const ads_name ss);
int zcedSSMemb(const ads_name entity, const ads_name ss);
// The pick-first set: replaced by a copy of `pset` (or emptied by null).
int zcedSSSetFirst(const ads_name pset, const ads_name unused);
// The pick-first set as a new selection set in an RTPICKS item of `pset`;
// `gset` (grip set) is always null.
int zcedSSGetFirst(resbuf** gset, resbuf** pset);
// Selection sets not yet freed (a leak check for tests).
int zcedSSOpenCount();

// Wildcard matching as the host's: # a digit, @ a letter, . neither letter
// nor digit, * any run, ? any one character, ~ at the start negates,
// [...] a set ([~...] its complement, ranges with -), ` takes the next
// character as itself, and a comma separates alternatives. Case is ignored.
// RTNORM on a match, RTERROR otherwise.
int zcutWcMatch(const ZCHAR* string, const ZCHAR* pattern);
