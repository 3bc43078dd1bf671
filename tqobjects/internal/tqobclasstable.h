#pragma once
// The objects module's runtime classes, in the order the module registers
// them: parents, proxy flags, DXF names and the application texts the host
// shows for proxies.
#include <string>

#include "zrx/rx.h"

namespace tqobjects {

struct ClassRow {
    const wchar_t* name;
    const wchar_t* parent;
    int proxyFlags;
    const wchar_t* dxfName;      // null: none
    const wchar_t* description;  // null: no application text
    const wchar_t* space;        // before each "|" of the application text
};

enum Row : int {
    kRowWorldDraw,
    kRowEntity,
    kRowCurve,
    kRowPoint,
    kRow3dPolyline,
    kRowLeader,
    kRowLine,
    kRowArc,
    kRowSpiral,
    kRowBreak,
    kRowSwitch,
    kRowEntities,
    kRowPolyline,
    kRowCount
};

const ClassRow& classRow(int row);
// The application text of a row; empty for the rows without one.
std::wstring applicationText(int row);
// The maker's web address inside the application texts.
extern const wchar_t* const kWebAddress;

// A row's registration under the once-only rule: the short form for the
// rows without application text, else DWG version 33, maintenance 55 and
// the given pseudo-constructor.
void registerClass(ZcRxClass*& slot, int row, ZcRxPseudoConstructor constructor = nullptr);

}  // namespace tqobjects
