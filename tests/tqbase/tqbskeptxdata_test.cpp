#include "tqbase/tqbskeptxdata.h"

#include "support/drawingtesting.h"
#include "tqbasetesting.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbregapp.h"
#include "zrx/db/zdbxrecord.h"

namespace {

using tqbasetest::LoadedBase;
using Cause = TqBsKeptXData::Cause;

constexpr const wchar_t* kApplication = L"TQBS_KEPT_TEST";

// An object that keeps one number beside its fields, as the modules' objects
// keep theirs; 1 is what it reads without extended data.
class Kept : public ZcDbXrecord {
public:
    bool set(double value, Cause cause) {
        m_number = value;
        return m_kept.keep(this, TqBsKeptXData::Items(zcutBuildList(1040, value, 0)), value == 1.0,
                           cause);
    }
    // The number in the extended data; 0 where there is none.
    double stored() const {
        const TqBsKeptXData::Items items = m_kept.items(this);
        return items && items->restype == 1040 ? items->resval.rreal : 0.0;
    }
    bool waiting() const { return m_kept.waiting(this); }

protected:
    Zcad::ErrorStatus subClose() override {
        m_kept.closing(this);
        return ZcDbXrecord::subClose();
    }

private:
    static void keepAgain(ZcDbObject* object) {
        auto* self = static_cast<Kept*>(object);
        self->set(self->m_number, Cause::kObjectCopied);
    }

    double m_number = 1.0;
    TqBsKeptXData m_kept{kApplication, &keepAgain};
};

using KeptPointer = ZcDbObjectPointer<ZcDbObject>;
Kept* kept(KeptPointer& pointer) {
    return static_cast<Kept*>(pointer.object());
}

struct KeptXData : LoadedBase {
    bool registered() const { return db()->isRegAppRegistered(kApplication); }
    // The host's load-drawing message for the current drawing.
    void loadMessage() { zcrxDynamicLinker()->sendMessageToAll(ZcRx::kLoadDwgMsg, nullptr); }
    double storedIn(const ZcDbObjectId& id) {
        KeptPointer object(id, ZcDb::kForRead);
        EXPECT_EQ(object.openStatus(), Zcad::eOk);
        return object.openStatus() == Zcad::eOk ? kept(object)->stored() : -1.0;
    }
};

TEST_F(KeptXData, AChangeRegistersTheApplicationWhereTheObjectIs) {
    const ZcDbObjectId id = tqtest::addObject(db(), new Kept());
    ASSERT_FALSE(registered());
    {
        KeptPointer object(id, ZcDb::kForWrite);
        ASSERT_EQ(object.openStatus(), Zcad::eOk);
        EXPECT_TRUE(kept(object)->set(2.5, Cause::kFieldsChanged));
        EXPECT_FALSE(kept(object)->waiting());
    }
    EXPECT_TRUE(registered());
    EXPECT_EQ(storedIn(id), 2.5);
}

// While its drawing is read nothing may be registered in it: the items wait
// in the drawing's list (a close from a read open does not keep them), and
// the drawing's load keeps them once, registering the application.
TEST_F(KeptXData, ItemsReadWaitForTheDrawingsLoad) {
    const ZcDbObjectId id = tqtest::addObject(db(), new Kept());
    {
        KeptPointer object(id, ZcDb::kForWrite);
        ASSERT_EQ(object.openStatus(), Zcad::eOk);
        EXPECT_FALSE(kept(object)->set(3.0, Cause::kDrawingRead));
        EXPECT_TRUE(kept(object)->waiting());
        ASSERT_EQ(object->downgradeOpen(), Zcad::eOk);
    }
    EXPECT_FALSE(registered());
    EXPECT_EQ(storedIn(id), 0.0);
    loadMessage();
    EXPECT_TRUE(registered());
    EXPECT_EQ(storedIn(id), 3.0);
    KeptPointer object(id, ZcDb::kForRead);
    EXPECT_FALSE(kept(object)->waiting());
}

// Read where the application is registered, the items go in at once; those
// already there are not written again.
TEST_F(KeptXData, ItemsReadWhereTheApplicationIsKnownGoInAtOnce) {
    ASSERT_EQ(zcdbRegApp(db(), kApplication), Zcad::eOk);
    const ZcDbObjectId id = tqtest::addObject(db(), new Kept());
    KeptPointer object(id, ZcDb::kForWrite);
    EXPECT_TRUE(kept(object)->set(4.0, Cause::kDrawingRead));
    EXPECT_TRUE(object->isModifiedXData());
    EXPECT_EQ(kept(object)->stored(), 4.0);
    object.close();
    ASSERT_EQ(object.open(id, ZcDb::kForWrite), Zcad::eOk);
    EXPECT_TRUE(kept(object)->set(4.0, Cause::kDrawingRead));
    EXPECT_FALSE(object->isModifiedXData());
}

// A copy in no drawing registers nothing anywhere: it holds its items until
// it is closed in a drawing, which then learns the application.
TEST_F(KeptXData, ACopyInNoDrawingHoldsItsItemsUntilItIsClosedInOne) {
    auto* copy = new Kept();
    EXPECT_FALSE(copy->set(5.0, Cause::kObjectCopied));
    EXPECT_TRUE(copy->waiting());
    EXPECT_FALSE(registered());
    const ZcDbObjectId id = tqtest::addObject(db(), copy);
    EXPECT_TRUE(registered());
    EXPECT_EQ(storedIn(id), 5.0);
}

// Items as an object without extended data reads them need not wait; they
// wait all the same where older items stand in the extended data.
TEST_F(KeptXData, ItemsAsReadWithoutThemWaitOnlyOverOlderOnes) {
    auto* plain = new Kept();
    EXPECT_TRUE(plain->set(1.0, Cause::kObjectCopied));
    EXPECT_FALSE(plain->waiting());
    delete plain;

    // A change in no drawing registers in the working one.
    auto* changed = new Kept();
    EXPECT_TRUE(changed->set(6.0, Cause::kFieldsChanged));
    EXPECT_TRUE(registered());
    EXPECT_EQ(changed->stored(), 6.0);
    // Back to 1 in another drawing that knows no application yet.
    ZcApDocument* other = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(other), Zcad::eOk);
    zcdbHostApplicationServices()->setWorkingDatabase(other->database());
    EXPECT_FALSE(changed->set(1.0, Cause::kObjectCopied));
    EXPECT_TRUE(changed->waiting());
    EXPECT_EQ(changed->stored(), 6.0);
    const ZcDbObjectId id = tqtest::addObject(other->database(), changed);
    EXPECT_TRUE(other->database()->isRegAppRegistered(kApplication));
    KeptPointer object(id, ZcDb::kForRead);
    EXPECT_EQ(kept(object)->stored(), 1.0);
    zcdbHostApplicationServices()->setWorkingDatabase(db());
}

// Undo and paging bring the extended data back with the fields.
TEST_F(KeptXData, ARestoreKeepsNothing) {
    const ZcDbObjectId id = tqtest::addObject(db(), new Kept());
    KeptPointer object(id, ZcDb::kForWrite);
    EXPECT_TRUE(kept(object)->set(7.0, Cause::kFieldsRestored));
    EXPECT_FALSE(kept(object)->waiting());
    EXPECT_FALSE(registered());
    EXPECT_EQ(kept(object)->stored(), 0.0);
}

// A drawing's object that keeps its number as the modules' objects keep
// their fields, read from a file; while `refusing` is on, one that files
// `refuse` makes the reader refuse the drawing.
class KeptRecord : public ZcDbObject {
public:
    ZCRX_DECLARE_MEMBERS(KeptRecord);
    // The last object read whose number was kept for the read.
    static ZcDbObjectId lastRead;
    static bool refusing;

    void set(double value) {
        m_number = value;
        m_kept.keep(this, TqBsKeptXData::Items(zcutBuildList(1040, value, 0)), value == 1.0,
                    Cause::kFieldsChanged);
    }
    void setRefuse() { m_refuse = true; }
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override {
        if (const Zcad::ErrorStatus es = ZcDbObject::dwgOutFields(filer); es != Zcad::eOk)
            return es;
        filer->writeBool(m_refuse);
        return filer->filerStatus();
    }
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override {
        if (const Zcad::ErrorStatus es = ZcDbObject::dwgInFields(filer); es != Zcad::eOk) return es;
        bool refuse = false;
        filer->readBool(&refuse);
        if (refuse && refusing) return Zcad::eInvalidInput;
        const TqBsKeptXData::Items items = m_kept.items(this);
        m_number = items && items->restype == 1040 ? items->resval.rreal : 1.0;
        m_kept.keep(this, TqBsKeptXData::Items(zcutBuildList(1040, m_number, 0)), m_number == 1.0,
                    TqBsKeptXData::causeOfRead(filer));
        lastRead = objectId();
        return filer->filerStatus();
    }

protected:
    Zcad::ErrorStatus subClose() override {
        m_kept.closing(this);
        return ZcDbObject::subClose();
    }

private:
    double m_number = 1.0;
    bool m_refuse = false;
    TqBsKeptXData m_kept{kApplication, nullptr};
};

ZcDbObjectId KeptRecord::lastRead;
bool KeptRecord::refusing = false;

ZCRX_DXF_DEFINE_MEMBERS(KeptRecord, ZcDbObject, 33, 55, 1, TQTESTKEPTRECORD, "TqTest")

// The file of a new drawing of its own: `fill` adds to it what it holds
// beyond what every new drawing does.
template <class Fill>
std::vector<std::uint8_t> keptDrawingFile(Fill fill) {
    ZcDbDatabase drawing(true);
    ZcDbDatabase* working = zcdbHostApplicationServices()->workingDatabase();
    zcdbHostApplicationServices()->setWorkingDatabase(&drawing);
    fill(&drawing);
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(drawing.writeDrawing(bytes), Zcad::eOk);
    zcdbHostApplicationServices()->setWorkingDatabase(working);
    return bytes;
}

// The items a read left waiting go with the objects that left them: a read
// the reader refused leaves nothing for the objects that take the same ids
// in the drawing read after it.
TEST_F(KeptXData, ItemsOfARefusedReadNeverReachTheDrawingReadAfterIt) {
    KeptRecord::desc();
    // A kept number, then an object the reader refuses.
    const std::vector<std::uint8_t> refused = keptDrawingFile([](ZcDbDatabase* drawing) {
        auto* kept = new KeptRecord();
        kept->set(3.0);
        tqtest::addObject(drawing, kept);
        auto* refusing = new KeptRecord();
        refusing->setRefuse();
        tqtest::addObject(drawing, refusing);
    });
    // Where the kept number stood (after the application it registered),
    // another drawing has an object of its own.
    const std::vector<std::uint8_t> later = keptDrawingFile([](ZcDbDatabase* drawing) {
        for (int k = 0; k < 3; ++k) tqtest::addObject(drawing, new ZcDbXrecord());
    });
    ASSERT_FALSE(refused.empty());
    ASSERT_FALSE(later.empty());

    ZcDbDatabase drawing(false);
    KeptRecord::lastRead = ZcDbObjectId();
    KeptRecord::refusing = true;
    const Zcad::ErrorStatus refusal = drawing.readDrawing(refused);
    KeptRecord::refusing = false;
    ASSERT_NE(refusal, Zcad::eOk);
    const ZcDbObjectId stale = KeptRecord::lastRead;
    ASSERT_EQ(stale.database(), nullptr) << "the refused drawing's objects are gone";
    ASSERT_EQ(drawing.readDrawing(later), Zcad::eOk);
    ASSERT_EQ(stale.database(), &drawing) << "the later drawing has an object under the same id";
    EXPECT_EQ(tqbsKeepWaitingXData(&drawing), 0);
    ZcDbObjectPointer<ZcDbObject> object(stale, ZcDb::kForRead);
    ASSERT_EQ(object.openStatus(), Zcad::eOk);
    resbuf* xdata = object->xData(kApplication);
    EXPECT_EQ(xdata, nullptr);
    zcutRelRb(xdata);
    EXPECT_FALSE(drawing.isRegAppRegistered(kApplication));
}

// An object whose items name something of its drawing, here its own handle
// there: items built for one drawing that would be wrong in another.
class Placed : public ZcDbXrecord {
public:
    bool keep(Cause cause) { return m_kept.keep(this, handleItems(), false, cause); }
    bool waiting() const { return m_kept.waiting(this); }
    // The handle its extended data names; empty without one.
    std::wstring named() const {
        const TqBsKeptXData::Items items = m_kept.items(this);
        return items && items->restype == 1005 ? std::wstring(items->resval.rstring)
                                               : std::wstring();
    }

protected:
    Zcad::ErrorStatus subClose() override {
        m_kept.closing(this);
        return ZcDbXrecord::subClose();
    }

private:
    TqBsKeptXData::Items handleItems() const {
        return TqBsKeptXData::Items(zcutBuildList(1005, objectId().handle().text().c_str(), 0));
    }
    static void keepAgain(ZcDbObject* object) { static_cast<Placed*>(object)->keep(Cause::kObjectCopied); }

    TqBsKeptXData m_kept{kApplication, &keepAgain};
};

// A drawing that closes drops the items waiting in it. An object handed over
// and kept beyond its drawing takes none of them into the next drawing it
// enters: its items are built again for that one.
TEST_F(KeptXData, ADrawingThatClosesTakesTheItemsWaitingInItAlong) {
    auto* first = new ZcDbDatabase(true);
    auto* placed = new Placed();
    const ZcDbObjectId firstId = tqtest::addObject(first, placed);
    {
        ZcDbObject* object = nullptr;
        ASSERT_EQ(zcdbOpenObject(object, firstId, ZcDb::kForWrite), Zcad::eOk);
        ASSERT_EQ(object, placed);
        // Read where the application is unknown: the items wait in the list.
        EXPECT_FALSE(placed->keep(Cause::kDrawingRead));
        EXPECT_TRUE(placed->waiting());
        auto* replacement = new ZcDbXrecord();
        ASSERT_EQ(placed->handOverTo(replacement), Zcad::eOk);
        replacement->close();
    }
    ASSERT_EQ(placed->database(), nullptr);
    delete first;
    // Its items wait on, to be built for the drawing it enters next.
    EXPECT_TRUE(placed->waiting());

    // Another drawing, where the same handle names another object.
    ZcDbDatabase second(true);
    for (int k = 0; k < 3; ++k) tqtest::addObject(&second, new ZcDbXrecord());
    const ZcDbObjectId secondId = tqtest::addObject(&second, placed);
    ASSERT_NE(secondId.handle(), firstId.handle());
    EXPECT_TRUE(second.isRegAppRegistered(kApplication));
    KeptPointer object(secondId, ZcDb::kForRead);
    ASSERT_EQ(object.openStatus(), Zcad::eOk);
    ASSERT_EQ(object.object(), placed);
    EXPECT_EQ(placed->named(), secondId.handle().text());
    EXPECT_FALSE(placed->waiting());
}

TEST(TqBsKeptXData, OnlyAFileLeavesTheFieldsToTheExtendedData) {
    struct Case {
        ZcDb::FilerType type;
        bool files;
        Cause read;
    };
    const Case cases[] = {
        {ZcDb::kFileFiler, false, Cause::kDrawingRead},
        {ZcDb::kCopyFiler, true, Cause::kObjectCopied},
        {ZcDb::kUndoFiler, true, Cause::kFieldsRestored},
        {ZcDb::kIdXlateFiler, true, Cause::kObjectCopied},
        {ZcDb::kPageFiler, true, Cause::kFieldsRestored},
        {ZcDb::kDeepCloneFiler, true, Cause::kObjectCopied},
        {ZcDb::kIdFiler, true, Cause::kObjectCopied},
        {ZcDb::kPurgeFiler, true, Cause::kObjectCopied},
        {ZcDb::kWblockCloneFiler, true, Cause::kObjectCopied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ZcDbDwgFiler filer(c.type);
        EXPECT_EQ(TqBsKeptXData::filesFields(&filer), c.files);
        EXPECT_EQ(TqBsKeptXData::causeOfRead(&filer), c.read);
    }
}

}  // namespace
