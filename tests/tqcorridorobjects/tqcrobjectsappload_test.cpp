// The corridors module's preparation of a drawing as it loads: only usable
// drawings, the trees and the reactor, the drawing's assemblies, the
// replacement of old corridor data and a corridor data for every alignment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "crtesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqcorridorobjects/tqcrobjectmanager.h"
#include "tqcorridorobjects/tqcrstylemanager.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbcorridordata.h"
#include "tqcorridorobjects/tqdbcorridorsurfacedesc.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqrscorridorinterval.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Each test fills a drawing by hand and then calls load(), so it decides exactly what the module's
// preparation finds. The helpers return ids and leave no object open, because the preparation has
// to open the same objects itself.
struct DrawingLoad : tqcrtest::LoadedCorridor {
    // The load attaches the application's reactor to the drawing's database. It is taken off while
    // db() can still be reached, which is why the base class goes second. After a load that
    // attached nothing there is simply nothing to take off.
    void TearDown() override {
        db()->removeReactor(app()->reactor());
        LoadedCorridor::TearDown();
    }
    // By default the alignment gets a null data id, the state in which the load has to make
    // corridor data for it.
    ZcDbObjectId addAlignment(const wchar_t* name, const ZcDbObjectId& dataId = ZcDbObjectId()) {
        auto* alignment = new TqDbAlignment();
        alignment->setName(name);
        alignment->setCorridorDataId(dataId);
        return tqtest::addToModelSpace(db(), alignment);
    }
    // The temporary pointer closes the alignment at the end of the statement. The open status is
    // not looked at, so the id must be that of an alignment that opens.
    ZcDbObjectId dataOf(const ZcDbObjectId& alignmentId) {
        return ZcDbObjectPointer<TqDbAlignment>(alignmentId, ZcDb::kForRead)->corridorDataId();
    }
    // Corridor data of the alignment as an older build left it.
    ZcDbObjectId addStoredData(const ZcDbObjectId& alignmentId) {
        // The link is made from both sides: the data learns its alignment in the constructor, and
        // the alignment gets the data's id in a write opening of its own, once the data is in the
        // drawing and has an id.
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), new TqDbCorridorData(alignmentId));
        ZcDbObjectPointer<TqDbAlignment>(alignmentId, ZcDb::kForWrite)->setCorridorDataId(id);
        return id;
    }
    // The id stays null when the assembly tree cannot be opened, so a null answer also covers a
    // drawing that has no tree.
    ZcDbObjectId treeEntry(const wchar_t* key) {
        ZcDbObjectPointer<TqDbTreeNode> node(
            app()->objectManager()->root(TqCr::kObjectAssembly, db()), ZcDb::kForRead);
        ZcDbObjectId id;
        if (node.openStatus() == Zcad::eOk) node->at(key, id);
        return id;
    }
    // Setting the version has to come first, because the preparation decides by it whether the
    // drawing is usable and whether stored data is replaced. The message handler is then called
    // directly, with no file being opened.
    void load(int version) {
        tqtest::setDrawingVersion(db(), version);
        app()->OnkLoadDwgMsg();
    }
};

// The other tests load the versions 30, 31 and 43 with success, so 44 lies just above an accepted
// version, while 1 and -1 lie below. One drawing serves the three passes: a refused load must
// leave it without roots, which the next pass checks again.
TEST_F(DrawingLoad, AnUnusableDrawingGetsNothing) {
    for (int version : {1, 44, -1}) {
        const ZcDbObjectId alignment = addAlignment(L"Ось");
        load(version);
        EXPECT_TRUE(app()->styleManager()->root(db()).isNull()) << version;
        EXPECT_TRUE(app()->objectManager()->root(db()).isNull()) << version;
        EXPECT_TRUE(dataOf(alignment).isNull()) << version;
        // No reactor: a new assembly goes nowhere (and there is no tree).
        auto* assembly = new TqDbAssembly();
        assembly->setName(L"Later");
        tqtest::addToModelSpace(db(), assembly);
        EXPECT_TRUE(treeEntry(L"Later").isNull()) << version;
    }
}

// Three alignments cover the three states of the data id: null, naming data that opens, and naming
// data that was erased. The first and the last have to end with new data, the middle one with the
// data it had.
TEST_F(DrawingLoad, EveryAlignmentHasCorridorDataAndAssembliesAreEnteredTrimmed) {
    auto* road = new TqDbAssembly();
    road->setName(L" Road ");
    const ZcDbObjectId roadId = tqtest::addToModelSpace(db(), road);
    const ZcDbObjectId bare = addAlignment(L"Без данных");
    const ZcDbObjectId kept = addAlignment(L"С данными");
    const ZcDbObjectId keptData = addStoredData(kept);
    // This alignment's id is not null, yet its object is erased. A load that tested the id for
    // null alone would leave the alignment without usable data.
    const ZcDbObjectId stale = addAlignment(L"Стёртые данные");
    const ZcDbObjectId staleData = addStoredData(stale);
    { ZcDbObjectPointer<TqDbCorridorData>(staleData, ZcDb::kForWrite)->erase(true); }
    load(43);
    EXPECT_FALSE(app()->styleManager()->root(db()).isNull());
    // The assembly was added before the load under " Road ", so this entry comes from the load's
    // walk through the drawing and not from the reactor.
    EXPECT_EQ(treeEntry(L"Road"), roadId);
    EXPECT_EQ(dataOf(kept), keptData) << "data that opens is kept";
    for (const ZcDbObjectId& alignmentId : {bare, stale}) {
        const ZcDbObjectId dataId = dataOf(alignmentId);
        ASSERT_FALSE(dataId.isNull());
        EXPECT_NE(dataId, staleData);
        ZcDbObjectPointer<TqDbCorridorData> data(dataId, ZcDb::kForRead);
        ASSERT_EQ(data.openStatus(), Zcad::eOk);
        EXPECT_EQ(data->alignmentId(), alignmentId);
        // Data from the one-argument constructor reports 1 until a load has dealt with it, as the
        // test of version 31 shows. Data made by the load has to report 0 at once.
        EXPECT_EQ(data->checkDrawingVersion(), 0);
        EXPECT_EQ(data->corridorStyleSet(),
                  app()->styleManager()->styleStandard(TqCr::kStyleCodeStyleSet, db()));
        // The comparison above would also hold if both ids were null, so that case is excluded
        // here.
        EXPECT_FALSE(data->corridorStyleSet().isNull());
        EXPECT_EQ(data->layerId(),
                  ZcDbObjectPointer<TqDbAlignment>(alignmentId, ZcDb::kForRead)->layerId());
    }
    // The reactor is on: an assembly added later is entered too.
    auto* later = new TqDbAssembly();
    // The trailing blank shows that the reactor trims names as the load does: "Later " has to be
    // found under "Later".
    later->setName(L"Later ");
    const ZcDbObjectId laterId = tqtest::addToModelSpace(db(), later);
    EXPECT_EQ(treeEntry(L"Later"), laterId);
}

// The two versions are neighbours and pin the limit from both sides: at 30 the alignment ends with
// a different data object and the old one erased, at 31 it keeps the same id.
TEST_F(DrawingLoad, DataOfVersion30IsReplacedAndOfVersion31Kept) {
    {
        const ZcDbObjectId alignment = addAlignment(L"Ось 30");
        const ZcDbObjectId old = addStoredData(alignment);
        load(30);
        const ZcDbObjectId now = dataOf(alignment);
        ASSERT_FALSE(now.isNull());
        EXPECT_NE(now, old);
        ZcDbObjectPointer<TqDbCorridorData> copy(now, ZcDb::kForRead);
        ASSERT_EQ(copy.openStatus(), Zcad::eOk);
        EXPECT_EQ(copy->alignmentId(), alignment);
        // The third argument admits erased objects. Without it the old data would not open and its
        // erased state could not be read.
        ZcDbObjectPointer<TqDbCorridorData> erased(old, ZcDb::kForRead, true);
        ASSERT_EQ(erased.openStatus(), Zcad::eOk);
        EXPECT_TRUE(erased->isErased());
    }
    // The second case gets a drawing of its own, so the roots, the reactor and the objects of the
    // version 30 load play no part in it.
    doc = openNewDrawing();
    const ZcDbObjectId alignment = addAlignment(L"Ось 31");
    const ZcDbObjectId old = addStoredData(alignment);
    // Checked before the load, so that the 0 read afterwards is known to come from the load and
    // not from the constructor.
    ASSERT_EQ(ZcDbObjectPointer<TqDbCorridorData>(old, ZcDb::kForRead)->checkDrawingVersion(), 1);
    load(31);
    EXPECT_EQ(dataOf(alignment), old);
    EXPECT_EQ(ZcDbObjectPointer<TqDbCorridorData>(old, ZcDb::kForRead)->checkDrawingVersion(), 0);
}

// Corridor data made every way the module makes it (the constructor with
// and without the version check, the pseudo-constructor, the drawing load
// for an alignment without data, the upgrade of stored data and a clone)
// goes into the drawing file, is read back by the objects the reader makes,
// and is written again to the same bytes, in an old drawing and a current
// one.
TEST_F(DrawingLoad, CorridorDataMadeAnyWayReadsBackFromTheDrawingFile) {
    // Version 30 takes the path on which stored data is replaced, version 43 the one on which it
    // is kept.
    for (int version : {30, 43}) {
        SCOPED_TRACE(testing::Message() << "version " << version);
        doc = openNewDrawing();
        const ZcDbObjectId bare = addAlignment(L"Новая");
        const ZcDbObjectId stored = addAlignment(L"Старая");
        addStoredData(stored);
        // The data ids are asked for after this call. At version 30 the id returned by
        // addStoredData would name an erased object by then.
        load(version);
        std::vector<ZcDbObjectId> made = {
            dataOf(bare), dataOf(stored), tqtest::addToModelSpace(db(), new TqDbCorridorData(bare)),
            tqtest::addToModelSpace(db(), new TqDbCorridorData(bare, 0))};
        made.push_back(tqtest::addToModelSpace(
            db(), TqDbCorridorData::cast(TqDbCorridorData::desc()->create())));
        for (const ZcDbObjectId& id : made) {
            ZcDbObjectPointer<TqDbCorridorData> data(id, ZcDb::kForWrite);
            ASSERT_EQ(data.openStatus(), Zcad::eOk);
            // The pseudo-constructor's object belongs to no alignment yet.
            if (data->alignmentId().isNull()) data->setAlignmentId(bare);
            // Any object of the drawing would do as the profile here. The second alignment is used
            // because its handle can be compared after reading.
            data->setProfileId(stored);
            ASSERT_NE(data->appendInterval(), nullptr);
            // The create call returns the index of the new description, which the outer call uses
            // to reach it. Each data object thus gets one interval, one surface and one slope, so
            // no list is written empty.
            data->surfaceDescriptionAt(data->createSurfaceDescription()).setName(L"Верх");
            data->slopeDescriptionAt(data->createSlopeDescription()).setName(L"Откос");
        }
        {
            // Cloned after the loop, so the copy already carries its interval and descriptions.
            // Inside the loop it would be given a second set, and the counts of 1 checked below
            // would fail.
            ZcDbObjectPointer<TqDbCorridorData> source(made[0], ZcDb::kForRead);
            made.push_back(tqtest::addToModelSpace(db(), TqDbCorridorData::cast(source->clone())));
        }

        std::vector<std::uint8_t> first, second;
        ASSERT_EQ(db()->writeDrawing(first), Zcad::eOk) << db()->lastFileError();
        // Built without default contents, since readDrawing supplies them.
        ZcDbDatabase loaded(false);
        ASSERT_EQ(loaded.readDrawing(first), Zcad::eOk) << loaded.lastFileError();
        ASSERT_EQ(loaded.writeDrawing(second), Zcad::eOk) << loaded.lastFileError();
        // Compared as a plain condition, so a failure prints this message instead of two whole
        // byte arrays.
        EXPECT_TRUE(first == second) << "the second save differs from the first";
        for (const ZcDbObjectId& id : made) {
            ZcDbObjectId readId;
            // An object id belongs to one database, but the handle is stored in the file. The
            // counterpart is therefore looked up by handle, and the references below are compared
            // by handle too.
            ASSERT_EQ(loaded.getZcDbObjectId(readId, false, id.handle()), Zcad::eOk);
            ZcDbObjectPointer<TqDbCorridorData> read(readId, ZcDb::kForRead);
            ASSERT_EQ(read.openStatus(), Zcad::eOk);
            ZcDbObjectPointer<TqDbCorridorData> data(id, ZcDb::kForRead);
            EXPECT_EQ(read->alignmentId().handle(), data->alignmentId().handle());
            EXPECT_EQ(read->profileId().handle(), stored.handle());
            ASSERT_EQ(read->intervalCount(), 1);
            EXPECT_EQ(read->intervalAt(0).name(), data->intervalAt(0).name());
            ASSERT_EQ(read->surfaceDescriptionsCount(), 1);
            EXPECT_EQ(read->surfaceDescriptionAt(0).name(), CString(L"Верх"));
            ASSERT_EQ(read->slopeDescriptionsCount(), 1);
            EXPECT_EQ(read->slopeDescriptionAt(0).name(), CString(L"Откос"));
        }
    }
}

// Data made by the load and data kept by it both have to carry the alignment's number, project
// flag and project GUID. The two numbers differ, so data that took its values from the wrong
// alignment would be noticed.
TEST_F(DrawingLoad, CorridorDataTakesTheAlignmentsProjectDataNewOrKept) {
    const GUID project{0x1A2B3C4D, 0x11, 0x22, {9, 8, 7, 6, 5, 4, 3, 2}};
    auto stamp = [&](const ZcDbObjectId& alignmentId, int number) {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForWrite);
        alignment->setNumber(number);
        alignment->setHasProject(true);
        alignment->setProjectGUID(project);
    };
    const ZcDbObjectId fresh = addAlignment(L"Новая");
    stamp(fresh, 7);
    const ZcDbObjectId kept = addAlignment(L"С данными");
    // The data is made before the alignment is stamped, so it cannot pick up number 8 or the GUID
    // in its constructor.
    const ZcDbObjectId keptData = addStoredData(kept);
    stamp(kept, 8);
    // At 31 stored data is kept. At 30 it would be replaced, and the kept case would turn into a
    // second new one; the last check of the test guards this.
    load(31);
    struct Row {
        ZcDbObjectId alignment;
        int number;
    };
    for (const Row& row : {Row{fresh, 7}, Row{kept, 8}}) {
        ZcDbObjectPointer<TqDbCorridorData> data(dataOf(row.alignment), ZcDb::kForRead);
        ASSERT_EQ(data.openStatus(), Zcad::eOk) << row.number;
        EXPECT_EQ(data->number(), row.number);
        EXPECT_TRUE(data->hasProject()) << row.number;
        const GUID taken = data->projectGUID();
        // Comparing the raw bytes is exact: the fields take 4 + 2 + 2 + 8 = 16 bytes, with no
        // padding between them.
        EXPECT_EQ(std::memcmp(&taken, &project, sizeof(GUID)), 0) << row.number;
    }
    EXPECT_EQ(dataOf(kept), keptData);
}

// Giving an alignment its data modifies the alignment, and a modified alignment normally moves its
// sample lines. The load has to suspend that and restore it, so one reactor listens during the
// load and another after it.
TEST_F(DrawingLoad, TheSampleLinesDoNotFollowTheAlignmentsWhileTheirDataIsMade) {
    const tqcrtest::StraightAlignment axis = tqcrtest::addStraightAlignment(db(), 100, L"Ось");
    auto* line = new TqDbSampleLine();
    line->setSectionsId(axis.sectionsId);
    line->setStation(50);
    const ZcDbObjectId lineId = tqtest::addToModelSpace(db(), line);
    ZcDbObjectPointer<TqDbSections>(axis.sectionsId, ZcDb::kForWrite)->lineAppend(lineId);
    // Heard modified: the ids the drawing reports.
    struct Heard : ZcDbDatabaseReactor {
        // Keeps the id and not the object, whose pointer is good only for the duration of the
        // call. Repeated notices are kept as well, since the tests ask only whether an id occurs.
        void objectModified(const ZcDbDatabase*, const ZcDbObject* object) override {
            ids.push_back(object->objectId());
        }
        bool heard(const ZcDbObjectId& id) const {
            return std::find(ids.begin(), ids.end(), id) != ids.end();
        }
        std::vector<ZcDbObjectId> ids;
    };
    Heard during;
    // Attached after the drawing is built, so the changes made while building are not heard. It
    // lives on the stack and must be off the database before it goes out of scope.
    db()->addReactor(&during);
    load(43);
    db()->removeReactor(&during);
    // Shows that the reactor heard the load at all. Without this, the silence about the sample
    // line would prove nothing.
    EXPECT_TRUE(during.heard(axis.alignmentId)) << "the alignment was given its data";
    EXPECT_FALSE(during.heard(lineId));
    // Switched on again afterwards: a changed alignment moves its lines.
    Heard after;
    db()->addReactor(&after);
    {
        // Marking the alignment as modified is enough, with no value changed. The notice goes out
        // when the object closes at the end of the block, so the reactor is taken off only after
        // that.
        ZcDbObjectPointer<TqDbAlignment> alignment(axis.alignmentId, ZcDb::kForWrite);
        alignment->assertWriteEnabled(true, true);
    }
    db()->removeReactor(&after);
    EXPECT_TRUE(after.heard(lineId));
}

// An alignment whose sample lines at 10, 20, 30, 40, 50 carry design
// sections of the assemblies given (null: the line has no section).
struct IntervalsFromSections : DrawingLoad {
    // build() fills these two ids, and the tests read the result through them. The ids of the
    // assemblies are set by each test, before build() gets them.
    ZcDbObjectId alignmentId, sectionsId;
    ZcDbObjectId a, b;

    // Entry i of the list gives the line at station 10 * (i + 1), so entry 0 lies at 10 and entry
    // 4 at 50. The objects are added to the drawing before they are linked, because the links are
    // ids, and each is opened just for one step so that the next step can open it again.
    void build(const std::vector<ZcDbObjectId>& assemblies) {
        const tqcrtest::StraightAlignment axis = tqcrtest::addStraightAlignment(db(), 200, L"Ось");
        alignmentId = axis.alignmentId;
        sectionsId = axis.sectionsId;
        for (std::size_t i = 0; i < assemblies.size(); ++i) {
            auto* line = new TqDbSampleLine();
            line->setSectionsId(sectionsId);
            line->setStation(10.0 * (i + 1));
            const ZcDbObjectId lineId = tqtest::addToModelSpace(db(), line);
            ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineAppend(lineId);
            ZcDbObjectPointer<TqDbSampleLine>(lineId, ZcDb::kForWrite)->updateLine();
            // The line stays among the sections' lines even without a design section, which is how
            // a test gets a line that can only move an interval's end.
            if (assemblies[i].isNull()) continue;
            auto* section = new TqDbRedSection();
            section->setSampleLineId(lineId);
            const ZcDbObjectId sectionId = tqtest::addToModelSpace(db(), section);
            // The section is given its assembly once it is in the drawing. The line then gets the
            // section's id, so the two know each other, as the section already holds the line's
            // id.
            ZcDbObjectPointer<TqDbRedSection>(sectionId, ZcDb::kForWrite)
                ->setAssemblyId(assemblies[i], false);
            ZcDbObjectPointer<TqDbSampleLine>(lineId, ZcDb::kForWrite)->setRedSectionId(sectionId);
        }
        // Corridor data is made by the load, as for an older drawing.
        ZcDbObjectPointer<TqDbAlignment>(alignmentId, ZcDb::kForWrite)
            ->setCorridorDataId(ZcDbObjectId());
    }
    ZcDbObjectId assembly(const wchar_t* name) {
        auto* made = new TqDbAssembly();
        made->setName(name);
        return tqtest::addToModelSpace(db(), made);
    }
    struct Span {
        ZcDbObjectId assembly;
        double start, end;
        // Exact comparison of the stations is fine here: they are whole numbers such as 10 and 40,
        // which a double holds without rounding.
        bool operator==(const Span& o) const {
            return assembly == o.assembly && start == o.start && end == o.end;
        }
    };
    // Gives an empty list both when the data has no interval and when it does not open, so a test
    // that expects no interval has to check the data itself first.
    std::vector<Span> intervals() {
        std::vector<Span> out;
        ZcDbObjectPointer<TqDbCorridorData> open(dataOf(alignmentId), ZcDb::kForRead);
        if (open.openStatus() != Zcad::eOk) return out;
        // Read through the const interface: the data is open for read.
        const TqDbCorridorData* data = open.object();
        for (int i = 0; i < data->intervalCount(); ++i)
            out.push_back({data->intervalAt(i).assemblyId(), data->intervalAt(i).stationStart(),
                           data->intervalAt(i).stationEnd()});
        return out;
    }
};

// Two sections of one assembly give an interval in the tests below that register a calculator.
// Here the registration is the missing part, so the test needs a registry in which no other test
// has left a calculator.
TEST_F(IntervalsFromSections, WithoutACalculatorNoIntervalIsMade) {
    a = assembly(L"A");
    build({a, a});
    load(43);
    // Rules out the other reason for an empty list, an alignment without data.
    ASSERT_FALSE(dataOf(alignmentId).isNull());
    EXPECT_TRUE(intervals().empty());
}

TEST_F(IntervalsFromSections, ALineOrSectionThatDoesNotOpenIsPassedOver) {
    tqcrRegisterSubassemblyBaseClass(new tqcrtest::PlainCalculator(L"Plain"));
    a = assembly(L"A");
    b = assembly(L"B");
    build({a});
    // After the line at 10: an entry that is no sample line, a line whose
    // design section is no design section, then A at 30, B at 40 and 50
    // and a line without section at 60.
    auto addLine = [&](double station, const ZcDbObjectId& sectionAssembly,
                       const ZcDbObjectId& foreignSection = ZcDbObjectId()) {
        auto* line = new TqDbSampleLine();
        line->setSectionsId(sectionsId);
        line->setStation(station);
        const ZcDbObjectId lineId = tqtest::addToModelSpace(db(), line);
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineAppend(lineId);
        // A line gets one of three things: a new design section when an assembly is given, the
        // foreign object when only that is given, or no section when both ids are null.
        ZcDbObjectId sectionId = foreignSection;
        if (!sectionAssembly.isNull()) {
            auto* section = new TqDbRedSection();
            section->setSampleLineId(lineId);
            sectionId = tqtest::addToModelSpace(db(), section);
            ZcDbObjectPointer<TqDbRedSection>(sectionId, ZcDb::kForWrite)
                ->setAssemblyId(sectionAssembly, false);
        }
        if (!sectionId.isNull())
            ZcDbObjectPointer<TqDbSampleLine>(lineId, ZcDb::kForWrite)->setRedSectionId(sectionId);
    };
    // A dictionary is a real object of the drawing with a valid id, but of the wrong class for
    // both uses below: once as an entry among the lines, once as a line's design section.
    const ZcDbObjectId foreign = tqtest::addObject(db(), new ZcDbDictionary());
    ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineAppend(foreign);
    addLine(20, ZcDbObjectId(), foreign);
    addLine(30, a);
    addLine(40, b);
    addLine(50, b);
    addLine(60, ZcDbObjectId());
    load(43);
    // A starts at 10 and goes on over the unusable entries and the line at 30. B at 40 ends it and
    // starts nothing, B at 50 starts the second interval, and the line at 60 moves its end.
    EXPECT_EQ(intervals(), (std::vector<Span>{{a, 10, 40}, {b, 50, 60}}));
}

// The line at which the assembly changes closes the running interval without opening the next.
// With A at 10 and 20 and B at 30 and 40, A runs from 10 to 30, B begins at 40, and the stretch
// between 30 and 40 belongs to no interval.
TEST_F(IntervalsFromSections, AnAssemblyChangeEndsTheIntervalAndTheNextSectionStartsOne) {
    tqcrRegisterSubassemblyBaseClass(new tqcrtest::PlainCalculator(L"Plain"));
    a = assembly(L"A");
    b = assembly(L"B");
    // A, A, B, B, and a line without section that only moves the end.
    build({a, a, b, b, ZcDbObjectId()});
    load(43);
    const std::vector<Span> made = intervals();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].assembly, a);
    EXPECT_EQ(made[0].start, 10.0);
    EXPECT_EQ(made[0].end, 30.0) << "A ends at the third line, which starts nothing";
    EXPECT_EQ(made[1].assembly, b);
    EXPECT_EQ(made[1].start, 40.0);
    EXPECT_EQ(made[1].end, 50.0);
}

// The assembly's offsets give targets of no subassembly, two per offset
// ("O"n and "E"n): each interval target takes the section's target of its
// own key, not the first target of no subassembly.
TEST_F(IntervalsFromSections, OffsetTargetsTakeTheSectionsTargetOfTheirOwnKey) {
    tqcrRegisterSubassemblyBaseClass(new tqcrtest::PlainCalculator(L"Plain"));
    a = assembly(L"A");
    // The offsets have to be in the assembly before build() gives it to the section, whose targets
    // are read below. Two added offsets and the assembly's own make three, with two targets each,
    // hence six.
    ZcDbObjectPointer<TqDbAssembly>(a, ZcDb::kForWrite)->appendAssemblyOffset({-5, 0});
    ZcDbObjectPointer<TqDbAssembly>(a, ZcDb::kForWrite)->appendAssemblyOffset({6, 1});
    build({a});
    // The first line's section marks each target with an object of its own.
    ZcDbObjectId sectionId;
    {
        // The way to the section leads through the first line. The block closes both objects
        // before the section is opened for write.
        ZcDbObjectPointer<TqDbSections> sections(sectionsId, ZcDb::kForRead);
        ASSERT_EQ(sections.openStatus(), Zcad::eOk);
        ZcDbObjectPointer<TqDbSampleLine> line(sections->lineAt(0), ZcDb::kForRead);
        ASSERT_EQ(line.openStatus(), Zcad::eOk);
        sectionId = line->redSectionId();
    }
    std::vector<std::pair<CString, ZcDbObjectId>> marks;
    {
        ZcDbObjectPointer<TqDbRedSection> section(sectionId, ZcDb::kForWrite);
        ASSERT_EQ(section.openStatus(), Zcad::eOk);
        // Receives pointers to the section's own targets, so the marks stay on the section after
        // it closes. The pointers are used only while the section is open.
        ZcArray<TqRsTarget*> held;
        section->getTargets(held);
        ASSERT_EQ(held.length(), 6) << "the assembly's own offset 0 and the two added";
        for (TqRsTarget* target : held) {
            // A separate object for each target, so that a target taken from the wrong offset
            // shows up as a wrong id. Had they shared one object, a mix-up would go unnoticed.
            const ZcDbObjectId mark = tqtest::addObject(db(), new ZcDbDictionary());
            target->addObjectId(mark);
            marks.emplace_back(target->key(), mark);
        }
    }
    load(43);
    ZcDbObjectPointer<TqDbCorridorData> open(dataOf(alignmentId), ZcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Zcad::eOk);
    const TqDbCorridorData* data = open.object();
    ASSERT_EQ(data->intervalCount(), 1);
    const ZcArray<TqRsTarget*>& targets = data->intervalAt(0).targets();
    ASSERT_EQ(targets.length(), 6);
    std::vector<CString> keys;
    for (int i = 0; i < targets.length(); ++i) keys.push_back(targets[i]->key());
    std::vector<CString> expected;
    for (const auto& mark : marks) expected.push_back(mark.first);
    // Compares the keys without regard to their order, since the interval may list its targets
    // differently from the section.
    EXPECT_TRUE(std::is_permutation(keys.begin(), keys.end(), expected.begin(), expected.end()))
        << "every offset keeps its own two targets";
    for (int i = 0; i < targets.length(); ++i) {
        const TqRsTarget* target = targets[i];
        const auto mark = std::find_if(marks.begin(), marks.end(),
                                       [&](const auto& m) { return m.first == target->key(); });
        ASSERT_NE(mark, marks.end());
        // Exactly one id is expected: none would mean that the mark was not carried over, and more
        // that the marks of several targets were gathered in one. The check also has to stand
        // before the access to index 0.
        ASSERT_EQ(target->objectIdCount(), 1);
        EXPECT_EQ(target->objectIdAt(0), mark->second) << "target " << i;
    }
}

// The old descriptions of an alignment under its description tree: the root
// holds a sub-node (with the surface "N", which has a station set), the
// slope "N" and the surface "N", in this order.
TEST_F(IntervalsFromSections, TheOldDescriptionTreeBecomesTheCorridorsDescriptions) {
    tqcrRegisterSubassemblyBaseClass(new tqcrtest::PlainCalculator(L"Plain"));
    a = assembly(L"A");
    build({a, a});
    ZcDbObjectId rootId;
    {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForWrite);
        alignment->createCorridorSurfaceDescTreeRoot(db());
        rootId = alignment->idCorridorSurfaceDescTree();
    }
    ASSERT_FALSE(rootId.isNull());
    auto legacy = [&](bool slope, bool stationSet) {
        // The three old objects share the name "N", so that names have to collide. Slopes get
        // direction 1 and surfaces 2, which lets the checks below tell whether a description took
        // its value from the right kind of object.
        auto* made = new TqDbCorridorSurfaceDesc();
        made->setName(L"N");
        made->setIsSlope(slope);
        made->setDirectionType(slope ? 1 : 2);
        if (stationSet) made->appendAdditionalStationSet(TqCrAdditionalStationSet(0, 10));
        return tqtest::addObject(db(), made);
    };
    ZcDbObjectId subId;
    {
        // Creates the sub-node while the root is open for write. The block then closes the root,
        // and the sub-node is opened by its id when it gets its entry.
        ZcDbObjectPointer<TqDbTreeNode> root(rootId, ZcDb::kForWrite);
        subId = root->create(L"Sub", L"Sub", 0, false);
    }
    ASSERT_FALSE(subId.isNull());
    const ZcDbObjectId inSub = legacy(false, true);
    const ZcDbObjectId slope = legacy(true, false);
    const ZcDbObjectId surface = legacy(false, false);
    ASSERT_GE(ZcDbObjectPointer<TqDbTreeNode>(subId, ZcDb::kForWrite)->setAt(L"N", inSub, true), 0);
    {
        ZcDbObjectPointer<TqDbTreeNode> root(rootId, ZcDb::kForWrite);
        // The key is "S" although the slope's own name is "N". The description is expected to be
        // called "N", so the name has to come from the object and not from its key in the tree.
        ASSERT_GE(root->setAt(L"S", slope, true), 0);
        ASSERT_GE(root->setAt(L"N", surface, true), 0);
        // The sub-node, the slope and the surface. The entry inside the sub-node does not count
        // here.
        ASSERT_EQ(root->count(), 3);
    }
    load(43);

    ZcDbObjectPointer<TqDbCorridorData> open(dataOf(alignmentId), ZcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Zcad::eOk);
    // Read through the const face: the data is open for read only.
    const TqDbCorridorData* data = open.object();
    ASSERT_EQ(data->intervalCount(), 1);
    // The descriptions refer to an interval by its number and not by its index, so the number is
    // read once and compared with what each surface description holds.
    const int number = static_cast<int>(data->intervalAt(0).number());
    // Last entry first: the root's surface keeps the name, the sub-node's
    // comes second; the slope keeps its name among the slopes.
    ASSERT_EQ(data->surfaceDescriptionsCount(), 2);
    EXPECT_EQ(data->surfaceDescriptionAt(0).name(), CString(L"N"));
    EXPECT_EQ(data->surfaceDescriptionAt(1).name(), CString(L"N (1)"));
    for (int i = 0; i < 2; ++i) {
        const TqRsCorridorSurfaceDescription& d = data->surfaceDescriptionAt(i);
        EXPECT_EQ(d.directionType(), 2);
        ASSERT_EQ(d.intervalCount(), 1);
        EXPECT_EQ(d.intervalNumberAt(0), number);
        EXPECT_EQ(d.useImplicitStationsAt(0), i == 1) << "only the sub-node's has a station set";
    }
    ASSERT_EQ(data->slopeDescriptionsCount(), 1);
    EXPECT_EQ(data->slopeDescriptionAt(0).name(), CString(L"N"));
    EXPECT_EQ(data->slopeDescriptionAt(0).directionType(), 1);
    ASSERT_EQ(data->slopeDescriptionAt(0).intervalCount(), 1);
    // The old objects and the root are gone, the sub-node emptied.
    for (const ZcDbObjectId& id : {inSub, slope, surface, rootId}) {
        // Opened through the base class because the four ids name objects of different classes,
        // and with erased ones admitted so that the erased state can be read.
        ZcDbObjectPointer<ZcDbObject> gone(id, ZcDb::kForRead, true);
        ASSERT_EQ(gone.openStatus(), Zcad::eOk);
        EXPECT_TRUE(gone->isErased());
    }
    // Erased objects are admitted here as well, so the check depends on the sub-node being empty
    // and not on whether it was erased along with the root.
    ZcDbObjectPointer<TqDbTreeNode> sub(subId, ZcDb::kForRead, true);
    ASSERT_EQ(sub.openStatus(), Zcad::eOk);
    EXPECT_EQ(sub->count(), 0);
}

}  // namespace
