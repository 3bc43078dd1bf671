// Building the networks branch of the style tree with its factory styles,
// converting the older "Net" layout, and completing older drawings.
#include "tqnetworkobjects/tqdbnettrenchtablestyle.h"
#include "tqnetworkobjects/tqdbnetworkstyle.h"
#include "tqnetworkobjects/tqdbsettingsnetwork.h"
#include "tqnetworkobjects/tqdbtabledatanetworkentity.h"
#include "tqnetworkobjects/tqdbtabledatanetworkwell.h"
#include "tqnetworkobjects/tqntstylemanager.h"
#include "tqnetworkobjects/tqnttexts.h"
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx/zrxabort.h"

namespace {

using Kind = TqNt::StyleType;
using M = TqNtStyleManager;

// The abort text puts this before the line number, so a message reads
// "tqnetworkobjects/tqntstylemanager@", the line, then the status text.
constexpr const wchar_t* kCreateSource = L"tqnetworkobjects/tqntstylemanager";
// Serves both as the key in the collection node and as the style's own name. The conversion looks
// up the old styles by the same text, so changing it would cut them off.
constexpr const wchar_t* kCreateStandard = L"Стандартный";
// The key of the older layout's node right under the style root.
constexpr const wchar_t* kCreateOldNetKey = L"Net";

// The order here is the order in which the label nodes are made and then given their factory
// styles.
constexpr Kind kCreateLabelKinds[] = {TqNt::kStyleLabelVertex, TqNt::kStyleLabelSegment,
                                      TqNt::kStyleLabelPointOn, TqNt::kStyleLabelCase,
                                      TqNt::kStyleLabelIntersection};
// Walked both by the conversion and by the building of a new trench branch, so the two layouts end
// up with the same collections.
constexpr Kind kCreateTrenchKinds[] = {TqNt::kStyleTrenchTableSegment, TqNt::kStyleTrenchTablePit,
                                       TqNt::kStyleTrenchTableSummary};

// A range test: it holds only while the label kinds stay contiguous. With kinds 31 to 35, 33
// passes and 51 does not; a kind numbered in between would count as a label.
bool createIsLabelKind(Kind type) {
    return type >= TqNt::kStyleLabelVertex && type <= TqNt::kStyleLabelIntersection;
}
bool createIsTableKind(Kind type) {
    return type == TqNt::kStyleTableEntity || type == TqNt::kStyleTableWell;
}
// The same contiguity matters twice for 321 to 323: here, and where the trench factory subtracts
// the first kind to get the table type.
bool createIsTrenchKind(Kind type) {
    return type >= TqNt::kStyleTrenchTableSegment && type <= TqNt::kStyleTrenchTableSummary;
}

// The caller passes its own __LINE__, so the message points at the open that failed and not at
// this helper. Callers still return right after it, so nothing goes on with a node that did not
// open.
void createFatal(int line, Zcad::ErrorStatus es) {
    zcrx_abort(L"!%s@%d: %s", kCreateSource, line, zcadErrorStatusText(es));
}

// The kind's node made under the open parent with its caption and sorting,
// or found by its key.
ZcDbObjectId createNode(TqDbTreeNode* parent, Kind type, int index = -1) {
    // Sorting is asked only for the collections that hold styles. Grouping nodes such as "Network"
    // or the label root get false and keep their given order, which the moveKey calls in this file
    // rely on.
    const bool sorted =
        createIsLabelKind(type) || createIsTableKind(type) || createIsTrenchKind(type);
    return parent->create(M::styleNodeKey(type), M::styleNodeCaption(type), 0, sorted, index);
}

// The object added to the drawing, closed and entered in the open node under
// the name, owned. A refused object is deleted; one the node cannot take is
// erased, so that nothing hangs in the drawing without an owner.
ZcDbObjectId createEnter(TqDbTreeNode* node, const CString& name, ZcDbObject* object,
                         ZcDbDatabase* database) {
    ZcDbObjectId id;
    // Until the database accepts the object it belongs to this function, so a refusal ends in
    // delete. Once accepted, the database owns it and it may only be closed or erased.
    if (database->addZcDbObject(id, object) != Zcad::eOk) {
        delete object;
        return ZcDbObjectId::kNull;
    }
    // The raw pointer is not used after this; the rest works through the id. That is why an object
    // the node refuses has to be opened again for write before it can be erased.
    object->close();
    if (node->setAt(name, id, true) < 0) {
        ZcDbObjectPointer<ZcDbObject> orphan(id, ZcDb::kForWrite);
        if (orphan.openStatus() == Zcad::eOk) orphan->erase();
        return ZcDbObjectId::kNull;
    }
    return id;
}

}  // namespace

// ---- Factories

ZcDbObjectId TqNtStyleManager::createDefault(Kind type, const CString& name,
                                             ZcDbDatabase* database) {
    // The three groups do not overlap, so the order of the tests does not matter. A kind outside
    // them, such as a grouping node, returns null without opening anything.
    if (createIsTableKind(type)) return createDefaultNetworkTableStyle(type, name, database);
    if (createIsLabelKind(type)) return createDefaultNetworkLabelStyle(type, name, database);
    if (createIsTrenchKind(type)) return createDefaultTrenchTableStyle(type, name, database);
    return ZcDbObjectId::kNull;
}

TqDbLabelStyle* TqNtStyleManager::createDefaultLabelStyle(Kind type, const CString& name) {
    // The switch only picks the layout; what the five kinds share is set once below it. A new kind
    // therefore needs a case here and must also pass createIsLabelKind to be reachable through
    // createDefault.
    TqDbLabelStyle* style = nullptr;
    switch (type) {
        case TqNt::kStyleLabelVertex:
            style = createDefaultLabelStyleVertex(name);
            break;
        case TqNt::kStyleLabelSegment:
            style = createDefaultLabelStyleSegment(name);
            break;
        case TqNt::kStyleLabelPointOn:
            style = createDefaultLabelStylePointOn(name);
            break;
        case TqNt::kStyleLabelCase:
            style = createDefaultLabelStyleCase(name);
            break;
        case TqNt::kStyleLabelIntersection:
            style = createDefaultLabelStyleIntersection(name);
            break;
        // Returning here keeps the shared steps below from running on a null style.
        default:
            return nullptr;
    }
    style->setTypeString(styleTypeString(type));
    style->layout().useScale() = true;
    TqRsLabelDraggedState& dragged = style->draggedState();
    dragged.canBeDragged() = true;
    dragged.maskVisibility() = true;
    dragged.maskWipeout() = true;
    // The same gap as kBorderGap in the labels file, where finishAdditional sets it for the
    // additional styles. Change both or the two groups will differ when dragged.
    dragged.borderGap() = 0.3;
    style->updateCreated(true);
    return style;
}

TqDbTableStyle* TqNtStyleManager::createDefaultTableStyle(Kind type, const CString& name) {
    TqDbTableStyle* style = nullptr;
    if (type == TqNt::kStyleTableEntity)
        style = createDefaultTableStyleEntity(name);
    else if (type == TqNt::kStyleTableWell)
        style = createDefaultTableStyleWell(name);
    // The two builders set only the name and the table layout; the type text and the creation
    // stamp are added here, after this check has let other kinds out with null.
    if (!style) return nullptr;
    style->setTypeString(styleTypeString(type));
    style->updateCreated(true);
    return style;
}

TqDbTableStyle* TqNtStyleManager::createAdditionalTableStyle(Kind type, const CString& name) {
    auto* style = new TqDbTableStyle();
    style->setName(name);
    // The name is handed to the layout maker as well as to the style. createTableNodes calls this
    // with kTableStyleVertices and kTableStyleSegments, so those constants are both style names
    // and arguments of the layout.
    if (type == TqNt::kStyleTableEntity) TqDbTableDataNetworkEntity::makeTableStyle(style, name);
    style->setTypeString(styleTypeString(type));
    style->updateCreated(true);
    return style;
}

TqDbTableStyle* TqNtStyleManager::createDefaultTableStyleEntity(const CString& name) {
    auto* style = new TqDbTableStyle();
    style->setName(name);
    TqDbTableDataNetworkEntity::makeDefaultTableStyle(style);
    return style;
}

TqDbTableStyle* TqNtStyleManager::createDefaultTableStyleWell(const CString& name) {
    auto* style = new TqDbTableStyle();
    style->setName(name);
    TqDbTableDataNetworkWell::makeDefaultTableStyle(style);
    return style;
}

namespace {

// The steps the collection factories share: the kind's node opened for
// write, the style made only when the name is free, the node's expression
// storage attached for the kinds that keep one.
template <class Make>
ZcDbObjectId createInNode(Kind type, const CString& name, ZcDbDatabase* database, bool storage,
                          Make&& make, void (*attach)(TqDbTreeNode*, ZcDbDatabase*)) {
    // The lookup comes before the open, as styleRoot finds its way through the tree by itself.
    // Callers must have released the nodes on that path: a node held open for write cannot be
    // opened a second time, and the result would be null.
    const ZcDbObjectId nodeId = M::styleRoot(type, database);
    if (nodeId.isNull()) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    ZcDbObjectId id;
    // The style is built only after the name proves free, so there is never a spare one to delete.
    // When the name is taken the id stays null and the stored style is untouched.
    if (!node->isKeyExist(name)) {
        if (ZcDbObject* object = make()) id = createEnter(node.object(), name, object, database);
    }
    // Runs even when the name was taken, so going over an older drawing still gives its node a
    // missing expression storage. Kinds that pass false pass a null function too, which is then
    // never called.
    if (storage) attach(node.object(), database);
    return id;
}

}  // namespace

ZcDbObjectId TqNtStyleManager::createDefaultNetworkLabelStyle(Kind type, const CString& name,
                                                              ZcDbDatabase* database) {
    // The lambda holds type and name by reference. That is enough, as createInNode calls it before
    // returning and does not keep it.
    return createInNode(
        type, name, database, true, [&] { return createDefaultLabelStyle(type, name); },
        &createDefaultExpressStorage);
}

ZcDbObjectId TqNtStyleManager::createDefaultNetworkTableStyle(Kind type, const CString& name,
                                                              ZcDbDatabase* database) {
    return createInNode(
        type, name, database, true, [&] { return createDefaultTableStyle(type, name); },
        &createDefaultExpressStorage);
}

ZcDbObjectId TqNtStyleManager::createAdditionalNetworkTableStyle(Kind type, const CString& name,
                                                                 ZcDbDatabase* database) {
    return createInNode(
        type, name, database, true, [&] { return createAdditionalTableStyle(type, name); },
        &createDefaultExpressStorage);
}

ZcDbObjectId TqNtStyleManager::createDefaultTrenchTableStyle(Kind type, const CString& name,
                                                             ZcDbDatabase* database) {
    // The check must precede the subtraction below, which turns 321, 322 and 323 into table types
    // 0, 1 and 2. Any other kind would give a value outside that range.
    if (!createIsTrenchKind(type)) return ZcDbObjectId::kNull;
    const auto tableType =
        static_cast<TqDbNetTrenchTableStyle::TableType>(type - TqNt::kStyleTrenchTableSegment);
    return createInNode(
        type, name, database, false,
        [&] {
            auto* style = new TqDbNetTrenchTableStyle(tableType);
            // The name and type text are set after the default layout, so they stand whatever
            // createDefault fills in.
            style->createDefault();
            style->setName(name);
            style->setTypeString(styleTypeString(type));
            style->updateCreated(true);
            return style;
        },
        nullptr);
}

ZcDbObjectId TqNtStyleManager::createDefaultNetworkObjectStyle(const CString& name,
                                                               ZcDbDatabase* database) {
    // This collection is served without an expression storage, hence false and the null function,
    // as for the trench tables.
    return createInNode(
        TqNt::kStyleNetworkObject, name, database, false,
        [&] {
            auto* style = new TqDbNetworkStyle();
            style->setName(name);
            style->setTypeString(styleTypeString(TqNt::kStyleNetworkObject));
            style->updateCreated(true);
            return style;
        },
        nullptr);
}

// Opens the collection once for all three styles and attaches no expression storage. In
// createDatabase it runs after the standard point-on style has been made, which already took care
// of the storage.
void TqNtStyleManager::createAdditionalNetworkLabelStyles(ZcDbDatabase* database) {
    const ZcDbObjectId nodeId = styleRoot(TqNt::kStyleLabelPointOn, database);
    if (nodeId.isNull()) return;
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk) return;
    // Each name is the key in the node, while the builder gives the style its own name from the
    // same constant; keep the two in step. Names are tested one by one, so a node that has only
    // the first gets the other two.
    const struct {
        const wchar_t* name;
        TqDbLabelStyle* (*build)();
    } additional[] = {{s_strNameNetworkType, &createDefaultLabelStyleNetworkType},
                      {s_strNameStationInteger, &createDefaultLabelStyleStationInteger},
                      {s_strNameStationDouble, &createDefaultLabelStyleStationDouble}};
    for (const auto& style : additional)
        if (!node->isKeyExist(style.name))
            createEnter(node.object(), style.name, style.build(), database);
}

void TqNtStyleManager::createDefaultExpressStorage(TqDbTreeNode* node, ZcDbDatabase* database) {
    // A node that already has a storage is left as it is, which makes repeated calls harmless to
    // stored expressions.
    if (!node || !database || !node->expressionStorageId().isNull()) return;
    auto* storage = new TqDbExpressionStorage();
    ZcDbObjectId id;
    if (database->addZcDbObject(id, storage) != Zcad::eOk) {
        delete storage;
        return;
    }
    // The storage is not entered among the node's keys, so setAt does not make the node its owner.
    // The owner is set by hand here, and the node then records the id, for which it must be open
    // for write.
    storage->setOwnerId(node->objectId());
    storage->updateCreated(true);
    storage->close();
    node->setExpressionStorageId(id);
}

int TqNtStyleManager::createTableNodes(const ZcDbObjectId& network, ZcDbDatabase* database) {
    // Each block releases its node before the next step. The factories at the end look up and open
    // the collections themselves and would get null if a node on the way were still open for
    // write.
    ZcDbObjectId tablesId;
    {
        ZcDbObjectPointer<TqDbTreeNode> node(network, ZcDb::kForWrite);
        if (node.openStatus() != Zcad::eOk) return 0;
        tablesId = createNode(node.object(), TqNt::kStyleTables);
    }
    {
        ZcDbObjectPointer<TqDbTreeNode> tables(tablesId, ZcDb::kForWrite);
        if (tables.openStatus() != Zcad::eOk) return 0;
        createNode(tables.object(), TqNt::kStyleTableEntity);
        createNode(tables.object(), TqNt::kStyleTableWell);
    }
    // Existing nodes are found by key and taken names are skipped, so this can run on a new branch
    // and on an old one alike. The ids are not checked: 1 means that the nodes opened, not that
    // four styles were added.
    createDefaultNetworkTableStyle(TqNt::kStyleTableEntity, kCreateStandard, database);
    createAdditionalNetworkTableStyle(TqNt::kStyleTableEntity, TqNt::kTableStyleVertices, database);
    createAdditionalNetworkTableStyle(TqNt::kStyleTableEntity, TqNt::kTableStyleSegments, database);
    createDefaultNetworkTableStyle(TqNt::kStyleTableWell, kCreateStandard, database);
    return 1;
}

// ---- The branch

namespace {

// The older layout kept the trench tables under "Net" right under the style
// root; the node moves under the module root as "Trench" with the current
// keys and captions.
void createConvertOldNet(TqDbTreeNode* styles, TqDbTreeNode* moduleRoot,
                         const ZcDbObjectId& oldId) {
    // The node is entered at its new place before the old entry is removed. If the new entry is
    // refused, the function leaves with the old layout still intact.
    if (moduleRoot->setAt(M::kNodeKey_Trench_Root, oldId, true) < 0) return;
    styles->remove(CString(kCreateOldNetKey));
    ZcDbObjectId tablesId;
    {
        ZcDbObjectPointer<TqDbTreeNode> trench(oldId, ZcDb::kForWrite);
        if (trench.openStatus() != Zcad::eOk) {
            createFatal(__LINE__, trench.openStatus());
            return;
        }
        // A key is held in two places: in the parent's entry and in the node itself. setAt and
        // renameKey change the entry, setKey the node, so every step of this conversion needs
        // both.
        trench->setKey(M::kNodeKey_Trench_Root);
        trench->setCaption(M::styleNodeCaption(TqNt::kStyleTrench));
        trench->renameKey(L"Net_Tables", M::kNodeKey_Trench_Table_Styles);
        // Looked up by the new key, so it must follow the rename. When there are no tables, the
        // conversion ends with the renamed trench node alone.
        tablesId = trench->at(M::kNodeKey_Trench_Table_Styles);
    }
    if (tablesId.isNull()) return;
    ZcDbObjectPointer<TqDbTreeNode> tables(tablesId, ZcDb::kForWrite);
    if (tables.openStatus() != Zcad::eOk) {
        createFatal(__LINE__, tables.openStatus());
        return;
    }
    tables->setKey(M::kNodeKey_Trench_Table_Styles);
    tables->setCaption(M::styleNodeCaption(TqNt::kStyleTrenchTables));
    // Sorting goes off before the move, so that the segment collection keeps the first place. It
    // also matches createNode, which makes this grouping node unsorted.
    tables->setNeedSort(false);
    tables->renameKey(L"Net_Table_Trench_Segment", M::kNodeKey_Trench_Table_Segment);
    tables->renameKey(L"Net_Table_Trench_Ditch", M::kNodeKey_Trench_Table_Ditch);
    tables->renameKey(L"Net_Table_Trench_Summary", M::kNodeKey_Trench_Table_Summary);
    tables->moveKey(M::kNodeKey_Trench_Table_Segment, 0);
    for (Kind type : kCreateTrenchKinds) {
        const ZcDbObjectId collectionId = tables->at(M::styleNodeKey(type));
        // A collection the old drawing lacks is passed over, and the remaining kinds are still
        // converted.
        if (collectionId.isNull()) continue;
        ZcDbObjectId standardId;
        {
            ZcDbObjectPointer<TqDbTreeNode> collection(collectionId, ZcDb::kForWrite);
            if (collection.openStatus() != Zcad::eOk) {
                createFatal(__LINE__, collection.openStatus());
                return;
            }
            collection->setKey(M::styleNodeKey(type));
            collection->setCaption(M::styleNodeCaption(type));
            // Only the id is taken here, so the collection is closed before its style is opened.
            standardId = collection->at(kCreateStandard);
        }
        if (standardId.isNull()) continue;
        ZcDbObjectPointer<TqDbTableStyle> standard(standardId, ZcDb::kForWrite);
        // Brings the style's own name in line with its key. Unlike the nodes above, a style that
        // does not open is simply left with its old name.
        if (standard.openStatus() == Zcad::eOk) standard->setName(kCreateStandard);
    }
}

// The label branch of a new "Network" node with its factory styles; 0 when
// a node does not open.
int createNetworkBranch(const ZcDbObjectId& networkId);

}  // namespace

// Works down the tree in a fixed order: module root, "Network", "Trench", settings. Each part is
// made when missing and otherwise left or completed, so the function suits new and stored
// drawings. Settings come last because their defaults are looked up in the finished tree. Nodes
// are held in small blocks, since the called factories open the same nodes again.
int TqNtStyleManager::createDatabase(ZcDbDatabase* database) {
    if (!database) return 0;
    bool converted = false;
    ZcDbObjectId moduleRootId;
    {
        ZcDbObjectPointer<TqDbTreeNode> styles(tqstGetStylesRoot(database), ZcDb::kForWrite);
        if (styles.openStatus() != Zcad::eOk) return 0;
        moduleRootId = styles->at(kNodeKey_Module_Root);
        // The "Net" node is looked for only when there is no module root yet, so a drawing is
        // converted at most once.
        if (moduleRootId.isNull()) {
            moduleRootId = createNode(styles.object(), TqNt::kStyleRoot);
            ZcDbObjectPointer<TqDbTreeNode> moduleRoot(moduleRootId, ZcDb::kForWrite);
            if (moduleRoot.openStatus() != Zcad::eOk) {
                createFatal(__LINE__, moduleRoot.openStatus());
                return 0;
            }
            const ZcDbObjectId oldId = styles->at(kCreateOldNetKey);
            if (!oldId.isNull()) {
                createConvertOldNet(styles.object(), moduleRoot.object(), oldId);
                // Remembered for the reordering further down, which needs the module root open for
                // write.
                converted = true;
            }
        }
    }
    {
        ZcDbObjectId networkId;
        bool existing = false;
        {
            ZcDbObjectPointer<TqDbTreeNode> moduleRoot(moduleRootId, ZcDb::kForWrite);
            if (moduleRoot.openStatus() != Zcad::eOk) return 0;
            networkId = moduleRoot->at(kNodeKey_Network_Root);
            existing = !networkId.isNull();
            if (!existing) networkId = createNode(moduleRoot.object(), TqNt::kStyleNetwork);
        }
        // With "Network" present only the tables are completed; its label styles are not touched,
        // so a label style the user removed does not come back. A failure here does not stop the
        // trench and settings steps, whereas on a new branch it ends the build with 0.
        if (existing) {
            createTableNodes(networkId, database);
        } else {
            if (!createNetworkBranch(networkId)) return 0;
            // The standard styles go first: they also give each label collection its expression
            // storage, which the additional styles after them do not.
            for (Kind type : kCreateLabelKinds)
                createDefaultNetworkLabelStyle(type, kCreateStandard, database);
            createAdditionalNetworkLabelStyles(database);
            if (!createTableNodes(networkId, database)) return 0;
        }
    }
    {
        ZcDbObjectId trenchId;
        {
            ZcDbObjectPointer<TqDbTreeNode> moduleRoot(moduleRootId, ZcDb::kForWrite);
            if (moduleRoot.openStatus() != Zcad::eOk) return 0;
            // The id stays null when the key is there, whether from an earlier build or from the
            // conversion, and the whole block below is skipped.
            if (!moduleRoot->isKeyExist(kNodeKey_Trench_Root))
                trenchId = createNode(moduleRoot.object(), TqNt::kStyleTrench);
        }
        if (!trenchId.isNull()) {
            ZcDbObjectId tablesId;
            {
                ZcDbObjectPointer<TqDbTreeNode> trench(trenchId, ZcDb::kForWrite);
                if (trench.openStatus() != Zcad::eOk) return 0;
                tablesId = createNode(trench.object(), TqNt::kStyleTrenchTables);
            }
            {
                ZcDbObjectPointer<TqDbTreeNode> tables(tablesId, ZcDb::kForWrite);
                if (tables.openStatus() != Zcad::eOk) return 0;
                for (Kind type : kCreateTrenchKinds) createNode(tables.object(), type);
            }
            // A second loop, and not part of the one above, because the factories need the tables
            // node closed.
            for (Kind type : kCreateTrenchKinds)
                createDefaultTrenchTableStyle(type, kCreateStandard, database);
        }
    }
    bool hasSettings = false;
    ZcDbObjectId settingsId;
    {
        // The conversion put "Trench" first; "Network" leads the module root.
        ZcDbObjectPointer<TqDbTreeNode> moduleRoot(moduleRootId,
                                                   converted ? ZcDb::kForWrite : ZcDb::kForRead);
        if (moduleRoot.openStatus() != Zcad::eOk) return 0;
        // The conversion entered "Trench" before "Network" was made, giving the order Trench,
        // Network; the move turns it into Network, Trench.
        if (converted) moduleRoot->moveKey(kNodeKey_Network_Root, 0);
        settingsId = moduleRoot->at(kNodeKey_Network_Settings);
        hasSettings = !settingsId.isNull();
    }
    if (!hasSettings) {
        // The defaults are looked up in the tree before the root is opened
        // for write again.
        auto* made = new TqDbSettingsNetwork(database);
        made->createDefault(database);
        ZcDbObjectPointer<TqDbTreeNode> moduleRoot(moduleRootId, ZcDb::kForWrite);
        if (moduleRoot.openStatus() != Zcad::eOk) {
            // Not yet in the database, so it is still this function's to delete.
            delete made;
            return 0;
        }
        // createEnter takes over the object here and disposes of it if it is refused, so there is
        // nothing left to release.
        createEnter(moduleRoot.object(), kNodeKey_Network_Settings, made, database);
    } else {
        ZcDbObjectPointer<TqDbSettingsNetwork> stored(settingsId, ZcDb::kForWrite);
        // Stored settings are only upgraded, not replaced; if they do not open they stay as they
        // are and the result is still 1.
        if (stored.openStatus() == Zcad::eOk) stored->upgradeDefault(database);
    }
    return 1;
}

namespace {

int createNetworkBranch(const ZcDbObjectId& networkId) {
    // Carries the id out of the block so that "Network" is closed before the label root is opened.
    // The styles themselves are added later by createDatabase, once this function has released the
    // label root.
    ZcDbObjectId labelsId;
    {
        ZcDbObjectPointer<TqDbTreeNode> network(networkId, ZcDb::kForWrite);
        if (network.openStatus() != Zcad::eOk) return 0;
        labelsId = createNode(network.object(), TqNt::kStyleLabels);
    }
    ZcDbObjectPointer<TqDbTreeNode> labels(labelsId, ZcDb::kForWrite);
    if (labels.openStatus() != Zcad::eOk) return 0;
    for (Kind type : kCreateLabelKinds) createNode(labels.object(), type);
    return 1;
}

}  // namespace
