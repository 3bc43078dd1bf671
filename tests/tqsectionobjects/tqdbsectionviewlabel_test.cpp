// Labels of a section view: the two kinds and their points, what they show
// while they are drawn in the view (values, locations, direction), their
// filing, and their erase and unerase with the view's label set.
#include "tqsectionobjects/tqdbsectionviewlabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "headless/png.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbcrosssectionlabelset.h"
#include "tqsectionobjects/tqdbsectionstylesection.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewstyle.h"
#include "tqsectionobjects/tqrscrosssectiongenerator.h"
#include "tqsectionobjects/tqrssectionviewlabelset.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db.h"
#include "zrx/db/zdbdatabasereactor.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "support/recordtesting.h"

namespace {

using P2 = ZcGePoint2d;
using Label = TqDbSectionViewLabel;
using View = ZcDbObjectPointer<TqDbSectionView>;
using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;

// The drawing hooks opened up, to ask the features as a drawing pass does.
struct Probe : Label {
    using Label::connectToLabelStyle;
    using Label::endLabelDraw;
    using Label::initLabelDraw;
    using Label::Label;
};

// A label style of the kind filed under its node of the style tree, whose
// texts show the fields at the locations.
struct StyleText {
    // The text's template; a part such as <[Отметка Сечения 1]> names the feature value to be put
    // in its place.
    const wchar_t* contents;
    // The number of the feature location the text is anchored to, 60 or 63 in this fixture.
    unsigned location;
};

// A sample line at 100 with a ground ("Земля", -20..20, peaked at 0) and a
// flat road ("Проект", -10..10 at 101.234), and its view: window -20..20 by
// 95..110 at (1000, 500), horizontal scale 1 and vertical scale 2.
struct ViewLabels : sctest::AlignmentSections {
    // Builds the drawing from the bottom up, since each object takes the id of the one before: the
    // sample line, the view on it, the two sections, then a label style for each kind.
    void SetUp() override {
        AlignmentSections::SetUp();
        // A fatal failure in the base only leaves the base's SetUp, so it has to be asked for
        // here; going on would build on a drawing that is not there.
        if (HasFatalFailure()) return;
        lineId = addLine(100);
        auto* view = new TqDbSectionView();
        view->setSampleLineId(lineId);
        view->setStyleId(tqtest::addObject(db(), new TqDbSectionViewStyle()));
        view->setPosition(ZcGePoint3d(1000, 500, 0));
        view->setScale(1.0, 2.0);
        // The window is given by hand below, so both dynamic flags are cleared first.
        view->setOffsetDynamic(false);
        view->setElevationDynamic(false);
        view->setOffsetElevation(-20, 20, 95, 110);
        viewId = tqtest::addToModelSpace(db(), view);
        // The link goes both ways: the view holds the line's id, and the line lists the view.
        ZcDbObjectPointer<TqDbSampleLine>(lineId, ZcDb::kForWrite)->viewAppend(viewId);
        // The ground falls 2 over 20 to either side of its peak, so at offset 5 it stands at 102 -
        // 5 * 0.1 = 101.5, the value the tests below expect.
        groundId = section(L"Земля", {P2(-20, 100), P2(0, 102), P2(20, 100)});
        roadId = section(L"Проект", {P2(-10, 101.234), P2(10, 101.234)});
        // The offset-elevation text hangs on location 60, the insertion point, and the grade text
        // on 63, the middle of the segment.
        oeStyle = labelStyle(Label::kTypeOffsetElevation, {{L"<[Отметка Сечения 1]>", 60}});
        gradeStyle = labelStyle(Label::kTypeGrade, {{L"<[Уклон между Точкой 1 и Точкой 2]>", 63}});
    }
    // Makes a section on the fixture's sample line from (offset, elevation) pairs and returns its
    // id. The name is what a label later finds it by.
    ZcDbObjectId section(const wchar_t* name, std::initializer_list<P2> points) {
        auto* made = new TqDbCrossSection();
        made->setName(name);
        made->setSampleLineId(lineId);
        made->setStyleId(tqtest::addObject(db(), new TqDbSectionStyleSection()));
        for (const P2& p : points) made->pointAppend(p);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), made);
        // The references are updated on the object reopened by its id, after it has joined the
        // drawing with all its points.
        ZcDbObjectPointer<TqDbCrossSection>(id, ZcDb::kForWrite)->updateReferences();
        return id;
    }
    // Makes a style with one text component per entry and files it under the tree node of the
    // kind. The place in the tree matters: a label's features are chosen by the node its style is
    // filed under.
    ZcDbObjectId labelStyle(int kind, std::initializer_list<StyleText> texts) {
        auto* style = new TqDbLabelStyle();
        // Scaling is turned off, so the layout does not depend on a drawing scale.
        style->layout().useScale() = false;
        int n = 0;
        for (const StyleText& t : texts) {
            auto* text = new TqRsLabelEntityText();
            // The names count up from 1 as "Текст 1", "Текст 2"; a test that overrides a
            // component's text finds it by this name.
            text->setName(CString(L"Текст ") + CString(std::to_wstring(++n).c_str()));
            // The layout takes the text before its anchor and contents are set; the pointer is
            // still used for that afterwards.
            EXPECT_TRUE(style->layout().append(text));
            text->setAnchorEntity(L"<ОБЪЕКТ>");
            text->anchorPoint() = t.location;
            text->contents() = CString(t.contents);
        }
        const ZcDbObjectId id = tqtest::addObject(db(), style);
        ZcDbObjectPointer<TqDbTreeNode> node(app()->styleManager()->styleRoot(kind, db()),
                                             ZcDb::kForWrite);
        // An expectation does not stop the function, so the status is tested again before the node
        // is used.
        EXPECT_EQ(node.openStatus(), Zcad::eOk);
        if (node.openStatus() == Zcad::eOk)
            node->setAt(CString(L"Стиль ") + CString(std::to_wstring(kind).c_str()), id, true);
        return id;
    }
    // A label appended to the drawing and listed by the view.
    ZcDbObjectId addLabel(Label* label) {
        // The label joins the drawing first, because the view's set lists labels by id.
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), label);
        // The temporary pointer closes the view at the end of the statement, so a test can open it
        // again at once.
        View(viewId, ZcDb::kForWrite)->labelSet().append(id);
        return id;
    }
    // The ids in the order the view lists them; the erase tests compare this order, not just the
    // contents.
    ZcDbObjectIdArray labelIds() {
        return View(viewId, ZcDb::kForRead)->labelSet().getLabelsArray();
    }
    // Opens the view for write, so a test must have let go of its own pointer to the view before
    // calling this.
    void setWindow(double left, double right, double datum, double maximum) {
        View(viewId, ZcDb::kForWrite)->setOffsetElevation(left, right, datum, maximum);
    }

    ZcDbObjectId lineId, viewId, groundId, roadId, oeStyle, gradeStyle;
};

// The answer of a feature while a probe is drawn.
struct Ask {
    // The hook's return value: 1 when the feature gave a value, 0 when it has none to give.
    int answered = 0;
    COleVariant value;
};

// Calls the static hook with no label in the arguments. The answer comes from the shared layout
// data that initLabelDraw fills and endLabelDraw clears, so a call outside that pair is answered
// with 0.
Ask ask(const wchar_t* name) {
    Ask a;
    a.answered = Label::layout_FeatureGetValue(name, a.value, nullptr);
    return a;
}

// Unpacks a numeric answer. On a wrong type it returns NaN, which equals nothing, so a comparison
// made with the result fails as well instead of passing on a stray value.
double number(const Ask& a) {
    EXPECT_EQ(a.answered, 1);
    EXPECT_EQ(a.value.vt, VT_R8);
    return a.value.vt == VT_R8 ? a.value.dblVal : std::nan("");
}

// Unpacks a string answer. A missing or wrongly typed one gives "?", which keeps it apart from an
// answered empty string.
std::wstring text(const Ask& a) {
    EXPECT_EQ(a.answered, 1);
    EXPECT_EQ(a.value.vt, VT_BSTR);
    return a.value.vt == VT_BSTR && a.value.bstrVal ? std::wstring(a.value.bstrVal) : L"?";
}

// Like ask, for the numbered locations: it returns 1 and sets the point when the location is known
// to the label being drawn, and otherwise 0.
int location(unsigned number, P2& point) {
    return Label::layout_FeatureGetLocation(number, point, nullptr);
}

// The drawing point of (offset, elevation) in the fixture's view.
P2 drawn(double offset, double elevation) {
    // Offsets count from the view's position and elevations from the datum 95, stretched by the
    // vertical scale of 2. So (5, 104) is drawn at (1005, 500 + 9 * 2) = (1005, 518).
    return P2(1000 + offset, 500 + (elevation - 95) * 2);
}

// Rounds as the label does for its differences, by the settings of the working database, so the
// tests hold whatever precision is set there.
double rounded(double elevation) {
    return tqstRoundSectionElevation(elevation, zcdbHostApplicationServices()->workingDatabase());
}

// ---- The two kinds

TEST_F(ViewLabels, EachConstructorMakesItsKindOfLabel) {
    // Just a label style to serve as the marker; it is filed under no node.
    const ZcDbObjectId marker = tqtest::addObject(db(), new TqDbLabelStyle());
    Label point(oeStyle, marker, P2(5, 101), viewId);
    EXPECT_EQ(point.type(), 81);
    EXPECT_EQ(point.placement().placementType(), TqSt::kPlacementOffsetElevation);
    EXPECT_EQ(point.placement().offset(), 5.0);
    EXPECT_EQ(point.placement().elevation(), 101.0);
    // A marker id was given to the constructor, and the marker is in use from the start.
    EXPECT_TRUE(point.useMarker());
    EXPECT_EQ(point.markerStyleId(), marker);
    EXPECT_EQ(point.labeledObject(), viewId);
    EXPECT_EQ(point.styleId(), oeStyle);
    EXPECT_TRUE(point.sectionName1().IsEmpty());
    EXPECT_EQ(point.labelTypeString(), CString(L"Подпись окна сечения - смещение-отметка"));

    Label grade(gradeStyle, P2(-4, 100), P2(6, 103), viewId);
    EXPECT_EQ(grade.type(), 82);
    EXPECT_EQ(grade.placement().placementType(), TqSt::kPlacementGradeOE);
    // A grade label is placed halfway along its segment.
    EXPECT_EQ(grade.placement().param(), 0.5);
    EXPECT_FALSE(grade.useMarker());
    EXPECT_EQ(grade.startOE(), P2(-4, 100));
    EXPECT_EQ(grade.endOE(), P2(6, 103));
    // The mean of the ends: offset (-4 + 6) / 2 = 1 and elevation (100 + 103) / 2 = 101.5.
    EXPECT_EQ(grade.middleOE(), P2(1, 101.5));
    // Swapping exchanges the two points whole, offset with elevation, and leaves the label's kind
    // as it was.
    grade.swap();
    EXPECT_EQ(grade.startOE(), P2(6, 103));
    EXPECT_EQ(grade.endOE(), P2(-4, 100));
    EXPECT_EQ(grade.labelTypeString(), CString(L"Подпись окна сечения - уклон"));
    EXPECT_EQ(grade.labeledObjectString(), CString(L"Окно сечения"));

    // A label made without arguments has kind 0. Its type string falls back to that of the base
    // class, while the string for the labeled object is still the view's.
    Label unfilled;
    EXPECT_EQ(unfilled.type(), 0);
    EXPECT_EQ(unfilled.labelTypeString(), TqDbLabel().labelTypeString());
    EXPECT_EQ(unfilled.labeledObjectString(), CString(L"Окно сечения"));

    CLSID id{};
    ASSERT_EQ(grade.subGetClassID(&id), Zcad::eOk);
    const CLSID expected{
        0xEE19DAD2, 0x15A6, 0x4EF1, {0x90, 0x47, 0x3E, 0x71, 0x63, 0x19, 0xBA, 0xA0}};
    // The sixteen bytes are compared as they lie in memory; a CLSID has no padding that could
    // differ.
    EXPECT_EQ(std::memcmp(&id, &expected, sizeof id), 0);
}

TEST_F(ViewLabels, ACopyKeepsTheKindTheNamesAndThePoints) {
    Label grade(gradeStyle, P2(-4, 100), P2(6, 103), viewId);
    // The two names differ in the case of their first letter, so a copy that changed the spelling
    // would show.
    grade.setSectionName1(L"Земля");
    grade.setSectionName2(L"проект");
    Label copy(grade);
    EXPECT_EQ(copy.type(), 82);
    EXPECT_EQ(copy.sectionName1(), CString(L"Земля"));
    EXPECT_EQ(copy.sectionName2(), CString(L"проект"));
    EXPECT_EQ(copy.endOE(), P2(6, 103));
    // Assignment is tried on a label of kind 0, so each value checked below must have come from
    // the source.
    Label assigned;
    assigned = grade;
    EXPECT_EQ(assigned.type(), 82);
    EXPECT_EQ(assigned.sectionName2(), CString(L"проект"));
    EXPECT_EQ(assigned.labeledObject(), viewId);
}

// ---- Filing

TEST_F(ViewLabels, FilingKeepsTheKindAndTheNamesAfterTheLabel) {
    Label written(oeStyle, ZcDbObjectId(), P2(3, 104), viewId);
    written.setSectionName1(L"Земля");
    written.setSectionName2(L"Проект");
    ZcDbDwgFiler filer;
    ASSERT_EQ(written.dwgOutFields(&filer), Zcad::eOk);
    // What follows the label's own fields: version 1, the type byte, the names.
    ZcDbDwgFiler base;
    // The qualified call runs the base class's filing alone. With the tail added by hand this
    // gives the whole expected record, which fixes the order and the width of each field.
    ASSERT_EQ(written.TqDbLabel::dwgOutFields(&base), Zcad::eOk);
    base.writeUInt32(1);
    base.writeUInt8(81);
    base.writeString(L"Земля");
    base.writeString(L"Проект");
    EXPECT_SAME_RECORD(filer.bytes(), base.bytes());

    // The same filer is read back from its start; without the rewind the reading would begin
    // behind the last written byte.
    filer.rewind();
    Label back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(back.type(), 81);
    EXPECT_EQ(back.sectionName1(), CString(L"Земля"));
    EXPECT_EQ(back.sectionName2(), CString(L"Проект"));
    EXPECT_EQ(back.placement().offset(), 3.0);
    EXPECT_EQ(back.labeledObject(), viewId);
}

TEST_F(ViewLabels, Version0KeepsTheDefaultsAndANewerVersionIsRefused) {
    Label written(oeStyle, ZcDbObjectId(), P2(3, 104), viewId);
    // Takes the versions on either side of the current 1. The base part is filed properly, so only
    // the version number can make the difference.
    for (std::uint32_t version : {0u, 2u}) {
        ZcDbDwgFiler filer;
        ASSERT_EQ(written.TqDbLabel::dwgOutFields(&filer), Zcad::eOk);
        filer.writeUInt32(version);
        // The kind and the names stand in the record for both versions, yet neither reading may
        // take them over: 82 must not turn up as the label's kind.
        filer.writeUInt8(82);
        filer.writeString(L"Земля");
        filer.writeString(L"");
        filer.rewind();
        Label back;
        const Zcad::ErrorStatus es = back.dwgInFields(&filer);
        if (version == 0) {
            EXPECT_EQ(es, Zcad::eOk);
        } else {
            // The status is compared by its number, as the code hands it out.
            EXPECT_EQ(static_cast<int>(es), 301);
        }
        // Holds for the refused version too: a reading that fails leaves the label at its defaults
        // and not half filled.
        EXPECT_EQ(back.type(), 0) << version;
        EXPECT_TRUE(back.sectionName1().IsEmpty()) << version;
    }
}

// ---- Feature data

TEST_F(ViewLabels, TheStyleOfEachKindGetsItsNineValuesAndItsLocations) {
    struct Kind {
        ZcDbObjectId style;
        // The captions and types in the order the style must list them; the loop below compares
        // them by index.
        std::vector<std::pair<std::wstring, TqSt::ValueType>> values;
        // For a location: its caption, its number, and whether it is the insertion location of the
        // style.
        std::vector<std::tuple<std::wstring, unsigned, bool>> locations;
    };
    const Kind kinds[] = {
        {oeStyle,
         {{L"Смещение точки вставки", TqSt::kValueDistance},
          {L"Отметка точки вставки", TqSt::kValueElevation},
          {L"Название Сечения 1", TqSt::kValueString},
          {L"Отметка Сечения 1", TqSt::kValueElevation},
          {L"Название Сечения 2", TqSt::kValueString},
          {L"Отметка Сечения 2", TqSt::kValueElevation},
          {L"Разность отметок Сечение 1 - Сечение 2", TqSt::kValueElevation},
          {L"Разность отметок Сечение 2 - Сечение 1", TqSt::kValueElevation},
          {L"Номер ИГЭ", TqSt::kValueString}},
         {{L"Точка вставки", 60, true}, {L"Сечение 1", 65, false}, {L"Сечение 2", 66, false}}},
        {gradeStyle,
         {{L"Смещение Точки 1", TqSt::kValueDistance},
          {L"Отметка Точки 1", TqSt::kValueElevation},
          {L"Смещение Точки 2", TqSt::kValueDistance},
          {L"Отметка Точки 2", TqSt::kValueElevation},
          {L"Уклон между Точкой 1 и Точкой 2", TqSt::kValueGrade},
          {L"Длина горизонтальной проекции", TqSt::kValueDistance},
          {L"Длина уклона", TqSt::kValueDistance},
          {L"Разность отметок Точка 1 - Точка 2", TqSt::kValueElevation},
          {L"Разность отметок Точка 2 - Точка 1", TqSt::kValueElevation}},
         {{L"Начальная точка", 62, false},
          {L"Середина отрезка", 63, false},
          {L"Конечная точка", 64, false},
          {L"Точка привязки", 67, true}}},
    };
    for (const Kind& kind : kinds) {
        // Open for read, as a drawing opens it: the features are no part of
        // the style that is kept.
        ZcDbObjectPointer<TqDbLabelStyle> style(kind.style, ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        // Whatever the label's own kind: the style's place decides.
        Probe label;
        // Fills the feature data of a style that is open for read only. The probe has kind 0, so
        // the kind of features can come only from the style.
        label.connectToLabelStyle(style.object());
        const TqStFeatureData& data = style->featureData();
        // Fatal on purpose: the loop indexes the expected values up to 8, and so do the calls on
        // the data.
        ASSERT_EQ(data.valueCount(), 9);
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(std::wstring(data.valueAt(i)->name().GetString()), kind.values[i].first);
            EXPECT_EQ(data.valueAt(i)->valueType(), kind.values[i].second) << i;
            EXPECT_EQ(data.valueUseInEditor(i), 1);
            EXPECT_EQ(data.valueIsExpression(i), 0);
        }
        ASSERT_EQ(data.locationCount(), static_cast<int>(kind.locations.size()));
        for (int i = 0; i < data.locationCount(); ++i) {
            EXPECT_EQ(std::wstring(data.locationCaption(i).GetString()),
                      std::get<0>(kind.locations[i]));
            EXPECT_EQ(data.locationNumber(i), std::get<1>(kind.locations[i]));
            // One location of each kind carries the flag: 60 for the offset-elevation label and
            // 67, not one of the segment's points, for the grade label.
            if (std::get<2>(kind.locations[i])) {
                EXPECT_EQ(data.locationIsertion(), std::get<1>(kind.locations[i]));
            }
        }
        EXPECT_NE(data.expressionStorage(), nullptr);
        // The style calls back the same static function that ask calls, so the values tested
        // through ask are those a drawn text gets.
        EXPECT_EQ(data.featureGetValueFunc(), &Label::layout_FeatureGetValue);
    }
    // A style of the drawing outside the view labels' nodes keeps its features.
    auto* own = new TqDbLabelStyle();
    // One value of its own, so that a style whose features were replaced by the nine would be told
    // apart by the count.
    own->featureData().valueAppend(tqstDefaultValue(TqSt::kValueDouble, L"Своё"), 1, 0, 0);
    ZcDbObjectPointer<TqDbLabelStyle> loose(tqtest::addObject(db(), own), ZcDb::kForRead);
    // The label itself has a kind and a filed style, but neither counts here: the loose style
    // handed in is the one that must stay untouched.
    Probe label(oeStyle, ZcDbObjectId(), P2(0, 100), viewId);
    label.connectToLabelStyle(loose.object());
    EXPECT_EQ(loose->featureData().valueCount(), 1);
}

// ---- Values of an offset-elevation label

TEST_F(ViewLabels, AnOffsetElevationLabelShowsBothSectionsAtItsOffset) {
    // The probe stays on the stack and is in no drawing; the view passed to initLabelDraw is
    // enough for its values.
    Probe label(oeStyle, ZcDbObjectId(), P2(5, 104), viewId);
    // Written in small letters while the section is "Земля". The section is still found, and the
    // name is shown as the label spells it.
    label.setSectionName1(L"земля");
    label.setSectionName2(L"Проект");
    View view(viewId, ZcDb::kForRead);
    // From here until endLabelDraw the shared layout data points to this label and this view, and
    // the static hooks answer for them.
    label.initLabelDraw(nullptr, view.object());
    EXPECT_EQ(number(ask(L"Смещение точки вставки")), 5.0);
    EXPECT_EQ(number(ask(L"Отметка точки вставки")), 104.0);
    EXPECT_EQ(text(ask(L"Название Сечения 1")), L"земля");
    EXPECT_EQ(text(ask(L"Название Сечения 2")), L"Проект");
    const double e1 = number(ask(L"Отметка Сечения 1"));
    const double e2 = number(ask(L"Отметка Сечения 2"));
    // On the falling side of the ground: 102 - 5 * 2 / 20 = 101.5, interpolated between the points
    // at 0 and 20.
    EXPECT_NEAR(e1, 101.5, 1e-12);
    EXPECT_NEAR(e2, 101.234, 1e-12);
    // Each elevation is rounded before the subtraction, so the difference agrees with the two
    // rounded elevations. Rounding the difference afterwards could give another last digit, hence
    // the exact comparison.
    EXPECT_EQ(number(ask(L"Разность отметок Сечение 1 - Сечение 2")), rounded(e1) - rounded(e2));
    EXPECT_EQ(number(ask(L"Разность отметок Сечение 2 - Сечение 1")), rounded(e2) - rounded(e1));
    // Without a geology module's callback the element has no name.
    EXPECT_EQ(text(ask(L"Номер ИГЭ")), L"");
    // The names are the kind's own, letter case included.
    EXPECT_EQ(ask(L"отметка сечения 1").answered, 0);
    // The grade belongs to the other kind of label, so this one does not know it.
    EXPECT_EQ(ask(L"Уклон между Точкой 1 и Точкой 2").answered, 0);

    // Starts from a point that no location here can give, so a hook that returned 1 without
    // setting it would be noticed.
    P2 at(-7, -7);
    ASSERT_EQ(location(60, at), 1);
    EXPECT_TRUE(at.isEqualTo(drawn(5, 104)));
    ASSERT_EQ(location(65, at), 1);
    EXPECT_TRUE(at.isEqualTo(drawn(5, e1)));
    ASSERT_EQ(location(66, at), 1);
    EXPECT_TRUE(at.isEqualTo(drawn(5, e2)));
    EXPECT_EQ(location(99, at), 0);
    ZcGeVector2d direction;
    // A label at a single point reads along the X axis; only the grade label takes its direction
    // from its segment.
    ASSERT_EQ(Label::layout_FeatureGetDirection(direction), 1);
    EXPECT_TRUE(direction.isEqualTo(ZcGeVector2d::kXAxis));
    // The marker sits on the label's point: 1000 + 5 and 500 + (104 - 95) * 2 = 518, the same as
    // location 60.
    const ZcGePoint3d marker = label.markerPosition();
    EXPECT_TRUE(marker.isEqualTo(ZcGePoint3d(1005, 518, 0)));
    // Clears the shared layout data. The pointers in it would otherwise outlive the label and the
    // view, and the hooks would go on answering for them.
    label.endLabelDraw(nullptr, view.object());
    EXPECT_EQ(Label::layoutData().view, nullptr);
    EXPECT_EQ(Label::layoutData().label, nullptr);
    EXPECT_EQ(ask(L"Отметка точки вставки").answered, 0);
    EXPECT_EQ(location(60, at), 0);
    EXPECT_EQ(Label::layout_FeatureGetDirection(direction), 0);
}

TEST_F(ViewLabels, ASectionThatDoesNotAnswerLeavesItsValuesOutButItsNameIn) {
    struct Case {
        const char* why;
        // The name given for Section 2; Section 1 is the ground in each case and has an elevation
        // at both offsets used.
        const wchar_t* section2;
        double offset;
    };
    // The road ends at ±10: at 15 it has no elevation.
    const Case cases[] = {{"no such section", L"Канава", 5.0},
                          {"no name", L"", 5.0},
                          {"no elevation there", L"Проект", 15.0}};
    View view(viewId, ZcDb::kForRead);
    for (const Case& c : cases) {
        Probe label(oeStyle, ZcDbObjectId(), P2(c.offset, 104), viewId);
        label.setSectionName1(L"Земля");
        label.setSectionName2(c.section2);
        label.initLabelDraw(nullptr, view.object());
        // The name comes from the label and not from a found section, so it is shown even when no
        // such section exists, and an empty name is an answer too.
        EXPECT_EQ(text(ask(L"Название Сечения 2")), std::wstring(c.section2)) << c.why;
        // One section's failure does not spread to the other: at offset 15 the ground still gives
        // 102 - 1.5 = 100.5.
        EXPECT_EQ(ask(L"Отметка Сечения 1").answered, 1) << c.why;
        EXPECT_EQ(ask(L"Отметка Сечения 2").answered, 0) << c.why;
        // A difference needs both elevations, so both directions are left out when one of them is
        // missing.
        EXPECT_EQ(ask(L"Разность отметок Сечение 1 - Сечение 2").answered, 0) << c.why;
        EXPECT_EQ(ask(L"Разность отметок Сечение 2 - Сечение 1").answered, 0) << c.why;
        P2 at(-7, -7);
        EXPECT_EQ(location(65, at), 1) << c.why;
        // A section's location rests on its elevation, so it is missing together with the value.
        EXPECT_EQ(location(66, at), 0) << c.why;
        label.endLabelDraw(nullptr, view.object());
    }
}

TEST_F(ViewLabels, APointOutsideTheWindowShowsNothingUntilTheWindowHoldsIt) {
    // The offset 25 lies 5 beyond the right edge of the window at 20; the elevation 104 is inside
    // it.
    Probe label(oeStyle, ZcDbObjectId(), P2(25, 104), viewId);
    label.setSectionName1(L"Земля");
    {
        // The inner scope closes the view, so that setWindow can open it for write below.
        View view(viewId, ZcDb::kForRead);
        label.initLabelDraw(nullptr, view.object());
        EXPECT_EQ(Label::layoutData().view, nullptr);
        EXPECT_EQ(ask(L"Смещение точки вставки").answered, 0);
        P2 at(-7, -7);
        EXPECT_EQ(location(60, at), 0);
        // A location that is refused leaves the caller's point as it was.
        EXPECT_TRUE(at.isEqualTo(P2(-7, -7)));
        // Ending is paired with the start even when the start gave no context.
        label.endLabelDraw(nullptr, view.object());
    }
    // Only the right edge moves, from 20 to 30, which takes in the offset 25. The next start of
    // drawing sees the new window without any change to the label.
    setWindow(-20, 30, 95, 110);
    View view(viewId, ZcDb::kForRead);
    label.initLabelDraw(nullptr, view.object());
    EXPECT_EQ(number(ask(L"Смещение точки вставки")), 25.0);
    P2 at;
    EXPECT_EQ(location(60, at), 1);
    EXPECT_TRUE(at.isEqualTo(drawn(25, 104)));
    label.endLabelDraw(nullptr, view.object());
}

TEST_F(ViewLabels, AGradeLabelNeedsBothPointsInTheWindow) {
    // Both offsets are inside, but the second point stands at 112, over the top of the window at
    // 110; one such point is enough to leave the label without a context.
    Probe label(gradeStyle, P2(-5, 100), P2(5, 112), viewId);
    {
        View view(viewId, ZcDb::kForRead);
        label.initLabelDraw(nullptr, view.object());
        EXPECT_EQ(Label::layoutData().view, nullptr);
        label.endLabelDraw(nullptr, view.object());
    }
    // With the top raised to 115 both points fit.
    setWindow(-20, 20, 95, 115);
    View view(viewId, ZcDb::kForRead);
    label.initLabelDraw(nullptr, view.object());
    EXPECT_EQ(Label::layoutData().label, &label);
    label.endLabelDraw(nullptr, view.object());
    // Something else than a view gives no context either.
    label.initLabelDraw(nullptr, nullptr);
    EXPECT_EQ(Label::layoutData().view, nullptr);
}

// ---- Values of a grade label

TEST_F(ViewLabels, AGradeLabelShowsItsGradeLengthsAndDifferences) {
    // The first elevation has a third decimal, so a value taken before rounding can be told from
    // one taken after it.
    Probe label(gradeStyle, P2(-4, 100.004), P2(6, 103.5), viewId);
    View view(viewId, ZcDb::kForRead);
    label.initLabelDraw(nullptr, view.object());
    ZcDbDatabase* working = zcdbHostApplicationServices()->workingDatabase();
    // The grade has its own rounding function for elevations, apart from the one used for the
    // differences below.
    const double g1 = tqstRoundSectionGradeElevation(100.004, working);
    const double g2 = tqstRoundSectionGradeElevation(103.5, working);
    const double grade = number(ask(L"Уклон между Точкой 1 и Точкой 2"));
    // The rise between the rounded elevations over the run from -4 to 6, which is 10. The
    // comparison is exact, so the order of rounding and dividing counts.
    EXPECT_EQ(grade, (g2 - g1) / 10.0);
    EXPECT_EQ(number(ask(L"Смещение Точки 1")), -4.0);
    // The points' own elevations are handed out unrounded; formatting them is left to the text.
    EXPECT_EQ(number(ask(L"Отметка Точки 1")), 100.004);
    EXPECT_EQ(number(ask(L"Смещение Точки 2")), 6.0);
    EXPECT_EQ(number(ask(L"Отметка Точки 2")), 103.5);
    EXPECT_EQ(number(ask(L"Длина горизонтальной проекции")), 10.0);
    // The slope length uses the unrounded rise, 103.5 - 100.004 = 3.496, and true elevations
    // without the view's vertical scale.
    EXPECT_NEAR(number(ask(L"Длина уклона")), std::hypot(10.0, 3.496), 1e-12);
    const double d12 = number(ask(L"Разность отметок Точка 1 - Точка 2"));
    const double d21 = number(ask(L"Разность отметок Точка 2 - Точка 1"));
    // Rounded first and subtracted after, as with the sections' differences of the other kind.
    EXPECT_EQ(d12, rounded(100.004) - rounded(103.5));
    EXPECT_EQ(d21, -d12);
    EXPECT_EQ(ask(L"Смещение точки вставки").answered, 0);

    P2 at;
    ASSERT_EQ(location(62, at), 1);
    EXPECT_TRUE(at.isEqualTo(drawn(-4, 100.004)));
    ASSERT_EQ(location(64, at), 1);
    EXPECT_TRUE(at.isEqualTo(drawn(6, 103.5)));
    ASSERT_EQ(location(63, at), 1);
    // The middle is (-4 + 6) / 2 = 1 and (100.004 + 103.5) / 2 = 101.752.
    EXPECT_TRUE(at.isEqualTo(drawn(1, 101.752)));
    // The anchor point falls on the middle because the label is placed at parameter 0.5.
    ASSERT_EQ(location(67, at), 1);
    EXPECT_TRUE(at.isEqualTo(drawn(1, 101.752)));
    ZcGeVector2d direction;
    ASSERT_EQ(Label::layout_FeatureGetDirection(direction), 1);
    // The direction is taken between the drawn points, so the vertical scale bends it: the rise of
    // 3.496 counts as 6.992 against the run of 10.
    EXPECT_TRUE(direction.isEqualTo((drawn(6, 103.5) - drawn(-4, 100.004)).normal()));
    EXPECT_NEAR(direction.length(), 1.0, 1e-12);
    label.endLabelDraw(nullptr, view.object());

    // Swapped: the same grade, the run negated, the differences exchanged.
    label.swap();
    label.initLabelDraw(nullptr, view.object());
    // Run and rise both change their sign, so their quotient stays the same.
    EXPECT_EQ(number(ask(L"Уклон между Точкой 1 и Точкой 2")), grade);
    // The horizontal length is signed: it is Point 2 minus Point 1, now -4 - 6 = -10.
    EXPECT_EQ(number(ask(L"Длина горизонтальной проекции")), -10.0);
    EXPECT_EQ(number(ask(L"Разность отметок Точка 1 - Точка 2")), d21);
    EXPECT_EQ(number(ask(L"Разность отметок Точка 2 - Точка 1")), d12);
    label.endLabelDraw(nullptr, view.object());
}

TEST_F(ViewLabels, PointsAtOneOffsetHaveNoGrade) {
    // A vertical segment: the run is 0 and the rise 4.
    Probe label(gradeStyle, P2(3, 100), P2(3, 104), viewId);
    View view(viewId, ZcDb::kForRead);
    label.initLabelDraw(nullptr, view.object());
    // A run of 0 would be a division by zero, so the grade is left out while the lengths are still
    // given.
    EXPECT_EQ(ask(L"Уклон между Точкой 1 и Точкой 2").answered, 0);
    EXPECT_EQ(number(ask(L"Длина горизонтальной проекции")), 0.0);
    // With no run the slope length is the rise alone, 104 - 100 = 4.
    EXPECT_EQ(number(ask(L"Длина уклона")), 4.0);
    label.endLabelDraw(nullptr, view.object());
    // Points that meet have no direction.
    Probe dot(gradeStyle, P2(3, 100), P2(3, 100), viewId);
    dot.initLabelDraw(nullptr, view.object());
    ZcGeVector2d direction;
    // A segment of no length cannot be normalized, so no direction is given, and the caller must
    // be ready for a 0 here.
    EXPECT_EQ(Label::layout_FeatureGetDirection(direction), 0);
    dot.endLabelDraw(nullptr, view.object());
}

TEST_F(ViewLabels, ALabelOfVersion0ShowsNoValuesButFollowsItsPlacement) {
    Label written(oeStyle, ZcDbObjectId(), P2(2, 99), viewId);
    ZcDbDwgFiler filer;
    // Only the base part is filed, and it carries the placement at (2, 99); the version written
    // next ends the record.
    ASSERT_EQ(written.TqDbLabel::dwgOutFields(&filer), Zcad::eOk);
    filer.writeUInt32(0);
    filer.rewind();
    Probe back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    ASSERT_EQ(back.type(), 0);
    View view(viewId, ZcDb::kForRead);
    // The label has kind 0 but its point lies in the window, so the drawing gets its context and
    // only the values are missing.
    back.initLabelDraw(nullptr, view.object());
    for (const wchar_t* name :
         {L"Смещение точки вставки", L"Отметка точки вставки", L"Смещение Точки 1", L"Номер ИГЭ"})
        EXPECT_EQ(ask(name).answered, 0) << CString(name).GetString();
    ZcGeVector2d direction;
    EXPECT_EQ(Label::layout_FeatureGetDirection(direction), 0);
    P2 at;
    // Location 60 comes from the placement, which the base part has brought back: (2, 99) is drawn
    // at (1002, 508).
    ASSERT_EQ(location(60, at), 1);
    EXPECT_TRUE(at.isEqualTo(drawn(2, 99)));
    back.endLabelDraw(nullptr, view.object());
}

// ---- Drawing

TEST_F(ViewLabels, DrawnInItsViewALabelShowsItsTextsAtItsLocations) {
    // Made on the heap because the drawing takes it over in addLabel; from then on the test
    // reaches it by id.
    auto* point = new Label(oeStyle, ZcDbObjectId(), P2(5, 104), viewId);
    point->setSectionName1(L"Земля");
    const ZcDbObjectId pointId = addLabel(point);
    const ZcDbObjectId gradeId = addLabel(new Label(gradeStyle, P2(-10, 100), P2(10, 104), viewId));
    RecordingWorldDraw wd;
    // The labels are opened for read, as drawing must not need to change them.
    for (const ZcDbObjectId& id : {pointId, gradeId}) {
        ZcDbObjectPointer<Label> label(id, ZcDb::kForRead);
        ASSERT_EQ(label.openStatus(), Zcad::eOk);
        ASSERT_TRUE(wd.drawEntity(label.object()));
    }
    const std::vector<RecordedPrimitive> texts = wd.ofKind(RecordedPrimitive::Kind::kText);
    // One text for each label, in the order drawn. At offset 5 the ground is 101.5, so "101" is
    // looked for and the number of decimals is left open.
    ASSERT_EQ(texts.size(), 2u);
    // Shown in the default formats of an elevation and a grade.
    EXPECT_NE(texts[0].shown.find(L"101"), std::wstring::npos) << texts[0].shown;
    EXPECT_NE(texts[1].shown, L"") << texts[1].shown;
    // A loose bound: the text belongs to the point at 1005, and its exact place is the layout's
    // affair.
    EXPECT_NEAR(texts[0].center.x, 1005, 20);
    // The draw has closed its own context, so nothing points to a label after it.
    EXPECT_EQ(Label::layoutData().view, nullptr);
}

TEST_F(ViewLabels, ALabelWithATextOfItsOwnShowsItsValuesAllTheSame) {
    // Drawn with a working copy of its style, which is in no drawing.
    auto* point = new Label(oeStyle, ZcDbObjectId(), P2(5, 104), viewId);
    // Replaces the text of the component that labelStyle named "Текст 1", and asks for a value
    // that the filed style does not show.
    point->setComponentOverridenText(L"Текст 1", L"Отметка <[Отметка точки вставки]>");
    const ZcDbObjectId pointId = addLabel(point);
    RecordingWorldDraw wd;
    ZcDbObjectPointer<Label> label(pointId, ZcDb::kForRead);
    ASSERT_TRUE(wd.drawEntity(label.object()));
    const std::vector<RecordedPrimitive> texts = wd.ofKind(RecordedPrimitive::Kind::kText);
    ASSERT_EQ(texts.size(), 1u);
    // A search backwards from position 0 can match only there, so this tests for a beginning; the
    // decimals behind 104 are left open.
    EXPECT_EQ(texts[0].shown.rfind(L"Отметка 104", 0), 0u) << texts[0].shown;
}

// ---- Erase

struct ViewSwitchWatch : ZcDbDatabaseReactor {
    // Called by the database for each changed object; for the view it notes how the switch stood
    // at that moment, which cannot be seen once the erase is over.
    void objectModified(const ZcDbDatabase*, const ZcDbObject* object) override {
        if (object->objectId() == viewId) seen.push_back(tqscIsSwitchOn(TqSc::kSwitchView));
    }
    // To be set before the reactor is added; the changes of other objects are passed over.
    ZcDbObjectId viewId;
    std::vector<bool> seen;
};

// ---- In the view: snaps, grips and their moves

TEST_F(ViewLabels, ThePointLabelSnapsAtItsPointAndTheGradeLabelAtItsEndsAndMiddle) {
    const ZcDbObjectId marker = tqtest::addObject(db(), new TqDbLabelStyle());
    // The labels are addressed by negative markers in the order they are listed: this one is -1
    // and the next -2.
    addLabel(new Label(oeStyle, marker, P2(5, 101), viewId));
    addLabel(new Label(gradeStyle, P2(-4, 100), P2(6, 103), viewId));
    View view(viewId, ZcDb::kForRead);
    struct Case {
        ZcGsMarker marker;
        ZcDb::OsnapMode mode;
        // The expected status as a number: 0 when points were found, 1 when the mode has none for
        // this label.
        int status;
        std::vector<P2> points;
    } cases[] = {
        {-1, ZcDb::kOsModeIns, 0, {drawn(5, 101)}},
        {-1, ZcDb::kOsModeEnd, 1, {}},
        {-2, ZcDb::kOsModeEnd, 0, {drawn(-4, 100), drawn(6, 103)}},
        {-2, ZcDb::kOsModeMid, 0, {drawn(1, 101.5)}},
        {-2, ZcDb::kOsModeNear, 1, {}},
    };
    for (const Case& c : cases) {
        ZcGePoint3dArray snaps;
        ZcDbIntArray ids;
        // The view answers for its labels; the pick point and the last point are left at the
        // origin, as none of the modes tried here depends on them.
        EXPECT_EQ(static_cast<int>(view->getOsnapPoints(c.mode, c.marker, ZcGePoint3d(),
                                                        ZcGePoint3d(), ZcGeMatrix3d(), snaps, ids)),
                  c.status)
            << c.marker << " " << c.mode;
        // The insertion snap also offers the view's marks, of which there are none.
        ASSERT_EQ(snaps.length(), static_cast<int>(c.points.size())) << c.marker << " " << c.mode;
        for (int i = 0; i < snaps.length(); ++i)
            EXPECT_TRUE(snaps[i].isEqualTo(ZcGePoint3d(c.points[i].x, c.points[i].y, 0)))
                << c.marker << " " << c.mode << " " << i;
    }
}

TEST_F(ViewLabels, GripsMoveALabelsPointsInsideTheWindowAndSwapCrossedEnds) {
    const ZcDbObjectId marker = tqtest::addObject(db(), new TqDbLabelStyle());
    const ZcDbObjectId point = addLabel(new Label(oeStyle, marker, P2(5, 101), viewId));
    const ZcDbObjectId grade = addLabel(new Label(gradeStyle, P2(-4, 100), P2(6, 103), viewId));
    // The grips are the caller's, as a host's: deleted at the end.
    std::vector<std::unique_ptr<ZcDbGripData>> owned;
    // Asks the view for the grips of one label by its marker. The view is closed on return, so
    // that move can open it for write.
    auto gripsOf = [&](ZcGsMarker m) {
        ZcDbGripDataPtrArray grips;
        View view(viewId, ZcDb::kForRead);
        const ZcDbFullSubentPath path(viewId, ZcDbSubentId(TqDbSectionView::desc(), m));
        EXPECT_EQ(view->getGripPointsAtSubentPath(path, grips, 1.0, 3, ZcGeVector3d::kZAxis, 0),
                  Zcad::eOk);
        // The grips outlive the lambda, because their application data is handed to later moves
        // and read by kindOf.
        for (int i = 0; i < grips.length(); ++i) owned.emplace_back(grips[i]);
        return grips;
    };
    // Moves a label through the view by the grip's application data, which tells the view which
    // point is meant. The vector is in drawing units.
    auto move = [&](ZcGsMarker m, ZcDbGripData* grip, const ZcGeVector3d& by) {
        ZcDbFullSubentPathArray paths;
        paths.append(ZcDbFullSubentPath(viewId, ZcDbSubentId(TqDbSectionView::desc(), m)));
        ZcDbVoidPtrArray data;
        data.append(grip->appData());
        EXPECT_EQ(View(viewId, ZcDb::kForWrite)->moveGripPointsAtSubentPaths(paths, data, by, 0),
                  Zcad::eOk);
    };
    auto kindOf = [](ZcDbGripData* grip) {
        return static_cast<const TqSectionViewGripData*>(grip->appData())->kind;
    };

    const ZcDbGripDataPtrArray pointGrips = gripsOf(-1);
    ASSERT_EQ(pointGrips.length(), 1);
    EXPECT_EQ(kindOf(pointGrips[0]), 6);
    // The label's drawn point: 500 + (101 - 95) * 2 = 512.
    EXPECT_TRUE(pointGrips[0]->gripPoint().isEqualTo(ZcGePoint3d(1005, 512, 0)));
    // Four drawing units up are two metres at the vertical scale of 2.
    move(-1, pointGrips[0], ZcGeVector3d(0, 4, 0));
    EXPECT_EQ(ZcDbObjectPointer<Label>(point, ZcDb::kForRead)->placement().elevation(), 103.0);
    // Forty units are 20 metres, well over the window's top at 110 from 101 or 103. The move
    // reports success but changes nothing; it is not cut off at the edge.
    move(-1, pointGrips[0], ZcGeVector3d(0, 40, 0));
    EXPECT_EQ(ZcDbObjectPointer<Label>(point, ZcDb::kForRead)->placement().elevation(), 103.0)
        << "above the window: stays";

    const ZcDbGripDataPtrArray gradeGrips = gripsOf(-2);
    ASSERT_EQ(gradeGrips.length(), 3);
    // The kinds of the start, the middle and the end, in the order the grips are given.
    const int kinds[] = {8, 9, 10};
    const P2 at[] = {drawn(-4, 100), drawn(1, 101.5), drawn(6, 103)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(kindOf(gradeGrips[i]), kinds[i]);
        EXPECT_TRUE(gradeGrips[i]->gripPoint().isEqualTo(ZcGePoint3d(at[i].x, at[i].y, 0)));
    }
    // The middle moves both ends only while both stay in the window.
    move(-2, gradeGrips[1], ZcGeVector3d(15, 0, 0));
    // The end would have gone to 6 + 15 = 21, past the edge at 20. The start would have fitted at
    // 11, but it stays too, so the segment keeps its length and grade.
    EXPECT_EQ(ZcDbObjectPointer<Label>(grade, ZcDb::kForRead)->startOE(), P2(-4, 100));
    // Both ends stay inside, at -2 and 8, and both move by the same 2.
    move(-2, gradeGrips[1], ZcGeVector3d(2, 0, 0));
    EXPECT_EQ(ZcDbObjectPointer<Label>(grade, ZcDb::kForRead)->startOE(), P2(-2, 100));
    EXPECT_EQ(ZcDbObjectPointer<Label>(grade, ZcDb::kForRead)->endOE(), P2(8, 103));
    // The start dragged past the end becomes the end.
    const ZcDbGripDataPtrArray moved = gripsOf(-2);
    // The grips are fetched anew, since the label has moved since the first ones were made.
    ASSERT_EQ(moved.length(), 3);
    // The start goes from -2 to 10 and so passes the end at 8. The points then change places,
    // which keeps the offsets rising from start to end.
    move(-2, moved[0], ZcGeVector3d(12, 0, 0));
    {
        ZcDbObjectPointer<Label> label(grade, ZcDb::kForRead);
        EXPECT_EQ(label->startOE(), P2(8, 103));
        EXPECT_EQ(label->endOE(), P2(10, 100));
    }
}

TEST_F(ViewLabels, AnErasedLabelLeavesTheSetAndAnUnerasedOneComesBackOnce) {
    const ZcDbObjectId a = addLabel(new Label(oeStyle, ZcDbObjectId(), P2(1, 100), viewId));
    const ZcDbObjectId b = addLabel(new Label(gradeStyle, P2(-1, 100), P2(1, 101), viewId));
    const ZcDbObjectId c = addLabel(new Label(oeStyle, ZcDbObjectId(), P2(2, 100), viewId));
    ViewSwitchWatch watch;
    watch.viewId = viewId;
    // The database holds a pointer to a local object, so the reactor has to be removed before the
    // test ends.
    db()->addReactor(&watch);
    {
        // The label is closed at the end of the scope, before the view's list is read.
        ZcDbObjectPointer<Label> label(b, ZcDb::kForWrite);
        ASSERT_EQ(label->erase(true), Zcad::eOk);
    }
    // The others close up and keep their order.
    EXPECT_EQ(labelIds(), ZcDbObjectIdArray({a, c}));
    // Fatal, as the last element of an empty list must not be read below.
    ASSERT_FALSE(watch.seen.empty());
    // The view changed with the module's view reactor off, and it is on again.
    EXPECT_FALSE(watch.seen.back());
    EXPECT_TRUE(tqscIsSwitchOn(TqSc::kSwitchView));
    {
        // The last argument allows an erased object to be opened, which an unerase needs.
        ZcDbObjectPointer<Label> label(b, ZcDb::kForWrite, true);
        ASSERT_EQ(label->erase(false), Zcad::eOk);
    }
    // The label comes back at the end of the list and not at its old place between the others.
    EXPECT_EQ(labelIds(), ZcDbObjectIdArray({a, c, b}));
    // Unerased while the view lists it already, it is not listed twice.
    {
        ZcDbObjectPointer<Label> label(b, ZcDb::kForWrite);
        ASSERT_EQ(label->erase(true), Zcad::eOk);
    }
    // Lists the label while it is still erased, so that the unerase finds its id there already.
    View(viewId, ZcDb::kForWrite)->labelSet().append(b);
    {
        ZcDbObjectPointer<Label> label(b, ZcDb::kForWrite, true);
        ASSERT_EQ(label->erase(false), Zcad::eOk);
    }
    EXPECT_EQ(labelIds(), ZcDbObjectIdArray({a, c, b}));
    // A switch that was off stays off.
    app()->setSwitch(TqSc::kSwitchView, false);
    {
        ZcDbObjectPointer<Label> label(a, ZcDb::kForWrite);
        ASSERT_EQ(label->erase(true), Zcad::eOk);
    }
    // The erase puts the switch back as it found it; turning it on without a look would switch on
    // what the caller had turned off.
    EXPECT_FALSE(tqscIsSwitchOn(TqSc::kSwitchView));
    // Turned on again for what follows in this process.
    app()->setSwitch(TqSc::kSwitchView, true);
    EXPECT_EQ(labelIds(), ZcDbObjectIdArray({c, b}));
    // Must come before the watch goes out of scope, or the database would call a destroyed object.
    db()->removeReactor(&watch);
}

TEST_F(ViewLabels, ErasingTheViewErasesItsLabelsAndKeepsItsSet) {
    // Both kinds of label are taken, as the view's erase must reach each of them.
    const ZcDbObjectId a = addLabel(new Label(oeStyle, ZcDbObjectId(), P2(1, 100), viewId));
    const ZcDbObjectId b = addLabel(new Label(gradeStyle, P2(-1, 100), P2(1, 101), viewId));
    {
        View view(viewId, ZcDb::kForWrite);
        ASSERT_EQ(view->erase(true), Zcad::eOk);
    }
    for (const ZcDbObjectId& id : {a, b}) {
        // Erased objects can be opened only with the last argument set.
        ZcDbObjectPointer<Label> label(id, ZcDb::kForRead, true);
        ASSERT_EQ(label.openStatus(), Zcad::eOk);
        EXPECT_TRUE(label->isErased());
    }
    {
        View view(viewId, ZcDb::kForRead, true);
        // A label erased by itself leaves the list, but here the list must survive, for the view's
        // unerase finds its labels by it.
        EXPECT_EQ(view->labelSet().getLabelsArray(), ZcDbObjectIdArray({a, b}));
    }
    {
        View view(viewId, ZcDb::kForWrite, true);
        ASSERT_EQ(view->erase(false), Zcad::eOk);
    }
    // The same two ids in the same order: the labels coming back did not list themselves a second
    // time.
    EXPECT_EQ(labelIds(), ZcDbObjectIdArray({a, b}));
    // Opened without leave for erased objects, so a good status shows that the label is back.
    ZcDbObjectPointer<Label> label(a, ZcDb::kForRead);
    EXPECT_EQ(label.openStatus(), Zcad::eOk);
}

TEST_F(ViewLabels, ALabelOfALockedViewStaysWhole) {
    const ZcDbObjectId a = addLabel(new Label(oeStyle, ZcDbObjectId(), P2(1, 100), viewId));
    const ZcDbObjectId layer = tqtest::addLayer(db(), L"Закрыт");
    {
        View view(viewId, ZcDb::kForWrite);
        // The view goes onto the layer before the layer is locked; the label itself is not moved
        // to it.
        view->setLayer(layer);
        ZcDbObjectPointer<ZcDbLayerTableRecord> record(layer, ZcDb::kForWrite);
        record->setIsLocked(true);
    }
    {
        ZcDbObjectPointer<Label> label(a, ZcDb::kForWrite);
        // Erasing the label has to change the view's list, and the view is on a locked layer, so
        // the whole erase is refused with this status.
        EXPECT_EQ(static_cast<int>(label->erase(true)), 87);
        EXPECT_FALSE(label->isErased());
    }
    // The refusal comes before anything is changed: the label is still listed, just as it is still
    // unerased.
    EXPECT_EQ(labelIds(), ZcDbObjectIdArray({a}));
}

TEST_F(ViewLabels, UndoingAnEraseLeavesTheLabelsOwnHandlingOut) {
    const ZcDbObjectId a = addLabel(new Label(oeStyle, ZcDbObjectId(), P2(1, 100), viewId));
    const ZcDbObjectId b = addLabel(new Label(oeStyle, ZcDbObjectId(), P2(2, 100), viewId));
    // The group holds the erase alone, so undoing it does not take back the adding of the labels.
    db()->startUndoGroup();
    {
        ZcDbObjectPointer<Label> label(a, ZcDb::kForWrite);
        ASSERT_EQ(label->erase(true), Zcad::eOk);
    }
    db()->endUndoGroup();
    EXPECT_EQ(labelIds(), ZcDbObjectIdArray({b}));
    // The view locked since, out of the history: an unerase of the label's
    // own would be refused.
    db()->disableUndoRecording(true);
    // Made while recording is off, so that the undo below neither unlocks the layer nor moves the
    // view off it.
    const ZcDbObjectId layer = tqtest::addLayer(db(), L"Закрыт");
    {
        View view(viewId, ZcDb::kForWrite);
        view->setLayer(layer);
        ZcDbObjectPointer<ZcDbLayerTableRecord> record(layer, ZcDb::kForWrite);
        record->setIsLocked(true);
    }
    db()->disableUndoRecording(false);
    // The undo restores the view's list as it was, with a in front of b. An ordinary unerase would
    // have appended the label and given b, a.
    ASSERT_EQ(db()->undoLastGroup(), Zcad::eOk);
    ZcDbObjectPointer<Label> label(a, ZcDb::kForRead);
    EXPECT_EQ(label.openStatus(), Zcad::eOk);
    // The view's own state came back with the undo, the label listed once.
    EXPECT_EQ(labelIds(), ZcDbObjectIdArray({a, b}));
}

// ---- A picture

TEST_F(ViewLabels, APictureShowsTheViewItsSectionsAndItsLabels) {
    // The sections label themselves too: offsets every 10 under the ground,
    // the road's points and its segment's grade.
    using Generator = TqRsCrossSectionGenerator;
    // Makes a style of one text showing the tag and then the feature, at the given location. It is
    // filed under no node of the tree, since the sections' generators take it by its id.
    auto generatorStyle = [&](const wchar_t* tag, const wchar_t* feature, unsigned location) {
        auto* style = new TqDbLabelStyle();
        style->layout().useScale() = false;
        auto* text = new TqRsLabelEntityText();
        text->setName(L"Текст");
        EXPECT_TRUE(style->layout().append(text));
        text->setAnchorEntity(L"<ОБЪЕКТ>");
        text->anchorPoint() = location;
        text->contents() = CString(tag) + L"<[" + feature + L"]>";
        return tqtest::addObject(db(), style);
    };
    {
        ZcDbObjectPointer<TqDbCrossSection> ground(groundId, ZcDb::kForWrite);
        Generator* major = ground->labelSet()->append(
            Generator::kOffsetMajor,
            generatorStyle(L"", L"Смещение точки", Generator::kLocationViewBottom));
        ASSERT_NE(major, nullptr);
        // A step of 10 over the ground from -20 to 20 gives labels at -20, -10, 0, 10 and 20.
        major->setStep(10.0);
    }
    {
        ZcDbObjectPointer<TqDbCrossSection> road(roadId, ZcDb::kForWrite);
        road->labelSet()->append(
            Generator::kBreakPoints,
            generatorStyle(L"", L"Отметка точки", Generator::kLocationInsertion));
        road->labelSet()->append(
            Generator::kStraights,
            generatorStyle(L"i=", L"Уклон", Generator::kLocationSegmentMiddle));
    }
    auto* point = new Label(oeStyle, ZcDbObjectId(), P2(5, 104), viewId);
    point->setSectionName1(L"Земля");
    const ZcDbObjectId pointId = addLabel(point);
    const ZcDbObjectId gradeId =
        addLabel(new Label(gradeStyle, P2(-10, 100.5), P2(10, 104), viewId));
    RecordingWorldDraw wd;
    {
        View view(viewId, ZcDb::kForWrite);
        // Drawn first, so that the sections and labels lie over the view's frame in the picture.
        ASSERT_TRUE(view->worldDraw(&wd));
    }
    // The view writes texts of its own; their number is taken out of the count that follows.
    const std::size_t frame = wd.count(RecordedPrimitive::Kind::kText);
    for (const ZcDbObjectId& id : {groundId, roadId}) {
        ZcDbObjectPointer<TqDbCrossSection> section(id, ZcDb::kForWrite);
        section->worldDraw(&wd);
    }
    // Five offsets -20 to 20, two road points and one road segment.
    EXPECT_EQ(wd.count(RecordedPrimitive::Kind::kText) - frame, 5u + 2u + 1u);
    // Counted anew, so that the check below sees the texts of the two labels alone.
    const std::size_t before = wd.count(RecordedPrimitive::Kind::kText);
    for (const ZcDbObjectId& id : {pointId, gradeId}) {
        ZcDbObjectPointer<Label> label(id, ZcDb::kForRead);
        ASSERT_TRUE(wd.drawEntity(label.object()));
    }
    EXPECT_EQ(wd.count(RecordedPrimitive::Kind::kText), before + 2);
    // The pictures go below the current directory of the test run; creating a directory that
    // exists already is no error.
    const std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(tqheadless::writeSvg(dir / "section_view_labels.svg",
                                     tqheadless::renderSvg(wd.primitives())));
    std::string error;
    const std::string png = tqheadless::renderPng(wd.primitives(), 900, error);
    // An empty result means that the rendering failed, and the reason is then in the error text.
    ASSERT_FALSE(png.empty()) << error;
    // Binary mode keeps line-end bytes in the image as they are; the temporary stream is flushed
    // and closed at the end of the statement.
    std::ofstream(dir / "section_view_labels.png", std::ios::binary) << png;
}

}  // namespace
