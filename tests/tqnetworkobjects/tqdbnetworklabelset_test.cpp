// The network's label set and the network style: lists, owner checks,
// copies and filing.
#include <gtest/gtest.h>

#include <memory>

#include "tqnetworkobjects/tqdbnetworklabelset.h"
#include "tqnetworkobjects/tqdbnetworkstyle.h"
#include "tqnetworkobjects/tqntfunctions.h"
#include "tqnttesting.h"
#include "tqstyles/tqstvaluearea.h"
#include "tqstyles/tqstvalueelevation.h"
#include "tqstyles/tqstvaluegrade.h"
#include "zrx/db/zdbtextstyletable.h"
#include "zrx/rx.h"

namespace {

using NetworkLabels = nttest::NetworkDrawing;

// Ids 0, 1 and 2 give three different, non-null ids, and any other number gives the text style
// table's. The label set tests below compare ids only and never open what they name, so ids of
// tables serve as well as ids of real labels.
ZcDbObjectId labelIdOf(ZcDbDatabase* db, int which) {
    // Ids of objects that exist in every drawing; the set keeps plain ids.
    return which == 0   ? db->blockTableId()
           : which == 1 ? db->layerTableId()
                        : db->textStyleTableId();
}

// Removal goes by value and takes one entry at a time: a, b, a without its first a is b, a. The
// order of the rest is kept, and duplicates stay until each is removed in turn.
TEST_F(NetworkLabels, TheListsKeepDuplicatesAndRemoveTheFirst) {
    TqDbNetworkLabelSet set;
    const ZcDbObjectId a = labelIdOf(db(), 0), b = labelIdOf(db(), 1);
    set.labelAppend(a);
    set.labelAppend(b);
    set.labelAppend(a);
    ASSERT_EQ(set.labelCount(), 3);
    set.labelRemove(a);
    ASSERT_EQ(set.labelCount(), 2);
    EXPECT_EQ(set.labelAt(0), b);
    EXPECT_EQ(set.labelAt(1), a);
    // An id that is not in the list leaves the list unchanged.
    set.labelRemove(labelIdOf(db(), 2));
    // With two labels left the valid indexes are 0 and 1. Here -1 lies below them and 2 is the
    // count itself, one past the end; both are ignored.
    for (int index : {-1, 2}) set.labelRemoveAt(index);
    EXPECT_EQ(set.labelCount(), 2);
    set.referenceAppend(b);
    set.referenceRemoveAt(-1);
    EXPECT_EQ(set.getReferencesArray().length(), 1);
    // Clearing the labels must not touch the references, which are a separate list. After it even
    // index 0 is out of range and is ignored.
    set.labelRemoveAll();
    set.labelRemoveAt(0);
    EXPECT_EQ(set.labelCount(), 0);
    EXPECT_EQ(set.referenceCount(), 1);
}

// The owner belongs to the place a set lives in, not to its contents. A copy-constructed set
// answers itself as owner, and assigning to a network's set brings the ids over while the set
// still answers its own network.
TEST_F(NetworkLabels, ACopyHasNoOwnerAndAssignmentKeepsTheTargetsOwner) {
    TqDbNet net;
    net.labelSet().labelAppend(labelIdOf(db(), 0));
    TqDbNetworkLabelSet copy(net.labelSet());
    EXPECT_EQ(copy.ownerDbObject(), &copy);
    EXPECT_EQ(copy.labelCount(), 1);
    TqDbNet other;
    other.labelSet() = copy;
    EXPECT_EQ(other.labelSet().ownerDbObject(), &other);
    EXPECT_EQ(other.labelSet().labelCount(), 1);
    // Self-assignment: a set that emptied its list before reading from the source would end here
    // with no labels.
    other.labelSet() = other.labelSet();
    EXPECT_EQ(other.labelSet().labelCount(), 1);
}

// The set's part of the stream is the base class's fields, then a version number, then the two
// lists. Version 1 is what is written now; version 0 is read without lists, and anything newer is
// refused with eMakeMeProxy.
TEST_F(NetworkLabels, VersionOneReplacesBothListsVersionZeroKeepsThemNewerIsRefused) {
    TqDbNetworkLabelSet set;
    set.labelAppend(labelIdOf(db(), 0));
    set.referenceAppend(labelIdOf(db(), 1));
    set.referenceAppend(labelIdOf(db(), 2));
    ZcDbDwgFiler stream;
    ASSERT_EQ(set.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    TqDbNetworkLabelSet back;
    // This label shows that reading replaces the list. If it were appended to, the set would hold
    // two labels and differ from the one written.
    back.labelAppend(labelIdOf(db(), 2));
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.getLabelsArray(), set.getLabelsArray());
    EXPECT_EQ(back.getReferencesArray(), set.getReferencesArray());

    for (std::uint32_t version : {0u, 2u}) {
        ZcDbDwgFiler other;
        // The qualified call writes the base class's part alone, so the version number after it
        // can be chosen by hand.
        set.TqDbLabelSet::dwgOutFields(&other);
        other.writeUInt32(version);
        // Taken as list counts, these two zeros would empty both lists. The counts of 1 and 2
        // checked below show that neither version applies them.
        other.writeInt32(0);
        other.writeInt32(0);
        other.rewind();
        TqDbNetworkLabelSet kept(set);
        EXPECT_EQ(kept.dwgInFields(&other), version == 0 ? Zcad::eOk : Zcad::eMakeMeProxy)
            << version;
        EXPECT_EQ(kept.labelCount(), 1) << version;
        EXPECT_EQ(kept.referenceCount(), 2) << version;
    }
}

// A list is filed as its count followed by its ids. This stream ends right after a count of a
// million, so the read must fail, and the label held before must still be there: a list may
// replace the old one only once it has been read.
TEST_F(NetworkLabels, ADamagedListLeavesTheSetAsItWas) {
    TqDbNetworkLabelSet set;
    set.labelAppend(labelIdOf(db(), 0));
    ZcDbDwgFiler stream;
    set.TqDbLabelSet::dwgOutFields(&stream);
    stream.writeUInt32(1);
    stream.writeInt32(1000000);  // labels the stream does not hold
    stream.rewind();
    EXPECT_NE(set.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(set.labelCount(), 1);
}

TEST_F(NetworkLabels, TheLabelSetAndStyleRegisterWithTheirTexts) {
    // The texts are compared character by character, tabs and spaces included. The rows are not
    // uniform: the number of spaces and the wording differ from class to class, so evening them
    // out would make the test fail.
    const struct {
        const wchar_t* name;
        const wchar_t* parent;
        const wchar_t* dxf;
        const wchar_t* app;
    } rows[] = {
        {L"TqDbNetworkStyle", L"TqDbObjectStyle", L"TQDBNETWORKSTYLE",
         L"\"TqNetworkObjects\t\t\t\t\t\t |Product Desc:     Стиль сети\t\t\t\t\t\t |Company:    "
         L"      ТАРВИНА\t\t\t\t\t\t |WEB Address:      www.tarvina.ru\""},
        {L"TqDbNetworkLabel", L"TqDbLabel", L"TQDBNETWORKLABEL",
         L"\"TqNetworkObjects\t\t\t\t\t\t|Product Desc:     Класс подписи "
         L"сети\t\t\t\t\t\t|Company:  "
         L"        Velmora\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""},
        {L"TqDbNetworkLabelSet", L"TqDbLabelSet", L"TQDBNETWORKLABELSET",
         L"\"TqNetworkObjects\t\t\t\t\t\t|Product Desc:     Набор подписей "
         L"сети\t\t\t\t\t\t|Company: "
         L"         ТАРВИНА\t\t\t\t\t\t|WEB Address:      www.tarvina.ru\""}};
    for (const auto& row : rows) {
        const ZcRxClass* cls = zcrxFindZcRxClass(row.name);
        // ASSERT rather than EXPECT, as the following lines call through the pointer.
        ASSERT_NE(cls, nullptr) << row.name;
        EXPECT_STREQ(cls->parentName(), row.parent);
        EXPECT_EQ(cls->proxyFlags(), 0);
        EXPECT_STREQ(cls->dxfName(), row.dxf);
        EXPECT_EQ(std::wstring(cls->appName()), std::wstring(row.app)) << row.name;
    }
}

// A new style takes its text style and its two formats from its surroundings, while the heights
// and offsets are fixed numbers. The first half checks this with a drawing open, the end with
// none.
TEST_F(NetworkLabels, ADefaultStyleHasTwoHiddenComponentsAndTheModulesFormats) {
    TqDbNetworkStyle style;
    ASSERT_EQ(style.displayStyle2dCount(), 2);
    EXPECT_EQ(style.displayStyle3dCount(), 0);
    EXPECT_EQ(style.displayProjectElevationLabel(nullptr)->name(),
              CString(L"Проектирование - Отметка вершины"));
    EXPECT_EQ(style.displayProjectGradeLabel(nullptr)->name(),
              CString(L"Проектирование - Уклон участка"));
    EXPECT_FALSE(style.displayStyle2dAt(0)->visible());
    EXPECT_FALSE(style.displayStyle2dAt(1)->visible());
    EXPECT_EQ(style.projectElevationTextHeight(), 2.5);
    EXPECT_EQ(style.projectGradeTextOffset(), 0.5);
    ZcDbObjectId standard;
    ZcDbTextStyleTable* table = nullptr;
    // The table is opened only to look up the id and is closed at once; the id remains usable
    // after that.
    ASSERT_EQ(db()->getTextStyleTable(table, ZcDb::kForRead), Zcad::eOk);
    table->getAt(L"Standard", standard);
    table->close();
    EXPECT_EQ(style.projectElevationTextStyle(), standard);
    EXPECT_EQ(style.projectGradeTextStyle(), standard);
    EXPECT_EQ(style.projectElevationTextFormat(), TqStValueElevation().formatString());
    // The grade label takes the area value's format, not the grade's.
    EXPECT_EQ(style.projectGradeTextFormat(), TqStValueArea().formatString());
    // Guards the check above: if the area and grade formats were equal, it could not tell which of
    // them the style took.
    EXPECT_NE(style.projectGradeTextFormat(), TqStValueGrade().formatString());

    // With no document open a new style still gets its numbers, such as the height of 2.5, but
    // both formats stay empty. This has to come last, since the checks above need the open
    // drawing.
    zcDocManager->closeAll();
    TqDbNetworkStyle orphan;
    EXPECT_TRUE(orphan.projectElevationTextFormat().IsEmpty());
    EXPECT_TRUE(orphan.projectGradeTextFormat().IsEmpty());
    EXPECT_EQ(orphan.projectElevationTextHeight(), 2.5);
}

// The formats are taken from the module's own settings values at the moment a style is made, not
// from freshly built formatters. The previous test cannot show the difference, because there the
// two agree.
TEST_F(NetworkLabels, ANewStyleTakesTheFormatsTheModulesFormattersHaveNow) {
    auto* elevation = dynamic_cast<TqStValueDouble*>(tqntSettingsValue(5));
    auto* area = dynamic_cast<TqStValueDouble*>(tqntSettingsValue(8));
    ASSERT_NE(elevation, nullptr);
    ASSERT_NE(area, nullptr);
    // A caller asks for four decimals of both; what it set is undone after.
    struct Restore {
        TqStValueDouble* value;
        TqSt::PrecisionType precision;
        // Runs when the test leaves its scope, also when a later ASSERT returns early. The
        // settings values outlive the test, so a precision left changed would reach other tests.
        // Both guards are built before setPrecision is called and so hold the former values.
        ~Restore() { value->setPrecision(precision); }
    } keepElevation{elevation, elevation->precision()}, keepArea{area, area->precision()};
    elevation->setPrecision(TqSt::kPrecision4);
    area->setPrecision(TqSt::kPrecision4);
    // If four decimals gave the default format anyway, the comparisons at the end would pass
    // without proving anything.
    ASSERT_NE(elevation->formatString(), TqStValueElevation().formatString());
    ASSERT_NE(area->formatString(), TqStValueArea().formatString());
    TqDbNetworkStyle style;
    EXPECT_EQ(style.projectElevationTextFormat(), elevation->formatString());
    EXPECT_EQ(style.projectGradeTextFormat(), area->formatString());
}

// The same three changed values are followed through clone, copyFrom and the stream, each of which
// must carry over the settings of the style.
TEST_F(NetworkLabels, TheStyleCopiesClonesAndFiles) {
    TqDbNetworkStyle style;
    style.setProjectElevationTextHeight(3.5);
    style.setProjectGradeTextFormat(L"{x}");
    style.displayStyle2dAt(1)->setVisible(true);

    // The clone belongs to the caller; the cast pointer only looks into the object that the
    // unique_ptr deletes.
    std::unique_ptr<ZcRxObject> made(style.clone());
    auto* copy = TqDbNetworkStyle::cast(made.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->projectElevationTextHeight(), 3.5);
    EXPECT_TRUE(copy->displayStyle2dAt(1)->visible());
    // The components are copied too, not shared: a different address means that hiding one in the
    // copy leaves the original visible.
    EXPECT_NE(copy->displayStyle2dAt(1), style.displayStyle2dAt(1));

    TqDbNetworkStyle target;
    EXPECT_EQ(target.copyFrom(&style), Zcad::eOk);
    EXPECT_EQ(target.projectGradeTextFormat(), CString(L"{x}"));
    TqDbNetworkLabelSet notAStyle;
    // A height that no other style here has, so that a refused copyFrom which had already changed
    // something would show. A source of another class and a null source get the same error.
    target.setProjectElevationTextHeight(9.0);
    EXPECT_EQ(target.copyFrom(&notAStyle), Zcad::eWrongObjectType);
    EXPECT_EQ(target.copyFrom(nullptr), Zcad::eWrongObjectType);
    EXPECT_EQ(target.projectElevationTextHeight(), 9.0);
    const TqDbNetworkStyle& alias = target;
    // Self-assignment through a reference: the components must not be released before they are
    // copied.
    target = alias;
    EXPECT_EQ(target.displayStyle2dCount(), 2);

    ZcDbDwgFiler stream;
    ASSERT_EQ(style.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    TqDbNetworkStyle back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.projectElevationTextHeight(), 3.5);
    EXPECT_EQ(back.projectGradeTextFormat(), CString(L"{x}"));
    EXPECT_EQ(back.projectGradeTextStyle(), style.projectGradeTextStyle());

    // The stream ends right after the version number. Version 0 succeeds because nothing further
    // is read for it, and version 2 is refused; in both cases the height of 7.0 set beforehand
    // stays.
    for (std::uint32_t version : {0u, 2u}) {
        ZcDbDwgFiler other;
        style.TqDbObjectStyle::dwgOutFields(&other);
        other.writeUInt32(version);
        other.rewind();
        TqDbNetworkStyle kept;
        kept.setProjectGradeTextHeight(7.0);
        EXPECT_EQ(kept.dwgInFields(&other), version == 0 ? Zcad::eOk : Zcad::eMakeMeProxy);
        EXPECT_EQ(kept.projectGradeTextHeight(), 7.0) << version;
    }
}

}  // namespace
