/*
 * Exercises alignment labels in two ways: how construction and the setters shape a label, and how
 * its fields pass through the DWG filer. The filing test first sends a full label out and back,
 * then writes streams by hand as a base-class part, a version word and that version's fields. This
 * pins both the translation of version 1 kinds and the refusal of a version that is too new.
 */
#include "tqalignmentobjects/tqrsalignmentlabel.h"

#include "alignmenttesting.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using AlignmentLabels = aligntest::AlignmentDrawing;

// The comparison is exact, so the -1e20 marker has to be stored and filed without any change.
bool labelNotDragged(const ZcGePoint2d& p) {
    return p.x == -1e20 && p.y == -1e20;
}

TEST_F(AlignmentLabels, ConstructorsSetTheirKindAndDraggedPosition) {
    const ZcDbObjectId style = aligntest::addNamedEntity(db(), L"Стиль");
    const ZcDbObjectId alignment = tqtest::addToModelSpace(db(), new TqDbAlignment());
    TqRsAlignmentLabel plain;
    EXPECT_EQ(plain.type(), TqAg::kStyleLabelSO);
    EXPECT_TRUE(labelNotDragged(plain.draggedPosition()));
    EXPECT_EQ(plain.number(), -1);
    EXPECT_EQ(plain.indexPI(), -1);
    EXPECT_EQ(plain.entityNumber(), -1);

    TqRsAlignmentLabel pi(style, 4, alignment);
    EXPECT_EQ(pi.type(), TqAg::kStyleLabelPI);
    EXPECT_EQ(pi.indexPI(), 4);
    EXPECT_EQ(pi.styleId(), style);
    // This constructor starts the dragged point at (0, 0) rather than at the -1e20 marker, so
    // labelNotDragged would be false here.
    EXPECT_EQ(pi.draggedPosition(), ZcGePoint2d(0, 0));
    EXPECT_EQ(pi.alignment(), alignment);

    TqRsAlignmentLabel so(style, ZcGePoint2d(7, 8), true);
    EXPECT_EQ(so.type(), TqAg::kStyleLabelSO);
    EXPECT_TRUE(so.isFixedXY());
    EXPECT_EQ(so.draggedPosition(), ZcGePoint2d(7, 8));
    so.setPointSO(style, ZcGePoint2d(1, 1), false);
    EXPECT_EQ(so.position(), ZcGePoint2d(1, 1));
    EXPECT_EQ(so.draggedPosition(), ZcGePoint2d(7, 8)) << "setPointSO keeps the dragged point";

    TqRsAlignmentLabel element(TqAg::kStyleLabelSpiral, style, 3, 0.25);
    EXPECT_EQ(element.type(), TqAg::kStyleLabelSpiral);
    EXPECT_EQ(element.entityParam(), 0.25);
    EXPECT_EQ(element.position(), ZcGePoint2d(0, 0));

    TqRsAlignmentLabel on(style, 120.0, alignment, style, ZcDbObjectId());
    EXPECT_EQ(on.type(), TqAg::kStyleLabelPointOn);
    EXPECT_EQ(on.station(), 120.0);
    EXPECT_EQ(on.profile1(), style);
    EXPECT_TRUE(on.profile2().isNull());
    // Not an alignment: no alignment.
    on.setAlignment(style);
    EXPECT_TRUE(on.alignment().isNull());
    // An alignment open for write is still named.
    on.setAlignment(alignment);
    {
        // alignment() has to answer while this pointer holds the object for write, so it cannot
        // depend on opening it for read. The inner scope releases it afterwards.
        ZcDbObjectPointer<TqDbAlignment> busy(alignment, ZcDb::kForWrite);
        ASSERT_EQ(busy.openStatus(), Zcad::eOk);
        EXPECT_EQ(on.alignment(), alignment);
    }
    on.setName(L"имя");
    // Setting the same name a second time must leave it intact.
    on.setName(L"имя");
    EXPECT_EQ(on.name(), CString(L"имя"));
    on.setRotation(0.0);
    EXPECT_NEAR(on.direction().x, 1.0, 1e-12);
}

TEST_F(AlignmentLabels, FilingOfVersion2AndTheKindsOfVersion1) {
    TqRsAlignmentLabel label(ZcDbObjectId(), 77.0, ZcDbObjectId(), ZcDbObjectId(), ZcDbObjectId());
    label.setName(L"имя");
    label.setDescription(L"описание");
    label.setRotation(1.5);
    label.setDraggedPosition(ZcGePoint2d(3, 4));
    label.setIndexPI(6);
    TqRsAlignmentLabel back;
    aligntest::expectFiledBack(label, back);

    struct Case {
        int stored, read;
    };
    // The translation is applied once: 36 becomes 38 and stops there, although a stored 38 becomes
    // 41. Kinds 34 and 43 lie outside the shifted range and stay as they are.
    const Case remap[] = {{36, 38}, {37, 40}, {38, 41}, {39, 42}, {34, 34}, {43, 43}};
    for (const Case& c : remap) {
        ZcDbDwgFiler old;
        TqRsLabel base;
        // The base fields lead the stream, and the label's own version word follows them.
        base.dwgOutFields(&old);
        old.writeUInt32(1);
        old.writeInt32(9);
        old.writeUInt8(static_cast<std::uint8_t>(c.stored));
        old.writePoint2d(ZcGePoint2d(5, 6));
        old.writeBool(true);
        old.writeInt32(2);
        old.writeDouble(0.5);
        old.rewind();
        TqRsAlignmentLabel kept;
        // Version 1 carries neither name nor station, so values set before the read must survive
        // it.
        kept.setName(L"прежнее");
        kept.setStation(11.0);
        ASSERT_EQ(kept.dwgInFields(&old), Zcad::eOk);
        // Reaching the end shows that the reader took exactly the version 1 fields.
        EXPECT_TRUE(old.atEnd());
        EXPECT_EQ(kept.type(), c.read) << c.stored;
        EXPECT_EQ(kept.number(), 9);
        EXPECT_EQ(kept.entityNumber(), 2);
        EXPECT_EQ(kept.name(), CString(L"прежнее"));
        EXPECT_EQ(kept.station(), 11.0);
        EXPECT_TRUE(labelNotDragged(kept.draggedPosition()));
    }

    ZcDbDwgFiler newer;
    TqRsLabel base;
    base.dwgOutFields(&newer);
    newer.writeUInt32(3);
    newer.rewind();
    EXPECT_EQ(back.dwgInFields(&newer), Zcad::eMakeMeProxy);
}

}  // namespace
