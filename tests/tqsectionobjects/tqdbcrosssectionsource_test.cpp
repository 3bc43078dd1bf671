// The cross-section source: its defaults, those the drawing's section
// settings give each kind, its sections along the container's lines, its
// erasing, and its filing across versions.
#include <gtest/gtest.h>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbcrosssectionsource.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqdbsettingssection.h"
#include "tqsectionobjects/tqrssectionsurface.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using Sources = sctest::AlignmentSections;
using Source = ZcDbObjectPointer<TqDbCrossSectionSource>;

TEST_F(Sources, ANewSourceIsAManualSection) {
    // Only the constructor runs here, with no createDefault and no drawing settings. Later tests
    // rely on these values to tell a field that was set from one left alone.
    TqDbCrossSectionSource source;
    EXPECT_EQ(source.name(), CString(L"Сечение"));
    EXPECT_EQ(source.sourceNumber(), -1);
    EXPECT_EQ(source.sourceType(), 0);
    EXPECT_FALSE(source.sectionShowTooltip());
    EXPECT_EQ(source.cleanupGradeValue(), 0.1);
    EXPECT_EQ(source.cleanupOffsetValue(), 0.5);
    EXPECT_EQ(source.precitionElevation(), 2);
    EXPECT_TRUE(source.isAddThisAlignPoint());
    EXPECT_TRUE(source.isMarkPointType());
    EXPECT_FALSE(source.isDrawingOnlyObject());
}

TEST_F(Sources, WithoutSettingsOnlyTheTypeChanges) {
    {
        // The inner block closes the root node before createDefault runs. Were it still open for
        // write, a lookup of the settings through it could fail for that reason and not because
        // the entry is gone.
        ZcDbObjectPointer<TqDbTreeNode> root(app()->styleManager()->lineRoot(db()),
                                             ZcDb::kForWrite);
        ASSERT_EQ(root.openStatus(), Zcad::eOk);
        root->remove(CString(L"Section_Settings"));
    }
    TqDbCrossSectionSource source;
    // With no settings entry to read, createDefault stores the type and leaves the rest as
    // constructed: an empty layer and border mode 0.
    source.createDefault(1);
    EXPECT_EQ(source.sourceType(), 1);
    EXPECT_TRUE(source.sectionLayer().IsEmpty());
    EXPECT_EQ(source.outBorderMode(), 0);
}

TEST_F(Sources, TheSettingsGiveEachKindItsDefaults) {
    {
        ZcDbObjectPointer<TqDbTreeNode> root(app()->styleManager()->lineRoot(db()),
                                             ZcDb::kForWrite);
        ASSERT_EQ(root.openStatus(), Zcad::eOk);
        auto* settings = new TqDbSettingsSection();
        settings->createDefault(db());
        // Turning on automatic update for the relief settings alone makes the kinds
        // distinguishable: only type 1 may come out with autoUpdate true, so a mix-up of the
        // settings would show.
        settings->setSourceRelief_AutoUpdate(1);
        const ZcDbObjectId id = tqtest::addObject(db(), settings);
        // This is the same key that the previous test removes; createDefault finds the settings
        // under it.
        root->setAt(CString(L"Section_Settings"), id, true);
    }
    struct Case {
        int type;
        const wchar_t* layer;
        bool autoUpdate;
    };
    // Types 0, 1 and 2 are the manual, relief and corridor kinds. Each must get its own layer,
    // while the values checked after the layer and update flag are the same for all three.
    for (const Case& c : {Case{0, L"Т_СЕЧЕНИЕ", false}, Case{1, L"СЕЧЕНИЕ_ПО_РЕЛЬЕФУ", true},
                          Case{2, L"СЕЧЕНИЕ_ПО_КОРИДОРУ", false}}) {
        TqDbCrossSectionSource source;
        source.createDefault(c.type);
        EXPECT_EQ(source.sourceType(), c.type);
        EXPECT_EQ(source.sectionLayer(), CString(c.layer));
        EXPECT_EQ(source.autoUpdate(), c.autoUpdate) << c.type;
        EXPECT_TRUE(source.sectionShowTooltip());
        // Every kind takes the relief settings' border and cleanup values.
        EXPECT_EQ(source.outBorderMode(), 2);
        EXPECT_TRUE(source.isAddThisAlignPoint());
        // A newly constructed source has this flag true, the tooltip false and border mode 0. The
        // opposite flags and mode 2 therefore prove that the values came from the settings.
        EXPECT_FALSE(source.isMarkPointType());
        EXPECT_EQ(source.name(), CString(L"Сечение"));
    }
}

TEST_F(Sources, SectionsAreFoundAlongTheLinesAndErasedWithTheSource) {
    auto* fresh = new TqDbCrossSectionSource();
    // The container is set before the source enters model space. updateReferences then runs on the
    // source as a database object, and listed() below expects to find it in that container.
    fresh->setSectionsId(sectionsId);
    fresh->setName(L"Рельеф");
    const ZcDbObjectId sourceId = tqtest::addToModelSpace(db(), fresh);
    {
        Source source(sourceId, ZcDb::kForWrite);
        ASSERT_TRUE(source->updateReferences());
    }
    ZcDbObjectIdArray sections;
    // The stations run backwards on purpose: sections[0] is at 40 and sections[1] at 20. The
    // search must return them as {sections[1], sections[0]}, by station and not by the order they
    // were made in.
    for (double station : {40.0, 20.0}) {
        const ZcDbObjectId line = addLine(station);
        Source source(sourceId, ZcDb::kForWrite);
        auto* section = new TqDbCrossSection(source.object(), line, ZcDbObjectId::kNull);
        // The source is open for write while the section is constructed from it. It is closed
        // before the section is added and updated, so that those steps can open the source
        // themselves if they need to.
        source.close();
        sections.append(tqtest::addToModelSpace(db(), section));
        ZcDbObjectPointer<TqDbCrossSection> made(sections.last(), ZcDb::kForWrite);
        made->updateReferences();
        // The section bears the name of its source, not one of its own.
        EXPECT_EQ(made->name(), CString(L"Рельеф"));
        EXPECT_FALSE(made->isDinamicMode()) << "a manual source";
    }
    {
        Source source(sourceId, ZcDb::kForRead);
        ZcDbObjectIdArray found;
        ASSERT_TRUE(source->getSectionObjectIdArray(found, true));
        EXPECT_EQ(found, ZcDbObjectIdArray({sections[1], sections[0]}));
    }
    // The container is opened anew on each call, so the answer reflects its present list. Asking
    // for a count of exactly 1 also catches a source listed twice, as might happen after the
    // unerase.
    auto listed = [&] {
        ZcDbObjectPointer<TqDbSections> container(sectionsId, ZcDb::kForRead);
        return container->sourceCount() == 1 && container->sourceAt(0) == sourceId;
    };
    ASSERT_TRUE(listed());
    {
        // The block ends before the checks, so the source is closed again when the container and
        // the sections are looked at.
        Source source(sourceId, ZcDb::kForWrite);
        ASSERT_EQ(source->erase(true), Zcad::eOk);
    }
    EXPECT_FALSE(listed());
    for (const ZcDbObjectId& id : sections) {
        // The third argument lets an erased object be opened. Without it the open would fail and
        // isErased could not be asked.
        ZcDbObjectPointer<TqDbCrossSection> section(id, ZcDb::kForRead, true);
        EXPECT_TRUE(section->isErased());
    }
    {
        // The source is erased by now, so it too must be opened with the erased flag before
        // erase(false) can restore it.
        Source source(sourceId, ZcDb::kForWrite, true);
        ASSERT_EQ(source->erase(false), Zcad::eOk);
    }
    EXPECT_TRUE(listed()) << "unerased, the source is back in its container's list";
    for (const ZcDbObjectId& id : sections) {
        // This open leaves out the erased flag, so eOk by itself proves that the section was
        // restored along with its source.
        ZcDbObjectPointer<TqDbCrossSection> section(id, ZcDb::kForRead);
        EXPECT_EQ(section.openStatus(), Zcad::eOk);
    }
}

TEST_F(Sources, ASectionOnALockedLayerRefusesTheErase) {
    auto* fresh = new TqDbCrossSectionSource();
    fresh->setSectionsId(sectionsId);
    const ZcDbObjectId sourceId = tqtest::addToModelSpace(db(), fresh);
    const ZcDbObjectId layer = tqtest::addLayer(db(), L"Закрытый");
    const ZcDbObjectId line = addLine(10);
    {
        Source source(sourceId, ZcDb::kForWrite);
        source->updateReferences();
        // The section gets the layer through its constructor while the layer is still unlocked.
        // Locking comes last, so that adding and updating the section are not what the lock stops.
        auto* section = new TqDbCrossSection(source.object(), line, layer);
        source.close();
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), section);
        ZcDbObjectPointer<TqDbCrossSection>(id, ZcDb::kForWrite)->updateReferences();
    }
    {
        ZcDbObjectPointer<ZcDbLayerTableRecord> record(layer, ZcDb::kForWrite);
        record->setIsLocked(true);
    }
    // The source was never put on the locked layer. The refusal therefore comes from its section,
    // and the status of the source's own erase reports it.
    Source source(sourceId, ZcDb::kForWrite);
    EXPECT_EQ(static_cast<int>(source->erase(true)), 87);
}

TEST_F(Sources, FilingAcrossVersions) {
    TqDbCrossSectionSource source;
    source.setName(L"Проект");
    source.setSourceType(2);
    source.setBlackSourceName(L"Земля");
    source.setSectionShowTooltip(true);
    // Mode and elevation are set in one call but read back through two getters. The values filed
    // here differ from the constructor's, for instance precision 3 against 2 and grade 0.25
    // against 0.1, so a field lost in filing would show.
    source.setOutBorderMode(3, -2.5);
    source.setRoundElevation(true, 3);
    ZcArray<CString> codes;
    codes.append(L"Верх");
    codes.append(L"Низ");
    source.setLinkCodeArray(codes);
    source.setCleanupGradeValue(0.25);

    ZcDbDwgFiler stream;
    ASSERT_EQ(source.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    TqDbCrossSectionSource back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.name(), CString(L"Проект"));
    EXPECT_EQ(back.sourceType(), 2);
    EXPECT_EQ(back.blackSourceName(), CString(L"Земля"));
    EXPECT_TRUE(back.sectionShowTooltip());
    EXPECT_EQ(back.outBorderMode(), 3);
    EXPECT_EQ(back.outBorderElevation(), -2.5);
    EXPECT_EQ(back.precitionElevation(), 3);
    ZcArray<CString> read;
    back.getLinkCodeArray(read);
    ASSERT_EQ(read.length(), 2);
    EXPECT_EQ(read[1], CString(L"Низ"));
    EXPECT_EQ(back.cleanupGradeValue(), 0.25);

    // Version 2, written by hand: fields 1 to 22.
    ZcDbDwgFiler v2;
    // The base part comes from a temporary source, then the version and its fields. The filer
    // holds a plain sequence, so each write must match the reader in type and position; one
    // missing or misplaced field would shift all that follow.
    TqDbCrossSectionSource().TqDbStyleEntity::dwgOutFields(&v2);
    v2.writeUInt32(2);
    v2.writeHardPointerId(ZcDbHardPointerId(ZcDbObjectId()));
    v2.writeInt32(7);
    v2.writeString(L"Старый");
    v2.writeInt32(1);
    v2.writeBool(true);
    v2.writeString(L"Рельеф");
    v2.writeBool(false);
    v2.writeBool(false);
    v2.writeBool(true);
    v2.writeInt8(1);
    v2.writeDouble(4.0);
    v2.writeBool(false);
    v2.writeInt8(2);
    v2.writeInt32(0);
    v2.writeInt32(0);
    v2.writeHardPointerId(ZcDbHardPointerId(ZcDbObjectId()));
    v2.writeHardPointerId(ZcDbHardPointerId(ZcDbObjectId()));
    v2.writeString(L"Слой");
    v2.writeBool(true);
    v2.writeBool(false);
    v2.writeDouble(0.3);
    v2.writeDouble(0.7);
    v2.rewind();
    TqDbCrossSectionSource older;
    // The name is set before reading because version 2 does not store it. Reading must leave such
    // a field as it was, neither clearing it nor taking it from the wrong place in the stream.
    older.setBlackSourceName(L"свой");
    ASSERT_EQ(older.dwgInFields(&v2), Zcad::eOk);
    EXPECT_EQ(older.name(), CString(L"Старый"));
    EXPECT_EQ(older.sourceNumber(), 7);
    // The constructor sets this flag to true, so false can only have come from the stream. The
    // offset value 0.7 is the last field written, so reading it correctly shows that the reader
    // kept in step to the end.
    EXPECT_FALSE(older.isAddThisAlignPoint());
    EXPECT_EQ(older.sectionLayer(), CString(L"Слой"));
    EXPECT_TRUE(older.isCleanupByGrade());
    EXPECT_EQ(older.cleanupOffsetValue(), 0.7);
    EXPECT_EQ(older.blackSourceName(), CString(L"свой")) << "version 2 has no black source";
    EXPECT_FALSE(older.sectionShowTooltip());

    ZcDbDwgFiler newer;
    TqDbCrossSectionSource().TqDbStyleEntity::dwgOutFields(&newer);
    // The version number alone is enough: the reader must refuse it before it looks for any
    // fields. The status 301 is the same one that the label set gives for a version it does not
    // know.
    newer.writeUInt32(5);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(TqDbCrossSectionSource().dwgInFields(&newer)), 301);
}

}  // namespace
