/*
 * Checks the style tree that TqPfStyleManager keeps in a drawing's database: what a fresh tree
 * holds, what another createDatabase run keeps, upgrades or makes anew, and which creator makes
 * each kind. The tests start from a tree that is already built, damage it through the fixture's
 * helpers, run the manager again and read the result back through its static lookups by kind
 * number. The version stored as the profile node's data steers that run, so it is set after the
 * other damage and before the call. Objects are opened for write in inner blocks or helpers,
 * because one still open could not be opened by the manager.
 */
#include "tqprofileobjects/tqpfstylemanager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "tqprofileobjects/tqdbprofilelabelset.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqdbprofileviewbandstyle.h"
#include "tqprofileobjects/tqdbprofileviewbandstylesd.h"
#include "tqprofileobjects/tqdbsettingsprofile.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using Pfm = TqPfStyleManager;

// The base fixture supplies db(), whose tree must already be built when a test body starts: the
// first test reads it without ever calling createDatabase.
struct ProfileStyleTree : proftest::LoadedDrawingTest {
    Pfm manager;
    // Uses EXPECT rather than ASSERT because a fatal assertion needs a void function. The -1
    // returned when the node cannot be opened matches no expected version, so the caller's
    // comparison fails too and no unopened pointer is read.
    int profileVersion() {
        ZcDbObjectPointer<TqDbTreeNode> profile(Pfm::profileRoot(db()), ZcDb::kForRead);
        EXPECT_EQ(profile.openStatus(), Zcad::eOk);
        return profile.openStatus() == Zcad::eOk ? profile->data() : -1;
    }
    // A failed ASSERT leaves only this helper, not the calling test: the failure is recorded, the
    // version stays as it was and the test goes on.
    void setProfileVersion(int version) {
        ZcDbObjectPointer<TqDbTreeNode> profile(Pfm::profileRoot(db()), ZcDb::kForWrite);
        ASSERT_EQ(profile.openStatus(), Zcad::eOk);
        profile->setData(version);
    }
    // Takes the entry out of the node without erasing it.
    void removeEntry(int parentKind, const CString& key) {
        ZcDbObjectPointer<TqDbTreeNode> node(Pfm::styleRoot(parentKind, db()), ZcDb::kForWrite);
        ASSERT_EQ(node.openStatus(), Zcad::eOk) << parentKind;
        // The object taken out keeps its id, so a test can save that id first and later tell a
        // node made anew from the old one.
        node->remove(key);
    }
    // Looked up afresh at each call, so the answer follows a rebuild. To show that a style
    // survived, a test has to save the id before the run and compare it with a new call.
    ZcDbObjectId standardOf(int kind) { return Pfm::styleStandardIfAny(kind, db()); }
    // Lends the open style to `use` for both changing and checking. The style is closed again on
    // return, so createDatabase may follow directly, but `use` must not open the same style a
    // second time.
    template <class Use>
    void withStandardLabelStyle(int kind, Use&& use) {
        ZcDbObjectPointer<TqDbLabelStyle> style(standardOf(kind), ZcDb::kForWrite);
        ASSERT_EQ(style.openStatus(), Zcad::eOk) << kind;
        use(*style.object());
    }
};

// The kinds outside the bands. Kinds 91 to 96 are checked in a loop of their own, which also looks
// at their nodes.
constexpr int kTreeTestBuiltKinds[] = {20, 31, 32, 33, 34, 35, 36, 37,
                                       38, 41, 42, 43, 50, 70, 81, 82};

TEST_F(ProfileStyleTree, ANewDrawingGetsTheWholeTreeAtVersionThree) {
    EXPECT_EQ(profileVersion(), 3);
    for (int kind : kTreeTestBuiltKinds) {
        SCOPED_TRACE(kind);
        const ZcDbObjectId standard = standardOf(kind);
        ASSERT_FALSE(standard.isNull());
        // Goes the way back from id to kind, so a lookup that returned another kind's style would
        // be caught even though the id is not null.
        EXPECT_EQ(Pfm::styleType(standard), kind);
        ZcDbObjectPointer<TqDbStyleObject> style(standard, ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        // The caption comes from two places, the style object's own class and the manager's table
        // by kind; the two have to agree.
        EXPECT_EQ(style->typeString(), Pfm::styleTypeString(kind));
    }
    // Every band node holds its standard style.
    for (int kind : {91, 92, 93, 94, 95, 96}) {
        EXPECT_FALSE(Pfm::styleRoot(kind, db()).isNull());
        const ZcDbObjectId standard = standardOf(kind);
        ASSERT_FALSE(standard.isNull()) << kind;
        EXPECT_EQ(Pfm::styleType(standard), kind);
        ZcDbObjectPointer<TqDbStyleObject> style(standard, ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        EXPECT_EQ(style->typeString(), Pfm::styleTypeString(kind));
    }
    {
        // The station-data band's standard style has its default layouts.
        ZcDbObjectPointer<TqDbProfileViewBandStyleSD> sd(standardOf(95), ZcDb::kForRead);
        ASSERT_EQ(sd.openStatus(), Zcad::eOk);
        EXPECT_EQ(sd->layoutStation().count(), 1);
        EXPECT_EQ(sd->layoutRangeStation().count(), 3);
        EXPECT_EQ(sd->typeString(), CString(L"Стиль полоски окна профиля - Пикетажные данные"));
    }
    // The further factory styles of the two band kinds that have some, listed together with the
    // standard style that shares their node.
    for (const auto& [kind, names] :
         {std::pair{93,
                    std::vector<CString>{L"Стандартный", L"Черный профиль", L"Красный профиль"}},
          std::pair{92,
                    std::vector<CString>{L"Стандартный", L"Пикеты", L"Отметки", L"Расстояния"}}}) {
        ZcDbObjectPointer<TqDbTreeNode> node(Pfm::styleRoot(kind, db()), ZcDb::kForRead);
        ASSERT_EQ(node.openStatus(), Zcad::eOk);
        // The count and the lookups together prove the exact content: 3 entries for kind 93 and 4
        // for kind 92, each name found, leave no room for an extra style.
        EXPECT_EQ(node->count(), static_cast<int>(names.size())) << kind;
        for (const CString& name : names) {
            const ZcDbObjectId id = node->at(name);
            ASSERT_FALSE(id.isNull()) << kind;
            EXPECT_EQ(Pfm::styleType(id), kind);
        }
    }
    {
        // The standard band set's band draws with the standard VG style.
        ZcDbObjectPointer<TqDbProfileViewBandSet> bands(standardOf(91), ZcDb::kForRead);
        ASSERT_EQ(bands.openStatus(), Zcad::eOk);
        // Asserted rather than expected, since the next line reads the band at index 0.
        ASSERT_EQ(bands->bandBottomCount(), 1);
        EXPECT_EQ(bands->bandBottomAt(0)->style(), standardOf(93));
    }
    for (int kind : {32, 33, 34, 35, 36, 37, 38, 42, 43, 81, 82})
        EXPECT_FALSE(Pfm::styleExpressionStorage(kind, db()).isNull()) << kind;
    // Kind 41 is the one table kind of the three without an expression storage; 42 and 43 are in
    // the list above.
    EXPECT_TRUE(Pfm::styleExpressionStorage(41, db()).isNull());
    // New label styles do not scale their texts.
    withStandardLabelStyle(33,
                           [](TqDbLabelStyle& s) { EXPECT_FALSE(s.layout().useScale().value()); });
    // The settings picked up the standard styles; the label set its PVI style.
    EXPECT_FALSE(Pfm::settings(db()).isNull());
    // A default is what the settings point to, a standard is what the tree holds under the
    // standard name. In a fresh drawing both lead to the same object.
    EXPECT_EQ(Pfm::styleDefault(20, db()), standardOf(20));
    EXPECT_EQ(Pfm::styleDefault(42, db()), standardOf(42));
    EXPECT_EQ(Pfm::styleDefault(81, db()), standardOf(81));
    ZcDbObjectPointer<TqDbProfileLabelSet> labels(standardOf(31), ZcDb::kForRead);
    ASSERT_EQ(labels.openStatus(), Zcad::eOk);
    ASSERT_EQ(labels->count(), 2);
    EXPECT_EQ(labels->at(0)->styleId(), standardOf(33));
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(ProfileStyleTree, ASecondBuildChangesNothingButWritesTheVersion) {
    const ZcDbObjectId settings = Pfm::settings(db());
    const ZcDbObjectId profileStyle = standardOf(20);
    // 5 differs from the 3 that the run writes. Had the version been left at 3, the check below
    // would pass even if the run never wrote it. It also shows that a higher number is set back to
    // 3.
    setProfileVersion(5);
    EXPECT_EQ(manager.createDatabase(db()), 1);
    EXPECT_EQ(profileVersion(), 3);
    // Equal ids mean that the objects were kept; a replacement, even one with the same content,
    // would have an id of its own.
    EXPECT_EQ(Pfm::settings(db()), settings);
    EXPECT_EQ(standardOf(20), profileStyle);
}

TEST_F(ProfileStyleTree, NodesBelowTheTreeRootMoveAndAreUpgradedNotRebuilt) {
    const ZcDbObjectId profile = Pfm::profileRoot(db());
    const ZcDbObjectId view = Pfm::viewRoot(db());
    const ZcDbObjectId profileStyle = standardOf(20);
    {
        // Fetched before the styles root is opened for write below: a lookup that has to read that
        // node would fail while it is held open.
        const ZcDbObjectId moduleRootId = Pfm::root(db());
        ZcDbObjectPointer<TqDbTreeNode> styles(tqstGetStylesRoot(db()), ZcDb::kForWrite);
        ZcDbObjectPointer<TqDbTreeNode> moduleRoot(moduleRootId, ZcDb::kForWrite);
        ASSERT_EQ(styles.openStatus(), Zcad::eOk);
        ASSERT_EQ(moduleRoot.openStatus(), Zcad::eOk);
        for (const CString* key : {&Pfm::kNodeKey_Profile_Root, &Pfm::kNodeKey_View_Root}) {
            // The node enters its new parent before it leaves the old one. With the two steps
            // swapped, moduleRoot->at would no longer find the key and there would be nothing to
            // hand over.
            ASSERT_GE(styles->setAt(*key, moduleRoot->at(*key), true), 0);
            moduleRoot->remove(*key);
        }
    }
    // The lookup does not search below the styles root, although the node now hangs there. The ids
    // found after the run therefore show that the nodes were moved back.
    EXPECT_TRUE(Pfm::profileRoot(db()).isNull());
    {
        // Opened by the saved id, as setProfileVersion goes through profileRoot, which finds
        // nothing at this point.
        ZcDbObjectPointer<TqDbTreeNode> moved(profile, ZcDb::kForWrite);
        ASSERT_EQ(moved.openStatus(), Zcad::eOk);
        moved->setData(2);
    }
    EXPECT_EQ(manager.createDatabase(db()), 1);
    // The same ids as before the move: the existing nodes went back under the module root with
    // their styles, and no second tree was built beside them.
    EXPECT_EQ(Pfm::profileRoot(db()), profile);
    EXPECT_EQ(Pfm::viewRoot(db()), view);
    EXPECT_EQ(standardOf(20), profileStyle);
    EXPECT_EQ(profileVersion(), 3);
    ZcDbObjectPointer<TqDbTreeNode> styles(tqstGetStylesRoot(db()), ZcDb::kForRead);
    ASSERT_EQ(styles.openStatus(), Zcad::eOk);
    // The old keys have to be gone as well, otherwise the nodes would be listed under two parents.
    EXPECT_FALSE(styles->isKeyExist(Pfm::kNodeKey_Profile_Root));
    EXPECT_FALSE(styles->isKeyExist(Pfm::kNodeKey_View_Root));
}

// A rebuild that finds the factory band styles' names taken leaves the
// user's styles as they are and goes on.
TEST_F(ProfileStyleTree, FactoryBandNamesAlreadyTakenKeepTheUsersStyles) {
    // Saved across the rebuild, so the end of the test can ask for this very object and not just
    // for one of the same name.
    ZcDbObjectId black;
    {
        ZcDbObjectPointer<TqDbTreeNode> node(Pfm::styleRoot(93, db()), ZcDb::kForRead);
        ASSERT_EQ(node.openStatus(), Zcad::eOk);
        black = node->at(CString(L"Черный профиль"));
    }
    {
        ZcDbObjectPointer<TqDbProfileViewBandStyle> band(black, ZcDb::kForWrite);
        ASSERT_EQ(band.openStatus(), Zcad::eOk);
        // A height set as a mark: if the rebuild reset the style to its factory values, 33.0 would
        // no longer be read back below.
        band->setHeight(33.0);
    }
    {
        // Only the "Profile" node goes: "View" with its bands stays.
        ZcDbObjectPointer<TqDbTreeNode> moduleRoot(Pfm::root(db()), ZcDb::kForWrite);
        ASSERT_EQ(moduleRoot.openStatus(), Zcad::eOk);
        moduleRoot->remove(Pfm::kNodeKey_Profile_Root);
    }
    ASSERT_TRUE(Pfm::profileRoot(db()).isNull());
    EXPECT_EQ(manager.createDatabase(db()), 1);
    EXPECT_FALSE(Pfm::profileRoot(db()).isNull());
    ZcDbObjectPointer<TqDbTreeNode> node(Pfm::styleRoot(93, db()), ZcDb::kForRead);
    ASSERT_EQ(node.openStatus(), Zcad::eOk);
    // Still the standard style and the two factory ones; a style added under a changed name would
    // make it 4.
    EXPECT_EQ(node->count(), 3);
    EXPECT_EQ(node->at(CString(L"Черный профиль")), black);
    node.close();
    ZcDbObjectPointer<TqDbProfileViewBandStyle> band(black, ZcDb::kForRead);
    ASSERT_EQ(band.openStatus(), Zcad::eOk);
    EXPECT_EQ(band->height(), 33.0);
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(ProfileStyleTree, AVersionZeroTreeIsRepaired) {
    // Saved before the entry is taken out, to show further down that the tables node is a new
    // object and not the old one put back.
    const ZcDbObjectId oldTables = Pfm::styleRoot(Pfm::kStyleProfileTableRoot, db());
    removeEntry(Pfm::kStyleProfileRoot, Pfm::kNodeKey_Profile_Table_Styles);
    removeEntry(Pfm::kStyleBandRoot, Pfm::kNodeKey_View_Band_Error);
    // Each of these three settings is the opposite of what the run must leave: useScale goes back
    // to false for 32 and 38, canBeDragged back to true for 81.
    withStandardLabelStyle(32, [](TqDbLabelStyle& s) { s.layout().useScale() = true; });
    withStandardLabelStyle(38, [](TqDbLabelStyle& s) { s.layout().useScale() = true; });
    withStandardLabelStyle(81, [](TqDbLabelStyle& s) { s.draggedState().canBeDragged() = false; });
    // With 0 the run goes through the repairs of old trees. The same useScale change made at
    // version 2 stays in place, as the next test shows.
    setProfileVersion(0);
    ASSERT_EQ(manager.createDatabase(db()), 1);
    EXPECT_EQ(profileVersion(), 3);
    EXPECT_FALSE(Pfm::styleRoot(Pfm::kStyleBandError, db()).isNull());
    EXPECT_EQ(Pfm::styleType(standardOf(Pfm::kStyleBandError)), 96);
    EXPECT_FALSE(Pfm::styleExpressionStorage(Pfm::kStyleBandVG, db()).isNull());
    withStandardLabelStyle(32,
                           [](TqDbLabelStyle& s) { EXPECT_FALSE(s.layout().useScale().value()); });
    withStandardLabelStyle(38,
                           [](TqDbLabelStyle& s) { EXPECT_FALSE(s.layout().useScale().value()); });
    withStandardLabelStyle(
        81, [](TqDbLabelStyle& s) { EXPECT_TRUE(s.draggedState().canBeDragged().value()); });
    const ZcDbObjectId tables = Pfm::styleRoot(Pfm::kStyleProfileTableRoot, db());
    ASSERT_FALSE(tables.isNull());
    EXPECT_NE(tables, oldTables);
    // The new tables node comes filled: each of the three kinds has its standard style again, and
    // as in a fresh drawing 41 stays without an expression storage.
    for (int kind : {41, 42, 43}) EXPECT_FALSE(standardOf(kind).isNull()) << kind;
    EXPECT_TRUE(Pfm::styleExpressionStorage(41, db()).isNull());
    EXPECT_FALSE(Pfm::styleExpressionStorage(43, db()).isNull());
}

TEST_F(ProfileStyleTree, AVersionTwoTreeGetsOnlyTheTablesAndTheSettingsUpgrade) {
    removeEntry(Pfm::kStyleProfileRoot, Pfm::kNodeKey_Profile_Table_Styles);
    // Not damage to be repaired here but a probe: it has to survive the run, which shows that the
    // label style repair is tied to older versions.
    withStandardLabelStyle(32, [](TqDbLabelStyle& s) { s.layout().useScale() = true; });
    {
        ZcDbObjectPointer<TqDbSettingsProfile> settings(Pfm::settings(db()), ZcDb::kForWrite);
        ASSERT_EQ(settings.openStatus(), Zcad::eOk);
        // Clears the reference to the entity table style, so a settings upgrade that filled it in
        // again would be noticed. The settings' own version is left alone.
        settings->setStyleId(TqPf::kStyleTableEntity, ZcDbObjectId::kNull);
    }
    setProfileVersion(2);
    ASSERT_EQ(manager.createDatabase(db()), 1);
    // The tree gets its standard style of kind 41 back, while the default of the same kind stays
    // null below: making the style does not link it in existing settings.
    EXPECT_FALSE(standardOf(41).isNull());
    withStandardLabelStyle(32,
                           [](TqDbLabelStyle& s) { EXPECT_TRUE(s.layout().useScale().value()); });
    // The settings were already at 3: their upgrade changes nothing.
    EXPECT_TRUE(Pfm::styleDefault(41, db()).isNull());
    EXPECT_EQ(profileVersion(), 3);
}

TEST_F(ProfileStyleTree, MissingSettingsAreMadeByTheUpgrade) {
    // The version stays at 3 here, so missing settings are made even in a tree that is otherwise
    // current.
    removeEntry(Pfm::kStyleProfileRoot, Pfm::kNodeKey_Profile_Settings);
    EXPECT_TRUE(Pfm::settings(db()).isNull());
    ASSERT_EQ(manager.createDatabase(db()), 1);
    // The new settings are linked to the style that was already in the tree; nothing else was
    // taken out.
    EXPECT_EQ(Pfm::styleDefault(70, db()), standardOf(70));
}

TEST_F(ProfileStyleTree, KindsOfObjectsAndNodes) {
    // An object under a name of its own, to show that the kind does not depend on the standard
    // name.
    const ZcDbObjectId vgp = manager.createDefault(37, L"Свой", db());
    ASSERT_FALSE(vgp.isNull());
    EXPECT_EQ(Pfm::styleType(vgp), 37);
    // Nodes answer too, but not alike: the node that groups the table kinds gives 0, the node of
    // band kind 95 gives 95, the profile root gives 10, and an expression storage gives the kind
    // it belongs to.
    EXPECT_EQ(Pfm::styleType(Pfm::styleRoot(Pfm::kStyleProfileTableRoot, db())), 0);
    EXPECT_EQ(Pfm::styleType(Pfm::styleRoot(95, db())), 95);
    EXPECT_EQ(Pfm::styleType(Pfm::profileRoot(db())), 10);
    EXPECT_EQ(Pfm::styleType(Pfm::styleExpressionStorage(81, db())), 81);
    // An object from outside the tree and a null id both give 0, so callers need not sort them out
    // beforehand.
    EXPECT_EQ(Pfm::styleType(tqtest::addLayer(db(), L"Чужой")), 0);
    EXPECT_EQ(Pfm::styleType(ZcDbObjectId::kNull), 0);
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(ProfileStyleTree, CreatorsRefuseTakenNamesAndKindsWithoutAClass) {
    EXPECT_TRUE(manager.createDefault(20, L"Стандартный", db()).isNull());
    // Names are compared without regard to case, Cyrillic letters included: the capitals count as
    // the same taken name.
    EXPECT_TRUE(manager.createDefault(20, L"СТАНДАРТНЫЙ", db()).isNull());
    const ZcDbObjectId other = manager.createDefault(20, L"Другой", db());
    ASSERT_FALSE(other.isNull());
    ZcDbObjectPointer<TqDbTreeNode> node(Pfm::styleRoot(20, db()), ZcDb::kForRead);
    ASSERT_EQ(node.openStatus(), Zcad::eOk);
    EXPECT_EQ(node->at(CString(L"Другой")), other);
    // Closed before more styles are asked for, because a node held open for read cannot be opened
    // for write by anyone else.
    node.close();
    // Kind numbers without a style class: the result is a null id, though the name is free. 10 is
    // the profile root's own number.
    for (int kind : {10, 30, 0})
        EXPECT_TRUE(manager.createDefault(kind, L"Новый", db()).isNull()) << kind;
    EXPECT_TRUE(manager.createDefault(94, L"Стандартный", db()).isNull());
    EXPECT_TRUE(manager.createDefault(95, L"Стандартный", db()).isNull());
    const ZcDbObjectId stationData = manager.createDefault(95, L"Новый", db());
    ASSERT_FALSE(stationData.isNull());
    EXPECT_EQ(Pfm::styleType(stationData), 95);
    {
        ZcDbObjectPointer<TqDbTreeNode> bands(Pfm::styleRoot(95, db()), ZcDb::kForRead);
        ASSERT_EQ(bands.openStatus(), Zcad::eOk);
        // The key shows that the style went into the node of its own kind and not into that of
        // another band.
        EXPECT_EQ(bands->key(), CString(L"View_Band_SD"));
        EXPECT_EQ(bands->at(CString(L"Новый")), stationData);
    }
    const ZcDbObjectId error = manager.createDefault(96, L"Новый", db());
    ASSERT_FALSE(error.isNull());
    EXPECT_EQ(Pfm::styleType(error), 96);
    // A label style is asked for with a table kind and a table style with a label kind: each
    // factory knows its own kinds only and returns null for the others.
    EXPECT_EQ(Pfm::createDefaultLabelStyle(41, L"x"), nullptr);
    EXPECT_EQ(Pfm::createDefaultTableStyle(33, L"x"), nullptr);
    // The elevation statement's columns come with its factory style.
    std::unique_ptr<TqDbTableStyle> elevations(Pfm::createDefaultTableStyle(42, L"x"));
    ASSERT_NE(elevations, nullptr);
    EXPECT_EQ(elevations->count(), 10);
    EXPECT_EQ(elevations->name(), CString(L"x"));
}

TEST_F(ProfileStyleTree, CaptionsAndHelpPages) {
    // Kinds without a help page give an empty string, be it known kinds such as 82 and 41 or a
    // number outside the kinds such as 97.
    EXPECT_EQ(Pfm::styleHelpTheme(82), CString());
    EXPECT_EQ(Pfm::styleHelpTheme(41), CString());
    EXPECT_EQ(Pfm::styleHelpTheme(20), CString(L"cug_profiles28.htm"));
    EXPECT_EQ(Pfm::styleHelpTheme(96), CString(L"prof_error.htm"));
    EXPECT_EQ(Pfm::styleHelpTheme(97), CString());
    // styleType returns 10 for the profile root, yet 10 is not a style kind, so it gets the
    // caption for unknown styles.
    EXPECT_EQ(Pfm::styleTypeString(10), CString(L"Неизвестный стиль"));
    EXPECT_EQ(Pfm::styleTypeString(50), CString(L"Набор пикетажных данных профиля"));
}

TEST_F(ProfileStyleTree, ADrawingWithoutTheAlignmentsNodeIsLeftAlone) {
    // A database made here on its own, without the content the fixture's drawing has.
    ZcDbDatabase bare(true, true);
    // 0 instead of the 1 that the runs on the fixture's drawing return, and no profile root is
    // left behind: the manager stops before making any part of the tree.
    EXPECT_EQ(manager.createDatabase(&bare), 0);
    EXPECT_TRUE(Pfm::profileRoot(&bare).isNull());
}

// A manager of its own: every creator notes what it was asked to make and
// makes it as the module's manager does; station-data band styles it then
// makes taller.
class NotingStyleManager : public TqPfStyleManager {
public:
    // One creator call: the creator's name without its common prefix, the kind and name asked for,
    // and the id it returned, which is null when nothing was made.
    struct Made {
        std::string creator;
        int kind;
        CString name;
        ZcDbObjectId id;
    };
    // Has to differ from the height that the module's manager gives, or the last test could not
    // tell the two managers' styles apart.
    static constexpr double kOwnHeight = 12.5;
    // Mutable because the creators are const and still have to add their entries.
    mutable std::vector<Made> made;

protected:
    // The id is an argument, so the base creator has finished before the entry is written. Calls
    // that made nothing are noted as well, and the id is passed through unchanged.
    ZcDbObjectId noted(const char* creator, int kind, const CString& name,
                       const ZcDbObjectId& id) const {
        made.push_back({creator, kind, name, id});
        return id;
    }
    // This signature carries no kind, so the override writes its fixed number into the entry. The
    // label and table creators serve several kinds and pass on the one they were given.
    ZcDbObjectId createDefaultProfileObjectStyle(const CString& name,
                                                 ZcDbDatabase* database) const override {
        return noted("ProfileObjectStyle", 20, name,
                     TqPfStyleManager::createDefaultProfileObjectStyle(name, database));
    }
    ZcDbObjectId createDefaultProfileLabelSet(const CString& name,
                                              ZcDbDatabase* database) const override {
        return noted("ProfileLabelSet", 31, name,
                     TqPfStyleManager::createDefaultProfileLabelSet(name, database));
    }
    // Serves nine kinds: 32 to 38 for one group of labels and 81 and 82 for the other.
    ZcDbObjectId createDefaultProfileLabelStyle(int kind, const CString& name,
                                                ZcDbDatabase* database) const override {
        return noted("ProfileLabelStyle", kind, name,
                     TqPfStyleManager::createDefaultProfileLabelStyle(kind, name, database));
    }
    ZcDbObjectId createDefaultProfileTableStyle(int kind, const CString& name,
                                                ZcDbDatabase* database) const override {
        return noted("ProfileTableStyle", kind, name,
                     TqPfStyleManager::createDefaultProfileTableStyle(kind, name, database));
    }
    ZcDbObjectId createDefaultProfileStationDataSet(const CString& name,
                                                    ZcDbDatabase* database) const override {
        return noted("ProfileStationDataSet", 50, name,
                     TqPfStyleManager::createDefaultProfileStationDataSet(name, database));
    }
    ZcDbObjectId createDefaultProfileViewObjectStyle(const CString& name,
                                                     ZcDbDatabase* database) const override {
        return noted("ProfileViewObjectStyle", 70, name,
                     TqPfStyleManager::createDefaultProfileViewObjectStyle(name, database));
    }
    ZcDbObjectId createDefaultProfileViewBandSet(const CString& name,
                                                 ZcDbDatabase* database) const override {
        return noted("ProfileViewBandSet", 91, name,
                     TqPfStyleManager::createDefaultProfileViewBandSet(name, database));
    }
    ZcDbObjectId createDefaultProfileViewBandStyleProfile(const CString& name,
                                                          ZcDbDatabase* database) const override {
        return noted("ProfileViewBandStyleProfile", 92, name,
                     TqPfStyleManager::createDefaultProfileViewBandStyleProfile(name, database));
    }
    ZcDbObjectId createDefaultProfileViewBandStyleVG(const CString& name,
                                                     ZcDbDatabase* database) const override {
        return noted("ProfileViewBandStyleVG", 93, name,
                     TqPfStyleManager::createDefaultProfileViewBandStyleVG(name, database));
    }
    ZcDbObjectId createDefaultProfileViewBandStyleHG(const CString& name,
                                                     ZcDbDatabase* database) const override {
        return noted("ProfileViewBandStyleHG", 94, name,
                     TqPfStyleManager::createDefaultProfileViewBandStyleHG(name, database));
    }
    ZcDbObjectId createDefaultProfileViewBandStyleSD(const CString& name,
                                                     ZcDbDatabase* database) const override {
        const ZcDbObjectId id =
            TqPfStyleManager::createDefaultProfileViewBandStyleSD(name, database);
        // For a taken name the base returns a null id, the open fails and the height is skipped,
        // but the call is still noted. The pointer closes on return, so the caller can open the
        // style.
        ZcDbObjectPointer<TqDbProfileViewBandStyle> band(id, ZcDb::kForWrite);
        if (band.openStatus() == Zcad::eOk) band->setHeight(kOwnHeight);
        return noted("ProfileViewBandStyleSD", 95, name, id);
    }
    ZcDbObjectId createDefaultProfileViewBandStyleError(const CString& name,
                                                        ZcDbDatabase* database) const override {
        return noted("ProfileViewBandStyleError", 96, name,
                     TqPfStyleManager::createDefaultProfileViewBandStyleError(name, database));
    }
};

// Each kind's creator, by the kinds it makes.
struct KindCreator {
    int kind;
    const char* creator;
};
// One row for each of the 22 kinds: the 16 of kTreeTestBuiltKinds and the six bands. The texts
// must match those passed to noted(), as the tests compare them.
constexpr KindCreator kKindCreators[] = {
    {20, "ProfileObjectStyle"},     {31, "ProfileLabelSet"},
    {32, "ProfileLabelStyle"},      {33, "ProfileLabelStyle"},
    {34, "ProfileLabelStyle"},      {35, "ProfileLabelStyle"},
    {36, "ProfileLabelStyle"},      {37, "ProfileLabelStyle"},
    {38, "ProfileLabelStyle"},      {41, "ProfileTableStyle"},
    {42, "ProfileTableStyle"},      {43, "ProfileTableStyle"},
    {50, "ProfileStationDataSet"},  {70, "ProfileViewObjectStyle"},
    {81, "ProfileLabelStyle"},      {82, "ProfileLabelStyle"},
    {91, "ProfileViewBandSet"},     {92, "ProfileViewBandStyleProfile"},
    {93, "ProfileViewBandStyleVG"}, {94, "ProfileViewBandStyleHG"},
    {95, "ProfileViewBandStyleSD"}, {96, "ProfileViewBandStyleError"},
};

// createDefault asks the kind's creator, so a derived manager's creator
// makes the kind; kinds without a creator ask none.
TEST_F(ProfileStyleTree, CreateDefaultMakesEachKindThroughItsCreator) {
    NotingStyleManager own;
    for (const KindCreator& k : kKindCreators) {
        SCOPED_TRACE(k.kind);
        // Emptied for each kind, so a size of 1 below means that this one call reached exactly one
        // creator.
        own.made.clear();
        const ZcDbObjectId id = own.createDefault(k.kind, L"Свой", db());
        ASSERT_FALSE(id.isNull());
        ASSERT_EQ(own.made.size(), 1u);
        EXPECT_EQ(own.made[0].creator, k.creator);
        EXPECT_EQ(own.made[0].kind, k.kind);
        EXPECT_EQ(own.made[0].id, id);
        EXPECT_EQ(Pfm::styleType(id), k.kind);
        // A taken name still goes to the creator, which makes nothing.
        EXPECT_TRUE(own.createDefault(k.kind, L"Свой", db()).isNull());
        // The second call adds an entry although it returns null: the first made the style, the
        // creator itself refused the second, so the count goes from 1 to 2.
        EXPECT_EQ(own.made.size(), 2u);
    }
    own.made.clear();
    // Numbers between and around the style kinds. The log must stay empty, so these are turned
    // down before a creator is called.
    for (int kind : {0, 10, 30, 40, 60, 80, 90, 97})
        EXPECT_TRUE(own.createDefault(kind, L"Новый", db()).isNull()) << kind;
    EXPECT_TRUE(own.made.empty());
}

// A tree built by a derived manager gets every style from its creators: the
// standard one of each kind and the further factory band styles.
TEST_F(ProfileStyleTree, ATreeBuiltByADerivedManagerTakesItsStylesFromItsCreators) {
    {
        ZcDbObjectPointer<TqDbTreeNode> moduleRoot(Pfm::root(db()), ZcDb::kForWrite);
        ASSERT_EQ(moduleRoot.openStatus(), Zcad::eOk);
        // Both nodes have to go. If "View" stayed, so would the bands made earlier, and the
        // standard style of kind 95 would not have the derived manager's height.
        moduleRoot->remove(Pfm::kNodeKey_Profile_Root);
        moduleRoot->remove(Pfm::kNodeKey_View_Root);
    }
    NotingStyleManager own;
    ASSERT_EQ(own.createDatabase(db()), 1);
    std::vector<std::pair<int, CString>> expected;
    // 22 standard styles, then two more of kind 93 and three more of kind 92: 27 calls in all.
    for (const KindCreator& k : kKindCreators) expected.emplace_back(k.kind, L"Стандартный");
    for (const wchar_t* name : {L"Черный профиль", L"Красный профиль"})
        expected.emplace_back(93, name);
    for (const wchar_t* name : {L"Пикеты", L"Отметки", L"Расстояния"})
        expected.emplace_back(92, name);
    // All expected pairs of kind and name are distinct, so equal sizes together with the lookups
    // below rule out extra or repeated calls. The order of the calls is left open.
    ASSERT_EQ(own.made.size(), expected.size());
    for (const auto& entry : expected) {
        const int kind = entry.first;
        const CString& name = entry.second;
        SCOPED_TRACE(kind);
        const auto found = std::find_if(own.made.begin(), own.made.end(), [&](const auto& m) {
            return m.kind == kind && m.name == name;
        });
        ASSERT_NE(found, own.made.end());
        // Used without a check for the end, because every kind in `expected` has a row in the
        // table.
        const KindCreator* row = std::find_if(std::begin(kKindCreators), std::end(kKindCreators),
                                              [&](const KindCreator& k) { return k.kind == kind; });
        EXPECT_EQ(found->creator, row->creator);
        ZcDbObjectPointer<TqDbTreeNode> node(Pfm::styleRoot(kind, db()), ZcDb::kForRead);
        ASSERT_EQ(node.openStatus(), Zcad::eOk);
        // The tree must hold the very object that the creator returned, not one made some other
        // way under the same name.
        EXPECT_EQ(node->at(name), found->id);
    }
    // The station-data band made its own way; the module's manager makes
    // another height.
    const ZcDbObjectId plain = Pfm().createDefault(95, L"Обычный", db());
    // One check covers both directions: the derived manager's style must have kOwnHeight and the
    // plain one must not. Comparing doubles exactly works because 12.5 has an exact binary form.
    for (const auto& [id, ours] : {std::pair{standardOf(95), true}, std::pair{plain, false}}) {
        ZcDbObjectPointer<TqDbProfileViewBandStyle> band(id, ZcDb::kForRead);
        ASSERT_EQ(band.openStatus(), Zcad::eOk);
        EXPECT_EQ(band->height() == NotingStyleManager::kOwnHeight, ours);
    }
    EXPECT_TRUE(zrx::abortLog().empty());
}

}  // namespace
