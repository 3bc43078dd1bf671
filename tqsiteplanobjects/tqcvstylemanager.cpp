/*
 * Builds and searches the site-plan branch of a drawing's style tree, where nodes and styles alike
 * are found by key. createDatabase makes the nodes from the top down, then the statement styles,
 * then the settings, since the later stages look up what the earlier ones left in the drawing.
 * Lookups by type climb the parents in kCivilNodes and come down through childOf, while styleType
 * goes the other way, from an object to its owner's key. The lookups open nodes for read on their
 * way, so a caller must not hold a node on that path open for write.
 */
#include "tqsiteplanobjects/tqcvstylemanager.h"

#include "tqsiteplanobjects/tqdbsettingscivil.h"
#include "tqsiteplanobjects/tqdbtabledatacivilcommonarchitectural.h"
#include "tqsiteplanobjects/tqdbtabledatacivilcommonlandscape.h"
#include "tqsiteplanobjects/tqdbtabledatacivilcommonpavement.h"
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrsexpression.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx/zrxabort.h"
#include "zrx/rx/zrxerrorstatus.h"

// The keys are filed with the drawing and are the means of finding a node again. With another text
// for "Civil", createDatabase would not find the branch of a saved drawing and would make a second
// one beside it.
const wchar_t* const TqCvStyleManager::kNodeKey_Civil_Root = L"Civil";
const wchar_t* const TqCvStyleManager::kNodeKey_Common_Root = L"Common_Root";
const wchar_t* const TqCvStyleManager::kNodeKey_Common_Object_Styles = L"Common_Object_Styles";
const wchar_t* const TqCvStyleManager::kNodeKey_Common_Label_Styles = L"Common_Label_Styles";
const wchar_t* const TqCvStyleManager::kNodeKey_Common_Table_Styles = L"Common_Table_Styles";
const wchar_t* const TqCvStyleManager::kNodeKey_Common_Table_Pavement = L"Common_Table_Pavement";
const wchar_t* const TqCvStyleManager::kNodeKey_Common_Table_Architectural =
    L"Common_Table_Architectural";
const wchar_t* const TqCvStyleManager::kNodeKey_Common_Table_Landscape = L"Common_Table_Landscape";
const wchar_t* const TqCvStyleManager::kNodeKey_Grading_Root = L"Grading_Root";
const wchar_t* const TqCvStyleManager::kNodeKey_Civil_Settings = L"Civil_Settings";

namespace {

using namespace TqCv;

constexpr const wchar_t* kStyleManagerSource = L"tqsiteplanobjects/tqcvstylemanager";
// How deep styleType follows owners that are not tree nodes.
constexpr int kOwnerDepthLimit = 16;

void styleFatal(int line, Zcad::ErrorStatus status) {
    zcrx_abort(L"!%s@%d: %s", kStyleManagerSource, line, zcadErrorStatusText(status));
}

// The key and the parent type of each node type, in the order styleType
// compares keys.
struct CivilNode {
    int type;
    const wchar_t* key;
    int parent;
};
// styleRoot follows the parent column upward; styleTypeOf takes the first row whose key matches,
// so the keys have to stay distinct. createDatabase makes no object, label or grading node, and
// styleRoot answers null while they are missing.
const CivilNode kCivilNodes[] = {
    {kStyleCivilRoot, TqCvStyleManager::kNodeKey_Civil_Root, kStyleNone},
    {kStyleCommonRoot, TqCvStyleManager::kNodeKey_Common_Root, kStyleCivilRoot},
    {kStyleCommonObject, TqCvStyleManager::kNodeKey_Common_Object_Styles, kStyleCommonRoot},
    {kStyleCommonLabel, TqCvStyleManager::kNodeKey_Common_Label_Styles, kStyleCommonRoot},
    {kStyleCommonTable, TqCvStyleManager::kNodeKey_Common_Table_Styles, kStyleCommonRoot},
    {kStyleTablePavement, TqCvStyleManager::kNodeKey_Common_Table_Pavement, kStyleCommonTable},
    {kStyleTableArchitectural, TqCvStyleManager::kNodeKey_Common_Table_Architectural,
     kStyleCommonTable},
    {kStyleTableLandscape, TqCvStyleManager::kNodeKey_Common_Table_Landscape, kStyleCommonTable},
    {kStyleGradingRoot, TqCvStyleManager::kNodeKey_Grading_Root, kStyleCivilRoot},
};

const CivilNode* civilNode(int type) {
    for (const CivilNode& node : kCivilNodes)
        if (node.type == type) return &node;
    return nullptr;
}

const wchar_t* statementCaption(int type) {
    switch (type) {
        case kStyleTablePavement:
            return kCaptionPavement;
        case kStyleTableArchitectural:
            return kCaptionArchitectural;
        case kStyleTableLandscape:
            return kCaptionLandscape;
        default:
            return nullptr;
    }
}

// The child under key of a node, the node opened for read; null when the
// node is null or has no such child. A node that exists but does not open is
// fatal when `fatalLine` is given, else null.
ZcDbObjectId childOf(const ZcDbObjectId& nodeId, const wchar_t* key, int fatalLine = 0) {
    if (nodeId.isNull()) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) {
        if (fatalLine) styleFatal(fatalLine, node.openStatus());
        return ZcDbObjectId::kNull;
    }
    return node->at(CString(key));
}

// Makes a settings object with its defaults and adds it to the drawing.
ZcDbObjectId addDefaultSettings(ZcDbDatabase* database) {
    auto* settings = new TqDbSettingsCivil(database);
    settings->createDefault(database);
    ZcDbObjectId id;
    // Once added, the object belongs to the drawing and is closed, not deleted. When the add fails
    // it still belongs to this function, which has to delete it.
    if (database->addZcDbObject(id, settings) != Zcad::eOk) {
        delete settings;
        return ZcDbObjectId::kNull;
    }
    settings->close();
    return id;
}

}  // namespace

TqCvStyleManager& TqCvStyleManager::instance() {
    static TqCvStyleManager manager;
    return manager;
}

TqCvStyleManager::~TqCvStyleManager() = default;

int TqCvStyleManager::createDatabase(ZcDbDatabase* database) const {
    if (!database) return 0;
    ZcDbObjectId civilId;
    {
        ZcDbObjectPointer<TqDbTreeNode> styles(tqstGetStylesRoot(database), ZcDb::kForWrite);
        if (styles.openStatus() != Zcad::eOk) return 0;
        if (styles->at(CString(kNodeKey_Civil_Root), civilId)) {
            // The repair may make settings, whose defaults look up the standard styles from the
            // style root down. The root is closed first, since a node held open for write cannot
            // be opened for read.
            styles.close();
            return fixDatabaseOldStyles(database, civilId);
        }
        civilId = styles->create(kNodeKey_Civil_Root, kCaptionCivil, 0, false, -1);
    }
    ZcDbObjectId commonId;
    {
        ZcDbObjectPointer<TqDbTreeNode> civil(civilId, ZcDb::kForWrite);
        if (civil.openStatus() != Zcad::eOk) styleFatal(__LINE__, civil.openStatus());
        commonId = civil->create(kNodeKey_Common_Root, kCaptionCommon, 0, false, -1);
    }
    ZcDbObjectId tablesId;
    {
        ZcDbObjectPointer<TqDbTreeNode> common(commonId, ZcDb::kForWrite);
        if (common.openStatus() != Zcad::eOk) styleFatal(__LINE__, common.openStatus());
        tablesId = common->create(kNodeKey_Common_Table_Styles, kCaptionTables, 0, false, -1);
    }
    {
        ZcDbObjectPointer<TqDbTreeNode> tables(tablesId, ZcDb::kForWrite);
        if (tables.openStatus() != Zcad::eOk) return 0;
        tables->create(kNodeKey_Common_Table_Pavement, kCaptionPavement, 0, true, -1);
        tables->create(kNodeKey_Common_Table_Architectural, kCaptionArchitectural, 0, true, -1);
        tables->create(kNodeKey_Common_Table_Landscape, kCaptionLandscape, 0, true, -1);
    }
    // styleRoot opens the tables node for read and treats a failure there as fatal, so this loop
    // has to stand after the block that holds that node for write.
    for (int type : {kStyleTablePavement, kStyleTableArchitectural, kStyleTableLandscape})
        createDefaultCivilTableStyle(type, kStandardStyleName, database);
    {
        // Opening for read lets addDefaultSettings walk through this same node when the drawing is
        // the working one. Held for write, the node would not open for that walk, rootCommon would
        // answer null and the settings would record null style ids. Hence the raise to write comes
        // only afterwards.
        ZcDbObjectPointer<TqDbTreeNode> civil(root(database), ZcDb::kForRead);
        if (civil.openStatus() != Zcad::eOk) styleFatal(__LINE__, civil.openStatus());
        ZcDbObjectId settingsId;
        if (!civil->at(CString(kNodeKey_Civil_Settings), settingsId)) {
            const ZcDbObjectId made = addDefaultSettings(database);
            if (!made.isNull() && civil->upgradeOpen() == Zcad::eOk)
                civil->setAt(kNodeKey_Civil_Settings, made, true);
        } else {
            ZcDbObjectPointer<TqDbSettingsCivil> settings(settingsId, ZcDb::kForWrite);
            if (settings.openStatus() == Zcad::eOk) settings->upgradeDefault(database);
        }
    }
    ZcDbObjectPointer<TqDbTreeNode> civil(civilId, ZcDb::kForWrite);
    if (civil.openStatus() != Zcad::eOk) styleFatal(__LINE__, civil.openStatus());
    civil->setData(kCurrentStyleVersion);
    return 1;
}

// Brings an existing branch up to date by its settings and version alone; its other nodes and its
// styles stay as they are, so edits made to them are kept.
int TqCvStyleManager::fixDatabaseOldStyles(ZcDbDatabase* database,
                                           const ZcDbObjectId& civilRootId) const {
    ZcDbObjectId settingsId;
    {
        ZcDbObjectPointer<TqDbTreeNode> civil(civilRootId, ZcDb::kForRead);
        if (civil.openStatus() != Zcad::eOk) return 0;
        civil->at(CString(kNodeKey_Civil_Settings), settingsId);
    }
    if (settingsId.isNull()) {
        const ZcDbObjectId made = addDefaultSettings(database);
        ZcDbObjectPointer<TqDbTreeNode> civil(civilRootId, ZcDb::kForWrite);
        if (!made.isNull() && civil.openStatus() == Zcad::eOk)
            civil->setAt(kNodeKey_Civil_Settings, made, true);
    } else {
        ZcDbObjectPointer<TqDbSettingsCivil> settings(settingsId, ZcDb::kForWrite);
        if (settings.openStatus() == Zcad::eOk) settings->upgradeDefault(database);
    }
    ZcDbObjectPointer<TqDbTreeNode> civil(civilRootId, ZcDb::kForWrite);
    if (civil.openStatus() != Zcad::eOk) styleFatal(__LINE__, civil.openStatus());
    if (civil->data() != kCurrentStyleVersion) civil->setData(kCurrentStyleVersion);
    return 1;
}

// root, rootCommon and settings give childOf no fatal line, so a node that does not open counts as
// missing. The null passes on through childOf, and each of them answers null for a drawing without
// the branch.
ZcDbObjectId TqCvStyleManager::root(ZcDbDatabase* database) const {
    if (!database) return ZcDbObjectId::kNull;
    return childOf(tqstGetStylesRoot(database), kNodeKey_Civil_Root);
}

ZcDbObjectId TqCvStyleManager::rootCommon(ZcDbDatabase* database) const {
    return childOf(root(database), kNodeKey_Common_Root);
}

ZcDbObjectId TqCvStyleManager::settings(ZcDbDatabase* database) const {
    return childOf(root(database), kNodeKey_Civil_Settings);
}

// Climbs by the parent types, then steps down key by key. kStyleTablePavement asks for
// kStyleCommonTable, which asks for kStyleCommonRoot; the way back takes "Common_Table_Styles" and
// then "Common_Table_Pavement". The two roots are answered first to end the climb, as the "Civil"
// row names no real parent.
ZcDbObjectId TqCvStyleManager::styleRoot(int type, ZcDbDatabase* database) const {
    if (type == kStyleCivilRoot) return root(database);
    if (type == kStyleCommonRoot) return rootCommon(database);
    const CivilNode* node = civilNode(type);
    if (!node) return ZcDbObjectId::kNull;
    return childOf(styleRoot(node->parent, database), node->key, __LINE__);
}

ZcDbObjectId TqCvStyleManager::styleStandard(int type, ZcDbDatabase* database) const {
    return styleByName(type, kStandardStyleName, database);
}

// Styles lie under their node with the name as key, as createDefaultCivilTableStyle sets them, so
// the lookup is the same as for a node. An unknown name gives null; a type node that exists but
// does not open is fatal.
ZcDbObjectId TqCvStyleManager::styleByName(int type, const CString& name,
                                           ZcDbDatabase* database) const {
    // A type whose node is missing (not made by this module) has no style.
    return childOf(styleRoot(type, database), name.GetString(), __LINE__);
}

ZcDbObjectId TqCvStyleManager::styleExpressionStorage(int type, ZcDbDatabase* database) const {
    const ZcDbObjectId nodeId = styleRoot(type, database);
    if (nodeId.isNull()) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) styleFatal(__LINE__, node.openStatus());
    return node->expressionStorageId();
}

ZcDbObjectId TqCvStyleManager::styleDefault(int type, ZcDbDatabase* database) const {
    if (type < kStyleTablePavement || type > kStyleTableLandscape) return ZcDbObjectId::kNull;
    const ZcDbObjectId settingsId = settings(database);
    ZcDbObjectPointer<TqDbSettingsCivil> civil(settingsId, ZcDb::kForRead);
    // Missing settings end here too, since a null id does not open. A statement type may be asked
    // for only after createDatabase has put settings in the drawing; other types have returned
    // null before this.
    if (civil.openStatus() != Zcad::eOk) styleFatal(__LINE__, civil.openStatus());
    return civil->styleId(static_cast<TqCv::StyleType>(type));
}

TqCv::StyleType TqCvStyleManager::styleType(const ZcDbObjectId& id) const {
    return styleTypeOf(id, 0);
}

// A style or an expression storage takes its type from the tree node that owns it, a tree node
// from its own key. An object that does not open has no type, whereas an owner that does not open
// is fatal.
TqCv::StyleType TqCvStyleManager::styleTypeOf(const ZcDbObjectId& id, int depth) const {
    // Depths 0 to 16 look at an object, 17 in all, and depth 17 gives up, so a ring of owners
    // cannot recurse for ever.
    if (depth > kOwnerDepthLimit) return kStyleNone;
    ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
    if (object.openStatus() != Zcad::eOk) return kStyleNone;
    const ZcDbObject* o = object.object();
    if (o->isKindOf(TqDbLabelStyle::desc()) || o->isKindOf(TqDbTableStyle::desc()) ||
        o->isKindOf(TqDbExpressionStorage::desc())) {
        const ZcDbObjectId ownerId = o->ownerId();
        if (ownerId.isNull()) return kStyleNone;
        ZcDbObjectPointer<ZcDbObject> owner(ownerId, ZcDb::kForRead);
        if (owner.openStatus() != Zcad::eOk) styleFatal(__LINE__, owner.openStatus());
        // The key is read only when the owner is exactly a tree node. Otherwise the owner is
        // examined in its turn: a storage owned by a table style under "Common_Table_Landscape"
        // meets the style at depth 0 and the node at depth 1, and answers kStyleTableLandscape.
        if (owner->isA() != TqDbTreeNode::desc()) {
            owner.close();
            return styleTypeOf(ownerId, depth + 1);
        }
        // Only the three statement nodes give a style its type. A label style under
        // "Common_Label_Styles" answers kStyleNone, though the node itself answers
        // kStyleCommonLabel. civilNode cannot be null here, as all three types have rows.
        const CString key = static_cast<const TqDbTreeNode*>(owner.object())->key();
        for (int type : {kStyleTablePavement, kStyleTableArchitectural, kStyleTableLandscape})
            if (key == civilNode(type)->key) return static_cast<TqCv::StyleType>(type);
        return kStyleNone;
    }
    if (o->isA() == TqDbTreeNode::desc()) {
        const CString key = static_cast<const TqDbTreeNode*>(o)->key();
        for (const CivilNode& node : kCivilNodes)
            if (key == node.key) return static_cast<TqCv::StyleType>(node.type);
    }
    return kStyleNone;
}

CString TqCvStyleManager::styleTypeString(int type) const {
    if (const wchar_t* caption = statementCaption(type))
        return CString(L"Стиль общей ведомости генплана - ") + caption;
    return L"Неизвестный стиль";
}

CString TqCvStyleManager::styleHelpTheme(int) const {
    return L".htm";
}

ZcDbObjectId TqCvStyleManager::createDefault(int type, const CString& name,
                                             ZcDbDatabase* database) const {
    if (!statementCaption(type)) return ZcDbObjectId::kNull;
    return createDefaultCivilTableStyle(type, name, database);
}

TqDbTableStyle* TqCvStyleManager::createDefaultTableStyle(int type, const CString& name) const {
    TqDbTableStyle* style = nullptr;
    switch (type) {
        case kStyleTablePavement:
            style = createDefaultTableStylePavement(name);
            break;
        case kStyleTableArchitectural:
            style = createDefaultTableStyleArchitectural(name);
            break;
        case kStyleTableLandscape:
            style = createDefaultTableStyleLandscape(name);
            break;
        default:
            return nullptr;
    }
    style->setTypeString(styleTypeString(type));
    style->updateCreated(true);
    return style;
}

TqDbLabelStyle* TqCvStyleManager::createDefaultLabelStyle(int, const CString&) const {
    return nullptr;
}

// The answer is the id of a new style only: a name already taken gives null just as a failure
// does. A null database finds no node and leaves by the first return.
ZcDbObjectId TqCvStyleManager::createDefaultCivilTableStyle(int type, const CString& name,
                                                            ZcDbDatabase* database) const {
    ZcDbObjectId made;
    ZcDbObjectPointer<TqDbTreeNode> node(styleRoot(type, database), ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk) return made;
    if (!node->isKeyExist(name)) {
        if (TqDbTableStyle* style = createDefaultTableStyle(type, name)) {
            if (database->addZcDbObject(made, style) == Zcad::eOk) {
                style->close();
                node->setAt(name, made, true);
            } else {
                delete style;
                made = ZcDbObjectId::kNull;
            }
        }
    }
    // Both steps run even when the style was there already, which gives a storage to a node that
    // had none. The storage comes first, since the expression step opens it by the id set on the
    // node.
    createDefaultExpressStorage(node.object(), database);
    createDefaultExpressStorageExpression(type, node.object(), database);
    return made;
}

// Makes no style, only the node's expression storage, so null is the answer on success as well.
ZcDbObjectId TqCvStyleManager::createDefaultCivilLabelStyle(int type, const CString&,
                                                            ZcDbDatabase* database) const {
    ZcDbObjectPointer<TqDbTreeNode> node(styleRoot(type, database), ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    createDefaultExpressStorage(node.object(), database);
    return ZcDbObjectId::kNull;
}

// Each statement's columns; the name after them, since the style's reset
// to its defaults comes first.
TqDbTableStyle* TqCvStyleManager::createDefaultTableStylePavement(const CString& name) const {
    auto* style = new TqDbTableStyle();
    TqDbTableDataCivilCommonPavement::makeDefaultTableStyle(style);
    style->setName(name);
    return style;
}

TqDbTableStyle* TqCvStyleManager::createDefaultTableStyleArchitectural(const CString& name) const {
    auto* style = new TqDbTableStyle();
    TqDbTableDataCivilCommonArchitectural::makeDefaultTableStyle(style);
    style->setName(name);
    return style;
}

TqDbTableStyle* TqCvStyleManager::createDefaultTableStyleLandscape(const CString& name) const {
    auto* style = new TqDbTableStyle();
    TqDbTableDataCivilCommonLandscape::makeDefaultTableStyle(style);
    style->setName(name);
    return style;
}

TqDbLabelStyle* TqCvStyleManager::createDefaultLabelStyleNone(const CString& name) const {
    auto* style = new TqDbLabelStyle();
    style->setName(name);
    return style;
}

void TqCvStyleManager::createDefaultExpressStorage(TqDbTreeNode* node,
                                                   ZcDbDatabase* database) const {
    if (!node || !node->expressionStorageId().isNull()) return;
    auto* storage = new TqDbExpressionStorage();
    // The storage is not entered under a key as styles are; its owner id is the link by which
    // styleTypeOf reaches the node and tells its type.
    storage->setOwnerId(node->objectId());
    ZcDbObjectId id;
    if (database->addZcDbObject(id, storage) != Zcad::eOk) {
        delete storage;
        return;
    }
    storage->updateCreated(true);
    storage->close();
    // Set only after the add succeeded, so a failed attempt leaves the node's id null and a later
    // call tries again.
    node->setExpressionStorageId(id);
}

void TqCvStyleManager::createDefaultExpressStorageExpression(int type, TqDbTreeNode* node,
                                                             ZcDbDatabase*) const {
    if (!node) return;
    ZcDbObjectPointer<TqDbExpressionStorage> storage(node->expressionStorageId(), ZcDb::kForWrite);
    // Only the pavement statement gets an expression. A node without a storage also ends here, as
    // its null id does not open.
    if (storage.openStatus() != Zcad::eOk || type != kStyleTablePavement) return;
    // append answers null when the storage holds the expression already.
    if (TqRsExpression* volume = storage->append(kExpressionVolume)) {
        // The leading CString makes + join text. The feature name in braces is multiplied by 1.0,
        // so an area of 250 gives a volume of 250.
        volume->setExpression(CString(L"{") + kFeaturePavementArea + L"} * 1.0");
        volume->setType(TqSt::kValueVolume);
    }
}
