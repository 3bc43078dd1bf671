#pragma once
// An entry appended to a container that grows with the drawing (a
// dictionary, a symbol table, a style tree node, a geology site's lists) is
// kept for undo by itself rather than with the whole container: its list,
// its place, its key and its id, as a partial record of the container's
// class. Undo takes it back only from where it was appended, the last
// appended first: the last place of its list (a dictionary's: the entry its
// key names). A container new in the command records none: undo erases it.
#include <cstdint>
#include <map>
#include <string>

#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDwgFiler;
class ZcDbObject;
class ZcRxClass;

// Undo tries each partial record of a step on its object before it puts
// anything back (ZcDbObject::checkPartialUndo), the last first: what the
// records tried before on the same object would take, as the lengths they
// leave its lists.
class ZcDbPartialUndoTrial {
public:
    // The list's length as the records tried so far leave it; `now`, its
    // length as the object holds it.
    std::int32_t length(std::int32_t list, std::int32_t now) const {
        const auto left = m_lengths.find(list);
        return left == m_lengths.end() ? now : left->second;
    }
    void setLength(std::int32_t list, std::int32_t length) { m_lengths[list] = length; }

private:
    std::map<std::int32_t, std::int32_t> m_lengths;
};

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
    // Undo's trial of taking it back from its list of `length` entries now,
    // less those the records tried before take: `entryAt(place, id, key)`
    // gives the list's entry at a place (one the object holds now). Those
    // tried after it find the list without it.
    template <class EntryAt>
    Zcad::ErrorStatus tryOn(ZcDbPartialUndoTrial& trial, std::int32_t length,
                            EntryAt entryAt) const {
        const std::int32_t left = trial.length(list, length);
        if (left <= 0 || left > length) return Zcad::eInvalidInput;
        ZcDbObjectId idAt;
        std::wstring keyAt;
        entryAt(left - 1, idAt, keyAt);
        if (!isLastOf(left, idAt, keyAt)) return Zcad::eInvalidInput;
        trial.setLength(list, left - 1);
        return Zcad::eOk;
    }
};
