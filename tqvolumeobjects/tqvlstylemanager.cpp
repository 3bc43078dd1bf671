/*
 * Finds and prepares the place of material sets in the corridors' style tree, and tells which kind
 * of style an object is. There is no root of its own: root() asks the corridors' manager on each
 * call, and styleRoot() and styleStandard() step down from that answer. A node that does not open
 * gives a null id or a zero answer and a message on the command line, while styleType() answers
 * kStyleUnknown without a message.
 */
#include "tqvolumeobjects/tqvlstylemanager.h"

#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrstylemanager.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqvolumeobjects/tqdbvolumecomputematerials.h"
#include "tqvolumeobjects/tqdbvolumematerialset.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedprompts.h"

namespace {

// Where the checks that must succeed stand; the report names them.
constexpr const wchar_t* kVsmSource = L"tqvolumeobjects/tqvlstylemanager";
// Fixed values, so a report reads the same after the code around a check has moved. A root that
// does not open for write, for example, prints the source name followed by @26.
enum VsmLine : int {
    kVsmRootWrite = 26,
    kVsmRootRead = 52,
    kVsmStandardRead = 115,
};

// A check that must succeed did not: said rather than stopping the host.
void vsmReport(int line, Zcad::ErrorStatus es) {
    zcutPrintf(L"\n!%s@%d: %s\n", kVsmSource, line, zcadErrorStatusText(es));
}

bool vsmIsExactly(const ZcDbObject* object, ZcRxClass* cls) {
    return object && cls && object->isA() == cls;
}

}  // namespace

TqVlStyleManager::~TqVlStyleManager() = default;

int TqVlStyleManager::createDatabase(ZcDbDatabase* db) {
    // The qualifier is needed: the variable being declared already hides the method of the same
    // name inside its own initializer.
    ZcDbObjectPointer<TqDbTreeNode> root(this->root(db), ZcDb::kForWrite);
    if (root.openStatus() != Zcad::eOk) {
        vsmReport(kVsmRootWrite, root.openStatus());
        return 0;
    }
    // The node of the key is answered when it is there: a second load adds
    // nothing.
    root->create(CString(TqVl::kMaterialSetNodeKey), TqVl::kMaterialSetNodeCaption, 0, true, -1);
    // This goes to the corridors' root node itself, not to the child just created, and is repeated
    // on each load.
    root->setNeedSort(false);
    return 1;
}

ZcDbObjectId TqVlStyleManager::root(ZcDbDatabase* db) const {
    TqCrStyleManager* corridors = tqcrStyleManager();
    // Without a corridors' manager or a database the id is null. Opening it then fails, which is
    // where the callers report it.
    return corridors && db ? corridors->root(db) : ZcDbObjectId::kNull;
}

ZcDbObjectId TqVlStyleManager::styleRoot(TqVl::StyleType type, ZcDbDatabase* db) const {
    switch (type) {
        case TqVl::kStyleRoot:
            return root(db);
        case TqVl::kStyleMaterialSet: {
            ZcDbObjectPointer<TqDbTreeNode> node(root(db), ZcDb::kForRead);
            if (node.openStatus() != Zcad::eOk) {
                vsmReport(kVsmRootRead, node.openStatus());
                return ZcDbObjectId::kNull;
            }
            return node->at(CString(TqVl::kMaterialSetNodeKey));
        }
        default:
            return ZcDbObjectId::kNull;
    }
}

ZcDbObjectId TqVlStyleManager::styleStandard(TqVl::StyleType type, ZcDbDatabase* db) const {
    // Types other than the root and the material set get a null id from styleRoot(), so they end
    // in the report below. If the root does not open for a material set, two messages appear: one
    // from styleRoot() and one from here.
    ZcDbObjectPointer<TqDbTreeNode> node(styleRoot(type, db), ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) {
        vsmReport(kVsmStandardRead, node.openStatus());
        return ZcDbObjectId::kNull;
    }
    return node->at(CString(kStandardStyleName));
}

TqVl::StyleType TqVlStyleManager::styleType(const ZcDbObjectId& id) const {
    ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
    if (object.openStatus() != Zcad::eOk) return TqVl::kStyleUnknown;
    return styleType(object.object());
}

TqVl::StyleType TqVlStyleManager::styleType(const ZcDbObject* object) const {
    if (!object) return TqVl::kStyleUnknown;
    // cast() also admits classes derived from the node class. Nodes are told apart by key alone,
    // with letter case counting, and a node under any other key is unknown.
    if (const TqDbTreeNode* node = TqDbTreeNode::cast(object)) {
        const CString key = node->key();
        if (key.Compare(TqVl::kStyleRootKey) == 0) return TqVl::kStyleRoot;
        if (key.Compare(TqVl::kMaterialSetNodeKey) == 0) return TqVl::kStyleMaterialSet;
        return TqVl::kStyleUnknown;
    }
    // The exact class counts, not one derived from it.
    if (vsmIsExactly(object, TqDbVolumeComputeMaterials::desc()))
        return TqVl::kStyleComputeMaterials;
    // A material set gives the same kind as the node that holds the sets, so a caller who must
    // tell them apart has to look at the class.
    if (vsmIsExactly(object, TqDbVolumeMaterialSet::desc())) return TqVl::kStyleMaterialSet;
    return TqVl::kStyleUnknown;
}

CString TqVlStyleManager::styleTypeString(TqVl::StyleType type) const {
    // Only the material set has a caption; every other type, the computation's included, gets the
    // text for an unknown style.
    return type == TqVl::kStyleMaterialSet ? CString(TqVl::kMaterialSetNodeCaption)
                                           : CString(L"Неизвестный стиль");
}

CString TqVlStyleManager::styleHelpTheme(TqVl::StyleType /*type*/) const {
    return CString();
}
