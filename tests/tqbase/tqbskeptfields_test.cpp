// Fields kept beside an object's filing version through one member: a
// change goes into the extended data, every filer but a file's files them,
// a file leaves them to the extended data and a version that files them is
// read from the filer, a failed read changes nothing, and a copy made in no
// drawing keeps them once it is closed in one.
#include "tqbase/tqbskeptfields.h"

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "support/drawingtesting.h"
#include "tqbasetesting.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbxrecord.h"
#include "zrx/rx/zrxabort.h"

namespace {

using tqbasetest::LoadedBase;

constexpr const wchar_t* kFieldsApplication = L"TQBS_KEPT_FIELDS_TEST";

// An object keeping one number beside its fields; 1 is what it reads
// without extended data. Its copy constructor names nothing but the member.
class FieldsOwner : public ZcDbXrecord {
public:
    FieldsOwner() : m_kept(*this) {}
    FieldsOwner(const FieldsOwner& other) : ZcDbXrecord(), m_kept(other.m_kept, *this) {}
    FieldsOwner& operator=(const FieldsOwner& other) {
        m_kept = other.m_kept;
        return *this;
    }

    double number() const { return m_kept->number; }
    void setNumber(double value) {
        m_kept.change([&](Number::Values& values) { values.number = value; });
    }
    // The number in the extended data; 0 where there is none.
    double stored() const {
        const TqBsKeptXData::Items items = m_kept.items();
        return items && items->restype == 1040 ? items->resval.rreal : 0.0;
    }
    bool waiting() const { return m_kept.waiting(); }
    void writeNumber(ZcDbDwgFiler* filer) const { m_kept.writeFields(filer); }
    Zcad::ErrorStatus readNumber(ZcDbDwgFiler* filer, bool versionFiles) {
        return m_kept.readFields(filer, versionFiles);
    }

protected:
    Zcad::ErrorStatus subClose() override {
        m_kept.closing();
        return ZcDbXrecord::subClose();
    }

public:
    struct Number {
        struct Values {
            double number = 1.0;
        };
        static constexpr const wchar_t* kApplication = kFieldsApplication;
        static TqBsKeptXData::Items items(const FieldsOwner&, const Values& values) {
            return TqBsKeptXData::Items(zcutBuildList(1040, values.number, 0));
        }
        static bool areDefaults(const FieldsOwner&, const Values& values) {
            return values.number == 1.0;
        }
        static Values take(const FieldsOwner&, const resbuf* items) {
            return {items && items->restype == 1040 ? items->resval.rreal : 1.0};
        }
        static void write(const Values& values, ZcDbDwgFiler* filer) {
            filer->writeDouble(values.number);
        }
        static Zcad::ErrorStatus read(Values& values, ZcDbDwgFiler* filer) {
            filer->readDouble(&values.number);
            return filer->filerStatus();
        }
    };
    using Kept = TqBsKeptFields<FieldsOwner, Number>;

private:
    Kept m_kept;
};

// The member is made with its owner only, and copied only with its new
// owner: an owner cannot copy it and forget to keep the copy's fields.
static_assert(!std::is_default_constructible_v<FieldsOwner::Kept>);
static_assert(!std::is_copy_constructible_v<FieldsOwner::Kept>);
static_assert(std::is_constructible_v<FieldsOwner::Kept, const FieldsOwner::Kept&, FieldsOwner&>);

// The owner as a drawing's classes are: its fields filed after its own.
class FilingFieldsOwner : public FieldsOwner {
public:
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override {
        const Zcad::ErrorStatus es = FieldsOwner::dwgOutFields(filer);
        if (es == Zcad::eOk) writeNumber(filer);
        return filer->filerStatus();
    }
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override {
        const Zcad::ErrorStatus es = FieldsOwner::dwgInFields(filer);
        return es == Zcad::eOk ? readNumber(filer, false) : es;
    }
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
// its number until it is closed in a drawing, which then learns it. Alike
// for a copy constructed (the owner passes the member nothing but itself)
// and one assigned.
TEST_F(KeptFields, ACopyInNoDrawingKeepsItsFieldsOnceClosedInADrawing) {
    for (const bool constructed : {true, false}) {
        SCOPED_TRACE(constructed ? "constructed" : "assigned");
        FieldsOwner source;
        source.setNumber(5.0);  // into the working drawing, which learns the application
        ZcApDocument* other = nullptr;
        ASSERT_EQ(zcDocManager->newDocument(other), Zcad::eOk);
        zcdbHostApplicationServices()->setWorkingDatabase(other->database());
        FieldsOwner* copy = nullptr;
        if (constructed) {
            copy = new FieldsOwner(source);
        } else {
            copy = new FieldsOwner();
            *copy = source;
        }
        EXPECT_EQ(copy->number(), 5.0);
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
}

// An owner assigned in its drawing keeps the source's number there at once.
TEST_F(KeptFields, AnOwnerAssignedInADrawingKeepsTheSourcesFields) {
    FieldsOwner source;
    source.setNumber(6.0);
    FieldsPointer target(ownerOf(4.0), ZcDb::kForWrite);
    ASSERT_EQ(target.openStatus(), Zcad::eOk);
    *fieldsOwner(target) = source;
    EXPECT_EQ(fieldsOwner(target)->number(), 6.0);
    EXPECT_EQ(fieldsOwner(target)->stored(), 6.0);
    EXPECT_FALSE(fieldsOwner(target)->waiting());
}

// A change is made only with the owner open for write, so that undo
// records it and the drawing is marked changed.
TEST_F(KeptFields, AChangeAsksForTheOwnerOpenForWrite) {
    const ZcDbObjectId id = ownerOf(2.5);
    FieldsPointer object(id, ZcDb::kForRead);
    ASSERT_EQ(object.openStatus(), Zcad::eOk);
    {
        struct AbortsThrow {
            AbortsThrow() { zrx::setAbortThrows(true); }
            ~AbortsThrow() { zrx::setAbortThrows(false); }
        } throws;
        EXPECT_THROW(fieldsOwner(object)->setNumber(7.0), zrx::AbortError);
    }
    EXPECT_EQ(fieldsOwner(object)->number(), 2.5);
    EXPECT_EQ(fieldsOwner(object)->stored(), 2.5);
}

// As the program runs, the abort returns and the change is made: it lasts
// no longer than the open for read, and nothing of it is filed after.
TEST_F(KeptFields, AChangeOfAnOwnerOpenForReadIsGoneWhenTheOpenEnds) {
    zrx::setAbortThrows(false);
    const ZcDbObjectId id = tqtest::addObject(db(), new FilingFieldsOwner());
    auto filed = [&] {
        FieldsPointer object(id, ZcDb::kForRead);
        EXPECT_EQ(object.openStatus(), Zcad::eOk);
        ZcDbDwgFiler filer(ZcDb::kUndoFiler, db());
        if (object.openStatus() == Zcad::eOk) object->dwgOutFields(&filer);
        return std::make_pair(fieldsOwner(object)->number(), filer.takeBytes());
    };
    {
        FieldsPointer object(id, ZcDb::kForWrite);
        ASSERT_EQ(object.openStatus(), Zcad::eOk);
        fieldsOwner(object)->setNumber(2.5);
    }
    const auto before = filed();
    ASSERT_EQ(before.first, 2.5);
    {
        FieldsPointer object(id, ZcDb::kForRead);
        ASSERT_EQ(object.openStatus(), Zcad::eOk);
        fieldsOwner(object)->setNumber(7.0);
        EXPECT_FALSE(object->isModified());
    }
    EXPECT_EQ(filed(), before);
    FieldsPointer object(id, ZcDb::kForRead);
    ASSERT_EQ(object.openStatus(), Zcad::eOk);
    EXPECT_EQ(fieldsOwner(object)->stored(), 2.5);
}

}  // namespace
