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
using Moment = TqBsKeptXData::Moment;

constexpr const wchar_t* kApplication = L"TQBS_KEPT_TEST";

// An object that keeps one number beside its fields, as the modules' objects
// keep theirs; 1 is what it reads without extended data.
class Kept : public ZcDbXrecord {
public:
    bool set(double value, Moment moment) {
        m_number = value;
        return m_kept.keep(this, TqBsKeptXData::Items(zcutBuildList(1040, value, 0)), value == 1.0,
                           moment);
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
        self->set(self->m_number, Moment::kCopy);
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
        EXPECT_TRUE(kept(object)->set(2.5, Moment::kChange));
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
        EXPECT_FALSE(kept(object)->set(3.0, Moment::kRead));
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
    EXPECT_TRUE(kept(object)->set(4.0, Moment::kRead));
    EXPECT_TRUE(object->isModifiedXData());
    EXPECT_EQ(kept(object)->stored(), 4.0);
    object.close();
    ASSERT_EQ(object.open(id, ZcDb::kForWrite), Zcad::eOk);
    EXPECT_TRUE(kept(object)->set(4.0, Moment::kRead));
    EXPECT_FALSE(object->isModifiedXData());
}

// A copy in no drawing registers nothing anywhere: it holds its items until
// it is closed in a drawing, which then learns the application.
TEST_F(KeptXData, ACopyInNoDrawingHoldsItsItemsUntilItIsClosedInOne) {
    auto* copy = new Kept();
    EXPECT_FALSE(copy->set(5.0, Moment::kCopy));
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
    EXPECT_TRUE(plain->set(1.0, Moment::kCopy));
    EXPECT_FALSE(plain->waiting());
    delete plain;

    // A change in no drawing registers in the working one.
    auto* changed = new Kept();
    EXPECT_TRUE(changed->set(6.0, Moment::kChange));
    EXPECT_TRUE(registered());
    EXPECT_EQ(changed->stored(), 6.0);
    // Back to 1 in another drawing that knows no application yet.
    ZcApDocument* other = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(other), Zcad::eOk);
    zcdbHostApplicationServices()->setWorkingDatabase(other->database());
    EXPECT_FALSE(changed->set(1.0, Moment::kCopy));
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
    EXPECT_TRUE(kept(object)->set(7.0, Moment::kRestore));
    EXPECT_FALSE(kept(object)->waiting());
    EXPECT_FALSE(registered());
    EXPECT_EQ(kept(object)->stored(), 0.0);
}

TEST(TqBsKeptXData, OnlyAFileLeavesTheFieldsToTheExtendedData) {
    struct Case {
        ZcDb::FilerType type;
        bool files;
        Moment read;
    };
    const Case cases[] = {
        {ZcDb::kFileFiler, false, Moment::kRead},
        {ZcDb::kCopyFiler, true, Moment::kCopy},
        {ZcDb::kUndoFiler, true, Moment::kRestore},
        {ZcDb::kIdXlateFiler, true, Moment::kCopy},
        {ZcDb::kPageFiler, true, Moment::kRestore},
        {ZcDb::kDeepCloneFiler, true, Moment::kCopy},
        {ZcDb::kIdFiler, true, Moment::kCopy},
        {ZcDb::kPurgeFiler, true, Moment::kCopy},
        {ZcDb::kWblockCloneFiler, true, Moment::kCopy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ZcDbDwgFiler filer(c.type);
        EXPECT_EQ(TqBsKeptXData::filesFields(&filer), c.files);
        EXPECT_EQ(TqBsKeptXData::readMoment(&filer), c.read);
    }
}

}  // namespace
