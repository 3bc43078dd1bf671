// Building the profiles module's part of the style tree with its factory
// styles and settings, and bringing the trees of older drawings up to the
// current version.
#include <utility>

#include "internal/tqpfstylenodes.h"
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
#include "tqprofileobjects/tqdbtabledataprofileelevation.h"
#include "tqprofileobjects/tqdbtabledataprofileentity.h"
#include "tqprofileobjects/tqdbtabledataprofilestationdata.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx/zrxabort.h"

namespace {

using Pfm = TqPfStyleManager;

// The name shown in fatal messages beside the line number. The two together point a report back to
// the failing call.
constexpr const wchar_t* kPfcSource = L"tqpfstylemanager";

// Callers pass their own __LINE__, directly or through pfcEnter. Each of them still deletes,
// returns or moves on to the next item after this call, so their flow does not rest on zcrx_abort
// ending the program.
void pfcFatal(int line, Zcad::ErrorStatus es) {
    zcrx_abort(L"!%s@%d: %s", kPfcSource, line, zcadErrorStatusText(es));
}

// The name under which the factory styles are entered, and the key the upgrade looks for before it
// adds a table style.
const CString kPfcStandard = TqPf::kStandardStyleName;

// The label kinds in the order their standard styles are made.
constexpr int kPfcProfileLabelKinds[] = {32, 33, 34, 35, 36, 37, 38};
// The tree build makes styles for these kinds, and the upgrade of a version 0 tree makes the
// existing styles of the same kinds draggable.
constexpr int kPfcViewLabelKinds[] = {81, 82};
// Used by both the build and the upgrade. A kind added here reaches an existing drawing only if
// its stored version is below kCurrentStyleVersion, so the constant has to be raised along with
// it.
constexpr int kPfcTableKinds[] = {42, 41, 43};

// The child node of the kind in the open parent, made when absent.
ZcDbObjectId pfcCreateNode(TqDbTreeNode* parent, int kind) {
    // The kind must have a row in the style node table, since the row supplies the key, the
    // caption and the sorting of the new node.
    const tqpf::StyleNode* row = tqpf::styleNode(kind);
    return parent->create(CString(row->key), row->caption, 0, row->sorted);
}

// The children of the kind's node, in table order, made when absent; false
// when the node does not open.
bool pfcCreateChildren(int kind, ZcDbDatabase* database) {
    // Open for write because children are added to it. The pointer closes the node on return,
    // which lets the next helper open it again.
    ZcDbObjectPointer<TqDbTreeNode> node(Pfm::styleRoot(kind, database), ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk) return false;
    // One level is made per call: rows whose parent is this kind are taken, and their own children
    // need a further call with the child's kind. That is why the build works from the top down.
    for (const tqpf::StyleNode& row : tqpf::kStyleNodes)
        if (row.parent == kind) pfcCreateNode(node.object(), row.kind);
    // True says that the parent opened, not that each child was made. A child that is missing
    // shows up later, when a creator cannot open its node and returns a null id.
    return true;
}

// The object added to the drawing, closed and entered in the open node
// under its name, owned. A refused object is deleted; for the sets it is
// also reported as fatal.
ZcDbObjectId pfcEnter(TqDbTreeNode* node, const CString& name, ZcDbObject* object,
                      ZcDbDatabase* database, int fatalLine) {
    ZcDbObjectId id;
    // On success the database owns the object and leaves it open. From here on it may be closed or
    // erased, but no longer deleted.
    const Zcad::ErrorStatus es = database->addZcDbObject(id, object);
    if (es != Zcad::eOk) {
        // A fatalLine of 0 keeps the refusal silent, and the caller then sees just the null id.
        if (fatalLine) pfcFatal(fatalLine, es);
        // The database did not take the object, so it is still a plain heap object belonging to
        // this function.
        delete object;
        return ZcDbObjectId::kNull;
    }
    // Closed before setAt, because entering it as owned has to open the object again, and an
    // object still open for write would refuse that.
    object->close();
    // A negative result means that the node did not take the entry.
    if (node->setAt(name, id, true) < 0) {
        // Only damage keeps a just closed object from opening; it would hang
        // in the drawing without an owner.
        ZcDbObjectPointer<ZcDbObject> orphan(id, ZcDb::kForWrite);
        // The object is in the database by now, so it is erased instead of deleted.
        if (orphan.openStatus() == Zcad::eOk) orphan->erase();
        return ZcDbObjectId::kNull;
    }
    return id;
}

// Runs while the object is still outside the database, so it needs no opening. The kind given here
// must be the kind of the node the object is entered in, as the type string is derived from it.
void pfcMark(TqDbStyleObject* object, const CString& name, int kind) {
    object->setName(name);
    object->setTypeString(Pfm::styleTypeString(kind));
    object->updateCreated(true);
}

// The node's expression storage, made when it has none.
void pfcEnsureNodeStorage(TqDbTreeNode* node, ZcDbDatabase* database) {
    // Doing nothing when a storage exists makes repeated calls harmless. The creators and the
    // upgrade can therefore both call this for the same node. The node must be open for write,
    // because its storage id is set at the end.
    if (!node || !node->expressionStorageId().isNull()) return;
    auto* storage = new TqDbExpressionStorage();
    ZcDbObjectId storageId;
    if (database->addZcDbObject(storageId, storage) != Zcad::eOk) {
        // A refused storage is still ours to free. The node keeps its null id, so a later call
        // tries again.
        delete storage;
        return;
    }
    // Adding an object straight to the database gives it no owner, so the link to the node is set
    // by hand. The node's own reference to the storage follows below, once the storage is closed.
    storage->setOwnerId(node->objectId());
    storage->updateCreated(true);
    storage->close();
    node->setExpressionStorageId(storageId);
}

// What every creator shares: the kind's node opened for write, the object
// made only when the name is free.
template <class Make>
ZcDbObjectId pfcCreateInNode(int kind, const CString& name, ZcDbDatabase* database,
                             int fatalAddLine, Make&& make) {
    // The node stays open for write while make runs and until the function returns. A make
    // callback therefore must not try to open this same node.
    ZcDbObjectPointer<TqDbTreeNode> node(Pfm::styleRoot(kind, database), ZcDb::kForWrite);
    // A taken name gives a null id, just as a failure does. Callers that go on to adjust the new
    // style rely on this to leave a user's style of that name alone.
    if (node.openStatus() != Zcad::eOk || node->isKeyExist(name)) return ZcDbObjectId::kNull;
    // Called after the name check, so nothing has been allocated when the name is taken. The new
    // object is not in the database yet.
    TqDbStyleObject* object = make();
    // The label and table factories return null for a kind they cannot build.
    if (!object) return ZcDbObjectId::kNull;
    const ZcDbObjectId id = pfcEnter(node.object(), name, object, database, fatalAddLine);
    // Label kinds and the table kinds 42 and 43 keep expressions at their node, while 41 from
    // kPfcTableKinds goes without. This step also runs when pfcEnter failed, but is not reached
    // when the name was already taken.
    if (tqpf::isLabelStyleKind(kind) || kind == 42 || kind == 43)
        pfcEnsureNodeStorage(node.object(), database);
    return id;
}

// Hands the style back with its own type, so that a creator's callback can mark and return it in
// one expression.
template <class Style>
Style* pfcMarked(Style* style, const CString& name, int kind) {
    pfcMark(style, name, kind);
    return style;
}

// New default settings of the drawing entered under "Profile". Their
// defaults are read from the tree before the node is opened for write.
void pfcCreateSettings(const ZcDbObjectId& profileId, ZcDbDatabase* database) {
    auto* settings = new TqDbSettingsProfile(database);
    // Reads styles from the tree, so the build calls this after the standard styles are in place.
    settings->createDefault(database);
    ZcDbObjectPointer<TqDbTreeNode> profile(profileId, ZcDb::kForWrite);
    if (profile.openStatus() != Zcad::eOk) {
        // The settings have not been added to the database yet, so a plain delete is right here.
        delete settings;
        return;
    }
    // A refusal is silent and does not stop the caller, which goes on to write the version. The
    // next upgrade finds no settings entry and tries again.
    pfcEnter(profile.object(), Pfm::kNodeKey_Profile_Settings, settings, database, 0);
}

// The version in the data of "Profile".
int pfcSetVersion(const ZcDbObjectId& profileId, int line) {
    // The last step of both the build and the upgrade. An upgrade that returns earlier leaves the
    // old number in place, so the next call repeats its steps.
    ZcDbObjectPointer<TqDbTreeNode> profile(profileId, ZcDb::kForWrite);
    if (profile.openStatus() != Zcad::eOk) {
        pfcFatal(line, profile.openStatus());
        return 0;
    }
    profile->setData(Pfm::kCurrentStyleVersion);
    return 1;
}

// Label styles of an older tree stop scaling their texts with the drawing.
void pfcStopScaling(int kind, ZcDbDatabase* database, bool withStorage) {
    // Write access to the node is needed just for attaching the storage. The styles are opened one
    // by one, and reading their ids takes no more than read access.
    ZcDbObjectPointer<TqDbTreeNode> node(Pfm::styleRoot(kind, database),
                                         withStorage ? ZcDb::kForWrite : ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) return;
    for (int i = 0; i < node->count(); ++i) {
        ZcDbObjectPointer<TqDbLabelStyle> style(node->at(i), ZcDb::kForWrite);
        // A child that does not open as a label style is passed over and the loop goes on.
        if (style.openStatus() == Zcad::eOk) style->layout().useScale() = false;
    }
    if (withStorage) pfcEnsureNodeStorage(node.object(), database);
}

// View label styles of an older tree can be dragged.
void pfcAllowDragging(int kind, ZcDbDatabase* database) {
    ZcDbObjectPointer<TqDbTreeNode> node(Pfm::styleRoot(kind, database), ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk) return;
    for (int i = 0; i < node->count(); ++i) {
        // Opened for read first and upgraded only where the flag has to change, so styles that can
        // already be dragged are not touched.
        ZcDbObjectPointer<TqDbLabelStyle> style(node->at(i), ZcDb::kForRead);
        if (style.openStatus() != Zcad::eOk || style->draggedState().canBeDragged().value())
            continue;
        if (style->upgradeOpen() == Zcad::eOk) style->draggedState().canBeDragged() = true;
    }
    pfcEnsureNodeStorage(node.object(), database);
}

// For nodes whose styles were handled by a helper that leaves the storage alone. That helper must
// have closed the node before this opens it.
void pfcEnsureStorage(int kind, ZcDbDatabase* database) {
    ZcDbObjectPointer<TqDbTreeNode> node(Pfm::styleRoot(kind, database), ZcDb::kForWrite);
    if (node.openStatus() == Zcad::eOk) pfcEnsureNodeStorage(node.object(), database);
}

// Older VG and HG band styles get the curve drawing of today's defaults; a
// child of another class is skipped.
template <class Band>
void pfcUpdateDefaultCurves(int kind, ZcDbDatabase* database) {
    ZcDbObjectPointer<TqDbTreeNode> node(Pfm::styleRoot(kind, database), ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk) return;
    for (int i = 0; i < node->count(); ++i) {
        ZcDbObjectPointer<Band> band(node->at(i), ZcDb::kForWrite);
        // Band must be the class of the styles under this kind. With the wrong class no child
        // would open and the call would silently change nothing.
        if (band.openStatus() == Zcad::eOk) band->updateDefaultCurve();
    }
}

// The further factory band styles, each adjusted after its creation. A name
// the user already has keeps the user's style as it is.
void pfcCreateFactoryBands(const TqPfStyleManager& manager, ZcDbDatabase* database) {
    // Both are made by the VG creator, which already applies createDefaultFG. The black one then
    // gets createDefaultEG on top, and the red one gets createDefaultFG a second time.
    const ZcDbObjectId black =
        manager.createDefault(Pfm::kStyleBandVG, L"Черный профиль", database);
    const ZcDbObjectId red = manager.createDefault(Pfm::kStyleBandVG, L"Красный профиль", database);
    for (const auto& [id, adjust] :
         {std::pair{black, &TqDbProfileViewBandStyleVG::createDefaultEG},
          std::pair{red, &TqDbProfileViewBandStyleVG::createDefaultFG}}) {
        // Null when the name was taken or the creation failed. In both cases there is nothing of
        // ours to adjust.
        if (id.isNull()) continue;
        // The creator closed the style when entering it, so it can be opened for write here.
        ZcDbObjectPointer<TqDbProfileViewBandStyleVG> band(id, ZcDb::kForWrite);
        if (band.openStatus() != Zcad::eOk) {
            pfcFatal(__LINE__, band.openStatus());
            // One style that does not open does not keep the remaining ones from being adjusted.
            continue;
        }
        (band.object()->*adjust)();
    }
    using Data = TqDbProfileViewBandStyleProfile;
    // std::pair turns the string literals into plain pointers. Without that, names of different
    // length would give pairs of different types, and they could not share one list.
    for (const auto& [name, adjust] : {std::pair{L"Пикеты", &Data::createDefaultStation},
                                       std::pair{L"Отметки", &Data::createDefaultElevation},
                                       std::pair{L"Расстояния", &Data::createDefaultDistance}}) {
        // The creator gives each style the general profile band defaults first, and the adjusting
        // call then runs over them.
        const ZcDbObjectId id = manager.createDefault(Pfm::kStyleBandProfile, name, database);
        if (id.isNull()) continue;
        ZcDbObjectPointer<Data> band(id, ZcDb::kForWrite);
        if (band.openStatus() != Zcad::eOk) {
            pfcFatal(__LINE__, band.openStatus());
            continue;
        }
        (band.object()->*adjust)();
    }
}

}  // namespace

// ---- Factories

TqDbLabelStyle* TqPfStyleManager::createDefaultLabelStyle(int kind, const CString& name) {
    // Refuses other kinds before a builder is chosen. The default branch below covers a label kind
    // that has no builder.
    if (!tqpf::isLabelStyleKind(kind)) return nullptr;
    TqDbLabelStyle* (*builder)(const CString&) = nullptr;
    switch (kind) {
        case kStyleLabelStation:
            builder = &createDefaultLabelStyleStation;
            break;
        case kStyleLabelPVI:
            builder = &createDefaultLabelStylePVI;
            break;
        case kStyleLabelTangent:
            builder = &createDefaultLabelStyleTangent;
            break;
        case kStyleLabelCurve:
            builder = &createDefaultLabelStyleCurve;
            break;
        case kStyleLabelHGP:
            builder = &createDefaultLabelStyleHGP;
            break;
        case kStyleLabelVGP:
            builder = &createDefaultLabelStyleVGP;
            break;
        case kStyleLabelStationData:
            builder = &createDefaultLabelStyleStationData;
            break;
        case kStyleViewLabelStationElevation:
            builder = &createDefaultLabelStyleStationElevation;
            break;
        case kStyleViewLabelDepth:
            builder = &createDefaultLabelStyleDepth;
            break;
        default:
            return nullptr;
    }
    // A builder fills in the layout and the name. What the label styles have in common, that is
    // scaling off, type string and created mark, is set here once for all builders.
    TqDbLabelStyle* style = builder(name);
    // The same setting that pfcStopScaling gives to the label styles of a version 0 tree, so new
    // and upgraded styles agree.
    style->layout().useScale() = false;
    return pfcMarked(style, name, kind);
}

// The caller owns the returned style until pfcEnter takes it over. Null is returned for a kind
// that is not a table kind.
TqDbTableStyle* TqPfStyleManager::createDefaultTableStyle(int kind, const CString& name) {
    if (!tqpf::isTableStyleKind(kind)) return nullptr;
    // Each kind's columns come with its report table.
    auto* style = new TqDbTableStyle();
    style->setName(name);
    // The general defaults come first, and the report table of the kind then fills in its columns
    // on top of them.
    style->makeDefault();
    if (kind == kStyleTableElevation) TqDbTableDataProfileElevation::makeDefaultTableStyle(style);
    if (kind == kStyleTableEntity) TqDbTableDataProfileEntity::makeDefaultTableStyle(style);
    if (kind == kStyleTableStationData)
        TqDbTableDataProfileStationData::makeDefaultTableStyle(style);
    style->setTypeString(styleTypeString(kind));
    style->updateCreated(true);
    return style;
}

// Gives callers outside this unit the same step the creators use. A null node or one that has a
// storage is left as it is.
void TqPfStyleManager::createDefaultExpressStorage(TqDbTreeNode* node, ZcDbDatabase* database) {
    pfcEnsureNodeStorage(node, database);
}

// ---- The creators

TqPfStyleManager::~TqPfStyleManager() = default;

// Picks the creator for the kind. Label and table kinds are recognised by their predicates after
// the switch, since one creator serves several kinds. A null id means an unknown kind, a name
// already taken or a failed creation.
ZcDbObjectId TqPfStyleManager::createDefault(int kind, const CString& name,
                                             ZcDbDatabase* database) const {
    switch (kind) {
        case kStyleProfile:
            return createDefaultProfileObjectStyle(name, database);
        case kStyleProfileLabelSet:
            return createDefaultProfileLabelSet(name, database);
        case kStyleStationDataSet:
            return createDefaultProfileStationDataSet(name, database);
        case kStyleView:
            return createDefaultProfileViewObjectStyle(name, database);
        case kStyleBandSet:
            return createDefaultProfileViewBandSet(name, database);
        case kStyleBandProfile:
            return createDefaultProfileViewBandStyleProfile(name, database);
        case kStyleBandVG:
            return createDefaultProfileViewBandStyleVG(name, database);
        case kStyleBandHG:
            return createDefaultProfileViewBandStyleHG(name, database);
        case kStyleBandSD:
            return createDefaultProfileViewBandStyleSD(name, database);
        case kStyleBandError:
            return createDefaultProfileViewBandStyleError(name, database);
        default:
            break;
    }
    if (tqpf::isLabelStyleKind(kind)) return createDefaultProfileLabelStyle(kind, name, database);
    if (tqpf::isTableStyleKind(kind)) return createDefaultProfileTableStyle(kind, name, database);
    return ZcDbObjectId::kNull;
}

// The constructor's defaults are used as they are, with no createDefault call.
ZcDbObjectId TqPfStyleManager::createDefaultProfileObjectStyle(const CString& name,
                                                               ZcDbDatabase* database) const {
    return pfcCreateInNode(kStyleProfile, name, database, 0,
                           [&] { return pfcMarked(new TqDbProfileStyle(), name, kStyleProfile); });
}

// Passing __LINE__ makes a refusal by the database fatal, as for the two other sets. Its defaults
// refer to label styles, so those have to be in the tree first.
ZcDbObjectId TqPfStyleManager::createDefaultProfileLabelSet(const CString& name,
                                                            ZcDbDatabase* database) const {
    return pfcCreateInNode(kStyleProfileLabelSet, name, database, __LINE__, [&] {
        auto* set = new TqDbProfileLabelSet();
        set->createDefault();
        return pfcMarked(set, name, kStyleProfileLabelSet);
    });
}

// Checks the kind before a node is looked up. The callback checks it again, because the factory
// can also be called by itself.
ZcDbObjectId TqPfStyleManager::createDefaultProfileLabelStyle(int kind, const CString& name,
                                                              ZcDbDatabase* database) const {
    if (!tqpf::isLabelStyleKind(kind)) return ZcDbObjectId::kNull;
    return pfcCreateInNode(kind, name, database, 0,
                           [&] { return createDefaultLabelStyle(kind, name); });
}

ZcDbObjectId TqPfStyleManager::createDefaultProfileTableStyle(int kind, const CString& name,
                                                              ZcDbDatabase* database) const {
    if (!tqpf::isTableStyleKind(kind)) return ZcDbObjectId::kNull;
    return pfcCreateInNode(kind, name, database, 0,
                           [&] { return createDefaultTableStyle(kind, name); });
}

// Refusal by the database is reported as fatal with this line number.
ZcDbObjectId TqPfStyleManager::createDefaultProfileStationDataSet(const CString& name,
                                                                  ZcDbDatabase* database) const {
    return pfcCreateInNode(kStyleStationDataSet, name, database, __LINE__, [&] {
        auto* set = new TqDbProfileStationDataSet();
        set->createDefault();
        return pfcMarked(set, name, kStyleStationDataSet);
    });
}

ZcDbObjectId TqPfStyleManager::createDefaultProfileViewObjectStyle(const CString& name,
                                                                   ZcDbDatabase* database) const {
    return pfcCreateInNode(kStyleView, name, database, 0,
                           [&] { return pfcMarked(new TqDbProfileViewStyle(), name, kStyleView); });
}

// The default set refers to the standard VG band style, so the band styles have to exist before
// this is called.
ZcDbObjectId TqPfStyleManager::createDefaultProfileViewBandSet(const CString& name,
                                                               ZcDbDatabase* database) const {
    return pfcCreateInNode(kStyleBandSet, name, database, __LINE__, [&] {
        auto* set = new TqDbProfileViewBandSet();
        set->createDefault();
        return pfcMarked(set, name, kStyleBandSet);
    });
}

ZcDbObjectId TqPfStyleManager::createDefaultProfileViewBandStyleProfile(
    const CString& name, ZcDbDatabase* database) const {
    return pfcCreateInNode(kStyleBandProfile, name, database, 0, [&] {
        auto* style = new TqDbProfileViewBandStyleProfile();
        style->createDefault();
        return pfcMarked(style, name, kStyleBandProfile);
    });
}

// Starts from the FG variant. pfcCreateFactoryBands later switches one of its styles to the EG
// variant.
ZcDbObjectId TqPfStyleManager::createDefaultProfileViewBandStyleVG(const CString& name,
                                                                   ZcDbDatabase* database) const {
    return pfcCreateInNode(kStyleBandVG, name, database, 0, [&] {
        auto* style = new TqDbProfileViewBandStyleVG();
        style->createDefaultFG();
        return pfcMarked(style, name, kStyleBandVG);
    });
}

ZcDbObjectId TqPfStyleManager::createDefaultProfileViewBandStyleHG(const CString& name,
                                                                   ZcDbDatabase* database) const {
    return pfcCreateInNode(kStyleBandHG, name, database, 0, [&] {
        auto* style = new TqDbProfileViewBandStyleHG();
        style->createDefault();
        return pfcMarked(style, name, kStyleBandHG);
    });
}

ZcDbObjectId TqPfStyleManager::createDefaultProfileViewBandStyleSD(const CString& name,
                                                                   ZcDbDatabase* database) const {
    return pfcCreateInNode(kStyleBandSD, name, database, 0, [&] {
        auto* style = new TqDbProfileViewBandStyleSD();
        style->createDefault();
        return pfcMarked(style, name, kStyleBandSD);
    });
}

// Also called by the upgrade, right after it has added the node for this kind to an older tree.
ZcDbObjectId TqPfStyleManager::createDefaultProfileViewBandStyleError(
    const CString& name, ZcDbDatabase* database) const {
    return pfcCreateInNode(kStyleBandError, name, database, 0, [&] {
        auto* style = new TqDbProfileViewBandStyleError();
        style->createDefault();
        return pfcMarked(style, name, kStyleBandError);
    });
}

// ---- The tree

int TqPfStyleManager::createDatabase(ZcDbDatabase* database) {
    // Kept outside the block so that the styles root and the module root are closed before the
    // steps below open them again. Opening a node that is still open for write would fail.
    ZcDbObjectId moduleRootId;
    {
        ZcDbObjectPointer<TqDbTreeNode> styles(tqstGetStylesRoot(database), ZcDb::kForWrite);
        if (styles.openStatus() != Zcad::eOk) return 0;
        moduleRootId = styles->at(kNodeKey_Module_Root);
        if (!moduleRootId.isNull()) {
            // Older drawings kept "Profile" and "View" below the tree root.
            ZcDbObjectPointer<TqDbTreeNode> moduleRoot(moduleRootId, ZcDb::kForWrite);
            if (moduleRoot.openStatus() != Zcad::eOk) {
                pfcFatal(__LINE__, moduleRoot.openStatus());
                return 0;
            }
            for (const CString* key : {&kNodeKey_Profile_Root, &kNodeKey_View_Root}) {
                const ZcDbObjectId older = styles->at(*key);
                // Nothing to move, or the module root already has a node under this key. In the
                // second case the older node stays where it is.
                if (older.isNull() || moduleRoot->isKeyExist(*key)) continue;
                // Removed from the old place only after the module root has accepted it, so a
                // failed move leaves the node reachable.
                if (moduleRoot->setAt(*key, older, true) >= 0) styles->remove(*key);
            }
        }
    }
    ZcDbObjectId profileId;
    {
        // Without the alignments module's node the tree has no place.
        ZcDbObjectPointer<TqDbTreeNode> moduleRoot(moduleRootId, ZcDb::kForWrite);
        if (moduleRoot.openStatus() != Zcad::eOk) return 0;
        const ZcDbObjectId existing = moduleRoot->at(kNodeKey_Profile_Root);
        if (!existing.isNull()) {
            // The return expression is evaluated before the pointer goes out of scope, so without
            // this the module root would still be open for write during the whole upgrade.
            moduleRoot.close();
            return fixDatabaseOldStyles(database, existing);
        }
        profileId = pfcCreateNode(moduleRoot.object(), kStyleProfileRoot);
        pfcCreateNode(moduleRoot.object(), kStyleViewRoot);
    }
    {
        ZcDbObjectPointer<TqDbTreeNode> profile(profileId, ZcDb::kForWrite);
        if (profile.openStatus() != Zcad::eOk) return 0;
        // Makes the nodes directly below "Profile". The closing of the block also closes
        // "Profile", before the creators and the settings step need it.
        for (int kind : {20, 30, 40, 50}) pfcCreateNode(profile.object(), kind);
    }
    // The ids returned by the creators are not checked. One style that could not be made does not
    // stop the build, whereas a group node that does not open does.
    createDefault(kStyleProfile, kPfcStandard, database);
    createDefault(kStyleStationDataSet, kPfcStandard, database);
    // The label nodes have to exist before the loop below, because a creator opens the node of its
    // kind and does not make it.
    if (!pfcCreateChildren(kStyleProfileLabelRoot, database)) return 0;
    for (int kind : kPfcProfileLabelKinds) createDefault(kind, kPfcStandard, database);
    // After the label styles: the default set takes the PVI and tangent ones.
    createDefault(kStyleProfileLabelSet, kPfcStandard, database);
    if (!pfcCreateChildren(kStyleProfileTableRoot, database)) return 0;
    for (int kind : kPfcTableKinds) createDefault(kind, kPfcStandard, database);
    if (!pfcCreateChildren(kStyleViewRoot, database)) return 0;
    createDefault(kStyleView, kPfcStandard, database);
    if (!pfcCreateChildren(kStyleViewLabelRoot, database)) return 0;
    for (int kind : kPfcViewLabelKinds) createDefault(kind, kPfcStandard, database);
    if (!pfcCreateChildren(kStyleBandRoot, database)) return 0;
    for (int kind : {92, 93, 94, 95, 96}) createDefault(kind, kPfcStandard, database);
    // After the band styles: the standard set takes the standard VG style.
    createDefault(kStyleBandSet, kPfcStandard, database);
    // Comes after the standard set, so the set is built while the standard styles are the only VG
    // bands made here.
    pfcCreateFactoryBands(*this, database);
    {
        // Looked up in a read-only block that ends before pfcCreateSettings opens the same node
        // for write.
        bool hasSettings = false;
        {
            ZcDbObjectPointer<TqDbTreeNode> profile(profileId, ZcDb::kForRead);
            if (profile.openStatus() != Zcad::eOk) return 0;
            hasSettings = profile->isKeyExist(kNodeKey_Profile_Settings);
        }
        if (!hasSettings) pfcCreateSettings(profileId, database);
    }
    return pfcSetVersion(profileId, __LINE__);
}

int TqPfStyleManager::fixDatabaseOldStyles(ZcDbDatabase* database,
                                           const ZcDbObjectId& profileNodeId) {
    ZcDbObjectId settingsId;
    int version = 0;
    {
        ZcDbObjectPointer<TqDbTreeNode> profile(profileNodeId, ZcDb::kForRead);
        if (profile.openStatus() != Zcad::eOk) return 0;
        settingsId = profile->at(kNodeKey_Profile_Settings);
        // A node never stamped holds 0 and goes through both upgrade steps. A number from 1 up to
        // just below the current version goes through the table step alone, and the current
        // version through neither.
        version = profile->data();
    }
    if (version == 0) {
        {
            ZcDbObjectPointer<TqDbTreeNode> bands(styleRoot(kStyleBandRoot, database),
                                                  ZcDb::kForWrite);
            // Node and style are added together. If the node is already there, its styles are left
            // alone, even when the standard one is missing.
            if (bands.openStatus() == Zcad::eOk && !bands->isKeyExist(kNodeKey_View_Band_Error)) {
                pfcCreateNode(bands.object(), kStyleBandError);
                // Closed before the creator looks up the new node below it.
                bands.close();
                createDefault(kStyleBandError, kPfcStandard, database);
            }
        }
        for (int kind : {32, 33, 34, 35, 36, 37}) pfcStopScaling(kind, database, true);
        // This kind gets no expression storage here, unlike the six before it, so its node is
        // opened for read only.
        pfcStopScaling(38, database, false);
        pfcUpdateDefaultCurves<TqDbProfileViewBandStyleVG>(kStyleBandVG, database);
        pfcUpdateDefaultCurves<TqDbProfileViewBandStyleHG>(kStyleBandHG, database);
        // A separate pass, because pfcUpdateDefaultCurves changes the styles but leaves the node
        // without a storage.
        pfcEnsureStorage(kStyleBandVG, database);
        pfcEnsureStorage(kStyleBandHG, database);
        for (int kind : kPfcViewLabelKinds) pfcAllowDragging(kind, database);
    }
    if (version < kCurrentStyleVersion) {
        {
            ZcDbObjectPointer<TqDbTreeNode> profile(profileNodeId, ZcDb::kForWrite);
            if (profile.openStatus() != Zcad::eOk) return 0;
            // An existing table node is kept. The block then closes "Profile" before the children
            // are made.
            pfcCreateNode(profile.object(), kStyleProfileTableRoot);
        }
        if (!pfcCreateChildren(kStyleProfileTableRoot, database)) return 0;
        for (int kind : kPfcTableKinds) {
            ZcDbObjectPointer<TqDbTreeNode> node(styleRoot(kind, database), ZcDb::kForWrite);
            if (node.openStatus() != Zcad::eOk) continue;
            // The style is entered directly instead of through createDefault, which would have to
            // open this node a second time while it is open for write here.
            if (!node->isKeyExist(kPfcStandard))
                pfcEnter(node.object(), kPfcStandard, createDefaultTableStyle(kind, kPfcStandard),
                         database, 0);
            // Runs even when the standard style was already there, a case in which createDefault
            // would return before reaching the storage.
            if (kind != kStyleTableEntity) createDefaultExpressStorage(node.object(), database);
        }
    }
    if (settingsId.isNull()) {
        pfcCreateSettings(profileNodeId, database);
    } else {
        ZcDbObjectPointer<TqDbSettingsProfile> settings(settingsId, ZcDb::kForWrite);
        // Not tied to the version: existing settings are brought up to the defaults on each run of
        // the upgrade.
        if (settings.openStatus() == Zcad::eOk) settings->upgradeDefault(database);
    }
    return pfcSetVersion(profileNodeId, __LINE__);
}
