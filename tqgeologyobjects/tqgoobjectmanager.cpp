/*
 * Finds the geology objects of a drawing and works on them: redraws them, checks names, reads
 * their settings, keeps the number counter and converts older drawings. Most of it rests on
 * getObjectArray, which goes from the geology root node to the sites and from each site to its
 * members. createDatabase has to have made that root node first; without it searches come back
 * empty and a new counter value is not stored. Two methods, getObjectArrayBySSGet and
 * createStyleReferences, select by DXF name in the current drawing instead and do not need the
 * tree.
 */
#include "tqgeologyobjects/tqgoobjectmanager.h"

#include "tqgeologyobjects/tqgoobjectsapp.h"
#include "tqgeologyobjects/tqdbgeologyaquifer.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyboreholeview.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysampleline.h"
#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqdbsettingsgeology.h"
#include "tqutilities/tqutentities.h"
#include "tqutilities/tqutsymboltables.h"
#include "tqgeologyobjects/tqgofunctions.h"
#include "tqstyles/tqdblabel.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "wincore/visibletext.h"
#include <iterator>

#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed.h"

namespace {

// Drawings from this data version on keep the geology entities in their
// styles' reference lists.
constexpr unsigned kGeologyStyleReferencesVersion = 37;
// These are the entities that createStyleReferences opens as TqDbStyleEntity. Labels are kept
// apart because they are opened as TqDbLabel.
constexpr const wchar_t* kGeologyStyledDxfNames[] = {
    L"TQDBGEOLOGYBOREHOLE", L"TQDBGEOLOGYBOREHOLEVIEW", L"TQDBGEOLOGYSAMPLELINE",
    L"TQDBGEOLOGYSECTION", L"TQDBGEOLOGYSECTIONVIEW"};
constexpr const wchar_t* kGeologyLabelDxfName = L"TQDBGEOLOGYVIEWLABEL";

// The DXF names of the entity types 3 to 8.
const wchar_t* geologyDxfName(TqGo::ObjectType type) {
    switch (type) {
        case TqGo::kObjectBorehole:
            return L"TQDBGEOLOGYBOREHOLE";
        case TqGo::kObjectBoreholeView:
            return L"TQDBGEOLOGYBOREHOLEVIEW";
        case TqGo::kObjectSampleLine:
            return L"TQDBGEOLOGYSAMPLELINE";
        case TqGo::kObjectSection:
            return L"TQDBGEOLOGYSECTION";
        case TqGo::kObjectSectionView:
            return L"TQDBGEOLOGYSECTIONVIEW";
        case TqGo::kObjectSectionViewLabel:
            return kGeologyLabelDxfName;
        // Sites, elements, aquifers and extended data have no name here. The null makes
        // getObjectArrayBySSGet answer false for them.
        default:
            return nullptr;
    }
}

// The drawing's geology settings open for read; null without them.
struct GeologySettingsRead {
    // Opens on construction and closes on destruction, so an object of this type should live no
    // longer than the reading of one setting. Users have to test settings for null and then choose
    // their own fallback.
    explicit GeologySettingsRead(ZcDbDatabase* database) {
        TqGoObjectsApp* app = tqgoGetApplication();
        // The member's initializer has already set settings to null, so the destructor has nothing
        // to close after this return.
        if (!app) return;
        if (zcdbOpenObject(settings, app->styleManager()->settings(database), ZcDb::kForRead) !=
            Zcad::eOk)
            settings = nullptr;
    }
    ~GeologySettingsRead() {
        // The object was opened through a raw pointer, so it has to be closed by hand. Left open
        // for read, it would block a later open for write.
        if (settings) settings->close();
    }
    // A copy would hold the same pointer and close the settings a second time.
    GeologySettingsRead(const GeologySettingsRead&) = delete;
    GeologySettingsRead& operator=(const GeologySettingsRead&) = delete;
    TqDbSettingsGeology* settings = nullptr;
};

}  // namespace

int TqGoObjectManager::createDatabase(ZcDbDatabase* database) {
    // Opened for write because the node may have to be added. The result is 0 when the tree's root
    // does not open, and 1 both for a new and for an existing node.
    ZcDbObjectPointer<TqDbTreeNode> objects(tqstGetObjectsRoot(database), ZcDb::kForWrite);
    if (objects.openStatus() != Zcad::eOk) return 0;
    // The check makes repeated calls harmless: an existing node keeps its sites and its number
    // counter.
    if (!objects->isKeyExist(CString(TqGo::kRootNodeKey)))
        objects->create(CString(TqGo::kRootNodeKey), TqGo::kRootNodeKey, 1, false);
    return 1;
}

ZcDbObjectId TqGoObjectManager::root(ZcDbDatabase* database) const {
    ZcDbObjectPointer<TqDbTreeNode> objects(tqstGetObjectsRoot(database), ZcDb::kForRead);
    // A null id tells callers that there is no tree. They may pass it on to an object pointer,
    // which then simply fails to open.
    if (objects.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    return objects->at(CString(TqGo::kRootNodeKey));
}

// For sites the array is overwritten, while for all other kinds the finds are appended to what it
// already holds, and the result tells whether it is non-empty at the end. The callers here
// therefore pass a fresh array each time.
bool TqGoObjectManager::getObjectArray(TqGo::ObjectType type, ZcArray<ZcDbObjectId>& ids,
                                       ZcDbDatabase* database) const {
    const ZcDbObjectId rootId = root(database);
    if (rootId.isNull()) return false;
    ZcArray<ZcDbObjectId> sites;
    {
        // The inner block closes the root node before any site is opened.
        ZcDbObjectPointer<TqDbTreeNode> node(rootId, ZcDb::kForRead);
        if (node.openStatus() != Zcad::eOk) return false;
        node->getObjectArray(sites, false);
    }
    if (sites.isEmpty()) return false;
    if (type == TqGo::kObjectSite) {
        ids = sites;
        return !ids.isEmpty();
    }
    for (const ZcDbObjectId& siteId : sites) {
        ZcDbObjectPointer<TqDbGeologySite> site(siteId, ZcDb::kForRead);
        // A site that does not open is passed over, and the others are still collected.
        if (site.openStatus() != Zcad::eOk) continue;
        ZcDbObjectIdArray members;
        switch (type) {
            case TqGo::kObjectElement:
                site->elementObjectIdArray(members);
                break;
            case TqGo::kObjectAquifer:
                site->aquiferObjectIdArray(members);
                break;
            case TqGo::kObjectBorehole:
                site->boreholeObjectIdArray(members);
                break;
            case TqGo::kObjectSampleLine:
                site->sampleLineObjectIdArray(members);
                break;
            case TqGo::kObjectExtendedData:
                site->extendedDataObjectIdArray(members);
                break;
            // Views are not listed by the site but by each borehole. Two boreholes with 3 views
            // and 1 view yield 4 ids, in borehole order.
            case TqGo::kObjectBoreholeView: {
                ZcDbObjectIdArray boreholes;
                site->boreholeObjectIdArray(boreholes);
                for (const ZcDbObjectId& id : boreholes) {
                    ZcDbObjectPointer<TqDbGeologyBorehole> borehole(id, ZcDb::kForRead);
                    if (borehole.openStatus() != Zcad::eOk) continue;
                    // A new array for each borehole, so that the append below adds just that
                    // borehole's views.
                    ZcDbObjectIdArray views;
                    borehole->viewObjectIdArray(views);
                    members.append(views);
                }
                break;
            }
            // Sections are reached through the extended data, each of which names at most one.
            // Data without a section is skipped, so no null id gets into the result.
            case TqGo::kObjectSection: {
                ZcDbObjectIdArray data;
                site->extendedDataObjectIdArray(data);
                for (const ZcDbObjectId& id : data) {
                    ZcDbObjectPointer<TqDbGeologyExtendedData> extended(id, ZcDb::kForRead);
                    if (extended.openStatus() != Zcad::eOk) continue;
                    if (!extended->sectionId().isNull()) members.append(extended->sectionId());
                }
                break;
            }
            // Both kinds share the walk from sample lines to their views. Labels need one step
            // more, from each view to its label set.
            case TqGo::kObjectSectionView:
            case TqGo::kObjectSectionViewLabel: {
                ZcDbObjectIdArray lines, views;
                site->sampleLineObjectIdArray(lines);
                for (const ZcDbObjectId& id : lines) {
                    ZcDbObjectPointer<TqDbGeologySampleLine> line(id, ZcDb::kForRead);
                    if (line.openStatus() != Zcad::eOk) continue;
                    ZcDbObjectIdArray own;
                    line->viewGetObjectIdArray(own);
                    views.append(own);
                }
                if (type == TqGo::kObjectSectionView) {
                    members = views;
                    // Leaves the switch, so the label loop below runs only for labels.
                    break;
                }
                for (const ZcDbObjectId& id : views) {
                    ZcDbObjectPointer<TqDbGeologySectionView> view(id, ZcDb::kForRead);
                    if (view.openStatus() == Zcad::eOk)
                        members.append(view->labelSet().getLabelsArray());
                }
                break;
            }
            default:
                break;
        }
        ids.append(members);
    }
    return !ids.isEmpty();
}

bool TqGoObjectManager::getObjectArrayBySSGet(TqGo::ObjectType type,
                                              ZcArray<ZcDbObjectId>& ids) const {
    // Emptied first, so a kind without a DXF name also leaves an empty array and not the caller's
    // old content.
    ids.setLogicalLength(0);
    const wchar_t* dxfName = geologyDxfName(type);
    if (!dxfName) return false;
    // The selection works on the drawing current in the editor, which is why this method takes no
    // database. It also finds entities that no site lists.
    ids = selectGeologyByDxf(dxfName);
    return !ids.isEmpty();
}

int TqGoObjectManager::objectType(const ZcDbObjectId& id) const {
    ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
    if (object.openStatus() != Zcad::eOk) return -1;
    // The position in this list is the returned ObjectType value: the site is 0, the borehole 3,
    // the section view 7. The order has to follow the enum. Labels (8) and extended data (9) are
    // not listed and give -1, like an object that does not open.
    const ZcRxClass* classes[] = {TqDbGeologySite::desc(),         TqDbGeologyElement::desc(),
                                  TqDbGeologyAquifer::desc(),      TqDbGeologyBorehole::desc(),
                                  TqDbGeologyBoreholeView::desc(), TqDbGeologySampleLine::desc(),
                                  TqDbGeologySection::desc(),      TqDbGeologySectionView::desc()};
    // isA gives the exact class, so an object of a class derived from a listed one would also give
    // -1.
    const ZcRxClass* cls = object->isA();
    for (int type = 0; type < static_cast<int>(std::size(classes)); ++type)
        if (cls && cls == classes[type]) return type;
    return -1;
}

int TqGoObjectManager::isNameExists(TqGo::ObjectType type, const CString& name,
                                    ZcDbDatabase* database) const {
    ZcArray<ZcDbObjectId> ids;
    // The result is not needed: with nothing found the array is empty, the loop does not run and
    // the answer is 0.
    getObjectArray(type, ids, database);
    // Both sides are compared by their wc::nameKey form, not by the raw text. The key of the
    // wanted name is made once, before the loop.
    const std::wstring key = wc::nameKey(name.GetString());
    for (const ZcDbObjectId& id : ids) {
        // An object that is not a TqDbStyleObject does not open through this pointer and counts as
        // no match.
        ZcDbObjectPointer<TqDbStyleObject> object(id, ZcDb::kForRead);
        if (object.openStatus() == Zcad::eOk && wc::nameKey(object->name().GetString()) == key)
            return 1;
    }
    return 0;
}

// Redraws every object of one kind. Objects that cannot be named or opened as entities are skipped
// without a report.
void TqGoObjectManager::updateObjects(TqGo::ObjectType type, ZcDbDatabase* database) const {
    ZcArray<ZcDbObjectId> ids;
    getObjectArray(type, ids, database);
    for (const ZcDbObjectId& id : ids) {
        ads_name name = {0, 0};
        if (zcdbGetAdsName(name, id) != RTNORM) continue;
        // The update by name comes before the open for write, while this method does not hold the
        // entity open.
        zcdbEntUpd(name);
        ZcDbEntity* entity = nullptr;
        if (zcdbOpenObject(entity, id, ZcDb::kForWrite) != Zcad::eOk || !entity) continue;
        // Marks the graphics as changed although no data was, so that the host draws the entity
        // anew once it is closed.
        entity->recordGraphicsModified(true);
        entity->close();
    }
    // Done once after the loop, when all entities are closed, and not for each of them.
    zcedUpdateDisplay();
}

// The same pass as updateObjects, limited to sections, with a rebuild in between for those that
// use the given style.
void TqGoObjectManager::updateSections(const ZcDbObjectId& styleId, ZcDbDatabase* database) const {
    ZcArray<ZcDbObjectId> ids;
    getObjectArray(TqGo::kObjectSection, ids, database);
    for (const ZcDbObjectId& id : ids) {
        ads_name name = {0, 0};
        if (zcdbGetAdsName(name, id) != RTNORM) continue;
        zcdbEntUpd(name);
        ZcDbEntity* entity = nullptr;
        if (zcdbOpenObject(entity, id, ZcDb::kForWrite) != Zcad::eOk || !entity) continue;
        // Sections of the style are rebuilt for it; each is drawn again.
        if (entity->isA() == TqDbGeologySection::desc()) {
            auto* section = static_cast<TqDbGeologySection*>(entity);
            // The order matters: updateSectionByStyle runs only for a section of this style, and
            // the polygon is made anew only when that update reports success.
            if (section->styleId() == styleId && section->updateSectionByStyle())
                section->createPolygon();
        }
        entity->recordGraphicsModified(true);
        entity->close();
    }
    zcedUpdateDisplay();
}

CString TqGoObjectManager::objectLayer(TqGo::ObjectType type, ZcDbDatabase* database) const {
    const GeologySettingsRead read(database);
    // Layer "0" exists in every drawing, so the fallback can always be used.
    return read.settings ? read.settings->layerName(type) : CString(L"0");
}

// The kind has no influence here: the layer follows from the name template and the two texts
// alone.
ZcDbObjectId TqGoObjectManager::objectLayerId(TqGo::ObjectType, const CString& nameTemplate,
                                              const CString& first, const CString& second,
                                              ZcDbDatabase* database) const {
    return tqdbLayerIdByPattern(database, nameTemplate.GetString(), first.GetString(),
                                second.GetString());
}

int TqGoObjectManager::objectShowTooltip(TqGo::ObjectType type, ZcDbDatabase* database) const {
    const GeologySettingsRead read(database);
    // Without settings the answer is 1, so a drawing lacking them behaves as if the option were
    // on.
    return read.settings ? read.settings->showTooltip(type) : 1;
}

int TqGoObjectManager::objectNewObjectTooltip(TqGo::ObjectType type, ZcDbDatabase* database) const {
    const GeologySettingsRead read(database);
    return read.settings ? read.settings->newObjectTooltip(type) : 1;
}

// Reads the counter without advancing it. A caller that uses the number has to store the next one
// through setGeologyNewNumber. Without a root node the answer is 1.
int TqGoObjectManager::geologyNewNumber(ZcDbDatabase* database) const {
    ZcDbObjectPointer<TqDbTreeNode> node(root(database), ZcDb::kForRead);
    return node.openStatus() == Zcad::eOk ? node->data() : 1;
}

void TqGoObjectManager::setGeologyNewNumber(int number, ZcDbDatabase* database) {
    ZcDbObjectPointer<TqDbTreeNode> node(root(database), ZcDb::kForWrite);
    // Without a root node the number is dropped silently, and geologyNewNumber goes on answering
    // 1.
    if (node.openStatus() == Zcad::eOk) node->setData(number);
}

void TqGoObjectManager::createStyleReferences() {
    ZcApDocument* document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    // An absent version (-1) compares as the largest.
    if (static_cast<unsigned>(tqstDrawingVersion(document)) >= kGeologyStyleReferencesVersion)
        return;
    ZcDbObjectIdArray styled;
    // The selections work on the current drawing, the same one whose version was just tested.
    for (const wchar_t* dxfName : kGeologyStyledDxfNames)
        styled.append(selectGeologyByDxf(dxfName));
    for (const ZcDbObjectId& id : styled) {
        ZcDbObjectPointer<TqDbStyleEntity> entity(id, ZcDb::kForRead);
        if (entity.openStatus() == Zcad::eOk) entity->appendStyleReferences();
    }
    for (const ZcDbObjectId& id : selectGeologyByDxf(kGeologyLabelDxfName)) {
        ZcDbObjectPointer<TqDbLabel> label(id, ZcDb::kForRead);
        if (label.openStatus() == Zcad::eOk) label->appendStyleReferences();
    }
}

// Moves the section data that older drawings kept in the sample line into a separate extended data
// object in the model space, then links the section to it. For each line the order is fixed: copy
// the old data, store the new object, clear the line, link the section. A line that fails before
// the new object is stored keeps its data.
void TqGoObjectManager::refactorDB() {
    ZcApDocument* document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    ZcDbDatabase* database = document ? document->database() : nullptr;
    if (!database) return;
    ZcArray<ZcDbObjectId> lines;
    getObjectArray(TqGo::kObjectSampleLine, lines, database);
    for (const ZcDbObjectId& lineId : lines) {
        ZcDbObjectId siteId, dataId;
        TqDbGeologySampleLine::OldSectionData old;
        {
            // The line is open for read only within this block. It has to be closed again before
            // it is opened for write further down.
            ZcDbObjectPointer<TqDbGeologySampleLine> line(lineId, ZcDb::kForRead);
            if (line.openStatus() != Zcad::eOk) continue;
            dataId = line->geologyExtendedDataId();
            if (!dataId.isNull()) {
                // A line of the current layout: its data and section are
                // only looked at.
                ZcDbObjectPointer<TqDbGeologyExtendedData> data(dataId, ZcDb::kForRead);
                if (data.openStatus() == Zcad::eOk)
                    ZcDbObjectPointer<TqDbGeologySection> section(data->sectionId(),
                                                                  ZcDb::kForRead);
                continue;
            }
            // A line without older data (already moved, or filed in the
            // current layout with its extended data gone) has nothing to move.
            const TqDbGeologySampleLine::OldSectionData* kept = line->oldSectionData();
            if (!kept) continue;
            siteId = line->geologySiteId();
            // Copied by value, because the pointer leads into the line, which closes at the end of
            // the block.
            old = *kept;
        }
        const bool alongAlignment =
            old.sampleObjectType == TqDbGeologyExtendedData::kSampleObjectAlignment;
        // Type 0 means that the line itself is the sampled object. For other types the old data
        // names the object, such as an alignment.
        const ZcDbObjectId sampleId = old.sampleObjectType == 0 ? lineId : old.sampleObjectId;
        // Until the append succeeds this object belongs to the method, not to the drawing, so each
        // way out before then has to deal with it.
        auto* data = new TqDbGeologyExtendedData(siteId, sampleId);
        data->setIsNeedRecalculateSection(old.isNeedRecalculateSection);
        data->setSecionId(old.sectionId);
        data->setAlignmentProfileId(old.alignmentProfileId);
        data->setSurfaceName(old.surfaceName);
        data->boreholeAppend(old.boreholeIds);
        ZcDbObjectId newId;
        // The old line goes only once its data are safe in the drawing: a
        // failed append leaves the line with its data for the next load.
        // The model space is opened here, not through the append helper,
        // because that helper keeps or deletes the object depending on where
        // it failed; a record that did not go in is deleted here either way.
        {
            ZcDbDatabase* target = tqdbGetDb();
            ZcDbBlockTableRecord* space = nullptr;
            // A missing database becomes an error status, so it takes the same path as a failed
            // open or append.
            Zcad::ErrorStatus es =
                target ? zcdbOpenObject(space, target->modelSpaceId(), ZcDb::kForWrite)
                       : Zcad::eNoDatabase;
            if (es == Zcad::eOk) {
                es = space->appendZcDbEntity(newId, data);
                // Closed whether or not the append worked, so the model space is not left open for
                // write while the next line is handled.
                space->close();
            }
            if (es != Zcad::eOk) {
                // Only an object without a database is still ours to delete; one that has a
                // database belongs to the drawing.
                if (!data->database()) delete data;
                continue;
            }
        }
        // Comes after the append, when the new object has its id in the drawing, and before the
        // close, while it is still open.
        data->updateReferences();
        data->close();
        {
            // The inner block closes the line, erased or not, before the section is opened.
            ZcDbObjectPointer<TqDbGeologySampleLine> line(lineId, ZcDb::kForWrite);
            if (line.openStatus() == Zcad::eOk) {
                // Moved once: the next load finds nothing left to move.
                line->clearOldSectionData();
                if (alongAlignment) {
                    // The line alone goes; the views it listed stay in the
                    // drawing.
                    line->viewRemoveAll();
                    line->erase(true);
                }
            }
        }
        // The new object already holds the section's id; this sets the link back. If the section
        // does not open, the moved data stays in place without that link.
        ZcDbObjectPointer<TqDbGeologySection> section(old.sectionId, ZcDb::kForWrite);
        if (section.openStatus() != Zcad::eOk) continue;
        section->setGeologyExtendedDataId(newId);
    }
}

// Opens each extended data object of the working drawing, and the entity it samples, for write and
// lets both go again. It sets no value and reports nothing, whether the opens succeed or not.
void TqGoObjectManager::testBD() {
    ZcDbDatabase* database = zcdbHostApplicationServices()->workingDatabase();
    ZcArray<ZcDbObjectId> sites;
    getObjectArray(TqGo::kObjectSite, sites, database);
    for (const ZcDbObjectId& siteId : sites) {
        ZcDbObjectIdArray data;
        {
            // The block closes the site before its extended data objects are opened for write.
            ZcDbObjectPointer<TqDbGeologySite> site(siteId, ZcDb::kForRead);
            if (site.openStatus() != Zcad::eOk) continue;
            site->extendedDataObjectIdArray(data);
        }
        for (const ZcDbObjectId& id : data) {
            ZcDbObjectPointer<TqDbGeologyExtendedData> extended(id, ZcDb::kForWrite);
            if (extended.openStatus() != Zcad::eOk) continue;
            ZcDbObjectPointer<ZcDbEntity> sample(extended->sampleObjectId(), ZcDb::kForWrite);
        }
    }
}

// Redraws several kinds in the order given. Each one is a full updateObjects pass with its own
// display update, so three kinds refresh the display three times. Without the application object
// nothing happens.
void tqgoUpdateObjects(std::initializer_list<TqGo::ObjectType> types, ZcDbDatabase* database) {
    TqGoObjectsApp* app = tqgoGetApplication();
    if (!app) return;
    for (TqGo::ObjectType type : types) app->objectManager()->updateObjects(type, database);
}
