/*
 * Brings drawings with the older section objects over to the newer ones. tqscConvertOldSections
 * gives each alignment without a container a new one, then attaches the sample lines by number and
 * splits each old section into one cross section per surface. tqscConvertOldSectionViewLabels
 * turns the label records kept inside section views into label entities. Both find their objects
 * by DXF name and add new entities through tqscAppendToModelSpace, after which the caller must
 * close the entity or, on failure, discard it. Reactor switches are turned off around the steps
 * that would otherwise set reactors going.
 */
#include "tqsectionobjects/tqscconversion.h"

#include <map>
#include <memory>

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
#include "tqsectionobjects/tqscobjectsapp.h"
#include "tqutilities/tqutentities.h"
#include "tqutilities/tqutselection.h"
#include "zrx/db.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ed.h"

namespace {

void cnvSetSwitch(TqSc::ReactorSwitch which, bool on) {
    // Without an application object there is no switch to set and the call does nothing.
    if (TqScObjectsApp* app = tqscGetApplication()) app->setSwitch(which, on);
}

// Off for the lifetime; on afterwards whatever it was before.
class CnvSwitchOffThenOn {
public:
    explicit CnvSwitchOffThenOn(TqSc::ReactorSwitch which) : m_which(which) {
        cnvSetSwitch(which, false);
    }
    // A copy would turn the switch on again when it is destroyed, while the first object still
    // needs it off.
    CnvSwitchOffThenOn(const CnvSwitchOffThenOn&) = delete;
    CnvSwitchOffThenOn& operator=(const CnvSwitchOffThenOn&) = delete;
    ~CnvSwitchOffThenOn() { cnvSetSwitch(m_which, true); }

private:
    TqSc::ReactorSwitch m_which;
};

// The code record of a name in the set's surface list, letter case aside;
// else the no-code record of the fallback set.
const TqRsSectionStyleSetCode* cnvCodeRecord(const TqDbSectionStyleSet* set, const CString& name,
                                             const TqDbSectionStyleSet* fallback) {
    // A missing set and a name that is not in it both lead to the fallback. The answer can still
    // be null, so callers check it before use.
    if (set)
        if (const TqRsSectionStyleSetCode* code = set->surfaceAt(name)) return code;
    return fallback ? fallback->surfaceCodeNoCodes() : nullptr;
}

// Segment labels for the code's label style, then point labels for its
// additional one.
void cnvAppendGenerators(TqDbCrossSectionLabelSet* labels, const TqRsSectionStyleSetCode* code) {
    // The main label style decides for both kinds: if it is null, no point labels are added
    // either, even when an additional style is set.
    if (!labels || !code || code->labelStyleId().isNull()) return;
    labels->append(TqRsCrossSectionGenerator::kStraights, code->labelStyleId());
    if (!code->labelStyleIdAdditional().isNull())
        labels->append(TqRsCrossSectionGenerator::kBreakPoints, code->labelStyleIdAdditional());
}

// The source of the surface's name in the container: the one there, else a
// new one; null when the container does not open or the new one is refused.
ZcDbObjectId cnvSourceFor(const ZcDbObjectId& sectionsId, const TqRsSectionSurface* surface,
                          const TqDbSampleLine* line, const TqDbSection* old,
                          const TqRsSectionStyleSetCode* code) {
    ZcDbObjectPointer<TqDbSections> sections(sectionsId, ZcDb::kForWrite);
    if (sections.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    // Surfaces of one name share a source: when the container already knows the name, nothing is
    // created and the settings of the existing source stay as they are.
    if (sections->sourceIsNameExist(surface->name()))
        return sections->sourceAtName(surface->name());
    auto* source = new TqDbCrossSectionSource();
    source->setNumber(line->number());
    source->setProjectGUID(line->projectGUID());
    source->setHasProject(line->hasProject());
    source->setLayer(sections->layerId());
    // Defaults come first, so they cannot overwrite what the setters below take from the old
    // surface and section.
    source->createDefault(surface->createdObjectType());
    source->setFromOldSurface(surface);
    source->setSourceNumber(-2);
    source->setSectionLayer(old->layer());
    if (code) source->setSectionStyle(code->objectStyleId());
    source->setSectionsId(sectionsId);
    ZcDbObjectId id;
    if (tqscAppendToModelSpace(source, id) != Zcad::eOk) {
        // The source is still in memory here, and its id was never given out, so a null id is all
        // the caller sees.
        tqscDiscardRefused(source);
        return ZcDbObjectId::kNull;
    }
    tqscCreateInProjectSectionSource(source);
    source->updateReferences(sections.object());
    // Closing is what sends out the notifications for the changes, so the switch is off just
    // around close. It is on afterwards, whatever it was before.
    cnvSetSwitch(TqSc::kSwitchSource, false);
    source->close();
    cnvSetSwitch(TqSc::kSwitchSource, true);
    return id;
}

// The overrides of the section in the line's views take the styles of the
// views' own code records.
void cnvConvertOverrides(TqDbCrossSection* section, const TqDbSampleLine* line,
                         const TqDbSectionStyleSet* oldSet) {
    for (int v = 0; v < line->viewCount(); ++v) {
        const ZcDbObjectId viewId = line->viewAt(v);
        if (viewId.isNull()) continue;
        ZcDbObjectPointer<TqDbSectionView> view(viewId, ZcDb::kForRead);
        if (view.openStatus() != Zcad::eOk) continue;
        // Looks for the first override whose source is this view. Existing overrides are restyled;
        // a view without one gets none.
        TqRsCrossSectionOverride* record = nullptr;
        for (int i = 0; i < section->overrideCount() && !record; ++i)
            if (section->overrideAt(i)->sourceObjectId() == viewId) record = section->overrideAt(i);
        if (!record) continue;
        // The view's own style set is asked first, and the old section's set supplies the no-code
        // record if the name is missing there.
        const TqRsSectionStyleSetCode* code =
            cnvCodeRecord(&view->sectionStyleSet(), section->name(), oldSet);
        record->setStyleId(code ? code->objectStyleId() : ZcDbObjectId::kNull);
        // Generators are appended, so labels left in the set would otherwise remain beside the new
        // ones.
        if (record->labelSet()) record->labelSet()->removeAll();
        cnvAppendGenerators(record->labelSet(), code);
        if (view->overrideStyleSet()) {
            record->setOverrideStyle(true);
            record->setOverrideLabelSet(true);
            // A hidden code suppresses the section in this view, but just where the view overrides
            // the style set. A visible code leaves the drawing flag as it was.
            if (code && !code->visibility()) record->setDrawSection(false);
        }
    }
}

// The old section, open for write, split into one cross section per
// surface; the line, open for write, lists them instead; the old section is
// erased.
void cnvConvertOldSection(TqDbSection* old, TqDbSampleLine* line, const ZcDbObjectId& sectionsId) {
    // Empties the line first, so the id of the old section does not stay among the new cross
    // sections.
    line->sectionRemoveAll();
    // The style set, like the surfaces and points below, is reached through the old section, which
    // therefore has to stay intact until the loop is done.
    const TqDbSectionStyleSet* oldSet = old->styleSet();
    for (int s = 0; s < old->surfaceCount(); ++s) {
        const TqRsSectionSurface* surface = old->surfaceAt(s);
        const TqRsSectionStyleSetCode* code = cnvCodeRecord(oldSet, surface->name(), oldSet);
        ZcArray<int> indices;
        surface->getPointIndexArray(indices);
        const ZcDbObjectId sourceId = cnvSourceFor(sectionsId, surface, line, old, code);

        auto* section = new TqDbCrossSection();
        section->setSectionNumber(-2);
        section->setProjectGUID(line->projectGUID());
        section->setHasProject(line->hasProject());
        section->setNumber(line->number());
        section->setName(surface->name());
        section->setSourceId(sourceId);
        section->setSourceNumber(-2);
        section->setLayer(old->layerId());
        section->setSampleLineId(line->objectId());
        section->setIsDinamicMode(false);
        for (int i = 0; i < indices.length(); ++i) {
            // Indices outside the point list are skipped and the rest keep their order: with 3
            // points and the indices 0, 2 and 7, points 0 and 2 are copied.
            if (indices[i] < 0 || indices[i] >= old->pointCount()) continue;
            const TqRsSectionPoint* from = old->pointAt(indices[i]);
            // Makes a new point from the old one's values, so the cross section does not depend on
            // the section that is erased below.
            auto* point = new TqRsCrossSectionPoint(from->offset(), from->elevation());
            point->setCode(from->code());
            point->setDescription(from->description());
            point->setVisibility(from->visibility());
            section->pointAppend(point);
        }
        section->setStyleId(code ? code->objectStyleId() : ZcDbObjectId::kNull);
        cnvAppendGenerators(section->labelSet(), code);

        ZcDbObjectId sectionId;
        if (tqscAppendToModelSpace(section, sectionId) != Zcad::eOk) {
            // A refused cross section costs this surface alone; the loop goes on with the next
            // one.
            tqscDiscardRefused(section);
            continue;
        }
        tqscCreateInProjectCrossSection(section);
        section->updateReferences(line);
        // Runs while the section is still open for write, because it changes override records that
        // the section holds.
        cnvConvertOverrides(section, line, oldSet);
        section->close();
    }
    // The erase switch belongs to the class, not to one object, so it is on for this single erase
    // and off again straight after.
    TqDbSection::setEraseEnable(true);
    old->erase();
    TqDbSection::setEraseEnable(false);
}

// The line, open for write, joins its container; its old section, if it
// holds one, is converted; its views clip again; the first group is
// recomputed.
void cnvAttachLine(TqDbSampleLine* line, const ZcDbObjectId& sectionsId) {
    // The container id is set on the line before anything below asks the line for its container.
    line->setSectionsId(sectionsId);
    if (TqDbSections* sections = line->sections(ZcDb::kForWrite)) {
        sections->lineAppend(line->objectId());
        sections->sortLines(line);
        TqDbAlignment* alignment = sections->alignment(ZcDb::kForRead);
        // The container must be closed before the old section is converted: cnvSourceFor opens it
        // for write again, which fails while it is still open here. The alignment, opened through
        // it, stays open until the line has been updated.
        sections->close();
        if (alignment) {
            line->updateLine(alignment);
            alignment->close();
        }
    }
    // An old section stands alone on its line, so a line with no section or with several is not
    // examined.
    if (line->sectionCount() == 1) {
        ZcDbObject* object = nullptr;
        if (zcdbOpenObject(object, line->sectionAt(0), ZcDb::kForWrite) == Zcad::eOk && object) {
            // Only the old class itself: a derived one is no old section.
            if (object->isA() == TqDbSection::desc())
                cnvConvertOldSection(static_cast<TqDbSection*>(object), line, sectionsId);
            // Needed after a conversion too: an erased object remains open until it is closed.
            object->close();
        }
    }
    // Comes after the conversion, since the clip surface is looked up by name among the sections
    // the line lists now. Each view is opened for write, which needs the read access taken in
    // cnvConvertOverrides to have ended.
    for (int v = 0; v < line->viewCount(); ++v) {
        if (line->viewAt(v).isNull()) continue;
        ZcDbObjectPointer<TqDbSectionView> view(line->viewAt(v), ZcDb::kForWrite);
        if (view.openStatus() == Zcad::eOk)
            view->setClipSection(line->sectionAtName(view->clipSurface()));
    }
}

void cnvUpdateFirstGroup(const ZcDbObjectId& sectionsId) {
    ZcDbObjectId groupId;
    {
        // The inner block closes the container as soon as the group's id is known, so it is not
        // held open while the group is recomputed. A container without groups ends the call here.
        ZcDbObjectPointer<TqDbSections> sections(sectionsId, ZcDb::kForRead);
        if (sections.openStatus() != Zcad::eOk || sections->groupCount() < 1) return;
        groupId = sections->groupAt(0);
    }
    ZcDbObjectPointer<TqDbSampleGroup> group(groupId, ZcDb::kForWrite);
    if (group.openStatus() == Zcad::eOk) group->updateGroup(nullptr, nullptr, true);
}

// A container with its group of all lines for the alignment that has none;
// its id, null when none was made or the alignment did not take it.
ZcDbObjectId cnvMakeContainer(const ZcDbObjectId& alignmentId) {
    auto* sections = new TqDbSections();
    {
        // The block ends the read access to the alignment; it is opened for write further down,
        // and that would fail with a reader still on it.
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
        // An alignment that already has a container is passed over, so running the conversion
        // again does not give it a second one. The new object is not in a database yet and can
        // simply be deleted.
        if (alignment.openStatus() != Zcad::eOk || !alignment->sectionsId().isNull()) {
            delete sections;
            return ZcDbObjectId::kNull;
        }
        sections->setProjectGUID(alignment->projectGUID());
        sections->setHasProject(alignment->hasProject());
        sections->setNumber(alignment->number());
        sections->setLayer(alignment->layerId());
        sections->setAlignmentId(alignmentId);
    }
    ZcDbObjectId sectionsId;
    if (tqscAppendToModelSpace(sections, sectionsId) != Zcad::eOk) {
        tqscDiscardRefused(sections);
        return ZcDbObjectId::kNull;
    }
    auto* group = new TqDbSampleGroup();
    group->setProjectGUID(sections->projectGUID());
    group->setHasProject(sections->hasProject());
    group->setNumber(sections->number());
    group->setLayer(sections->layerId());
    // The container is still open from being appended. It is closed once the group has taken its
    // values, and from here on is known by id.
    sections->close();
    group->setName(TqSc::kAllLinesGroupName);
    // The group of all lines; its type brings the use of the range.
    group->setType(TqSc::kGroupAllLines);
    group->setSectionsId(sectionsId);
    ZcDbObjectId groupId;
    if (tqscAppendToModelSpace(group, groupId) != Zcad::eOk) {
        tqscDiscardRefused(group);
    } else {
        // Losing the group, by refusal or by this erase, does not undo the container, whose id is
        // still returned.
        if (!group->updateReferences(false, nullptr)) group->erase();
        group->close();
    }
    ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForWrite);
    if (alignment.openStatus() != Zcad::eOk) {
        // Without write access the alignment cannot record the container, so the container is
        // erased again and null tells the caller not to attach lines.
        tqdbEraseEntity(sectionsId);
        return ZcDbObjectId::kNull;
    }
    alignment->setSectionsId(sectionsId);
    return sectionsId;
}

}  // namespace

ZcDbObjectIdArray tqscSelectByDxfName(const wchar_t* dxfName) {
    ZcDbObjectIdArray ids;
    // The filter matches entities by DXF name. The smart pointer releases the list with zcutRelRb
    // on every return, and a failed build gives an empty result.
    std::unique_ptr<resbuf, int (*)(resbuf*)> filter(zcutBuildList(RTDXF0, dxfName, 0), zcutRelRb);
    if (!filter) return ids;
    ads_name selection = {0, 0};
    // The "_X" mode searches the whole drawing without asking the user. When nothing matches, the
    // status is not RTNORM and no selection set has to be freed.
    const int status = zcedSSGet(L"_X", nullptr, nullptr, filter.get(), selection);
    zcedSSSetFirst(nullptr, nullptr);
    if (status != RTNORM) return ids;
    tqdbAdsNameToObjectId(selection, ids);
    // Selection sets are a limited resource, so this one is freed as soon as its ids have been
    // copied.
    zcedSSFree(selection);
    return ids;
}

// Adds the entity to the model space of the working database. On success the entity is left open
// and the caller has to close it. On failure the id is null and the entity still belongs to the
// caller, who passes it to tqscDiscardRefused.
Zcad::ErrorStatus tqscAppendToModelSpace(ZcDbEntity* entity, ZcDbObjectId& id) {
    id.setNull();
    if (!entity) return Zcad::eNullEntityPointer;
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* db = services ? services->workingDatabase() : nullptr;
    if (!db) return Zcad::eNoDatabase;
    ZcDbBlockTableRecord* space = nullptr;
    Zcad::ErrorStatus es = zcdbOpenObject(space, db->modelSpaceId(), ZcDb::kForWrite);
    if (es != Zcad::eOk) return es;
    es = space->appendZcDbEntity(id, entity);
    space->close();
    if (es != Zcad::eOk) id.setNull();
    return es;
}

void tqscDiscardRefused(ZcDbEntity* entity) {
    // Only an entity without a database may be deleted directly; one that did get into a database
    // belongs to it.
    if (entity && !entity->database()) delete entity;
}

Zcad::ErrorStatus tqscConvertOldSections() {
    // Both selections are made before any object is created, so the loops run over fixed lists of
    // ids.
    const ZcDbObjectIdArray lineIds = tqscSelectByDxfName(L"TQDBSAMPLELINE");
    const ZcDbObjectIdArray alignmentIds = tqscSelectByDxfName(L"TQDBALIGNMENT");

    // By alignment number; a later alignment of the same number replaces
    // the earlier one.
    std::map<int, ZcDbObjectId> containers;
    for (int a = 0; a < alignmentIds.length(); ++a) {
        int number = 0;
        {
            ZcDbObjectPointer<TqDbAlignment> alignment(alignmentIds[a], ZcDb::kForRead);
            if (alignment.openStatus() != Zcad::eOk) continue;
            number = alignment->number();
        }
        const ZcDbObjectId sectionsId = cnvMakeContainer(alignmentIds[a]);
        // Null means that the alignment had a container already or could not be given one. Lines
        // of its number are then left alone, unless another alignment of that number has an entry.
        if (!sectionsId.isNull()) containers[number] = sectionsId;
    }
    // Leaves before the line switch is touched when there is nothing to attach.
    if (containers.empty()) return Zcad::eOk;

    CnvSwitchOffThenOn quiet(TqSc::kSwitchLine);
    for (int l = 0; l < lineIds.length(); ++l) {
        // Opened for read at first and upgraded further down, so lines that are skipped are never
        // opened for write.
        ZcDbObjectPointer<TqDbSampleLine> line(lineIds[l], ZcDb::kForRead);
        if (line.openStatus() != Zcad::eOk || !line->sectionsId().isNull()) continue;
        const auto found = containers.find(line->number());
        // A line of no alignment converted here keeps its data untouched.
        if (found == containers.end() || found->second.isNull()) continue;
        if (line->upgradeOpen() != Zcad::eOk) continue;
        cnvAttachLine(line.object(), found->second);
        // The line is closed before its group is recomputed, so the update does not run while the
        // line is still open for write.
        line.close();
        cnvUpdateFirstGroup(found->second);
    }
    // Objects that could not be opened or added were skipped, so this status does not show whether
    // every line was converted.
    return Zcad::eOk;
}

void tqscConvertOldSectionViewLabels() {
    const ZcDbObjectIdArray viewIds = tqscSelectByDxfName(L"TQDBSECTIONVIEW");
    CnvSwitchOffThenOn quiet(TqSc::kSwitchView);
    for (int v = 0; v < viewIds.length(); ++v) {
        ZcDbObjectPointer<TqDbSectionView> view(viewIds[v], ZcDb::kForWrite);
        if (view.openStatus() != Zcad::eOk) continue;
        TqRsSectionViewLabelSet& labels = view->labelSet();
        // The records stay in place during the loop, so the indices hold; the list is emptied
        // afterwards and a second run finds nothing to convert.
        for (int i = 0; i < labels.countOld(); ++i) {
            const TqRsSectionViewLabel* record = labels.atOld(i);
            TqDbSectionViewLabel* label = nullptr;
            if (record->type() == TqDbSectionViewLabel::kTypeOffsetElevation)
                label = new TqDbSectionViewLabel(record->styleId(), ZcDbObjectId::kNull,
                                                 record->positionOE(), viewIds[v]);
            else if (record->type() == TqDbSectionViewLabel::kTypeGrade)
                label = new TqDbSectionViewLabel(record->styleId(), record->startOE(),
                                                 record->endOE(), viewIds[v]);
            // A record of neither type yields no entity.
            if (!label) continue;
            label->setSectionName1(record->sectionCode1());
            label->setSectionName2(record->sectionCode2());
            ZcDbObjectId labelId;
            if (tqscAppendToModelSpace(label, labelId) != Zcad::eOk) {
                tqscDiscardRefused(label);
                continue;
            }
            // The label is closed before its id is listed; the view keeps the id and not the
            // pointer.
            label->close();
            labels.append(labelId);
        }
        while (labels.countOld() > 0) labels.removeAtOld(0);
    }
}
