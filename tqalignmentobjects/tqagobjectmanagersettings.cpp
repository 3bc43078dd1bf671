// The object manager's view of the drawing's alignment settings: what other
// modules ask about layers, tooltips, the current alignment and profile and
// the design switches, without opening the settings themselves.
#include "tqalignmentobjects/tqagalignmentaccess.h"
#include "tqalignmentobjects/tqagobjectmanager.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbsettingsalignment.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed.h"

namespace {

// The settings read through `read`, or `fallback` when the drawing has none
// or they do not open.
template <class T, class Read>
T managerSettingsValue(ZcDbDatabase* database, T fallback, Read&& read) {
    // A drawing without settings is answered here, before an open is tried, so asking about it
    // costs no more than this lookup.
    const ZcDbObjectId id = TqAgStyleManager::settings(database);
    if (id.isNull()) return fallback;
    ZcDbObjectPointer<TqDbSettingsAlignment> settings(id, ZcDb::kForRead);
    if (settings.openStatus() != Zcad::eOk) return fallback;
    // The settings are still open while `read` runs, and its result is turned into a T of its own
    // before the pointer closes them, so a caller never holds anything that refers into closed
    // settings. T comes from `fallback` alone: a fallback of 1 makes the answer an int whatever
    // type the getter has.
    return read(*settings.object());
}

// The settings changed through `write`; false when the drawing has none or
// they do not open for write. `what` names the value for the report.
template <class Write>
bool managerSettingsChange(ZcDbDatabase* database, const wchar_t* what, Write&& write) {
    const ZcDbObjectId id = TqAgStyleManager::settings(database);
    // A null id is not turned away first as in the reading helper. The open fails for it and ends
    // in the same branch, so both failures share one report.
    ZcDbObjectPointer<TqDbSettingsAlignment> settings(id, ZcDb::kForWrite);
    if (settings.openStatus() != Zcad::eOk) {
        // A drawing without usable settings is no reason to stop the host.
        if (what)
            zcutPrintf(
                L"\nTqAlignmentObjects: the alignment settings cannot be opened (%s); %s is "
                L"not changed\n",
                zcadErrorStatusText(id.isNull() ? Zcad::eNullObjectId : settings.openStatus()),
                what);
        // The setters below drop this result; for those that pass a name, the printed line is how
        // a user learns that the value stayed as it was.
        return false;
    }
    // The object is open for write only until the return, when the pointer closes it, so `write`
    // must not keep the reference.
    write(*settings.object());
    return true;
}

}  // namespace

CString TqAgObjectManager::objectLayer(TqAg::ObjectType kind, ZcDbDatabase* database) const {
    // The default is wrapped in a CString because T is taken from it. A bare literal would make T
    // a character pointer, and the layer name read from the settings would have to outlive them.
    return managerSettingsValue(database, CString(L"0"), [kind](const TqDbSettingsAlignment& s) {
        return s.layerName(kind);
    });
}

void TqAgObjectManager::setObjectLayer(TqAg::ObjectType kind, const CString& name,
                                       ZcDbDatabase* database) const {
    // The null name keeps a failure silent, unlike the setters that report one. A caller that has
    // to know reads the layer back with objectLayer.
    managerSettingsChange(database, nullptr,
                          [&](TqDbSettingsAlignment& s) { s.setLayerName(kind, name); });
}

int TqAgObjectManager::objectShowTooltip(TqAg::ObjectType kind, ZcDbDatabase* database) const {
    return managerSettingsValue(
        database, 1, [kind](const TqDbSettingsAlignment& s) { return s.showTooltip(kind); });
}

int TqAgObjectManager::objectNewObjectTooltip(TqAg::ObjectType kind, ZcDbDatabase* database) const {
    // This is a separate value from the one objectShowTooltip reads: that one is for objects of
    // the kind as such, this one for those still to be made.
    return managerSettingsValue(
        database, 1, [kind](const TqDbSettingsAlignment& s) { return s.newObjectTooltip(kind); });
}

int TqAgObjectManager::useCurrentAlignment(ZcDbDatabase* database) const {
    // Without settings the answer is 0, so code that asks does not rely on a current alignment
    // that could not be stored either.
    return managerSettingsValue(
        database, 0, [](const TqDbSettingsAlignment& s) { return s.useCurrentAlignment(); });
}

void TqAgObjectManager::setUseCurrentAlignment(int value, ZcDbDatabase* database) const {
    // The text becomes the subject of the report's last clause: "the use of the current alignment
    // is not changed". A new name has to fit that sentence.
    managerSettingsChange(database, L"the use of the current alignment",
                          [value](TqDbSettingsAlignment& s) { s.setUseCurrentAlignment(value); });
}

int TqAgObjectManager::checkErrorAlignment(ZcDbDatabase* database) const {
    return managerSettingsValue(
        database, 1, [](const TqDbSettingsAlignment& s) { return s.checkErrorAlignment(); });
}

int TqAgObjectManager::useFullLength(ZcDbDatabase* database) const {
    return managerSettingsValue(database, 1,
                                [](const TqDbSettingsAlignment& s) { return s.useFullLength(); });
}

int TqAgObjectManager::useFullLengthExcludeLast(ZcDbDatabase* database) const {
    return managerSettingsValue(
        database, 1, [](const TqDbSettingsAlignment& s) { return s.useFullLengthExcludeLast(); });
}

int TqAgObjectManager::useCurrentProfile(ZcDbDatabase* database) const {
    return managerSettingsValue(
        database, 0, [](const TqDbSettingsAlignment& s) { return s.useCurrentProfile(); });
}

void TqAgObjectManager::setUseCurrentProfile(int value, ZcDbDatabase* database) const {
    managerSettingsChange(database, L"the use of the current profile",
                          [value](TqDbSettingsAlignment& s) { s.setUseCurrentProfile(value); });
}

// A stand-in for the settings' current alignment (the tests' alignments)
// answers in their place.
ZcDbObjectId TqAgObjectManager::currentAlignment(ZcDbDatabase* database) const {
    const TqAgAlignmentAccess& access = tqagAlignmentAccess();
    if (access.currentAlignment) return access.currentAlignment(database);
    return managerSettingsValue(database, ZcDbObjectId::kNull, [](const TqDbSettingsAlignment& s) {
        return s.currentAlignment();
    });
}

void TqAgObjectManager::setCurrentAlignment(const ZcDbObjectId& id, ZcDbDatabase* database) const {
    const TqAgAlignmentAccess& access = tqagAlignmentAccess();
    if (access.setCurrentAlignment) {
        access.setCurrentAlignment(id, database);
        return;
    }
    // Capturing the id by reference is enough, since the change runs before this call returns.
    managerSettingsChange(database, L"the current alignment",
                          [&id](TqDbSettingsAlignment& s) { s.setCurrentAlignment(id); });
}

CString TqAgObjectManager::negativeSymbol(ZcDbDatabase* database) const {
    return managerSettingsValue(database, CString(L"-"),
                                [](const TqDbSettingsAlignment& s) { return s.negativeSymbol(); });
}

ZcDbObjectId TqAgObjectManager::currentProfile(ZcDbDatabase* database) const {
    ZcDbObjectPointer<TqDbAlignment> alignment(currentAlignment(database), ZcDb::kForRead);
    return alignment.openStatus() == Zcad::eOk ? alignment->currentProfile() : ZcDbObjectId::kNull;
}

void TqAgObjectManager::setCurrentProfile(const ZcDbObjectId& id, ZcDbDatabase* database) const {
    // The current profile is kept by the alignment and not by the settings, hence the open for
    // write. An alignment already open elsewhere can refuse it, and the call then ends without a
    // report.
    ZcDbObjectPointer<TqDbAlignment> alignment(currentAlignment(database), ZcDb::kForWrite);
    if (alignment.openStatus() == Zcad::eOk) alignment->setCurrentProfile(id);
}

int TqAgObjectManager::currentAlignmentNumber(ZcDbDatabase* database) const {
    ZcDbObjectPointer<TqDbAlignment> alignment(currentAlignment(database), ZcDb::kForRead);
    // The answer −1 covers both no current alignment and one that does not open; callers cannot
    // tell the two apart.
    return alignment.openStatus() == Zcad::eOk ? alignment->number() : -1;
}
