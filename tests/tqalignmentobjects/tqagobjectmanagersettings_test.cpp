// The object manager's answers from the drawing's alignment settings: the
// values of a new branch, changes written through, the defaults without
// settings (or with settings that do not open) and setters that then change
// nothing without stopping the host; the current alignment's profile and
// number.
#include <gtest/gtest.h>

#include "alignmenttesting.h"
#include "tqalignmentobjects/tqagobjectmanager.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbsettingsalignment.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqststylesapp.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx/zrxabort.h"

namespace {

// The fixture prepares a drawing for the style module only, so it starts without alignment
// settings. A test that wants settings calls buildBranch first, and the same manager object then
// answers from them.
struct ManagerSettings : aligntest::AlignmentDrawing {
    void SetUp() override {
        aligntest::AlignmentDrawing::SetUp();
        ASSERT_TRUE(TqStStylesApp::prepareDatabase(db()));
    }
    // The result 1 is what a finished branch answers. A failed ASSERT inside a helper ends the
    // helper alone, so the test would run on without settings and its later checks would fail too.
    void buildBranch() { ASSERT_EQ(TqAgStyleManager::createDatabase(db()), 1); }
    // Number and profile are set while the alignment is still outside the drawing, so it needs no
    // opening for write afterwards.
    ZcDbObjectId addNumberedAlignment(int number, const ZcDbObjectId& profile) {
        auto* alignment = new TqDbAlignment();
        alignment->setNumber(number);
        alignment->setCurrentProfile(profile);
        return tqtest::addToModelSpace(db(), alignment);
    }
    TqAgObjectManager manager;
};

// Everything the manager answers, with what a drawing without settings gives.
void expectManagerDefaults(const TqAgObjectManager& m, ZcDbDatabase* db) {
    EXPECT_EQ(m.objectLayer(TqAg::kObjectAlignment, db), CString(L"0"));
    EXPECT_EQ(m.objectShowTooltip(TqAg::kObjectProfile, db), 1);
    EXPECT_EQ(m.objectNewObjectTooltip(TqAg::kObjectProfile, db), 1);
    EXPECT_EQ(m.useCurrentAlignment(db), 0);
    EXPECT_EQ(m.checkErrorAlignment(db), 1);
    EXPECT_EQ(m.useFullLength(db), 1);
    EXPECT_EQ(m.useFullLengthExcludeLast(db), 1);
    EXPECT_EQ(m.useCurrentProfile(db), 0);
    EXPECT_TRUE(m.currentAlignment(db).isNull());
    EXPECT_EQ(m.negativeSymbol(db), CString(L"-"));
    EXPECT_TRUE(m.currentProfile(db).isNull());
    // Here -1 stands for no current alignment at all.
    EXPECT_EQ(m.currentAlignmentNumber(db), -1);
}

TEST_F(ManagerSettings, ANewBranchAnswersItsSettings) {
    buildBranch();
    EXPECT_EQ(manager.objectLayer(TqAg::kObjectAlignment, db()), CString(L"Т_ТРАССА"));
    EXPECT_EQ(manager.objectLayer(TqAg::kObjectAlignmentLabel, db()), CString(L"Т_ТРАССА_ПОДПИСИ"));
    // A kind without a layer of its own.
    EXPECT_TRUE(manager.objectLayer(TqAg::kObjectSampleGroup, db()).IsEmpty());
    // The expected values come from a settings object filled by createDefault and not from
    // literals, so this test compares the branch with the class's own defaults, whatever they are.
    TqDbSettingsAlignment fresh(db());
    fresh.createDefault(db());
    EXPECT_EQ(manager.objectShowTooltip(TqAg::kObjectAlignment, db()),
              fresh.showTooltip(TqAg::kObjectAlignment));
    EXPECT_EQ(manager.checkErrorAlignment(db()), fresh.checkErrorAlignment());
    EXPECT_EQ(manager.useFullLength(db()), fresh.useFullLength());
    EXPECT_EQ(manager.useFullLengthExcludeLast(db()), fresh.useFullLengthExcludeLast());
    EXPECT_EQ(manager.negativeSymbol(db()), fresh.negativeSymbol());
    EXPECT_TRUE(manager.currentAlignment(db()).isNull());
    EXPECT_EQ(manager.currentAlignmentNumber(db()), -1);
}

TEST_F(ManagerSettings, ChangesAreWrittenToTheSettings) {
    buildBranch();
    manager.setObjectLayer(TqAg::kObjectProfile, L"ПРОФИЛИ", db());
    manager.setUseCurrentAlignment(1, db());
    manager.setUseCurrentProfile(1, db());
    EXPECT_EQ(manager.objectLayer(TqAg::kObjectProfile, db()), CString(L"ПРОФИЛИ"));
    EXPECT_EQ(manager.useCurrentAlignment(db()), 1);
    EXPECT_EQ(manager.useCurrentProfile(db()), 1);
    // The settings object is opened directly because the manager's own answers could not show that
    // the values had reached the drawing.
    ZcDbObjectPointer<TqDbSettingsAlignment> settings(TqAgStyleManager::settings(db()),
                                                      ZcDb::kForRead);
    EXPECT_EQ(settings->layerName(TqAg::kObjectProfile), CString(L"ПРОФИЛИ"));
    EXPECT_EQ(settings->useCurrentProfile(), 1);
}

TEST_F(ManagerSettings, TheCurrentAlignmentGivesItsProfileAndNumber) {
    buildBranch();
    const ZcDbObjectId profile = aligntest::addNamedEntity(db(), L"Профиль 1");
    const ZcDbObjectId other = aligntest::addNamedEntity(db(), L"Профиль 2");
    const ZcDbObjectId alignment = addNumberedAlignment(7, profile);
    manager.setCurrentAlignment(alignment, db());
    EXPECT_EQ(manager.currentAlignment(db()), alignment);
    EXPECT_EQ(manager.currentAlignmentNumber(db()), 7);
    EXPECT_EQ(manager.currentProfile(db()), profile);
    // The profile belongs to the current alignment: once another entity is made current below, the
    // answer is null although a profile was set here.
    manager.setCurrentProfile(other, db());
    EXPECT_EQ(manager.currentProfile(db()), other);
    // Something that is not an alignment as the current one.
    manager.setCurrentAlignment(profile, db());
    EXPECT_TRUE(manager.currentProfile(db()).isNull());
    EXPECT_EQ(manager.currentAlignmentNumber(db()), -1);
    // There is no alignment to take the profile now, and the setter has to pass over that quietly,
    // which the empty abort log confirms.
    manager.setCurrentProfile(other, db());
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(ManagerSettings, WithoutSettingsTheDefaultsAnswerAndSettersChangeNothing) {
    expectManagerDefaults(manager, db());
    manager.setUseCurrentAlignment(1, db());
    manager.setUseCurrentProfile(1, db());
    // If this call took effect, the number would become 3. The second round of default checks
    // expects it still at -1.
    manager.setCurrentAlignment(addNumberedAlignment(3, ZcDbObjectId::kNull), db());
    manager.setObjectLayer(TqAg::kObjectAlignment, L"СЛОЙ", db());
    expectManagerDefaults(manager, db());
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(ManagerSettings, SettingsThatDoNotOpenAnswerTheDefaults) {
    buildBranch();
    // The stored 1 differs from the default 0, so the checks made while the settings are held can
    // tell a default from a stored value.
    manager.setUseCurrentAlignment(1, db());
    // The id is fetched before the settings are held open, so the lookup does not depend on their
    // state.
    const ZcDbObjectId settingsId = TqAgStyleManager::settings(db());
    // Held open for write elsewhere: neither read nor written here.
    ZcDbObjectPointer<TqDbSettingsAlignment> held(settingsId, ZcDb::kForWrite);
    ASSERT_EQ(held.openStatus(), Zcad::eOk);
    expectManagerDefaults(manager, db());
    manager.setUseCurrentProfile(1, db());
    // Read through the held pointer, because the manager would answer the default 0 here whether
    // or not the setter had written.
    EXPECT_EQ(held->useCurrentProfile(), 0);
    EXPECT_EQ(held->useCurrentAlignment(), 1);
    // The settings must be closed before the last question, or the manager would go on answering 0
    // in place of the stored 1.
    held.close();
    EXPECT_EQ(manager.useCurrentAlignment(db()), 1);
    EXPECT_TRUE(zrx::abortLog().empty());
}

}  // namespace
