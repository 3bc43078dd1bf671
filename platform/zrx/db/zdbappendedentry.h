#pragma once
// An entry appended to a container that grows with the drawing (a
// dictionary, a symbol table, a style tree node, a geology site's lists) is
// kept for undo by itself rather than with the whole container: its list,
// its place, its key and its id, as a partial record of the container's
// class. Undo takes it back only from where it was appended, the last
// appended first: the last place of its list (a dictionary's: the entry its
// key names). A container new in the command records none: undo erases it.
#include <cstdint>
#include <string>

#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDwgFiler;
class ZcDbObject;
class ZcRxClass;

struct ZcDbAppendedEntry {
    // What the record says first, unless the container's class names its
    // changes itself.
    static constexpr std::int32_t kAppended = 1;

    std::int32_t list = 0;  // which of the container's lists
    std::int32_t at = 0;    // its place in the list
    std::wstring key;       // none for a list of ids alone
    ZcDbObjectId id;

    // Records the entry, just appended to the container open for write, as
    // a partial record of `cls`, `change` first. False when nothing was
    // recorded (the drawing records no undo, or the container is new in
    // the command).
    bool record(ZcDbObject* container, ZcRxClass* cls, std::int32_t change = kAppended) const;
    // Reads what record wrote: all of it, refusing another change, or what
    // follows the change, which the class has read itself.
    Zcad::ErrorStatus read(ZcDbDwgFiler* items);
    Zcad::ErrorStatus readAfterChange(ZcDbDwgFiler* items);
    // Whether undo may take it back from a list of `length` entries whose
    // last holds `lastId` under `lastKey`.
    bool isLastOf(std::int32_t length, const ZcDbObjectId& lastId,
                  const std::wstring& lastKey = std::wstring()) const;
    // Whether undo may take it back from a keyed container whose entry
    // under its key holds `named`.
    bool isNamedBy(const ZcDbObjectId& named) const { return named == id; }
};
