// The per-drawing cache of the topographic module: what a drawing load takes
// from "Topo" and the "Geoline" settings record, the rule and line type
// links, the thinning options and the view state, and drawings without a
// record.
#include "tqtopoplanobjects/tqtcobdatacache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tqtopoplanobjects/tqdbrule.h"
#include "tqtopoplanobjects/tqdbtrait.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "tqtptesting.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbproxyobject.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/db/zdbxrecord.h"

namespace {

using tqtptest::addTo;

// Loads drawings built in memory into one cache and reads the results back through its getters.
// Rules, signs and settings go into the named dictionaries first, LoadData makes the drawing's
// record from them, and UnLoadData drops it. Calls that take no drawing, such as getLineView and
// getOptionsPolylineParam, answer for the working drawing, and so does getMaxElements with a null
// pointer. The setup therefore makes the test's database the working one.
struct DataCache : ::testing::Test {
    ZcDbDatabase database;
    ZcDbDatabase* previous = nullptr;
    TqTcObDataCache cache;

    void SetUp() override {
        // Both classes have to be registered before the tests create objects of them and the load
        // looks for them in the dictionaries.
        TqDbRule::rxInit();
        TqDbTrait::rxInit();
        previous = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(&database);
    }
    // The database is a member and dies with the fixture, so the host must stop pointing at it
    // first.
    void TearDown() override { zcdbHostApplicationServices()->setWorkingDatabase(previous); }
    ZcDbDatabase* db() { return &database; }

    // Without a second argument the rule gets a null line type id, which means no link.
    ZcDbObjectId addRule(const wchar_t* name, const ZcDbObjectId& linetype = ZcDbObjectId()) {
        CTpDataRule payload;
        if (*name) payload.SetName(name);
        auto* rule = new TqDbRule(payload);
        rule->setLineTypeId(linetype);
        // A dictionary entry needs a key even when the payload has no name. The key "*unnamed"
        // therefore stands beside an empty rule name.
        return addTo(db(), TqTp::kRuleDictionary, *name ? name : L"*unnamed", rule);
    }
    // The "Geoline" "Setting" record holding the list.
    void writeSettings(resbuf* list) {
        // Takes over the list, so it is freed even when one of the checks below leaves the
        // function early. The record stores a copy.
        std::unique_ptr<resbuf, int (*)(resbuf*)> owned(list, zcutRelRb);
        ZcDbDictionary* named = nullptr;
        ASSERT_EQ(db()->getNamedObjectsDictionary(named, ZcDb::kForWrite), Zcad::eOk);
        ZcDbObjectId geolineId;
        auto* geoline = new ZcDbDictionary();
        ASSERT_EQ(named->setAt(TqTp::kGeolineDictionary, geoline, geolineId), Zcad::eOk);
        named->close();
        // The record enters the dictionary before it is filled, and the dictionary stays open
        // until that is done.
        auto* setting = new ZcDbXrecord();
        ZcDbObjectId settingId;
        ASSERT_EQ(geoline->setAt(TqTp::kGeolineSetting, setting, settingId), Zcad::eOk);
        ASSERT_EQ(setting->setFromRbChain(list), Zcad::eOk);
        setting->close();
        geoline->close();
    }
    // Reads the options of the working drawing, so a test on another database has to make that one
    // current first.
    void expectOptions(int byAngle, double angle, int byDistance, double distance, int count) {
        TqTcObDataCache::tagPolylineParamOptions options;
        cache.getOptionsPolylineParam(options);
        EXPECT_EQ(options.bUseAngleMin, byAngle);
        EXPECT_DOUBLE_EQ(options.dAngleMin, angle);
        EXPECT_EQ(options.bUseDistMin, byDistance);
        EXPECT_DOUBLE_EQ(options.dDistMin, distance);
        EXPECT_EQ(options.nCountSubObj, count);
    }
};

TEST_F(DataCache, ANewRecordStartsWithItsInitialValues) {
    // Even an empty drawing gets a record. Its dictionary ids stay null and the options start from
    // the defaults checked below.
    cache.LoadData(db());
    const TqTcObDataCache::tagDocData* data = cache.docData(db());
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->ruleDictionaryId.isNull());
    EXPECT_TRUE(data->signDictionaryId.isNull());
    EXPECT_TRUE(data->geolineDictionaryId.isNull());
    EXPECT_TRUE(data->rules.empty());
    EXPECT_EQ(cache.getLineView(), 1);
    expectOptions(0, 2.0, 0, 5.0, 10000);
    EXPECT_EQ(cache.getMaxElements(nullptr), 10000);
    EXPECT_EQ(cache.isSwitchedLayout(db()), 0);
    EXPECT_EQ(cache.lastViewDir(db()), ZcGeVector3d::kZAxis);
}

TEST_F(DataCache, ASettingsRecordOfAnotherVersionIsIgnored) {
    // The list alternates a key under group 1 with its value, 90 for whole numbers and 40 for
    // reals; the final 0 ends it. Version 3 makes the load skip every value, so distance 1.5 and
    // count 7 do not arrive, yet the dictionary's id is still recorded.
    writeSettings(zcutBuildList(1, L"version", 90, 3, 1, L"bUseDistMin", 90, 1, 1, L"dDistMin", 40,
                                1.5, 1, L"nCountSubObj", 90, 7, 0));
    cache.LoadData(db());
    expectOptions(0, 2.0, 0, 5.0, 10000);
    EXPECT_FALSE(cache.docData(db())->geolineDictionaryId.isNull());
}

TEST_F(DataCache, TheSettingsKeysAreReadWithoutCaseAndTheLastOfTwoWins) {
    struct Case {
        const char* what;
        resbuf* list;
        int byAngle;
        double angle;
        int byDistance;
        double distance;
        int count;
    };
    // In the case with two counts, 50 stands before the version key and 20 after it, and 20 is the
    // result; the distance goes from 1.0 to 2.5 in the same way. That list has no bUseDistMin, so
    // this flag stays 0. A key whose value has the wrong group keeps its default: dDistMin with
    // group 90 leaves 5.0.
    const Case cases[] = {
        {"capitals set the flag", zcutBuildList(1, L"VERSION", 90, 2, 1, L"BUSEDISTMIN", 90, 1, 0),
         0, 2.0, 1, 5.0, 10000},
        {"2 clears it", zcutBuildList(1, L"version", 90, 2, 1, L"busedistmin", 90, 2, 0), 0, 2.0, 0,
         5.0, 10000},
        {"a value of the wrong group is passed over",
         zcutBuildList(1, L"version", 90, 2, 1, L"dDistMin", 90, 8, 0), 0, 2.0, 0, 5.0, 10000},
        {"every key, the last of two winning",
         zcutBuildList(1, L"nCountSubObj", 90, 50, 1, L"version", 90, 2, 1, L"bUseAngleMin", 90, 1,
                       1, L"dAngleMin", 40, 4.5, 1, L"dDistMin", 40, 1.0, 1, L"dDistMin", 40, 2.5,
                       1, L"nCountSubObj", 90, 20, 0),
         1, 4.5, 0, 2.5, 20},
        {"a version key without a value goes on to the next",
         zcutBuildList(1, L"version", 40, 2.0, 1, L"version", 90, 2, 1, L"bUseDistMin", 90, 1, 0),
         0, 2.0, 1, 5.0, 10000},
        {"no version reads nothing", zcutBuildList(1, L"bUseDistMin", 90, 1, 0), 0, 2.0, 0, 5.0,
         10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZcDbDatabase fresh;
        // expectOptions asks for the working drawing, so each case makes its own database current.
        zcdbHostApplicationServices()->setWorkingDatabase(&fresh);
        ZcDbDictionary* named = nullptr;
        ASSERT_EQ(fresh.getNamedObjectsDictionary(named, ZcDb::kForWrite), Zcad::eOk);
        ZcDbObjectId geolineId, settingId;
        auto* geoline = new ZcDbDictionary();
        named->setAt(TqTp::kGeolineDictionary, geoline, geolineId);
        named->close();
        auto* setting = new ZcDbXrecord();
        geoline->setAt(TqTp::kGeolineSetting, setting, settingId);
        setting->setFromRbChain(c.list);
        // The xrecord has its own copy by now. Each list is built once in the table and released
        // once here.
        zcutRelRb(c.list);
        setting->close();
        geoline->close();
        cache.LoadData(&fresh);
        expectOptions(c.byAngle, c.angle, c.byDistance, c.distance, c.count);
        // Dropped while the database still exists, so no record of a destroyed drawing is left
        // when the next case makes its own.
        cache.UnLoadData(&fresh);
    }
}

TEST_F(DataCache, AnglesConvertBetweenDegreesAndRadians) {
    cache.LoadData(db());
    EXPECT_DOUBLE_EQ(cache.getValueGraphOptimizeByAngle(db(), false), 2.0);
    EXPECT_NEAR(cache.getValueGraphOptimizeByAngle(db(), true), 0.0349066, 1e-7);
    cache.setValueGraphOptimizeByAngle(db(), 7.0, true);
    // 7 radians are about 401.07 degrees; the conversion takes off a full turn and leaves 41.07.
    EXPECT_NEAR(cache.getValueGraphOptimizeByAngle(db(), false), 41.0704, 1e-4);
    cache.setValueGraphOptimizeByAngle(db(), 400.0, false);
    // A value set in degrees is stored as given, here 400. The full turn comes off only on
    // conversion, so the radians below are those of 40 degrees.
    EXPECT_DOUBLE_EQ(cache.getValueGraphOptimizeByAngle(db(), false), 400.0);
    EXPECT_NEAR(cache.getValueGraphOptimizeByAngle(db(), true), 40.0 / 180.0 * M_PI, 1e-12);
    cache.setGraphOptimizeByAngle(db(), 1);
    cache.setGraphOptimizeByDistance(db(), 1);
    cache.setValueGraphOptimizeByDistance(db(), 0.25);
    EXPECT_EQ(cache.isGraphOptimizeByAngle(db()), 1);
    EXPECT_EQ(cache.isGraphOptimizeByDistance(db()), 1);
    EXPECT_DOUBLE_EQ(cache.getValueGraphOptimizeByDistance(db()), 0.25);
    // Replaces all five options at once, so the angle flag set to 1 above goes back to 0.
    TqTcObDataCache::tagPolylineParamOptions options{0, 3.0, 1, 9.0, 77};
    cache.setOptionsPolylineParam(options);
    expectOptions(0, 3.0, 1, 9.0, 77);
    EXPECT_EQ(cache.getMaxElements(nullptr), 77);
}

TEST_F(DataCache, TheLineViewTakesOneToFourOnly) {
    cache.LoadData(db());
    for (int view : {0, 5, -1}) {
        // A value out of range is dropped and not clamped: 5 leaves the view at 1 instead of
        // making it 4.
        cache.setLineView(view);
        EXPECT_EQ(cache.getLineView(), 1) << view;
    }
    cache.setLineView(4);
    EXPECT_EQ(cache.getLineView(), 4);
}

TEST_F(DataCache, ADrawingWithoutARecordAnswersDefaultsAndTakesNothing) {
    ZcDbDatabase other;
    // Nothing is loaded yet, so even the working drawing has no record. The 0 lies outside the
    // views 1 to 4 and so differs from any stored view.
    EXPECT_EQ(cache.getLineView(), 0);
    EXPECT_EQ(cache.lastViewDir(&other), ZcGeVector3d::kZAxis);
    EXPECT_EQ(cache.getMaxElements(&other), 0);
    EXPECT_EQ(cache.getValueGraphOptimizeByAngle(&other, false), 0.0);
    EXPECT_EQ(cache.getValueGraphOptimizeByDistance(&other), 0.0);
    // Setters do not create a record: after these calls the drawing still answers with defaults
    // and docData stays null.
    cache.setLastViewDir(&other, ZcGeVector3d::kXAxis);
    cache.setSwitchedLayout(&other, 1);
    cache.setLineView(2);
    EXPECT_EQ(cache.isSwitchedLayout(&other), 0);
    EXPECT_EQ(cache.docData(&other), nullptr);
    EXPECT_EQ(cache.setLinkRuleAndLinetype(ZcDbObjectId(), ZcDbObjectId(), &other),
              Zcad::eNotInDatabase);
    CTpDataRule* rule = nullptr;
    // Reading a payload on demand needs a record too; without one the call fails.
    EXPECT_EQ(cache.GetDataRule(rule, ZcDbObjectId(), &other), 0);
    // The view state of a loaded drawing is kept.
    cache.LoadData(db());
    cache.setLastViewDir(db(), ZcGeVector3d::kXAxis);
    cache.setSwitchedLayout(db(), 1);
    EXPECT_EQ(cache.lastViewDir(db()), ZcGeVector3d::kXAxis);
    EXPECT_EQ(cache.isSwitchedLayout(db()), 1);
}

TEST_F(DataCache, LoadingCopiesRulesAndSignsAndLinksRulesWithALineType) {
    const ZcDbObjectId linetype = db()->continuousLinetype();
    const ZcDbObjectId fence = addRule(L"Забор", linetype);
    const ZcDbObjectId ditch = addRule(L"Канава");
    const ZcDbObjectId well =
        addTo(db(), TqTp::kSignDictionary, L"Колодец", new TqDbTrait(tqtptest::sampleTrait()));
    // A proxy among the rules is no rule.
    addTo(db(), TqTp::kRuleDictionary, L"Чужое", new ZcDbProxyObject());
    cache.LoadData(db());
    const TqTcObDataCache::tagDocData* data = cache.docData(db());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->rules.size(), 2u);
    EXPECT_EQ(data->ruleDictionaryId, tqtptest::subDictionary(db(), TqTp::kRuleDictionary));
    EXPECT_EQ(data->signDictionaryId, tqtptest::subDictionary(db(), TqTp::kSignDictionary));
    CStringArray names;
    // The list is emptied before it is filled, so two names come back and not three.
    names.Add(L"stale");
    cache.getRuleList(names, db());
    ASSERT_EQ(names.GetSize(), 2);

    ZcDbObjectId found;
    // Rule names are compared without case.
    EXPECT_EQ(cache.getRuleID(L"забор", found, db()), 1);
    EXPECT_EQ(found, fence);
    EXPECT_EQ(cache.isLinetypeAssocWithRule(linetype, db()), 1);
    ZcDbObjectId ruleOfLinetype, linetypeOfRule;
    EXPECT_EQ(cache.getRuleIdByLinetypeId(ruleOfLinetype, linetype, db()), 1);
    EXPECT_EQ(ruleOfLinetype, fence);
    EXPECT_EQ(cache.getLineTypeIdByRuleId(linetypeOfRule, fence, db()), 1);
    EXPECT_EQ(linetypeOfRule, linetype);
    // Any id that is not null would do. It shows that a failed lookup leaves the output argument
    // alone.
    ZcDbObjectId untouched = well;
    EXPECT_EQ(cache.getLineTypeIdByRuleId(untouched, ditch, db()), 0);
    EXPECT_EQ(untouched, well);

    CTpDataTrait* sign = nullptr;
    ASSERT_EQ(cache.GetDataTrait(sign, well, db()), 1);
    tqtptest::expectSameTrait(*sign, tqtptest::sampleTrait());
    // A reload refreshes in place: pointers handed out stay good.
    CTpDataRule* before = nullptr;
    ASSERT_EQ(cache.GetDataRule(before, fence, db()), 1);
    cache.LoadData(db());
    CTpDataRule* after = nullptr;
    ASSERT_EQ(cache.GetDataRule(after, fence, db()), 1);
    EXPECT_EQ(before, after);
    EXPECT_EQ(after->GetName(), CString(L"Забор"));
    cache.UnLoadData(db());
    EXPECT_EQ(cache.docData(db()), nullptr);
    // Unloading a drawing that no longer has a record does nothing.
    cache.UnLoadData(db());
}

TEST_F(DataCache, AnEmptyNameFindsNoRuleEvenAnUnnamedOne) {
    addRule(L"");
    cache.LoadData(db());
    ASSERT_EQ(cache.docData(db())->rules.size(), 1u);
    ZcDbObjectId found;
    // The loaded rule does have an empty name, so a plain comparison would match it; empty and
    // null names are turned away instead.
    EXPECT_EQ(cache.getRuleID(L"", found, db()), 0);
    EXPECT_EQ(cache.getRuleID(nullptr, found, db()), 0);
    EXPECT_EQ(cache.getRuleID(L"Забор", found, db()), 0);
    EXPECT_TRUE(found.isNull());
}

TEST_F(DataCache, ALineTypeLinkedElsewhereTakesARuleOnlyWhileTheRuleHasNone) {
    const ZcDbObjectId linetype = db()->continuousLinetype();
    const ZcDbObjectId first = addRule(L"Забор", linetype);
    const ZcDbObjectId second = addRule(L"Канава");
    cache.LoadData(db());
    // The second rule has no line type, so the link is accepted although the line type already
    // belongs to the first. The line type now leads to the second rule, while both rules lead to
    // the line type. Repeating the call fails because the second rule has its entry by then.
    EXPECT_EQ(cache.setLinkRuleAndLinetype(second, linetype, db()), Zcad::eOk);
    ZcDbObjectId rule;
    EXPECT_EQ(cache.getRuleIdByLinetypeId(rule, linetype, db()), 1);
    EXPECT_EQ(rule, second);
    EXPECT_EQ(cache.setLinkRuleAndLinetype(second, linetype, db()), Zcad::eDuplicateKey);
    // The earlier partner keeps its own entry.
    ZcDbObjectId kept;
    EXPECT_EQ(cache.getLineTypeIdByRuleId(kept, first, db()), 1);
    EXPECT_EQ(kept, linetype);
}

TEST_F(DataCache, APayloadAddedAfterTheLoadIsReadOnDemandForTheWorkingDrawingOnly) {
    cache.LoadData(db());
    const ZcDbObjectId late = addRule(L"Тропа", db()->continuousLinetype());
    CTpDataRule* rule = nullptr;
    // The rule is missing from the record, so it is read from the drawing and copied in. That also
    // links its line type, as the check below shows.
    ASSERT_EQ(cache.GetDataRule(rule, late, db()), 1);
    EXPECT_EQ(rule->GetName(), CString(L"Тропа"));
    EXPECT_EQ(cache.isLinetypeAssocWithRule(db()->continuousLinetype(), db()), 1);
    // Not a rule: no copy.
    CTpDataRule* none = nullptr;
    EXPECT_EQ(cache.GetDataRule(none, db()->continuousLinetype(), db()), 0);
    EXPECT_EQ(none, nullptr);

    // Another loaded drawing that is not the working one: the copy goes to
    // the working drawing's record, the second look fails and the call ends.
    ZcDbDatabase other;
    cache.LoadData(&other);
    ZcDbObjectId otherRule;
    {
        ZcDbDatabase* keep = zcdbHostApplicationServices()->workingDatabase();
        // The other drawing is current just while its rule is made. The lookup below has to run
        // with the first one as the working drawing again.
        zcdbHostApplicationServices()->setWorkingDatabase(&other);
        CTpDataRule payload;
        payload.SetName(L"Ограда");
        otherRule = addTo(&other, TqTp::kRuleDictionary, L"Ограда", new TqDbRule(payload));
        zcdbHostApplicationServices()->setWorkingDatabase(keep);
    }
    CTpDataRule* elsewhere = nullptr;
    EXPECT_EQ(cache.GetDataRule(elsewhere, otherRule, &other), 0);
    EXPECT_EQ(cache.docData(db())->rules.count(otherRule), 1u);
    EXPECT_EQ(cache.docData(&other)->rules.count(otherRule), 0u);
    // The cache outlives this local database, so its record has to go first.
    cache.UnLoadData(&other);
}

}  // namespace
