// The style manager's building of the two branches and their repair: a
// branch a drawing lacks is built whole; one it has is brought from its
// stored style version to the current one, step by step, on every load.
#include "internal/tqtcstyletree.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "tqtopoplanobjects/tqdbsettingsgeneral.h"
#include "tqtopoplanobjects/tqdbsettingstopoplan.h"
#include "tqtopoplanobjects/tqtcstylemanager.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using tqtcstyles::createStyleNodes;

constexpr const wchar_t* kBuildGeneralCaption = L"ОБЩЕЕ";
constexpr const wchar_t* kBuildTopoplanCaption = L"ТОПОПЛАН";
constexpr const wchar_t* kBuildObjectDataSet = L"Набор объектных данных";
constexpr const wchar_t* kBuildExplicationName = L"Экспликация зданий и сооружений";
// The tables' children of a repaired branch land after the four first tables.
constexpr int kBuildRepairTablePosition = 4;

// Lines of the fatal reports of nodes that must open.
constexpr int kBuildGeneralLine = 120;
constexpr int kBuildObjectStylesLine = 129;
constexpr int kBuildLabelStylesLine = 136;
constexpr int kBuildComplexLine = 170;
constexpr int kBuildGeneralSettingsLine = 225;
constexpr int kBuildGeneralVersionLine = 245;
constexpr int kBuildTopoplanLine = 280;
constexpr int kBuildSlopeRootLine = 286;
constexpr int kBuildTopoplanSettingsLine = 298;
constexpr int kBuildTopoplanVersionLine = 312;
// The repair's own numbers. Its steps before version 6 open their nodes without a number, so a
// failed open there answers 0 and makes no report of its own.
constexpr int kRepairTablesLine = 2125;
constexpr int kRepairComplexLine = 2129;
constexpr int kRepairGeneralVersionLine = 2165;
constexpr int kRepairTopoplanVersionLine = 2230;

// The node opened for write; when it does not open and a line is given the
// module stops with that line.
struct BuildNode {
    // Stays open for write until the enclosing block ends. Meanwhile another open of the same node
    // fails, which is why the methods below keep their uses in small blocks and call styleRoot or
    // createDefault once the block is closed.
    ZcDbObjectPointer<TqDbTreeNode> node;
    explicit BuildNode(const ZcDbObjectId& id, int fatalLine = 0) : node(id, ZcDb::kForWrite) {
        if (node.openStatus() != Zcad::eOk && fatalLine)
            tqtcstyles::styleTreeFatal(fatalLine, node.openStatus());
    }
    bool ok() const { return node.openStatus() == Zcad::eOk; }
    TqDbTreeNode& operator*() const { return *node.object(); }
    TqDbTreeNode* operator->() const { return node.object(); }
};

// The host's current drawing. The registries and the object data sets are made in it, the nodes
// and the other styles in the database the caller passes.
ZcDbDatabase* buildWorkingDatabase() {
    return zcdbHostApplicationServices()->workingDatabase();
}

// The settings of a branch: made with their defaults and filed under `key`
// of the branch node when it has none (the node is opened before anything
// is added, so that settings never stay in the drawing without their
// entry), else brought up to date. False when the node does not open.
template <class Settings>
bool buildSettings(const ZcDbObjectId& branchId, const wchar_t* key, int fatalLine,
                   ZcDbDatabase* database) {
    // Filled inside a block so that the branch is closed again before the settings are opened or
    // their defaults look up styles through it.
    ZcDbObjectId settingsId;
    {
        ZcDbObjectPointer<TqDbTreeNode> branch(branchId, ZcDb::kForRead);
        if (branch.openStatus() != Zcad::eOk) {
            if (fatalLine) tqtcstyles::styleTreeFatal(fatalLine, branch.openStatus());
            return false;
        }
        settingsId = branch->at(CString(key));
    }
    if (!settingsId.isNull()) {
        ZcDbObjectPointer<Settings> settings(settingsId, ZcDb::kForWrite);
        if (settings.openStatus() == Zcad::eOk) settings->upgradeDefault(database);
        // Settings that are there but do not open for write stay as they are and still count as
        // success.
        return true;
    }
    // The defaults look the standard styles up through the branch, so they
    // are taken before the branch is opened for write.
    auto* settings = new Settings(database);
    settings->createDefault(database);
    BuildNode branch(branchId, fatalLine);
    ZcDbObjectId id;
    // The order of the tests matters. The object is added last, because after a successful add it
    // belongs to the database and must not be deleted; a failure in one of the three tests still
    // finds it owned by this function.
    if (!branch.ok() || !database || database->addZcDbObject(id, settings) != Zcad::eOk) {
        delete settings;
        return false;
    }
    // Adding leaves the object open and hands it to the database, so it is closed here and not
    // deleted. The id stays valid for the entry made next.
    settings->close();
    branch->setAt(CString(key), id, true);
    return true;
}

// Called as the last step of building and of repair, because a stored version says that the steps
// up to it need not run again.
bool buildSetVersion(const ZcDbObjectId& branchId, int version, int fatalLine) {
    BuildNode branch(branchId, fatalLine);
    if (!branch.ok()) return false;
    branch->setData(version);
    return true;
}

}  // namespace

int TqTcStyleManager::createDatabase(ZcDbDatabase* database) {
    if (!createDatabaseGeneral(database)) return 0;
    return createDatabaseTopoplan(database) ? 1 : 0;
}

// Works from the top down: nodes, the styles in them, then the settings, whose defaults look up
// the standard styles, and last the version. The results of the style makers are not looked at, so
// a style that cannot be made does not stop the build, while a node that does not open does.
int TqTcStyleManager::createDatabaseGeneral(ZcDbDatabase* database) {
    ZcDbObjectId generalId;
    {
        BuildNode root(tqstGetStylesRoot(database));
        if (!root.ok()) return 0;
        const ZcDbObjectId existing = root->at(CString(kNodeKey_General_Root));
        // A branch left half built by an earlier failure exists too, so it goes to the repair with
        // the version it has.
        if (!existing.isNull()) {
            // The repair finds its nodes through the styles root, opened for read; that open would
            // fail while this one still holds the root for write.
            root.node.close();
            return fixDatabaseOldStylesGeneral(database, existing);
        }
        generalId = root->create(CString(kNodeKey_General_Root), kBuildGeneralCaption, 0, false);
    }
    {
        BuildNode general(generalId, kBuildGeneralLine);
        if (!general.ok()) return 0;
        // These come first because styleRoot reaches the deeper types through them; 21, for
        // instance, needs 20.
        createStyleNodes(*general, {20, 30, 40, 50, 60, 70});
    }
    {
        BuildNode objects(styleRoot(TqTc::kStyleGeneralObjectStyles, database),
                          kBuildObjectStylesLine);
        if (!objects.ok()) return 0;
        createStyleNodes(*objects, {21});
    }
    createDefault(TqTc::kStyleGeneralMarker, TqTc::kStandardStyleName, database);
    {
        BuildNode labels(styleRoot(TqTc::kStyleGeneralLabelStyles, database),
                         kBuildLabelStylesLine);
        if (!labels.ok()) return 0;
        createStyleNodes(*labels, {31, 32, 33, 34, 35, 36});
    }
    for (int type = TqTc::kStyleGeneralLabelNote; type <= TqTc::kStyleGeneralLabelPointOn; ++type)
        createDefault(type, TqTc::kStandardStyleName, database);
    {
        BuildNode tables(styleRoot(TqTc::kStyleGeneralTableStyles, database));
        if (!tables.ok()) return 0;
        // 48 is not listed, as its row has no caption and createStyleNodes would skip it. 80 must
        // be made here before 81 and 82 can be made inside it.
        createStyleNodes(*tables, {41, 42, 43, 44, 45, 46, 47, 73, 74, 80});
    }
    {
        BuildNode complex(styleRoot(TqTc::kStyleGeneralTableComplex, database), kBuildComplexLine);
        if (!complex.ok()) return 0;
        createStyleNodes(*complex, {81, 82});
    }
    createDefault(TqTc::kStyleGeneralTableEntityPoint, TqTc::kStandardStyleName, database);
    createAdditionalTableStyleEntityPointGeoPointsStyle(database);
    createAdditionalTableStyleEntityPointRedPointsStyle(database);
    // 41 has had its standard style above, ahead of its two additional ones; 80 and 82 get none.
    for (const int type : {42, 43, 44, 45, 46, 47, 73, 74, 81})
        createDefault(type, TqTc::kStandardStyleName, database);
    // The registry 51 has no caption, so createStyleNodes does not make it. It is made before the
    // child node 52.
    createDefaultGeneralSemanticRegistry(buildWorkingDatabase());
    {
        BuildNode semantic(styleRoot(TqTc::kStyleGeneralSemanticData, database));
        if (!semantic.ok()) return 0;
        createStyleNodes(*semantic, {52});
    }
    createDefaultGeneralPropertySet(kBuildObjectDataSet, buildWorkingDatabase());
    createDefaultGeneralPropertySet(kBuildExplicationName, buildWorkingDatabase());
    createDefault(TqTc::kStyleGeneralTableEntityLine, kBuildExplicationName, database);
    createDefaultQuantityDataRegistry(buildWorkingDatabase());
    {
        BuildNode quantities(styleRoot(TqTc::kStyleGeneralQuantityData, database));
        if (!quantities.ok()) return 0;
        createStyleNodes(*quantities, {72});
    }
    // Without settings the build answers 0 and leaves the version unwritten, so the next load
    // takes the branch through the repair.
    if (!buildSettings<TqDbSettingsGeneral>(generalId, kNodeKey_General_Settings,
                                            kBuildGeneralSettingsLine, database))
        return 0;
    return buildSetVersion(generalId, kCurrentStyleVersionGeneral, kBuildGeneralVersionLine) ? 1
                                                                                             : 0;
}

// The steps add up: a branch of version 3 runs those for 4, 5 and 6, and one of version 6 runs
// none and has just its settings and version seen to. They must stay in rising order, as step 2
// adds 45 to the node 40 that step 1 makes. A further step needs a higher
// kCurrentStyleVersionGeneral and the same content in createDatabaseGeneral, because a new branch
// is stamped current and skips the steps.
int TqTcStyleManager::fixDatabaseOldStylesGeneral(ZcDbDatabase* database,
                                                  const ZcDbObjectId& generalId) {
    // Read once. The stored number stays unchanged until the end, so when a step leaves early, the
    // steps from the old version on run again at the next load.
    int version = 0;
    {
        ZcDbObjectPointer<TqDbTreeNode> general(generalId, ZcDb::kForRead);
        if (general.openStatus() != Zcad::eOk) return 0;
        version = general->data();
    }
    // Nodes 20 and 30 are not made by the repair, so the branch must already have them.
    if (version < 1) {
        {
            BuildNode general(generalId);
            if (!general.ok()) return 0;
            createStyleNodes(*general, {40});
        }
        {
            BuildNode tables(styleRoot(TqTc::kStyleGeneralTableStyles, database));
            if (!tables.ok()) return 0;
            createStyleNodes(*tables, {41, 42, 43, 44, 46, 47});
        }
        for (const int type : {41, 42, 43, 44, 46, 47})
            createDefault(type, TqTc::kStandardStyleName, database);
        {
            BuildNode general(generalId);
            if (!general.ok()) return 0;
            createStyleNodes(*general, {50, 60});
        }
        createDefaultGeneralSemanticRegistry(buildWorkingDatabase());
        {
            BuildNode semantic(styleRoot(TqTc::kStyleGeneralSemanticData, database));
            if (!semantic.ok()) return 0;
            createStyleNodes(*semantic, {52});
        }
        createDefaultGeneralPropertySet(kBuildObjectDataSet, buildWorkingDatabase());
    }
    if (version < 2) {
        {
            BuildNode tables(styleRoot(TqTc::kStyleGeneralTableStyles, database));
            if (!tables.ok()) return 0;
            // Goes in behind 41, 42, 43 and 44 and before 46 and 47, which gives the order 41 to
            // 47 of a new branch.
            createStyleNodes(*tables, {45}, kBuildRepairTablePosition);
        }
        createDefault(TqTc::kStyleGeneralTableLayerSummary, TqTc::kStandardStyleName, database);
    }
    if (version < 3) {
        {
            BuildNode tables(styleRoot(TqTc::kStyleGeneralTableStyles, database));
            if (!tables.ok()) return 0;
            createStyleNodes(*tables, {73, 74}, kBuildRepairTablePosition);
        }
        createDefault(TqTc::kStyleGeneralTableQTOSummary, TqTc::kStandardStyleName, database);
        createDefault(TqTc::kStyleGeneralTableQTODetailed, TqTc::kStandardStyleName, database);
        {
            BuildNode general(generalId);
            if (!general.ok()) return 0;
            createStyleNodes(*general, {70});
        }
        createDefaultQuantityDataRegistry(buildWorkingDatabase());
        {
            BuildNode quantities(styleRoot(TqTc::kStyleGeneralQuantityData, database));
            if (!quantities.ok()) return 0;
            createStyleNodes(*quantities, {72});
        }
    }
    if (version < 4) {
        createAdditionalTableStyleEntityPointGeoPointsStyle(database);
        createAdditionalTableStyleEntityPointRedPointsStyle(database);
    }
    if (version < 5) {
        createDefaultGeneralPropertySet(kBuildExplicationName, buildWorkingDatabase());
        createDefault(TqTc::kStyleGeneralTableEntityLine, kBuildExplicationName, database);
    }
    if (version < 6) {
        {
            BuildNode tables(styleRoot(TqTc::kStyleGeneralTableStyles, database),
                             kRepairTablesLine);
            if (!tables.ok()) return 0;
            createStyleNodes(*tables, {80});
        }
        {
            BuildNode complex(styleRoot(TqTc::kStyleGeneralTableComplex, database),
                              kRepairComplexLine);
            if (!complex.ok()) return 0;
            createStyleNodes(*complex, {81, 82});
        }
        createDefault(TqTc::kStyleGeneralTableComplexStyles, TqTc::kStandardStyleName, database);
    }
    // Settings that cannot be stored are not made; the version is written
    // whatever happened to them, as the branch itself is complete.
    buildSettings<TqDbSettingsGeneral>(generalId, kNodeKey_General_Settings, 0, database);
    return buildSetVersion(generalId, kCurrentStyleVersionGeneral, kRepairGeneralVersionLine) ? 1
                                                                                              : 0;
}

int TqTcStyleManager::createDatabaseTopoplan(ZcDbDatabase* database) {
    ZcDbObjectId topoplanId;
    {
        BuildNode root(tqstGetStylesRoot(database));
        if (!root.ok()) return 0;
        const ZcDbObjectId existing = root->at(CString(kNodeKey_Topoplan_Root));
        if (!existing.isNull()) {
            // As with the General branch, the root must be closed before the repair looks nodes up
            // through it.
            root.node.close();
            return fixDatabaseOldStylesTopoplan(database, existing);
        }
        topoplanId = root->create(CString(kNodeKey_Topoplan_Root), kBuildTopoplanCaption, 0, false);
    }
    {
        BuildNode topoplan(topoplanId, kBuildTopoplanLine);
        if (!topoplan.ok()) return 0;
        createStyleNodes(*topoplan, {110});
    }
    {
        BuildNode slopes(styleRoot(TqTc::kStyleSlope2dRoot, database), kBuildSlopeRootLine);
        if (!slopes.ok()) return 0;
        createStyleNodes(*slopes, {120});
    }
    createDefault(TqTc::kStyleSlope2dStyles, TqTc::kStandardStyleName, database);
    createAdditionalSlope2dObjectStyles(database);
    if (!buildSettings<TqDbSettingsTopoplan>(topoplanId, kNodeKey_Topoplan_Settings,
                                             kBuildTopoplanSettingsLine, database))
        return 0;
    return buildSetVersion(topoplanId, kCurrentStyleVersionTopoplan, kBuildTopoplanVersionLine) ? 1
                                                                                                : 0;
}

int TqTcStyleManager::fixDatabaseOldStylesTopoplan(ZcDbDatabase* database,
                                                   const ZcDbObjectId& topoplanId) {
    int version = 0;
    {
        ZcDbObjectPointer<TqDbTreeNode> topoplan(topoplanId, ZcDb::kForRead);
        if (topoplan.openStatus() != Zcad::eOk) return 0;
        version = topoplan->data();
    }
    // The one repair step of this branch: it resets the caption and adds the slope styles beside
    // the standard one. It makes no nodes, so 110 and 120 must already be there.
    if (version == 0) {
        {
            BuildNode topoplan(topoplanId);
            if (!topoplan.ok()) return 0;
            topoplan->setCaption(kBuildTopoplanCaption);
        }
        // Stands outside the block because the way to node 120 leads through the branch node,
        // which was open for write there.
        createAdditionalSlope2dObjectStyles(database);
    }
    buildSettings<TqDbSettingsTopoplan>(topoplanId, kNodeKey_Topoplan_Settings, 0, database);
    // Stores 1, so the step above is not repeated on the next load; the result of the settings
    // call does not hold this back.
    return buildSetVersion(topoplanId, kCurrentStyleVersionTopoplan, kRepairTopoplanVersionLine)
               ? 1
               : 0;
}
