/*
 * Passes changes in a drawing on to the corridor objects that depend on them. Each event tests the
 * object's exact class and hands it to a helper, which finds the dependent design section through
 * a sample line or the object manager, or the assembly through the subassembly's link. Objects are
 * held by pointers that close them at the end of their scope, so the scopes decide what is still
 * open when the next object is opened. The event's own database argument is not used; lookups go
 * by the working database.
 */
#include "tqcorridorobjects/tqcrdatabasereactor.h"

#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrobjectmanager.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqdbsettingscorridor.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqscfunctions.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Compares the class itself, so objects of derived classes are passed over. The static casts in
// the helpers rely on this test, and a null object fails it.
bool crrIsExactly(const ZcDbObject* object, ZcRxClass* cls) {
    return object && cls && object->isA() == cls;
}

ZcDbDatabase* crrWorkingDatabase() {
    return zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase()
                                         : nullptr;
}

// Settings that do not open count as automatic updating switched off.
bool crrUpdatesAutomatically() {
    TqDbSettingsCorridor* settings = tqcrOpenCorridorSettings(ZcDb::kForRead);
    if (!settings) return false;
    // The switch is copied out before the settings are closed; the pointer must not be used after
    // that.
    const bool on = settings->updateAutomatically() != 0;
    settings->close();
    return on;
}

// The design section of the sample line; null when the line does not open.
ZcDbObjectId crrRedSectionOfLine(const ZcDbObjectId& lineId) {
    // The line is closed again on return, so it is no longer held here when the caller opens the
    // section.
    ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
    return line.openStatus() == Zcad::eOk ? line->redSectionId() : ZcDbObjectId();
}

void crrRecalculate(const ZcDbObjectId& sectionId) {
    if (sectionId.isNull()) return;
    ZcDbObjectPointer<TqDbRedSection> section(sectionId, ZcDb::kForWrite);
    if (section.openStatus() == Zcad::eOk) section->calculate();
}

// An assembly that does not open is left as it is. The grip path asks for write, the erase path
// only for read.
void crrRecalculateAssembly(const ZcDbObjectId& assemblyId, ZcDb::OpenMode mode) {
    ZcDbObjectPointer<TqDbAssembly> assembly(assemblyId, mode);
    if (assembly.openStatus() == Zcad::eOk) assembly->recalcAllSubassemblies(0);
}

// A grip moved: the flag is cleared on the notified subassembly itself and
// its assembly recalculated. The subassembly is open for the notification
// (or for read when called directly) and is written in place.
void crrSubassemblyModified(const ZcDbObject* object) {
    auto* subassembly = static_cast<TqDbSubassembly*>(const_cast<ZcDbObject*>(object));
    // The grip flag is tested first, so other changes end here without opening the settings. Once
    // it is cleared, a further notice for the same subassembly also stops here.
    if (!subassembly->isGripPointModified() || !crrUpdatesAutomatically()) return;
    bool wasWritable = false;
    // An object open for notification and one open for read need different upgrades, and each must
    // be undone by its own counterpart. That is why fromNotify and wasWritable are kept until the
    // flag is written.
    const bool fromNotify = subassembly->upgradeFromNotify(wasWritable) == Zcad::eOk;
    if (!fromNotify && subassembly->upgradeOpen() != Zcad::eOk) return;
    subassembly->setGripPointModified(false);
    if (fromNotify)
        subassembly->downgradeToNotify(wasWritable);
    else
        subassembly->downgradeOpen();
    crrRecalculateAssembly(subassembly->idAssembly(), ZcDb::kForWrite);
}

void crrAssemblyModified(const ZcDbObject* object) {
    if (!crrUpdatesAutomatically()) return;
    TqCrObjectManager* manager = tqcrObjectManager();
    if (!manager) return;
    const ZcDbObjectId assemblyId = object->objectId();
    ZcArray<ZcDbObjectId> sections;
    // The sections of the working database are gone through one by one, as only the section knows
    // its assembly. One that does not open or uses another assembly is skipped and the rest go on.
    manager->getObjectArray(TqCr::kObjectRedSection, sections, crrWorkingDatabase());
    for (int i = 0; i < sections.length(); ++i) {
        ZcDbObjectPointer<TqDbRedSection> section(sections[i], ZcDb::kForWrite);
        if (section.openStatus() != Zcad::eOk || section->assemblyId() != assemblyId) continue;
        // Targets are reloaded first so that the calculation works with the fresh ones.
        section->reloadTargets();
        section->calculate();
    }
}

void crrCrossSectionModified(const ZcDbObject* object) {
    // Both switches must be on: the section module's reactor and the corridor settings' automatic
    // updating.
    if (!tqscIsSectionRactorActive() || !tqcrUseAutomaticalUpdate()) return;
    crrRecalculate(
        crrRedSectionOfLine(static_cast<const TqDbCrossSection*>(object)->sampleLineId()));
}

// Only the section's graphics are marked as changed; nothing is recalculated, so the automatic
// updating switch is not asked.
void crrSectionViewModified(const ZcDbObject* object) {
    const ZcDbObjectId sectionId =
        crrRedSectionOfLine(static_cast<const TqDbSectionView*>(object)->sampleLineId());
    if (sectionId.isNull()) return;
    ZcDbObjectPointer<TqDbRedSection> section(sectionId, ZcDb::kForWrite);
    if (section.openStatus() == Zcad::eOk) section->recordGraphicsModified(true);
}

void crrSubassemblyErased(const ZcDbObject* object, bool erased) {
    auto* subassembly = static_cast<TqDbSubassembly*>(const_cast<ZcDbObject*>(object));
    const ZcDbObjectId assemblyId = subassembly->idAssembly();
    {
        // The inner block closes the assembly before the recalculation below opens it again; while
        // it is held for write, that second open would fail.
        ZcDbObjectPointer<TqDbAssembly> assembly(assemblyId, ZcDb::kForWrite);
        if (assembly.openStatus() != Zcad::eOk) return;
        if (!erased) {
            // The unerasing caller holds the subassembly open for write; the
            // assembly reads its link, so the open is lent as a notice for
            // that read and given back as it was.
            bool lent = false;
            // Lent only when the object is open for write and not already notifying; otherwise the
            // open state is left alone and nothing has to be given back.
            if (subassembly->isWriteEnabled() && !subassembly->isNotifying())
                lent = subassembly->downgradeToNotify(false) == Zcad::eOk;
            assembly->addSubassemblyId(subassembly->objectId());
            if (lent) {
                bool wasWritable = false;
                subassembly->upgradeFromNotify(wasWritable);
            }
            return;
        }
        assembly->removeSubassembly(subassembly);
    }
    crrRecalculateAssembly(assemblyId, ZcDb::kForRead);
}

}  // namespace

TqCrDatabaseReactor::~TqCrDatabaseReactor() = default;

void TqCrDatabaseReactor::objectAppended(const ZcDbDatabase*, const ZcDbObject* object) {
    if (!crrIsExactly(object, TqDbAssembly::desc())) return;
    if (TqCrObjectManager* manager = tqcrObjectManager())
        manager->addObject(TqCr::kObjectAssembly, static_cast<const TqDbAssembly*>(object)->name(),
                           object->objectId(), crrWorkingDatabase());
}

void TqCrDatabaseReactor::objectModified(const ZcDbDatabase*, const ZcDbObject* object) {
    if (crrIsExactly(object, TqDbSubassembly::desc()))
        crrSubassemblyModified(object);
    else if (crrIsExactly(object, TqDbAssembly::desc()))
        crrAssemblyModified(object);
    else if (crrIsExactly(object, TqDbCrossSection::desc()))
        crrCrossSectionModified(object);
    else if (crrIsExactly(object, TqDbSectionView::desc()))
        crrSectionViewModified(object);
}

void TqCrDatabaseReactor::objectErased(const ZcDbDatabase*, const ZcDbObject* object, bool erased) {
    // Erasing done by undo is passed over, because undo restores the objects' recorded states
    // itself and a second edit of the links would come on top.
    if (!object || object->isUndoing()) return;
    // Runs for erasing and unerasing alike, and without asking the automatic updating switch.
    if (crrIsExactly(object, TqDbSectionView::desc()))
        crrRecalculate(
            crrRedSectionOfLine(static_cast<const TqDbSectionView*>(object)->sampleLineId()));
    else if (crrIsExactly(object, TqDbSubassembly::desc()))
        crrSubassemblyErased(object, erased);
}
