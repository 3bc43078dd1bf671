/*
 * Pairs the definitions of the drawing's quantity registry with the gathered source objects and
 * hands each value that passes the settings to a caller's function; the detailed and summary
 * tables both get their rows this way. The settings, filed here too, list the definition numbers,
 * the attach types allowed and the length to use. quantityWalk takes the shared id array as it
 * finds it, so the caller gathers the ids first, and the registry stays open for read until the
 * last callback returns.
 */
#include "../internal/tqtpquantitykit.h"

#include "tqstyles/tqdbentitydecorator.h"
#include "tqstyles/tqdbquantitydataregistry.h"
#include "tqstyles/tqrsquantitydefinition.h"
#include "tqstyles/tqrsquantityvalue.h"
#include "tqstyles/tqstquantitydatamanager.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/rx/zrxerrorstatus.h"

namespace tqtp {

bool QuantityTableSettings::isAttachAllowed(int attachType) const {
    switch (attachType) {
        case TqSt::kQuantityAttachCount:
            return allowCount;
        case TqSt::kQuantityAttachLength:
            return allowLength;
        case TqSt::kQuantityAttachArea:
            return allowArea;
        // An attach type without a flag of its own cannot be switched off.
        default:
            return true;
    }
}

void QuantityTableSettings::write(ZcDbDwgFiler* filer) const {
    // The count goes first so that read knows where the flags begin: numbers 7 and 12 are filed as
    // 2, 7, 12 and then four flags.
    filer->writeInt32(materialTypes.length());
    for (int i = 0; i < materialTypes.length(); ++i) filer->writeInt32(materialTypes[i]);
    filer->writeBool(allowCount);
    filer->writeBool(allowLength);
    filer->writeBool(allowArea);
    filer->writeBool(lineByLength);
}

bool QuantityTableSettings::read(ZcDbDwgFiler* filer) {
    std::int32_t count = 0;
    if (filer->readInt32(&count) != Zcad::eOk || count < 0) return false;
    ZcArray<int> types;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t number = 0;
        if (filer->readInt32(&number) != Zcad::eOk) return false;
        // A repeated number is still consumed, which keeps the flags in place: a count of 3 with
        // 5, 5, 8 gives the list 5, 8.
        if (!types.contains(number)) types.append(number);
    }
    // Indexed in the order write files them, so a flag added or moved there has to move here as
    // well.
    bool flags[4] = {true, true, true, true};
    for (bool& flag : flags)
        if (filer->readBool(&flag) != Zcad::eOk) return false;
    materialTypes = types;
    allowCount = flags[0];
    allowLength = flags[1];
    allowArea = flags[2];
    lineByLength = flags[3];
    return true;
}

bool quantityWalk(const QuantityTableSettings& settings, bool measure, const wchar_t* source,
                  int line, const std::function<void(const QuantityContribution&)>& contribute,
                  const std::function<void(const TqRsQuantityDefinition&)>& definitionDone) {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* db = services ? services->workingDatabase() : nullptr;
    TqStQuantityDataManager* data = TqStQuantityDataManager::instance();
    const ZcDbObjectId registryId =
        db && data ? data->quantityDataRegistry(db) : ZcDbObjectId::kNull;
    TqDbQuantityDataRegistry* registry = nullptr;
    // Preset so that the message below has a reason to show when there is no id to open.
    Zcad::ErrorStatus es = Zcad::eNullObjectId;
    if (!registryId.isNull()) es = zcdbOpenObject(registry, registryId, ZcDb::kForRead);
    if (es != Zcad::eOk || !registry) {
        // A drawing without its registry has no quantities to list: the
        // table is not made, and the host goes on.
        zcutPrintf(L"\nTqTopoPlanObjects: the quantity registry cannot be opened (%s@%d: %s)\n",
                   source, line, zcadErrorStatusText(es));
        return false;
    }
    const ZcDbObjectIdArray& objects = TqDbTableData::featureEntityIdArray();
    // Definitions form the outer loop, so contributions arrive grouped by definition and in
    // registry order: a registry of 1, 2, 3 with 3, 1 listed yields 1, then 3.
    for (int d = 0; d < registry->count(); ++d) {
        const TqRsQuantityDefinition* definition = registry->at(d);
        if (!definition || !settings.materialTypes.contains(definition->number())) continue;
        const int number = definition->number();
        for (int i = 0; i < objects.length(); ++i) {
            const ZcDbObjectId& id = objects[i];
            if (!data->objectIsPropertyExist(id, number)) continue;
            TqRsQuantityValue value;
            if (!data->getValue(id, number, value, db)) continue;
            // Tested before the measures, so a refused value costs no calculation.
            if (!settings.isAttachAllowed(value.attachType())) continue;
            QuantityContribution c;
            c.definition = definition;
            c.registry = registry;
            c.object = id;
            // Points to a local of this pass, so contribute has to copy what it wants to keep.
            c.value = &value;
            if (measure) {
                c.quantity = value.calculateValue(id, number, settings.lineByLength ? 1 : 0);
                const TqDbEntityDecorator object(id);
                c.length = object.length();
                c.length3d = object.length3d();
                c.area = object.area();
            }
            contribute(c);
        }
        // Runs after each listed definition, even one that no object carries. The detailed table
        // passes no such function, hence the test.
        if (definitionDone) definitionDone(*definition);
    }
    registry->close();
    return true;
}

}  // namespace tqtp
