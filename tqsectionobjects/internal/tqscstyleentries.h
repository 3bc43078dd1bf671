#pragma once
// What the module's object styles share: their display components made from
// rows (name, shown, colour text), the hidden copy a component gets in the
// list of the other views, lookups by position that answer null where a
// style read from a drawing lacks the position, and the defaults of the
// work-mark texts (the standard text style and the drawing's formats).
#include <cstdint>

#include "tqstyles/tqrsdisplaystyle.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"

class ZcDbDwgFiler;
class ZcDbObject;

namespace tqsc {

// One display component as a style makes it; a null colour keeps the
// component's default (by layer).
struct StyleEntryRow {
    const wchar_t* name;
    bool visible;
    const wchar_t* colour;
};

TqRsDisplayStyle* newStyleEntry(ZcDbObject* owner, const StyleEntryRow& row);

// The component appended to the plan list and, when `other` is given, a
// hidden copy of it appended to that list.
void appendStyleEntry(ZcDbObject* owner, const StyleEntryRow& row, ZcArray<TqRsDisplayStyle*>& plan,
                      ZcArray<TqRsDisplayStyle*>* other);
// A hatch component of that name, and its copy in `other` when given.
void appendHatchEntry(ZcDbObject* owner, const wchar_t* name, ZcArray<TqRsDisplayHatchStyle*>& plan,
                      ZcArray<TqRsDisplayHatchStyle*>* other);

// The entry at a position; null outside the list.
template <class Entry>
Entry* styleEntryAt(const ZcArray<Entry*>& list, int index) {
    return index >= 0 && index < list.length() ? list[index] : nullptr;
}

// The working drawing's standard text style; null without one.
ZcDbObjectId standardTextStyle();
// The format of the drawing's value template of a kind (5 elevations, 8
// areas); empty while the host has no current document.
CString settingsFormat(int kind);
inline constexpr int kElevationValueKind = 5;
inline constexpr int kAreaValueKind = 8;

// The work-mark text settings the section and surface styles file alike:
// text style, height, the gap above the design point, the format of the
// difference, and whether marks stand at the section's own points and at
// the other section's.
struct WorkTextSettings {
    ZcDbObjectId style;
    double height = 2.5;
    double offset = 0.5;
    CString format;
    bool currentPoints = true;
    bool otherPoints = true;

    // The standard text style and the drawing's elevation format.
    static WorkTextSettings defaults();
    void write(ZcDbDwgFiler* filer) const;
    // Reads into this record whatever the filer answers; the caller keeps it
    // only when the filer's status stays eOk.
    void read(ZcDbDwgFiler* filer);
};

}  // namespace tqsc
