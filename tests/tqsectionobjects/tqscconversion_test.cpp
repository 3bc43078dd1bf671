// Old drawings turned into the current model: containers and groups per
// alignment, old section objects split into sources and cross sections with
// their overrides and generators, and the label records of views turned
// into label entities.
#include "tqsectionobjects/tqscconversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbcrosssectionlabelset.h"
#include "tqsectionobjects/tqdbcrosssectionsource.h"
#include "tqsectionobjects/tqdbsamplegroup.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsection.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqdbsectionstyleset.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewlabel.h"
#include "tqsectionobjects/tqrscrosssectionoverride.h"
#include "tqsectionobjects/tqrscrosssectionpoint.h"
#include "tqsectionobjects/tqrssectionviewlabel.h"
#include "tqsectionobjects/tqrssectionviewlabelset.h"
#include "tqsectionobjects/tqscfunctions.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgepolyline2d.h"

namespace {

// Reads a view filed with the marker vertical scale, putting the clip
// surface and the override flag of older drawings in place of the filed
// ones (the view offers no setters for them).
class OlderViewFiler : public ZcDbDwgFiler {
public:
    // addView gives the model this vertical scale, and readDouble takes the first double equal to
    // it as the place to start. 7.25 has an exact binary form, so the plain == still holds after
    // filing.
    static constexpr double kMarker = 7.25;
    OlderViewFiler(const CString& clip, bool overrideSet) : m_clip(clip), m_override(overrideSet) {}
    // The base filer reads first, so the position in the data moves on as usual. The test for
    // stage 0 makes the marker count once: a later double of 7.25 cannot start the replacement
    // again.
    Zcad::ErrorStatus readDouble(double* value) override {
        const Zcad::ErrorStatus es = ZcDbDwgFiler::readDouble(value);
        if (es == Zcad::eOk && *value == kMarker && m_stage == 0) m_stage = 1;
        return es;
    }
    // The filed string is still read and then overwritten. Skipping the read would leave it in the
    // data and shift the fields that follow.
    Zcad::ErrorStatus readString(std::wstring& value) override {
        const Zcad::ErrorStatus es = ZcDbDwgFiler::readString(value);
        if (m_stage == 1) {
            value = m_clip.GetString();
            m_stage = 2;
        }
        return es;
    }
    // Replaces the first bool read after the clip string and then moves to stage 3, from which
    // later reads pass through unchanged.
    Zcad::ErrorStatus readBool(bool* value) override {
        const Zcad::ErrorStatus es = ZcDbDwgFiler::readBool(value);
        if (m_stage == 2) {
            *value = m_override;
            m_stage = 3;
        }
        return es;
    }

private:
    CString m_clip;
    bool m_override;
    // 0 waits for the marker, 1 for the next string, 2 for the next bool, and 3 is done. The
    // stages follow the reading order of the fields, so the replacement depends on the clip being
    // the first string after the scale and the flag the first bool after the clip.
    int m_stage = 0;
};

// A record of a type no label entity has, as a damaged drawing holds it.
class StrayTypeFiler : public ZcDbDwgFiler {
public:
    // Changes a byte by its value, not by its field: a byte of 81 written through here becomes 5.
    // strayRecord therefore files a record with nothing set but its type.
    Zcad::ErrorStatus writeUInt8(std::uint8_t value) override {
        return ZcDbDwgFiler::writeUInt8(value == 81 ? 5 : value);
    }
};

// The wrong type is brought in by filing: the model holds 81, the filer stores 5, and a second
// record reads that 5 back. The caller gets a new record and has to hand it on, as the label test
// does by appending it to a label set.
TqRsSectionViewLabel* strayRecord() {
    TqRsSectionViewLabel model;
    model.setType(81);
    StrayTypeFiler filer;
    model.dwgOutFields(&filer);
    // One filer serves for writing and reading, so it has to go back to the start before the new
    // record is read from it.
    filer.rewind();
    auto* stray = new TqRsSectionViewLabel();
    EXPECT_EQ(stray->dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(stray->type(), 5);
    return stray;
}

// The texts are borrowed pointers. The tests pass string literals, which outlive the brace lists
// they stand in.
struct OldPoint {
    double offset, elevation;
    const wchar_t* code;
    const wchar_t* surface;
};

// Builds a drawing as it was before the conversion. Lines come before their sections and views,
// because those helpers take the line's id and list the new object in it. A line and its alignment
// are tied by equal numbers alone; no id joins them until the conversion has run.
struct Conversion : sctest::LoadedSections {
    // The axis is a straight run of 200 units at height y, so the stations used here, 10 to 60,
    // lie on it. No container is set, which is the state the conversion looks for.
    ZcDbObjectId addAlignment(int number, double y = 0.0) {
        auto* axis = new TqDbAlignment();
        axis->setName(L"Ось");
        axis->setNumber(number);
        axis->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{0, y}, {200, y}})));
        return tqtest::addToModelSpace(db(), axis);
    }
    // The container id is left unset on purpose of the tests: after the conversion it tells
    // whether the line was attached.
    ZcDbObjectId addOldLine(int number, double station) {
        auto* line = new TqDbSampleLine();
        line->setNumber(number);
        line->setStation(station);
        return tqtest::addToModelSpace(db(), line);
    }
    // An old section of the surfaces (each its own name as its code) with
    // the points, listed by the line.
    ZcDbObjectId addOldSection(const ZcDbObjectId& lineId, const std::vector<const wchar_t*>& names,
                               const std::vector<OldPoint>& points) {
        auto* old = new TqDbSection();
        // The layer differs from the default so that the test can see it carried over to the cross
        // sections made from this section.
        tqtest::addLayer(db(), L"Старые");
        old->setLayer(L"Старые");
        // Points go in as listed, so a test may give them out of offset order, such as 5 before
        // -5.
        for (const OldPoint& p : points) {
            auto* point = new TqRsSectionPoint(p.offset, p.elevation);
            point->setCode(p.code);
            point->setSurfaceName(p.surface);
            // A code of "земля" gives the description "о земля", which the test looks for again on
            // the converted point.
            point->setDescription(CString(L"о ") + p.code);
            old->pointAppend(point);
        }
        // The surface's name is also its one code, and it is this code that has to be found in the
        // style set. "Земля" is expected to match the record "земля", so the comparison must
        // ignore case.
        for (const wchar_t* name : names) {
            auto* surface = new TqRsSectionSurface();
            surface->setName(name);
            ZcArray<CString> codes;
            codes.append(name);
            surface->setCodes(codes);
            old->surfaceAppend(surface);
        }
        TqRsSectionStyleSetCode* ground =
            old->styleSet()->codeAppend(TqDbSectionStyleSet::kSurfaces, L"земля");
        // The three styles end up in different places of the cross section: the object style as
        // its own style, the label style on the generator for straights and the additional one on
        // the generator for break points.
        ground->setObjectStyleId(groundStyle);
        ground->setLabelStyleId(groundLabel);
        ground->setLabelStyleIdAdditional(groundPoints);
        // Serves surfaces whose code has no record in the set, such as "Откос". It has no
        // additional label style, so the test expects one label generator from it where the ground
        // has two.
        TqRsSectionStyleSetCode* none = old->styleSet()->surfaceCodeNoCodes();
        none->setObjectStyleId(noCodeStyle);
        none->setLabelStyleId(noCodeLabel);
        // The section needs an id before the line can list it, so it enters the drawing first. The
        // line is closed again when its pointer leaves the scope.
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), old);
        ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForWrite);
        line->sectionAppend(id);
        return id;
    }
    // The view is made in two steps: a model set up through its setters is written to the filer,
    // and a second view is read back from it. The clip name and the override flag come in during
    // that reading.
    ZcDbObjectId addView(const ZcDbObjectId& lineId, const CString& clip, bool overrideSet) {
        TqDbSectionView model;
        model.setScaleVertical(OlderViewFiler::kMarker);
        TqRsSectionStyleSetCode* code =
            model.sectionStyleSet().codeAppend(TqDbSectionStyleSet::kSurfaces, L"ЗЕМЛЯ");
        code->setObjectStyleId(viewStyle);
        code->setLabelStyleId(viewLabel);
        // A hidden record lets the test tell the two kinds of view apart: with the override flag
        // set the ground is expected not to be drawn, without it the drawing flag keeps its
        // default.
        code->setVisibility(false);
        OlderViewFiler in(clip, overrideSet);
        EXPECT_EQ(model.dwgOutFields(&in), Zcad::eOk);
        in.rewind();
        auto* view = new TqDbSectionView();
        EXPECT_EQ(view->dwgInFields(&in), Zcad::eOk);
        // The model had no line to file, so the line is set on the view that was read.
        view->setSampleLineId(lineId);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), view);
        ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForWrite);
        line->viewAppend(id);
        return id;
    }
    // Seven separate style ids, one for each role, so that a style taken from the wrong record or
    // the wrong field fails a comparison.
    void SetUp() override {
        LoadedSections::SetUp();
        groundStyle = addChild(L"стиль земли");
        groundLabel = addChild(L"метки земли");
        groundPoints = addChild(L"точки земли");
        noCodeStyle = addChild(L"стиль без кода");
        noCodeLabel = addChild(L"метки без кода");
        viewStyle = addChild(L"стиль вида");
        viewLabel = addChild(L"метки вида");
    }
    // Gives a null id while the alignment has no container. The alignment is closed again on
    // return, so the result may be used while opening other objects.
    ZcDbObjectId sectionsOf(const ZcDbObjectId& alignmentId) {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
        return alignment->sectionsId();
    }
    ZcDbObjectId groundStyle, groundLabel, groundPoints, noCodeStyle, noCodeLabel, viewStyle,
        viewLabel;
};

// Opens with the erased flag set, since a plain open would refuse an erased object. An id that
// cannot be opened even so counts as erased, so a false result also shows that the object is there
// and readable.
bool isErased(const ZcDbObjectId& id) {
    ZcDbObject* object = nullptr;
    if (zcdbOpenObject(object, id, ZcDb::kForRead, true) != Zcad::eOk) return true;
    const bool erased = object->isErased();
    object->close();
    return erased;
}

// There are no sample lines here at all: the container and its group depend on the alignment
// alone. The link is checked both ways, from alignment to container and back, and likewise the
// group's link to its container.
TEST_F(Conversion, EveryAlignmentGetsAContainerAndAGroupOfAllLines) {
    const ZcDbObjectId first = addAlignment(1);
    const ZcDbObjectId second = addAlignment(2, 50.0);
    EXPECT_EQ(tqscConvertOldSections(), Zcad::eOk);
    for (const ZcDbObjectId& alignmentId : {first, second}) {
        const ZcDbObjectId sectionsId = sectionsOf(alignmentId);
        ASSERT_FALSE(sectionsId.isNull());
        ZcDbObjectPointer<TqDbSections> sections(sectionsId, ZcDb::kForRead);
        ASSERT_EQ(sections.openStatus(), Zcad::eOk);
        EXPECT_EQ(sections->alignmentId(), alignmentId);
        ASSERT_EQ(sections->groupCount(), 1);
        ZcDbObjectPointer<TqDbSampleGroup> group(sections->groupAt(0), ZcDb::kForRead);
        ASSERT_EQ(group.openStatus(), Zcad::eOk);
        EXPECT_EQ(group->name(), CString(L"<ВСЕ ЛИНИИ>"));
        EXPECT_EQ(group->type(), TqSc::kGroupAllLines);
        EXPECT_TRUE(group->useRange());
        EXPECT_EQ(group->sectionsId(), sectionsId);
    }
    EXPECT_NE(sectionsOf(first), sectionsOf(second));
}

// The line has the number of the alignment and an old section, so it would be converted if the
// alignment had no container. With the container already there, the line stays unattached, the old
// section stays in place and the container stays empty.
TEST_F(Conversion, NothingIsTouchedWhereEveryAlignmentHasAContainer) {
    const ZcDbObjectId alignmentId = addAlignment(1);
    auto* existing = new TqDbSections();
    existing->setAlignmentId(alignmentId);
    const ZcDbObjectId existingId = tqtest::addToModelSpace(db(), existing);
    {
        // The inner block closes the alignment before the conversion runs, as an object left open
        // for write cannot be opened again.
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForWrite);
        alignment->setSectionsId(existingId);
    }
    const ZcDbObjectId lineId = addOldLine(1, 50.0);
    const ZcDbObjectId oldId = addOldSection(lineId, {L"Земля"}, {{0, 100, L"земля", L""}});
    tqscConvertOldSections();
    EXPECT_EQ(sectionsOf(alignmentId), existingId);
    ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
    EXPECT_TRUE(line->sectionsId().isNull());
    ASSERT_EQ(line->sectionCount(), 1);
    EXPECT_EQ(line->sectionAt(0), oldId);
    EXPECT_FALSE(isErased(oldId));
    ZcDbObjectPointer<TqDbSections> sections(existingId, ZcDb::kForRead);
    EXPECT_EQ(sections->groupCount(), 0);
    EXPECT_EQ(sections->lineCount(), 0);
}

// Two alignments with number 4 leave the number ambiguous. The line is expected in the container
// of the alignment added second, listed there once, and in that container's group, while the first
// alignment keeps a container of its own.
TEST_F(Conversion, LinesOfEqualNumbersJoinTheContainerMadeLast) {
    const ZcDbObjectId first = addAlignment(4);
    const ZcDbObjectId last = addAlignment(4, 30.0);
    const ZcDbObjectId lineId = addOldLine(4, 60.0);
    tqscConvertOldSections();
    ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
    EXPECT_EQ(line->sectionsId(), sectionsOf(last));
    EXPECT_NE(line->sectionsId(), sectionsOf(first));
    ZcDbObjectPointer<TqDbSections> sections(sectionsOf(last), ZcDb::kForRead);
    ASSERT_EQ(sections->lineCount(), 1);
    EXPECT_EQ(sections->lineAt(0), lineId);
    ZcDbObjectPointer<TqDbSampleGroup> group(sections->groupAt(0), ZcDb::kForRead);
    EXPECT_TRUE(group->lineIsExist(lineId));
}

TEST_F(Conversion, AnOrphanLineSurvivesAsItWas) {
    addAlignment(1);
    const ZcDbObjectId orphan = addOldLine(9, 10.0);
    const ZcDbObjectId oldId = addOldSection(orphan, {L"Земля"}, {{0, 100, L"земля", L""}});
    tqscConvertOldSections();
    EXPECT_FALSE(isErased(orphan));
    EXPECT_FALSE(isErased(oldId));
    ZcDbObjectPointer<TqDbSampleLine> line(orphan, ZcDb::kForRead);
    EXPECT_TRUE(line->sectionsId().isNull());
    EXPECT_EQ(line->sectionAt(0), oldId);
}

// Three surfaces on one line give three cross sections, in the order of the surfaces, but two
// sources, since "Земля" and "ЗЕМЛЯ" are one name when case is ignored. Two views on the line give
// two overrides in each cross section. The old section is erased once its content has moved.
TEST_F(Conversion, AnOldSectionBecomesSourcesAndCrossSectionsPerSurface) {
    const ZcDbObjectId alignmentId = addAlignment(1);
    const ZcDbObjectId lineId = addOldLine(1, 50.0);
    // Two surfaces named "Земля" share their source; "Откос" is no code of
    // the old set. Two points of "земля" keep their equal codes.
    const ZcDbObjectId oldId =
        addOldSection(lineId, {L"Земля", L"Откос", L"ЗЕМЛЯ"},
                      {{5, 101, L"земля", L""}, {-5, 99, L"земля", L""}, {0, 90, L"к", L"откос"}});
    // The clip is filed as a surface name. After the conversion the view is expected to hold the
    // id of the cross section made from that surface.
    const ZcDbObjectId plainView = addView(lineId, L"Откос", false);
    const ZcDbObjectId strictView = addView(lineId, L"", true);
    int sourceCalls = 0, sectionCalls = 0;
    // The callbacks are lambdas without captures, which alone convert to plain function pointers.
    // They reach the local counters through these static pointers, which are set anew on each run
    // of the test.
    static int* sources = nullptr;
    static int* sectionsMade = nullptr;
    sources = &sourceCalls;
    sectionsMade = &sectionCalls;
    tqscSetCreateInProjectSectionSourceFunc([](ZcDbObject*) { return ++*sources; });
    tqscSetCreateInProjectCrossSectionFunc([](ZcDbObject*) { return ++*sectionsMade; });

    tqscConvertOldSections();
    // The callbacks belong to the module and would outlive this test, while the counters they
    // write to are locals. They are taken out before the checks, so a failing ASSERT cannot leave
    // them behind.
    tqscSetCreateInProjectSectionSourceFunc(nullptr);
    tqscSetCreateInProjectCrossSectionFunc(nullptr);

    EXPECT_TRUE(isErased(oldId));
    // Erasing old sections is governed by a class-wide permission. It has to be off again after
    // the conversion, although the old section was erased during it.
    EXPECT_FALSE(TqDbSection::eraseEnable());
    EXPECT_EQ(sourceCalls, 2);
    EXPECT_EQ(sectionCalls, 3);
    ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
    EXPECT_EQ(line->sectionsId(), sectionsOf(alignmentId));
    ASSERT_EQ(line->sectionCount(), 3);
    ZcDbObjectPointer<TqDbSections> sections(line->sectionsId(), ZcDb::kForRead);
    ASSERT_EQ(sections->sourceCount(), 2);

    std::vector<ZcDbObjectId> sourceIds;
    // Checks what the three cross sections have in common and gathers their source ids, which are
    // compared after the loop because the sharing shows only between them.
    for (int i = 0; i < 3; ++i) {
        ZcDbObjectPointer<TqDbCrossSection> x(line->sectionAt(i), ZcDb::kForRead);
        ASSERT_EQ(x.openStatus(), Zcad::eOk);
        EXPECT_EQ(x->sectionNumber(), -2);
        EXPECT_EQ(x->sourceNumber(), -2);
        EXPECT_FALSE(x->isDinamicMode());
        EXPECT_EQ(x->sampleLineId(), lineId);
        EXPECT_EQ(CString(x->layer()), CString(L"Старые"));
        sourceIds.push_back(x->sourceId());
        ZcDbObjectPointer<TqDbCrossSectionSource> source(x->sourceId(), ZcDb::kForRead);
        ASSERT_EQ(source.openStatus(), Zcad::eOk);
        EXPECT_EQ(source->sourceNumber(), -2);
        EXPECT_EQ(source->sectionsId(), line->sectionsId());
        EXPECT_EQ(x->overrideCount(), 2);
    }
    // Positions 0 and 2 are "Земля" and "ЗЕМЛЯ", position 1 is "Откос".
    EXPECT_EQ(sourceIds[0], sourceIds[2]);
    EXPECT_NE(sourceIds[0], sourceIds[1]);

    // The ground: its two points keep the equal code, styles of its record,
    // segment and point generators.
    {
        ZcDbObjectPointer<TqDbCrossSection> ground(line->sectionAt(0), ZcDb::kForRead);
        // Of the three old points, two come here by their code "земля". The one at offset 0 names
        // the surface "откос" and goes there, although its code is "к". The two arrive ordered by
        // offset: -5 with elevation 99, then 5 with 101.
        ASSERT_EQ(ground->pointCount(), 2);
        EXPECT_EQ(ground->pointAt(0)->offset(), -5.0);
        EXPECT_EQ(ground->pointAt(1)->elevation(), 101.0);
        EXPECT_EQ(ground->pointAt(0)->code(), CString(L"земля"));
        EXPECT_EQ(ground->pointAt(1)->code(), CString(L"земля"));
        EXPECT_EQ(ground->pointAt(0)->description(), CString(L"о земля"));
        EXPECT_EQ(ground->styleId(), groundStyle);
        TqDbCrossSectionLabelSet* labels = ground->labelSet();
        ASSERT_EQ(labels->count(), 2);
        EXPECT_EQ(labels->at(0)->generatorType(), TqRsCrossSectionGenerator::kStraights);
        EXPECT_EQ(labels->at(0)->styleId(), groundLabel);
        EXPECT_EQ(labels->at(1)->generatorType(), TqRsCrossSectionGenerator::kBreakPoints);
        EXPECT_EQ(labels->at(1)->styleId(), groundPoints);

        // The plain view's override: the view's record, flags as they were.
        const TqRsCrossSectionOverride* plain = ground->override(plainView);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->styleId(), viewStyle);
        ASSERT_EQ(plain->labelSet()->count(), 1);
        EXPECT_EQ(plain->labelSet()->at(0)->styleId(), viewLabel);
        // A newly made override supplies the expected defaults, so the test needs no fixed values
        // and still holds if the defaults change.
        const TqRsCrossSectionOverride fresh;
        EXPECT_EQ(plain->overrideStyle(), fresh.overrideStyle());
        EXPECT_EQ(plain->overrideLabelSet(), fresh.overrideLabelSet());
        EXPECT_EQ(plain->drawSection(), fresh.drawSection());
        // The strict view overrides, and its hidden record hides the ground.
        const TqRsCrossSectionOverride* strict = ground->override(strictView);
        ASSERT_NE(strict, nullptr);
        EXPECT_TRUE(strict->overrideStyle());
        EXPECT_TRUE(strict->overrideLabelSet());
        EXPECT_FALSE(strict->drawSection());
    }
    // The slope takes the no-code record, in the section and in the views.
    {
        ZcDbObjectPointer<TqDbCrossSection> slope(line->sectionAt(1), ZcDb::kForRead);
        // The single point is {0, 90}, which was assigned by its surface name.
        ASSERT_EQ(slope->pointCount(), 1);
        EXPECT_EQ(slope->styleId(), noCodeStyle);
        ASSERT_EQ(slope->labelSet()->count(), 1);
        EXPECT_EQ(slope->labelSet()->at(0)->styleId(), noCodeLabel);
        const TqRsCrossSectionOverride* strict = slope->override(strictView);
        ASSERT_NE(strict, nullptr);
        // The view's own set was given no record for this surface and no such style. The style
        // expected here is the one from the old section's record for surfaces without a code.
        EXPECT_EQ(strict->styleId(), noCodeStyle);
        // The hidden record of the view belongs to the ground, so it must not hide the slope.
        EXPECT_TRUE(strict->drawSection());
    }
    // The plain view clips by the slope.
    ZcDbObjectPointer<TqDbSectionView> view(plainView, ZcDb::kForRead);
    EXPECT_EQ(view->clipSection(), line->sectionAt(1));
}

// The line already lists a cross section of the current kind, so there is nothing to split and its
// id must stay. Attaching the line to the container and group, and turning the view's clip name
// into an id, still have to happen.
TEST_F(Conversion, ACurrentCrossSectionIsKeptButTheLineIsAttached) {
    const ZcDbObjectId alignmentId = addAlignment(1);
    const ZcDbObjectId lineId = addOldLine(1, 50.0);
    auto* current = new TqDbCrossSection();
    // The view's clip "земля" is matched against this name, again without regard to case.
    current->setName(L"Земля");
    current->setSampleLineId(lineId);
    const ZcDbObjectId currentId = tqtest::addToModelSpace(db(), current);
    {
        ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForWrite);
        line->sectionAppend(currentId);
    }
    const ZcDbObjectId viewId = addView(lineId, L"земля", false);
    tqscConvertOldSections();
    EXPECT_FALSE(isErased(currentId));
    ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
    EXPECT_EQ(line->sectionsId(), sectionsOf(alignmentId));
    ASSERT_EQ(line->sectionCount(), 1);
    EXPECT_EQ(line->sectionAt(0), currentId);
    ZcDbObjectPointer<TqDbSectionView> view(viewId, ZcDb::kForRead);
    EXPECT_EQ(view->clipSection(), currentId);
    ZcDbObjectPointer<TqDbSections> sections(line->sectionsId(), ZcDb::kForRead);
    ZcDbObjectPointer<TqDbSampleGroup> group(sections->groupAt(0), ZcDb::kForRead);
    EXPECT_TRUE(group->lineIsExist(lineId));
}

// After the first call the alignment has its container, so the second call finds nothing to do.
TEST_F(Conversion, ASecondCallChangesNothingAndTheSwitchesEndOn) {
    addAlignment(1);
    const ZcDbObjectId lineId = addOldLine(1, 50.0);
    addOldSection(lineId, {L"Земля"}, {{0, 100, L"земля", L""}});
    // Both switches are off before the call and expected on after it: the conversion ends by
    // turning them on and does not put back the state it found.
    app()->setSwitch(TqSc::kSwitchLine, false);
    app()->setSwitch(TqSc::kSwitchSource, false);
    tqscConvertOldSections();
    EXPECT_TRUE(tqscIsSwitchOn(TqSc::kSwitchLine));
    EXPECT_TRUE(tqscIsSwitchOn(TqSc::kSwitchSource));
    // Counts the entities in model space. The iterator is allocated for the caller, who has to
    // delete it.
    const auto count = [&] {
        int n = 0;
        ZcDbObjectPointer<ZcDbBlockTableRecord> space(db()->modelSpaceId(), ZcDb::kForRead);
        ZcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        for (; !it->done(); it->step()) ++n;
        delete it;
        return n;
    };
    const int before = count();
    // An equal count alone would also pass if a cross section were erased and made again, so its
    // id is compared too.
    ZcDbObjectId sectionBefore;
    {
        ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
        sectionBefore = line->sectionAt(0);
    }
    tqscConvertOldSections();
    EXPECT_EQ(count(), before);
    ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
    ASSERT_EQ(line->sectionCount(), 1);
    EXPECT_EQ(line->sectionAt(0), sectionBefore);
}

// Three records go in, of types 82, 5 and 81. Two label entities are expected, in that order, and
// no old record is left, the one of type 5 included.
TEST_F(Conversion, LabelRecordsBecomeLabelEntitiesInRecordOrder) {
    auto* view = new TqDbSectionView();
    const ZcDbObjectId viewId = tqtest::addToModelSpace(db(), view);
    const ZcDbObjectId style = addChild(L"метка");
    {
        ZcDbObjectPointer<TqDbSectionView> open(viewId, ZcDb::kForWrite);
        auto* grade = new TqRsSectionViewLabel();
        grade->setType(82);
        grade->setStyleId(style);
        grade->setStartOE(ZcGePoint2d(-4, 100));
        grade->setEndOE(ZcGePoint2d(6, 101));
        grade->setSectionCode1(L"Земля");
        grade->setSectionCode2(L"Проект");
        open->labelSet().append(grade);
        // Standing between two usable records, the stray one shows that the conversion goes on
        // past it and does not stop there.
        open->labelSet().append(strayRecord());
        auto* point = new TqRsSectionViewLabel();
        point->setType(81);
        point->setStyleId(style);
        point->setPositionOE(ZcGePoint2d(2, 99.5));
        open->labelSet().append(point);
    }
    app()->setSwitch(TqSc::kSwitchView, false);
    tqscConvertOldSectionViewLabels();
    EXPECT_TRUE(tqscIsSwitchOn(TqSc::kSwitchView));
    ZcDbObjectPointer<TqDbSectionView> open(viewId, ZcDb::kForRead);
    EXPECT_EQ(open->labelSet().countOld(), 0);
    ASSERT_EQ(open->labelSet().count(), 2);
    {
        ZcDbObjectPointer<TqDbSectionViewLabel> label(open->labelSet().at(0), ZcDb::kForRead);
        ASSERT_EQ(label.openStatus(), Zcad::eOk);
        EXPECT_EQ(label->type(), 82);
        EXPECT_EQ(static_cast<int>(label->placement().placementType()), 10);
        // A grade label has two ends but one placement. The ends must survive beside it unchanged,
        // from (-4, 100) to (6, 101).
        EXPECT_EQ(label->placement().param(), 0.5);
        EXPECT_EQ(label->startOE(), ZcGePoint2d(-4, 100));
        EXPECT_EQ(label->endOE(), ZcGePoint2d(6, 101));
        EXPECT_EQ(label->sectionName1(), CString(L"Земля"));
        EXPECT_EQ(label->sectionName2(), CString(L"Проект"));
        EXPECT_EQ(label->styleId(), style);
    }
    {
        // The third record lands at index 1, as the dropped one leaves no gap. Its position (2,
        // 99.5) becomes offset 2 and elevation 99.5.
        ZcDbObjectPointer<TqDbSectionViewLabel> label(open->labelSet().at(1), ZcDb::kForRead);
        ASSERT_EQ(label.openStatus(), Zcad::eOk);
        EXPECT_EQ(label->type(), 81);
        EXPECT_EQ(static_cast<int>(label->placement().placementType()), 7);
        EXPECT_EQ(label->placement().offset(), 2.0);
        EXPECT_EQ(label->placement().elevation(), 99.5);
    }
}

// Covers who owns an entity after a refused append: the drawing, if it was already resident there,
// or else the caller.
TEST_F(Conversion, ARefusedEntityIsLeftToTheCallerOnce) {
    auto* resident = new TqDbSections();
    const ZcDbObjectId residentId = tqtest::addToModelSpace(db(), resident);
    // Appending an entity of the drawing again is refused; it stays the
    // drawing's, and discarding it leaves it alone.
    ZcDbObjectPointer<TqDbSections> open(residentId, ZcDb::kForWrite);
    ZcDbObjectId id;
    EXPECT_NE(tqscAppendToModelSpace(open.object(), id), Zcad::eOk);
    EXPECT_TRUE(id.isNull());
    // The entity is still in use through the open pointer, so the discard must not delete it. The
    // next line reads its id to show that.
    tqscDiscardRefused(open.object());
    EXPECT_EQ(open->objectId(), residentId);
    // Without a working drawing a new entity comes back to the caller.
    ZcDbDatabase* working = zcdbHostApplicationServices()->workingDatabase();
    zcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    auto* loose = new TqDbSections();
    EXPECT_EQ(tqscAppendToModelSpace(loose, id), Zcad::eNoDatabase);
    // Put back right after the call, since the working drawing is shared by the whole process. The
    // check before it is an EXPECT, which does not end the test, so this line is reached even when
    // the check fails.
    zcdbHostApplicationServices()->setWorkingDatabase(working);
    EXPECT_EQ(loose->database(), nullptr);
    // No drawing took the entity, so the caller has to dispose of it. The pointer must not be used
    // after this.
    tqscDiscardRefused(loose);
}

}  // namespace
