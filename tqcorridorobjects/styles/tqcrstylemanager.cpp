/*
 * Builds, searches and classifies the corridor branch of a drawing's style tree. One table of
 * nodes, with their keys and parents, drives all three. Lookups climb from a kind to the corridor
 * root and come back down by key; styleType goes the other way, from a stored object to its kind.
 * createDatabase makes the nodes level by level and enters the standard styles in between. That
 * order counts, because a style can be entered only where its node exists, and the code style set
 * needs the object styles before it. Nothing is cached: every lookup opens the nodes afresh.
 */
#include "tqcorridorobjects/tqcrstylemanager.h"

#include <functional>
#include <initializer_list>

#include "tqcorridorobjects/tqdbcorridorassemblystyle.h"
#include "tqcorridorobjects/tqdbcorridorcodestyleset.h"
#include "tqcorridorobjects/tqdbcorridorlinkstyle.h"
#include "tqcorridorobjects/tqdbcorridorpointstyle.h"
#include "tqcorridorobjects/tqdbcorridorshapestyle.h"
#include "tqcorridorobjects/tqdbcorridorslopestyle.h"
#include "tqcorridorobjects/tqdbcorridorsurfacedescstyle.h"
#include "tqcorridorobjects/tqdbsettingscorridor.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrslabelentity.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdblinetypetable.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedprompts.h"

namespace {

// Where the checks that must succeed stand in the manager's own source; the
// report names them.
constexpr const wchar_t* kCsmSource = L"tqcorridorobjects/tqcrstylemanager";
// These numbers only go into the text of a report and no code branches on them. Each check has its
// own, so that a message can be traced to it.
enum CsmLine : int {
    kCsmRootWrite = 32,
    kCsmCommonWrite = 44,
    kCsmObjectWrite = 50,
    kCsmLabelWrite = 63,
    kCsmSlopeNodeWrite = 74,
    kCsmSurfaceNodeWrite = 80,
    kCsmAssemblyWrite = 86,
    kCsmSettingsRead = 94,
    kCsmLabelOwner = 287,
    kCsmStandardRead = 394,
    kCsmStyleSetAdd = 768,
};

// A check that must succeed did not: said rather than stopping the host.
void csmReport(int line, Zcad::ErrorStatus es) {
    // Only prints to the command line; the caller still has to give up by itself, with a null id,
    // a zero or false.
    zcutPrintf(L"\n!%s@%d: %s\n", kCsmSource, line, zcadErrorStatusText(es));
}

// The nodes of the tree in creation order, each with its parent's kind, the
// line of the check on opening the parent for a lookup (0: a quiet one) and
// its type text.
struct CsmNode {
    TqCr::StyleType type;
    TqCr::StyleType parent;
    // The key is what lookups and styleType compare, so a changed key no longer finds the nodes in
    // drawings already saved. The caption plays no part in finding a node.
    const wchar_t* key;
    const wchar_t* caption;
    bool needSort;
    int lookupLine;
    const wchar_t* typeText;
};
constexpr const wchar_t* kCsmUnknown = L"Неизвестный стиль";
// The corridor root must stay the first row: root and createDatabase take row 0 without searching.
// Rows with a common parent are created in the order they have here.
const CsmNode kCsmNodes[] = {
    {TqCr::kStyleRoot, TqCr::kStyleNone, L"Corridor_root", L"КОРИДОРЫ", false, 0, kCsmUnknown},
    {TqCr::kStyleCommon, TqCr::kStyleRoot, L"Common", L"Общие", false, 0, kCsmUnknown},
    {TqCr::kStyleSurfaceDescription, TqCr::kStyleRoot, L"Surface_description",
     L"Описание поверхностей", false, 0, kCsmUnknown},
    {TqCr::kStyleAssemblies, TqCr::kStyleRoot, L"Assembly", L"Конструкция", false, 0, kCsmUnknown},
    {TqCr::kStyleCodeStyleSet, TqCr::kStyleCommon, L"Style_Set", L"Набор стилей кодов", true, 324,
     L"Базовый стиль"},
    {TqCr::kStyleObjects, TqCr::kStyleCommon, L"Object", L"Стили объектов", true, 0, kCsmUnknown},
    {TqCr::kStyleLabels, TqCr::kStyleCommon, L"Label", L"Стили подписей", true, 0, kCsmUnknown},
    {TqCr::kStyleObjectPoint, TqCr::kStyleObjects, L"Object_Point_Style", L"Точка", true, 332,
     L"Стиль объекта точка"},
    {TqCr::kStyleObjectLink, TqCr::kStyleObjects, L"Object_Link_Style", L"Звено", true, 337,
     L"Стиль объекта звено"},
    {TqCr::kStyleObjectShape, TqCr::kStyleObjects, L"Object_Shape_Style", L"Фигура", true, 342,
     L"Стиль объекта фигура"},
    {TqCr::kStyleLabelPoint, TqCr::kStyleLabels, L"Label_Point_Style", L"Точка", true, 350,
     L"Стиль подписи точка"},
    {TqCr::kStyleLabelLink, TqCr::kStyleLabels, L"Label_Link_Style", L"Звено", true, 355,
     L"Стиль подписи звено"},
    {TqCr::kStyleLabelShape, TqCr::kStyleLabels, L"Label_Shape_Style", L"Фигура", true, 360,
     L"Стиль подписи фигура"},
    {TqCr::kStyleObjectSlope, TqCr::kStyleSurfaceDescription, L"Object_Slope_Style",
     L"Стили откосов", true, 368, L"Стиль объекта откос"},
    {TqCr::kStyleObjectSurfaceDescription, TqCr::kStyleSurfaceDescription,
     L"Object_Surface_Desc_Style", L"Стили описания поверхностей", true, 373,
     L"Стиль объекта описание поверхности"},
    {TqCr::kStyleAssembly, TqCr::kStyleAssemblies, L"Assembly_style", L"Стили конструкций", true,
     381, L"Стиль конструкции"},
};

// Null for a kind without a row, such as kStyleNone. Callers that pass a fixed kind use the result
// untested, so a kind named in kCsmKeyOrder or in the tree building must have a row in the table.
const CsmNode* csmNode(TqCr::StyleType type) {
    for (const CsmNode& row : kCsmNodes)
        if (row.type == type) return &row;
    return nullptr;
}

// The order in which the kinds of nodes are recognised by key.
constexpr TqCr::StyleType kCsmKeyOrder[] = {
    TqCr::kStyleRoot,         TqCr::kStyleCommon,
    TqCr::kStyleCodeStyleSet, TqCr::kStyleObjects,
    TqCr::kStyleLabels,       TqCr::kStyleObjectPoint,
    TqCr::kStyleObjectLink,   TqCr::kStyleObjectShape,
    TqCr::kStyleObjectSlope,  TqCr::kStyleObjectSurfaceDescription,
    TqCr::kStyleAssemblies,   TqCr::kStyleAssembly,
    TqCr::kStyleLabelPoint,   TqCr::kStyleLabelLink,
    TqCr::kStyleLabelShape,   TqCr::kStyleSurfaceDescription,
};

// The children of the kind created in the node opened for write (the line
// reported when it does not open); false then.
bool csmCreateChildren(const ZcDbObjectId& parentId, TqCr::StyleType parentType, int line,
                       bool sortAfter = true) {
    // The node stays open for write until this returns; the caller can then open it again to look
    // up the children just made.
    ZcDbObjectPointer<TqDbTreeNode> parent(parentId, ZcDb::kForWrite);
    if (parent.openStatus() != Zcad::eOk) {
        csmReport(line, parent.openStatus());
        return false;
    }
    // For the corridor root this picks Common, Surface_description and Assembly; for Common it
    // picks Style_Set, Object and Label. Grandchildren are left to a later call on their own
    // parent.
    for (const CsmNode& row : kCsmNodes)
        if (row.parent == parentType)
            parent->create(CString(row.key), row.caption, 0, row.needSort, -1);
    // The flag comes from the table when the node itself is created; it is cleared here only after
    // the children are in.
    if (!sortAfter) parent->setNeedSort(false);
    return true;
}

// The object added to the drawing, stamped, closed and entered in the open
// node under the name, owned; null, with the object deleted or erased, when
// the drawing or the node refuses it.
ZcDbObjectId csmEnter(TqDbTreeNode* node, const CString& name, TqDbStyleObject* object,
                      ZcDbDatabase* db) {
    // Takes over the object in every case. Before the drawing accepts it, a refusal means delete;
    // afterwards the drawing owns it and it can only be erased.
    ZcDbObjectId id;
    if (!db || db->addZcDbObject(id, object) != Zcad::eOk) {
        delete object;
        return ZcDbObjectId::kNull;
    }
    // Stamped while the object is still open for write from being added, and then closed, because
    // the clean-up below could not open it for write a second time otherwise.
    object->updateCreated(false);
    object->close();
    // A negative result of setAt is the node's refusal. The object is then in the drawing with
    // nothing leading to it, so it is erased.
    if (node->setAt(name, id, true) < 0) {
        ZcDbObjectPointer<ZcDbObject> orphan(id, ZcDb::kForWrite);
        if (orphan.openStatus() == Zcad::eOk) orphan->erase();
        return ZcDbObjectId::kNull;
    }
    return id;
}

ZcDbObjectId csmLinetype(ZcDbDatabase* db, const wchar_t* name) {
    ZcDbLinetypeTable* table = nullptr;
    if (!db || db->getLinetypeTable(table, ZcDb::kForRead) != Zcad::eOk || !table)
        return ZcDbObjectId::kNull;
    ZcDbObjectId id;
    // A line type the drawing does not have gives a null id and not an error; the table is closed
    // on this path as well.
    if (table->getAt(name, id) != Zcad::eOk) id = ZcDbObjectId::kNull;
    table->close();
    return id;
}

ZcCmColor csmColor(int index) {
    ZcCmColor color;
    color.setColorIndex(static_cast<std::uint16_t>(index));
    return color;
}

// The field text of a new text value of the feature.
CString csmField(const wchar_t* feature) {
    TqStValue* value = tqstDefaultValue(TqSt::kValueString, feature);
    // Without a default value for the feature the text is empty, and the label's text component is
    // made with empty contents.
    if (!value) return CString();
    const CString field = value->formatString();
    delete value;
    return field;
}

// Makes a style that is not in any drawing yet, with one text component anchored to the object.
// The caller owns it until it is entered.
TqDbLabelStyle* csmLabelStyle(const CString& name, const wchar_t* component, const wchar_t* feature,
                              unsigned location) {
    auto* style = new TqDbLabelStyle();
    style->setName(name);
    // The layout and text accessors used here return references, so these lines set the values.
    style->layout().useScale() = false;
    auto* text = new TqRsLabelEntityText(nullptr);
    text->setName(component);
    text->contents() = csmField(feature);
    text->anchorEntity() = CString(TqSt::kLabelAnchorObject);
    text->anchorPoint() = location;
    text->height() = 0.2;
    text->angle() = 0.0;
    text->offsetX() = 0.0;
    text->offsetY() = 0.0;
    text->attachment() = TqSt::kTextAttachmentBottomCenter;
    text->color() = tqedStringToColor(L"BYBLOCK");
    // The layout owns the component only when it accepts it; a refused one is deleted here and the
    // style goes on without text.
    if (!style->layout().append(text)) delete text;
    return style;
}

}  // namespace

TqCrStyleManager::~TqCrStyleManager() = default;

// ---- Lookups

ZcDbObjectId TqCrStyleManager::root(ZcDbDatabase* db) const {
    // A null drawing ends up as a null id, which does not open, so the result is null without a
    // report.
    const ZcDbObjectId stylesRoot = db ? tqstGetStylesRoot(db) : ZcDbObjectId::kNull;
    ZcDbObjectPointer<TqDbTreeNode> node(stylesRoot, ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    return node->at(CString(kCsmNodes[0].key));
}

// Resolves the parent first and then reads its own key there. For kStyleObjectPoint the calls
// climb through Objects and Common to the root, and the ids come back down as Corridor_root,
// Common, Object, Object_Point_Style.
ZcDbObjectId TqCrStyleManager::styleRoot(TqCr::StyleType type, ZcDbDatabase* db) const {
    const CsmNode* row = csmNode(type);
    if (!row) return ZcDbObjectId::kNull;
    if (type == TqCr::kStyleRoot) return root(db);
    const ZcDbObjectId parentId = styleRoot(row->parent, db);
    // A parent that is not there ends the search quietly; only one that exists and does not open
    // is reported, and only when its row has a line number.
    if (parentId.isNull()) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<TqDbTreeNode> parent(parentId, ZcDb::kForRead);
    if (parent.openStatus() != Zcad::eOk) {
        if (row->lookupLine) csmReport(row->lookupLine, parent.openStatus());
        return ZcDbObjectId::kNull;
    }
    return parent->at(CString(row->key));
}

ZcDbObjectId TqCrStyleManager::rootCommon(ZcDbDatabase* db) const {
    return styleRoot(TqCr::kStyleCommon, db);
}
ZcDbObjectId TqCrStyleManager::rootSurfaceDesc(ZcDbDatabase* db) const {
    return styleRoot(TqCr::kStyleSurfaceDescription, db);
}
ZcDbObjectId TqCrStyleManager::rootAssembly(ZcDbDatabase* db) const {
    return styleRoot(TqCr::kStyleAssemblies, db);
}
ZcDbObjectId TqCrStyleManager::rootObjects(ZcDbDatabase* db) const {
    return styleRoot(TqCr::kStyleObjects, db);
}
ZcDbObjectId TqCrStyleManager::rootLabels(ZcDbDatabase* db) const {
    return styleRoot(TqCr::kStyleLabels, db);
}
ZcDbObjectId TqCrStyleManager::rootStyleSet(ZcDbDatabase* db) const {
    return styleRoot(TqCr::kStyleCodeStyleSet, db);
}
// One level below rootAssembly: that node groups the assembly part, and this one holds the
// assembly styles themselves.
ZcDbObjectId TqCrStyleManager::rootAssemblyStyle(ZcDbDatabase* db) const {
    return styleRoot(TqCr::kStyleAssembly, db);
}

// Looks for the standard name in the kind's node. A missing node gives null without a report,
// while one that does not open is reported.
ZcDbObjectId TqCrStyleManager::styleStandard(TqCr::StyleType type, ZcDbDatabase* db) const {
    const ZcDbObjectId nodeId = styleRoot(type, db);
    if (nodeId.isNull()) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) {
        csmReport(kCsmStandardRead, node.openStatus());
        return ZcDbObjectId::kNull;
    }
    return node->at(CString(kStandardStyleName));
}

// The settings sit directly under the corridor root beside the nodes, but have no row in the table
// and therefore no style kind.
ZcDbObjectId TqCrStyleManager::settings(ZcDbDatabase* db) const {
    ZcDbObjectPointer<TqDbTreeNode> node(root(db), ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    return node->at(CString(kSettingsKey));
}

// ---- Kinds

TqCr::StyleType TqCrStyleManager::styleType(const ZcDbObjectId& id) const {
    ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
    if (object.openStatus() != Zcad::eOk) return TqCr::kStyleNone;
    // Compares the exact class, so an object of a derived class is not recognised by its base.
    // This is also what makes the static_cast below valid.
    const ZcRxClass* cls = object->isA();
    if (cls == TqDbTreeNode::desc()) {
        const CString key = static_cast<TqDbTreeNode*>(object.object())->key();
        for (TqCr::StyleType type : kCsmKeyOrder)
            if (key.Compare(csmNode(type)->key) == 0) return type;
        return TqCr::kStyleNone;
    }
    // For these classes the class alone settles the kind, wherever the object is stored.
    const struct {
        const ZcRxClass* cls;
        TqCr::StyleType type;
    } classes[] = {
        {TqDbCorridorPointStyle::desc(), TqCr::kStyleObjectPoint},
        {TqDbCorridorLinkStyle::desc(), TqCr::kStyleObjectLink},
        {TqDbCorridorShapeStyle::desc(), TqCr::kStyleObjectShape},
        {TqDbCorridorSlopeStyle::desc(), TqCr::kStyleObjectSlope},
        {TqDbCorridorSurfaceDescStyle::desc(), TqCr::kStyleObjectSurfaceDescription},
        {TqDbCorridorCodeStyleSet::desc(), TqCr::kStyleCodeStyleSet},
        {TqDbCorridorAssemblyStyle::desc(), TqCr::kStyleAssembly},
    };
    for (const auto& row : classes)
        if (cls == row.cls) return row.type;
    // The three kinds of label style share one class, so the object itself cannot tell them apart
    // and its owner has to.
    if (cls != TqDbLabelStyle::desc()) return TqCr::kStyleNone;
    // The owner's id is taken before the object is closed, as the object must not be touched after
    // that.
    const ZcDbObjectId ownerId = object->ownerId();
    object.close();
    if (ownerId.isNull()) return TqCr::kStyleNone;
    ZcDbObjectPointer<ZcDbObject> owner(ownerId, ZcDb::kForRead);
    if (owner.openStatus() != Zcad::eOk) {
        csmReport(kCsmLabelOwner, owner.openStatus());
        return TqCr::kStyleNone;
    }
    // In a tree node only the three label nodes give a kind; a label style kept in any other node
    // has none.
    if (TqDbTreeNode* node = TqDbTreeNode::cast(owner.object())) {
        const CString key = node->key();
        for (TqCr::StyleType type :
             {TqCr::kStyleLabelPoint, TqCr::kStyleLabelLink, TqCr::kStyleLabelShape})
            if (key.Compare(csmNode(type)->key) == 0) return type;
        return TqCr::kStyleNone;
    }
    // An owner that is not a node passes on its own kind. A label style inside another label
    // style, for example, climbs until it meets a node. The owner is closed first because the next
    // call opens it again.
    owner.close();
    return styleType(ownerId);
}

CString TqCrStyleManager::styleTypeString(TqCr::StyleType type) const {
    const CsmNode* row = csmNode(type);
    return row ? CString(row->typeText) : CString(kCsmUnknown);
}

CString TqCrStyleManager::styleHelpTheme(TqCr::StyleType) const {
    return CString();
}

TqDbLabelStyle* TqCrStyleManager::createDefaultLabelStylePoint(const CString& name) {
    return csmLabelStyle(name, L"Текст", L"Текущий код точки", 0);
}

// Differs from the point and shape labels in its anchor point, 4 instead of 0, besides the
// component name and the feature.
TqDbLabelStyle* TqCrStyleManager::createDefaultLabelStyleLink(const CString& name) {
    return csmLabelStyle(name, L"Уклон (Текст)", L"Текущий код звена", 4);
}

TqDbLabelStyle* TqCrStyleManager::createDefaultLabelStyleShape(const CString& name) {
    return csmLabelStyle(name, L"Площадь (Текст)", L"Текущий код фигуры", 0);
}

// The caller owns the result. Kinds other than the three label kinds give null, which csmBuild
// would not survive, so only label kinds may be passed from a maker.
TqDbLabelStyle* TqCrStyleManager::createDefaultLabelStyle(TqCr::StyleType type,
                                                          const CString& name) const {
    TqDbLabelStyle* style = nullptr;
    switch (type) {
        case TqCr::kStyleLabelPoint:
            style = createDefaultLabelStylePoint(name);
            break;
        case TqCr::kStyleLabelLink:
            style = createDefaultLabelStyleLink(name);
            break;
        case TqCr::kStyleLabelShape:
            style = createDefaultLabelStyleShape(name);
            break;
        default:
            return nullptr;
    }
    style->setTypeString(styleTypeString(type));
    style->layout().useScale() = false;
    style->updateCreated(false);
    return style;
}

// ---- Builders

namespace {

// The style the maker gives entered under the name in the kind's node,
// unless the node holds the name; extra styles follow in the same step.
// The parent must open (reported otherwise); a node that does not open for
// write makes nothing.
struct CsmEntry {
    CString name;
    // Called only when the name is free in the node, so no style is allocated in vain. It must
    // return a new object, which csmBuild hands on to csmEnter.
    std::function<TqDbStyleObject*()> make;
};

// The first entry is the style asked for and the rest are companions. When the first name is
// taken, nothing is made, companions included, and the result is null. When it is free, companions
// that already exist are skipped one by one, so a second link style under a new name adds just
// itself.
ZcDbObjectId csmBuild(const TqCrStyleManager& manager, TqCr::StyleType type,
                      std::initializer_list<CsmEntry> entries, ZcDbDatabase* db) {
    const ZcDbObjectId nodeId = manager.styleRoot(type, db);
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    // Reads the first entry without a test, so the list must not be empty.
    if (node->isKeyExist(entries.begin()->name)) return ZcDbObjectId::kNull;
    ZcDbObjectId first;
    for (const CsmEntry& entry : entries) {
        if (node->isKeyExist(entry.name)) continue;
        TqDbStyleObject* style = entry.make();
        style->setName(entry.name);
        style->setTypeString(manager.styleTypeString(type));
        // The node stays open for write through the whole loop and csmEnter works on that same
        // open node. A style that fails to enter is disposed of there, and the loop goes on with
        // the next one.
        const ZcDbObjectId id = csmEnter(node.object(), entry.name, style, db);
        if (first.isNull()) first = id;
    }
    return first;
}

// A link style drawn in the colour on the "Dashed" line type (null when the
// drawing has none).
TqDbStyleObject* csmLayoutLink(int colour, ZcDbDatabase* db) {
    auto* style = new TqDbCorridorLinkStyle();
    TqRsDisplayStyle* component = style->displayStyle2dAt(0);
    component->setColor(csmColor(colour));
    component->setLinetypeId(csmLinetype(db, L"Dashed"));
    return style;
}

}  // namespace

ZcDbObjectId TqCrStyleManager::createDefaultObjectStylePoint(const CString& name,
                                                             ZcDbDatabase* db) const {
    // Makes two styles: the plain one under the given name and a marked one.
    return csmBuild(*this, TqCr::kStyleObjectPoint,
                    {{name, [] { return new TqDbCorridorPointStyle(); }},
                     {L"Помеченная точка",
                      [] {
                          auto* style = new TqDbCorridorPointStyle();
                          style->setMarkerType(TqCr::kMarkerCross);
                          // The frame kinds are bits and are tested separately when drawn, so this
                          // style gets both the rectangle and the circle around its cross, in
                          // colour index 1, which is red.
                          style->setAdditionalMarkerType(TqCr::kMarkerFrameRectangle |
                                                         TqCr::kMarkerFrameCircle);
                          style->displayStyle2dAt(0)->setColor(csmColor(1));
                          return style;
                      }}},
                    db);
}

ZcDbObjectId TqCrStyleManager::createDefaultObjectStyleLink(const CString& name,
                                                            ZcDbDatabase* db) const {
    // The drawing is captured by the makers because the dashed line type is looked up only when a
    // maker runs. The first two layout styles differ in name alone; the third uses colour index 5,
    // blue, instead of red.
    return csmBuild(*this, TqCr::kStyleObjectLink,
                    {{name, [] { return new TqDbCorridorLinkStyle(); }},
                     {L"Компоновка", [db] { return csmLayoutLink(1, db); }},
                     {L"Компоновка - да", [db] { return csmLayoutLink(1, db); }},
                     {L"Компоновка - нет", [db] { return csmLayoutLink(5, db); }}},
                    db);
}

ZcDbObjectId TqCrStyleManager::createDefaultObjectStyleShape(const CString& name,
                                                             ZcDbDatabase* db) const {
    return csmBuild(*this, TqCr::kStyleObjectShape,
                    {{name, [] { return new TqDbCorridorShapeStyle(); }}}, db);
}

ZcDbObjectId TqCrStyleManager::createDefaultCorridorStyleSet(const CString& name,
                                                             ZcDbDatabase* db) const {
    // Follows the same steps as csmBuild and csmEnter, written out because a refusal by the
    // drawing is reported here. The node is open for write while createDefault runs, so that call
    // must not need the code set node itself.
    ZcDbObjectPointer<TqDbTreeNode> node(styleRoot(TqCr::kStyleCodeStyleSet, db), ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk || node->isKeyExist(name)) return ZcDbObjectId::kNull;
    auto* set = new TqDbCorridorCodeStyleSet();
    // Filled before it is named: it looks up the standard styles.
    set->createDefault();
    set->setName(name);
    set->setTypeString(styleTypeString(TqCr::kStyleCodeStyleSet));
    ZcDbObjectId id;
    if (!db || db->addZcDbObject(id, set) != Zcad::eOk) {
        csmReport(kCsmStyleSetAdd, Zcad::eInvalidInput);
        delete set;
        return ZcDbObjectId::kNull;
    }
    set->updateCreated(false);
    set->close();
    // As in csmEnter, a set that the node refuses already belongs to the drawing and has to be
    // erased, not deleted.
    if (node->setAt(name, id, true) < 0) {
        ZcDbObjectPointer<ZcDbObject> orphan(id, ZcDb::kForWrite);
        if (orphan.openStatus() == Zcad::eOk) orphan->erase();
        return ZcDbObjectId::kNull;
    }
    return id;
}

ZcDbObjectId TqCrStyleManager::createDefaultCorridorLabelStylePoint(const CString& name,
                                                                    ZcDbDatabase* db) const {
    // The maker holds the name by reference. That is valid because csmBuild runs the makers before
    // it returns and does not keep them.
    return csmBuild(
        *this, TqCr::kStyleLabelPoint,
        {{name, [this, &name] { return createDefaultLabelStyle(TqCr::kStyleLabelPoint, name); }}},
        db);
}

ZcDbObjectId TqCrStyleManager::createDefaultCorridorLabelStyleLink(const CString& name,
                                                                   ZcDbDatabase* db) const {
    return csmBuild(
        *this, TqCr::kStyleLabelLink,
        {{name, [this, &name] { return createDefaultLabelStyle(TqCr::kStyleLabelLink, name); }}},
        db);
}

ZcDbObjectId TqCrStyleManager::createDefaultCorridorLabelStyleShape(const CString& name,
                                                                    ZcDbDatabase* db) const {
    return csmBuild(
        *this, TqCr::kStyleLabelShape,
        {{name, [this, &name] { return createDefaultLabelStyle(TqCr::kStyleLabelShape, name); }}},
        db);
}

ZcDbObjectId TqCrStyleManager::createDefaultObjectStyleSlope(const CString& name,
                                                             ZcDbDatabase* db) const {
    return csmBuild(*this, TqCr::kStyleObjectSlope,
                    {{name, [] { return new TqDbCorridorSlopeStyle(); }}}, db);
}

ZcDbObjectId TqCrStyleManager::createDefaultObjectStyleSurfaceDesc(const CString& name,
                                                                   ZcDbDatabase* db) const {
    return csmBuild(*this, TqCr::kStyleObjectSurfaceDescription,
                    {{name, [] { return new TqDbCorridorSurfaceDescStyle(); }}}, db);
}

ZcDbObjectId TqCrStyleManager::createDefaultObjectStyleAssembly(const CString& name,
                                                                ZcDbDatabase* db) const {
    return csmBuild(*this, TqCr::kStyleAssembly,
                    {{name, [] { return new TqDbCorridorAssemblyStyle(); }}}, db);
}

// ---- The tree

int TqCrStyleManager::createDatabase(ZcDbDatabase* db) {
    {
        // The block closes the styles root before root(db) opens it again for read below.
        const ZcDbObjectId stylesRoot = db ? tqstGetStylesRoot(db) : ZcDbObjectId::kNull;
        ZcDbObjectPointer<TqDbTreeNode> node(stylesRoot, ZcDb::kForWrite);
        // From here on the result is 0 as soon as a node does not open, and what was made up to
        // then stays in the drawing. A null drawing ends here too, so the code below can use db
        // untested.
        if (node.openStatus() != Zcad::eOk) return 0;
        const CsmNode& top = kCsmNodes[0];
        node->create(CString(top.key), top.caption, 0, top.needSort, -1);
    }
    const CString standard(kStandardStyleName);
    // Each call makes the level that the next lookup relies on: rootCommon finds nothing until the
    // root's children exist, and rootObjects nothing until those of Common do.
    if (!csmCreateChildren(root(db), TqCr::kStyleRoot, kCsmRootWrite)) return 0;
    if (!csmCreateChildren(rootCommon(db), TqCr::kStyleCommon, kCsmCommonWrite)) return 0;
    if (!csmCreateChildren(rootObjects(db), TqCr::kStyleObjects, kCsmObjectWrite, false)) return 0;
    // The ids returned by the style makers are not looked at: a standard style that is already
    // there, or that fails, does not stop the tree.
    createDefaultObjectStylePoint(standard, db);
    createDefaultObjectStyleLink(standard, db);
    createDefaultObjectStyleShape(standard, db);
    // Last: the set looks up the point, link and shape styles.
    createDefaultCorridorStyleSet(standard, db);
    if (!csmCreateChildren(rootLabels(db), TqCr::kStyleLabels, kCsmLabelWrite, false)) return 0;
    createDefaultCorridorLabelStylePoint(standard, db);
    createDefaultCorridorLabelStyleLink(standard, db);
    createDefaultCorridorLabelStyleShape(standard, db);
    {
        // The two children of this node are made one at a time, each followed by its standard
        // style. The block closes the node in between, because the style maker looks up its own
        // node through this same parent.
        ZcDbObjectPointer<TqDbTreeNode> node(rootSurfaceDesc(db), ZcDb::kForWrite);
        if (node.openStatus() != Zcad::eOk) {
            csmReport(kCsmSlopeNodeWrite, node.openStatus());
            return 0;
        }
        const CsmNode* slope = csmNode(TqCr::kStyleObjectSlope);
        node->create(CString(slope->key), slope->caption, 0, slope->needSort, -1);
    }
    createDefaultObjectStyleSlope(standard, db);
    {
        // The parent is looked up and opened anew, since the block above has closed it.
        ZcDbObjectPointer<TqDbTreeNode> node(rootSurfaceDesc(db), ZcDb::kForWrite);
        if (node.openStatus() != Zcad::eOk) {
            csmReport(kCsmSurfaceNodeWrite, node.openStatus());
            return 0;
        }
        const CsmNode* surface = csmNode(TqCr::kStyleObjectSurfaceDescription);
        node->create(CString(surface->key), surface->caption, 0, surface->needSort, -1);
    }
    createDefaultObjectStyleSurfaceDesc(standard, db);
    if (!csmCreateChildren(rootAssembly(db), TqCr::kStyleAssemblies, kCsmAssemblyWrite)) return 0;
    createDefaultObjectStyleAssembly(standard, db);

    // Read access is enough to see whether settings exist; the node is raised to write only when
    // new ones have to be entered.
    ZcDbObjectPointer<TqDbTreeNode> corridorRoot(root(db), ZcDb::kForRead);
    if (corridorRoot.openStatus() != Zcad::eOk) {
        csmReport(kCsmSettingsRead, corridorRoot.openStatus());
        return 0;
    }
    const ZcDbObjectId existing = corridorRoot->at(CString(kSettingsKey));
    if (existing.isNull()) {
        auto* made = new TqDbSettingsCorridor(db);
        // Filled with its defaults before the drawing gets it, so a refused object can still
        // simply be deleted.
        made->createDefault(db);
        ZcDbObjectId id;
        if (db->addZcDbObject(id, made) != Zcad::eOk) {
            delete made;
            // The tree is complete by now, so settings that could not be added do not turn the
            // result into 0.
            return 1;
        }
        made->close();
        // When the node cannot be raised to write, setAt is not tried, and both failures lead to
        // the same clean-up. The object was closed just before so that it can be opened for write
        // there.
        if (corridorRoot->upgradeOpen() != Zcad::eOk ||
            corridorRoot->setAt(CString(kSettingsKey), id, true) < 0) {
            // It would hang in the drawing without an owner.
            ZcDbObjectPointer<ZcDbObject> orphan(id, ZcDb::kForWrite);
            if (orphan.openStatus() == Zcad::eOk) orphan->erase();
        }
    } else {
        // Existing settings keep their values; asserting write access only records them as
        // modified.
        ZcDbObjectPointer<TqDbSettingsCorridor> stored(existing, ZcDb::kForWrite);
        if (stored.openStatus() == Zcad::eOk) stored->assertWriteEnabled();
    }
    return 1;
}
