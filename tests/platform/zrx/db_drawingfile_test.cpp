#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "db_testobjects.h"
#include "zrx/db.h"
#include "wincore/codepage.h"
#include "zrx/db/zdbdrawingfile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A small drawing with a layer, dictionaries, an xrecord, extended data, a
// custom object pointing at an erased one, and a custom entity.
struct Drawing {
    ZcDbDatabase db;
    ZcDbObjectId record, erased, entity;
    Drawing() {
        zcdbRegApp(&db, L"TQAPP");
        ZcDbLayerTable* layers = nullptr;
        db.getLayerTable(layers, ZcDb::kForWrite);
        auto* layer = new ZcDbLayerTableRecord();
        layer->setName(L"Оси");
        ZcCmColor red;
        red.setColorIndex(1);
        layer->setColor(red);
        layer->setPlotStyleName(L"Тонкие");
        ZcDbObjectId layerId;
        layers->add(layerId, layer);
        layer->close();
        layers->close();

        ZcDbDictionary* nod = nullptr;
        db.getNamedObjectsDictionary(nod, ZcDb::kForWrite);
        auto* velmora = new ZcDbDictionary();
        ZcDbObjectId velmoraId;
        nod->setAt(L"VELMORA", velmora, velmoraId);
        nod->close();
        auto* xrec = new ZcDbXrecord();
        ZcDbObjectId xid;
        velmora->setAt(L"Command", xrec, xid);
        resbuf* data = zcutBuildList(1000, L"ЛИНИЯ", 90, 12, 40, 1.25, 0);
        xrec->setFromRbChain(data);
        zcutRelRb(data);
        xrec->close();

        auto* gone = new TqTestRecord();
        velmora->setAt(L"Gone", gone, erased);
        gone->close();
        auto* rec = new TqTestRecord();
        velmora->setAt(L"Record", rec, record);
        rec->setValue(77);
        rec->setText(L"Проект");
        rec->setLink(erased);
        resbuf* xd = zcutBuildList(1001, L"TQAPP", 1000, L"метка", 1040, 2.5, 1070, 4, 0);
        rec->setXData(xd);
        zcutRelRb(xd);
        rec->createExtensionDictionary();
        rec->close();
        velmora->close();
        ZcDbObjectPointer<TqTestRecord> g(erased, ZcDb::kForWrite);
        g->erase();
        g.close();

        ZcDbBlockTableRecord* ms = nullptr;
        zcdbOpenObject(ms, db.modelSpaceId(), ZcDb::kForWrite);
        auto* ent = new TqTestEntity();
        ent->setRadius(3.75);
        ent->setLayer(layerId);
        ms->appendZcDbEntity(entity, ent);
        ent->close();
        ms->close();
        db.setLtscale(0.5);
        db.setLuprec(2);
    }
};

Bytes save(ZcDbDatabase& db) {
    Bytes out;
    EXPECT_EQ(db.writeDrawing(out), Zcad::eOk);
    return out;
}

// Recomputes the trailing checksum after a deliberate change.
void fixChecksum(Bytes& b) {
    std::uint32_t crc = zdbi::crc32(b.data(), b.size() - 4);
    std::memcpy(b.data() + b.size() - 4, &crc, 4);
}

TEST(DbDrawingFile, SavesLoadsAndSavesAgainToIdenticalBytes) {
    Drawing d;
    Bytes first = save(d.db);
    ZcDbDatabase loaded(false);
    ASSERT_EQ(loaded.readDrawing(first), Zcad::eOk) << loaded.lastFileError();
    Bytes second = save(loaded);
    EXPECT_EQ(first, second);

    ZcDbObjectId rec;
    ASSERT_EQ(loaded.getZcDbObjectId(rec, false, d.record.handle()), Zcad::eOk);
    ZcDbObjectPointer<TqTestRecord> r(rec, ZcDb::kForRead);
    ASSERT_EQ(r.openStatus(), Zcad::eOk);
    EXPECT_EQ(r->value(), 77);
    EXPECT_EQ(r->text(), L"Проект");
    EXPECT_TRUE(r->link().isNull()) << "a pointer to an erased object loads as null";
    EXPECT_FALSE(r->extensionDictionary().isNull());
    resbuf* xd = r->xData(L"TQAPP");
    ASSERT_NE(xd, nullptr);
    EXPECT_STREQ(xd->rbnext->resval.rstring, L"метка");
    zcutRelRb(xd);
    EXPECT_DOUBLE_EQ(loaded.ltscale(), 0.5);
    EXPECT_EQ(loaded.luprec(), 2);
    EXPECT_EQ(loaded.handseed(), d.db.handseed());
    ZcDbObjectId gone;
    EXPECT_NE(loaded.getZcDbObjectId(gone, false, d.erased.handle()), Zcad::eOk)
        << "erased objects are not saved";

    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(loaded.modelSpaceId(), ZcDb::kForRead);
    ASSERT_EQ(ms.openStatus(), Zcad::eOk);
    ASSERT_EQ(ms->entityIds().size(), 1u);
    ZcDbObjectPointer<TqTestEntity> ent(ms->entityIds()[0], ZcDb::kForRead);
    EXPECT_DOUBLE_EQ(ent->radius(), 3.75);
    EXPECT_STREQ(ent->layer(), L"Оси");
    ZcDbObjectPointer<ZcDbLayerTableRecord> layer(ent->layerId(), ZcDb::kForRead);
    ASSERT_EQ(layer.openStatus(), Zcad::eOk);
    EXPECT_STREQ(layer->plotStyleName(), L"Тонкие");
}

Bytes fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file holds exactly the bytes a save hands out in memory, a drawing of
// many megabytes included; a save that fails leaves the file it would have
// replaced as it was, and no temporary beside it.
TEST(DbDrawingFile, ASavedFileHoldsTheBytesAndAFailedSaveKeepsTheOldOne) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("tq-drawing-save-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "drawing.tqdwg";
    Drawing d;
    {
        ZcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(zcdbOpenObject(ms, d.db.modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
        for (int i = 0; i < 30000; ++i) {
            auto* e = new TqTestEntity();
            e->setRadius(1.0 + i);
            ZcDbObjectId id;
            ASSERT_EQ(ms->appendZcDbEntity(id, e), Zcad::eOk);
            e->close();
        }
        ms->close();
    }
    const Bytes inMemory = save(d.db);
    ASSERT_GT(inMemory.size(), std::size_t(3) << 20) << "the records span several pieces";
    ASSERT_EQ(d.db.saveAs(file.wstring().c_str()), Zcad::eOk) << d.db.lastFileError();
    EXPECT_EQ(fileBytes(file), inMemory);
    ZcDbDatabase loaded(false);
    ASSERT_EQ(loaded.readDwgFile(file.wstring().c_str()), Zcad::eOk) << loaded.lastFileError();
    ZcDbDatabase fromMemory(false);
    ASSERT_EQ(fromMemory.readDrawing(inMemory), Zcad::eOk) << fromMemory.lastFileError();
    EXPECT_EQ(loaded.numObjects(), fromMemory.numObjects());
    EXPECT_GT(loaded.numObjects(), 30000u);

    // A proxy standing for a class whose name holds a null cannot be saved.
    ZcDbDictionary* nod = nullptr;
    ASSERT_EQ(d.db.getNamedObjectsDictionary(nod, ZcDb::kForWrite), Zcad::eOk);
    auto* proxy = new ZcDbProxyObject();
    ZcDbProxyClassInfo info;
    info.name = std::wstring(L"Tq\0Hidden", 9);
    proxy->setProxyData(info, {});
    ZcDbObjectId id;
    ASSERT_EQ(nod->setAt(L"PROXY", proxy, id), Zcad::eOk);
    proxy->close();
    nod->close();
    EXPECT_EQ(d.db.saveAs(file.wstring().c_str()), Zcad::eFilerError);
    EXPECT_NE(d.db.lastFileError().find(L"reads back"), std::wstring::npos) << d.db.lastFileError();
    EXPECT_EQ(fileBytes(file), inMemory);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++entries;
    EXPECT_EQ(entries, 1u) << "no temporary is left beside the drawing";
    fs::remove_all(folder);
}

// A record that a fresh object of its class would not read back, whole and
// alone, would make the drawing refuse to open: the save refuses it instead,
// naming the object, and a file it would have replaced stays as it was.
TEST(DbDrawingFile, ASaveRefusesARecordThatDoesNotReadBack) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("tq-drawing-readback-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "drawing.tqdwg";
    struct Case {
        const char* what;
        bool versionFirst, trailing;
        std::uint32_t version;
        bool saves;
        const wchar_t* fault;
    };
    const Case cases[] = {
        {"filed as it reads", true, false, 1, true, L""},
        {"filed in the other order", false, false, 1, false, L"cannot read its own record"},
        {"filed with a word left unread", true, true, 1, false, L"cannot read its own record"},
        // Its reader would answer "make me a proxy": the object would open
        // as a proxy of itself.
        {"filed as a version newer than it reads", true, false, 2, false,
         L"reads its own record as a newer version than it knows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drawing d;
        ASSERT_EQ(d.db.saveAs(file.wstring().c_str()), Zcad::eOk) << d.db.lastFileError();
        const Bytes before = fileBytes(file);
        ZcDbDictionary* nod = nullptr;
        ASSERT_EQ(d.db.getNamedObjectsDictionary(nod, ZcDb::kForWrite), Zcad::eOk);
        auto* lopsided = new TqTestLopsided();
        lopsided->versionFirst = c.versionFirst;
        lopsided->trailing = c.trailing;
        lopsided->version = c.version;
        ZcDbObjectId id;
        ASSERT_EQ(nod->setAt(L"LOPSIDED", lopsided, id), Zcad::eOk);
        lopsided->close();
        nod->close();

        Bytes out;
        if (c.saves) {
            ASSERT_EQ(d.db.writeDrawing(out), Zcad::eOk) << d.db.lastFileError();
            ZcDbDatabase loaded(false);
            EXPECT_EQ(loaded.readDrawing(out), Zcad::eOk) << loaded.lastFileError();
            EXPECT_EQ(d.db.saveAs(file.wstring().c_str()), Zcad::eOk);
            EXPECT_EQ(fileBytes(file), out);
            continue;
        }
        EXPECT_EQ(d.db.writeDrawing(out), Zcad::eFilerError);
        EXPECT_TRUE(out.empty());
        const std::wstring why = d.db.lastFileError();
        EXPECT_NE(
            why.find(L"object " + id.handle().text() + L" of class TqTestLopsided " + c.fault),
            std::wstring::npos)
            << why;
        EXPECT_EQ(d.db.saveAs(file.wstring().c_str()), Zcad::eFilerError);
        EXPECT_EQ(fileBytes(file), before);
        // The object the save refused is in the drawing as it was.
        ZcDbObjectPointer<TqTestLopsided> kept(id, ZcDb::kForRead);
        ASSERT_EQ(kept.openStatus(), Zcad::eOk);
        EXPECT_EQ(kept->versionFirst, c.versionFirst);
    }
    fs::remove_all(folder);
}

TEST(DbDrawingFile, ReadingNeedsAnEmptyDatabase) {
    Drawing d;
    Bytes bytes = save(d.db);
    ZcDbDatabase full;
    std::size_t before = full.numObjects();
    EXPECT_EQ(full.readDrawing(bytes), Zcad::eInvalidInput);
    EXPECT_EQ(full.numObjects(), before);
}

// A record of a version newer than its class reads opens as a proxy, which
// saves its bytes unchanged. This build saves no such record (the save's
// read-back refuses it), so the file is made from bytes: a record saved
// under a class whose reader answers every record with "make me a proxy".
TEST(DbDrawingFile, ANewerVersionBecomesAProxyWrittenBackUnchanged) {
    ZcDbDatabase db;
    ZcDbDictionary* nod = nullptr;
    ASSERT_EQ(db.getNamedObjectsDictionary(nod, ZcDb::kForWrite), Zcad::eOk);
    auto* record = new TqTestRecord();
    record->setValue(42);
    ZcDbObjectId id;
    ASSERT_EQ(nod->setAt(L"FUTURE", record, id), Zcad::eOk);
    record->close();
    nod->close();
    Bytes first = save(db);
    // The two class names are of one length, so only the name changes.
    const std::u16string from = u"TqTestRecord", to = u"TqTestFuture";
    static_assert(sizeof u"TqTestRecord" == sizeof u"TqTestFuture");
    const auto* fromBytes = reinterpret_cast<const std::uint8_t*>(from.data());
    auto at = std::search(first.begin(), first.end(), fromBytes, fromBytes + from.size() * 2);
    ASSERT_NE(at, first.end());
    ASSERT_EQ(std::search(at + 1, first.end(), fromBytes, fromBytes + from.size() * 2),
              first.end());
    std::memcpy(&*at, to.data(), to.size() * 2);
    fixChecksum(first);

    ZcDbDatabase loaded(false);
    ASSERT_EQ(loaded.readDrawing(first), Zcad::eOk) << loaded.lastFileError();
    ZcDbObjectId loadedId;
    ASSERT_EQ(loaded.getZcDbObjectId(loadedId, false, id.handle()), Zcad::eOk);
    ZcDbObjectPointer<ZcDbProxyObject> proxy(loadedId, ZcDb::kForRead);
    ASSERT_EQ(proxy.openStatus(), Zcad::eOk);
    EXPECT_STREQ(proxy->originalClassName(), L"TqTestFuture");
    proxy.close();
    EXPECT_EQ(save(loaded), first);
}

TEST(DbDrawingFile, AClassThatIsNotLoadedKeepsItsBytes) {
    Drawing d;
    Bytes first = save(d.db);
    // Rename the custom entity's class in the file to a class nobody registered.
    std::u16string from = u"TqTestEntity", to = u"TqTestEntitZ";
    auto at =
        std::search(first.begin(), first.end(), reinterpret_cast<const std::uint8_t*>(from.data()),
                    reinterpret_cast<const std::uint8_t*>(from.data() + from.size()));
    ASSERT_NE(at, first.end());
    std::memcpy(&*at, to.data(), to.size() * 2);
    fixChecksum(first);
    ZcDbDatabase loaded(false);
    ASSERT_EQ(loaded.readDrawing(first), Zcad::eOk) << loaded.lastFileError();
    ZcDbObjectId id;
    ASSERT_EQ(loaded.getZcDbObjectId(id, false, d.entity.handle()), Zcad::eOk);
    ZcDbObjectPointer<ZcDbProxyEntity> proxy(id, ZcDb::kForWrite);
    ASSERT_EQ(proxy.openStatus(), Zcad::eOk) << "an entity class's proxy is an entity";
    EXPECT_STREQ(proxy->originalClassName(), L"TqTestEntitZ");
    EXPECT_EQ(proxy->proxyFlags(), 3071);
    proxy.close();
    EXPECT_EQ(save(loaded), first);
}

TEST(DbDrawingFile, EveryTruncationIsRefusedAndLeavesTheDatabaseEmpty) {
    ZcDbDatabase db;
    Bytes full = save(db);
    ASSERT_GT(full.size(), 100u);
    for (std::size_t n = 0; n < full.size(); ++n) {
        ZcDbDatabase target(false);
        Bytes cut(full.begin(), full.begin() + std::ptrdiff_t(n));
        ASSERT_NE(target.readDrawing(cut), Zcad::eOk) << "prefix of " << n << " bytes";
        ASSERT_EQ(target.numObjects(), 0u) << "prefix of " << n << " bytes";
        ASSERT_FALSE(target.lastFileError().empty());
    }
    ZcDbDatabase target(false);
    EXPECT_EQ(target.readDrawing(full), Zcad::eOk);
}

TEST(DbDrawingFile, EveryTruncationWithAValidChecksumIsRefusedByTheReader) {
    // The checksum is made to match each prefix, so the reader's own bounds
    // and framing checks are what refuse it.
    ZcDbDatabase db;
    Bytes full = save(db);
    Bytes body(full.begin(), full.end() - 4);
    for (std::size_t n = 0; n < body.size(); ++n) {
        Bytes cut(body.begin(), body.begin() + std::ptrdiff_t(n));
        cut.resize(n + 4);
        fixChecksum(cut);
        ZcDbDatabase target(false);
        ASSERT_NE(target.readDrawing(cut), Zcad::eOk) << "prefix of " << n << " bytes";
        ASSERT_EQ(target.numObjects(), 0u) << "prefix of " << n << " bytes";
    }
}

TEST(DbDrawingFile, ACountLargerThanTheFileIsRefused) {
    ZcDbDatabase db;
    Bytes bytes = save(db);
    // The object count sits just before the first object record; find it
    // by its value and make it huge.
    std::uint32_t count = static_cast<std::uint32_t>(db.objectIds().size());
    bool patched = false;
    for (std::size_t i = bytes.size() - 5; i > 8 && !patched; --i) {
        std::uint32_t v;
        std::memcpy(&v, &bytes[i], 4);
        if (bytes[i - 1] == 4 && v == count) {  // an Int32 item holding the count
            std::uint32_t huge = 0x7FFFFFFF;
            std::memcpy(&bytes[i], &huge, 4);
            patched = true;
        }
    }
    ASSERT_TRUE(patched);
    fixChecksum(bytes);
    ZcDbDatabase target(false);
    EXPECT_EQ(target.readDrawing(bytes), Zcad::eDwgNotRecoverable);
    EXPECT_EQ(target.numObjects(), 0u);
    EXPECT_NE(target.lastFileError().find(L"object table is damaged"), std::wstring::npos)
        << target.lastFileError();
}

TEST(DbDrawingFile, FlippedByteIsRefused) {
    ZcDbDatabase db;
    Bytes bytes = save(db);
    bytes[bytes.size() / 2] ^= 0x40;
    ZcDbDatabase target(false);
    EXPECT_NE(target.readDrawing(bytes), Zcad::eOk);
    EXPECT_NE(target.lastFileError().find(L"checksum"), std::wstring::npos);
}

}  // namespace

namespace {

// A drawing file made item by item, for files the writer would not make.
struct HandMade {
    ZcDbDwgFiler f;
    HandMade() {
        f.appendRaw(zdbi::kDrawingMagic, sizeof zdbi::kDrawingMagic);
        f.writeUInt32(zdbi::kDrawingFormatVersion);
    }
    // The smallest class entry: a one-letter name, nothing else.
    void minimalClass(const std::wstring& name) {
        f.writeString(name);
        f.writeString(L"");
        f.writeString(L"");
        for (int k = 0; k < 3; ++k) f.writeInt32(0);
        f.writeUInt32(0);
    }
    // No header variables, null roots, and the handle seed.
    void emptyHeaderAndRoots() {
        f.writeUInt32(0);
        for (int i = 0; i < 16; ++i) f.writeSoftPointerId(ZcDbObjectId());
        f.writeUInt64(100);
    }
    Bytes finish() {
        Bytes b = f.bytes();
        b.resize(b.size() + 4);
        fixChecksum(b);
        return b;
    }
};

// The first string item `from` (a whole class name) of the file replaced
// by `to` of the same length.
bool replaceName(Bytes& b, const std::u16string& from, const std::u16string& to) {
    if (from.size() != to.size()) return false;
    Bytes item{7, 0, 0, 0, 0};
    const auto n = static_cast<std::uint32_t>(from.size());
    std::memcpy(&item[1], &n, 4);
    const auto* f = reinterpret_cast<const std::uint8_t*>(from.data());
    item.insert(item.end(), f, f + from.size() * 2);
    auto at = std::search(b.begin(), b.end(), item.begin(), item.end());
    if (at == b.end()) return false;
    std::memcpy(&*(at + 5), to.data(), to.size() * 2);
    fixChecksum(b);
    return true;
}

TEST(DbDrawingFileHostile, TightButValidTablesPassTheirSizeChecks) {
    // 60 classes of 37 bytes each, and 3 object records of 33 bytes each:
    // the smallest entries there are. Such files get past the count checks
    // and are refused only for what they lack.
    HandMade classes;
    classes.f.writeUInt32(60);
    for (int i = 0; i < 60; ++i) classes.minimalClass(L"A");
    classes.emptyHeaderAndRoots();
    classes.f.writeUInt32(0);
    HandMade objects;
    objects.f.writeUInt32(1);
    objects.minimalClass(L"A");
    objects.emptyHeaderAndRoots();
    objects.f.writeUInt32(3);
    for (std::uint64_t h = 1; h <= 3; ++h) {
        objects.f.writeUInt32(0);
        objects.f.writeUInt64(h);
        objects.f.writeUInt64(0);
        objects.f.writeUInt32(0);
        objects.f.writeBytes(nullptr, 0);
    }
    for (Bytes b : {classes.finish(), objects.finish()}) {
        ZcDbDatabase target(false);
        EXPECT_EQ(target.readDrawing(b), Zcad::eDwgNotRecoverable);
        EXPECT_NE(target.lastFileError().find(L"lacks its block table"), std::wstring::npos)
            << target.lastFileError();
        EXPECT_EQ(target.numObjects(), 0u);
    }
}

TEST(DbDrawingFileHostile, DamagedClassNamesAndMissingStructureAreRefused) {
    ZcDbDatabase db;
    const Bytes good = save(db);
    struct Case {
        std::u16string from, to;
        const wchar_t* reason;
    };
    const Case cases[] = {
        {u"AcDbLayerTable", std::u16string(u"AcDb\0ayerTable", 14), L"class table is damaged"},
        {u"AcDbLayerTable", std::u16string(u"\0cDbLayerTable", 14), L"class table is damaged"},
        {u"AcDbLayerTable", u"TqNoLayerTable", L"lacks its layer table"},
        {u"AcDbBlockTableRecord", u"TqNoBlockTableRecord", L"lacks its model space"},
        {u"AcDbDictionary", u"TqNoDictionary", L"lacks its named objects dictionary"},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        ASSERT_TRUE(replaceName(b, c.from, c.to));
        ZcDbDatabase target(false);
        EXPECT_EQ(target.readDrawing(b), Zcad::eDwgNotRecoverable);
        EXPECT_NE(target.lastFileError().find(c.reason), std::wstring::npos)
            << target.lastFileError();
        EXPECT_EQ(target.numObjects(), 0u);
    }
    ZcDbDatabase target(false);
    EXPECT_EQ(target.readDrawing(good), Zcad::eOk) << target.lastFileError();
}

TEST(DbDrawingFileHostile, ASaveThatCouldNotBeReadBackIsNotASave) {
    // A proxy standing for a class whose name holds a null: kept in memory,
    // but no drawing file may carry it.
    ZcDbDatabase db;
    ZcDbDictionary* nod = nullptr;
    ASSERT_EQ(db.getNamedObjectsDictionary(nod, ZcDb::kForWrite), Zcad::eOk);
    auto* proxy = new ZcDbProxyObject();
    ZcDbProxyClassInfo info;
    info.name = std::wstring(L"Tq\0Hidden", 9);
    proxy->setProxyData(info, {});
    ZcDbObjectId id;
    ASSERT_EQ(nod->setAt(L"PROXY", proxy, id), Zcad::eOk);
    proxy->close();
    nod->close();
    Bytes out{1, 2, 3};
    EXPECT_EQ(db.writeDrawing(out), Zcad::eFilerError);
    EXPECT_EQ(out, (Bytes{1, 2, 3})) << "nothing is handed out";
    EXPECT_NE(db.lastFileError().find(L"reads back"), std::wstring::npos) << db.lastFileError();
}

TEST(DbDrawingFileHostile, StringsTravelWithTheirLengthNullsIncluded) {
    ZcDbDwgFiler f;
    const std::wstring held(L"a\0b\0", 4);
    f.writeString(held);
    f.writeString(L"plain");
    f.setBytes(f.bytes());
    std::wstring a, b;
    f.readString(a);
    f.readString(b);
    EXPECT_EQ(f.filerStatus(), Zcad::eOk);
    EXPECT_EQ(a, held);
    EXPECT_EQ(b, L"plain");
}

TEST(DbDrawingFileHostile, OpenAndSaveAgainKeepEveryDoubleBitForBit) {
    // Normals that normalizing again would move in the last place.
    ZcDbDatabase db;
    ZcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(zcdbOpenObject(ms, db.modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
    const ZcGeVector3d normals[] = {ZcGeVector3d(1, 1, 1), ZcGeVector3d(0.1, 0.7, 0.3),
                                    ZcGeVector3d(3, 1e-3, 7), ZcGeVector3d(-2, 5, 0.25)};
    for (const ZcGeVector3d& n : normals) {
        auto* line = new ZcDbLine(ZcGePoint3d(0.1, 0.2, 0), ZcGePoint3d(1.0 / 3, 2.0 / 3, 0));
        line->setNormal(n);
        ZcDbEntity* made[] = {new ZcDbCircle(ZcGePoint3d(0.1, 0.2, 0.3), n, 0.7),
                              new ZcDbArc(ZcGePoint3d(1.1, 2.2, 3.3), n, 0.3, 0.1, 2.9), line};
        for (ZcDbEntity* e : made) {
            ZcDbObjectId id;
            ASSERT_EQ(ms->appendZcDbEntity(id, e), Zcad::eOk);
            e->close();
        }
    }
    ms->close();
    Bytes previous = save(db);
    for (int round = 0; round < 4; ++round) {
        ZcDbDatabase loaded(false);
        ASSERT_EQ(loaded.readDrawing(previous), Zcad::eOk) << loaded.lastFileError();
        Bytes next = save(loaded);
        ASSERT_EQ(next, previous) << "round " << round;
        previous = next;
    }
}

// A normal read back is read back again unchanged: whatever was filed, the
// second reading keeps every bit of the first.
TEST(DbDrawingFileHostile, FiledNormalsSettleAfterOneReading) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        ZcGeVector3d read, expected;
    };
    const Case cases[] = {
        {ZcGeVector3d(0, 1e200, 0), ZcGeVector3d(0, 1, 0)},
        {ZcGeVector3d(-1e300, 0, 0), ZcGeVector3d(-1, 0, 0)},
        {ZcGeVector3d(3, 4, 0), ZcGeVector3d(0.6, 0.8, 0)},
        {ZcGeVector3d(0, 0, 0), ZcGeVector3d::kZAxis},
        {ZcGeVector3d(1e-300, 0, 0), ZcGeVector3d::kZAxis},
        {ZcGeVector3d(nan, 0, 1), ZcGeVector3d::kZAxis},
        {ZcGeVector3d(0, inf, 0), ZcGeVector3d::kZAxis},
    };
    for (const Case& c : cases) {
        const ZcGeVector3d once = zdbi::filedNormal(c.read);
        EXPECT_TRUE(once.isEqualTo(c.expected)) << c.read.x << " " << c.read.y << " " << c.read.z;
        const ZcGeVector3d twice = zdbi::filedNormal(once);
        EXPECT_EQ(std::memcmp(&once.x, &twice.x, sizeof(double)), 0);
        EXPECT_EQ(std::memcmp(&once.y, &twice.y, sizeof(double)), 0);
        EXPECT_EQ(std::memcmp(&once.z, &twice.z, sizeof(double)), 0);
    }
}

}  // namespace

namespace {

// The bytes this process has read from files so far, as the kernel counts
// them: a reader that reads a file again and again shows here.
std::uint64_t bytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return 0;
}

// The head's bytes and then `zeros` zero bytes, with a checksum that holds,
// as a file (the zeros are a hole in it and take no room).
std::filesystem::path headThenZeros(const Bytes& head, std::uint64_t zeros, const char* name) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       (std::string(name) + "-" + std::to_string(::getpid()));
    std::uint32_t crc = zdbi::crc32Update(zdbi::kCrc32Start, head.data(), head.size());
    const Bytes piece(std::size_t(1) << 20, 0);
    for (std::uint64_t left = zeros; left;) {
        const std::size_t n = std::min<std::uint64_t>(left, piece.size());
        crc = zdbi::crc32Update(crc, piece.data(), n);
        left -= n;
    }
    crc = zdbi::crc32Finish(crc);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(head.data()), std::streamsize(head.size()));
    std::filesystem::resize_file(file, head.size() + zeros);
    std::ofstream(file, std::ios::binary | std::ios::app)
        .write(reinterpret_cast<const char*>(&crc), 4);
    return file;
}

TEST(DbDrawingFileHostile, AHeadFollowedByZerosIsRefusedAfterReadingWhatItNeeds) {
    // A class table cut short by zeros (a tag no item has), a class name
    // that claims more than the file holds, and a whole head whose records
    // are zeros: each is refused for what is damaged, having read the file
    // once for its checksum and the head's start, not again and again in
    // ever larger pieces.
    HandMade zeroTag;
    zeroTag.f.writeUInt32(1);
    HandMade longName;
    longName.f.writeUInt32(1);
    const std::uint8_t stringTag = 7;
    const std::uint32_t units = 0x7FFFFFF0;
    longName.f.appendRaw(&stringTag, 1);
    longName.f.appendRaw(&units, 4);
    HandMade zeroRecords;
    zeroRecords.f.writeUInt32(1);
    zeroRecords.minimalClass(L"A");
    zeroRecords.emptyHeaderAndRoots();
    zeroRecords.f.writeUInt32(5);
    const struct {
        const char* name;
        Bytes head;
        const wchar_t* reason;
    } cases[] = {
        {"zero-tag", zeroTag.f.bytes(), L"class table is damaged"},
        {"long-name", longName.f.bytes(), L"class table is damaged"},
        {"zero-records", zeroRecords.f.bytes(), L"object table is damaged"},
    };
    constexpr std::uint64_t kZeros = std::uint64_t(32) << 20;
    for (const auto& c : cases) {
        const std::filesystem::path file = headThenZeros(c.head, kZeros, c.name);
        const std::uint64_t fileSize = std::filesystem::file_size(file);
        ZcDbDatabase target(false);
        const std::uint64_t before = bytesReadSoFar();
        EXPECT_EQ(target.readDwgFile(file.wstring().c_str()), Zcad::eDwgNotRecoverable) << c.name;
        const std::uint64_t read = bytesReadSoFar() - before;
        std::filesystem::remove(file);
        EXPECT_NE(target.lastFileError().find(c.reason), std::wstring::npos)
            << c.name << ": " << wc::toUtf8(target.lastFileError());
        EXPECT_EQ(target.numObjects(), 0u) << c.name;
        // The checksum's pass and the first piece of the head, with room
        // for a piece more.
        EXPECT_LE(read, fileSize + (std::uint64_t(2) << 20)) << c.name;
    }
}

TEST(DbDrawingFileHostile, AHeadLongerThanTheFirstPieceIsStillReadWhole) {
    // A class name of 200 KB: the head's reading must take more of the file
    // until it holds the whole name, and then refuse the file only for the
    // tables it lacks.
    HandMade longHead;
    longHead.f.writeUInt32(1);
    longHead.minimalClass(std::wstring(100000, L'A'));
    longHead.emptyHeaderAndRoots();
    longHead.f.writeUInt32(0);
    const Bytes b = longHead.finish();
    ZcDbDatabase target(false);
    EXPECT_EQ(target.readDrawing(b), Zcad::eDwgNotRecoverable);
    EXPECT_NE(target.lastFileError().find(L"lacks its block table"), std::wstring::npos)
        << wc::toUtf8(target.lastFileError());
}

}  // namespace

namespace {

// The checksum by its definition, one bit at a time.
std::uint32_t bitwiseCrc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

}  // namespace

TEST(DbDrawingFileChecksum, AgreesWithTheDefinitionAtEveryLengthOffsetAndSplit) {
    const std::uint8_t nine[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(zdbi::crc32(nine, sizeof nine), 0xCBF43926u);  // the checksum's check value
    Bytes data(5000);
    std::uint32_t seed = 12345;
    for (auto& b : data) b = std::uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
    // Lengths below, at and well above the 64 bytes a wide step takes, at odd
    // offsets, whole and in two pieces split anywhere.
    for (std::size_t length : {0, 1, 15, 16, 63, 64, 65, 79, 80, 127, 128, 129, 1000, 4093}) {
        for (std::size_t offset : {0, 1, 7}) {
            const std::uint8_t* p = data.data() + offset;
            const std::uint32_t want = bitwiseCrc32(p, length);
            EXPECT_EQ(zdbi::crc32(p, length), want) << length << " at " << offset;
            for (std::size_t split : {std::size_t(0), length / 3, length > 64 ? length - 64 : 0}) {
                std::uint32_t c = zdbi::crc32Update(zdbi::kCrc32Start, p, split);
                c = zdbi::crc32Update(c, p + split, length - split);
                EXPECT_EQ(zdbi::crc32Finish(c), want) << length << " split at " << split;
            }
        }
    }
}
