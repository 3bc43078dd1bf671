/*
 * Builds the display components of object styles from rows, and supplies, writes and reads the
 * text settings of work marks. The append functions put heap-made entries into the caller's lists,
 * which hold them as raw pointers. The defaults come from the working database, while write and
 * read form a pair over one fixed field order.
 */
#include "tqscstyleentries.h"

#include <string>

#include "tqscfiling.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutcolors.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/ap.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace tqsc {

TqRsDisplayStyle* newStyleEntry(ZcDbObject* owner, const StyleEntryRow& row) {
    auto* entry = new TqRsDisplayStyle(row.name, owner, row.visible, false);
    if (row.colour) entry->setColor(tqedStringToColor(row.colour));
    return entry;
}

void appendStyleEntry(ZcDbObject* owner, const StyleEntryRow& row, ZcArray<TqRsDisplayStyle*>& plan,
                      ZcArray<TqRsDisplayStyle*>* other) {
    TqRsDisplayStyle* entry = newStyleEntry(owner, row);
    plan.append(entry);
    if (!other) return;
    // The copy is made after the colour is set, so both lists start with the same colour; a row
    // with visible true gives a shown plan entry and a hidden copy.
    auto* copy = new TqRsDisplayStyle(*entry);
    copy->setOwnerDbObject(owner);
    copy->setVisible(false);
    other->append(copy);
}

void appendHatchEntry(ZcDbObject* owner, const wchar_t* name, ZcArray<TqRsDisplayHatchStyle*>& plan,
                      ZcArray<TqRsDisplayHatchStyle*>* other) {
    plan.append(new TqRsDisplayHatchStyle(name, owner));
    if (other) other->append(new TqRsDisplayHatchStyle(name, owner));
}

ZcDbObjectId standardTextStyle() {
    ZcDbObjectId id;
    // A failed lookup resets the id, so callers get a null id whatever the call left in it.
    if (tqdbGetTextStyleIdFromString(L"Standard", id) != Zcad::eOk) id = ZcDbObjectId();
    return id;
}

CString settingsFormat(int kind) {
    if (!zcDocManager || !zcDocManager->curDocument()) return CString();
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* database = services ? services->workingDatabase() : nullptr;
    const TqStValue* value = tqstSettingsValue(kind, database);
    return value ? value->formatString() : CString();
}

WorkTextSettings WorkTextSettings::defaults() {
    WorkTextSettings settings;
    settings.style = standardTextStyle();
    settings.format = settingsFormat(kElevationValueKind);
    return settings;
}

// The fields carry no tags, so read must take them in exactly this order; a field added to one
// needs the same place in the other.
void WorkTextSettings::write(ZcDbDwgFiler* filer) const {
    filer->writeHardPointerId(ZcDbHardPointerId(style));
    filer->writeDouble(height);
    filer->writeDouble(offset);
    filer->writeString(format.GetString());
    filer->writeBool(currentPoints);
    filer->writeBool(otherPoints);
}

void WorkTextSettings::read(ZcDbDwgFiler* filer) {
    readHardId(filer, style);
    filer->readDouble(&height);
    filer->readDouble(&offset);
    std::wstring text;
    // The string goes through a local, so a failed read leaves the previous format in place.
    if (filer->readString(text) == Zcad::eOk) format = text.c_str();
    filer->readBool(&currentPoints);
    filer->readBool(&otherPoints);
}

}  // namespace tqsc
