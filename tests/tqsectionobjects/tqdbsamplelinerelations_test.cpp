// A sample line's cross sections and views: found by name without regard to
// case, names made unique among them, their bounds for views, and erasing
// carried over to them.
#include <gtest/gtest.h>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx/zrxabort.h"

namespace {

using LineRelations = sctest::AlignmentSections;
using Line = ZcDbObjectPointer<TqDbSampleLine>;

ZcDbObjectId namedSection(ZcDbDatabase* db, const ZcDbObjectId& lineId, const wchar_t* name,
                          std::initializer_list<std::pair<double, double>> points = {}) {
    auto* section = new TqDbCrossSection();
    section->setSampleLineId(lineId);
    section->setName(name);
    for (const auto& [offset, elevation] : points) section->pointAppend(offset, elevation);
    const ZcDbObjectId id = tqtest::addToModelSpace(db, section);
    ZcDbObjectPointer<TqDbCrossSection>(id, ZcDb::kForWrite)->updateReferences();
    return id;
}

TEST_F(LineRelations, NamesAreFoundAndMadeUniqueWithoutRegardToCase) {
    const ZcDbObjectId lineId = addLine(30);
    const ZcDbObjectId empty = namedSection(db(), lineId, L"");
    const ZcDbObjectId ground = namedSection(db(), lineId, L"n");
    namedSection(db(), lineId, L"N (1)");
    auto* view = new TqDbSectionView();
    view->setName(L"");
    const ZcDbObjectId viewId = tqtest::addToModelSpace(db(), view);
    Line(lineId, ZcDb::kForWrite)->viewAppend(viewId);

    Line line(lineId, ZcDb::kForRead);
    EXPECT_TRUE(line->sectionAtName(L"").isNull()) << "an empty name finds nothing";
    EXPECT_FALSE(line->sectionIsNameExist(L""));
    EXPECT_EQ(line->sectionAtName(L"N"), ground);
    EXPECT_EQ(line->sectionNextName(L"N"), CString(L"N (2)"));
    EXPECT_EQ(line->sectionNextName(L"Проект"), CString(L"Проект"));
    EXPECT_TRUE(line->viewIsNameExist(L"")) << "views compare an empty name like any other";
    EXPECT_EQ(line->viewNextName(L"Окно"), CString(L"Окно"));
    ZcDbObjectIdArray ids{ZcDbObjectId()};
    EXPECT_TRUE(line->getChildObjects(4, ids));
    EXPECT_EQ(ids.length(), 3);
    EXPECT_EQ(ids[0], empty);
    EXPECT_TRUE(line->getChildObjects(5, ids));
    EXPECT_EQ(ids.length(), 1);
    EXPECT_FALSE(line->getChildObjects(9, ids));
}

TEST_F(LineRelations, BoundsComeFromTheSectionsOrStayTheDefaults) {
    const ZcDbObjectId lineId = addLine(40);
    double left = 0, right = 0, low = 0, high = 0;
    {
        Line line(lineId, ZcDb::kForRead);
        EXPECT_FALSE(line->getSectionBoundaries(left, right, low, high));
        EXPECT_EQ(left, line->leftOffset());
        EXPECT_EQ(right, line->rightOffset());
        EXPECT_EQ(low, 0.0);
        EXPECT_EQ(high, 20.0);
        EXPECT_FALSE(line->getSectionBoundariesView(left, right, low, high));
        EXPECT_EQ(low, -5.0);
        EXPECT_EQ(high, 30.0);
    }
    namedSection(db(), lineId, L"Земля", {{-10, 12.3}, {10, 17}});
    namedSection(db(), lineId, L"Проект", {{-4, 13}, {4, 14}});
    Line line(lineId, ZcDb::kForRead);
    ASSERT_TRUE(line->getSectionBoundaries(left, right, low, high));
    EXPECT_EQ(low, 12.3);
    EXPECT_EQ(high, 17.0);
    ASSERT_TRUE(line->getSectionBoundariesView(left, right, low, high));
    EXPECT_EQ(low, 5.0);
    EXPECT_EQ(high, 25.0);
}

TEST_F(LineRelations, ErasingTakesTheSectionsAndUnerasingBringsTheLineBack) {
    const ZcDbObjectId lineId = addLine(50);
    const ZcDbObjectId section = namedSection(db(), lineId, L"Земля", {{0, 1}});
    auto listed = [&] {
        ZcDbObjectPointer<TqDbSections> container(sectionsId, ZcDb::kForRead);
        for (int i = 0; i < container->lineCount(); ++i)
            if (container->lineAt(i) == lineId) return true;
        return false;
    };
    ASSERT_TRUE(listed());
    ASSERT_EQ(Line(lineId, ZcDb::kForWrite)->erase(true), Zcad::eOk);
    EXPECT_FALSE(listed());
    EXPECT_TRUE(ZcDbObjectPointer<TqDbCrossSection>(section, ZcDb::kForRead, true)->isErased());
    ASSERT_EQ(Line(lineId, ZcDb::kForWrite, true)->erase(false), Zcad::eOk);
    EXPECT_TRUE(listed());
    ZcDbObjectPointer<TqDbCrossSection> back(section, ZcDb::kForRead);
    ASSERT_EQ(back.openStatus(), Zcad::eOk);
    back.close();
    // Still listed by its line: erased by the line, it stayed in the list.
    EXPECT_EQ(Line(lineId, ZcDb::kForRead)->sectionCount(), 1);
}

TEST_F(LineRelations, AChildOnALockedLayerRefusesTheErase) {
    const ZcDbObjectId lineId = addLine(60);
    const ZcDbObjectId section = namedSection(db(), lineId, L"Земля", {{0, 1}});
    const ZcDbObjectId layer = tqtest::addLayer(db(), L"Закрыто");
    ZcDbObjectPointer<TqDbCrossSection>(section, ZcDb::kForWrite)->setLayer(layer);
    ZcDbObjectPointer<ZcDbLayerTableRecord>(layer, ZcDb::kForWrite)->setIsLocked(true);
    Line line(lineId, ZcDb::kForWrite);
    EXPECT_TRUE(line->isChildObjectsOnLockedLayer());
    EXPECT_EQ(static_cast<int>(line->erase(true)), 87);
    EXPECT_FALSE(line->isErased());
}

TEST_F(LineRelations, NameListsSortAndLeaveDynamicSectionsOutWhenAsked) {
    const ZcDbObjectId lineId = addLine(70);
    namedSection(db(), lineId, L"проект");
    const ZcDbObjectId ground = namedSection(db(), lineId, L"Земля");
    namedSection(db(), lineId, L"Ось");
    ZcDbObjectPointer<TqDbCrossSection>(ground, ZcDb::kForWrite)->setIsDinamicMode(false);
    Line line(lineId, ZcDb::kForRead);
    ZcArray<CString> names;
    line->sectionGetNameArray(names, false, true);
    ASSERT_EQ(names.length(), 3);
    EXPECT_EQ(names[0], CString(L"Земля"));
    EXPECT_EQ(names[1], CString(L"Ось"));
    EXPECT_EQ(names[2], CString(L"проект"));
    line->sectionGetNameArray(names, true, false);
    ASSERT_EQ(names.length(), 1);
    EXPECT_EQ(names[0], CString(L"Земля"));
    EXPECT_TRUE(line->sectionAtSource(ZcDbObjectId::kNull).isNull());
}

TEST_F(LineRelations, AMissingDesignSectionIsNotRegenerated) {
    const ZcDbObjectId lineId = addLine(80);
    zrx::clearAbortLog();
    Line(lineId, ZcDb::kForRead)->updateRedSection();
    const ZcDbObjectId gone = addChild(L"Проектное сечение");
    {
        Line line(lineId, ZcDb::kForWrite);
        line->setRedSectionId(gone);
    }
    ZcDbObjectPointer<sctest::TestChild>(gone, ZcDb::kForWrite)->erase(true);
    Line(lineId, ZcDb::kForRead)->updateRedSection();
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(LineRelations, LeavingTheProjectTakesTheSectionsWhenAsked) {
    const ZcDbObjectId lineId = addLine(90);
    const ZcDbObjectId section = namedSection(db(), lineId, L"Земля", {{0, 1}});
    Line(lineId, ZcDb::kForWrite)->setErasedFromProject(true, false);
    EXPECT_FALSE(
        ZcDbObjectPointer<TqDbCrossSection>(section, ZcDb::kForRead)->isErasedFromProject());
    Line(lineId, ZcDb::kForWrite)->setErasedFromProject(true, true);
    EXPECT_TRUE(Line(lineId, ZcDb::kForRead)->isErasedFromProject());
    EXPECT_TRUE(
        ZcDbObjectPointer<TqDbCrossSection>(section, ZcDb::kForRead)->isErasedFromProject());
}

}  // namespace
