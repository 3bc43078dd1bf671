/*
 * Finds the profiles module's styles in a drawing's style tree and tells which kind a given style
 * object is. Going down, a kind is matched to its row in the style node table, the row's parents
 * are followed up to "Profile" or "View", and one key is then read per level. Going back, an
 * object's class decides its kind, or the key of the node that owns it where the class is not
 * enough. The methods here keep no state of their own and open objects for read only. Some failed
 * opens give a null id or the unknown kind, while others are reported through pfsFatal.
 */
#include "tqprofileobjects/tqpfstylemanager.h"

#include "internal/tqpfstylenodes.h"
#include "tqalignmentobjects/tqagfunctions.h"
#include "tqprofileobjects/tqdbprofilelabelset.h"
#include "tqprofileobjects/tqdbprofilestationdataset.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleerror.h"
#include "tqprofileobjects/tqdbprofileviewbandstylehg.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleprofile.h"
#include "tqprofileobjects/tqdbprofileviewbandstylesd.h"
#include "tqprofileobjects/tqdbprofileviewbandstylevg.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqdbsettingsprofile.h"
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx/zrxabort.h"

namespace {

constexpr const wchar_t* kPfsSource = L"tqpfstylemanager";
// How deep styleType follows owners that are not tree nodes.
constexpr int kPfsOwnerDepthLimit = 16;

// zcrx_abort ends the program with this message. The callers still return a null id or the unknown
// kind after it, so none of them goes on to use an object that did not open.
void pfsFatal(int line, Zcad::ErrorStatus es) {
    zcrx_abort(L"!%s@%d: %s", kPfsSource, line, zcadErrorStatusText(es));
}

// fatalLine is both the line for the abort text and a switch: with 0, a parent that does not open
// just gives null. Only the opening of the parent is checked; a key that is not in the node is not
// reported.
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
    // styleRoot gives null for a kind without a node, and a null id does not open, so such a kind
    // ends in pfsFatal as well. Callers that may meet one have to test for it first.
    ZcDbObjectPointer<TqDbTreeNode> node(TqPfStyleManager::styleRoot(kind, database),
                                         ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) {
        pfsFatal(line, node.openStatus());
        return ZcDbObjectId::kNull;
    }
    // The node is open only while `use` runs, so `use` should return an id and not keep the
    // reference.
    return use(*node.object());
}

// Compares the class itself, so an object of a derived class does not match, unlike with cast().
bool pfsExactly(const ZcDbObject* object, ZcRxClass* desc) {
    return object && desc && object->isA() == desc;
}

// The kind a node key names (exact text). Labels and tables only when asked
// (the owner of a label or table style); otherwise every node in the order
// of the kind table, "Profile_Table_Styles" giving nothing.
int pfsKindOfKey(const CString& key, bool labelAndTableOnly) {
    for (const tqpf::StyleNode& node : tqpf::kStyleNodes) {
        const bool labelOrTable =
            tqpf::isLabelStyleKind(node.kind) || tqpf::isTableStyleKind(node.kind);
        // With the flag set, the key of a group node or an object style node ends in
        // kStyleUnknown, so a label style lying in such a node is not given that node's kind.
        if (labelAndTableOnly && !labelOrTable) continue;
        if (node.kind == TqPfStyleManager::kStyleProfileTableRoot) continue;
        if (key == node.key) return node.kind;
    }
    return TqPfStyleManager::kStyleUnknown;
}

int pfsStyleTypeOf(const ZcDbObjectId& id, int depth) {
    // Ends a long or circular chain of owners. The first object has depth 0, so depths 0 to 16 are
    // looked at and the next one gives the unknown kind.
    if (depth > kPfsOwnerDepthLimit) return TqPfStyleManager::kStyleUnknown;
    ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
    // An id that does not open is an ordinary case here and is not reported, unlike the owner
    // further down.
    if (object.openStatus() != Zcad::eOk) return TqPfStyleManager::kStyleUnknown;
    const ZcDbObject* o = object.object();
    if (pfsExactly(o, TqDbProfileStyle::desc())) return TqPfStyleManager::kStyleProfile;
    if (pfsExactly(o, TqDbProfileViewStyle::desc())) return TqPfStyleManager::kStyleView;
    if (pfsExactly(o, TqDbProfileLabelSet::desc())) return TqPfStyleManager::kStyleProfileLabelSet;
    // Band styles are label styles too, but their class names their kind.
    if (pfsExactly(o, TqDbProfileViewBandStyleProfile::desc()))
        return TqPfStyleManager::kStyleBandProfile;
    if (pfsExactly(o, TqDbProfileViewBandStyleVG::desc())) return TqPfStyleManager::kStyleBandVG;
    if (pfsExactly(o, TqDbProfileViewBandStyleHG::desc())) return TqPfStyleManager::kStyleBandHG;
    if (pfsExactly(o, TqDbProfileViewBandStyleSD::desc())) return TqPfStyleManager::kStyleBandSD;
    if (pfsExactly(o, TqDbProfileViewBandStyleError::desc()))
        return TqPfStyleManager::kStyleBandError;
    // These classes are shared by many kinds, so the object alone does not tell which one it is;
    // the node it lies in does. cast() also accepts derived classes, which is why the exact band
    // classes have to be tested before this.
    if (TqDbLabelStyle::cast(o) || TqDbTableStyle::cast(o) || TqDbExpressionStorage::cast(o)) {
        const ZcDbObjectId ownerId = o->ownerId();
        if (ownerId.isNull()) return TqPfStyleManager::kStyleUnknown;
        // The owner's id is copied before this, because `o` must not be used once the object is
        // closed.
        object.close();
        ZcDbObjectPointer<ZcDbObject> owner(ownerId, ZcDb::kForRead);
        if (owner.openStatus() != Zcad::eOk) {
            pfsFatal(__LINE__, owner.openStatus());
            return TqPfStyleManager::kStyleUnknown;
        }
        if (pfsExactly(owner.object(), TqDbTreeNode::desc()))
            return pfsKindOfKey(static_cast<const TqDbTreeNode*>(owner.object())->key(), true);
        owner.close();
        // The owner is not a tree node, for instance another style, so the question is put to it
        // in turn. It may answer by its own class or pass the search on to its owner.
        return pfsStyleTypeOf(ownerId, depth + 1);
    }
    if (pfsExactly(o, TqDbProfileStationDataSet::desc()))
        return TqPfStyleManager::kStyleStationDataSet;
    if (pfsExactly(o, TqDbProfileViewBandSet::desc())) return TqPfStyleManager::kStyleBandSet;
    // The id is itself a node, so group nodes count here too.
    if (pfsExactly(o, TqDbTreeNode::desc()))
        return pfsKindOfKey(static_cast<const TqDbTreeNode*>(o)->key(), false);
    return TqPfStyleManager::kStyleUnknown;
}

}  // namespace

// profileRoot and viewRoot below spell their keys out as literals, and styleRoot takes its keys
// from the style node table, so a key changed here has to be changed there as well.
const CString TqPfStyleManager::kNodeKey_Module_Root = L"Alignments_Root";
const CString TqPfStyleManager::kNodeKey_Profile_Root = L"Profile";
const CString TqPfStyleManager::kNodeKey_Profile_Object_Styles = L"Profile_Object_Styles";
const CString TqPfStyleManager::kNodeKey_Profile_Label_Styles = L"Profile_Label_Styles";
const CString TqPfStyleManager::kNodeKey_Profile_Label_Set = L"Profile_Label_Set";
const CString TqPfStyleManager::kNodeKey_Profile_Label_Station = L"Profile_Label_Station";
const CString TqPfStyleManager::kNodeKey_Profile_Label_PVI = L"Profile_Label_PVI";
const CString TqPfStyleManager::kNodeKey_Profile_Label_Tangent = L"Profile_Label_Tangent";
const CString TqPfStyleManager::kNodeKey_Profile_Label_Curve = L"Profile_Label_Curve";
const CString TqPfStyleManager::kNodeKey_Profile_Label_HGP = L"Profile_Label_HGP";
const CString TqPfStyleManager::kNodeKey_Profile_Label_VGP = L"Profile_Label_VGP";
const CString TqPfStyleManager::kNodeKey_Profile_Label_StationData = L"Profile_Label_StationData";
const CString TqPfStyleManager::kNodeKey_Profile_Table_Styles = L"Profile_Table_Styles";
const CString TqPfStyleManager::kNodeKey_Profile_Table_Elevation = L"Profile_Table_Elevation";
const CString TqPfStyleManager::kNodeKey_Profile_Table_Entity = L"Profile_Table_Entity";
const CString TqPfStyleManager::kNodeKey_Profile_Table_StationData = L"Profile_Table_StationData";
const CString TqPfStyleManager::kNodeKey_Profile_Station_Data_Set = L"Profile_Station_Data_Set";
const CString TqPfStyleManager::kNodeKey_Profile_Settings = L"Profile_Settings";
const CString TqPfStyleManager::kNodeKey_View_Root = L"View";
const CString TqPfStyleManager::kNodeKey_View_Object_Styles = L"View_Object_Styles";
const CString TqPfStyleManager::kNodeKey_View_Label_Styles = L"View_Label_Styles";
const CString TqPfStyleManager::kNodeKey_View_Label_StationElevation =
    L"View_Label_StationElevation";
const CString TqPfStyleManager::kNodeKey_View_Label_Depth = L"View_Label_Depth";
const CString TqPfStyleManager::kNodeKey_View_Band_Styles = L"View_Band_Styles";
const CString TqPfStyleManager::kNodeKey_View_Band_Set = L"View_Band_Set";
const CString TqPfStyleManager::kNodeKey_View_Band_Profile = L"View_Band_Profile";
const CString TqPfStyleManager::kNodeKey_View_Band_VG = L"View_Band_VG";
const CString TqPfStyleManager::kNodeKey_View_Band_HG = L"View_Band_HG";
const CString TqPfStyleManager::kNodeKey_View_Band_SD = L"View_Band_SD";
const CString TqPfStyleManager::kNodeKey_View_Band_Error = L"View_Band_Error";

ZcDbObjectId TqPfStyleManager::root(ZcDbDatabase* database) {
    return tqagModuleStylesRoot(database);
}

// Passes 0, so a drawing without a style tree gives null: root() is null then and does not open.
// viewRoot does the same, and the recursion of styleRoot ends in one of the two.
ZcDbObjectId TqPfStyleManager::profileRoot(ZcDbDatabase* database) {
    return pfsChild(root(database), L"Profile", 0);
}

ZcDbObjectId TqPfStyleManager::viewRoot(ZcDbDatabase* database) {
    return pfsChild(root(database), L"View", 0);
}

// Recursive: for a node two levels below "Profile", the call asks for the parent kind, that call
// asks for profileRoot, and each level reads one key on the way back. The parents in the table
// therefore have to lead to one of the two roots and must not form a loop.
ZcDbObjectId TqPfStyleManager::styleRoot(int kind, ZcDbDatabase* database) {
    if (kind == kStyleProfileRoot) return profileRoot(database);
    if (kind == kStyleViewRoot) return viewRoot(database);
    const tqpf::StyleNode* row = tqpf::styleNode(kind);
    if (!row) return ZcDbObjectId::kNull;
    const ZcDbObjectId parent = styleRoot(row->parent, database);
    // Without this test pfsChild would try to open a null id and abort, although a missing parent
    // is an allowed answer.
    if (parent.isNull()) return ZcDbObjectId::kNull;
    return pfsChild(parent, row->key, __LINE__);
}

// For kinds whose node must be there: a missing node aborts here, while styleStandardIfAny returns
// null for it.
ZcDbObjectId TqPfStyleManager::styleStandard(int kind, ZcDbDatabase* database) {
    return pfsInKindNode(kind, database, __LINE__, [](const TqDbTreeNode& node) {
        return node.at(CString(TqPf::kStandardStyleName));
    });
}

// Tests the id and the open status itself instead of going through pfsInKindNode, which would
// abort on either.
ZcDbObjectId TqPfStyleManager::styleStandardIfAny(int kind, ZcDbDatabase* database) {
    const ZcDbObjectId nodeId = styleRoot(kind, database);
    if (nodeId.isNull()) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    return node->at(CString(TqPf::kStandardStyleName));
}

ZcDbObjectId TqPfStyleManager::styleExpressionStorage(int kind, ZcDbDatabase* database) {
    // Tested first because a drawing without a style tree is allowed, and pfsInKindNode would
    // abort on it.
    if (root(database).isNull()) return ZcDbObjectId::kNull;
    return pfsInKindNode(kind, database, __LINE__,
                         [](const TqDbTreeNode& node) { return node.expressionStorageId(); });
}

// The fallback covers both a kind without a row in the table and a row without a caption.
CString TqPfStyleManager::styleTypeString(int kind) {
    const tqpf::StyleNode* row = tqpf::styleNode(kind);
    return row && row->typeText ? CString(row->typeText) : CString(L"Неизвестный стиль");
}

CString TqPfStyleManager::styleHelpTheme(int kind) {
    const tqpf::StyleNode* row = tqpf::styleNode(kind);
    return row && row->help ? CString(row->help) : CString();
}

// The settings object lies in the "Profile" node beside the style nodes but has no kind of its own
// here, so it is read directly by key.
ZcDbObjectId TqPfStyleManager::settings(ZcDbDatabase* database) {
    const ZcDbObjectId profile = profileRoot(database);
    if (profile.isNull()) return ZcDbObjectId::kNull;
    return pfsChild(profile, kNodeKey_Profile_Settings.GetString(), __LINE__);
}

ZcDbObjectId TqPfStyleManager::styleDefault(int kind, ZcDbDatabase* database) {
    const ZcDbObjectId id = settings(database);
    if (id.isNull()) return ZcDbObjectId::kNull;
    // The open also fails when the object under the key is of another class, so that is fatal too,
    // whereas missing settings have already returned null above.
    ZcDbObjectPointer<TqDbSettingsProfile> stored(id, ZcDb::kForRead);
    if (stored.openStatus() != Zcad::eOk) {
        pfsFatal(__LINE__, stored.openStatus());
        return ZcDbObjectId::kNull;
    }
    return stored->styleId(static_cast<TqPf::StyleType>(kind));
}

// The public entry starts the owner search at depth 0.
int TqPfStyleManager::styleType(const ZcDbObjectId& id) {
    return pfsStyleTypeOf(id, 0);
}
