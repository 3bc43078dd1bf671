#include "tqsectionobjects/tqscstylemanager.h"

#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbobjectpointer.h"

const wchar_t* const TqScStyleManager::kNodeKey_Module_Root = L"Sections_Root";
const wchar_t* const TqScStyleManager::kNodeKey_Line_Root = L"Sample_Line";
const wchar_t* const TqScStyleManager::kNodeKey_Line_Object_Styles = L"Line_Object_Styles";
const wchar_t* const TqScStyleManager::kNodeKey_Line_Label_Styles = L"Line_Label_Styles";
const wchar_t* const TqScStyleManager::kNodeKey_Line_Label_Line = L"Line_Label_Line";
const wchar_t* const TqScStyleManager::kNodeKey_Section_Root = L"Section";
const wchar_t* const TqScStyleManager::kNodeKey_Section_Object_Styles = L"Section_Object_Styles";
const wchar_t* const TqScStyleManager::kNodeKey_Section_Label_Styles = L"Section_Label_Styles";
const wchar_t* const TqScStyleManager::kNodeKey_Section_Label_Set = L"Section_Label_Set";
const wchar_t* const TqScStyleManager::kNodeKey_Section_Label_Point = L"Section_Label_Point";
// Trees in drawings carry this key for the tangent labels.
const wchar_t* const TqScStyleManager::kNodeKey_Section_Label_Tangent = L"Section_Label_Surface";
const wchar_t* const TqScStyleManager::kNodeKey_Section_Label_Offset = L"Section_Label_Offset";
const wchar_t* const TqScStyleManager::kNodeKey_View_Root = L"Section_View";
const wchar_t* const TqScStyleManager::kNodeKey_View_Object_Styles = L"View_Object_Styles";
const wchar_t* const TqScStyleManager::kNodeKey_View_GroupPlot_Styles = L"View_GroupPlot_Styles";
const wchar_t* const TqScStyleManager::kNodeKey_View_Label_Styles = L"View_Label_Styles";
const wchar_t* const TqScStyleManager::kNodeKey_View_Label_OffsetElevation =
    L"View_Label_OffsetElevation";
const wchar_t* const TqScStyleManager::kNodeKey_View_Label_Grade = L"View_Label_Grade";
const wchar_t* const TqScStyleManager::kNodeKey_View_Label_Alignment = L"View_Label_Alignment";
const wchar_t* const TqScStyleManager::kNodeKey_View_Label_Intertrack = L"View_Label_Intertrack";
const wchar_t* const TqScStyleManager::kNodeKey_View_Label_Projection = L"View_Label_Projection";
const wchar_t* const TqScStyleManager::kNodeKey_View_Band_Styles = L"View_Band_Styles";
const wchar_t* const TqScStyleManager::kNodeKey_View_Band_Set = L"View_Band_Set";
const wchar_t* const TqScStyleManager::kNodeKey_View_Band_Section = L"View_Band_Section";
const wchar_t* const TqScStyleManager::kNodeKey_View_Band_Segment = L"View_Band_Segment";
const wchar_t* const TqScStyleManager::kNodeKey_Section_Settings = L"Section_Settings";

namespace {

// One node of the branch below the three group nodes: its kind, key, parent
// kind, caption and whether it keeps its entries sorted.
struct ScsNode {
    int type;
    const wchar_t* key;
    int parent;
    const wchar_t* caption;
    bool sorted;
    // Label styles of the node fill their values from an expression storage.
    bool labels = false;
};

// In the order the branch is built; a parent comes before its children.
constexpr ScsNode kScsNodes[] = {
    {15, L"Line_Object_Styles", 10, L"Стили линии сечения", true},
    {20, L"Line_Label_Styles", 10, L"Стили подписей", false},
    {21, L"Line_Label_Line", 20, L"Линия сечения", true, true},
    {31, L"Section_Object_Styles", 30, L"Стили сечения", true},
    {50, L"Section_Label_Styles", 30, L"Стили подписей", false},
    {51, L"Section_Label_Set", 50, L"Наборы подписей", true},
    {52, L"Section_Label_Point", 50, L"Точка", true, true},
    {53, L"Section_Label_Surface", 50, L"Прямая", true, true},
    {55, L"Section_Label_Offset", 50, L"Смещение", true, true},
    {65, L"View_Object_Styles", 60, L"Стили окна сечения", true},
    {70, L"View_GroupPlot_Styles", 60, L"Стили размещения", true},
    {80, L"View_Label_Styles", 60, L"Стили подписей", false},
    {81, L"View_Label_OffsetElevation", 80, L"Смещение - Отметка", true, true},
    {82, L"View_Label_Grade", 80, L"Уклон", true, true},
    {83, L"View_Label_Alignment", 80, L"Ось трассы", true, true},
    {84, L"View_Label_Intertrack", 80, L"Междупутье", true, true},
    {85, L"View_Label_Projection", 80, L"Проекция объекта", true, true},
    {90, L"View_Band_Styles", 60, L"Стили полосок", false},
    {91, L"View_Band_Set", 90, L"Набор полосок", true},
    {92, L"View_Band_Section", 90, L"Данные сечения", true},
    {93, L"View_Band_Segment", 90, L"Сегменты сечения", true},
};

const ScsNode* scsNode(int type) {
    for (const ScsNode& node : kScsNodes)
        if (node.type == type) return &node;
    return nullptr;
}

ZcDbObjectId scsChild(const ZcDbObjectId& parentId, const wchar_t* key) {
    ZcDbObjectPointer<TqDbTreeNode> parent(parentId, ZcDb::kForRead);
    if (parent.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    return parent->at(CString(key));
}

// A child node made below the parent unless the key is there already; false
// when the parent does not open.
bool scsEnsureChild(const ZcDbObjectId& parentId, const wchar_t* key, const wchar_t* caption,
                    bool sorted) {
    ZcDbObjectPointer<TqDbTreeNode> parent(parentId, ZcDb::kForWrite);
    if (parent.openStatus() != Zcad::eOk) return false;
    if (!parent->isKeyExist(CString(key))) parent->create(CString(key), caption, 0, sorted);
    return true;
}

// The node's expression storage, made when it has none.
void scsEnsureStorage(const ZcDbObjectId& nodeId, ZcDbDatabase* database) {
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

}  // namespace

TqScStyleManager::~TqScStyleManager() = default;

ZcDbObjectId TqScStyleManager::styleExpressionStorage(int type, ZcDbDatabase* database) const {
    ZcDbObjectPointer<TqDbTreeNode> styles(tqstGetStylesRoot(database), ZcDb::kForRead);
    if (styles.openStatus() != Zcad::eOk || !styles->isKeyExist(CString(kNodeKey_Module_Root)))
        return ZcDbObjectId::kNull;
    styles.close();
    ZcDbObjectPointer<TqDbTreeNode> node(styleRoot(type, database), ZcDb::kForRead);
    return node.openStatus() == Zcad::eOk ? node->expressionStorageId() : ZcDbObjectId::kNull;
}

ZcDbObjectId TqScStyleManager::root(ZcDbDatabase* database) const {
    const ZcDbObjectId stylesRoot = tqstGetStylesRoot(database);
    ZcDbObjectPointer<TqDbTreeNode> styles(stylesRoot, ZcDb::kForRead);
    if (styles.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    const ZcDbObjectId moduleRoot = styles->at(CString(kNodeKey_Module_Root));
    return moduleRoot.isNull() ? stylesRoot : moduleRoot;
}

ZcDbObjectId TqScStyleManager::lineRoot(ZcDbDatabase* database) const {
    return scsChild(root(database), kNodeKey_Line_Root);
}

ZcDbObjectId TqScStyleManager::sectionRoot(ZcDbDatabase* database) const {
    return scsChild(root(database), kNodeKey_Section_Root);
}

ZcDbObjectId TqScStyleManager::viewRoot(ZcDbDatabase* database) const {
    return scsChild(root(database), kNodeKey_View_Root);
}

ZcDbObjectId TqScStyleManager::styleRoot(int type, ZcDbDatabase* database) const {
    switch (type) {
        case TqSc::kStyleModuleRoot:
            return root(database);
        case TqSc::kStyleLineRoot:
            return lineRoot(database);
        case TqSc::kStyleSectionRoot:
            return sectionRoot(database);
        case TqSc::kStyleViewRoot:
            return viewRoot(database);
        default:
            break;
    }
    const ScsNode* row = scsNode(type);
    if (!row) return ZcDbObjectId::kNull;
    const ZcDbObjectId parent = styleRoot(row->parent, database);
    return parent.isNull() ? ZcDbObjectId::kNull : scsChild(parent, row->key);
}

int TqScStyleManager::createDatabase(ZcDbDatabase* database) const {
    const ZcDbObjectId stylesRootId = tqstGetStylesRoot(database);
    ZcDbObjectId moduleRootId;
    {
        ZcDbObjectPointer<TqDbTreeNode> styles(stylesRootId, ZcDb::kForWrite);
        if (styles.openStatus() != Zcad::eOk) return 0;
        if (!styles->at(CString(kNodeKey_Module_Root), moduleRootId)) {
            moduleRootId = styles->create(CString(kNodeKey_Module_Root), L"СЕЧЕНИЯ", 0, false);
            ZcDbObjectPointer<TqDbTreeNode> moduleRoot(moduleRootId, ZcDb::kForWrite);
            if (moduleRoot.openStatus() != Zcad::eOk) return 0;
            // Drawings written before the module root existed keep the three
            // group nodes directly below the styles root.
            for (const wchar_t* key :
                 {kNodeKey_Line_Root, kNodeKey_Section_Root, kNodeKey_View_Root}) {
                ZcDbObjectId child;
                if (!styles->at(CString(key), child)) continue;
                moduleRoot->setAt(CString(key), child, true);
                styles->remove(CString(key));
            }
        }
    }
    {
        ZcDbObjectPointer<TqDbTreeNode> moduleRoot(moduleRootId, ZcDb::kForWrite);
        if (moduleRoot.openStatus() != Zcad::eOk) return 0;
        // A branch that exists is kept as it stands.
        if (moduleRoot->isKeyExist(CString(kNodeKey_Line_Root))) return 1;
        moduleRoot->create(CString(kNodeKey_Line_Root), L"Линия сечения", 0, false);
        if (!moduleRoot->isKeyExist(CString(kNodeKey_Section_Root)))
            moduleRoot->create(CString(kNodeKey_Section_Root), L"Сечение", 0, false);
        if (!moduleRoot->isKeyExist(CString(kNodeKey_View_Root)))
            moduleRoot->create(CString(kNodeKey_View_Root), L"Окно сечения", 0, false);
    }
    for (const ScsNode& row : kScsNodes) {
        if (!scsEnsureChild(styleRoot(row.parent, database), row.key, row.caption, row.sorted))
            return 0;
        if (row.labels) scsEnsureStorage(styleRoot(row.type, database), database);
    }
    ZcDbObjectPointer<TqDbTreeNode> line(lineRoot(database), ZcDb::kForWrite);
    if (line.openStatus() != Zcad::eOk) return 0;
    line->setData(kCurrentStyleVersion);
    return 1;
}
