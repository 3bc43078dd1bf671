#include <gtest/gtest.h>

#include "tqbase/tqbssettingsdictionary.h"
#include "zrx/db.h"

namespace {

struct SettingsDictionary : ::testing::Test {
    ZcDbDatabase db;
    TqBsSettingsDictionary settings{&db};

    bool has(const wchar_t* section, const wchar_t* entry) {
        ZcDbDictionary* nod = nullptr;
        db.getNamedObjectsDictionary(nod);
        ZcDbObjectId id;
        bool found = nod->getAt(section, id) == Zcad::eOk;
        nod->close();
        if (!found || !entry) return found;
        ZcDbObjectPointer<ZcDbDictionary> dict(id, ZcDb::kForRead);
        return dict.openStatus() == Zcad::eOk && dict->has(entry);
    }
};

TEST_F(SettingsDictionary, ConstructionSelectsTheRoot) {
    EXPECT_STREQ(settings.section(), L"\\");
    EXPECT_STREQ(settings.key(), L"");
    EXPECT_EQ(settings.sectionId(), db.namedObjectsDictionaryId());
    EXPECT_TRUE(settings.keyId().isNull());
    EXPECT_EQ(settings.eraseSection(), Zcad::eOk);
    EXPECT_TRUE(has(L"ACAD_LAYOUT", nullptr));
}

TEST_F(SettingsDictionary, AMissingSectionGives22AndKeepsTheSelection) {
    ASSERT_EQ(settings.setSection(L"\\Roads\\", true), Zcad::eOk);
    EXPECT_EQ(settings.setSection(L"\\VELMORA\\Common", false), Zcad::eKeyNotFound);
    EXPECT_STREQ(settings.section(), L"\\Roads\\");
    EXPECT_FALSE(has(L"VELMORA", nullptr));
}

TEST_F(SettingsDictionary, CreateMakesTheDictionaryAndTheXrecord) {
    ASSERT_EQ(settings.setSection(L"\\VELMORA\\Common", true), Zcad::eOk);
    EXPECT_STREQ(settings.key(), L"Common");
    EXPECT_STREQ(settings.section(), L"\\VELMORA\\");
    EXPECT_TRUE(has(L"VELMORA", L"Common"));
    ZcDbObjectPointer<ZcDbXrecord> record(settings.keyId(), ZcDb::kForRead);
    EXPECT_EQ(record.openStatus(), Zcad::eOk);
    // Found again without create, also in another letter case.
    TqBsSettingsDictionary again(&db);
    EXPECT_EQ(again.setSection(L"/velmora/common", false), Zcad::eOk);
    EXPECT_EQ(again.keyId(), settings.keyId());
}

TEST_F(SettingsDictionary, ARelativeSectionPathNestsAndSelectsNoKey) {
    ASSERT_EQ(settings.setSection(L"\\VELMORA\\", true), Zcad::eOk);
    ASSERT_EQ(settings.setSection(L"Styles/", true), Zcad::eOk);
    EXPECT_STREQ(settings.section(), L"\\VELMORA\\Styles\\");
    EXPECT_TRUE(settings.keyId().isNull());
    EXPECT_FALSE(settings.write(L"x", 1));
    EXPECT_TRUE(has(L"VELMORA", L"Styles"));
}

TEST_F(SettingsDictionary, InvalidNamesGiveTheValidationStatus) {
    ASSERT_EQ(settings.setSection(L"\\VELMORA\\Common", true), Zcad::eOk);
    const wchar_t* bad[] = {L"\\VEL|MORA\\Common", L"\\A\\\\B", L"\\A\\B*", L"", nullptr};
    for (const wchar_t* path : bad) {
        TqBsSettingsDictionary s = settings;
        EXPECT_EQ(s.setSection(path, true), Zcad::eInvalidSymbolTableName);
        if (path) {
            EXPECT_STREQ(s.key(), L"Common");
        }
    }
}

TEST_F(SettingsDictionary, AnEntryOfTheWrongKindGives33) {
    ASSERT_EQ(settings.setSection(L"\\VELMORA\\Common", true), Zcad::eOk);
    EXPECT_EQ(settings.setSection(L"\\VELMORA\\Common\\", true), Zcad::eWrongObjectType);
    EXPECT_EQ(settings.setSection(L"\\VELMORA", true), Zcad::eWrongObjectType);
}

TEST_F(SettingsDictionary, ValuesOfEveryTypeRoundTrip) {
    ASSERT_EQ(settings.setSection(L"\\VELMORA\\Common", true), Zcad::eOk);
    const ZcDbSoftPointerId soft = db.modelSpaceId();
    const ZcDbHardPointerId hard = db.namedObjectsDictionaryId();
    EXPECT_TRUE(settings.write(L"ValueInteger", -17));
    EXPECT_TRUE(settings.write(L"ValueDistance", 0.125));
    EXPECT_TRUE(settings.write(L"Name", CString(L"Дорога")));
    EXPECT_TRUE(settings.write(L"Space", soft));
    EXPECT_TRUE(settings.write(L"Root", hard));
    int i = 0;
    double d = 0;
    CString t;
    ZcDbSoftPointerId s;
    ZcDbHardPointerId h;
    EXPECT_TRUE(settings.read(L"valueinteger", i));
    EXPECT_EQ(i, -17);
    EXPECT_TRUE(settings.read(L"ValueDistance", d));
    EXPECT_EQ(d, 0.125);
    EXPECT_TRUE(settings.read(L"NAME", t));
    EXPECT_EQ(t, CString(L"Дорога"));
    EXPECT_TRUE(settings.read(L"Space", s));
    EXPECT_EQ(s, soft);
    EXPECT_TRUE(settings.read(L"Root", h));
    EXPECT_EQ(h, hard);
    // The type must match; a missing name is false and leaves the value.
    EXPECT_FALSE(settings.read(L"ValueDistance", i));
    EXPECT_EQ(i, -17);
    EXPECT_FALSE(settings.read(L"Missing", t));
}

TEST_F(SettingsDictionary, WritingIsCaseSensitiveAndReadingIsNot) {
    ASSERT_EQ(settings.setSection(L"\\VELMORA\\Common", true), Zcad::eOk);
    EXPECT_TRUE(settings.write(L"Width", 1));
    EXPECT_TRUE(settings.write(L"WIDTH", 2));
    EXPECT_TRUE(settings.write(L"Width", CString(L"three")));
    int i = 0;
    CString t;
    EXPECT_FALSE(settings.read(L"width", i));
    EXPECT_TRUE(settings.read(L"WIDTH", t));
    EXPECT_EQ(t, CString(L"three"));
    ZcDbObjectPointer<ZcDbXrecord> record(settings.keyId(), ZcDb::kForRead);
    resbuf* chain = record->rbChain();
    int groups = 0;
    for (resbuf* rb = chain; rb; rb = rb->rbnext) ++groups;
    zcutRelRb(chain);
    EXPECT_EQ(groups, 4);
}

TEST_F(SettingsDictionary, ATextValueEqualToANameIsNeverTakenForOne) {
    ASSERT_EQ(settings.setSection(L"\\VELMORA\\Common", true), Zcad::eOk);
    EXPECT_TRUE(settings.write(L"First", CString(L"Second")));
    EXPECT_TRUE(settings.write(L"Second", 2));
    int i = 0;
    EXPECT_TRUE(settings.read(L"Second", i));
    EXPECT_EQ(i, 2);
    EXPECT_TRUE(settings.write(L"Second", 3));
    CString t;
    EXPECT_TRUE(settings.read(L"First", t));
    EXPECT_EQ(t, CString(L"Second"));
}

TEST_F(SettingsDictionary, ClearAndEraseSections) {
    ASSERT_EQ(settings.setSection(L"\\VELMORA\\Common", true), Zcad::eOk);
    settings.write(L"a", 1);
    EXPECT_EQ(settings.clearSection(), Zcad::eOk);
    int i = 0;
    EXPECT_FALSE(settings.read(L"a", i));
    EXPECT_EQ(settings.eraseSection(), Zcad::eOk);
    EXPECT_STREQ(settings.key(), L"");
    EXPECT_FALSE(has(L"VELMORA", L"Common"));
    EXPECT_EQ(settings.eraseSection(), Zcad::eOk);  // the section VELMORA itself
    EXPECT_FALSE(has(L"VELMORA", nullptr));
    EXPECT_STREQ(settings.section(), L"\\");
    EXPECT_TRUE(has(L"ACAD_LAYOUT", nullptr));
}

TEST_F(SettingsDictionary, WithoutAnyDatabaseNothingIsSelected) {
    ZcDbHostApplicationServices* host = zcdbHostApplicationServices();
    ZcDbDatabase* working = host ? host->workingDatabase() : nullptr;
    if (host) host->setWorkingDatabase(nullptr);
    TqBsSettingsDictionary none;
    EXPECT_STREQ(none.section(), L"");
    EXPECT_TRUE(none.sectionId().isNull());
    EXPECT_NE(none.setSection(L"\\VELMORA\\Common", true), Zcad::eOk);
    if (host) host->setWorkingDatabase(working);
}

}  // namespace
