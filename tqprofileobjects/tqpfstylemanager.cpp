#include "tqprofileobjects/tqpfstylemanager.h"

#include "tqalignmentobjects/tqagfunctions.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx/zrxabort.h"

namespace {

constexpr const wchar_t* kPfsSource = L"tqpfstylemanager";

// One node of the tree: its kind, key, parent kind, node caption, whether
// its entries are sorted, the caption of its styles, and whether it carries
// an expression storage.
struct PfsNode {
    int kind;
    const wchar_t* key;
    int parent;
    const wchar_t* caption;
    bool sorted;
    const wchar_t* typeText;
    bool storage;
};

// Parent 0 is the alignments module's node. Children follow their parent.
constexpr PfsNode kPfsNodes[] = {
    {10, L"Profile", 0, L"Профиль", false, nullptr, false},
    {20, L"Profile_Object_Styles", 10, L"Стили профиля", true, L"Стиль профиля", false},
    {30, L"Profile_Label_Styles", 10, L"Стили подписей", false, nullptr, false},
    {31, L"Profile_Label_Set", 30, L"Наборы подписей", true, L"Набор подписей профиля", false},
    {32, L"Profile_Label_Station", 30, L"Пикет", true, L"Стиль подписей профиля - Пикет", true},
    {33, L"Profile_Label_PVI", 30, L"Точка перелома", true,
     L"Стиль подписей профиля - Точка перелома", true},
    {34, L"Profile_Label_Tangent", 30, L"Прямая", true, L"Стиль подписей профиля - Прямая", true},
    {35, L"Profile_Label_Curve", 30, L"Вертикальная кривая", true,
     L"Стиль подписей профиля - Вертикальная кривая", true},
    {36, L"Profile_Label_HGP", 30, L"Точка горизонтальной геометрии", true,
     L"Стиль подписей профиля - Точка горизонтальной геометрии", true},
    {37, L"Profile_Label_VGP", 30, L"Точка вертикальной геометрии", true,
     L"Стиль подписей профиля - Точка вертикальной геометрии", true},
    {38, L"Profile_Label_StationData", 30, L"Пикетажные данные", true,
     L"Стиль подписей профиля - Пикетажные данные", true},
    {40, L"Profile_Table_Styles", 10, L"Стили ведомостей", false, nullptr, false},
    {42, L"Profile_Table_Elevation", 40, L"Отметки профиля", true,
     L"Стиль ведомостей профиля - Отметки профиля", true},
    {41, L"Profile_Table_Entity", 40, L"Элементы профиля", true,
     L"Стиль ведомостей профиля - Элементы профиля", false},
    {43, L"Profile_Table_StationData", 40, L"Пикетажные данные", true,
     L"Стиль ведомостей профиля - Пикетажные данные", true},
    {50, L"Profile_Station_Data_Set", 10, L"Пикетажные данные", true,
     L"Набор пикетажных данных профиля", false},
    {60, L"View", 0, L"Окно профиля", false, nullptr, false},
    {70, L"View_Object_Styles", 60, L"Стили окна профиля", true, L"Стиль окна профиля", false},
    {80, L"View_Label_Styles", 60, L"Стили подписей", false, nullptr, false},
    {81, L"View_Label_StationElevation", 80, L"Пикет - отметка", true,
     L"Стиль подписей окна профиля - Пикет - отметка", true},
    {82, L"View_Label_Depth", 80, L"Две точки", true, L"Стиль подписей окна профиля - Две точки",
     true},
    {90, L"View_Band_Styles", 60, L"Стили полосок", false, nullptr, false},
    {91, L"View_Band_Set", 90, L"Набор полосок", true, L"Набор полосок окна профиля", false},
    {92, L"View_Band_Profile", 90, L"Данные профиля", true,
     L"Стиль полоски окна профиля - Данные профиля", false},
    {93, L"View_Band_VG", 90, L"Вертикальная геометрия", true,
     L"Стиль полоски окна профиля - Вертикальная геометрия", false},
    {94, L"View_Band_HG", 90, L"Горизонтальная геометрия", true,
     L"Стиль полоски окна профиля - Горизонтальная геометрия", false},
    {95, L"View_Band_SD", 90, L"Пикетажные данные", true,
     L"Стиль полоски окна профиля - Пикетажные данные", false},
    {96, L"View_Band_Error", 90, L"Контроль нарушений", true,
     L"Стиль полоски окна профиля - Контроль нарушений", false},
};

const PfsNode* pfsNode(int kind) {
    for (const PfsNode& node : kPfsNodes)
        if (node.kind == kind) return &node;
    return nullptr;
}

void pfsFatal(int line, Zcad::ErrorStatus es) {
    zcrx_abort(L"!%s@%d: %s", kPfsSource, line, zcadErrorStatusText(es));
}

ZcDbObjectId pfsChild(const ZcDbObjectId& parentId, const wchar_t* key, int fatalLine) {
    ZcDbObjectPointer<TqDbTreeNode> parent(parentId, ZcDb::kForRead);
    if (parent.openStatus() != Zcad::eOk) {
        if (fatalLine) pfsFatal(fatalLine, parent.openStatus());
        return ZcDbObjectId::kNull;
    }
    return parent->at(CString(key));
}

// The node of a kind opened for read through `use`; one that does not open
// is fatal.
template <class Use>
ZcDbObjectId pfsInKindNode(int kind, ZcDbDatabase* database, int line, Use&& use) {
    ZcDbObjectPointer<TqDbTreeNode> node(TqPfStyleManager::styleRoot(kind, database),
                                         ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) {
        pfsFatal(line, node.openStatus());
        return ZcDbObjectId::kNull;
    }
    return use(*node.object());
}

// The node of the row below its parent, made when missing.
ZcDbObjectId pfsEnsureNode(const PfsNode& row, ZcDbDatabase* database) {
    const ZcDbObjectId parentId = row.parent ? TqPfStyleManager::styleRoot(row.parent, database)
                                             : TqPfStyleManager::root(database);
    ZcDbObjectPointer<TqDbTreeNode> parent(parentId, ZcDb::kForWrite);
    if (parent.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    return parent->create(CString(row.key), row.caption, 0, row.sorted);
}

void pfsEnsureStorage(const ZcDbObjectId& nodeId, ZcDbDatabase* database) {
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk || !node->expressionStorageId().isNull()) return;
    auto* storage = new TqDbExpressionStorage();
    ZcDbObjectId storageId;
    if (database->addZcDbObject(storageId, storage) != Zcad::eOk) {
        delete storage;
        return;
    }
    storage->setOwnerId(nodeId);
    storage->updateCreated(true);
    storage->close();
    node->setExpressionStorageId(storageId);
}

// The standard style of the kind, made when the node lacks it.
template <class Style>
void pfsEnsureStandard(int kind, ZcDbDatabase* database) {
    ZcDbObjectPointer<TqDbTreeNode> node(TqPfStyleManager::styleRoot(kind, database),
                                         ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk || node->isKeyExist(CString(TqPf::kStandardStyleName)))
        return;
    auto* style = new Style();
    style->setName(TqPf::kStandardStyleName);
    style->setTypeString(TqPfStyleManager::styleTypeString(kind));
    ZcDbObjectId id;
    if (database->addZcDbObject(id, style) != Zcad::eOk) {
        delete style;
        return;
    }
    style->updateCreated(true);
    style->close();
    node->setAt(CString(TqPf::kStandardStyleName), id, true);
}

}  // namespace

ZcDbObjectId TqPfStyleManager::root(ZcDbDatabase* database) {
    return tqagModuleStylesRoot(database);
}

ZcDbObjectId TqPfStyleManager::profileRoot(ZcDbDatabase* database) {
    return pfsChild(root(database), L"Profile", 0);
}

ZcDbObjectId TqPfStyleManager::viewRoot(ZcDbDatabase* database) {
    return pfsChild(root(database), L"View", 0);
}

ZcDbObjectId TqPfStyleManager::styleRoot(int kind, ZcDbDatabase* database) {
    if (kind == kStyleProfileRoot) return profileRoot(database);
    if (kind == kStyleViewRoot) return viewRoot(database);
    const PfsNode* row = pfsNode(kind);
    if (!row) return ZcDbObjectId::kNull;
    const ZcDbObjectId parent = styleRoot(row->parent, database);
    if (parent.isNull()) return ZcDbObjectId::kNull;
    return pfsChild(parent, row->key, __LINE__);
}

ZcDbObjectId TqPfStyleManager::styleStandard(int kind, ZcDbDatabase* database) {
    return pfsInKindNode(kind, database, __LINE__, [](const TqDbTreeNode& node) {
        return node.at(CString(TqPf::kStandardStyleName));
    });
}

ZcDbObjectId TqPfStyleManager::styleStandardIfAny(int kind, ZcDbDatabase* database) {
    const ZcDbObjectId nodeId = styleRoot(kind, database);
    if (nodeId.isNull()) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    return node->at(CString(TqPf::kStandardStyleName));
}

ZcDbObjectId TqPfStyleManager::styleExpressionStorage(int kind, ZcDbDatabase* database) {
    if (root(database).isNull()) return ZcDbObjectId::kNull;
    return pfsInKindNode(kind, database, __LINE__,
                         [](const TqDbTreeNode& node) { return node.expressionStorageId(); });
}

CString TqPfStyleManager::styleTypeString(int kind) {
    const PfsNode* row = pfsNode(kind);
    return row && row->typeText ? CString(row->typeText) : CString(L"Неизвестный стиль");
}

int TqPfStyleManager::createDatabase(ZcDbDatabase* database) {
    {
        ZcDbObjectPointer<TqDbTreeNode> moduleRoot(root(database), ZcDb::kForRead);
        if (moduleRoot.openStatus() != Zcad::eOk) return 0;
    }
    for (const PfsNode& row : kPfsNodes) {
        const ZcDbObjectId node = pfsEnsureNode(row, database);
        if (row.storage && !node.isNull()) pfsEnsureStorage(node, database);
    }
    pfsEnsureStandard<TqDbProfileStyle>(kStyleProfile, database);
    pfsEnsureStandard<TqDbProfileViewStyle>(kStyleView, database);
    return 1;
}
