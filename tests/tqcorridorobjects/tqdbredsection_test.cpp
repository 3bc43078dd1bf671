/*
 * Exercises a design section: its filing, its list of targets, its links to assembly, sample line
 * and profile, and the calculation that turns them into points. Tests of plain data use a section
 * outside a drawing and made-up ids, while the RedSections fixture builds a small drawing with an
 * alignment, a sample line and whatever a test adds. There the assembly supplies subassemblies and
 * shifts, a registered calculator supplies points and targets, and the profile supplies the
 * elevation. Two hooks, one for messages and one for surface sections, are plain functions that
 * record into globals, which the fixture resets before each test.
 */
#include "tqcorridorobjects/tqdbredsection.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "crtesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagobjectmanager.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrobjectmanager.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqcorridorobjects/tqrsassemblygroup.h"
#include "tqcorridorobjects/tqrsparamvalue.h"
#include "tqcorridorobjects/tqrsassemblyoffset.h"
#include "tqcorridorobjects/tqrscorridorlink.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqcorridorobjects/tqrstarget.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqscfunctions.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgepolyline3d.h"

namespace {

using tqcrtest::codes;
using tqcrtest::LoadedCorridor;
using tqcrtest::StepCalculator;

// Makes an id from a plain number with no object behind it. That is enough where ids are just
// stored, filed or compared, and rsId(999) serves as an id that does not open.
ZcDbObjectId rsId(int n) {
    ZcDbObjectId id;
    id.setFromOldId(n);
    return id;
}

// Returns a target on the heap. Passing it to addTarget() with false hands it to the section;
// passing true would make the section store a copy and leave this one with the caller. The empty
// second argument is the description.
TqRsTarget* rsTarget(const wchar_t* name, const wchar_t* key, TqRsTarget::TargetType type,
                     const ZcDbObjectId& subassembly = ZcDbObjectId::kNull) {
    auto* target = new TqRsTarget(name, CString(), type, key);
    target->setSubassemblyId(subassembly);
    return target;
}

// The keys come out in list order, so comparing the result checks the order of the targets as well
// as which ones are held.
std::vector<CString> rsKeys(const ZcArray<TqRsTarget*>& targets) {
    std::vector<CString> keys;
    for (const TqRsTarget* target : targets) keys.push_back(target->key());
    return keys;
}

std::vector<CString> rsNames(const ZcArray<TqRsTarget*>& targets) {
    std::vector<CString> names;
    for (const TqRsTarget* target : targets) names.push_back(target->name());
    return names;
}

// Copied into a standard vector so that the test framework can compare whole lists and print them.
std::vector<CString> rsList(const ZcArray<CString>& texts) {
    return std::vector<CString>(texts.begin(), texts.end());
}

// A record of a subassembly with points numbered 1, 2 ... at the places
// given, each with its code.
TqRsAppliedSubassembly* rsRecord(const ZcDbObjectId& id, std::vector<ZcGePoint2d> points,
                                 std::vector<const wchar_t*> pointCodes = {}) {
    // The record is handed over to the applied assembly by the callers, which do not delete it.
    auto* record = new TqRsAppliedSubassembly();
    record->setBaseSubassemblyId(id);
    for (std::size_t i = 0; i < points.size(); ++i) {
        ZcArray<CString> list;
        // The list of codes may be shorter than the list of points: points beyond its end get an
        // empty list.
        if (i < pointCodes.size()) list.append(pointCodes[i]);
        // Numbers start at 1 while the loop starts at 0, so the third point is number 3. Links
        // added to a record refer to its points by these numbers.
        record->addPoint(points[i].x, points[i].y, static_cast<int>(i) + 1, list);
    }
    return record;
}

// Collects the points of the whole applied assembly as offset and elevation relative to the
// section's origin. An empty result therefore means that no record has a point, not that there are
// no records.
std::vector<ZcGePoint2d> pointsOf(const TqDbRedSection& section) {
    ZcArray<TqRsCorridorPoint*> points;
    section.appliedAssembly().getPoints(points);
    std::vector<ZcGePoint2d> out;
    for (const TqRsCorridorPoint* point : points) out.push_back(point->asPoint2d());
    return out;
}

// A calculator that also asks for targets: the list given, bound by the
// caller. It notes the "Width" value its target request was given.
class TargetCalculator : public StepCalculator {
public:
    struct Wanted {
        const wchar_t* name;
        const wchar_t* key;
        TqRsTarget::TargetType type;
    };
    TargetCalculator(const wchar_t* className, std::vector<ZcGeVector2d> steps)
        : StepCalculator(className, std::move(steps)) {}
    void GetTargets(ZcArray<TqRsTarget*>& targets,
                    const TqCrCalculatedState& state) const override {
        // The list is emptied without deleting what it pointed to; its contents are the caller's
        // matter.
        targets.setLogicalLength(0);
        TqRsParamValue* value = nullptr;
        // Notes the value the section passed in, or 0 when there is no "Width" parameter. The
        // state arrives as const while the lookup is made through a non-const reference, hence the
        // cast; nothing is changed through it.
        requestedWidth =
            const_cast<TqCrCalculatedState&>(state).inputParameters().Lookup(L"Width", value) &&
                    value
                ? value->valueDouble()
                : 0;
        // Each request creates new targets, which the caller then holds. Changing the wanted list
        // between two requests lets a test imitate a subassembly whose set of targets has changed.
        for (const Wanted& w : wanted)
            targets.append(new TqRsTarget(w.name, L"от калькулятора", w.type, w.key));
    }
    std::vector<Wanted> wanted;
    // Mutable because GetTargets() is const and still has to leave its note.
    mutable double requestedWidth = 0;
};

// Keeps just whether a point came with the message, since the pointer is lent for the duration of
// the call.
struct RiseEvent {
    int type;
    CString title, first, second;
    bool withPoint;
    ZcDbObjectId id;
};
// The message hook is a bare function pointer that cannot carry a test object, so the events are
// collected in a global.
std::vector<RiseEvent> g_events;
void recordEvent(int type, const CString& title, const CString& first, const CString& second,
                 ZcGePoint2d* point, const ZcDbObjectId& id) {
    g_events.push_back({type, title, first, second, point != nullptr, id});
}

int g_surfaceCalls = 0;
int countSurfaceCalls(const CString&, ZcGePolyline2d*, ZcArray<void*>&, ZcArray<void*>&) {
    // Counts the request and leaves both arrays empty, so a test can tell whether a surface was
    // asked for without having one.
    ++g_surfaceCalls;
    return 0;
}

// The drawing: an alignment "Ось" along X from (0, 0) to (200, 0) with
// its sections container and a sample line at station 100, 30 to each
// side; what a test adds.
struct RedSections : LoadedCorridor {
    ZcDbObjectId alignmentId, sectionsId, lineId;

    // The base fixture comes first because the helpers below need its drawing. The globals outlive
    // a single test and are reset here. The sample line is added last, as it goes into the
    // sections container created with the alignment.
    void SetUp() override {
        LoadedCorridor::SetUp();
        g_events.clear();
        g_surfaceCalls = 0;
        tqcrSetRiseEventFunc(&recordEvent);
        const tqcrtest::StraightAlignment axis = tqcrtest::addStraightAlignment(db(), 200, L"Ось");
        alignmentId = axis.alignmentId;
        sectionsId = axis.sectionsId;
        lineId = addLine(100);
    }
    void TearDown() override {
        // Takes back the project that fileAlignment() may have set, so it does not reach the next
        // test. It runs before the base fixture's own clean-up and also when no project was set.
        tqutSetProjectData(0, GUID{});
        LoadedCorridor::TearDown();
    }
    ZcDbObjectId addLine(double station) {
        return tqcrtest::addSampleLine(db(), sectionsId, station);
    }
    // A straight profile of the alignment from (from, start) to (to, end).
    ZcDbObjectId addProfile(double start, double end, double from = 0, double to = 200) {
        // The order of arguments changes here: callers give the two elevations first, while the
        // called helper takes station and elevation in pairs.
        return tqcrtest::addStraightProfile(db(), alignmentId, from, start, to, end);
    }
    ZcDbObjectId addPolyline(const std::vector<ZcGePoint2d>& vertices) {
        auto* polyline = new ZcDbPolyline();
        // Each vertex index equals the number of vertices so far, so the vertex is appended.
        for (unsigned int i = 0; i < vertices.size(); ++i) polyline->addVertexAt(i, vertices[i]);
        return tqtest::addToModelSpace(db(), polyline);
    }
    // A subassembly of the class on assembly offset `offsetNumber`.
    ZcDbObjectId addSubassembly(const wchar_t* className, const wchar_t* name,
                                int offsetNumber = 0) {
        auto* sub = new TqDbSubassembly();
        sub->setSubassemblyBaseClassName(className);
        // The link ties the subassembly to an assembly offset by number; 0 is the offset that the
        // tests place on the axis.
        TqDbSubassembly::BasePointLink link;
        link.assemblyOffsetNumber = offsetNumber;
        sub->setBasePointLink(link);
        sub->setName(name);
        return tqtest::addToModelSpace(db(), sub);
    }
    // An assembly with the offsets (number, position, subassemblies) as its
    // file holds them, and the code style set given.
    struct Offset {
        int number;
        ZcGePoint2d at;
        const wchar_t* name;
        std::vector<ZcDbObjectId> ids;
    };
    // The assembly is given its content by writing a record of its own layout and reading it back,
    // so the items below must stay in the order in which it reads them. Each offset gets one group
    // with all its subassemblies.
    ZcDbObjectId addAssembly(const std::vector<Offset>& offsets,
                             const ZcDbObjectId& styleSet = ZcDbObjectId::kNull) {
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), new TqDbAssembly());
        ZcDbObjectPointer<TqDbAssembly> assembly(id, ZcDb::kForWrite);
        ZcDbDwgFiler filer;
        // The base class's part comes first, written by a qualified call so that the assembly's
        // own fields can follow by hand.
        assembly->TqDbStyleEntity::dwgOutFields(&filer);
        filer.writeUInt32(2);
        filer.writeHardPointerId(ZcDbHardPointerId(styleSet));
        filer.writeHardPointerId(ZcDbHardPointerId());
        filer.writePoint2d(ZcGePoint2d(0, 0));
        // The count has to match the number of offsets written in the loop, as the read relies on
        // it.
        filer.writeInt32(static_cast<std::int32_t>(offsets.size()));
        for (const Offset& o : offsets) {
            TqRsAssemblyOffset offset(o.number, o.at, o.name);
            auto* group = new TqRsAssemblyGroup();
            for (const ZcDbObjectId& sub : o.ids) group->addSubassemblyId(sub);
            offset.addGroup(group);
            offset.dwgOutFields(&filer);
        }
        filer.rewind();
        // EXPECT and not ASSERT, because the fatal form returns without a value and so cannot be
        // used in a function that returns an id.
        EXPECT_EQ(assembly->dwgInFields(&filer), Zcad::eOk);
        // The record names the subassemblies from the assembly's side; this sets the link in the
        // other direction.
        for (const Offset& o : offsets)
            for (const ZcDbObjectId& sub : o.ids)
                ZcDbObjectPointer<TqDbSubassembly>(sub, ZcDb::kForWrite)->setIdAssembly(id);
        return id;
    }
    // A design section of the sample line given (the fixture's by default),
    // linked to it.
    ZcDbObjectId addSection(const ZcDbObjectId& assembly, const ZcDbObjectId& profile,
                            ZcDbObjectId line = ZcDbObjectId::kNull) {
        // A default argument cannot name a member of the object, so null stands for the fixture's
        // line at station 100.
        if (line.isNull()) line = lineId;
        auto* section = new TqDbRedSection();
        section->setSampleLineId(line);
        section->setProfileId(profile);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), section);
        // The sample line refers back to its section; the erasure tests follow this link.
        ZcDbObjectPointer<TqDbSampleLine>(line, ZcDb::kForWrite)->setRedSectionId(id);
        // The assembly is assigned last, when the section is in the drawing and has its line and
        // profile. With true as second argument this call also brings in the targets, the shifts
        // and the style set, so a section from this helper can already hold targets.
        ZcDbObjectPointer<TqDbRedSection>(id, ZcDb::kForWrite)->setAssemblyId(assembly, true);
        return id;
    }
    // Files the alignment in a project's alignment tree, so that the
    // alignments module lists its sample lines.
    void fileAlignment() {
        const GUID project{0x5C2D0E11, 0x21, 0x43, {1, 2, 3, 4, 5, 6, 7, 8}};
        tqutSetProjectData(1, project);
        tqagObjectManager()->createDatabase(db());
        {
            // The block closes the alignment before its id is entered in the tree.
            ZcDbObjectPointer<TqDbAlignment> axis(alignmentId, ZcDb::kForWrite);
            axis->setNumber(1);
            axis->setHasProject(true);
            axis->setProjectGUID(project);
        }
        ZcDbObjectPointer<TqDbTreeNode> root(
            tqagObjectManager()->root(TqAg::kObjectAlignment, db()), ZcDb::kForWrite);
        ASSERT_EQ(root.openStatus(), Zcad::eOk);
        // The entry's key "1" is the number the alignment was given above.
        root->setAt(L"1", alignmentId, false);
    }
};

// ---- Data and filing

TEST(TqDbRedSection, NewAndCopiedSections) {
    TqDbRedSection section;
    EXPECT_TRUE(section.sampleLineId().isNull());
    EXPECT_EQ(section.originPoint(), ZcGePoint3d(0, 0, 0));
    EXPECT_EQ(section.isModeCalculated(), 1);
    EXPECT_EQ(section.appliedAssembly().ownerDbObject(), &section);
    TqDbRedSection::GsMarkerData data;
    // 77 is a marker: the lookup answers 0 for an unknown index and must not touch the data passed
    // in.
    data.marker = 77;
    EXPECT_EQ(section.getMarkerData(5, data), 0);
    EXPECT_EQ(data.marker, 77);
    EXPECT_TRUE(section.idSubassemblyByMarkerIndex(5).isNull());
    CLSID id{};
    ASSERT_EQ(section.subGetClassID(&id), Zcad::eOk);
    EXPECT_EQ(id.Data1, 0x8641F3FEu);
    EXPECT_EQ(id.Data4[7], 0xDD);

    section.setSampleLineId(rsId(3));
    section.setProfileId(rsId(4));
    section.setCorridorStyleSet(rsId(5));
    // False as second argument lets the section take over the new target without copying it.
    section.addTarget(rsTarget(L"A", L"a", TqRsTarget::kTargetOffset, rsId(9)), false);
    section.appliedAssembly().addAppliedSubassembly(rsRecord(rsId(9), {{1, 2}}), 1);
    TqDbRedSection copy(section);
    EXPECT_EQ(copy.sampleLineId(), rsId(3));
    EXPECT_EQ(copy.profileId(), rsId(4));
    EXPECT_EQ(copy.corridorStyleSet(), rsId(5));
    // The applied assembly refers to the section that holds it. In a copy it has to refer to the
    // copy, or it would dangle once the source is gone.
    EXPECT_EQ(copy.appliedAssembly().ownerDbObject(), &copy);
    EXPECT_EQ(pointsOf(copy), (std::vector<ZcGePoint2d>{{1, 2}}));
    ZcArray<TqRsTarget*> held, copied;
    section.getTargets(held);
    copy.getTargets(copied);
    ASSERT_EQ(copied.length(), 1);
    // Targets are copied as objects of their own. Sharing the pointers would let two sections own
    // one target.
    EXPECT_NE(copied[0], held[0]);
    EXPECT_EQ(copied[0]->ownerDbObject(), &copy);
    EXPECT_EQ(copied[0]->name(), CString(L"A"));
}

// The section's own fields after the base's, in the version given; the
// applied assembly without its version below 4 (no records, the shift
// entry 2 at (4, 5)).
struct OldLayout {
    // The two flags are kept apart from the version so that a test can leave out the normal of a
    // version 4 record and write one of its choice afterwards.
    std::uint32_t version;
    bool normal;
    bool extraBool;
};
// Writes a section record by hand, without targets. A targetCount other than 0 makes the record
// announce targets that do not follow, which the test of failing reads uses.
void writeSectionFields(TqDbRedSection& section, ZcDbDwgFiler& filer, const OldLayout& layout,
                        std::uint32_t targetCount = 0) {
    section.TqDbStyleEntity::dwgOutFields(&filer);
    filer.writeUInt32(layout.version);
    filer.writeHardPointerId(ZcDbHardPointerId(rsId(11)));
    filer.writeHardPointerId(ZcDbHardPointerId(rsId(12)));
    filer.writeHardPointerId(ZcDbHardPointerId(rsId(13)));
    filer.writeHardPointerId(ZcDbHardPointerId(rsId(14)));
    filer.writeUInt32(targetCount);
    // From version 4 on the applied assembly writes its own part, including its version. Below
    // that the items stand bare: no records, one shift, and the shift's point before its number.
    if (layout.version >= 4) {
        TqRsAppliedAssembly applied;
        applied.setAssemblyShiftOffsetElevation(2, ZcGePoint2d(4, 5));
        applied.dwgOutFields(&filer);
    } else {
        filer.writeUInt32(0);
        filer.writeUInt32(1);
        filer.writePoint2d(ZcGePoint2d(4, 5));
        filer.writeInt32(2);
    }
    // The two scales are filed as one point: x is the horizontal scale 2, y the vertical scale 10.
    // The insertion point and the origin follow.
    filer.writePoint2d(ZcGePoint2d(2, 10));
    filer.writePoint2d(ZcGePoint2d(7, 8));
    filer.writePoint3d(ZcGePoint3d(100, 0, 55));
    if (layout.normal) filer.writeVector3d(ZcGeVector3d(0, 1, 0));
    if (layout.extraBool) filer.writeBool(true);
}

TEST(TqDbRedSection, FilingRoundTripsAndReadsTheOlderLayouts) {
    TqDbRedSection source;
    source.setName(L"Сечение 1");
    source.setSampleLineId(rsId(3));
    source.setProfileId(rsId(4));
    source.setCorridorStyleSet(rsId(5));
    TqRsTarget* surface = rsTarget(L"S", L"s", TqRsTarget::kTargetSurface, rsId(9));
    surface->setSurfaceNamesArray(ZcArray<TqTargetSurface>({TqTargetSurface(L"EG", 1)}));
    source.addTarget(surface, false);
    source.addTarget(rsTarget(L"Ось трассы", L"O0", TqRsTarget::kTargetShiftedOffset), false);
    source.appliedAssembly().addAppliedSubassembly(rsRecord(rsId(9), {{1, 2}, {3, -1}}), 1);
    source.appliedAssembly().setAssemblyShiftOffsetElevation(1, ZcGePoint2d(6, 0.5));

    ZcDbDwgFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbRedSection back;
    // The receiving section already holds a target. It must be gone after the read, which shows
    // that reading replaces the list and does not append to it.
    back.addTarget(rsTarget(L"old", L"x", TqRsTarget::kTargetOffset), false);
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    // The read has to consume exactly what was written; bytes left over would be taken for the
    // next object's data in a longer stream.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(back.name(), CString(L"Сечение 1"));
    EXPECT_EQ(back.sampleLineId(), rsId(3));
    EXPECT_EQ(back.profileId(), rsId(4));
    EXPECT_EQ(back.corridorStyleSet(), rsId(5));
    ZcArray<TqRsTarget*> targets;
    back.getTargets(targets);
    EXPECT_EQ(rsKeys(targets), (std::vector<CString>{L"s", L"O0"}));
    // Targets read from a stream need the reading section as owner just like those added by hand.
    EXPECT_EQ(targets[0]->ownerDbObject(), &back);
    EXPECT_EQ(targets[0]->subassemblyId(), rsId(9));
    ZcArray<TqTargetSurface> names;
    back.getSurfaceTargetNames(names);
    ASSERT_EQ(names.length(), 1);
    EXPECT_EQ(names[0], TqTargetSurface(L"EG", 1));
    EXPECT_EQ(pointsOf(back), (std::vector<ZcGePoint2d>{{1, 2}, {3, -1}}));
    ZcGePoint2d shift;
    ASSERT_TRUE(back.appliedAssembly().getAssemblyShiftOffsetElevation(1, shift));
    EXPECT_EQ(shift, ZcGePoint2d(6, 0.5));
    EXPECT_EQ(back.appliedAssembly().ownerDbObject(), &back);

    // Hand-written records of every version: the normal only from 2 on,
    // version 3 with one Bool more (the stream then ends exactly).
    const ZcGeVector3d before(0, 0, 1);
    for (const OldLayout& layout : {OldLayout{1, false, false}, OldLayout{2, true, false},
                                    OldLayout{3, true, true}, OldLayout{4, true, false}}) {
        SCOPED_TRACE(layout.version);
        TqDbRedSection old;
        // Reading keeps the normal of the last calculation when none is filed.
        {
            ZcDbDwgFiler seed;
            // The helper omits the normal, and the next line supplies (0, 0, 1) in its place. The
            // section thus starts from a known normal that differs from the (0, 1, 0) of the
            // records under test.
            writeSectionFields(old, seed, OldLayout{4, false, false});
            seed.writeVector3d(before);
            seed.rewind();
            ASSERT_EQ(old.dwgInFields(&seed), Zcad::eOk);
        }
        ZcDbDwgFiler record;
        writeSectionFields(old, record, layout);
        // A marker behind the record. A read that takes an item too many or too few does not find
        // this number next, even though it may have reported success.
        record.writeUInt32(0xABCD);
        record.rewind();
        ASSERT_EQ(old.dwgInFields(&record), Zcad::eOk);
        std::uint32_t sentinel = 0;
        ASSERT_EQ(record.readUInt32(&sentinel), Zcad::eOk);
        EXPECT_EQ(sentinel, 0xABCDu);
        // Version 1 files no normal, so the seeded (0, 0, 1) must still be there; the other three
        // layouts bring (0, 1, 0).
        EXPECT_EQ(old.normal(), layout.normal ? ZcGeVector3d(0, 1, 0) : before);
        EXPECT_EQ(old.assemblyId(), rsId(11));
        EXPECT_EQ(old.sampleLineId(), rsId(12));
        EXPECT_EQ(old.profileId(), rsId(13));
        EXPECT_EQ(old.corridorStyleSet(), rsId(14));
        EXPECT_EQ(old.horizontalScale(), 2.0);
        EXPECT_EQ(old.verticalScale(), 10.0);
        EXPECT_EQ(old.insertionPoint(), ZcGePoint2d(7, 8));
        EXPECT_EQ(old.originPoint(), ZcGePoint3d(100, 0, 55));
        ASSERT_TRUE(old.appliedAssembly().getAssemblyShiftOffsetElevation(2, shift));
        EXPECT_EQ(shift, ZcGePoint2d(4, 5));
    }
}

TEST(TqDbRedSection, AReadThatFailsLeavesTheSectionAsItWas) {
    TqDbRedSection section;
    section.setSampleLineId(rsId(3));
    section.addTarget(rsTarget(L"A", L"a", TqRsTarget::kTargetOffset), false);
    section.appliedAssembly().addAppliedSubassembly(rsRecord(rsId(9), {{1, 2}}), 1);
    // Looks at one value of each kind, an id, the target list and the points, so that a read which
    // stores some parts before it fails is noticed. The records used below hold other ids and no
    // points.
    auto expectUnchanged = [&] {
        EXPECT_EQ(section.sampleLineId(), rsId(3));
        ZcArray<TqRsTarget*> targets;
        section.getTargets(targets);
        EXPECT_EQ(rsKeys(targets), (std::vector<CString>{L"a"}));
        EXPECT_EQ(pointsOf(section), (std::vector<ZcGePoint2d>{{1, 2}}));
    };

    // A newer version.
    {
        ZcDbDwgFiler filer;
        writeSectionFields(section, filer, OldLayout{5, true, false});
        filer.rewind();
        // Version 5 is newer than the section knows. This status asks the host program to keep the
        // object as a proxy, which preserves data the class cannot interpret.
        EXPECT_EQ(section.dwgInFields(&filer), Zcad::eMakeMeProxy);
        expectUnchanged();
    }
    // A target count the stream cannot hold.
    {
        ZcDbDwgFiler filer;
        // The record announces 0x7FFFFFFF targets and contains none. The count has to be checked
        // against the stream before it is believed.
        writeSectionFields(section, filer, OldLayout{4, true, false}, 0x7FFFFFFF);
        filer.rewind();
        EXPECT_EQ(section.dwgInFields(&filer), Zcad::eInvalidInput);
        expectUnchanged();
    }
    // A record cut before its origin.
    {
        ZcDbDwgFiler whole;
        writeSectionFields(section, whole, OldLayout{4, true, false});
        ZcDbDwgFiler cut;
        section.TqDbStyleEntity::dwgOutFields(&cut);
        cut.writeUInt32(4);
        for (int i = 0; i < 4; ++i) cut.writeHardPointerId(ZcDbHardPointerId(rsId(20 + i)));
        cut.writeUInt32(0);
        TqRsAppliedAssembly().dwgOutFields(&cut);
        // Just the scales are written; the insertion point and the origin are missing. Everything
        // before this point reads well, which makes it a late failure.
        cut.writePoint2d(ZcGePoint2d(1, 1));
        cut.rewind();
        EXPECT_NE(section.dwgInFields(&cut), Zcad::eOk);
        expectUnchanged();
    }
}

// A filer whose stream refuses the last item the section writes.
class FullFiler : public ZcDbDwgFiler {
public:
    // The normal is the one vector in the record and its last item. The failure is set as the
    // filer's status as well as returned, so it is visible whichever of the two the section looks
    // at.
    Zcad::ErrorStatus writeVector3d(const ZcGeVector3d&) override {
        setFilerStatus(Zcad::eOutOfDisk);
        return Zcad::eOutOfDisk;
    }
};

TEST(TqDbRedSection, WritingTellsAFailureAfterTheVersion) {
    TqDbRedSection section;
    FullFiler filer;
    EXPECT_EQ(section.dwgOutFields(&filer), Zcad::eOutOfDisk);
    // The same section writes without error to an ordinary filer, so the failure above came from
    // the stream.
    ZcDbDwgFiler plain;
    EXPECT_EQ(section.dwgOutFields(&plain), Zcad::eOk);
}

// ---- Targets

TEST(TqDbRedSection, TargetListsAreKeptByNameKeyAndSubassembly) {
    TqDbRedSection section;
    TqRsTarget* first = rsTarget(L"A", L"a", TqRsTarget::kTargetOffset, rsId(9));
    section.addTarget(first, false);
    section.addTarget(rsTarget(L"B", L"b", TqRsTarget::kTargetElevation, rsId(8)), false);
    section.addTarget(rsTarget(L"C", L"c", TqRsTarget::kTargetOffset, rsId(9)), false);
    EXPECT_EQ(first->ownerDbObject(), &section);

    // The same name replaces in place; another letter case is another name.
    TqRsTarget replacement(L"B", L"", TqRsTarget::kTargetSurface, L"b2");
    // True makes the section store a copy, which is needed here because the replacement is a local
    // variable. It takes the place of "B" at index 1, so the keys run a, b2, c, a3 and do not end
    // with b2.
    section.addTarget(&replacement, true);
    section.addTarget(rsTarget(L"a", L"a3", TqRsTarget::kTargetOffset), false);
    ZcArray<TqRsTarget*> held;
    section.getTargets(held);
    EXPECT_EQ(rsKeys(held), (std::vector<CString>{L"a", L"b2", L"c", L"a3"}));
    EXPECT_NE(held[1], &replacement);
    EXPECT_EQ(held[1]->ownerDbObject(), &section);

    // Copies without owner; the subassembly's own in order.
    std::unique_ptr<ZcArray<TqRsTarget*>> copies(section.getTargets());
    ASSERT_EQ(copies->length(), 4);
    EXPECT_NE((*copies)[0], held[0]);
    EXPECT_EQ((*copies)[0]->ownerDbObject(), nullptr);
    for (TqRsTarget* copy : *copies) delete copy;
    ZcArray<TqRsTarget*> of9;
    section.getTargets(of9, rsId(9));
    // Two of the four targets belong to subassembly 9. The replaced "B" belonged to 8, and its
    // replacement to none.
    EXPECT_EQ(rsKeys(of9), (std::vector<CString>{L"a", L"c"}));

    // Without copying, the section takes the targets over.
    ZcArray<TqRsTarget*> given;
    given.append(rsTarget(L"X", L"x", TqRsTarget::kTargetOffset));
    section.setTargets(given, false);
    section.getTargets(held);
    ASSERT_EQ(held.length(), 1);
    // The array still contains the pointer after the call, but the section now owns the target.
    EXPECT_EQ(held[0], given[0]);
    EXPECT_EQ(held[0]->ownerDbObject(), &section);
    // Unlike addTarget(), adding a whole list does not replace by name: a copy of "X" is appended,
    // so the same name and key stand twice.
    section.addTargets(given, true);
    section.getTargets(held);
    ASSERT_EQ(held.length(), 2);
    EXPECT_NE(held[1], held[0]);

    // Removing a subassembly takes its record and its targets.
    section.addTarget(rsTarget(L"D", L"d", TqRsTarget::kTargetOffset, rsId(7)), false);
    section.appliedAssembly().addAppliedSubassembly(rsRecord(rsId(7), {{1, 1}}), 1);
    section.appliedAssembly().addAppliedSubassembly(rsRecord(rsId(6), {{2, 2}}), 1);
    // Targets and record are both found by the subassembly id. The record of subassembly 6 and the
    // two targets without a subassembly stay.
    section.removeSubassembly(rsId(7));
    section.getTargets(held);
    EXPECT_EQ(rsKeys(held), (std::vector<CString>{L"x", L"x"}));
    EXPECT_EQ(section.appliedAssembly().appliedSubassembly(rsId(7)), nullptr);
    EXPECT_NE(section.appliedAssembly().appliedSubassembly(rsId(6)), nullptr);
}

TEST(TqDbRedSection, RemovingAnAssemblyOffsetTakesItsUnboundTargets) {
    TqDbRedSection section;
    struct Row {
        const wchar_t* key;
        int sub;
        bool stays;
    };
    // A target goes when its key is O or E, in either letter case, followed by exactly the number
    // 3, and it has no subassembly. "O33" shows that the whole number counts and not its first
    // digit, "O" that a key without a number is left alone, and the rows with 9 that a
    // subassembly's own target may use such a key.
    const Row rows[] = {{L"o3", 0, false}, {L"E3", 0, false}, {L"O3", 9, true}, {L"e3", 9, true},
                        {L"O4", 0, true},  {L"O33", 0, true}, {L"X3", 0, true}, {L"O", 0, true}};
    // The key also serves as the name. Names are case-sensitive, so "o3" and "O3" are two targets
    // and neither replaces the other.
    for (const Row& row : rows)
        section.addTarget(rsTarget(row.key, row.key, TqRsTarget::kTargetShiftedOffset,
                                   row.sub ? rsId(row.sub) : ZcDbObjectId::kNull),
                          false);
    section.appliedAssembly().setAssemblyShiftOffsetElevation(3, ZcGePoint2d(1, 1));
    section.appliedAssembly().setAssemblyShiftOffsetElevation(4, ZcGePoint2d(2, 2));
    section.removeAssemblyOffset(3);
    std::vector<CString> expected;
    for (const Row& row : rows)
        if (row.stays) expected.push_back(row.key);
    ZcArray<TqRsTarget*> held;
    section.getTargets(held);
    EXPECT_EQ(rsKeys(held), expected);
    ZcGePoint2d point;
    EXPECT_FALSE(section.appliedAssembly().getAssemblyShiftOffsetElevation(3, point));
    // The shift of offset 4 stays, so removal goes by the offset's number and does not clear the
    // whole table.
    EXPECT_TRUE(section.appliedAssembly().getAssemblyShiftOffsetElevation(4, point));
}

TEST(TqDbRedSection, SurfaceNamesAndCodesAreListedOnce) {
    TqDbRedSection section;
    // Two entries are the same when name and number both agree, letter case aside. "eg" with 0
    // repeats "EG" with 0, and "TOP" with 1 repeats "Top" with 1, while "EG" with 1 is a new
    // entry. The spelling met first is the one listed.
    TqRsTarget* first = rsTarget(L"S1", L"s1", TqRsTarget::kTargetSurface);
    first->setSurfaceNamesArray(ZcArray<TqTargetSurface>(
        {TqTargetSurface(L"EG", 0), TqTargetSurface(L"Top", 1), TqTargetSurface(L"eg", 0)}));
    TqRsTarget* second = rsTarget(L"S2", L"s2", TqRsTarget::kTargetSurface);
    second->setSurfaceNamesArray(
        ZcArray<TqTargetSurface>({TqTargetSurface(L"EG", 1), TqTargetSurface(L"TOP", 1)}));
    // An offset target's surfaces do not count.
    TqRsTarget* offset = rsTarget(L"O", L"o", TqRsTarget::kTargetOffset);
    offset->setSurfaceNamesArray(ZcArray<TqTargetSurface>({TqTargetSurface(L"Other", 0)}));
    section.addTarget(first, false);
    section.addTarget(second, false);
    section.addTarget(offset, false);
    ZcArray<TqTargetSurface> names;
    // An entry from before the call must disappear, as the list is emptied first.
    names.append(TqTargetSurface(L"stale", 0));
    section.getSurfaceTargetNames(names);
    EXPECT_EQ(std::vector<TqTargetSurface>(names.begin(), names.end()),
              (std::vector<TqTargetSurface>{TqTargetSurface(L"EG", 0), TqTargetSurface(L"Top", 1),
                                            TqTargetSurface(L"EG", 1)}));

    section.appliedAssembly().addAppliedSubassembly(
        rsRecord(rsId(9), {{0, 0}, {1, 0}, {2, 0}}, {L"Crown", L"EOP", L"crown"}), 1);
    TqRsAppliedSubassembly* record = section.appliedAssembly().appliedSubassembly(rsId(9));
    record->addLink(1, 2, 1, codes({L"Top", L"Datum"}));
    record->addLink(2, 3, 2, codes({L"TOP"}));
    ZcArray<CString> pointCodes = codes({L"eop"}), linkCodes, shapeCodes;
    // These lists are added to and not emptied, unlike the surface names above. The "eop" already
    // there keeps its place and spelling, the record's "EOP" counts as a repeat, and "Crown" is
    // appended once.
    section.getCodes(pointCodes, linkCodes, shapeCodes);
    EXPECT_EQ(rsList(pointCodes), (std::vector<CString>{L"eop", L"Crown"}));
    EXPECT_EQ(rsList(linkCodes), (std::vector<CString>{L"Top", L"Datum"}));
    EXPECT_TRUE(shapeCodes.isEmpty());
}

TEST_F(RedSections, TheAssemblyGivesTargetsShiftsAndStyleSet) {
    // The pointer is kept after registration so that the test can read which width the section
    // asked with. The class name "T" is what connects the calculator with the subassembly added
    // below.
    auto* calculator = new TargetCalculator(L"T", {{1, 0}});
    calculator->wanted = {{L"Ширина", L"W", TqRsTarget::kTargetOffset},
                          {L"Отметка", L"H", TqRsTarget::kTargetElevation}};
    tqcrRegisterSubassemblyBaseClass(calculator);
    const ZcDbObjectId sub = addSubassembly(L"T", L"t", 5);
    {
        ZcDbObjectPointer<TqDbSubassembly> open(sub, ZcDb::kForWrite);
        // The changes are made in a block of their own so that the subassembly is closed before
        // addAssembly() opens it for writing.
        open->appliedSubassembly()->setChangedTargetDescription(L"Ширина", L"Кромка");
        auto* width = new TqRsParamValue();
        width->setKey(L"Width");
        width->setValueDouble(3.5);
        open->setInputParamValue(width, 0);
    }
    const ZcDbObjectId assembly =
        addAssembly({{0, {0, 0}, L"", {}}, {5, {10, 2}, L"Правая", {sub}}}, rsId(321));
    const ZcDbObjectId sectionId = addSection(assembly, ZcDbObjectId::kNull);

    ZcDbObjectPointer<TqDbRedSection> section(sectionId, ZcDb::kForWrite);
    EXPECT_EQ(section->assemblyId(), assembly);
    EXPECT_EQ(section->corridorStyleSet(), rsId(321));
    ZcArray<TqRsTarget*> held;
    section->getTargets(held);
    // Each assembly offset gives a pair of targets, O for the shifted offset and E for the shifted
    // elevation, with its number. The subassembly's targets follow. Offset 0 has an empty name in
    // the assembly, and its pair is named after the axis instead.
    EXPECT_EQ(rsKeys(held), (std::vector<CString>{L"O0", L"E0", L"O5", L"E5", L"W", L"H"}));
    EXPECT_EQ(rsNames(held), (std::vector<CString>{L"Ось трассы", L"Ось трассы", L"Правая",
                                                   L"Правая", L"Ширина", L"Отметка"}));
    EXPECT_EQ(held[0]->type(), TqRsTarget::kTargetShiftedOffset);
    EXPECT_EQ(held[1]->type(), TqRsTarget::kTargetShiftedElevation);
    EXPECT_TRUE(held[2]->subassemblyId().isNull());
    EXPECT_EQ(held[4]->subassemblyId(), sub);
    // The subassembly's changed description replaces the one the calculator gives. "Отметка" has
    // no changed description at this point, so the calculator's text stays.
    EXPECT_EQ(held[4]->description(), CString(L"Кромка"));
    EXPECT_EQ(held[5]->description(), CString(L"от калькулятора"));
    for (const TqRsTarget* target : held) EXPECT_EQ(target->ownerDbObject(), section.object());
    // The calculator was asked with the subassembly's own parameter, not with an empty state.
    EXPECT_DOUBLE_EQ(calculator->requestedWidth, 3.5);
    ZcGePoint2d shift;
    ASSERT_TRUE(section->appliedAssembly().getAssemblyShiftOffsetElevation(5, shift));
    EXPECT_EQ(shift, ZcGePoint2d(10, 2));
    ASSERT_TRUE(section->appliedAssembly().getAssemblyShiftOffsetElevation(0, shift));

    // Copies of the subassembly's targets take its descriptions, including
    // one changed since.
    held[5]->setDescription(L"на сечении");
    ZcDbObjectPointer<TqDbSubassembly>(sub, ZcDb::kForWrite)
        ->appliedSubassembly()
        ->setChangedTargetDescription(L"Отметка", L"Верх");
    // The copies take their descriptions from the subassembly as it is now: "Верх", set a moment
    // ago, wins over the text put on the held target. These copies have no owner and are deleted
    // below.
    std::unique_ptr<ZcArray<TqRsTarget*>> copies(section->getTargets(sub));
    ASSERT_EQ(copies->length(), 2);
    EXPECT_EQ((*copies)[0]->description(), CString(L"Кромка"));
    EXPECT_EQ((*copies)[1]->description(), CString(L"Верх"));
    EXPECT_EQ((*copies)[1]->ownerDbObject(), nullptr);
    for (TqRsTarget* copy : *copies) delete copy;

    // The section's per-station value of the subassembly wins for its
    // targets.
    auto* record = rsRecord(sub, {});
    auto* atSection = new TqRsParamValue();
    atSection->setKey(L"Width");
    atSection->setValueDouble(5.0);
    // The mark that the value is redefined goes with the record's parameter. After the reload the
    // calculator must see 5.0 from the section and no longer the subassembly's 3.5.
    atSection->setRedifined(true);
    record->addParamChanged(atSection, 0);
    section->appliedAssembly().addAppliedSubassembly(record, 1);
    section->reloadTargets();
    EXPECT_DOUBLE_EQ(calculator->requestedWidth, 5.0);

    // Another assembly that does not open: no targets, the rest stays.
    section->setAssemblyId(rsId(999), true);
    section->getTargets(held);
    // The old assembly's targets must not stay when the new one cannot be opened, while the style
    // set taken from the old one does. The reload below finds the same assembly and must leave the
    // list empty too.
    EXPECT_TRUE(held.isEmpty());
    EXPECT_EQ(section->corridorStyleSet(), rsId(321));
    section->reloadTargets();
    section->getTargets(held);
    EXPECT_TRUE(held.isEmpty());
}

TEST_F(RedSections, ReloadingTargetsKeepsTheUsersSettings) {
    auto* calculator = new TargetCalculator(L"T", {{1, 0}});
    calculator->wanted = {{L"Ширина", L"W", TqRsTarget::kTargetOffset},
                          {L"Отметка", L"H", TqRsTarget::kTargetElevation}};
    tqcrRegisterSubassemblyBaseClass(calculator);
    const ZcDbObjectId sub = addSubassembly(L"T", L"t");
    const ZcDbObjectId assembly = addAssembly({{0, {0, 0}, L"", {sub}}});
    const ZcDbObjectId sectionId = addSection(assembly, ZcDbObjectId::kNull);
    const ZcDbObjectId edge = addPolyline({{0, -4}, {200, -4}});

    ZcDbObjectPointer<TqDbRedSection> section(sectionId, ZcDb::kForWrite);
    ZcArray<TqRsTarget*> held;
    section->getTargets(held);
    // The order matters for the lines that follow, which address the targets by index: 0 is the
    // axis offset and 2 the target W.
    ASSERT_EQ(rsKeys(held), (std::vector<CString>{L"O0", L"E0", L"W", L"H"}));
    // The user's choices: an object for W and a selection for the axis.
    held[2]->addObjectId(edge);
    held[2]->setSelectionType(TqRsTarget::kSelectFarthest);
    held[0]->setSelectionType(TqRsTarget::kSelectMaxOffset);

    // The calculator now asks for W, a new V, and no longer for H; a held
    // target whose key differs only in case is not W's.
    calculator->wanted = {{L"Ширина", L"W", TqRsTarget::kTargetOffset},
                          {L"Уклон", L"V", TqRsTarget::kTargetOffset}};
    // This target belongs to the same subassembly but is no longer asked for, so the reload drops
    // it. If keys were matched without regard to case, its empty settings could be taken for those
    // of W.
    section->addTarget(rsTarget(L"other", L"w", TqRsTarget::kTargetOffset, sub), false);
    section->reloadTargets();
    // The pointers in the array belong to the list before the reload and may no longer be valid,
    // so the list is fetched again before it is looked at.
    section->getTargets(held);
    ASSERT_EQ(rsKeys(held), (std::vector<CString>{L"O0", L"E0", L"W", L"V"}));
    // Settings are carried over by key: W keeps its object and its selection, and the axis target
    // O0 keeps its selection. V is new and starts without objects and with the nearest one
    // selected.
    EXPECT_EQ(held[2]->objectIdCount(), 1);
    EXPECT_EQ(held[2]->objectIdAt(0), edge);
    EXPECT_EQ(held[2]->selectionType(), TqRsTarget::kSelectFarthest);
    EXPECT_EQ(held[0]->selectionType(), TqRsTarget::kSelectMaxOffset);
    EXPECT_EQ(held[3]->objectIdCount(), 0);
    EXPECT_EQ(held[3]->selectionType(), TqRsTarget::kSelectNearest);
    for (const TqRsTarget* target : held) EXPECT_EQ(target->ownerDbObject(), section.object());
}

// ---- Name and erasure

TEST_F(RedSections, ANameAnotherSectionHasIsRefused) {
    // Has to come before the names are set: another section is found through the sample lines that
    // the project tree leads to.
    fileAlignment();
    const ZcDbObjectId other = addLine(150);
    const ZcDbObjectId first = addSection(ZcDbObjectId::kNull, ZcDbObjectId::kNull);
    const ZcDbObjectId second = addSection(ZcDbObjectId::kNull, ZcDbObjectId::kNull, other);
    ZcDbObjectPointer<TqDbRedSection>(first, ZcDb::kForWrite)->setName(L"ПС 1");
    {
        ZcDbObjectPointer<TqDbRedSection> open(second, ZcDb::kForWrite);
        open->setName(L"ПС 2");
        EXPECT_EQ(open->name(), CString(L"ПС 2"));
        open->setName(L"ПС 1");
        // A name already in use is refused without a message or a status, so the caller can tell
        // just by reading the name back. The old name stays in force.
        EXPECT_EQ(open->name(), CString(L"ПС 2"));
        open->setName(L"ПС 3");
        EXPECT_EQ(open->name(), CString(L"ПС 3"));
    }
    // Outside a drawing nothing is checked.
    TqDbRedSection loose;
    loose.setName(L"ПС 1");
    EXPECT_EQ(loose.name(), CString(L"ПС 1"));
}

TEST_F(RedSections, ErasingUnlinksTheSampleLineAndRestoringRelinksIt) {
    const ZcDbObjectId id = addSection(ZcDbObjectId::kNull, ZcDbObjectId::kNull);
    // Opens the line for the length of one expression. It is closed again when the id is returned,
    // so it does not stand in the way of the erase that follows.
    auto lineSection = [&] {
        return ZcDbObjectPointer<TqDbSampleLine>(lineId, ZcDb::kForRead)->redSectionId();
    };
    ASSERT_EQ(lineSection(), id);
    {
        ZcDbObjectPointer<TqDbRedSection> open(id, ZcDb::kForWrite);
        ASSERT_EQ(open->erase(true), Zcad::eOk);
    }
    EXPECT_TRUE(lineSection().isNull());
    // The line reactor has to be active once the erase is over; otherwise later changes to sample
    // lines would go unnoticed.
    EXPECT_TRUE(tqscIsLineRactorActive());
    {
        // The third argument lets an erased object be opened, which is needed to restore it.
        ZcDbObjectPointer<TqDbRedSection> open(id, ZcDb::kForWrite, true);
        ASSERT_EQ(open->erase(false), Zcad::eOk);
    }
    EXPECT_EQ(lineSection(), id);

    // Erased by its own sample line as parent: the line is left alone.
    {
        ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForWrite);
        ZcDbObjectPointer<TqDbRedSection> open(id, ZcDb::kForWrite);
        // Here the line is already open for writing by the test, as it is when a line erases its
        // own section. The section is told about this parent and leaves it untouched, so the line
        // still holds the id of the erased section.
        open->setParentForErase(line.object());
        ASSERT_EQ(open->erase(true), Zcad::eOk);
        // The parent is a borrowed pointer and must not stay set once the line is closed.
        open->resetParentForErase();
    }
    EXPECT_EQ(lineSection(), id);
}

// ---- Calculation

TEST_F(RedSections, CalculatesAtTheSampleLinesStationAndDesignElevation) {
    // The steps add up from one point to the next: the first goes to (-5, -2), the second adds
    // (12, 3) and ends at (7, 1).
    auto* calculator = new StepCalculator(L"P", {{-5, -2}, {12, 3}}, {L"L", L"R"});
    tqcrRegisterSubassemblyBaseClass(calculator);
    const ZcDbObjectId sub = addSubassembly(L"P", L"p");
    const ZcDbObjectId assembly = addAssembly({{0, {0, 0}, L"", {sub}}});
    // Rising from 90 at 0 to 110 at 200: 100 at the line's station.
    const ZcDbObjectId profile = addProfile(90, 110);
    const ZcDbObjectId sectionId = addSection(assembly, profile);
    // An offset target on a line 4 to the right of the alignment.
    const ZcDbObjectId edge = addPolyline({{0, -4}, {200, -4}});

    ZcDbObjectPointer<TqDbRedSection> section(sectionId, ZcDb::kForWrite);
    TqRsTarget* target = rsTarget(L"Край", L"K", TqRsTarget::kTargetOffset, sub);
    target->addObjectId(edge);
    // The section takes the target over, and the test keeps the pointer to read the result from it
    // after the calculation.
    section->addTarget(target, false);
    section->calculate();
    EXPECT_TRUE(g_events.empty());
    EXPECT_TRUE(section->originPoint().isEqualTo(ZcGePoint3d(100, 0, 100)));
    // The normal points against the direction of travel.
    EXPECT_TRUE(section->normal().isEqualTo(ZcGeVector3d(-1, 0, 0)));
    // The points are relative to the origin at elevation 100, so no station or height enters them.
    EXPECT_EQ(pointsOf(*section.object()), (std::vector<ZcGePoint2d>{{-5, -2}, {7, 1}}));
    EXPECT_EQ(section->appliedAssembly().station(), 100.0);
    EXPECT_EQ(section->appliedAssembly().alignmentId(), alignmentId);
    // The calculation opens the subassemblies and has to close them again, or the next attempt to
    // open them for writing would fail.
    EXPECT_FALSE(section->appliedAssembly().areSubassembliesOpened());
    double offset = 0;
    ASSERT_TRUE(target->getOffset(offset));
    // The alignment runs along +X, so -Y is to its right. The line at y = -4 therefore has the
    // offset +4.
    EXPECT_NEAR(offset, 4.0, 1e-9);

    // Queries on that result: offsets -5..7, elevations -2..1 above 100.
    ZcGePoint2d upperLeft(-99, -99), lowerRight(-99, -99);
    section->getBoundaries(upperLeft, lowerRight);
    // Here the elevations are absolute: the origin's 100 plus 1 is the top, 100 minus 2 the
    // bottom. The 2D points queried further down stay relative to the origin.
    EXPECT_EQ(upperLeft, ZcGePoint2d(-5, 101));
    EXPECT_EQ(lowerRight, ZcGePoint2d(7, 98));
    double low = 0, high = 0;
    section->getMinMaxElevations(low, high);
    EXPECT_EQ(low, 98.0);
    EXPECT_EQ(high, 101.0);
    ZcGePoint2d minimum, maximum;
    ASSERT_EQ(section->getMinMax2DPoints(minimum, maximum), 1);
    EXPECT_EQ(minimum, ZcGePoint2d(-5, -2));
    EXPECT_EQ(maximum, ZcGePoint2d(7, 1));
    // The box runs from -5 to 7 and from -2 to 1, so its middle is (1, -0.5). Types 0 to 2 lie on
    // the axis at offset 0, at the top, middle and bottom. Types 3 to 11 go through top, middle
    // and bottom rows, each from left to centre to right.
    const ZcGePoint2d anchors[] = {{0, 1},     {0, -0.5}, {0, -2},   {-5, 1},  {1, 1},  {7, 1},
                                   {-5, -0.5}, {1, -0.5}, {7, -0.5}, {-5, -2}, {1, -2}, {7, -2}};
    for (int type = 0; type < 12; ++type)
        EXPECT_EQ(section->acadLocationPoint(type), anchors[type]) << type;
    // Numbers outside 0 to 11, on either side, answer the section's own zero point.
    EXPECT_EQ(section->acadLocationPoint(12), ZcGePoint2d(0, 0));
    EXPECT_EQ(section->acadLocationPoint(-1), ZcGePoint2d(0, 0));

    // Into the model: offsets to the right of travel (-Y here), elevations
    // up from the origin.
    ZcGeMatrix3d matrix;
    ASSERT_TRUE(section->getTransformMatrix(matrix));
    ZcGePoint3d mapped(2, 3, 0);
    mapped.transformBy(matrix);
    // Offset 2 becomes y = -2, elevation 3 becomes 100 + 3 = 103, and x stays at the station.
    EXPECT_TRUE(mapped.isEqualTo(ZcGePoint3d(100, -2, 103)));

    // A second run updates the records in place.
    const TqRsAppliedSubassembly* record = section->appliedAssembly().appliedSubassembly(sub);
    section->calculate();
    // The record must be the same object as before, so pointers to it and values set on it outlast
    // a recalculation.
    EXPECT_EQ(section->appliedAssembly().appliedSubassembly(sub), record);
    EXPECT_EQ(calculator->bases.size(), 2u);
}

TEST_F(RedSections, WithoutADesignElevationTheSectionIsClearedAndReported) {
    tqcrRegisterSubassemblyBaseClass(new StepCalculator(L"P", {{1, 0}}));
    const ZcDbObjectId sub = addSubassembly(L"P", L"p");
    const ZcDbObjectId assembly = addAssembly({{0, {0, 0}, L"", {sub}}});
    // No profile; a profile that ends before the station; a line past the
    // alignment's end, which has no plan point.
    const ZcDbObjectId shortProfile = addProfile(90, 95, 0, 50);
    const ZcDbObjectId farLine = addLine(300);
    // The profile has an elevation there: only the plan refuses the station.
    const ZcDbObjectId longProfile = addProfile(90, 130, 0, 400);
    // Confirms the setup: 90 + 40 * 300 / 400 = 120. Without this the third case might fail for
    // want of an elevation and would test the same thing as the second.
    ASSERT_NEAR(ZcDbObjectPointer<TqDbProfile>(longProfile, ZcDb::kForRead)->elevationAt(300), 120,
                1e-9);
    struct Case {
        const char* what;
        ZcDbObjectId profile;
        ZcDbObjectId line;
    };
    for (const Case& c : {Case{"no profile", ZcDbObjectId::kNull, lineId},
                          Case{"no elevation", shortProfile, lineId},
                          Case{"no plan point", longProfile, farLine}}) {
        SCOPED_TRACE(c.what);
        // Cleared at the start of each pass and not at the end, so the event of the last case, the
        // line at station 300, is still there for the station text check after the loop.
        g_events.clear();
        const ZcDbObjectId sectionId = addSection(assembly, c.profile, c.line);
        ZcDbObjectPointer<TqDbRedSection> section(sectionId, ZcDb::kForWrite);
        section->setName(L"ПС");
        // Gives the section an outdated point. The failed calculation has to remove the points but
        // keep the record, whose count is still 1.
        section->appliedAssembly().addAppliedSubassembly(rsRecord(sub, {{3, 3}}), 1);
        section->calculate();
        EXPECT_TRUE(pointsOf(*section.object()).empty());
        EXPECT_EQ(section->appliedAssembly().appliedSubassembliesCount(), 1);
        // As the profile answered: -1e20 outside its stations; a refused
        // station asks no profile and keeps the plan position.
        EXPECT_EQ(section->originPoint().z, c.profile == shortProfile ? -1e20 : 1e20);
        if (c.line == farLine) EXPECT_EQ(section->originPoint(), ZcGePoint3d(0, 0, 1e20));
        ASSERT_EQ(g_events.size(), 1u);
        const RiseEvent& event = g_events[0];
        EXPECT_EQ(event.type, 2);
        EXPECT_EQ(event.title, CString(L"Проектное сечение"));
        EXPECT_EQ(event.first, event.second);
        // Position 0 means that the message begins with this text. The station at its end is
        // compared separately after the loop.
        EXPECT_EQ(event.first.Find(L"Не найден профиль для сеченияПС на ПК "), 0);
        EXPECT_FALSE(event.withPoint);
        EXPECT_TRUE(event.id.isNull());
    }
    // The station text is the alignment's.
    EXPECT_EQ(
        g_events[0].first,
        CString(L"Не найден профиль для сеченияПС на ПК ") +
            tqdbStationToString(
                300, ZcDbObjectPointer<TqDbAlignment>(alignmentId, ZcDb::kForRead).object(), 1));
    // Without a hook the message is dropped.
    tqcrSetRiseEventFunc(nullptr);
    g_events.clear();
    const ZcDbObjectId sectionId = addSection(assembly, ZcDbObjectId::kNull);
    ZcDbObjectPointer<TqDbRedSection>(sectionId, ZcDb::kForWrite)->calculate();
    EXPECT_TRUE(g_events.empty());
}

TEST_F(RedSections, AHandEditedSectionIsNotCalculated) {
    tqcrRegisterSubassemblyBaseClass(new StepCalculator(L"P", {{1, 0}}));
    const ZcDbObjectId sub = addSubassembly(L"P", L"p");
    const ZcDbObjectId assembly = addAssembly({{0, {0, 0}, L"", {sub}}});
    const ZcDbObjectId sectionId = addSection(assembly, ZcDbObjectId::kNull);
    ZcDbObjectPointer<TqDbRedSection> section(sectionId, ZcDb::kForWrite);
    section->appliedAssembly().addAppliedSubassembly(rsRecord(sub, {{3, 3}}), 1);
    // From here on the points count as edited by hand, and no calculation may overwrite them.
    section->setModeCalculated(0);
    EXPECT_EQ(section->isModeCalculated(), 0);
    section->calculate();
    section->calculateAsImaginaryRS(alignmentId, 50);
    // Both forms of the distance query give 1e20 as "no answer" in this mode.
    EXPECT_EQ(section->distanceToSurface(sub), 1e20);
    EXPECT_EQ(section->distanceToSurface(sub, alignmentId, 50), 1e20);
    // The section has no profile, so a calculation that did run would have reported it. No event
    // means that it stopped before that step.
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(section->originPoint(), ZcGePoint3d(0, 0, 0));
    // The hand-made point is still there; a calculation without an elevation would have cleared
    // it.
    EXPECT_EQ(section->appliedAssembly().appliedSubassembly(sub)->points().length(), 1);
}

TEST_F(RedSections, DistanceToSurfaceKeepsTheLastElevationAndTakesOffsetPositions) {
    tqcrRegisterSubassemblyBaseClass(new StepCalculator(L"P", {{1, 0}}));
    const ZcDbObjectId onAxis = addSubassembly(L"P", L"p");
    const ZcDbObjectId onRight = addSubassembly(L"P", L"q", 5);
    const ZcDbObjectId assembly =
        addAssembly({{0, {0, 0}, L"", {onAxis}}, {5, {10, 2}, L"Правая", {onRight}}});
    const ZcDbObjectId profile = addProfile(100, 100);
    const ZcDbObjectId sectionId = addSection(assembly, profile);
    ZcDbObjectPointer<TqDbRedSection> section(sectionId, ZcDb::kForWrite);
    section->calculate();
    // The checks below rely on this elevation being remembered, so the test stops here if it is
    // not 100.
    ASSERT_EQ(section->originPoint().z, 100.0);

    // The profile is gone: the last elevation holds, nothing is reported.
    section->setProfileId(ZcDbObjectId::kNull);
    EXPECT_DOUBLE_EQ(section->distanceToSurface(onAxis), 0.25);
    EXPECT_EQ(section->originPoint().z, 100.0);
    EXPECT_TRUE(g_events.empty());

    // The offset's position comes from the assembly again, by its number.
    section->appliedAssembly().setAssemblyShiftOffsetElevation(5, ZcGePoint2d(3, 7));
    // The answer is the 0.25 found on the axis plus 2, the elevation of offset 5 in the assembly.
    // The 7 written into the section above must play no part, and the check below finds the shift
    // set back to (10, 2).
    EXPECT_DOUBLE_EQ(section->distanceToSurface(onRight), 2.25);
    ZcGePoint2d shift;
    ASSERT_TRUE(section->appliedAssembly().getAssemblyShiftOffsetElevation(5, shift));
    EXPECT_EQ(shift, ZcGePoint2d(10, 2));

    // A profile without an elevation there is reported and answers 1e20.
    section->setProfileId(addProfile(90, 95, 0, 50));
    // In contrast to the missing profile above, a profile that exists but ends before the station
    // is an error: it is reported, and the remembered elevation is not used.
    EXPECT_EQ(section->distanceToSurface(onAxis), 1e20);
    EXPECT_EQ(g_events.size(), 1u);

    // At a station of the caller's choice, without an elevation test.
    g_events.clear();
    section->setProfileId(profile);
    EXPECT_DOUBLE_EQ(section->distanceToSurface(onRight, alignmentId, 40), 2.25);
    // The query moves the origin to the station asked for, so it changes the section even though
    // it looks like a plain question.
    EXPECT_TRUE(section->originPoint().isEqualTo(ZcGePoint3d(40, 0, 100)));
    EXPECT_EQ(section->appliedAssembly().alignmentId(), alignmentId);
    EXPECT_EQ(section->distanceToSurface(onRight, rsId(999), 40), 1e20);
    // A station the alignment refuses computes nothing.
    EXPECT_EQ(section->distanceToSurface(onRight, alignmentId, 500), 1e20);
    EXPECT_TRUE(section->originPoint().isEqualTo(ZcGePoint3d(40, 0, 100)));
    EXPECT_TRUE(g_events.empty());
}

TEST_F(RedSections, AnImaginarySectionNeverEvaluatesSurfaceTargets) {
    // Installed so that requests for a surface can be counted; the hook itself supplies no
    // surface.
    tqcrSetCorridorGetSurfaceSectionFunc(&countSurfaceCalls);
    auto* calculator = new StepCalculator(L"P", {{-5, -2}, {12, 3}});
    tqcrRegisterSubassemblyBaseClass(calculator);
    const ZcDbObjectId sub = addSubassembly(L"P", L"p");
    const ZcDbObjectId assembly = addAssembly({{0, {0, 0}, L"", {sub}}});
    const ZcDbObjectId sectionId = addSection(assembly, addProfile(90, 110));
    const ZcDbObjectId edge = addPolyline({{0, 6}, {200, 6}});
    ZcDbObjectPointer<TqDbRedSection> section(sectionId, ZcDb::kForWrite);
    TqRsTarget* surface = rsTarget(L"Рельеф", L"S", TqRsTarget::kTargetSurface, sub);
    surface->setSurfaceNamesArray(ZcArray<TqTargetSurface>({TqTargetSurface(L"EG", 1)}));
    // The surface target and the offset target belong to the same subassembly, so the test can
    // show that one is skipped while the other is still evaluated.
    section->addTarget(surface, false);
    TqRsTarget* offset = rsTarget(L"Край", L"K", TqRsTarget::kTargetOffset, sub);
    offset->addObjectId(edge);
    section->addTarget(offset, false);

    // At the sample line the surface is asked for.
    section->calculate();
    // This is the control: it proves that the hook is reached for this target, which gives the
    // zeros below their meaning.
    EXPECT_EQ(g_surfaceCalls, 1);

    g_surfaceCalls = 0;
    section->calculateAsImaginaryRS(alignmentId, 50);
    EXPECT_EQ(g_surfaceCalls, 0);
    EXPECT_TRUE(g_events.empty());
    // The elevation at station 50 is 90 + 20 * 50 / 200 = 95.
    EXPECT_TRUE(section->originPoint().isEqualTo(ZcGePoint3d(50, 0, 95)));
    EXPECT_EQ(section->appliedAssembly().station(), 50.0);
    EXPECT_EQ(pointsOf(*section.object()), (std::vector<ZcGePoint2d>{{-5, -2}, {7, 1}}));
    // The line 6 to the left of travel.
    double value = 0;
    ASSERT_TRUE(offset->getOffset(value));
    EXPECT_NEAR(value, -6.0, 1e-9);
    // The result is not looked at; the call is made to see that this query asks for no surface
    // either. It also leaves the section at station 60, which the next step relies on.
    section->distanceToSurface(sub, alignmentId, 60);
    EXPECT_EQ(g_surfaceCalls, 0);

    // An alignment that does not open changes nothing; a station it
    // refuses is reported like a missing elevation.
    section->calculateAsImaginaryRS(rsId(999), 70);
    // Still 60 and not 70: an alignment that cannot be opened ends the calculation before the
    // station is stored.
    EXPECT_EQ(section->appliedAssembly().station(), 60.0);
    section->calculateAsImaginaryRS(alignmentId, 500);
    EXPECT_EQ(g_events.size(), 1u);
    // Here the points are cleared and one event is raised, whereas the distance query leaves a
    // section as it was at a refused station.
    EXPECT_TRUE(pointsOf(*section.object()).empty());
}

TEST(TqDbRedSection, QueriesWithoutPoints) {
    TqDbRedSection section;
    ZcGePoint2d upperLeft(1, 2), lowerRight(3, 4);
    // The three queries treat their outputs differently when there are no points. This one leaves
    // the values passed in as they are and gives no sign of it, so callers have to set them
    // beforehand.
    section.getBoundaries(upperLeft, lowerRight);
    EXPECT_EQ(upperLeft, ZcGePoint2d(1, 2));
    EXPECT_EQ(lowerRight, ZcGePoint2d(3, 4));
    double low = 5, high = 6;
    section.getMinMaxElevations(low, high);
    // Unlike the boundaries, the elevations are set to 0, which cannot be told from a real
    // elevation of 0.
    EXPECT_EQ(low, 0.0);
    EXPECT_EQ(high, 0.0);
    // The return value 0 tells that there were no points, and the outputs keep what they held.
    EXPECT_EQ(section.getMinMax2DPoints(upperLeft, lowerRight), 0);
    EXPECT_EQ(upperLeft, ZcGePoint2d(1, 2));
    EXPECT_EQ(section.acadLocationPoint(5), ZcGePoint2d(0, 0));
    ZcGeMatrix3d matrix;
    // The section has no sample line and so no place in the model; the matrix must not be used
    // when the answer is false.
    EXPECT_FALSE(section.getTransformMatrix(matrix));
}

}  // namespace
