/*
 * Builds and reads the branch "Geology" of a drawing's style tree. One constant table gives each
 * node's kind, key and parent; creation walks it downwards, lookup climbs it to the top and then
 * opens nodes from the root by key. In a drawing without the branch, all nodes are made first,
 * then the standard styles inside them, then the settings object. The reverse question, which kind
 * an object has, is answered from its exact class, its node key or data, or its owner. Nothing is
 * cached, so each query opens the drawing's objects again, and failures mostly come back as null
 * ids or kUnknown.
 */
#include "tqgeologyobjects/tqgostylemanager.h"

#include "tqgeologyobjects/tqdbgeologyboreholestyle.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnset.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleaquifer.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleconsistency.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleelement.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstylegraph.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleprobe.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewstyle.h"
#include "tqgeologyobjects/tqdbgeologyclassgeoindex.h"
#include "tqgeologyobjects/tqdbgeologyclassground.h"
#include "tqgeologyobjects/tqdbgeologyelementstyle.h"
#include "tqgeologyobjects/tqdbgeologysamplelinestyle.h"
#include "tqgeologyobjects/tqdbgeologysectionstyle.h"
#include "tqgeologyobjects/tqdbgeologysectionviewbandset.h"
#include "tqgeologyobjects/tqdbgeologysectionviewbandstylesection.h"
#include "tqgeologyobjects/tqdbgeologysectionviewstyle.h"
#include "tqgeologyobjects/tqdbsettingsgeology.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using namespace TqGo;

// One node of the branch: its kind, key, caption, parent kind and whether its
// entries are kept sorted. Children stand in the order they are created.
struct GoStyleNode {
    // Unique within the table, since goNode stops at the first row with the kind.
    int type;
    // Stored in the drawing and used for every later lookup, so changing a key cuts off branches
    // that already exist under the old one.
    const wchar_t* key;
    const wchar_t* caption;
    // Kind of the row one level up; kUnknown marks the top row, which createDatabase makes
    // directly under the style tree root.
    int parent;
    // Handed to create() as the new node's sort flag; group nodes with a fixed order of children
    // have false.
    bool sorted;
};

// Serves as both key and caption, and is the same under both classifiers, so the key alone does
// not identify an import folder.
constexpr const wchar_t* kImportKey = L"Импортированные";

// Rows with the same parent must stand in the order wanted in the tree. Following the parents
// gives a node's path: kSectionLabelProbe leads to kSectionLabelStyles, kSection and kGeology, so
// its node is Geology / Section / Section_Label_Styles / Section_Label_Probe.
constexpr GoStyleNode kGoStyleNodes[] = {
    {kGeology, L"Geology", L"ГЕОЛОГИЯ", kUnknown, false},
    {kClassifier, L"Classifier", L"Классификаторы", kGeology, false},
    {kClassGround, L"Class_Ground", L"Грунты", kClassifier, true},
    {kClassGroundImport, kImportKey, kImportKey, kClassGround, true},
    {kClassGeoindex, L"Class_Geoindex", L"Геоиндексы", kClassifier, true},
    {kClassGeoindexImport, kImportKey, kImportKey, kClassGeoindex, true},
    {kElement, L"Element", L"Элемент", kGeology, false},
    {kElementObjectStyles, L"Element_Object_Styles", L"Стили элемента", kElement, true},
    {kBorehole, L"Borehole", L"Выработка", kGeology, false},
    {kBoreholeObjectStyles, L"Borehole_Object_Styles", L"Стили выработки", kBorehole, true},
    {kBoreholeLabelStyles, L"Borehole_Label_Styles", L"Стили подписей", kBorehole, false},
    {kBoreholeLabelBorehole, L"Borehole_Label_Borehole", L"Выработка", kBoreholeLabelStyles, true},
    {kBoreholeView, L"Borehole_View", L"Окно колонки", kGeology, false},
    {kBoreholeViewObjectStyles, L"Borehole_View_Object_Styles", L"Стили окна колонки",
     kBoreholeView, true},
    {kBoreholeViewColumnStyles, L"Borehole_View_Column_Styles", L"Стили столбцов", kBoreholeView,
     false},
    {kBoreholeViewColumnSet, L"Borehole_View_Column_Set", L"Набор столбцов",
     kBoreholeViewColumnStyles, true},
    {kBoreholeViewColumnElement, L"Borehole_View_Column_Element", L"Данные элементов",
     kBoreholeViewColumnStyles, true},
    {kBoreholeViewColumnConsistency, L"Borehole_View_Column_Consistency", L"Данные консистенции",
     kBoreholeViewColumnStyles, true},
    {kBoreholeViewColumnProbe, L"Borehole_View_Column_Probe", L"Данные проб",
     kBoreholeViewColumnStyles, true},
    {kBoreholeViewColumnAquifer, L"Borehole_View_Column_Aquifer", L"Данные горизонтов",
     kBoreholeViewColumnStyles, true},
    {kBoreholeViewColumnGraph, L"Borehole_View_Column_Graph", L"Данные зондирования",
     kBoreholeViewColumnStyles, true},
    {kSampleLine, L"Sample_Line", L"Линия разреза", kGeology, false},
    {kLineObjectStyles, L"Line_Object_Styles", L"Стили линии разреза", kSampleLine, true},
    {kLineLabelStyles, L"Line_Label_Styles", L"Стили подписей", kSampleLine, false},
    {kLineLabelLine, L"Line_Label_Line", L"Линия разреза", kLineLabelStyles, true},
    {kSection, L"Section", L"Разрез", kGeology, false},
    {kSectionObjectStyles, L"Section_Object_Styles", L"Стили разреза", kSection, true},
    {kSectionLabelStyles, L"Section_Label_Styles", L"Стили подписей", kSection, false},
    {kSectionLabelBorehole, L"Section_Label_Borehole", L"Выработка", kSectionLabelStyles, true},
    {kSectionLabelProbe, L"Section_Label_Probe", L"Проба", kSectionLabelStyles, true},
    {kSectionLabelAquifer, L"Section_Label_Aquifer", L"Горизонт", kSectionLabelStyles, true},
    {kSectionLabelElement, L"Section_Label_Element", L"Элемент", kSectionLabelStyles, true},
    {kSectionView, L"Section_View", L"Окно разреза", kGeology, false},
    {kSectionViewObjectStyles, L"Section_View_Object_Styles", L"Стили окна разреза", kSectionView,
     true},
    {kSectionViewLabelStyles, L"Section_View_Label_Styles", L"Стили подписей", kSectionView, false},
    {kSectionViewBandStyles, L"Section_View_Band_Styles", L"Стили полосок", kSectionView, false},
    {kSectionViewLabelPoint, L"Section_View_Label_Point", L"Точка на разрезе",
     kSectionViewLabelStyles, true},
    {kSectionViewBandSet, L"Section_View_Band_Set", L"Набор полосок", kSectionViewBandStyles, true},
    {kSectionViewBandSection, L"Section_View_Band_Section", L"Данные разреза",
     kSectionViewBandStyles, true},
};

struct GoStyleText {
    int type;
    const wchar_t* name;
    // Help topic; empty where the kind has none, as for 48.
    const wchar_t* help;
};

// The kinds are written here as plain numbers, so a kind that gets another number must be changed
// here as well. Group nodes have no row and fall back to the defaults in styleTypeString and
// styleHelpTheme.
constexpr GoStyleText kGoStyleTexts[] = {
    {12, L"Класс грунта", L"ggklass.htm"},
    {14, L"Класс геоиндекса", L"ggklass1.htm"},
    {21, L"Стиль элемента", L"ggel.htm"},
    {31, L"Стиль выработки", L"ggv.htm"},
    {33, L"Стиль подписей выработки", L"ggv2.htm"},
    {41, L"Стиль окна колонки", L"ggok.htm"},
    {43, L"Набор стобцов окна колонки", L"ggss1.htm"},
    {44, L"Стиль столбца окна колонки - ИГЭ", L"ggss2.htm"},
    {45, L"Стиль столбца окна колонки - Консистенция", L"ggss3.htm"},
    {46, L"Стиль столбца окна колонки - Пробы", L"ggss4.htm"},
    {47, L"Стиль столбца окна колонки - Водоносные горизонты", L"ggss5.htm"},
    {48, L"Стиль столбца окна колонки - Графики зондирования", L""},
    {51, L"Стиль линии разреза", L"gglr.htm"},
    {53, L"Стиль подписей линии разреза", L"gglr1.htm"},
    {61, L"Стиль разреза", L"stile_razrez.htm"},
    {63, L"Стиль подписей выработок разреза", L"podp_razrez.htm"},
    {64, L"Стиль подписей элементов", L"podp_razrez.htm"},
    {65, L"Стиль подписей проб", L"podp_razrez.htm"},
    {66, L"Стиль подписей горизонтов", L"podp_razrez.htm"},
    {71, L"Стиль окна разреза", L"style_win_razr.htm"},
    {73, L"Стиль подписей окна разреза - Точка на разрезе", L"podp_win_razr.htm"},
    {75, L"Набор полосок окна разреза", L"nab_pol.htm"},
    {76, L"Стиль полоски окна разреза - Данные разреза", L"dan_razr.htm"},
};

// How deep styleType follows owners that are not tree nodes.
constexpr int kGoOwnerDepthLimit = 16;

// Returns the table row of a kind, or null. The null for import folders is relied on: it keeps
// goCreateChildren from descending into them and makes styleRoot answer null for them.
const GoStyleNode* goNode(int type) {
    // The import folders share their key and are never looked up by kind.
    if (type == kClassGroundImport || type == kClassGeoindexImport) return nullptr;
    for (const GoStyleNode& node : kGoStyleNodes)
        if (node.type == type) return &node;
    return nullptr;
}

const GoStyleText* goText(int type) {
    for (const GoStyleText& text : kGoStyleTexts)
        if (text.type == type) return &text;
    return nullptr;
}

// A null or unopenable parent gives null, which lets callers nest these calls along a path without
// checking each step. The parent is open only during the call.
ZcDbObjectId goChild(const ZcDbObjectId& parentId, const wchar_t* key) {
    if (parentId.isNull()) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<TqDbTreeNode> parent(parentId, ZcDb::kForRead);
    if (parent.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    return parent->at(CString(key));
}

// Compares the class itself, so an object of a derived class does not match, unlike a test with
// isKindOf. A null object or class gives false.
bool goExactly(const ZcDbObject* object, ZcRxClass* desc) {
    return object && desc && object->isA() == desc;
}

// The kind of a node key, the import folders aside (exact text).
int goKindOfNodeKey(const CString& key) {
    for (const GoStyleNode& node : kGoStyleNodes) {
        // Both import rows hold the same key, so text cannot tell which classifier a folder
        // belongs to; goKindOfNode decides that by the node's data.
        if (node.type == kClassGroundImport || node.type == kClassGeoindexImport) continue;
        if (key == node.key) return node.type;
    }
    return kUnknown;
}

// Import folders are recognised by the data number that goFolderImport stores in them, all other
// nodes by key. Nodes made from the table get data 0, so they fall through to the key comparisons.
int goKindOfNode(const TqDbTreeNode* node) {
    const CString key = node->key();
    if (key == L"Geology") return kGeology;
    if (key == L"Classifier") return kClassifier;
    if (node->data() == kClassGroundImport) return kClassGroundImport;
    if (key == L"Class_Ground") return kClassGround;
    if (node->data() == kClassGeoindexImport) return kClassGeoindexImport;
    return goKindOfNodeKey(key);
}

// Accepts only the seven collections that hold label styles. A label style lying directly in
// another node, such as "Class_Ground", therefore gets kUnknown although that node has a kind of
// its own.
int goKindOfLabelOwnerKey(const CString& key) {
    constexpr int kLabelKinds[] = {
        kBoreholeLabelBorehole, kLineLabelLine,     kSectionViewLabelPoint, kSectionLabelBorehole,
        kSectionLabelElement,   kSectionLabelProbe, kSectionLabelAquifer};
    // goNode cannot return null here, because each listed kind has a table row and none is an
    // import folder.
    for (int kind : kLabelKinds)
        if (key == goNode(kind)->key) return kind;
    return kUnknown;
}

// Tries the exact style classes first, then tree nodes, and finally label styles, whose class says
// nothing about their kind and which are judged by their owner.
int goStyleTypeOf(const ZcDbObjectId& id, int depth) {
    // Bounds the climb through owners, so a chain that loops still ends. Depths 0 to 16 are
    // examined; at 17 the answer is kUnknown.
    if (depth > kGoOwnerDepthLimit) return kUnknown;
    ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
    if (object.openStatus() != Zcad::eOk) return kUnknown;
    const ZcDbObject* o = object.object();
    // Pairs each class with the kind of the collection its objects are kept in, so a style and its
    // collection node report the same kind. A new style class needs a row here or styleType
    // returns kUnknown for it.
    const struct {
        ZcRxClass* desc;
        int type;
    } classes[] = {
        {TqDbGeologyClassGround::desc(), kClassGround},
        {TqDbGeologyClassGeoindex::desc(), kClassGeoindex},
        {TqDbGeologyBoreholeStyle::desc(), kBoreholeObjectStyles},
        {TqDbGeologyElementStyle::desc(), kElementObjectStyles},
        {TqDbGeologyBoreholeViewStyle::desc(), kBoreholeViewObjectStyles},
        {TqDbGeologyBoreholeViewColumnSet::desc(), kBoreholeViewColumnSet},
        {TqDbGeologyBoreholeViewColumnStyleAquifer::desc(), kBoreholeViewColumnAquifer},
        {TqDbGeologyBoreholeViewColumnStyleConsistency::desc(), kBoreholeViewColumnConsistency},
        {TqDbGeologyBoreholeViewColumnStyleElement::desc(), kBoreholeViewColumnElement},
        {TqDbGeologyBoreholeViewColumnStyleProbe::desc(), kBoreholeViewColumnProbe},
        {TqDbGeologyBoreholeViewColumnStyleGraph::desc(), kBoreholeViewColumnGraph},
        {TqDbGeologySampleLineStyle::desc(), kLineObjectStyles},
        {TqDbGeologySectionStyle::desc(), kSectionObjectStyles},
        {TqDbGeologySectionViewStyle::desc(), kSectionViewObjectStyles},
        {TqDbGeologySectionViewBandSet::desc(), kSectionViewBandSet},
        {TqDbGeologySectionViewBandStyleSection::desc(), kSectionViewBandSection},
    };
    for (const auto& entry : classes)
        if (goExactly(o, entry.desc)) return entry.type;
    if (goExactly(o, TqDbTreeNode::desc()))
        return goKindOfNode(static_cast<const TqDbTreeNode*>(o));
    // From here on only label styles remain; any other class ends as kUnknown.
    if (!goExactly(o, TqDbLabelStyle::desc())) return kUnknown;
    const ZcDbObjectId ownerId = o->ownerId();
    // The owner's id is already copied, so the style is released before the owner is opened; the
    // pointer o must not be used after this.
    object.close();
    if (ownerId.isNull()) return kUnknown;
    ZcDbObjectPointer<ZcDbObject> owner(ownerId, ZcDb::kForRead);
    // An owner that does not open leaves the style without a kind.
    if (owner.openStatus() != Zcad::eOk) return kUnknown;
    if (goExactly(owner.object(), TqDbTreeNode::desc()))
        return goKindOfLabelOwnerKey(static_cast<const TqDbTreeNode*>(owner.object())->key());
    // Released first because the recursive call opens the same object again by its id.
    owner.close();
    // The label style takes the kind of the object that owns it. One owned by a section style, for
    // instance, yields kSectionObjectStyles, and one owned by another label style climbs a level
    // further.
    return goStyleTypeOf(ownerId, depth + 1);
}

// Creates the children of the kind's node in table order; each child then
// gets its own children.
void goCreateChildren(const ZcDbObjectId& nodeId, int type, bool deep) {
    {
        // The inner block limits the write access: the node must be closed again before goChild
        // opens it for read in the second loop.
        ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForWrite);
        if (node.openStatus() != Zcad::eOk) return;
        for (const GoStyleNode& row : kGoStyleNodes) {
            // Import folders are not part of a new branch; goFolderImport makes them on request
            // and marks them with their data.
            if (row.parent != type || row.type == kClassGroundImport ||
                row.type == kClassGeoindexImport)
                continue;
            // With type kGeology this makes Classifier, Element, Borehole, Borehole_View,
            // Sample_Line, Section and Section_View, in that order.
            node->create(CString(row.key), row.caption, 0, row.sorted);
        }
    }
    if (!deep) return;
    for (const GoStyleNode& row : kGoStyleNodes) {
        // The second pass finds each child by its key and descends. It ends at kinds that are no
        // row's parent, and at the two classifiers, whose only child rows are import folders
        // without a goNode row.
        if (row.parent != type || !goNode(row.type)) continue;
        goCreateChildren(goChild(nodeId, row.key), row.type, true);
    }
}

// Label styles of section view points that cannot be dragged become
// draggable; older drawings kept them fixed.
void goMakePointLabelsDraggable(const TqGoStyleManager& manager, ZcDbDatabase* database) {
    ZcDbObjectPointer<TqDbTreeNode> node(manager.styleRoot(kSectionViewLabelPoint, database),
                                         ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) return;
    // Only direct entries of the collection are visited; one that does not open is passed over and
    // the rest are still handled.
    for (int i = 0; i < node->count(); ++i) {
        ZcDbObjectPointer<TqDbLabelStyle> style(node->at(i), ZcDb::kForRead);
        if (style.openStatus() != Zcad::eOk) continue;
        // The flag is tested while the style is open for read, and write access is requested only
        // when it must change, so styles already draggable stay unmodified.
        if (style->draggedState().canBeDragged().value()) continue;
        if (style->upgradeOpen() != Zcad::eOk) continue;
        style->draggedState().canBeDragged() = true;
    }
}

// Does nothing when the branch cannot be opened. Otherwise settings found under the key are
// upgraded in place, and missing ones are created, added to the database and then entered in the
// branch.
void goCreateOrUpgradeSettings(const TqGoStyleManager& manager, ZcDbDatabase* database) {
    const ZcDbObjectId geologyId = manager.root(database);
    ZcDbObjectPointer<TqDbTreeNode> geology(geologyId, ZcDb::kForRead);
    if (geology.openStatus() != Zcad::eOk) return;
    ZcDbObjectId settingsId;
    if (geology->at(CString(kSettingsKey), settingsId)) {
        // The branch is no longer needed once the id is known, so it is closed before the settings
        // are opened for write.
        geology.close();
        ZcDbObjectPointer<TqDbSettingsGeology> settings(settingsId, ZcDb::kForWrite);
        if (settings.openStatus() == Zcad::eOk) settings->upgradeDefault(database);
        return;
    }
    auto* settings = new TqDbSettingsGeology(database);
    settings->createDefault(database);
    ZcDbObjectId id;
    if (database->addZcDbObject(id, settings) != Zcad::eOk) {
        // An object the database did not accept still belongs to this function and has to be
        // deleted here.
        delete settings;
        return;
    }
    // The database owns the object from now on: it is closed, not deleted, and any later removal
    // goes through erase().
    settings->close();
    // The branch was opened for read only, so it needs write access before the entry can be set; a
    // negative result from setAt means it was not entered.
    if (geology->upgradeOpen() != Zcad::eOk ||
        geology->setAt(CString(kSettingsKey), id, true) < 0) {
        // Without an owner the settings would hang in the drawing.
        ZcDbObjectPointer<ZcDbObject> orphan(id, ZcDb::kForWrite);
        if (orphan.openStatus() == Zcad::eOk) orphan->erase();
    }
}

// Finds or makes the import folder directly under a classifier node. The data number is the
// folder's kind, kClassGroundImport or kClassGeoindexImport, and is what later tells the two
// folders apart.
ZcDbObjectId goFolderImport(const ZcDbObjectId& classifierId, int data, int create) {
    ZcDbObjectPointer<TqDbTreeNode> classifier(classifierId, ZcDb::kForRead);
    if (classifier.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    ZcDbObjectId folderId;
    // An existing folder is returned whatever `create` says; without one and with `create` zero,
    // the id is still null and nothing is written.
    if (classifier->at(CString(kImportKey), folderId) || !create) return folderId;
    if (classifier->upgradeOpen() != Zcad::eOk) return ZcDbObjectId::kNull;
    auto* folder = new TqDbTreeNode(kImportKey, data);
    folder->setData(data);
    folder->setCaption(CString(kImportKey));
    ZcDbDatabase* database = classifier->database();
    if (!database || database->addZcDbObject(folderId, folder) != Zcad::eOk) {
        // Not yet in the database, so the folder is freed directly; after a successful add it may
        // only be erased, as below.
        delete folder;
        return ZcDbObjectId::kNull;
    }
    folder->setNeedSort(true);
    folder->close();
    if (classifier->setAt(CString(kImportKey), folderId, true) < 0) {
        // The folder is in the database but has no entry in the classifier, so it is erased to
        // avoid leaving it unreachable.
        ZcDbObjectPointer<ZcDbObject> orphan(folderId, ZcDb::kForWrite);
        if (orphan.openStatus() == Zcad::eOk) orphan->erase();
        return ZcDbObjectId::kNull;
    }
    return folderId;
}

// Searches depth first. The depth limit stops the recursion after 17 levels, so even nodes that
// contain each other cannot make it endless.
ZcDbObjectId goFindByName(const TqDbTreeNode* node, const CString& name, int depth) {
    if (!node || depth > kGoOwnerDepthLimit) return ZcDbObjectId::kNull;
    if (node->count() == 0) return ZcDbObjectId::kNull;
    ZcDbObjectId found;
    // The node's own entries come before anything deeper, so a class lying directly in the
    // classifier wins over one of the same name in its import folder.
    if (node->at(name, found)) return found;
    for (int i = 0; i < node->count(); ++i) {
        ZcDbObjectPointer<ZcDbObject> entry(node->at(i), ZcDb::kForRead);
        if (entry.openStatus() != Zcad::eOk) continue;
        // Only entries that are tree nodes, derived classes included, are searched further;
        // classes and styles are skipped.
        const TqDbTreeNode* child = TqDbTreeNode::cast(entry.object());
        if (!child) continue;
        found = goFindByName(child, name, depth + 1);
        if (!found.isNull()) return found;
    }
    return ZcDbObjectId::kNull;
}

}  // namespace

TqGoStyleManager::~TqGoStyleManager() = default;

// Every other lookup in the branch starts here, so a drawing without "Geology" yields null for all
// of them.
ZcDbObjectId TqGoStyleManager::root(ZcDbDatabase* database) const {
    return goChild(tqstGetStylesRoot(database), L"Geology");
}

ZcDbObjectId TqGoStyleManager::rootClassifier(ZcDbDatabase* database) const {
    return goChild(root(database), L"Classifier");
}

ZcDbObjectId TqGoStyleManager::rootClassGround(ZcDbDatabase* database) const {
    return goChild(rootClassifier(database), L"Class_Ground");
}

ZcDbObjectId TqGoStyleManager::rootClassGeoindex(ZcDbDatabase* database) const {
    return goChild(rootClassifier(database), L"Class_Geoindex");
}

ZcDbObjectId TqGoStyleManager::rootElement(ZcDbDatabase* database) const {
    return goChild(root(database), L"Element");
}

ZcDbObjectId TqGoStyleManager::rootBorehole(ZcDbDatabase* database) const {
    return goChild(root(database), L"Borehole");
}

ZcDbObjectId TqGoStyleManager::rootBoreholeView(ZcDbDatabase* database) const {
    return goChild(root(database), L"Borehole_View");
}

ZcDbObjectId TqGoStyleManager::rootLine(ZcDbDatabase* database) const {
    return goChild(root(database), L"Sample_Line");
}

ZcDbObjectId TqGoStyleManager::rootSection(ZcDbDatabase* database) const {
    return goChild(root(database), L"Section");
}

ZcDbObjectId TqGoStyleManager::rootSectionView(ZcDbDatabase* database) const {
    return goChild(root(database), L"Section_View");
}

// The settings lie directly under "Geology" next to the group nodes, but are no tree node and have
// no row in the node table.
ZcDbObjectId TqGoStyleManager::settings(ZcDbDatabase* database) const {
    return goChild(root(database), kSettingsKey);
}

// Recurses to the top first and then resolves keys on the way back. For kLineObjectStyles it opens
// "Geology", finds "Sample_Line" there and "Line_Object_Styles" in that.
ZcDbObjectId TqGoStyleManager::styleRoot(int type, ZcDbDatabase* database) const {
    // Ends the recursion; the parent of kGeology is kUnknown and could not be resolved by key.
    if (type == kGeology) return root(database);
    const GoStyleNode* row = goNode(type);
    if (!row) return ZcDbObjectId::kNull;
    return goChild(styleRoot(row->parent, database), row->key);
}

ZcDbObjectId TqGoStyleManager::styleStandard(int type, ZcDbDatabase* database) const {
    return goChild(styleRoot(type, database), kStandardStyleName);
}

// Reads the id from the settings object at each call, so a changed default takes effect at once.
// This may be another style than the one styleStandard finds by name.
ZcDbObjectId TqGoStyleManager::styleDefault(int type, ZcDbDatabase* database) const {
    ZcDbObjectPointer<TqDbSettingsGeology> stored(settings(database), ZcDb::kForRead);
    if (stored.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    return stored->styleId(static_cast<StyleType>(type));
}

int TqGoStyleManager::styleType(const ZcDbObjectId& id) const {
    return goStyleTypeOf(id, 0);
}

CString TqGoStyleManager::styleTypeString(int type) const {
    const GoStyleText* text = goText(type);
    return CString(text ? text->name : L"Неизвестный стиль");
}

// An empty result can mean an unlisted kind or a listed one without a topic, such as 48.
CString TqGoStyleManager::styleHelpTheme(int type) const {
    const GoStyleText* text = goText(type);
    return CString(text ? text->help : L"");
}

int TqGoStyleManager::createDatabase(ZcDbDatabase* database) const {
    // Opened for write even when the branch turns out to exist, so a style tree root that cannot
    // be written also prevents the upgrade.
    ZcDbObjectPointer<TqDbTreeNode> styles(tqstGetStylesRoot(database), ZcDb::kForWrite);
    if (styles.openStatus() != Zcad::eOk) return 0;
    const GoStyleNode* geology = goNode(kGeology);
    if (styles->isKeyExist(CString(geology->key))) {
        // An existing branch is not examined further: only the point labels
        // become draggable, and the settings are brought up to date below.
        styles.close();
        goMakePointLabelsDraggable(*this, database);
    } else {
        const ZcDbObjectId geologyId =
            styles->create(CString(geology->key), geology->caption, 0, geology->sorted);
        // Closed before the steps below, which reach the new nodes through the style tree root and
        // open it again for read.
        styles.close();
        // All collections must exist before the loop below, since each factory puts its style into
        // the collection of its kind.
        goCreateChildren(geologyId, kGeology, true);
        // The standard style of every collection, each after its nodes.
        constexpr int kStandardOrder[] = {
            kElementObjectStyles,      kBoreholeObjectStyles,      kBoreholeLabelBorehole,
            kBoreholeViewObjectStyles, kBoreholeViewColumnElement, kBoreholeViewColumnConsistency,
            kBoreholeViewColumnProbe,  kBoreholeViewColumnAquifer, kBoreholeViewColumnGraph,
            kBoreholeViewColumnSet,    kLineObjectStyles,          kLineLabelLine,
            kSectionLabelBorehole,     kSectionLabelProbe,         kSectionLabelAquifer,
            kSectionLabelElement,      kSectionObjectStyles,       kSectionViewObjectStyles,
            kSectionViewLabelPoint,    kSectionViewBandSection,    kSectionViewBandSet,
        };
        // Follows the listed order, in which the column styles precede the column set and the
        // section band style precedes the band set. Returned ids are ignored, so one failed style
        // does not stop the others. The two classifiers are not listed and start empty.
        for (int type : kStandardOrder) {
            const CString name(kStandardStyleName);
            // The graph column style is made for new drawings only.
            if (type == kBoreholeViewColumnGraph)
                createDefaultBoreholeViewColumnStyleGraph(name, database);
            else
                createDefault(type, name, database);
        }
        // Two more section data band styles, made after the band set: one
        // for elevations and one for distances.
        for (const wchar_t* extra : {L"Отметки", L"Расстояния"}) {
            const ZcDbObjectId id =
                createDefault(kSectionViewBandSection, CString(extra), database);
            ZcDbObjectPointer<TqDbGeologySectionViewBandStyleSection> style(id, ZcDb::kForWrite);
            // A null id from createDefault, for instance because the name is taken, fails to open
            // and ends up here.
            if (style.openStatus() != Zcad::eOk) continue;
            if (CString(extra) == L"Расстояния")
                style->createDefaultDistance();
            else
                style->createDefaultElevation();
        }
    }
    // Runs for new and existing branches alike, and in a new one only after the nodes and standard
    // styles are in place.
    goCreateOrUpgradeSettings(*this, database);
    // Says only that the style tree root was opened; failures of single nodes, styles or settings
    // are not reported.
    return 1;
}

ZcDbObjectId TqGoStyleManager::folderImportGround(ZcDbDatabase* database, int create) const {
    return goFolderImport(rootClassGround(database), kClassGroundImport, create);
}

ZcDbObjectId TqGoStyleManager::folderImportGeoindex(ZcDbDatabase* database, int create) const {
    return goFolderImport(rootClassGeoindex(database), kClassGeoindexImport, create);
}

ZcDbObjectId TqGoStyleManager::findClassGround(const TqDbTreeNode* node,
                                               const CString& name) const {
    return goFindByName(node, name, 0);
}

ZcDbObjectId TqGoStyleManager::findClassGeoindexByName(const TqDbTreeNode* node,
                                                       const CString& name) const {
    return goFindByName(node, name, 0);
}

// Compares the parts as exact text, so letter case counts here, unlike in the search by name.
ZcDbObjectId TqGoStyleManager::findClassGeoindexByFormat(const TqDbTreeNode* node,
                                                         const ZcArray<CString>& parts) const {
    // Guards the access to parts[0] to parts[8] below; texts beyond the ninth are ignored.
    if (!node || parts.length() < 9) return ZcDbObjectId::kNull;
    ZcArray<ZcDbObjectId> ids;
    node->getAllObjects(ids, false);
    ZcDbObjectId found;
    for (int i = 0; i < ids.length(); ++i) {
        // An erased class is no answer: it would come back into use unseen.
        ZcDbObjectPointer<TqDbGeologyClassGeoindex> index(ids[i], ZcDb::kForRead);
        if (index.openStatus() != Zcad::eOk || index->isErased()) continue;
        // The order is number-like triples n, h, l for 1, 2 and 3, and the caller's texts must
        // follow it: parts[3] is compared with n2, parts[8] with l3.
        const CString own[] = {index->n1(), index->h1(), index->l1(), index->n2(), index->h2(),
                               index->l2(), index->n3(), index->h3(), index->l3()};
        bool equal = true;
        // Stops at the first part that differs.
        for (int k = 0; k < 9 && equal; ++k) equal = own[k] == parts[k];
        // The loop goes on after a match, so a later one replaces it: if ids[2] and ids[5] both
        // match, ids[5] is returned.
        if (equal) found = ids[i];
    }
    return found;
}
