/*
 * Checks the object that carries a list of ids through a drawing record as a version, a count and
 * hard pointers. Its own output is first examined item by item and then read back. Hand-written
 * records follow, whose count need not match the ids present. A list set before reading shows
 * whether the reader replaced it or kept it: a successful read replaces it, and a failed one must
 * not touch it.
 */
#include "tqstyles/tqdbstylecopyhelper.h"

#include "tqstylestesting.h"
#include "zrx/db/zdbrecordingfiler.h"

namespace {

using tqstylestest::Drawing;
using tqstylestest::TestStyle;
using Tag = ZcDbDwgFiler::Tag;

struct StyleCopyHelper : Drawing {
    static void SetUpTestSuite() {
        Drawing::SetUpTestSuite();
        TqDbStyleCopyHelper::rxInit();
    }
};

TEST_F(StyleCopyHelper, TheClassRegistersWithItsTexts) {
    ZcRxClass* cls = zcrxFindZcRxClass(L"TqDbStyleCopyHelper");
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->parentName(), L"AcDbObject");
    EXPECT_EQ(cls->dwgVersion(), 33);
    EXPECT_EQ(cls->maintenanceVersion(), 55);
    EXPECT_EQ(cls->proxyFlags(), 1);
    EXPECT_STREQ(cls->dxfName(), L"TQDBSTYLECOPYHELPER");
    const std::wstring app = cls->appName();
    EXPECT_EQ(app.rfind(L"\"TqStyles\t\t\t\t\t\t|Product Desc:     Помощник копирования стилей", 0),
              0u);
    std::unique_ptr<ZcRxObject> made(cls->create());
    EXPECT_NE(made, nullptr);
}

TEST_F(StyleCopyHelper, AnEmptyListFilesAsVersionOneAndZero) {
    TqDbStyleCopyHelper helper;
    // The ZcDbObject part is measured alone, so that the two items added by the helper, version
    // and count, can be found behind it.
    ZcDbRecordingFiler base;
    helper.ZcDbObject::dwgOutFields(&base);
    ZcDbRecordingFiler filer;
    ASSERT_EQ(helper.dwgOutFields(&filer), Zcad::eOk);
    ASSERT_EQ(filer.items().size(), base.items().size() + 2);
    EXPECT_EQ(filer.items()[base.items().size()].tag, Tag::kInt32);
    ZcDbDwgFiler bytes;
    helper.dwgOutFields(&bytes);
    bytes.rewind();
    TqDbStyleCopyHelper plain;
    // Reading the inherited part moves the filer to the helper's version; without it the two reads
    // below would start at the wrong place.
    plain.ZcDbObject::dwgInFields(&bytes);
    // Both start at 9 so that a read that stored nothing would not pass for the expected 1 and 0.
    std::uint32_t version = 9;
    std::int32_t count = 9;
    bytes.readUInt32(&version);
    bytes.readInt32(&count);
    EXPECT_EQ(version, 1u);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(bytes.atEnd());
}

TEST_F(StyleCopyHelper, IdsComeBackInOrderNullOnesIncluded) {
    const ZcDbObjectId a = add(new TestStyle()), b = add(new TestStyle());
    TqDbStyleCopyHelper out;
    ZcDbObjectIdArray ids;
    ids.append(b);
    // The null id stands between two real ones, so dropping it or moving it would change the array
    // that is compared.
    ids.append(ZcDbObjectId::kNull);
    ids.append(a);
    out.setIds(ids);
    ZcDbDwgFiler f;
    ASSERT_EQ(out.dwgOutFields(&f), Zcad::eOk);
    f.rewind();
    TqDbStyleCopyHelper in;
    ASSERT_EQ(in.dwgInFields(&f), Zcad::eOk);
    EXPECT_EQ(in.ids(), ids);
}

void writeStream(ZcDbDwgFiler& f, std::uint32_t version, std::int32_t count,
                 const std::vector<ZcDbObjectId>& ids) {
    TqDbStyleCopyHelper plain;
    plain.ZcDbObject::dwgOutFields(&f);
    f.writeUInt32(version);
    // The count is written as given and not taken from ids, so a record can promise more than it
    // holds.
    f.writeInt32(count);
    for (const ZcDbObjectId& id : ids) f.writeHardPointerId(id);
}

TEST_F(StyleCopyHelper, ANewerVersionOrADamagedRecordKeepsTheList) {
    const ZcDbObjectId a = add(new TestStyle());
    ZcDbObjectIdArray kept;
    kept.append(a);
    struct Case {
        std::uint32_t version;
        std::int32_t count;
        // How many ids really follow, as opposed to the count the record states.
        std::size_t written;
        Zcad::ErrorStatus expected;
    };
    // Versions above 1 are refused whatever the count says. The last case has a good version and
    // one id but claims 0x7fffffff of them, so the filer runs out.
    const Case cases[] = {{2, 1, 1, Zcad::eMakeMeProxy},
                          {7, 0, 0, Zcad::eMakeMeProxy},
                          {1, 0x7fffffff, 1, Zcad::eEndOfFile}};
    for (const Case& c : cases) {
        ZcDbDwgFiler f;
        writeStream(f, c.version, c.count, std::vector<ZcDbObjectId>(c.written, a));
        f.rewind();
        TqDbStyleCopyHelper in;
        in.setIds(kept);
        const Zcad::ErrorStatus es = in.dwgInFields(&f);
        // The proxy status is compared exactly. For the short record any failure is accepted, so
        // eEndOfFile in the table is not itself checked.
        if (c.expected == Zcad::eMakeMeProxy)
            EXPECT_EQ(es, Zcad::eMakeMeProxy) << c.version;
        else
            EXPECT_NE(es, Zcad::eOk) << c.version;
        EXPECT_EQ(in.ids(), kept) << c.version;
    }
    // A count of 0 (or below) reads no ids and empties the list.
    for (std::int32_t count : {0, -3}) {
        ZcDbDwgFiler f;
        writeStream(f, 1, count, {});
        f.rewind();
        TqDbStyleCopyHelper in;
        in.setIds(kept);
        EXPECT_EQ(in.dwgInFields(&f), Zcad::eOk);
        EXPECT_TRUE(in.ids().isEmpty());
    }
}

}  // namespace
