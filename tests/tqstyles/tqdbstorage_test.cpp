// Storages, station data sets and the storage map: registration, filing of
// their versions and the map's entries.
#include "tqstyles/tqdbstorage.h"

#include "tqstyles/tqdbtreenode.h"
#include "tqstylestesting.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

using tqstylestest::Drawing;

TEST_F(Drawing, StorageClassesRegisterWithTheirTexts) {
    struct Case {
        const wchar_t *name, *parent, *dxf, *label, *description;
    };
    // The texts are not uniform and are compared exactly: the first DXF name is in mixed case, and
    // two labels read "ProductDesc:" while the map's has a space.
    const Case cases[] = {{L"TqDbStorage", L"TqDbStyleObject", L"TqDbStorage", L"ProductDesc:",
                           L"Базовое хранилище значений"},
                          {L"TqDbStationDataSet", L"TqDbStyleObject", L"TQDBSTATIONDATASET",
                           L"ProductDesc:", L"Набор пикетажных данных"},
                          {L"TqDbStorageMap", L"AcDbObject", L"TQDBSTORAGEMAP", L"Product Desc:",
                           L"Хранилище ID объектов"}};
    for (const Case& c : cases) {
        ZcRxClass* cls = zcrxFindZcRxClass(c.name);
        ASSERT_NE(cls, nullptr) << c.name;
        EXPECT_STREQ(cls->parentName(), c.parent);
        EXPECT_STREQ(cls->dxfName(), c.dxf);
        EXPECT_EQ(cls->proxyFlags(), 3071);
        EXPECT_EQ(cls->dwgVersion(), 33);
        const std::wstring app = cls->appName();
        EXPECT_EQ(app.rfind(L"\"TqStyles", 0), 0u) << c.name;
        // The label and the description are separated by five spaces and preceded by a bar, so a
        // change of spacing in the application name fails here.
        EXPECT_NE(app.find(std::wstring(L"|") + c.label + L"     " + c.description),
                  std::wstring::npos)
            << c.name;
        // The class factory returns a new object that the caller owns; its isA must lead back to
        // the descriptor that made it.
        std::unique_ptr<ZcRxObject> made(cls->create());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->isA(), cls);
    }
    TqDbStorage storage;
    TqDbStationDataSet set;
    EXPECT_EQ(TqDbStorage::cast(&storage), &storage);
    // Storages and station data sets are siblings under TqDbStyleObject, so neither casts to the
    // other, though both cast to the parent.
    EXPECT_EQ(TqDbStorage::cast(&set), nullptr);
    EXPECT_EQ(TqDbStationDataSet::cast(&set), &set);
    EXPECT_EQ(TqDbStyleObject::cast(&set), &set);
    EXPECT_EQ(TqDbStorage::cast(nullptr), nullptr);
}

// The style object's part of a record, then the given version.
template <class T>
void writeWithVersion(const T& object, ZcDbDwgFiler& filer, std::uint32_t version) {
    // The qualified call files just the style object's part, which leaves the version that follows
    // free to choose.
    ASSERT_EQ(object.TqDbStyleObject::dwgOutFields(&filer), Zcad::eOk);
    filer.writeUInt32(version);
    filer.rewind();
}

// Runs the same three cases for a class whose own data is a version number: its own output,
// version 0, which loads, and version 2, which makes a proxy.
template <class T>
void checkVersions() {
    T named;
    named.setName(L"Набор");
    {
        ZcDbDwgFiler filer;
        ASSERT_EQ(named.dwgOutFields(&filer), Zcad::eOk);
        filer.rewind();
        T back;
        EXPECT_EQ(back.dwgInFields(&filer), Zcad::eOk);
        EXPECT_TRUE(filer.atEnd());
        EXPECT_EQ(back.name(), CString(L"Набор"));
    }
    {
        ZcDbDwgFiler filer;
        writeWithVersion(named, filer, 0);
        T back;
        EXPECT_EQ(back.dwgInFields(&filer), Zcad::eOk);
        EXPECT_TRUE(filer.atEnd()) << "nothing more read";
    }
    {
        ZcDbDwgFiler filer;
        writeWithVersion(named, filer, 2);
        T back;
        EXPECT_EQ(back.dwgInFields(&filer), Zcad::eMakeMeProxy);
    }
}

TEST_F(Drawing, StoragesAndStationDataSetsFileTheirVersion) {
    checkVersions<TqDbStorage>();
    checkVersions<TqDbStationDataSet>();
}

TEST_F(Drawing, ErasingAStorageIsUndone) {
    auto* storage = new TqDbStorage();
    const ZcDbObjectId id = add(storage);
    // The storage is added before the group starts, so undoing the group takes back the erase and
    // not the addition.
    database.startUndoGroup(L"ERASE");
    {
        // The inner scope closes the object before the undo group is ended.
        ZcDbObjectPointer<TqDbStorage> s(id, ZcDb::kForWrite);
        ASSERT_EQ(s->erase(), Zcad::eOk);
    }
    database.endUndoGroup();
    ASSERT_EQ(database.undoLastGroup(), Zcad::eOk);
    ZcDbObjectPointer<TqDbStorage> back(id, ZcDb::kForRead);
    EXPECT_EQ(back.openStatus(), Zcad::eOk) << "no longer erased";
}

// A storage map record written by hand: version, count, pairs.
void writeMap(ZcDbDwgFiler& filer, std::uint32_t version, std::int32_t count,
              const std::vector<std::pair<std::int32_t, ZcDbObjectId>>& pairs) {
    ZcDbObject plain;
    ASSERT_EQ(plain.ZcDbObject::dwgOutFields(&filer), Zcad::eOk);
    filer.writeUInt32(version);
    // Version 0 has no count, so the record stops at the version. The count is written as given
    // and may differ from the number of pairs.
    if (version != 0) filer.writeInt32(count);
    for (const auto& [key, id] : pairs) {
        filer.writeInt32(key);
        filer.writeSoftPointerId(ZcDbSoftPointerId(id));
    }
    filer.rewind();
}

TEST_F(Drawing, TheStorageMapReadsItsEntriesPairByPair) {
    const ZcDbObjectId a = add(new TqDbTreeNode(L"a")), b = add(new TqDbTreeNode(L"b"));
    {
        ZcDbDwgFiler filer;
        // Three pairs but two keys: 7 is first read with a and then with b, so the map ends with
        // two entries, both leading to b.
        writeMap(filer, 43, 3, {{7, a}, {9, b}, {7, b}});
        TqDbStorageMap map;
        ASSERT_EQ(map.dwgInFields(&filer), Zcad::eOk);
        EXPECT_EQ(map.count(), 2);
        ZcDbObjectId id;
        ASSERT_TRUE(map.lookup(7, id));
        EXPECT_EQ(id, b) << "a key read twice keeps the later id";
        ASSERT_TRUE(map.lookup(9, id));
        EXPECT_EQ(id, b);
        EXPECT_FALSE(map.lookup(8, id));
        // Written again and read back: the same entries.
        ZcDbDwgFiler again;
        ASSERT_EQ(map.dwgOutFields(&again), Zcad::eOk);
        again.rewind();
        TqDbStorageMap copy;
        ASSERT_EQ(copy.dwgInFields(&again), Zcad::eOk);
        EXPECT_EQ(copy.count(), 2);
        ASSERT_TRUE(copy.lookup(9, id));
        EXPECT_EQ(id, b);
    }
    TqDbStorageMap map;
    {
        // One good read gives the map the entry 1 to a, which the refused and damaged records
        // below must leave in place.
        ZcDbDwgFiler filer;
        writeMap(filer, 43, 1, {{1, a}});
        ASSERT_EQ(map.dwgInFields(&filer), Zcad::eOk);
    }
    for (std::uint32_t refused : {1u, 44u}) {
        ZcDbDwgFiler filer;
        writeMap(filer, refused, 0, {});
        EXPECT_EQ(map.dwgInFields(&filer), Zcad::eMakeMeProxy) << refused;
        EXPECT_EQ(map.count(), 1) << "left as it was";
    }
    {
        // A count larger than the record: the reading stops, nothing is lost.
        ZcDbDwgFiler filer;
        // The record promises a million pairs and holds one. The pair 5 to b can be read, yet the
        // count stays 1, so entries take effect only once the whole record has been read.
        writeMap(filer, 43, 1000000, {{5, b}});
        EXPECT_NE(map.dwgInFields(&filer), Zcad::eOk);
        EXPECT_EQ(map.count(), 1);
        ZcDbObjectId id;
        EXPECT_TRUE(map.lookup(1, id));
    }
    {
        ZcDbDwgFiler filer;
        // A valid record with no pairs replaces the contents and so empties the map, unlike the
        // failed reads above.
        writeMap(filer, 43, 0, {});
        ASSERT_EQ(map.dwgInFields(&filer), Zcad::eOk);
        EXPECT_EQ(map.count(), 0);
    }
    {
        TqDbStorageMap other;
        ZcDbDwgFiler filer;
        writeMap(filer, 43, 1, {{1, a}});
        ASSERT_EQ(other.dwgInFields(&filer), Zcad::eOk);
        // The map is filled first, because an empty one could not show that version 0 clears the
        // entries.
        ZcDbDwgFiler zero;
        writeMap(zero, 0, 0, {});
        ASSERT_EQ(other.dwgInFields(&zero), Zcad::eOk);
        EXPECT_EQ(other.count(), 0) << "version 0 loads empty";
    }
}

}  // namespace
