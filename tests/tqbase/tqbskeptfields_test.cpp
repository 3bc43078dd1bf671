// Fields kept beside an object's filing version through one member: a
// change goes into the extended data, every filer but a file's files them,
// a file leaves them to the extended data and a version that files them is
// read from the filer, a failed read changes nothing, and a copy made in no
// drawing keeps them once it is closed in one.
#include "tqbase/tqbskeptfields.h"

#include <cstdint>
#include <vector>

#include "support/drawingtesting.h"
#include "tqbasetesting.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbxrecord.h"

namespace {

using tqbasetest::LoadedBase;

constexpr const wchar_t* kFieldsApplication = L"TQBS_KEPT_FIELDS_TEST";

// An object keeping one number beside its fields; 1 is what it reads
// without extended data.
class FieldsOwner : public ZcDbXrecord {
public:
    double number() const { return m_number; }
    void setNumber(double value) {
        m_number = value;
        m_kept.changed(this);
    }
    void copiedFrom(const FieldsOwner& other) {
        m_number = other.m_number;
        m_kept.copied(this);
    }
    // The number in the extended data; 0 where there is none.
    double stored() const {
        const TqBsKeptXData::Items items = m_kept.items(this);
        return items && items->restype == 1040 ? items->resval.rreal : 0.0;
    }
    bool waiting() const { return m_kept.waiting(this); }
    void writeNumber(ZcDbDwgFiler* filer) const { m_kept.writeFields(this, filer); }
    Zcad::ErrorStatus readNumber(ZcDbDwgFiler* filer, bool versionFiles) {
        return m_kept.readFields(this, filer, versionFiles);
    }

protected:
    Zcad::ErrorStatus subClose() override {
        m_kept.closing(this);
        return ZcDbXrecord::subClose();
    }

private:
    struct Number {
        static constexpr const wchar_t* kApplication = kFieldsApplication;
        static TqBsKeptXData::Items items(const FieldsOwner& owner) {
            return TqBsKeptXData::Items(zcutBuildList(1040, owner.m_number, 0));
        }
        static bool areDefaults(const FieldsOwner& owner) { return owner.m_number == 1.0; }
        static void take(FieldsOwner& owner, const resbuf* items) {
            owner.m_number = items && items->restype == 1040 ? items->resval.rreal : 1.0;
        }
        static void write(const FieldsOwner& owner, ZcDbDwgFiler* filer) {
            filer->writeDouble(owner.m_number);
        }
        static Zcad::ErrorStatus read(FieldsOwner& owner, ZcDbDwgFiler* filer) {
            double number = 0.0;
            filer->readDouble(&number);
            if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
            owner.m_number = number;
            return Zcad::eOk;
        }
    };

    double m_number = 1.0;
    TqBsKeptFields<FieldsOwner, Number> m_kept;
};

using FieldsPointer = ZcDbObjectPointer<ZcDbObject>;
FieldsOwner* fieldsOwner(FieldsPointer& pointer) {
    return static_cast<FieldsOwner*>(pointer.object());
}

struct KeptFields : LoadedBase {
    bool registered() const { return db()->isRegAppRegistered(kFieldsApplication); }
    // A new owner in the drawing, open for write, its number set.
    ZcDbObjectId ownerOf(double number) {
        const ZcDbObjectId id = tqtest::addObject(db(), new FieldsOwner());
        FieldsPointer object(id, ZcDb::kForWrite);
        EXPECT_EQ(object.openStatus(), Zcad::eOk);
        if (object.openStatus() == Zcad::eOk) fieldsOwner(object)->setNumber(number);
        return id;
    }
};

TEST_F(KeptFields, AChangeGoesIntoTheExtendedDataOfTheOwnersDrawing) {
    ASSERT_FALSE(registered());
    const ZcDbObjectId id = ownerOf(2.5);
    EXPECT_TRUE(registered());
    FieldsPointer object(id, ZcDb::kForRead);
    ASSERT_EQ(object.openStatus(), Zcad::eOk);
    EXPECT_EQ(fieldsOwner(object)->stored(), 2.5);
    EXPECT_FALSE(fieldsOwner(object)->waiting());
}

TEST_F(KeptFields, EveryFilerButAFileFilesTheFieldsAndAFileReadsThemFromTheExtendedData) {
    struct Case {
        ZcDb::FilerType type;
        bool versionFiles;
        double read;  // by an owner whose extended data holds 4
    };
    const Case cases[] = {
        {ZcDb::kCopyFiler, false, 2.5},      {ZcDb::kUndoFiler, false, 2.5},
        {ZcDb::kDeepCloneFiler, false, 2.5}, {ZcDb::kWblockCloneFiler, false, 2.5},
        {ZcDb::kFileFiler, false, 4.0},      {ZcDb::kFileFiler, true, 2.5},
    };
    const ZcDbObjectId source = ownerOf(2.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + (c.versionFiles ? 1 : 0));
        ZcDbDwgFiler out(c.type);
        {
            FieldsPointer object(source, ZcDb::kForRead);
            ASSERT_EQ(object.openStatus(), Zcad::eOk);
            // A version that files them writes them in a file as well.
            if (c.versionFiles)
                out.writeDouble(fieldsOwner(object)->number());
            else
                fieldsOwner(object)->writeNumber(&out);
        }
        std::vector<std::uint8_t> bytes = out.takeBytes();
        EXPECT_EQ(bytes.empty(), c.type == ZcDb::kFileFiler && !c.versionFiles);
        ZcDbDwgFiler in(c.type);
        in.setBytes(std::move(bytes));
        FieldsPointer target(ownerOf(4.0), ZcDb::kForWrite);
        ASSERT_EQ(target.openStatus(), Zcad::eOk);
        EXPECT_EQ(fieldsOwner(target)->readNumber(&in, c.versionFiles), Zcad::eOk);
        EXPECT_EQ(fieldsOwner(target)->number(), c.read);
        // What was read stands in the extended data, but after undo, which
        // brings the extended data back with the fields.
        EXPECT_EQ(fieldsOwner(target)->stored(), c.type == ZcDb::kUndoFiler ? 4.0 : c.read);
    }
}

TEST_F(KeptFields, AFailedReadOfTheFieldsChangesNothing) {
    FieldsPointer target(ownerOf(4.0), ZcDb::kForWrite);
    ASSERT_EQ(target.openStatus(), Zcad::eOk);
    ZcDbDwgFiler empty(ZcDb::kCopyFiler);
    empty.setBytes({});
    EXPECT_NE(fieldsOwner(target)->readNumber(&empty, false), Zcad::eOk);
    EXPECT_EQ(fieldsOwner(target)->number(), 4.0);
    EXPECT_EQ(fieldsOwner(target)->stored(), 4.0);
}

// A copy in no drawing cannot register the application anywhere: it holds
// its number until it is closed in a drawing, which then learns it.
TEST_F(KeptFields, ACopyInNoDrawingKeepsItsFieldsOnceClosedInADrawing) {
    FieldsOwner source;
    source.setNumber(5.0);  // into the working drawing, which learns the application
    ZcApDocument* other = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(other), Zcad::eOk);
    zcdbHostApplicationServices()->setWorkingDatabase(other->database());
    auto* copy = new FieldsOwner();
    copy->copiedFrom(source);
    EXPECT_TRUE(copy->waiting());
    EXPECT_FALSE(other->database()->isRegAppRegistered(kFieldsApplication));
    const ZcDbObjectId id = tqtest::addObject(other->database(), copy);
    EXPECT_TRUE(other->database()->isRegAppRegistered(kFieldsApplication));
    FieldsPointer object(id, ZcDb::kForRead);
    ASSERT_EQ(object.openStatus(), Zcad::eOk);
    EXPECT_EQ(fieldsOwner(object)->stored(), 5.0);
    EXPECT_FALSE(fieldsOwner(object)->waiting());
    zcdbHostApplicationServices()->setWorkingDatabase(db());
}

}  // namespace
