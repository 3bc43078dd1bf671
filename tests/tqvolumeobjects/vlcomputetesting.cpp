/*
 * Builds a small drawing for the volume tests and lets them run and inspect computations through
 * object ids. VolumeDrawing::SetUp has to come first, because addLine, addGroup and the short
 * addComputation tie their objects to the alignment and sections container it stores. Once create
 * has run on a computation, sectionsOf, sectionsOnLine and isErased show what became of its
 * sections. The helpers hand back ids rather than open objects.
 */
#include "vlcomputetesting.h"

#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbsamplegroup.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqvolumeobjects/tqdbvolumematerialset.h"
#include "tqvolumeobjects/tqrsvolumematerial.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgepolyline2d.h"

namespace vltest {

TqDbVolumeMaterialSet* makeSet(const wchar_t* name,
                               std::initializer_list<const wchar_t*> materials) {
    // Nothing here deletes the set: it belongs to the caller until addComputation hands it to a
    // computation, so one set must not go to two of them.
    auto* set = new TqDbVolumeMaterialSet();
    set->setName(name);
    for (const wchar_t* material : materials) set->materialAppend(CString(material));
    return set;
}

void VolumeDrawing::SetUp() {
    LoadedVolumes::SetUp();
    ASSERT_NE(app(), nullptr);
    ASSERT_NE(app()->reactor(), nullptr);
    // Attached before the first object goes in, so the reactor is already on the database for the
    // alignment, the container and whatever a test adds.
    db()->addReactor(app()->reactor());

    auto* axis = new TqDbAlignment();
    axis->setName(L"Ось 1");
    axis->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{0, 0}, {200, 0}})));
    alignmentId = tqtest::addToModelSpace(db(), axis);
    auto* container = new TqDbSections();
    container->setAlignmentId(alignmentId);
    sectionsId = tqtest::addToModelSpace(db(), container);
    // Alignment and container name each other, and the container's id exists only once it is in
    // the drawing, so this second link needs the alignment reopened. The temporary pointer closes
    // it again at the end of the statement.
    ZcDbObjectPointer<TqDbAlignment>(alignmentId, ZcDb::kForWrite)->setSectionsId(sectionsId);
}

void VolumeDrawing::TearDown() {
    // The reactor comes off while the database and the module still exist; the base TearDown
    // closes the drawings and unloads the modules. Either pointer can be null if SetUp stopped
    // early.
    if (doc && app()) db()->removeReactor(app()->reactor());
    LoadedVolumes::TearDown();
}

ZcDbObjectId VolumeDrawing::addLine(double station) {
    auto* line = new TqDbSampleLine();
    line->setSectionsId(sectionsId);
    line->setStation(station);
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), line);
    ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineAppend(id);
    // Comes last, when the line is in the drawing, knows its container and is listed there.
    ZcDbObjectPointer<TqDbSampleLine>(id, ZcDb::kForWrite)->updateLine();
    return id;
}

ZcDbObjectId VolumeDrawing::addGroup(const std::vector<ZcDbObjectId>& lines) {
    auto* group = new TqDbSampleGroup();
    group->setSectionsId(sectionsId);
    for (const ZcDbObjectId& line : lines) group->lineAppend(line);
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), group);
    ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->groupAppend(id, false);
    return id;
}

ZcDbObjectId VolumeDrawing::addComputation(std::initializer_list<TqDbVolumeMaterialSet*> sets,
                                           const ZcDbObjectId& alignment) {
    auto* computation = new OpenComputation();
    computation->setName(L"Объёмы");
    computation->setAlignmentId(alignment);
    for (TqDbVolumeMaterialSet* set : sets) computation->materialSetAppend(set);
    return tqtest::addObject(db(), computation);
}

void VolumeDrawing::create(const ZcDbObjectId& computation, const ZcDbObjectId& group) {
    ZcDbObjectPointer<TqDbVolumeComputeMaterials> open(computation, ZcDb::kForWrite);
    // A failed assertion leaves only this helper; the calling test runs on.
    ASSERT_EQ(open.openStatus(), Zcad::eOk);
    open->create(group);
}

std::vector<ZcDbObjectId> VolumeDrawing::sectionsOf(const ZcDbObjectId& computation) {
    std::vector<ZcDbObjectId> out;
    ZcDbObjectPointer<TqDbVolumeComputeMaterials> open(computation, ZcDb::kForRead);
    // An empty result can mean a failed open as well as a computation without sections.
    if (open.openStatus() != Zcad::eOk) return out;
    ZcDbObjectIdArray ids;
    open->getVolumeSections(ids);
    for (int i = 0; i < ids.length(); ++i) out.push_back(ids[i]);
    return out;
}

std::vector<ZcDbObjectId> VolumeDrawing::sectionsOnLine(const ZcDbObjectId& line) {
    std::vector<ZcDbObjectId> out;
    ZcDbObjectPointer<TqDbSampleLine> open(line, ZcDb::kForRead);
    if (open.openStatus() != Zcad::eOk) return out;
    for (int i = 0; i < open->volumeSectionCount(); ++i) out.push_back(open->volumeSectionAt(i));
    return out;
}

bool VolumeDrawing::isErased(const ZcDbObjectId& id) {
    // The last argument lets erased objects open too. An id that cannot be opened gives false, so
    // false alone does not prove a live object.
    ZcDbObjectPointer<ZcDbObject> open(id, ZcDb::kForRead, true);
    return open.openStatus() == Zcad::eOk && open->isErased();
}

}  // namespace vltest
