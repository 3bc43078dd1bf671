/*
 * Checks projection sources and the set that holds them. A set owns its sources, links each one
 * back to itself, and through that link keeps their names unique without regard to case. A source
 * outside a set, such as a fresh copy, has no link and takes other names freely. The last test
 * writes a whole set to a stream and reads it back, then reads one whose second source is too new.
 */
#include "tqstyles/tqrsprojectionsource.h"

#include <gtest/gtest.h>

#include <memory>

#include "tqstyles/tqrsprojectionsourceset.h"
#include "tqstylestesting.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbline.h"

namespace {

using ProjectionSources = tqstylestest::Drawing;

// The caller gets a bare pointer and must pass it to a set or delete it.
TqRsProjectionSource* namedSource(const wchar_t* name) {
    auto* source = new TqRsProjectionSource();
    source->setName(name);
    return source;
}

TEST(ProjectionSource, ANewSourceIsAPlainProjection) {
    TqRsProjectionSource source;
    EXPECT_EQ(source.objectType(), TqSt::kProjectionObject);
    EXPECT_EQ(source.objectTypeName(), CString(L"Проекция"));
    EXPECT_EQ(source.elevationType(), TqSt::kProjectionElevationObject);
    EXPECT_EQ(source.elevationDelta(), 0.0);
    EXPECT_TRUE(source.projectionEntityId().isNull());
    EXPECT_EQ(source.ownerSet(), nullptr);
    // With no projected entity there is no layer to ask for, so a placeholder text is returned.
    EXPECT_EQ(source.objectLayerName(), CString(L"<НЕТ ЗНАЧЕНИЯ>"));
    // A sample of the type codes. The code -1 gets the same name as 14, the plain projection, so
    // an unknown code still has a readable name.
    const std::pair<int, const wchar_t*> names[] = {{1, L"Точка платформы"},
                                                    {7, L"Геолиния"},
                                                    {13, L"Сеть"},
                                                    {14, L"Проекция"},
                                                    {-1, L"Проекция"}};
    for (const auto& [type, name] : names) {
        source.setObjectType(static_cast<TqSt::ProjectionObjectType>(type));
        EXPECT_EQ(source.objectTypeName(), CString(name)) << type;
    }
}

TEST(ProjectionSource, NamesAreUniqueInTheirSetWithoutRegardToCase) {
    TqRsProjectionSourceSet set;
    set.append(namedSource(L"Труба"));
    set.append(namedSource(L"Кабель"));
    EXPECT_EQ(set.at(0)->ownerSet(), &set);
    EXPECT_TRUE(set.contains(L"ТРУБА"));
    EXPECT_FALSE(set.contains(L""));
    // A taken name gets a number in brackets but keeps the letter case of the request, not that of
    // the source already in the set.
    EXPECT_EQ(set.nextName(L"труба"), CString(L"труба (1)"));
    set.append(namedSource(L"ТРУБА (1)"));
    // The first suffix is now held in capitals, which counts as taken, so the search goes on to 2.
    EXPECT_EQ(set.nextName(L"Труба"), CString(L"Труба (2)"));
    EXPECT_EQ(set.nextName(L"Опора"), CString(L"Опора"));
    // A refused rename returns false and leaves the old name, as the check after these three
    // shows.
    EXPECT_FALSE(set.at(1)->setName(L"труба")) << "another source holds it";
    EXPECT_FALSE(set.at(1)->setName(L"КАБЕЛЬ")) << "its own name in another case";
    EXPECT_FALSE(set.at(1)->setName(L""));
    EXPECT_EQ(set.at(1)->name(), CString(L"Кабель"));
    EXPECT_TRUE(set.at(1)->setName(L"Опора"));
    TqRsProjectionSource copy(*set.at(0));
    EXPECT_EQ(copy.ownerSet(), nullptr);
    EXPECT_TRUE(copy.setName(L"кабель")) << "a copy belongs to no set";
    // Removing the first of three sources moves the others down, so the renamed one is now at
    // index 0.
    set.removeAt(0);
    EXPECT_EQ(set.count(), 2);
    EXPECT_EQ(set.at(0)->name(), CString(L"Опора"));
}

TEST(ProjectionSource, CopiesOfASetAreDeep) {
    auto first = std::make_unique<TqRsProjectionSourceSet>();
    first->setName(L"Набор");
    first->append(namedSource(L"A"));
    TqRsProjectionSource* original = first->at(0);
    {
        // The inner block ends the copy's life early. If the two sets shared a source, the name
        // read after the block would come from a deleted object.
        TqRsProjectionSourceSet copy(*first);
        ASSERT_EQ(copy.count(), 1);
        EXPECT_NE(copy.at(0), original);
        EXPECT_EQ(copy.at(0)->ownerSet(), &copy);
        EXPECT_EQ(copy.name(), CString(L"Набор"));
    }
    EXPECT_EQ(first->at(0)->name(), CString(L"A")) << "the copy's end leaves the sources";
}

TEST_F(ProjectionSources, ASetReadWithThreeSourcesOwnsThem) {
    auto* line = new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0));
    // The sources need the id of an entity in the drawing, so that the layer name below can be
    // looked up as "0".
    const ZcDbObjectId lineId = addEntity(line);
    TqRsProjectionSourceSet set;
    set.setName(L"Набор");
    set.setDescription(L"три");
    for (const wchar_t* name : {L"A", L"B", L"C"}) {
        TqRsProjectionSource* s = namedSource(name);
        s->setObjectType(TqSt::kProjectionLine);
        s->setSemanticDiameter(0.5);
        s->setSemanticCount(3);
        s->setElevationType(TqSt::kProjectionElevationSurface);
        s->setElevationDelta(-1.25);
        s->setElevationObjectName(L"Рельеф");
        s->setProjectionEntityId(lineId);
        s->setObjectName(L"линия");
        set.append(s);
    }
    EXPECT_EQ(set.at(0)->objectLayerName(), CString(L"0"));
    ZcDbDwgFiler filer;
    ASSERT_EQ(set.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    tqstylestest::TestStyle owner;
    // The owner is declared before the set, so it is destroyed after it and the pointers in the
    // sources stay valid.
    TqRsProjectionSourceSet back(&owner);
    // A source is already present before the read, and the count of 3 afterwards shows that
    // reading replaces the contents instead of adding to them.
    back.append(namedSource(L"прежний"));
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    // The reader must consume exactly what was written, or whatever follows a set in a stream
    // would be read from the wrong place.
    EXPECT_TRUE(filer.atEnd());
    ASSERT_EQ(back.count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back.at(i)->ownerDbObject(), &owner);
        EXPECT_EQ(back.at(i)->ownerSet(), &back);
    }
    // The last source is checked because a slip in reading the earlier ones would shift its
    // fields.
    EXPECT_EQ(back.at(2)->name(), CString(L"C"));
    EXPECT_EQ(back.at(2)->elevationDelta(), -1.25);
    EXPECT_EQ(back.at(2)->elevationObjectName(), CString(L"Рельеф"));
    EXPECT_EQ(back.at(2)->projectionEntityId(), lineId);
    EXPECT_EQ(back.description(), CString(L"три"));

    // A source of a newer version stops the set's read there.
    ZcDbDwgFiler newer;
    // A set written by hand: version, name, description, a count of 2, one complete source, and
    // then only the version number of the second.
    newer.writeUInt32(1);
    newer.writeString(L"S");
    newer.writeString(L"");
    newer.writeInt32(2);
    std::unique_ptr<TqRsProjectionSource>(namedSource(L"A"))->dwgOutFields(&newer);
    newer.writeUInt32(2);
    newer.rewind();
    TqRsProjectionSourceSet stopped;
    EXPECT_EQ(stopped.dwgInFields(&newer), Zcad::eMakeMeProxy);
    // The source read before the refusal stays in the set, so a failed read can leave it partly
    // filled.
    EXPECT_EQ(stopped.count(), 1);
}

}  // namespace
