/*
 * Finds the nodes and styles of the alignment branch in a drawing's style tree, and tells the kind
 * of a given style or node. Two constant tables carry this: one gives node keys their captions,
 * the other gives style kinds their key, type text and help topic. Lookups run from the styles
 * root down through "Alignment" or "Corridor" to a kind's node and the styles in it, while
 * styleType climbs from an object through its owners to a node key. Nothing is cached: the lookups
 * open the objects again for read on each call. What is missing gives a null id.
 */
#include "tqalignmentobjects/tqagstylemanager.h"

#include <cwchar>

#include "tqalignmentobjects/tqdbalignmentlabelset.h"
#include "tqalignmentobjects/tqdbalignmentstyle.h"
#include "tqalignmentobjects/tqdbsettingsalignment.h"
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed.h"
#include "zrx/rx/zrxabort.h"

// These texts are constructed when the module loads, in the order written here. The language sets
// no order between them and the static objects of other sources, so the constructor of such an
// object must not read a key: it may not be constructed yet.
const CString TqAgStyleManager::kNodeKey_Module_Root = L"Alignments_Root";
const CString TqAgStyleManager::kNodeKey_Alignment_Root = L"Alignment";
const CString TqAgStyleManager::kNodeKey_Alignment_Object_Styles = L"Alignment_Object_Styles";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_Styles = L"Alignment_Label_Styles";
const CString TqAgStyleManager::kNodeKey_Alignment_Table_Styles = L"Alignment_Table_Styles";
const CString TqAgStyleManager::kNodeKey_Alignment_Error_Styles = L"Alignment_Error_Styles";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_Set = L"Alignment_Label_Set";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_Station = L"Alignment_Label_Station";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_HGP = L"Alignment_Label_HGP";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_PI = L"Alignment_Label_PI";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_Equation = L"Alignment_Label_Equation";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_Profile_VGP =
    L"Alignment_Label_Profile_VGP";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_Profile_PVI =
    L"Alignment_Label_Profile_PVI";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_SO = L"Alignment_Label_SO";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_Point_On = L"Alignment_Label_Point_On";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_Tangent = L"Alignment_Label_Tangent";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_Curve = L"Alignment_Label_Curve";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_Spiral = L"Alignment_Label_Spiral";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_Break = L"Alignment_Label_Break";
const CString TqAgStyleManager::kNodeKey_Alignment_Table_Entity = L"Alignment_Table_Entity";
const CString TqAgStyleManager::kNodeKey_Alignment_Table_PI = L"Alignment_Table_PI";
const CString TqAgStyleManager::kNodeKey_Alignment_Table_Segment = L"Alignment_Table_Segment";
const CString TqAgStyleManager::kNodeKey_Alignment_Table_Along_Point =
    L"Alignment_Table_Along_Point";
// This key has neither a caption nor a row among the style kinds: nodeCaption answers it with the
// empty text, and styleType gives kStyleUnknown for its node.
const CString TqAgStyleManager::kNodeKey_Alignment_Settings = L"Alignment_Settings";

const CString TqAgStyleManager::s_strNameStationStartEnd = L"Начало и Конец";
const CString TqAgStyleManager::s_strNameHGPCaseTangentCurve = L"Переход Прямая - Кривая";
const CString TqAgStyleManager::s_strNameHGPCaseTangentSpiral = L"Переход Прямая - Клотоида";

// The same four texts stand in kStyleNodeCaptions for the table nodes, in the same order. Both
// places have to change together, or a node and its statement would be titled differently.
const CString TqAgStyleManager::s_statementCaptions[4] = {
    L"Разбивочная", L"Углы поворота", L"Элементы плана", L"Объекты вдоль трассы"};

namespace {

struct StyleNodeCaption {
    // An address and not a copy of the text, so the table needs no constructor run at load. The
    // text behind it is read when nodeCaption compares.
    const CString* key;
    const wchar_t* caption;
};

// The keys are constructed before this table is read: both live in this
// source, and the table is only read by calls after the module has loaded.
const StyleNodeCaption kStyleNodeCaptions[] = {
    {&TqAgStyleManager::kNodeKey_Module_Root, L"ТРАССЫ"},
    {&TqAgStyleManager::kNodeKey_Alignment_Root, L"Трасса"},
    {&TqAgStyleManager::kNodeKey_Alignment_Object_Styles, L"Стили трассы"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_Styles, L"Стили подписей"},
    {&TqAgStyleManager::kNodeKey_Alignment_Table_Styles, L"Стили ведомостей"},
    {&TqAgStyleManager::kNodeKey_Alignment_Error_Styles, L"Контроль нарушений"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_Set, L"Наборы подписей"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_Station, L"Пикет"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_HGP, L"Точка геометрии"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_PI, L"Вершина угла"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_Equation, L"Резаный пикет"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_Profile_VGP, L"Профиль - Точка геометрии"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_Profile_PVI, L"Профиль - Уклоноуказатель"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_SO, L"Пикет - Смещение"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_Point_On, L"Точка на трассе"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_Tangent, L"Прямая"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_Curve, L"Кривая"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_Spiral, L"Клотоида"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_Break, L"Излом"},
    {&TqAgStyleManager::kNodeKey_Alignment_Table_Entity, L"Разбивочная"},
    {&TqAgStyleManager::kNodeKey_Alignment_Table_PI, L"Углы поворота"},
    {&TqAgStyleManager::kNodeKey_Alignment_Table_Segment, L"Элементы плана"},
    {&TqAgStyleManager::kNodeKey_Alignment_Table_Along_Point, L"Объекты вдоль трассы"},
};

// A style kind: its node's key (null for kinds without a node), its type
// text and its help topic (null for none).
struct StyleKindRow {
    TqAg::StyleType type;
    const CString* key;
    // Null for the nodes that only group others: the module, alignment and corridor roots, the
    // label styles and the table styles. styleTypeString answers these with the same text as an
    // unknown kind.
    const wchar_t* typeText;
    const wchar_t* helpTopic;
};

// Shared by the label set and the station, geometry point, equation and two profile label kinds.
// The tangent, curve, spiral and break kinds share the segment topic; the remaining label kinds
// name a topic in their own rows.
constexpr const wchar_t* kStyleLabelTopic = L"trass_podp1.htm";
constexpr const wchar_t* kStyleSegmentTopic = L"segm_tr.htm";
constexpr const wchar_t* kStyleCorridorTopic = L"style_corridor.htm";

// The corridor keys are private to this source; callers outside get them through styleNodeKey.
// "Corridor" is looked up directly under the module root, beside "Alignment", and the other three
// under "Corridor".
const CString kStyleCorridorKey = L"Corridor";
const CString kStyleCorridorPolylineKey = L"Corridor_Polyline";
const CString kStyleCorridorSurfaceKey = L"Corridor_Surface";
const CString kStyleCorridorStyleSetKey = L"Corridor_Style_Set";

// The help topics of the three first statements' styles were never settled
// (their table holds nothing but the extension): they have none.
const StyleKindRow kStyleKinds[] = {
    {TqAg::kStyleModuleRoot, &TqAgStyleManager::kNodeKey_Module_Root, nullptr, nullptr},
    {TqAg::kStyleAlignmentRoot, &TqAgStyleManager::kNodeKey_Alignment_Root, nullptr, nullptr},
    {TqAg::kStyleAlignment, &TqAgStyleManager::kNodeKey_Alignment_Object_Styles, L"Стиль трассы",
     L"trass_style.htm"},
    {TqAg::kStyleLabelStyles, &TqAgStyleManager::kNodeKey_Alignment_Label_Styles, nullptr, nullptr},
    {TqAg::kStyleLabelSet, &TqAgStyleManager::kNodeKey_Alignment_Label_Set,
     L"Набор подписей трассы", kStyleLabelTopic},
    {TqAg::kStyleLabelStation, &TqAgStyleManager::kNodeKey_Alignment_Label_Station,
     L"Стиль подписей трассы - Пикет", kStyleLabelTopic},
    {TqAg::kStyleLabelHGP, &TqAgStyleManager::kNodeKey_Alignment_Label_HGP,
     L"Стиль подписей трассы - Точка геометрии", kStyleLabelTopic},
    {TqAg::kStyleLabelPI, &TqAgStyleManager::kNodeKey_Alignment_Label_PI,
     L"Стиль подписей трассы - Вершина угла", L"ugol_tr.htm"},
    {TqAg::kStyleLabelEquation, &TqAgStyleManager::kNodeKey_Alignment_Label_Equation,
     L"Стиль подписей трассы - Резаный пикет", kStyleLabelTopic},
    {TqAg::kStyleLabelProfileVGP, &TqAgStyleManager::kNodeKey_Alignment_Label_Profile_VGP,
     L"Стиль подписей трассы - Профиль - Точка геометрии", kStyleLabelTopic},
    {TqAg::kStyleLabelProfilePVI, &TqAgStyleManager::kNodeKey_Alignment_Label_Profile_PVI,
     L"Стиль подписей трассы - Профиль - Уклоноуказатель", kStyleLabelTopic},
    {TqAg::kStyleLabelSO, &TqAgStyleManager::kNodeKey_Alignment_Label_SO,
     L"Стиль подписей трассы - Пикет - Смещение", L"trass_podp2.htm"},
    {TqAg::kStyleLabelPointOn, &TqAgStyleManager::kNodeKey_Alignment_Label_Point_On,
     L"Стиль подписей трассы - Точка на трассе", L"point_tr.htm"},
    {TqAg::kStyleLabelTangent, &TqAgStyleManager::kNodeKey_Alignment_Label_Tangent,
     L"Стиль подписей трассы - Прямая", kStyleSegmentTopic},
    {TqAg::kStyleLabelCurve, &TqAgStyleManager::kNodeKey_Alignment_Label_Curve,
     L"Стиль подписей трассы - Кривая", kStyleSegmentTopic},
    {TqAg::kStyleLabelSpiral, &TqAgStyleManager::kNodeKey_Alignment_Label_Spiral,
     L"Стиль подписей трассы - Клотоида", kStyleSegmentTopic},
    {TqAg::kStyleLabelBreak, &TqAgStyleManager::kNodeKey_Alignment_Label_Break,
     L"Стиль подписей трассы - Излом", kStyleSegmentTopic},
    {TqAg::kStyleTableStyles, &TqAgStyleManager::kNodeKey_Alignment_Table_Styles, nullptr, nullptr},
    {TqAg::kStyleTableEntity, &TqAgStyleManager::kNodeKey_Alignment_Table_Entity,
     L"Стиль ведомостей трассы - Разбивочная", nullptr},
    {TqAg::kStyleTablePI, &TqAgStyleManager::kNodeKey_Alignment_Table_PI,
     L"Стиль ведомостей трассы - Углы поворота", nullptr},
    {TqAg::kStyleTableSegment, &TqAgStyleManager::kNodeKey_Alignment_Table_Segment,
     L"Стиль ведомостей трассы - Элементы плана", nullptr},
    {TqAg::kStyleTableAlongPoint, &TqAgStyleManager::kNodeKey_Alignment_Table_Along_Point,
     L"Стиль ведомостей трассы - Объекты вдоль трассы", L"tabl_align_along.htm"},
    {TqAg::kStyleError, &TqAgStyleManager::kNodeKey_Alignment_Error_Styles,
     L"Стиль отображения нарушений трассы", L"trass_error.htm"},
    {TqAg::kStyleCorridorRoot, &kStyleCorridorKey, nullptr, nullptr},
    {TqAg::kStyleCorridorStyleSet, &kStyleCorridorStyleSetKey, L"Набор стилей коридора",
     kStyleCorridorTopic},
    {TqAg::kStyleCorridorPolyline, &kStyleCorridorPolylineKey, L"Стиль объекта коридора - Струна",
     kStyleCorridorTopic},
    {TqAg::kStyleCorridorSurface, &kStyleCorridorSurfaceKey,
     L"Стиль объекта коридора - Поверхность", kStyleCorridorTopic},
};

// A kind without a row, such as kStyleUnknown, gives null, so callers test the row before they
// read it. The rows are static, so the pointer stays valid after the call.
const StyleKindRow* styleKindRow(TqAg::StyleType type) {
    for (const StyleKindRow& row : kStyleKinds)
        if (row.type == type) return &row;
    return nullptr;
}

// The keys a node of the branch is recognised by, in the order they are
// compared (case-sensitively).
constexpr TqAg::StyleType kStyleNodeKindsInOrder[] = {
    TqAg::kStyleModuleRoot,       TqAg::kStyleAlignmentRoot,
    TqAg::kStyleAlignment,        TqAg::kStyleError,
    TqAg::kStyleLabelStyles,      TqAg::kStyleTableStyles,
    TqAg::kStyleLabelSet,         TqAg::kStyleLabelStation,
    TqAg::kStyleLabelHGP,         TqAg::kStyleLabelPI,
    TqAg::kStyleLabelEquation,    TqAg::kStyleLabelProfileVGP,
    TqAg::kStyleLabelProfilePVI,  TqAg::kStyleLabelSO,
    TqAg::kStyleLabelPointOn,     TqAg::kStyleLabelTangent,
    TqAg::kStyleLabelCurve,       TqAg::kStyleLabelSpiral,
    TqAg::kStyleLabelBreak,       TqAg::kStyleTableEntity,
    TqAg::kStyleTablePI,          TqAg::kStyleTableSegment,
    TqAg::kStyleTableAlongPoint,  TqAg::kStyleCorridorRoot,
    TqAg::kStyleCorridorPolyline, TqAg::kStyleCorridorSurface,
    TqAg::kStyleCorridorStyleSet};

// Rests on the label kinds being numbered without other kinds between them, 32 to 43 by the
// header: 43 passes, 44 does not. A label kind numbered outside this range would get no node from
// styleRoot. The label set is not meant here; styleRoot names it beside this test.
bool isStyleLabelKind(TqAg::StyleType type) {
    return type >= TqAg::kStyleLabelStation && type <= TqAg::kStyleLabelBreak;
}
// The same kind of range test for the four table kinds, 51 to 54 by the header. The node that
// groups them, kStyleTableStyles, is a case of its own in styleRoot.
bool isStyleTableKind(TqAg::StyleType type) {
    return type >= TqAg::kStyleTableEntity && type <= TqAg::kStyleTableAlongPoint;
}
// The corridor root and its three style kinds.
bool isStyleCorridorKind(TqAg::StyleType type) {
    // Both ends count, so the root passes too. The style set and the polyline kind have to be
    // numbered between root and surface, or styleRoot would give them no node.
    return type >= TqAg::kStyleCorridorRoot && type <= TqAg::kStyleCorridorSurface;
}

constexpr const wchar_t* kStyleManagerSource = L"tqalignmentobjects/tqagstylemanager";
constexpr const wchar_t* kStyleStandardName = L"Стандартный";
// An owner chain longer than this is damage, not a drawing's branch.
constexpr int kStyleOwnerDepthLimit = 64;

// Callers pass their own __LINE__, so the text, built as "!source@line: status", tells which
// lookup failed. They still return a null id afterwards and so do not depend on the abort ending
// the call.
void styleManagerFatal(int line, Zcad::ErrorStatus es) {
    zcrx_abort(L"!%s@%d: %s", kStyleManagerSource, line, zcadErrorStatusText(es));
}

// The child under the key of the node, or null when the node does not open
// (reported as fatal at `line` when `fatalLine` is set).
ZcDbObjectId styleChildOf(const ZcDbObjectId& nodeId, const CString& key, int fatalLine = 0) {
    // Lookups are chained without a test between them: when the step above gave a null id, the
    // open fails here and the result is null again. That is why alignmentRoot can pass on the
    // answer of root unchecked.
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) {
        // With the default of 0 the failure stays silent. styleRoot passes a line, because it
        // expects the parent node to exist by then.
        if (fatalLine) styleManagerFatal(fatalLine, node.openStatus());
        return ZcDbObjectId::kNull;
    }
    // A node that opens but lacks the key gives a null id without any report, even when fatalLine
    // is set: only the failed open is fatal.
    return node->at(key);
}

bool styleExactClass(const ZcDbObject* object, const wchar_t* name) {
    // Compares the class name at run time, so the class itself need not be declared here. Only the
    // exact class matches; an object of a derived class does not.
    return object && object->isA() && object->isA()->name() &&
           std::wcscmp(object->isA()->name(), name) == 0;
}

// The kind a node's key names, compared case-sensitively among `kinds`.
TqAg::StyleType styleKindOfKey(const CString& key, bool labelAndTableOnly) {
    for (TqAg::StyleType type : kStyleNodeKindsInOrder) {
        // For the owner of a style only label and table nodes count. A label style held directly
        // by "Alignment_Label_Set" therefore gets kStyleUnknown and not the kind of the label set.
        if (labelAndTableOnly && !isStyleLabelKind(type) && !isStyleTableKind(type)) continue;
        const StyleKindRow* row = styleKindRow(type);
        // The keys in the table all differ, so at most one kind can match and the order of the
        // list does not change the answer.
        if (row && row->key && *row->key == key) return type;
    }
    return TqAg::kStyleUnknown;
}

// Some classes tell the kind by themselves; label styles, table styles and expression storages
// take it from the node that owns them. For example, a storage owned by a label style under
// "Alignment_Label_PI" is opened at depth 0, its owner is no node, the style is opened at depth 1,
// and the key of its owner gives kStyleLabelPI.
TqAg::StyleType styleTypeOf(const ZcDbObjectId& id, int depth) {
    // Ends the climb when damaged owners form a ring. Depth starts at 0 and grows by one for each
    // owner, so depths 0 to 64 are examined and the 65th step up gives kStyleUnknown.
    if (depth > kStyleOwnerDepthLimit) return TqAg::kStyleUnknown;
    ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
    if (object.openStatus() != Zcad::eOk) return TqAg::kStyleUnknown;
    const ZcDbObject* o = object.object();
    if (o->isA() == TqDbAlignmentStyle::desc()) return TqAg::kStyleAlignment;
    if (styleExactClass(o, L"TqDbAlignmentErrorStyle")) return TqAg::kStyleError;
    if (o->isA() == TqDbAlignmentLabelSet::desc()) return TqAg::kStyleLabelSet;
    if (styleExactClass(o, L"TqDbCorridorStylePolyline")) return TqAg::kStyleCorridorPolyline;
    if (styleExactClass(o, L"TqDbCorridorStyleSurface")) return TqAg::kStyleCorridorSurface;
    if (styleExactClass(o, L"TqDbCorridorStyleSet")) return TqAg::kStyleCorridorStyleSet;
    // Unlike the exact tests above, cast also accepts derived classes. None of the three classes
    // tells the kind by itself, so the owner has to be asked.
    if (TqDbLabelStyle::cast(o) || TqDbTableStyle::cast(o) || TqDbExpressionStorage::cast(o)) {
        const ZcDbObjectId ownerId = o->ownerId();
        if (ownerId.isNull()) return TqAg::kStyleUnknown;
        // Closed before the owner is opened, so a long climb leaves no chain of open objects
        // behind. From here on o must not be used; the owner's id was copied beforehand for this
        // reason.
        object.close();
        ZcDbObjectPointer<ZcDbObject> owner(ownerId, ZcDb::kForRead);
        if (owner.openStatus() != Zcad::eOk) {
            // A broken drawing, not a reason to stop the host: said, and the
            // object has no kind.
            zcutPrintf(
                L"\nTqAlignmentObjects: the owner of a style cannot be opened (%s); its "
                L"kind is unknown\n",
                zcadErrorStatusText(owner.openStatus()));
            return TqAg::kStyleUnknown;
        }
        if (owner->isA() == TqDbTreeNode::desc())
            return styleKindOfKey(static_cast<TqDbTreeNode*>(owner.object())->key(), true);
        // The owner is not a node, so it is judged as an object in its own right. It is closed
        // first because the call opens it again. An owner of a class not tested above ends there
        // as kStyleUnknown.
        owner.close();
        return styleTypeOf(ownerId, depth + 1);
    }
    // A node is compared with the whole list, so roots and grouping nodes get a kind as well. Only
    // its key is looked at, not its place in the tree.
    if (o->isA() == TqDbTreeNode::desc())
        return styleKindOfKey(static_cast<const TqDbTreeNode*>(o)->key(), false);
    return TqAg::kStyleUnknown;
}

}  // namespace

TqAgStyleManager::~TqAgStyleManager() = default;

ZcDbObjectId TqAgStyleManager::root(ZcDbDatabase* database) {
    const ZcDbObjectId stylesId = tqstGetStylesRoot(database);
    ZcDbObjectPointer<TqDbTreeNode> styles(stylesId, ZcDb::kForRead);
    if (styles.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    const ZcDbObjectId moduleRoot = styles->at(kNodeKey_Module_Root);
    return moduleRoot.isNull() ? stylesId : moduleRoot;
}

ZcDbObjectId TqAgStyleManager::alignmentRoot(ZcDbDatabase* database) {
    return styleChildOf(root(database), kNodeKey_Alignment_Root);
}

ZcDbObjectId TqAgStyleManager::corridorRoot(ZcDbDatabase* database) {
    // Silent when the drawing has no "Corridor" node. styleRoot relies on the null id to leave
    // before its fatal lookup.
    return styleChildOf(root(database), kStyleCorridorKey);
}

ZcDbObjectId TqAgStyleManager::settings(ZcDbDatabase* database) {
    return styleChildOf(alignmentRoot(database), kNodeKey_Alignment_Settings);
}

ZcDbObjectId TqAgStyleManager::styleDefault(TqAg::StyleType type, ZcDbDatabase* database) {
    const ZcDbObjectId id = settings(database);
    // Missing settings are an ordinary case and stay silent; the message below is for settings
    // that are there but do not open.
    if (id.isNull()) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<TqDbSettingsAlignment> stored(id, ZcDb::kForRead);
    if (stored.openStatus() != Zcad::eOk) {
        // Damaged settings are no reason to stop the host: the kind has no
        // default then.
        zcutPrintf(L"\nTqAlignmentObjects: the alignment settings cannot be opened (%s)\n",
                   zcadErrorStatusText(stored.openStatus()));
        return ZcDbObjectId::kNull;
    }
    return stored->styleId(type);
}

// Finds the parent node first, then the kind's key in it. For kStyleLabelPI the path is
// "Alignment", "Alignment_Label_Styles", "Alignment_Label_PI"; for kStyleAlignment it is
// "Alignment", "Alignment_Object_Styles".
ZcDbObjectId TqAgStyleManager::styleRoot(TqAg::StyleType type, ZcDbDatabase* database) {
    // The two roots hang under the module root, which is no parent the switch below knows, so they
    // are answered before it. A missing root gives null here and is not fatal.
    if (type == TqAg::kStyleAlignmentRoot) return alignmentRoot(database);
    if (type == TqAg::kStyleCorridorRoot) return corridorRoot(database);
    const StyleKindRow* row = styleKindRow(type);
    if (!row) return ZcDbObjectId::kNull;
    ZcDbObjectId parent;
    switch (type) {
        case TqAg::kStyleAlignment:
        case TqAg::kStyleLabelStyles:
        case TqAg::kStyleTableStyles:
        case TqAg::kStyleError:
            parent = alignmentRoot(database);
            break;
        default:
            if (isStyleLabelKind(type) || type == TqAg::kStyleLabelSet) {
                // Recursion goes one level deep: kStyleLabelStyles is one of the cases above,
                // whose parent comes from alignmentRoot. The table kinds work the same way.
                parent = styleRoot(TqAg::kStyleLabelStyles, database);
            } else if (isStyleTableKind(type)) {
                parent = styleRoot(TqAg::kStyleTableStyles, database);
            } else if (isStyleCorridorKind(type)) {
                // No part of the system makes the corridor nodes: without
                // them the corridor kinds simply have no node.
                parent = corridorRoot(database);
                if (parent.isNull()) return ZcDbObjectId::kNull;
            } else {
                // kStyleModuleRoot ends here although it has a row; its node is reached through
                // root instead.
                return ZcDbObjectId::kNull;
            }
    }
    // A parent that is null or does not open is fatal here, so an alignment kind asked for in a
    // drawing without "Alignment" aborts. When only the kind's own node is missing from its
    // parent, the answer is a plain null id.
    return styleChildOf(parent, *row->key, __LINE__);
}

namespace {

// The node of a kind opened for read through `use`; a node that does not
// open is fatal, except a corridor kind's without the corridor nodes.
template <class Use>
ZcDbObjectId styleInKindNode(TqAg::StyleType type, ZcDbDatabase* database, int line, Use&& use) {
    const ZcDbObjectId nodeId = TqAgStyleManager::styleRoot(type, database);
    // Leaves before the open, which would fail on the null id and be reported as fatal. For kinds
    // outside the corridor a null node is meant to reach that report.
    if (nodeId.isNull() && isStyleCorridorKind(type)) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) {
        styleManagerFatal(line, node.openStatus());
        return ZcDbObjectId::kNull;
    }
    // The callable runs while the node is open for read and returns an id by value. It must not
    // keep the reference, since the node is closed when this function returns.
    return use(*node.object());
}

}  // namespace

ZcDbObjectId TqAgStyleManager::styleStandard(TqAg::StyleType type, ZcDbDatabase* database) {
    return styleByName(type, kStyleStandardName, database);
}

ZcDbObjectId TqAgStyleManager::styleByName(TqAg::StyleType type, const CString& name,
                                           ZcDbDatabase* database) {
    // A name the node lacks gives a null id, but the kind must have a node: kStyleUnknown gets a
    // null node from styleRoot, and that is fatal in styleInKindNode.
    return styleInKindNode(type, database, __LINE__,
                           [&](const TqDbTreeNode& node) { return node.at(name); });
}

ZcDbObjectId TqAgStyleManager::styleExpressionStorage(TqAg::StyleType type,
                                                      ZcDbDatabase* database) {
    {
        // Tested first so that a drawing whose styles root does not open gets a null id instead of
        // the fatal report below. The inner scope closes the root again before the lookup opens it
        // anew.
        ZcDbObjectPointer<TqDbTreeNode> styles(tqstGetStylesRoot(database), ZcDb::kForRead);
        if (styles.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    }
    return styleInKindNode(type, database, __LINE__,
                           [](const TqDbTreeNode& node) { return node.expressionStorageId(); });
}

TqAg::StyleType TqAgStyleManager::styleType(const ZcDbObjectId& id) {
    return styleTypeOf(id, 0);
}

CString TqAgStyleManager::styleTypeString(TqAg::StyleType type) {
    const StyleKindRow* row = styleKindRow(type);
    // Two cases share the fallback text: a kind without a row, and a row whose type text is null.
    return row && row->typeText ? CString(row->typeText) : CString(L"Неизвестный стиль");
}

CString TqAgStyleManager::styleHelpTheme(TqAg::StyleType type) {
    const StyleKindRow* row = styleKindRow(type);
    return row && row->helpTopic ? CString(row->helpTopic) : CString();
}

CString TqAgStyleManager::styleNodeKey(TqAg::StyleType type) {
    const StyleKindRow* row = styleKindRow(type);
    // Reads the table and no drawing, so it also answers for kinds whose node does not exist, and
    // for the module root, for which styleRoot gives null.
    return row && row->key ? *row->key : CString();
}

CString TqAgStyleManager::nodeCaption(const CString& key) {
    // The comparison is case-sensitive, and the four corridor keys have no entry, so they get the
    // empty text.
    for (const StyleNodeCaption& entry : kStyleNodeCaptions)
        if (*entry.key == key) return entry.caption;
    return CString();
}
