/*
 * Finds the module's nodes, styles and settings in the drawing's style tree and works out which
 * kind a given object belongs to. One table, kStyleKinds, describes the branch: going down,
 * styleRoot follows the parent column to the module root and then looks up a key at each level.
 * Going up, styleType starts at a style and climbs its owners until a tree node's key names the
 * kind. The texts, help topics, keys and captions come from the same table. Lookups give a null id
 * when a step is missing, so a caller has to test the result.
 */
#include "tqnetworkobjects/tqntstylemanager.h"

#include <cwchar>

#include "tqnetworkobjects/tqdbnettrenchtablestyle.h"
#include "tqnetworkobjects/tqdbsettingsnetwork.h"
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed.h"

namespace {

using Kind = TqNt::StyleType;
using M = TqNtStyleManager;

// A kind: its node's key and caption, whether its children stay sorted, the
// kind of its parent node, its type text and help topic (null for none).
struct StyleKindRow {
    Kind type;
    const wchar_t* key;
    const wchar_t* caption;
    bool sorted;
    // styleRoot climbs by this field, so the chain of each row has to reach the module root, the
    // network or the trench; a loop among the parents would recurse without end.
    Kind parent;
    const wchar_t* typeText;
    const wchar_t* helpTopic;
};

// Zero is no StyleType enumerator, so it also serves as the answer for an object whose kind is not
// recognised.
constexpr Kind kNoParent = static_cast<Kind>(0);
constexpr const wchar_t* kLabelTopic = L"cug_labels24.htm";

// Keys should differ from row to row: styleKindOfKey takes the first match, so of two rows with
// one key the later would never be found. A null caption, as for kStyleNetworkObject, is turned
// into an empty string by styleNodeCaption.
const StyleKindRow kStyleKinds[] = {
    {TqNt::kStyleRoot, M::kNodeKey_Module_Root, L"СЕТИ", false, kNoParent, nullptr, nullptr},
    {TqNt::kStyleNetwork, M::kNodeKey_Network_Root, L"Сеть", false, TqNt::kStyleRoot, nullptr,
     nullptr},
    {TqNt::kStyleNetworkObject, M::kNodeKey_Network_Object_Styles, nullptr, false,
     TqNt::kStyleNetwork, nullptr, nullptr},
    {TqNt::kStyleLabels, M::kNodeKey_Network_Label_Styles, L"Стили подписей", false,
     TqNt::kStyleNetwork, nullptr, nullptr},
    {TqNt::kStyleLabelVertex, M::kNodeKey_Network_Label_Vertex, L"Вершина", true,
     TqNt::kStyleLabels, L"Стиль подписей сети - Вершина", kLabelTopic},
    {TqNt::kStyleLabelSegment, M::kNodeKey_Network_Label_Segment, L"Участок", true,
     TqNt::kStyleLabels, L"Стиль подписей сети - Участок", kLabelTopic},
    {TqNt::kStyleLabelPointOn, M::kNodeKey_Network_Label_Point_On, L"Точка на сети", true,
     TqNt::kStyleLabels, L"Стиль подписей сети - Точка на сети", kLabelTopic},
    {TqNt::kStyleLabelCase, M::kNodeKey_Network_Label_Case, L"Футляр", true, TqNt::kStyleLabels,
     L"Стиль подписей сети - Футляр", kLabelTopic},
    {TqNt::kStyleLabelIntersection, M::kNodeKey_Network_Label_Intersection, L"Пересечка", true,
     TqNt::kStyleLabels, L"Стиль подписей сети - Пересечка", kLabelTopic},
    {TqNt::kStyleTables, M::kNodeKey_Network_Table_Styles, L"Стили ведомостей", false,
     TqNt::kStyleNetwork, nullptr, nullptr},
    {TqNt::kStyleTableEntity, M::kNodeKey_Network_Table_Entity, L"Элементы сети", true,
     TqNt::kStyleTables, L"Стиль таблицы сетей - Элементы сети", L"ved_netw.htm"},
    {TqNt::kStyleTableWell, M::kNodeKey_Network_Table_Well, L"Колодцы", true, TqNt::kStyleTables,
     L"Стиль таблицы сетей - Таблица колодцев", L"vedkol.htm"},
    {TqNt::kStyleTrench, M::kNodeKey_Trench_Root, L"Траншея", false, TqNt::kStyleRoot, nullptr,
     nullptr},
    {TqNt::kStyleTrenchTables, M::kNodeKey_Trench_Table_Styles, L"Стили таблиц", false,
     TqNt::kStyleTrench, nullptr, nullptr},
    {TqNt::kStyleTrenchTableSegment, M::kNodeKey_Trench_Table_Segment, L"Участок", true,
     TqNt::kStyleTrenchTables, L"Стиль таблицы траншеи - Участок", L".htm"},
    {TqNt::kStyleTrenchTablePit, M::kNodeKey_Trench_Table_Ditch, L"Котлован", true,
     TqNt::kStyleTrenchTables, L"Стиль таблицы траншеи - Котлован", L".htm"},
    {TqNt::kStyleTrenchTableSummary, M::kNodeKey_Trench_Table_Summary, L"Сводная", true,
     TqNt::kStyleTrenchTables, L"Стиль таблицы траншеи - Сводная", L".htm"},
};

// A kind without a row gives null, which callers have to test before using the row.
const StyleKindRow* styleKindRow(Kind type) {
    for (const StyleKindRow& row : kStyleKinds)
        if (row.type == type) return &row;
    return nullptr;
}

// The kinds a style's or storage's owner node is recognised by.
constexpr Kind kStyleCollectionKinds[] = {TqNt::kStyleLabelVertex,       TqNt::kStyleLabelSegment,
                                          TqNt::kStyleLabelPointOn,      TqNt::kStyleLabelCase,
                                          TqNt::kStyleLabelIntersection, TqNt::kStyleTableEntity,
                                          TqNt::kStyleTableWell};

// A chain of owners longer than this is damage, not the branch.
constexpr int kStyleOwnerDepthLimit = 64;

// The message goes to the command line and does not stop the work; the caller still returns its
// own empty answer.
void styleSayUnopened(const wchar_t* what, Zcad::ErrorStatus es) {
    zcutPrintf(L"\nTqNetworkObjects: %s cannot be opened (%s)\n", what, zcadErrorStatusText(es));
}

// The child under the key of the node; null when the node is missing or
// does not open (the latter said on the command line).
ZcDbObjectId styleChildOf(const ZcDbObjectId& nodeId, const CString& key) {
    // A null parent passes through quietly as a null child. This lets styleRoot and the other
    // lookups be nested without a test at each level, and a drawing without the branch prints no
    // message.
    if (nodeId.isNull()) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) {
        styleSayUnopened(L"a node of the style tree", node.openStatus());
        return ZcDbObjectId::kNull;
    }
    return node->at(key);
}

// Compares the name of the object's own class, so a class derived from the named one does not
// match, unlike with cast.
bool styleExactClass(const ZcDbObject* object, const wchar_t* name) {
    return object && object->isA() && object->isA()->name() &&
           std::wcscmp(object->isA()->name(), name) == 0;
}

// With collectionsOnly set, only the label and network table collections count, as suits the owner
// of a style. Otherwise any row may match, including group nodes such as the module root.
Kind styleKindOfKey(const CString& key, bool collectionsOnly) {
    if (collectionsOnly) {
        for (Kind type : kStyleCollectionKinds)
            if (key == styleKindRow(type)->key) return type;
        return kNoParent;
    }
    for (const StyleKindRow& row : kStyleKinds)
        if (key == row.key) return row.type;
    return kNoParent;
}

// A trench table style tells its kind itself, a tree node by its key, and other styles and
// expression storages by their owner. An owner that is not a tree node is examined in turn: a
// label style held by another label style under the vertex node is passed at depth 0, its holder
// at depth 1, and the node's key then gives 31.
Kind styleTypeOf(const ZcDbObjectId& id, int depth) {
    // Depths 0 to 64 are examined and 65 ends the climb, so a ring of owners cannot recurse
    // forever.
    if (depth > kStyleOwnerDepthLimit) return kNoParent;
    ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
    if (object.openStatus() != Zcad::eOk) return kNoParent;
    const ZcDbObject* o = object.object();
    // This test must come before the TqDbTableStyle cast below. The trench style is registered as
    // a child of that class, so it would otherwise be judged by its owner, and the collection
    // kinds include no trench table.
    if (styleExactClass(o, L"TqDbNetTrenchTableStyle")) {
        switch (static_cast<const TqDbNetTrenchTableStyle*>(o)->tableType()) {
            case TqDbNetTrenchTableStyle::kTableTrenchSegment:
                return TqNt::kStyleTrenchTableSegment;
            case TqDbNetTrenchTableStyle::kTableTrenchDitch:
                return TqNt::kStyleTrenchTablePit;
            case TqDbNetTrenchTableStyle::kTableTrenchSummary:
                return TqNt::kStyleTrenchTableSummary;
            default:
                return kNoParent;
        }
    }
    // The three classes are handled alike because their kind depends on where they are stored, not
    // on anything they hold.
    if (TqDbLabelStyle::cast(o) || TqDbExpressionStorage::cast(o) || TqDbTableStyle::cast(o)) {
        // The owner id is copied out now because o must not be used once the object is closed.
        const ZcDbObjectId ownerId = o->ownerId();
        if (ownerId.isNull()) return kNoParent;
        object.close();
        ZcDbObjectPointer<ZcDbObject> owner(ownerId, ZcDb::kForRead);
        if (owner.openStatus() != Zcad::eOk) {
            styleSayUnopened(L"the owner of a style", owner.openStatus());
            return kNoParent;
        }
        // A plain tree node ends the climb whether or not its key is known: an owner with a key
        // outside the collections gives 0 and its own owners are not tried.
        if (owner->isA() == TqDbTreeNode::desc())
            return styleKindOfKey(static_cast<TqDbTreeNode*>(owner.object())->key(), true);
        // Closed before the recursive call opens it again, so only one object of the chain is open
        // at a time.
        owner.close();
        return styleTypeOf(ownerId, depth + 1);
    }
    // An id that is itself a tree node is matched against the whole table, so group and trench
    // nodes are recognised here too.
    if (o->isA() == TqDbTreeNode::desc())
        return styleKindOfKey(static_cast<const TqDbTreeNode*>(o)->key(), false);
    return kNoParent;
}

}  // namespace

// The null database is caught here; the lookups below all reach the tree through this method and
// need no test of their own.
ZcDbObjectId TqNtStyleManager::root(ZcDbDatabase* database) {
    if (!database) return ZcDbObjectId::kNull;
    return styleChildOf(tqstGetStylesRoot(database), kNodeKey_Module_Root);
}

ZcDbObjectId TqNtStyleManager::rootNetwork(ZcDbDatabase* database) {
    return styleChildOf(root(database), kNodeKey_Network_Root);
}

ZcDbObjectId TqNtStyleManager::trenchRoot(ZcDbDatabase* database) {
    return styleChildOf(root(database), kNodeKey_Trench_Root);
}

// The settings hang directly under the module root, beside the network and trench branches. They
// have no row in kStyleKinds, so styleRoot cannot reach them.
ZcDbObjectId TqNtStyleManager::settings(ZcDbDatabase* database) {
    return styleChildOf(root(database), kNodeKey_Network_Settings);
}

// For the vertex labels (31) the parents are 30 and then 10, which rootNetwork answers; the label
// node is then looked up under the network node and the vertex node under that. The three kinds
// tested first end the recursion, so the root's row with its parent of 0 is never followed.
ZcDbObjectId TqNtStyleManager::styleRoot(Kind type, ZcDbDatabase* database) {
    if (type == TqNt::kStyleRoot) return root(database);
    if (type == TqNt::kStyleNetwork) return rootNetwork(database);
    if (type == TqNt::kStyleTrench) return trenchRoot(database);
    const StyleKindRow* row = styleKindRow(type);
    if (!row) return ZcDbObjectId::kNull;
    return styleChildOf(styleRoot(row->parent, database), row->key);
}

ZcDbObjectId TqNtStyleManager::styleStandard(Kind type, ZcDbDatabase* database) {
    // The text is the key of the standard style in the drawing, not just a caption, so it has to
    // match the stored key exactly; styleByName relies on the same text.
    return styleChildOf(styleRoot(type, database), L"Стандартный");
}

// The default is the style recorded in the network settings. There is no fallback to the standard
// style here, so a drawing without settings gives the null id.
ZcDbObjectId TqNtStyleManager::styleDefault(Kind type, ZcDbDatabase* database) {
    const ZcDbObjectId id = settings(database);
    if (id.isNull()) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<TqDbSettingsNetwork> stored(id, ZcDb::kForRead);
    if (stored.openStatus() != Zcad::eOk) {
        styleSayUnopened(L"the network settings", stored.openStatus());
        return ZcDbObjectId::kNull;
    }
    return stored->styleId(type);
}

// An unknown name falls back to the standard style of the same kind, so the result may be a style
// other than the one asked for. It is null only when that lookup fails too.
ZcDbObjectId TqNtStyleManager::styleByName(Kind type, const CString& name, ZcDbDatabase* database) {
    const ZcDbObjectId nodeId = styleRoot(type, database);
    const ZcDbObjectId named = styleChildOf(nodeId, name);
    return named.isNull() ? styleChildOf(nodeId, L"Стандартный") : named;
}

// The storage is an id the node itself keeps, not a child under a key, so the node is opened here
// instead of going through styleChildOf.
ZcDbObjectId TqNtStyleManager::styleExpressionStorage(Kind type, ZcDbDatabase* database) {
    const ZcDbObjectId nodeId = styleRoot(type, database);
    if (nodeId.isNull()) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) {
        styleSayUnopened(L"a node of the style tree", node.openStatus());
        return ZcDbObjectId::kNull;
    }
    return node->expressionStorageId();
}

// The climb starts at depth 0. An object that does not open or is not recognised gives 0, which
// callers must expect although StyleType has no such enumerator.
TqNt::StyleType TqNtStyleManager::styleType(const ZcDbObjectId& id) {
    return styleTypeOf(id, 0);
}

// An unknown kind and a group node without a type text get the same fallback: 50 gives the text
// for an unknown style, while 52 gives its own.
CString TqNtStyleManager::styleTypeString(Kind type) {
    const StyleKindRow* row = styleKindRow(type);
    return row && row->typeText ? CString(row->typeText) : CString(L"Неизвестный стиль");
}

// Kinds without a topic give an empty string, never a null pointer, as do the key and caption
// queries below.
CString TqNtStyleManager::styleHelpTheme(Kind type) {
    const StyleKindRow* row = styleKindRow(type);
    return row && row->helpTopic ? CString(row->helpTopic) : CString();
}

CString TqNtStyleManager::styleNodeKey(Kind type) {
    const StyleKindRow* row = styleKindRow(type);
    return row ? CString(row->key) : CString();
}

CString TqNtStyleManager::styleNodeCaption(Kind type) {
    const StyleKindRow* row = styleKindRow(type);
    return row && row->caption ? CString(row->caption) : CString();
}
