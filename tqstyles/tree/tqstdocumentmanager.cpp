/*
 * Builds, upgrades and searches a tree of report-table nodes kept under a drawing's named objects
 * dictionary. One static table of node rows drives creation, lookup by numeric code and the
 * reverse lookup from an object to its code. createDatabase() runs the four module builders, which
 * share createModule(): it makes a whole branch when the module root is absent, and otherwise
 * leaves an existing root to a step chosen by module. Lookups walk down from the dictionary by key
 * on each call and keep no ids between calls. The general branch has to exist first, because
 * root() answers null for every code without it.
 */
#include "tqstyles/tqstdocumentmanager.h"

#include <map>

#include "tqstyles/tqdbtabledata.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstglobals.h"
#include "tqutilities/tqutselection.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/ed.h"
#include "zrx/ed/zedselection.h"
#include "zrx/rx.h"

// These texts are stored in the drawing as node keys and are used to find the nodes again.
// Changing one cuts the link to nodes in drawings already saved: with a changed module root key,
// for example, createModule() would miss the existing branch and build a second one beside it.
const CString TqStDocumentManager::kNodeKey_Module_General_Root = L"Module_General_Root";
const CString TqStDocumentManager::kNodeKey_Common_Root = L"Common_Root";
const CString TqStDocumentManager::kNodeKey_Common_Tables = L"Common_Tables";
const CString TqStDocumentManager::kNodeKey_Common_Table_EntityPoint = L"Common_Table_EntityPoint";
const CString TqStDocumentManager::kNodeKey_Common_Table_EntityLine = L"Common_Table_EntityLine";
const CString TqStDocumentManager::kNodeKey_Common_Table_EntityArea = L"Common_Table_EntityArea";
const CString TqStDocumentManager::kNodeKey_Common_Table_EntitySummary =
    L"Common_Table_EntitySummary";
const CString TqStDocumentManager::kNodeKey_Common_Table_LayerSummary =
    L"Common_Table_LayerSummary";
const CString TqStDocumentManager::kNodeKey_Common_Table_Complex = L"Common_Table_Complex";
const CString TqStDocumentManager::kNodeKey_CurveEntity_Root = L"CurveEntity_Root";
const CString TqStDocumentManager::kNodeKey_CurveEntity_Tables = L"CurveEntity_Tables";
const CString TqStDocumentManager::kNodeKey_CurveEntity_Table_Segment =
    L"CurveEntity_Table_Segment";
const CString TqStDocumentManager::kNodeKey_CurveEntity_Table_PointOn =
    L"CurveEntity_Table_PointOn";
const CString TqStDocumentManager::kNodeKey_CurveEntity_Table_Intersection =
    L"CurveEntity_Table_Intersection";
const CString TqStDocumentManager::kNodeKey_QuantityTakeoff_Root = L"QuantityTakeoff_Root";
const CString TqStDocumentManager::kNodeKey_QuantityTakeoff_Tables = L"QuantityTakeoff_Tables";
const CString TqStDocumentManager::kNodeKey_QuantityTakeoff_Table_Summary =
    L"QuantityTakeoff_Table_Summary";
// The stored text ends in "Detail" although the constant's name ends in "Detailed". Lookups
// compare the text, so it must stay as it is.
const CString TqStDocumentManager::kNodeKey_QuantityTakeoff_Table_Detailed =
    L"QuantityTakeoff_Table_Detail";
const CString TqStDocumentManager::kNodeKey_Module_Civil_Root = L"Module_Civil_Root";
const CString TqStDocumentManager::kNodeKey_Civil_Common_Root = L"Civil_Common_Root";
const CString TqStDocumentManager::kNodeKey_Civil_Common_Tables = L"Civil_Common_Tables";
const CString TqStDocumentManager::kNodeKey_Civil_Common_Table_Pavement =
    L"Civil_Common_Table_Pavement";
const CString TqStDocumentManager::kNodeKey_Civil_Common_Table_Architectural =
    L"Civil_Common_Table_Architectural";
const CString TqStDocumentManager::kNodeKey_Civil_Common_Table_Landscape =
    L"Civil_Common_Table_Landscape";
const CString TqStDocumentManager::kNodeKey_Module_Alignment_Root = L"Module_Alignment_Root";
const CString TqStDocumentManager::kNodeKey_Alignment_Root = L"Alignment_Root";
const CString TqStDocumentManager::kNodeKey_Alignment_Tables = L"Alignment_Tables";
const CString TqStDocumentManager::kNodeKey_Alignment_Table_Entity = L"Alignment_Table_Entity";
const CString TqStDocumentManager::kNodeKey_Alignment_Table_PI = L"Alignment_Table_PI";
const CString TqStDocumentManager::kNodeKey_Alignment_Table_Segment = L"Alignment_Table_Segment";
const CString TqStDocumentManager::kNodeKey_Alignment_Table_AlongPoint =
    L"Alignment_Table_AlongPoint";
const CString TqStDocumentManager::kNodeKey_Profile_Root = L"Profile_Root";
const CString TqStDocumentManager::kNodeKey_Profile_Tables = L"Profile_Tables";
const CString TqStDocumentManager::kNodeKey_Profile_Table_Elevation = L"Profile_Table_Elevation";
const CString TqStDocumentManager::kNodeKey_Profile_Table_Entity = L"Profile_Table_Entity";
const CString TqStDocumentManager::kNodeKey_Profile_Table_StationData =
    L"Profile_Table_StationData";
const CString TqStDocumentManager::kNodeKey_Module_Network_Root = L"Module_Network_Root";
const CString TqStDocumentManager::kNodeKey_Network_Root = L"Network_Root";
const CString TqStDocumentManager::kNodeKey_Network_Tables = L"Network_Tables";
const CString TqStDocumentManager::kNodeKey_Network_Table_Entity = L"Network_Table_Entity";
const CString TqStDocumentManager::kNodeKey_Network_Table_Well = L"Network_Table_Well";

// ---- The manager

namespace {

// Only kDocumentStatements changes how a node is made, through the last argument of create() in
// documentCreateNode(). Module roots are recognised by their parent being 0, not by this kind.
enum DocumentNodeKind { kDocumentModuleRoot, kDocumentFolder, kDocumentStatements };

// One node of the tree. The rows are plain data shared by creation and lookup, so a new kind of
// report table needs a row here before root() or documentType() can know it.
struct DocumentNodeRow {
    // Must be unique, since documentRow() stops at the first match. Codes 100, 300, 400 and 500
    // are module roots, and callers pass these numbers as the `type` argument.
    int code;
    // Holds the address of a static key, not its text. An address is fixed before any constructor
    // runs, so the table does not depend on when the CString objects are built; the text may be
    // read only after that.
    const CString* key;
    const wchar_t* caption;
    // The parent's row must stand above its children, because createModule() takes the parent's id
    // from the nodes it has already made.
    int parent;  // 0: the document tree's root
    DocumentNodeKind kind;
    // False keeps createModule() from making the node, while root() and documentType() still know
    // the code. Row 124 is such a case and has an empty caption.
    bool created;
};

using DM = TqStDocumentManager;

// Every node of the four branches, in the order a branch creates them.
const DocumentNodeRow kDocumentNodes[] = {
    {100, &DM::kNodeKey_Module_General_Root, L"ОБЩЕЕ", 0, kDocumentModuleRoot, true},
    {110, &DM::kNodeKey_Common_Root, L"Общие", 100, kDocumentFolder, true},
    {111, &DM::kNodeKey_Common_Tables, L"Ведомости", 110, kDocumentFolder, true},
    {112, &DM::kNodeKey_Common_Table_EntityPoint, L"Точечные объекты", 111, kDocumentStatements,
     true},
    {113, &DM::kNodeKey_Common_Table_EntityLine, L"Линейные объекты", 111, kDocumentStatements,
     true},
    {114, &DM::kNodeKey_Common_Table_EntityArea, L"Площадные объекты", 111, kDocumentStatements,
     true},
    {115, &DM::kNodeKey_Common_Table_EntitySummary, L"Объекты чертежа", 111, kDocumentStatements,
     true},
    {116, &DM::kNodeKey_Common_Table_LayerSummary, L"Суммарная по слоям", 111, kDocumentStatements,
     true},
    {117, &DM::kNodeKey_Common_Table_Complex, L"Обобщенная", 111, kDocumentStatements, true},
    {120, &DM::kNodeKey_CurveEntity_Root, L"Линейный объект", 100, kDocumentFolder, true},
    {121, &DM::kNodeKey_CurveEntity_Tables, L"Ведомости", 120, kDocumentFolder, true},
    {122, &DM::kNodeKey_CurveEntity_Table_Segment, L"Сегменты объекта", 121, kDocumentStatements,
     true},
    {123, &DM::kNodeKey_CurveEntity_Table_PointOn, L"Точки на объекте", 121, kDocumentStatements,
     true},
    {124, &DM::kNodeKey_CurveEntity_Table_Intersection, L"", 121, kDocumentStatements, false},
    {130, &DM::kNodeKey_QuantityTakeoff_Root, L"Объемы материалов", 100, kDocumentFolder, true},
    {131, &DM::kNodeKey_QuantityTakeoff_Tables, L"Ведомости", 130, kDocumentFolder, true},
    {132, &DM::kNodeKey_QuantityTakeoff_Table_Summary, L"Суммарная по материалам", 131,
     kDocumentStatements, true},
    {133, &DM::kNodeKey_QuantityTakeoff_Table_Detailed, L"Детальная по объектам", 131,
     kDocumentStatements, true},
    {300, &DM::kNodeKey_Module_Civil_Root, L"ГЕНПЛАН", 0, kDocumentModuleRoot, true},
    {310, &DM::kNodeKey_Civil_Common_Root, L"Общие", 300, kDocumentFolder, true},
    {311, &DM::kNodeKey_Civil_Common_Tables, L"Ведомости", 310, kDocumentFolder, true},
    {312, &DM::kNodeKey_Civil_Common_Table_Pavement, L"Тротуары, дорожки и площадки", 311,
     kDocumentStatements, true},
    {313, &DM::kNodeKey_Civil_Common_Table_Architectural, L"Малые архитектурные формы", 311,
     kDocumentStatements, true},
    {314, &DM::kNodeKey_Civil_Common_Table_Landscape, L"Элементы озеленения", 311,
     kDocumentStatements, true},
    {400, &DM::kNodeKey_Module_Network_Root, L"СЕТИ", 0, kDocumentModuleRoot, true},
    {410, &DM::kNodeKey_Network_Root, L"Сеть", 400, kDocumentFolder, true},
    {411, &DM::kNodeKey_Network_Tables, L"Ведомости", 410, kDocumentFolder, true},
    {412, &DM::kNodeKey_Network_Table_Entity, L"Элементы сети", 411, kDocumentStatements, true},
    {413, &DM::kNodeKey_Network_Table_Well, L"Колодцы", 411, kDocumentStatements, true},
    {500, &DM::kNodeKey_Module_Alignment_Root, L"ТРАССЫ", 0, kDocumentModuleRoot, true},
    {510, &DM::kNodeKey_Alignment_Root, L"Трасса", 500, kDocumentFolder, true},
    {511, &DM::kNodeKey_Alignment_Tables, L"Ведомости", 510, kDocumentFolder, true},
    {512, &DM::kNodeKey_Alignment_Table_Entity, L"Разбивочная", 511, kDocumentStatements, true},
    {513, &DM::kNodeKey_Alignment_Table_PI, L"Углы поворота", 511, kDocumentStatements, true},
    {514, &DM::kNodeKey_Alignment_Table_Segment, L"Элементы плана", 511, kDocumentStatements, true},
    {515, &DM::kNodeKey_Alignment_Table_AlongPoint, L"Объекты вдоль трассы", 511,
     kDocumentStatements, true},
    {520, &DM::kNodeKey_Profile_Root, L"Профиль", 500, kDocumentFolder, true},
    {521, &DM::kNodeKey_Profile_Tables, L"Ведомости", 520, kDocumentFolder, true},
    {522, &DM::kNodeKey_Profile_Table_Elevation, L"Отметки профиля", 521, kDocumentStatements,
     true},
    {523, &DM::kNodeKey_Profile_Table_Entity, L"Элементы профиля", 521, kDocumentStatements, true},
    {524, &DM::kNodeKey_Profile_Table_StationData, L"Пикетажные данные", 521, kDocumentStatements,
     true},
};

// Answers a pointer into the static table, so it stays valid and nobody frees it. A code without a
// row, such as 200, gives null, which callers with a variable code have to test.
const DocumentNodeRow* documentRow(int code) {
    for (const DocumentNodeRow& row : kDocumentNodes)
        if (row.code == code) return &row;
    return nullptr;
}

// Climbs the parent links instead of computing with the digits of the code: 112 leads to 111, then
// 110, then 100, whose parent is 0, so the answer is 100. A parent code that has no row ends the
// climb with 0, which matches no module.
int documentModuleOf(const DocumentNodeRow& row) {
    const DocumentNodeRow* at = &row;
    while (at && at->parent != 0) at = documentRow(at->parent);
    return at ? at->code : 0;
}

// Writes to the command line and lets the caller carry on with its own failure answer.
void documentReport(const wchar_t* what, Zcad::ErrorStatus es) {
    zcutPrintf(L"\nTqStyles: %s (%s)\n", what, zcadErrorStatusText(es));
}

// The child node of a parent under the key, made when absent; null when the
// parent cannot be opened for write.
ZcDbObjectId documentCreateNode(const ZcDbObjectId& parentId, const DocumentNodeRow& row) {
    // The parent stays open for write until this function returns. The caller must not hold the
    // same node open, or this open fails and the answer is null.
    ZcDbObjectPointer<TqDbTreeNode> parent(parentId, ZcDb::kForWrite);
    if (parent.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    // Folders pass false as the last argument and statement nodes pass true; createModule() passes
    // false for the module root in the same way.
    return parent->create(*row.key, row.caption, 0, row.kind == kDocumentStatements);
}

}  // namespace

TqStDocumentManager::TqStDocumentManager() = default;
TqStDocumentManager::~TqStDocumentManager() = default;

TqStDocumentManager& TqStDocumentManager::instance() {
    // Built on the first call and shared by all later callers, who get a reference and must not
    // delete it. The manager has no data members, so calls for different drawings do not affect
    // each other.
    static TqStDocumentManager manager;
    return manager;
}

// Hands out the address of the same single object as instance(), so ownership stays here.
extern "C" TqStDocumentManager* tqstDocumentManager() {
    return &TqStDocumentManager::instance();
}

// Goes from the named objects dictionary to the entry under g_strRootKey, and from there to the
// one under g_strDocumentsKey. A null database, a missing entry or a failed open gives the null id
// without a message, so a drawing that has no tree yet is answered quietly.
ZcDbObjectId TqStDocumentManager::documentsRoot(ZcDbDatabase* db) {
    if (!db) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<ZcDbDictionary> named(db->namedObjectsDictionaryId(), ZcDb::kForRead);
    if (named.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    ZcDbObjectId rootId;
    if (named->getAt(TqSt::g_strRootKey.GetString(), rootId) != Zcad::eOk)
        return ZcDbObjectId::kNull;
    // Only the id is needed from here on, so the shared dictionary is released before the next one
    // is opened.
    named.close();
    ZcDbObjectPointer<ZcDbDictionary> root(rootId, ZcDb::kForRead);
    if (root.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    ZcDbObjectId documents;
    if (root->getAt(TqSt::g_strDocumentsKey.GetString(), documents) != Zcad::eOk)
        return ZcDbObjectId::kNull;
    return documents;
}

// One step down the tree. A null parent passes through silently, which lets the root methods nest
// calls and report nothing for an absent branch; only a parent that exists but will not open is
// reported.
ZcDbObjectId TqStDocumentManager::childOf(const ZcDbObjectId& parentId, const CString& key) {
    if (parentId.isNull()) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<TqDbTreeNode> parent(parentId, ZcDb::kForRead);
    if (parent.openStatus() != Zcad::eOk) {
        documentReport(L"a node of the document tree cannot be opened", parent.openStatus());
        return ZcDbObjectId::kNull;
    }
    return parent->at(key);
}

ZcDbObjectId TqStDocumentManager::moduleRoot(ZcDbDatabase* db, const CString& key) {
    const ZcDbObjectId documents = documentsRoot(db);
    if (documents.isNull()) return ZcDbObjectId::kNull;
    // The two levels above are plain dictionaries, but from this entry downwards the nodes are
    // TqDbTreeNode objects, so the same id is opened as a different class from here on.
    ZcDbObjectPointer<TqDbTreeNode> root(documents, ZcDb::kForRead);
    if (root.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    return root->at(key);
}

// The module roots hang directly under the documents root, so one key is enough to find each of
// them. Nothing is created here: before createModule() has run for the drawing there is no such
// node to find.
ZcDbObjectId TqStDocumentManager::rootModuleGeneral(ZcDbDatabase* db) {
    return moduleRoot(db, kNodeKey_Module_General_Root);
}
ZcDbObjectId TqStDocumentManager::rootModuleCivil(ZcDbDatabase* db) {
    return moduleRoot(db, kNodeKey_Module_Civil_Root);
}
ZcDbObjectId TqStDocumentManager::rootModuleAlignment(ZcDbDatabase* db) {
    return moduleRoot(db, kNodeKey_Module_Alignment_Root);
}
ZcDbObjectId TqStDocumentManager::rootModuleNetwork(ZcDbDatabase* db) {
    return moduleRoot(db, kNodeKey_Module_Network_Root);
}
// The group roots lie one level deeper: the module root is found first, and a null answer from it
// becomes the null answer here.
ZcDbObjectId TqStDocumentManager::rootCommon(ZcDbDatabase* db) {
    return childOf(rootModuleGeneral(db), kNodeKey_Common_Root);
}
ZcDbObjectId TqStDocumentManager::rootCurveEntity(ZcDbDatabase* db) {
    return childOf(rootModuleGeneral(db), kNodeKey_CurveEntity_Root);
}
ZcDbObjectId TqStDocumentManager::rootQuantityTakeoff(ZcDbDatabase* db) {
    return childOf(rootModuleGeneral(db), kNodeKey_QuantityTakeoff_Root);
}
ZcDbObjectId TqStDocumentManager::rootCivilCommon(ZcDbDatabase* db) {
    return childOf(rootModuleCivil(db), kNodeKey_Civil_Common_Root);
}
ZcDbObjectId TqStDocumentManager::rootAlignment(ZcDbDatabase* db) {
    return childOf(rootModuleAlignment(db), kNodeKey_Alignment_Root);
}
ZcDbObjectId TqStDocumentManager::rootProfile(ZcDbDatabase* db) {
    return childOf(rootModuleAlignment(db), kNodeKey_Profile_Root);
}
ZcDbObjectId TqStDocumentManager::rootNetwork(ZcDbDatabase* db) {
    return childOf(rootModuleNetwork(db), kNodeKey_Network_Root);
}

// Turns a node code into the node's id in the given drawing. Module and group roots have direct
// methods; deeper nodes are found by recursion through the parent column. For 112 it asks for
// root(111), which asks for root(110), which the switch answers with rootCommon(); the keys of 111
// and then 112 are applied on the way back.
ZcDbObjectId TqStDocumentManager::root(int type, ZcDbDatabase* db) {
    // The group made by the general branch serves as the sign that the tree exists. Without it
    // even 300 or 510 gives null, so the general module has to be created before the others can be
    // used.
    if (rootCommon(db).isNull()) return ZcDbObjectId::kNull;
    switch (type) {
        case 100:
            return rootModuleGeneral(db);
        case 300:
            return rootModuleCivil(db);
        case 400:
            return rootModuleNetwork(db);
        case 500:
            return rootModuleAlignment(db);
        case 110:
            return rootCommon(db);
        case 120:
            return rootCurveEntity(db);
        case 130:
            return rootQuantityTakeoff(db);
        case 310:
            return rootCivilCommon(db);
        case 410:
            return rootNetwork(db);
        case 510:
            return rootAlignment(db);
        case 520:
            return rootProfile(db);
        default:
            break;
    }
    const DocumentNodeRow* row = documentRow(type);
    // An unknown code ends here. So would a new module root row that has no case above, since a
    // row with parent 0 has no parent node to search in.
    if (!row || row->parent == 0) return ZcDbObjectId::kNull;
    return childOf(root(row->parent, db), *row->key);
}

// The reverse of root(): from an object's id to its code, or -1 when the object cannot be opened
// or belongs to neither kind.
int TqStDocumentManager::documentType(const ZcDbObjectId& id) const {
    ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
    if (object.openStatus() != Zcad::eOk) return -1;
    // A report table knows its own code, so it is asked first; the key search below is for tree
    // nodes only.
    if (const TqDbTableData* table = TqDbTableData::cast(object.object()))
        return table->documentType();
    // The test wants exactly this class, not a derived one, and it is what makes the static_cast
    // below valid.
    if (object->isA() != TqDbTreeNode::desc()) return -1;
    const CString key = static_cast<const TqDbTreeNode*>(object.object())->key();
    // The comparison is case-sensitive and the first equal key wins, so the keys have to differ
    // across all four branches, not just within one.
    for (const DocumentNodeRow& row : kDocumentNodes)
        if (row.key->Compare(key) == 0) return row.code;
    return -1;
}

// Makes sure one module branch exists and answers 1, or 0 on failure. An absent root leads to a
// full build from the table; a present one goes to its upgrade step and no row is walked.
int TqStDocumentManager::createModule(ZcDbDatabase* db, int moduleCode, int version) {
    // Used below without a null test, so moduleCode must have a row. The callers pass 100, 300,
    // 400 and 500, which all do.
    const DocumentNodeRow* module = documentRow(moduleCode);
    const ZcDbObjectId documents = documentsRoot(db);
    if (documents.isNull()) return 0;
    ZcDbObjectId rootId;
    {
        // The inner block limits how long the documents root is open for write: it is closed
        // before the branch's own nodes are opened one after another.
        ZcDbObjectPointer<TqDbTreeNode> tree(documents, ZcDb::kForWrite);
        if (tree.openStatus() != Zcad::eOk) return 0;
        ZcDbObjectId existing;
        if (tree->at(*module->key, existing)) {
            // Closed by hand because the upgrade runs inside this block, and the documents root
            // would otherwise stay open for write throughout it.
            tree.close();
            switch (moduleCode) {
                case 100:
                    return fixDatabaseGeneral(db, existing);
                case 300:
                    return fixDatabaseCivil(db, existing);
                case 500:
                    return fixDatabaseAlignment(db, existing);
                default:
                    return 1;  // the network branch is left as it is
            }
        }
        rootId = tree->create(*module->key, module->caption, 0, false);
    }
    if (rootId.isNull()) return 0;
    // The branch's nodes by code, as they are made: every parent comes first.
    std::map<int, ZcDbObjectId> made{{moduleCode, rootId}};
    for (const DocumentNodeRow& row : kDocumentNodes) {
        // Leaves out the module root, which is made already, the rows marked as not created, and
        // the rows of other branches. For module 100, row 111 is taken because it climbs to 100,
        // while row 311 climbs to 300 and is skipped.
        if (row.parent == 0 || !row.created || documentModuleOf(row) != moduleCode) continue;
        const ZcDbObjectId id = documentCreateNode(made[row.parent], row);
        // Stops at the first failure. Nodes made so far stay in the drawing, but the root does not
        // get the version number.
        if (id.isNull()) return 0;
        made[row.code] = id;
    }
    ZcDbObjectPointer<TqDbTreeNode> moduleNode(rootId, ZcDb::kForWrite);
    if (moduleNode.openStatus() != Zcad::eOk) {
        documentReport(L"a module root of the document tree cannot be written",
                       moduleNode.openStatus());
        return 0;
    }
    // Written last, so the version is stored only once every node of the branch has been made.
    moduleNode->setData(version);
    return 1;
}

int TqStDocumentManager::createModuleGeneral(ZcDbDatabase* db) {
    return createModule(db, 100, kCurrentStyleVersionGeneral);
}
int TqStDocumentManager::createModuleCivil(ZcDbDatabase* db) {
    return createModule(db, 300, kCurrentStyleVersionCivil);
}
int TqStDocumentManager::createModuleAlignment(ZcDbDatabase* db) {
    return createModule(db, 500, kCurrentStyleVersionAlignment);
}
int TqStDocumentManager::createModuleNetwork(ZcDbDatabase* db) {
    return createModule(db, 400, kCurrentStyleVersionNetwork);
}

// The && chain fixes the order and stops at the first module that fails; the branches before it
// remain. The general module goes first because root() depends on it.
int TqStDocumentManager::createDatabase(ZcDbDatabase* db) {
    return createModuleGeneral(db) && createModuleCivil(db) && createModuleAlignment(db) &&
                   createModuleNetwork(db)
               ? 1
               : 0;
}

// Brings an existing general branch up to the current version by adding the nodes that its stored
// version lacks. At version 1 it adds 116, the group 130 to 133, and 117; at version 2 the group
// and 117; at version 3 or 4 only 117; at version 5 it adds nothing.
int TqStDocumentManager::fixDatabaseGeneral(ZcDbDatabase*, const ZcDbObjectId& moduleRootId) {
    int version = 0;
    {
        // Read in a block of its own, so the node is closed again before make() and the final
        // write open it for write.
        ZcDbObjectPointer<TqDbTreeNode> module(moduleRootId, ZcDb::kForRead);
        if (module.openStatus() != Zcad::eOk) return 0;
        version = module->data();
    }
    // Dereferences the row directly, so it may be called only with codes that are in the table.
    auto make = [](const ZcDbObjectId& parent, int code) {
        return documentCreateNode(parent, *documentRow(code));
    };
    if (version < 2 || version < 5) {
        // 110 and 111 are normally there already. Since creation answers an existing node, these
        // two calls mostly serve to find the parent for the statement nodes below.
        const ZcDbObjectId common = make(moduleRootId, 110);
        // A null id is handed on instead of being used as a parent, so the single test below
        // covers a failure of either step.
        const ZcDbObjectId tables = common.isNull() ? common : make(common, 111);
        if (tables.isNull()) return 0;
        if (version < 2 && make(tables, 116).isNull()) return 0;
        if (version < 3) {
            const ZcDbObjectId quantity = make(moduleRootId, 130);
            const ZcDbObjectId quantityTables = quantity.isNull() ? quantity : make(quantity, 131);
            if (quantityTables.isNull() || make(quantityTables, 132).isNull() ||
                make(quantityTables, 133).isNull())
                return 0;
        }
        if (make(tables, 117).isNull()) return 0;
    }
    ZcDbObjectPointer<TqDbTreeNode> module(moduleRootId, ZcDb::kForWrite);
    if (module.openStatus() != Zcad::eOk) {
        documentReport(L"a module root of the document tree cannot be written",
                       module.openStatus());
        return 0;
    }
    // Reached only when each needed node was made. After an early return the old version remains,
    // and the next run tries the same additions again.
    module->setData(kCurrentStyleVersionGeneral);
    return 1;
}

// No nodes are added for this module; an existing branch only gets the current version number
// written to its root.
int TqStDocumentManager::fixDatabaseCivil(ZcDbDatabase*, const ZcDbObjectId& moduleRootId) {
    ZcDbObjectPointer<TqDbTreeNode> module(moduleRootId, ZcDb::kForWrite);
    if (module.openStatus() != Zcad::eOk) return 0;
    module->setData(kCurrentStyleVersionCivil);
    return 1;
}

int TqStDocumentManager::fixDatabaseAlignment(ZcDbDatabase*, const ZcDbObjectId& moduleRootId) {
    ZcDbObjectPointer<TqDbTreeNode> module(moduleRootId, ZcDb::kForWrite);
    if (module.openStatus() != Zcad::eOk) return 0;
    module->setData(kCurrentStyleVersionAlignment);
    return 1;
}

// This branch has no upgrade step, so the answer is success without opening the root or writing a
// version.
int TqStDocumentManager::fixDatabaseNetwork(ZcDbDatabase*, const ZcDbObjectId&) {
    return 1;
}

// Appends the direct children of one node and leaves earlier entries of ids in place. The answer
// is true only if this call added something, hence the length taken beforehand. For a folder code
// such as 111 the children are nodes, not report tables.
bool TqStDocumentManager::getDocumentArray(int type, ZcArray<ZcDbObjectId>& ids, ZcDbDatabase* db) {
    ZcDbObjectPointer<TqDbTreeNode> node(root(type, db), ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) return false;
    const int before = ids.length();
    for (int i = 0; i < node->count(); ++i) ids.append(node->at(i));
    return ids.length() > before;
}

// Collects across all modules: child nodes are asked for their contents, and other children are
// added directly. The array is not emptied first, and the answer tells whether it holds anything
// at the end, earlier entries included.
bool TqStDocumentManager::getDocumentArray(ZcArray<ZcDbObjectId>& ids, ZcDbDatabase* db) {
    // The codes 200 and 600 have no row, so root() gives null for them and the loop moves on. A
    // module that cannot be opened is skipped in the same way and does not stop the others.
    for (int code = 100; code <= 600; code += 100) {
        ZcDbObjectPointer<TqDbTreeNode> node(root(code, db), ZcDb::kForRead);
        if (node.openStatus() != Zcad::eOk) continue;
        for (int i = 0; i < node->count(); ++i) {
            const ZcDbObjectId childId = node->at(i);
            ZcDbObjectPointer<ZcDbObject> child(childId, ZcDb::kForRead);
            if (child.openStatus() != Zcad::eOk) continue;
            if (child->isA() == TqDbTreeNode::desc())
                static_cast<const TqDbTreeNode*>(child.object())->getAllObjects(ids, false);
            else
                ids.append(childId);
        }
    }
    return !ids.isEmpty();
}

// Redraws the tables directly under one node. Marking the graphics as modified makes the drawing
// regenerate the entity after it is closed. Children that are not entities fail the typed open and
// are passed over, as are tables that cannot be opened for write.
void TqStDocumentManager::updateDocuments(int type, ZcDbDatabase* db) {
    ZcArray<ZcDbObjectId> ids;
    getDocumentArray(type, ids, db);
    for (int i = 0; i < ids.length(); ++i) {
        ZcDbObjectPointer<ZcDbEntity> statement(ids[i], ZcDb::kForWrite);
        if (statement.openStatus() == Zcad::eOk) statement->recordGraphicsModified(true);
    }
}

// Finds the tables by searching the current drawing instead of walking the tree, so it takes no
// database. Unlike the other listings it empties ids first, and it serves only code 512.
bool TqStDocumentManager::getDocumentArrayBySSGet(int type, ZcArray<ZcDbObjectId>& ids) {
    ids.setLogicalLength(0);
    if (type != 512) return false;
    resbuf* filter = zcutBuildList(RTDXF0, L"TQDBTABLEDATAALIGNMENTENTITY", 0);
    ads_name ss = {0, 0};
    // "_X" searches the whole drawing without asking the user, including objects on frozen or
    // switched-off layers; the underscore keeps the option independent of the program's language.
    const int found = zcedSSGet(L"_X", nullptr, nullptr, filter, ss);
    // The list was allocated by zcutBuildList() and is released here, ahead of the test, so it is
    // freed whether or not anything was found.
    zcutRelRb(filter);
    if (found == RTNORM) {
        ZcDbObjectIdArray selected;
        tqdbAdsNameToObjectId(ss, selected);
        // The set exists only after RTNORM and is freed once its ids have been copied out. The
        // number of open selection sets is limited, so each one has to be given back.
        zcedSSFree(ss);
        for (int i = 0; i < selected.length(); ++i) ids.append(selected[i]);
    }
    return !ids.isEmpty();
}

// A node that is absent or cannot be opened also answers 0, so 0 does not prove that the node was
// searched.
int TqStDocumentManager::isNameExist(int type, const CString& name, ZcDbDatabase* db) {
    ZcDbObjectPointer<TqDbTreeNode> node(root(type, db), ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) return 0;
    return node->isKeyExist(name) ? 1 : 0;
}

// Answers the name itself when it is free, otherwise the first free numbered form. If "Table" and
// "Table (1)" are taken, the result is "Table (2)". It reserves nothing: the name counts as taken
// only once an object is stored under it.
CString TqStDocumentManager::nextName(int type, const CString& name, ZcDbDatabase* db) {
    if (!isNameExist(type, name, db)) return name;
    ZcDbObjectPointer<TqDbTreeNode> node(root(type, db), ZcDb::kForRead);
    CString candidate;
    for (int i = 1; i <= 999999; ++i) {
        candidate.Format(L"%s (%d)", name.GetString(), i);
        if (node.openStatus() != Zcad::eOk || !node->isKeyExist(candidate)) return candidate;
    }
    return candidate;
}

// Changes the key under the node for that code. When the node cannot be opened or has no such old
// name, nothing happens and the caller is not told.
void TqStDocumentManager::renameTableData(int type, const CString& oldName, const CString& newName,
                                          ZcDbDatabase* db) {
    ZcDbObjectPointer<TqDbTreeNode> node(root(type, db), ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk || !node->isKeyExist(oldName)) return;
    node->renameKey(oldName, newName);
}
