/*
 * Turns a style type into its node, standard style, default style or expression storage by walking
 * the style tree from the styles root, and goes the other way from an object's id to its type. The
 * downward lookups run through styleRoot and scsChild, which opens one node and reads one key, so
 * a failed step passes a null id up to the caller. The reverse lookup goes by exact class, by node
 * key or by the owner of a label style. The lookups here write nothing to the tree, and the
 * manager keeps no state between calls.
 */
#include "tqsectionobjects/tqscstylemanager.h"

#include <cwchar>

#include "afx/afxmessagebox.h"
#include "internal/tqscstylenodes.h"
#include "tqsectionobjects/tqdbcrosssectionlabelset.h"
#include "tqsectionobjects/tqdbgroupplotstyle.h"
#include "tqsectionobjects/tqdbsamplelinestyle.h"
#include "tqsectionobjects/tqdbsectionstylesection.h"
#include "tqsectionobjects/tqdbsectionviewbandset.h"
#include "tqsectionobjects/tqdbsectionviewbandstylesection.h"
#include "tqsectionobjects/tqdbsectionviewbandstylesegment.h"
#include "tqsectionobjects/tqdbsectionviewstyle.h"
#include "tqsectionobjects/tqdbsettingssection.h"
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "tqutilities/tqutmessages.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbobjectpointer.h"

// These keys are stored in drawings, and the lookups find a node by them. The nodes are made with
// the keys of tqsc::kStyleNodes, so the texts here must agree with that table; a changed text
// would no longer find the node in existing drawings.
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
// Also a lookup key: a style is entered in its node under its name, and styleStandard searches for
// this very text. Changing it would lose the standard styles of existing drawings.
const wchar_t* const TqScStyleManager::kStandardStyleName = L"Стандартный";

namespace {

// How deep styleType follows owners that are not tree nodes (a label style
// below a parent label style).
constexpr int kScsOwnerDepthLimit = 16;

// The kinds of older trees and what the user is told when code still asks
// for them.
struct ScsOldType {
    int type;
    const wchar_t* message;
};
// styleRoot searches this list before the node table, so a type named here ends in its message and
// a null id without reaching the table.
constexpr ScsOldType kScsOldTypes[] = {
    {TqSc::kSectionStyleSet, L"Ошибка обращения к типу TqSc::kSectionStyleSet"},
    {TqSc::kSectionObjectStyles, L"Ошибка обращения к типу kSectionObjectStyles"},
    {TqSc::kSectionObjectStylePoint, L"Ошибка обращения к типу kSectionObjectStylePoint"},
    {TqSc::kSectionObjectStyleSection, L"Ошибка обращения к типу kSectionObjectStyleSection"},
    {TqSc::kSectionObjectStyleVolume, L"Ошибка обращения к типу kSectionObjectStyleVolume"},
};

// The entry under a key of a node; null when the node does not open.
ZcDbObjectId scsChild(const ZcDbObjectId& parentId, const wchar_t* key) {
    // The lookups are chained on this: a null id from a failed step does not open here and gives
    // null again. The child itself is not opened, so an id returned may still fail to open later.
    ZcDbObjectPointer<TqDbTreeNode> parent(parentId, ZcDb::kForRead);
    if (parent.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    return parent->at(CString(key));
}

// isA gives the class the object was made with, so an object of a derived class does not match, as
// it would with cast. A null object or descriptor matches nothing.
bool scsExactly(const ZcDbObject* object, ZcRxClass* desc) {
    return object && desc && object->isA() == desc;
}

// The kind a node key names, compared exactly; only the label kinds when
// asked (the owner of a label style or storage).
int scsTypeOfKey(const CString& key, bool labelsOnly) {
    for (const tqsc::StyleNode& node : tqsc::kStyleNodes) {
        // A label style owned by a node of another kind thus comes out as kStyleUnknown instead of
        // taking that node's type.
        if (labelsOnly && !tqsc::isLabelStyleType(node.type)) continue;
        if (std::wcscmp(key.GetString(), node.key) == 0) return node.type;
    }
    return TqSc::kStyleUnknown;
}

// Sets and object styles are told by class. Label kinds share a class, so for them and for
// storages the search climbs the owners until a tree node names the kind.
int scsStyleTypeOf(const ZcDbObjectId& id, int depth) {
    // Depth starts at 0, so levels 0 to 16 are examined and the step to 17 gives up. This also
    // ends a chain of owners that runs in a circle.
    if (depth > kScsOwnerDepthLimit) return TqSc::kStyleUnknown;
    ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
    if (object.openStatus() != Zcad::eOk) return TqSc::kStyleUnknown;
    const ZcDbObject* o = object.object();
    struct ByClass {
        ZcRxClass* desc;
        int type;
    };
    // Filled anew on each call, so the descriptors are read at that moment; one that is still null
    // is passed over by scsExactly.
    const ByClass byClass[] = {
        {TqDbSampleLineStyle::desc(), TqSc::kStyleLineObject},
        {TqDbSectionStyleSection::desc(), TqSc::kStyleSectionObject},
        {TqDbSectionViewStyle::desc(), TqSc::kStyleViewObject},
        {TqDbGroupPlotStyle::desc(), TqSc::kStyleViewGroupPlot},
        {TqDbSectionViewBandSet::desc(), TqSc::kStyleViewBandSet},
        {TqDbSectionViewBandStyleSection::desc(), TqSc::kStyleViewBandSection},
        {TqDbSectionViewBandStyleSegment::desc(), TqSc::kStyleViewBandSegment},
        {TqDbCrossSectionLabelSet::desc(), TqSc::kStyleSectionLabelSet},
    };
    for (const ByClass& row : byClass)
        if (scsExactly(o, row.desc)) return row.type;
    // Here cast is enough, so derived label styles and storages are taken as well.
    if (TqDbLabelStyle::cast(o) || TqDbExpressionStorage::cast(o)) {
        const ZcDbObjectId ownerId = o->ownerId();
        if (ownerId.isNull()) return TqSc::kStyleUnknown;
        // The owner's id is copied first because o must not be used once the object is closed.
        // Closing here also keeps a long climb from holding every level open.
        object.close();
        ZcDbObjectPointer<ZcDbObject> owner(ownerId, ZcDb::kForRead);
        if (owner.openStatus() != Zcad::eOk) return TqSc::kStyleUnknown;
        // A tree node ends the climb whatever its key is: a key that is no label key answers
        // kStyleUnknown, and the node's own parent is not tried.
        if (const TqDbTreeNode* node = TqDbTreeNode::cast(owner.object()))
            return scsTypeOfKey(node->key(), true);
        owner.close();
        // A label style below a parent style under "Section_Label_Point" takes two levels: depth 0
        // finds the parent style as owner, depth 1 finds the node, and its key gives the type.
        return scsStyleTypeOf(ownerId, depth + 1);
    }
    if (scsExactly(o, TqDbTreeNode::desc()))
        return scsTypeOfKey(static_cast<const TqDbTreeNode*>(o)->key(), false);
    return TqSc::kStyleUnknown;
}

}  // namespace

TqScStyleManager::~TqScStyleManager() = default;

ZcDbObjectId TqScStyleManager::root(ZcDbDatabase* database) const {
    const ZcDbObjectId stylesRoot = tqstGetStylesRoot(database);
    ZcDbObjectPointer<TqDbTreeNode> styles(stylesRoot, ZcDb::kForRead);
    if (styles.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    const ZcDbObjectId moduleRoot = styles->at(CString(kNodeKey_Module_Root));
    // Older drawings keep the three groups directly below the styles root. With this fallback
    // lineRoot, sectionRoot and viewRoot find them there too.
    return moduleRoot.isNull() ? stylesRoot : moduleRoot;
}

// Like its two siblings it walks down from the styles root on every call, so the answer follows
// changes made to the tree in between.
ZcDbObjectId TqScStyleManager::lineRoot(ZcDbDatabase* database) const {
    return scsChild(root(database), kNodeKey_Line_Root);
}

ZcDbObjectId TqScStyleManager::sectionRoot(ZcDbDatabase* database) const {
    return scsChild(root(database), kNodeKey_Section_Root);
}

ZcDbObjectId TqScStyleManager::viewRoot(ZcDbDatabase* database) const {
    return scsChild(root(database), kNodeKey_View_Root);
}

// Finds the node of a type by first finding its parent's node, recursively, until one of the four
// root types ends the climb. The parents in the node table must therefore lead to a root without a
// circle.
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
    for (const ScsOldType& old : kScsOldTypes)
        if (old.type == type) {
            // Shown on every such call, also when it comes through styleStandard or another lookup
            // that starts with styleRoot.
            tqutMessage(old.message, MB_ICONEXCLAMATION);
            return ZcDbObjectId::kNull;
        }
    const tqsc::StyleNode* row = tqsc::styleNode(type);
    if (!row) return ZcDbObjectId::kNull;
    return scsChild(styleRoot(row->parent, database), row->key);
}

ZcDbObjectId TqScStyleManager::styleStandard(int type, ZcDbDatabase* database) const {
    return scsChild(styleRoot(type, database), kStandardStyleName);
}

ZcDbObjectId TqScStyleManager::styleExpressionStorage(int type, ZcDbDatabase* database) const {
    {
        // This test is needed because root falls back to the styles root: without it, a storage
        // could be answered from a tree that has no module root. The inner block closes the styles
        // root before styleRoot walks the tree again.
        ZcDbObjectPointer<TqDbTreeNode> styles(tqstGetStylesRoot(database), ZcDb::kForRead);
        if (styles.openStatus() != Zcad::eOk || !styles->isKeyExist(CString(kNodeKey_Module_Root)))
            return ZcDbObjectId::kNull;
    }
    ZcDbObjectPointer<TqDbTreeNode> node(styleRoot(type, database), ZcDb::kForRead);
    return node.openStatus() == Zcad::eOk ? node->expressionStorageId() : ZcDbObjectId::kNull;
}

ZcDbObjectId TqScStyleManager::settings(ZcDbDatabase* database) const {
    return scsChild(lineRoot(database), kNodeKey_Section_Settings);
}

ZcDbObjectId TqScStyleManager::styleDefault(int type, ZcDbDatabase* database) const {
    ZcDbObjectPointer<TqDbSettingsSection> stored(settings(database), ZcDb::kForRead);
    if (stored.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    // The type is cast without a range check, so which types have a default is decided by the
    // settings object.
    return stored->styleId(static_cast<TqSc::StyleType>(type));
}

int TqScStyleManager::styleType(const ZcDbObjectId& id) const {
    return scsStyleTypeOf(id, 0);
}

CString TqScStyleManager::styleTypeString(int type) const {
    const tqsc::StyleNode* row = tqsc::styleNode(type);
    // A row without a type text is treated like an unknown type, so callers get a printable text
    // in either case.
    return row && row->typeText ? CString(row->typeText) : CString(L"Неизвестный стиль");
}

CString TqScStyleManager::styleHelpTheme(int type) const {
    const tqsc::StyleNode* row = tqsc::styleNode(type);
    return row && row->help ? CString(row->help) : CString();
}
