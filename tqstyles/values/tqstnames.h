#pragma once
// The names users see: whether a name is taken in a collection, the next
// free name from a base name, the numbered suffix " (n)" removed again,
// alphabetical sorts that carry companion arrays along, the natural order of
// numbered and Roman-numbered names, and a property text split into its
// name and description at the first "|".
#include <cstdint>

#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

// For a tree node, whether it holds the key (case ignored); false for other
// owners and for an owner that cannot be opened (its status through
// `status` when given).
bool tqstIsNameExist(const ZcDbObjectId& ownerId, const CString& name,
                     Zcad::ErrorStatus* status = nullptr);
// The base name when free, else the first free "base (i)" for i = 1 ...
// 99999 (the last one even when taken). An owner that cannot be opened
// answers the base name (its status through `status`).
CString tqstGetNextName(const ZcDbObjectId& ownerId, const CString& baseName,
                        Zcad::ErrorStatus* status = nullptr);
// Blanks around removed, then a final " (n)" (n an integer or ".") cut at
// the first " (".
CString tqstTrimNameNumber(const CString& name);
// The names in the platform's collation, case ignored; every exchange is
// made in the companion arrays too. False (nothing changed) when a
// companion array is shorter than the names.
bool tqstSortNameNumber(ZcArray<int>& numbers, ZcArray<CString>& names,
                        ZcArray<CString>* secondNames = nullptr);
bool tqstSortNameNumber(ZcArray<std::int64_t>& numbers, ZcArray<CString>& names,
                        ZcArray<CString>* secondNames = nullptr);
bool tqstSortNameObjectId(ZcArray<CString>& names, ZcDbObjectIdArray& ids);
// 1 when `first` comes before `second` in natural order, -1 after, 0 when
// equivalent: Roman numerals I-X first, then texts starting with a digit (by
// their number, then the rest), then the others (those with numbers first,
// compared by their numbers; those without by their characters).
int tqstSmartCompare(CString first, CString second);
// The names in natural order, the ids (when given) along. False (nothing
// changed) when the ids are fewer than the names.
bool tqstSmartSort(ZcArray<CString>& names, ZcDbObjectIdArray* ids = nullptr);
CString tqstStringGetPropertyName(const CString& text);
CString tqstStringGetPropertyDescription(const CString& text);
