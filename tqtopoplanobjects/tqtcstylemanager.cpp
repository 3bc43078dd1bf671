/*
 * Looks up style objects in two branches of a drawing's style tree. A constant table ties a
 * numeric type to its node key, parent type, caption and texts; styleRoot follows the parent types
 * up to a branch root and opens the nodes on the way back down, and the lookups by name run inside
 * the node it finds. styleType goes the other way, from an object to a type, by its class or by
 * the key of the node that owns it. Nothing is cached, so an answer reflects the drawing at the
 * time of the call.
 */
#include "tqtopoplanobjects/tqtcstylemanager.h"

#include "internal/tqtcstyletree.h"
#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbmarkerstyle.h"
#include "tqstyles/tqdbquantitydatagroup.h"
#include "tqstyles/tqdbquantitydataregistry.h"
#include "tqstyles/tqdbsemanticpropertygroup.h"
#include "tqstyles/tqdbtabledatasource.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "tqtopoplanobjects/tqdbsettingsgeneral.h"
#include "tqtopoplanobjects/tqdbsettingstopoplan.h"
#include "tqtopoplanobjects/tqdbslope2dstyle.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx/zrxabort.h"

namespace tqtcstyles {

namespace {

using M = TqTcStyleManager;

// Goes into the text of styleTreeFatal, which the building code calls too, so a line number from
// there is also reported under this path.
constexpr const wchar_t* kStyleTreeSource = L"tqtopoplanobjects/tqtcstylemanager";
constexpr const wchar_t* kLabelHelp = L"cug_labels24.htm";
constexpr const wchar_t* kTableHelp = L"tab_styles.htm";
constexpr const wchar_t* kComplexHelp = L"univers_ved.htm";

// In the order of the tree: a new branch gets its children in this order.
constexpr StyleRow kStyleRows[] = {
    {20, M::kNodeKey_General_Object_Styles, L"Мультицелевые стили", 10, false, 389, nullptr,
     nullptr},
    {21, M::kNodeKey_General_Object_Marker, L"Стили маркера", 20, true, 394,
     L"Мультицелевой стиль - Маркер", L"marker_styles.htm"},
    {30, M::kNodeKey_General_Label_Styles, L"Стили общих подписей", 10, false, 400, nullptr,
     nullptr},
    {31, M::kNodeKey_General_Label_Note, L"Заметка", 30, true, 405,
     L"Стиль общей подписи - Заметка", kLabelHelp},
    {32, M::kNodeKey_General_Label_Two_Points, L"Две точки", 30, true, 410,
     L"Стиль общей подписи - Две точки", kLabelHelp},
    {33, M::kNodeKey_General_Label_Tangent, L"Прямая", 30, true, 415,
     L"Стиль общей подписи - Прямая", kLabelHelp},
    {34, M::kNodeKey_General_Label_Curve, L"Кривая", 30, true, 420, L"Стиль общей подписи - Кривая",
     kLabelHelp},
    {35, M::kNodeKey_General_Label_SO, L"Пикет - Смещение", 30, true, 425,
     L"Стиль общей подписи - Пикет - Смещение", kLabelHelp},
    {36, M::kNodeKey_General_Label_Point_On, L"Точка на объекте", 30, true, 430,
     L"Стиль общей подписи - Точка на объекте", kLabelHelp},
    {40, M::kNodeKey_General_Table_Styles, L"Стили общих ведомостей", 10, false, 436, nullptr,
     nullptr},
    {41, M::kNodeKey_General_Table_Entity_Point, L"Точечные объекты", 40, true, 456,
     L"Стиль общей ведомости - Точечные объекты", kTableHelp},
    {42, M::kNodeKey_General_Table_Entity_Line, L"Линейные объекты", 40, true, 461,
     L"Стиль общей ведомости - Линейные объекты", kTableHelp},
    {43, M::kNodeKey_General_Table_Entity_Area, L"Площадные объекты", 40, true, 466,
     L"Стиль общей ведомости - Площадные объекты", kTableHelp},
    {44, M::kNodeKey_General_Table_Entity_Summary, L"Объекты чертежа", 40, true, 471,
     L"Стиль общей ведомости - Объекты чертежа", kTableHelp},
    {45, M::kNodeKey_General_Table_Layer_Summary, L"Суммарная по слоям", 40, true, 476,
     L"Стиль общей ведомости - Суммарная по слоям", kTableHelp},
    {46, M::kNodeKey_General_Table_Segment, L"Сегменты объекта", 40, true, 481,
     L"Стиль общей ведомости - Сегменты объекта", kTableHelp},
    {47, M::kNodeKey_General_Table_Point_On, L"Точки на объекте", 40, true, 486,
     L"Стиль общей ведомости - Точки на объекте", kTableHelp},
    {48, M::kNodeKey_General_Table_Intersection, nullptr, 40, false, 491,
     L"Стиль общей ведомости - Пересечения с объектом", kTableHelp},
    {73, M::kNodeKey_General_Table_QTO_Summary, L"Суммарная по материалам", 40, true, 496,
     L"Стиль общей ведомости - Суммарная по материалам", L"mat_ved_sum.htm"},
    {74, M::kNodeKey_General_Table_QTO_Detailed, L"Детальная по объектам", 40, true, 501,
     L"Стиль общей ведомости - Детальная по объектам", L"mat_ved_obj.htm"},
    {80, M::kNodeKey_General_Table_Complex, L"Обобщенная", 40, true, 441, L"Обобщенная",
     kComplexHelp},
    {81, M::kNodeKey_General_Table_Complex_Styles, L"Стили обобщенных ведомостей", 80, true, 446,
     L"Стили обобщенных ведомостей", kComplexHelp},
    {82, M::kNodeKey_General_Table_Data_Source, L"Источники данных обобщенных ведомостей", 80, true,
     451, L"Источники данных обобщенных ведомостей", kComplexHelp},
    {50, M::kNodeKey_General_Semantic_Data, L"Семантика", 10, false, 507, nullptr, nullptr},
    {51, M::kNodeKey_General_Semantic_Data_Registry, nullptr, 50, false, 512, nullptr, nullptr},
    {52, M::kNodeKey_General_Semantic_Data_Group, L"Группы показателей", 50, true, 517,
     L"Группа показателей", L"gr_semant_props.htm"},
    {60, M::kNodeKey_General_Object_Data, L"Объектные данные", 10, true, 523,
     L"Набор объектных данных", L"semant_nabor.htm"},
    {70, M::kNodeKey_General_Quantity_Data, L"Объемы материалов", 10, false, 529, nullptr, nullptr},
    {71, M::kNodeKey_General_Quantity_Data_Registry, nullptr, 70, false, 534, L"Реестр материалов",
     L"mat_reestr.htm"},
    {72, M::kNodeKey_General_Quantity_Data_Group, L"Группы материалов", 70, true, 539,
     L"Группа материалов", L"mat_groups.htm"},
    {110, M::kNodeKey_Slope2d_Root, L"Откос", 100, false, 548, nullptr, nullptr},
    {120, M::kNodeKey_Slope2d_Styles, L"Стили откоса", 110, true, 553, L"Стиль 2D откоса",
     L"h03030323.htm"},
};

// Lines of the fatal reports of the entry lookups and the default styles.
constexpr int kStandardLookupLine = 566;
constexpr int kByNameLookupLine = 577;
constexpr int kStorageLookupLine = 586;
constexpr int kGeneralDefaultLine = 623;
constexpr int kTopoplanDefaultLine = 633;
constexpr int kOwnerOpenLine = 665;

// The entry `key` of the node, null when the node does not open.
ZcDbObjectId styleTreeChild(const ZcDbObjectId& nodeId, const wchar_t* key) {
    // The pointer closes the node when it goes out of scope. A null id fails to open as well, so
    // lookups can be chained: without a styles root rootGeneral answers null, and settingsGeneral
    // passes that null in here and gets null again.
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    return node->at(CString(key));
}

// The node of the type opened for read through `use`; one that does not
// open is fatal and answers null.
template <class Use>
ZcDbObjectId inStyleNode(const TqTcStyleManager& manager, int type, ZcDbDatabase* database,
                         int line, Use&& use) {
    // styleRoot answers null for a type without a row and for a missing node. A null id does not
    // open, so both cases are fatal here too.
    ZcDbObjectPointer<TqDbTreeNode> node(manager.styleRoot(type, database), ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) {
        styleTreeFatal(line, node.openStatus());
        return ZcDbObjectId::kNull;
    }
    // Runs while the node is still open for read; the id is returned by value and so outlives the
    // closing of the node.
    return use(*node.object());
}

// The style type of an object owned by a tree node, by the node's key
// (compared with case).
TqTc::StyleType styleTypeByOwnerKey(const CString& key) {
    // Separate from kStyleRows because the key of an owner can stand for another type than the
    // node itself: General_Semantic_Data gives kStyleGeneralSemanticDataRegistry here, while
    // styleTypeByNodeKey gives 50 for it. General_Object_Marker is left out, as styleType knows
    // markers by their class.
    static constexpr struct {
        const wchar_t* key;
        TqTc::StyleType type;
    } kOwnerKeys[] = {
        {M::kNodeKey_General_Label_Note, TqTc::kStyleGeneralLabelNote},
        {M::kNodeKey_General_Label_Two_Points, TqTc::kStyleGeneralLabelTwoPoints},
        {M::kNodeKey_General_Label_Tangent, TqTc::kStyleGeneralLabelTangent},
        {M::kNodeKey_General_Label_Curve, TqTc::kStyleGeneralLabelCurve},
        {M::kNodeKey_General_Label_SO, TqTc::kStyleGeneralLabelSO},
        {M::kNodeKey_General_Label_Point_On, TqTc::kStyleGeneralLabelPointOn},
        {M::kNodeKey_General_Table_Entity_Point, TqTc::kStyleGeneralTableEntityPoint},
        {M::kNodeKey_General_Table_Entity_Line, TqTc::kStyleGeneralTableEntityLine},
        {M::kNodeKey_General_Table_Entity_Area, TqTc::kStyleGeneralTableEntityArea},
        {M::kNodeKey_General_Table_Entity_Summary, TqTc::kStyleGeneralTableEntitySummary},
        {M::kNodeKey_General_Table_Layer_Summary, TqTc::kStyleGeneralTableLayerSummary},
        {M::kNodeKey_General_Table_Segment, TqTc::kStyleGeneralTableSegment},
        {M::kNodeKey_General_Table_Point_On, TqTc::kStyleGeneralTablePointOn},
        {M::kNodeKey_General_Table_Intersection, TqTc::kStyleGeneralTableIntersection},
        {M::kNodeKey_General_Table_QTO_Summary, TqTc::kStyleGeneralTableQTOSummary},
        {M::kNodeKey_General_Table_QTO_Detailed, TqTc::kStyleGeneralTableQTODetailed},
        {M::kNodeKey_General_Quantity_Data, TqTc::kStyleGeneralQuantityData},
        {M::kNodeKey_General_Semantic_Data, TqTc::kStyleGeneralSemanticDataRegistry},
        {M::kNodeKey_General_Object_Data, TqTc::kStyleGeneralObjectData},
        {M::kNodeKey_General_Table_Complex_Styles, TqTc::kStyleGeneralTableComplexStyles},
    };
    for (const auto& row : kOwnerKeys)
        if (key.Compare(row.key) == 0) return row.type;
    return TqTc::kStyleUnknown;
}

// The style type of a tree node by its own key (compared with case).
TqTc::StyleType styleTypeByNodeKey(const CString& key) {
    // The two branch roots have no row in kStyleRows, so they are tested by hand; without these
    // two lines a root node would come out as kStyleUnknown.
    if (key.Compare(M::kNodeKey_General_Root) == 0) return TqTc::kStyleGeneralRoot;
    if (key.Compare(M::kNodeKey_Topoplan_Root) == 0) return TqTc::kStyleTopoplanRoot;
    for (const StyleRow& row : kStyleRows)
        if (key.Compare(row.key) == 0) return static_cast<TqTc::StyleType>(row.type);
    return TqTc::kStyleUnknown;
}

}  // namespace

// The pointer leads into a constant table, so the caller does not own it and may keep it. Null
// comes back for numbers without a row, among them 10 and 100, the parents at the top of the
// table.
const StyleRow* styleRow(int type) {
    for (const StyleRow& row : kStyleRows)
        if (row.type == type) return &row;
    return nullptr;
}

void styleTreeFatal(int line, Zcad::ErrorStatus status) {
    zcrx_abort(L"!%s@%d: %s", kStyleTreeSource, line, zcadErrorStatusText(status));
}

// Makes a child node for the listed types in list order. The parent in a row is not compared with
// `parent`, so the caller must pass the right node, open for write: a 41 made outside the node of
// 40 would not be found by styleRoot. The same `position` is handed on for the whole list.
void createStyleNodes(TqDbTreeNode& parent, std::initializer_list<int> types, int position) {
    for (const int type : types) {
        const StyleRow* row = styleRow(type);
        // Types without a row or a caption are skipped without a report, so passing 48, 51 or 71
        // makes nothing. The registries 51 and 71 are filed by members of their own.
        if (row && row->caption)
            parent.create(CString(row->key), row->caption, 0, row->sorted, position);
    }
}

}  // namespace tqtcstyles

TqTcStyleManager::~TqTcStyleManager() = default;

ZcDbObjectId TqTcStyleManager::rootGeneral(ZcDbDatabase* database) const {
    return tqtcstyles::styleTreeChild(tqstGetStylesRoot(database), kNodeKey_General_Root);
}

ZcDbObjectId TqTcStyleManager::rootTopoplan(ZcDbDatabase* database) const {
    return tqtcstyles::styleTreeChild(tqstGetStylesRoot(database), kNodeKey_Topoplan_Root);
}

ZcDbObjectId TqTcStyleManager::settingsGeneral(ZcDbDatabase* database) const {
    return tqtcstyles::styleTreeChild(rootGeneral(database), kNodeKey_General_Settings);
}

ZcDbObjectId TqTcStyleManager::settingsTopoplan(ZcDbDatabase* database) const {
    return tqtcstyles::styleTreeChild(rootTopoplan(database), kNodeKey_Topoplan_Settings);
}

// Recurses over the parent types until a branch root is reached. For 81 the calls go to 80, 40 and
// 10, where rootGeneral answers; on the way back General gives General_Table_Styles, that node
// General_Table_Complex, and that one General_Table_Complex_Styles. The rows must form chains that
// end at a root, as a loop would recurse without end.
ZcDbObjectId TqTcStyleManager::styleRoot(int type, ZcDbDatabase* database) const {
    if (type == TqTc::kStyleGeneralRoot) return rootGeneral(database);
    if (type == TqTc::kStyleTopoplanRoot) return rootTopoplan(database);
    const tqtcstyles::StyleRow* row = tqtcstyles::styleRow(type);
    if (!row) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<TqDbTreeNode> parent(styleRoot(row->parent, database), ZcDb::kForRead);
    // A missing parent ends up here too, since its null id does not open. If General has no
    // General_Table_Styles, asking for 40 gives null quietly, but asking for 41 is fatal with the
    // number of its row, 456.
    if (parent.openStatus() != Zcad::eOk) {
        tqtcstyles::styleTreeFatal(row->lookupLine, parent.openStatus());
        return ZcDbObjectId::kNull;
    }
    return parent->at(CString(row->key));
}

ZcDbObjectId TqTcStyleManager::styleStandard(int type, ZcDbDatabase* database) const {
    // The building code makes the standard styles under this same constant, so both sides must
    // keep using it for the lookup to find them.
    return tqtcstyles::inStyleNode(
        *this, type, database, tqtcstyles::kStandardLookupLine,
        [](const TqDbTreeNode& node) { return node.at(CString(TqTc::kStandardStyleName)); });
}

ZcDbObjectId TqTcStyleManager::styleByName(int type, const CString& name,
                                           ZcDbDatabase* database) const {
    return tqtcstyles::inStyleNode(*this, type, database, tqtcstyles::kByNameLookupLine,
                                   [&name](const TqDbTreeNode& node) { return node.at(name); });
}

ZcDbObjectId TqTcStyleManager::styleExpressionStorage(int type, ZcDbDatabase* database) const {
    return tqtcstyles::inStyleNode(
        *this, type, database, tqtcstyles::kStorageLookupLine,
        [](const TqDbTreeNode& node) { return node.expressionStorageId(); });
}

ZcDbObjectId TqTcStyleManager::styleDefault(int type, ZcDbDatabase* database) const {
    // The ranges lean on the numeric order of the types: 31 to 36 for labels, 41 to 48 for tables.
    // 73, 74 and 81 lie outside and are named one by one. A new type numbered inside a range would
    // go to the general settings without further change here.
    const bool general =
        type == TqTc::kStyleGeneralMarker ||
        (type >= TqTc::kStyleGeneralLabelNote && type <= TqTc::kStyleGeneralLabelPointOn) ||
        (type >= TqTc::kStyleGeneralTableEntityPoint &&
         type <= TqTc::kStyleGeneralTableIntersection) ||
        type == TqTc::kStyleGeneralTableQTOSummary || type == TqTc::kStyleGeneralTableQTODetailed ||
        type == TqTc::kStyleGeneralTableComplexStyles;
    if (general) {
        // Missing settings give a null id and so are fatal with 623 instead of answering null; the
        // branch must have been built before.
        ZcDbObjectPointer<TqDbSettingsGeneral> settings(settingsGeneral(database), ZcDb::kForRead);
        if (settings.openStatus() != Zcad::eOk) {
            tqtcstyles::styleTreeFatal(tqtcstyles::kGeneralDefaultLine, settings.openStatus());
            return ZcDbObjectId::kNull;
        }
        return settings->styleId(static_cast<TqTc::StyleType>(type));
    }
    // The one type whose default is kept in the Topoplan settings; its parent 110 falls through to
    // the null below.
    if (type == TqTc::kStyleSlope2dStyles) {
        ZcDbObjectPointer<TqDbSettingsTopoplan> settings(settingsTopoplan(database),
                                                         ZcDb::kForRead);
        if (settings.openStatus() != Zcad::eOk) {
            tqtcstyles::styleTreeFatal(tqtcstyles::kTopoplanDefaultLine, settings.openStatus());
            return ZcDbObjectId::kNull;
        }
        return settings->styleId(TqTc::kStyleSlope2dStyles);
    }
    return ZcDbObjectId::kNull;
}

// Judges by the class first. For classes that serve several types it takes the key of the owning
// node, and for a tree node the node's own key.
TqTc::StyleType TqTcStyleManager::styleType(const ZcDbObjectId& id) const {
    ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
    if (object.openStatus() != Zcad::eOk) return TqTc::kStyleUnknown;
    const ZcRxClass* cls = object->isA();
    // Compares the exact class, so a class derived from TqDbSlope2dStyle is not taken for a slope
    // style; the isKindOf tests that follow accept derived classes.
    if (cls == TqDbSlope2dStyle::desc()) return TqTc::kStyleSlope2dStyles;
    if (object->isKindOf(TqDbMarkerStyle::desc())) return TqTc::kStyleGeneralMarker;
    if (object->isKindOf(TqDbSemanticPropertyGroup::desc()))
        return TqTc::kStyleGeneralSemanticDataGroup;
    if (object->isKindOf(TqDbQuantityDataRegistry::desc()))
        return TqTc::kStyleGeneralQuantityDataRegistry;
    if (object->isKindOf(TqDbQuantityDataGroup::desc()))
        return TqTc::kStyleGeneralQuantityDataGroup;
    if (object->isKindOf(TqDbTableDataSource::desc())) return TqTc::kStyleGeneralTableDataSource;
    // One class covers several types here: a label style may be a note (31) or a curve (34), and
    // its place in the tree decides which.
    if (object->isKindOf(TqDbLabelStyle::desc()) || object->isKindOf(TqDbTableStyle::desc()) ||
        object->isKindOf(TqDbExpressionStorage::desc()) ||
        object->isKindOf(TqDbDataPropertySet::desc())) {
        const ZcDbObjectId ownerId = object->ownerId();
        if (ownerId.isNull()) return TqTc::kStyleUnknown;
        // The owner's id was copied first because a closed object can no longer be asked. Closing
        // before the next open means the climb holds one object open at a time, however long the
        // chain of owners is.
        object.close();
        ZcDbObjectPointer<ZcDbObject> owner(ownerId, ZcDb::kForRead);
        if (owner.openStatus() != Zcad::eOk) {
            tqtcstyles::styleTreeFatal(tqtcstyles::kOwnerOpenLine, owner.openStatus());
            return TqTc::kStyleUnknown;
        }
        if (owner->isA() == TqDbTreeNode::desc())
            return tqtcstyles::styleTypeByOwnerKey(TqDbTreeNode::cast(owner.object())->key());
        owner.close();
        // The owner is not a tree node, so the question is put again for the owner itself. An
        // expression storage owned by a label style that is filed in General_Label_Curve gets the
        // type of that label in this way. An owner of a class not handled here ends the climb with
        // kStyleUnknown.
        return styleType(ownerId);
    }
    if (cls == TqDbTreeNode::desc())
        return tqtcstyles::styleTypeByNodeKey(TqDbTreeNode::cast(object.object())->key());
    return TqTc::kStyleUnknown;
}

CString TqTcStyleManager::styleTypeString(int type) {
    // Grouping nodes such as 20 or 40 have a row but no type text, so they get the same fallback
    // as unknown numbers.
    const tqtcstyles::StyleRow* row = tqtcstyles::styleRow(type);
    return row && row->typeText ? CString(row->typeText) : CString(L"Неизвестный стиль");
}

CString TqTcStyleManager::styleHelpTheme(int type) {
    const tqtcstyles::StyleRow* row = tqtcstyles::styleRow(type);
    return row && row->helpTheme ? CString(row->helpTheme) : CString(L".htm");
}

void TqTcStyleManager::getAllTableDataSources(ZcDbObjectIdArray& ids,
                                              ZcDbDatabase* database) const {
    // If just node 82 is missing, the id is null and the method leaves quietly. If its parent 80
    // is missing, styleRoot reports that as fatal with 451.
    const ZcDbObjectId nodeId = styleRoot(TqTc::kStyleGeneralTableDataSource, database);
    if (nodeId.isNull()) return;
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
    if (node.openStatus() == Zcad::eOk) node->getObjectArray(ids, true);
}
