/*
 * Computes the volumes of road materials along an alignment and reports them as one table for each
 * material. The materials file is turned into VolumeMaterial records, these become a volume
 * computation object in the drawing, and the areas of its material sections are read back to work
 * out the volumes between neighbouring sample lines. Areas find their way back by sample line id
 * and material name, so the names must be unique. The input is checked in full before the command
 * makes or erases anything. An earlier computation of the alignment is erased just before the new
 * one is built, after the group of sample lines is ready.
 */
#include "hostroadvolumecommands.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/demokit/dozuvdemotext.h"
#include "../hostroaddrawing.h"
#include "../hostroadfile.h"
#include "../corridors/hostroadsurfacesection.h"
#include "../sections/hostroadsamplecrossings.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrstylemanager.h"
#include "tqcorridorobjects/tqdbcorridorshapestyle.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqsectionobjects/tqdbsamplegroup.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqscglobals.h"
#include "tqvolumeobjects/tqdbvolumecomputematerials.h"
#include "tqvolumeobjects/tqdbvolumematerialsection.h"
#include "tqvolumeobjects/tqdbvolumematerialset.h"
#include "tqvolumeobjects/tqrsvolumematerial.h"
#include "tqvolumeobjects/tqrsvolumematerialcriteria.h"
#include "tqvolumeobjects/tqvlfunctions.h"
#include "tqvolumeobjects/tqvlobjectmanager.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgepolyline2d.h"

namespace {

using dozuv::demoLine;
using dozuv::road::fixed;

// A coefficient beyond this is taken for a mistake.
constexpr double kMaxCoefficient = 100.0;

// Returns -1 so that a caller can store the error and leave in one statement. Success returns the
// number of materials instead, so a negative result can't be mistaken for one.
int volumeFail(dozuv::DemoRun& run, const std::wstring& error) {
    run.error = error;
    return -1;
}

// One material of the file: between two cross sections, between two
// surfaces of the drawing, or the shapes of the corridor's design sections
// that carry one of its codes.
struct VolumeMaterial {
    // For a material of shapes the two boundaries stay empty; for the other kinds they name what
    // bounds it from below and from above.
    std::wstring name, lower, upper;
    // Stays at 1 when the file gives no coefficient. Materials of shapes take none, and
    // computation() doesn't pass it on for them.
    double coefficient = 1.0;
    bool surfaces = false;  // lower and upper name surfaces, not sections
    // There is no separate flag for the kind: a non-empty list is what marks a material of shapes
    // in computation() and in the report, so readMaterials must never let an empty one through.
    std::vector<std::wstring> shapeCodes;
};

// The second word of a material of shapes, and of one between surfaces.
constexpr const wchar_t* kShapesWord = L"SHAPES";
constexpr const wchar_t* kSurfacesWord = L"SURFACES";

// The file's materials, each of two sections the alignment has; false with
// the file's error.
bool readMaterials(const dozuv::DemoRun& run, const std::vector<std::wstring>& sectionNames,
                   dozuv::road::SurfaceSectionCache& ground, std::vector<VolumeMaterial>& materials,
                   std::wstring& error) {
    dozuv::road::InputFile in;
    // readInputFile fills the error itself, so the failure is only passed on. The second argument
    // of the command is how the file is named in messages.
    if (!dozuv::road::readInputFile(run.files.at(0), run.args.at(1), L"the materials file", in,
                                    error))
        return false;
    for (const dozuv::road::InputLine& line : in.lines) {
        // A material's name comes first, whatever its kind.
        const std::wstring name = dozuv::road::inputText(line.words[0]);
        // A repeated name has to be refused because the report collects areas by material name:
        // two materials sharing one would each be given the sum of both. They would share a
        // drawing style as well, which is also looked up by name.
        for (const VolumeMaterial& before : materials)
            if (dozuv::road::sameName(before.name, name)) {
                error =
                    in.lineError(line.number, L"the material \"" + name + L"\" is named before");
                return false;
            }
        // The second word decides the kind before anything else is looked at. A section called
        // SHAPES therefore can't be the lower boundary: "Fill SHAPES Road" is read as a material
        // of shapes with the code Road.
        if (line.words.size() >= 2 &&
            dozuv::road::sameName(dozuv::road::inputText(line.words[1]), kShapesWord)) {
            VolumeMaterial material;
            material.name = dozuv::road::inputText(line.words[0]);
            // Every word from the third on is a code, so there is no upper limit on their number
            // and no place for a coefficient.
            for (std::size_t i = 2; i < line.words.size(); ++i)
                material.shapeCodes.push_back(dozuv::road::inputText(line.words[i]));
            if (material.shapeCodes.empty()) {
                error = in.lineError(line.number,
                                     L"a material of shapes is \"name SHAPES code [code ...]\"");
                return false;
            }
            materials.push_back(std::move(material));
            continue;
        }
        // "name SURFACES lower upper [coefficient]": the rest as a material
        // between sections, one word on.
        const bool surfaces =
            line.words.size() >= 2 &&
            dozuv::road::sameName(dozuv::road::inputText(line.words[1]), kSurfacesWord);
        // Index of the word that holds the lower boundary. For "Cut Ground Road 1.2" it is 1, so
        // the upper boundary is word 2 and the coefficient word 3; for "Cut SURFACES Ground Road
        // 1.2" it is 2 and the others move on by one.
        const std::size_t first = surfaces ? 2 : 1;
        // Allows exactly two boundaries and at most one coefficient: 3 or 4 words between
        // sections, 4 or 5 between surfaces.
        if (line.words.size() < first + 2 || line.words.size() > first + 3) {
            error = in.lineError(line.number,
                                 surfaces ? L"a material between surfaces is \"name SURFACES "
                                            L"lower-surface upper-surface [coefficient]\""
                                          : L"a material is \"name lower-section "
                                            L"upper-section [coefficient]\" or \"name SHAPES "
                                            L"code [code ...]\"");
            return false;
        }
        VolumeMaterial material;
        material.surfaces = surfaces;
        material.name = dozuv::road::inputText(line.words[0]);
        material.lower = dozuv::road::inputText(line.words[first]);
        material.upper = dozuv::road::inputText(line.words[first + 1]);
        // The number is read straight into the material, and only then is its range tested, so the
        // order of the conditions matters. Writing the test as !(x > 0) also turns away a NaN,
        // which x <= 0 would let through. The limit itself is allowed: 100 passes, 100.5 does not.
        if (line.words.size() == first + 3 &&
            (!dozuv::road::readInputNumber(line.words[first + 2], line.form,
                                           material.coefficient) ||
             !(material.coefficient > 0) || material.coefficient > kMaxCoefficient)) {
            error = in.lineError(line.number, L"the coefficient " +
                                                  dozuv::road::inputQuoted(line.words[first + 2]) +
                                                  L" is not a number above 0 and at most 100");
            return false;
        }
        // A boundary can't be both sides of a material, as nothing lies between a section and
        // itself.
        if (dozuv::road::sameName(material.lower, material.upper)) {
            error = in.lineError(line.number, std::wstring(surfaces ? L"the lower and the upper "
                                                                      L"surface are both \""
                                                                    : L"the lower and the upper "
                                                                      L"section are both \"") +
                                                  material.lower + L"\"");
            return false;
        }
        // Both names are looked up now, while nothing has been changed, so that a misspelt one is
        // reported with its line number instead of showing up later as a table without areas.
        for (const std::wstring* boundary : {&material.lower, &material.upper}) {
            if (surfaces) {
                // A surface is the triangles on the layer of its name.
                if (ground.surface(*boundary).empty()) {
                    error = in.lineError(line.number, L"the drawing has no surface \"" + *boundary +
                                                          L"\" (no triangles on a layer of "
                                                          L"that name)");
                    return false;
                }
            } else if (std::none_of(sectionNames.begin(), sectionNames.end(),
                                    [&](const std::wstring& n) {
                                        return dozuv::road::sameName(n, *boundary);
                                    })) {
                error = in.lineError(line.number,
                                     L"the alignment has no sections named \"" + *boundary + L"\"");
                return false;
            }
        }
        materials.push_back(std::move(material));
    }
    // Reached when the file holds no input lines at all. The message carries no line number
    // because there is no line to point to. Callers can rely on at least one material after a true
    // result.
    if (materials.empty()) {
        error = in.shown + L": the materials file names no material";
        return false;
    }
    return true;
}

// The container's group of all its lines, made and filled on first use.
ZcDbObjectId allLinesGroup(ZcDbDatabase* db, const ZcDbObjectId& alignmentId,
                           const ZcDbObjectId& sectionsId, std::vector<ZcDbObjectId>& made) {
    // Returns a null id when a step fails. A group made here is entered in made before it is
    // filled, so the caller can erase it even if the filling fails.
    ZcDbObjectIdArray groups;
    {
        ZcDbObjectPointer<TqDbSections> sections(sectionsId, ZcDb::kForRead);
        if (sections.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
        sections->groupGetObjectIdArray(groups, false);
    }
    ZcDbObjectId groupId;
    // The group is recognised by its type, not its name, so one that was renamed is still found.
    // The loop stops at the first match, and groups that don't open are passed over.
    for (int i = 0; i < groups.length() && groupId.isNull(); ++i) {
        ZcDbObjectPointer<TqDbSampleGroup> group(groups[i], ZcDb::kForRead);
        if (group.openStatus() == Zcad::eOk && group->type() == TqSc::kGroupAllLines)
            groupId = groups[i];
    }
    if (groupId.isNull()) {
        auto* group = new TqDbSampleGroup();
        group->setDatabaseDefaults(db);
        group->setName(TqSc::kAllLinesGroupName);
        group->setType(TqSc::kGroupAllLines);
        group->setSectionsId(sectionsId);
        groupId = dozuv::demoAddToModelSpace(db, group);
        if (groupId.isNull()) return groupId;
        // Only a new group is listed. One that was already in the drawing stays out of the list
        // and so survives the clean-up after a later failure.
        made.push_back(groupId);
        // This pointer closes the group at the end of the enclosing block. It has to be closed by
        // then, because the group is opened for writing again below and an object can't be open
        // for writing twice.
        ZcDbObjectPointer<TqDbSampleGroup> open(groupId, ZcDb::kForWrite);
        if (open.openStatus() != Zcad::eOk || !open->updateReferences(false, nullptr))
            return ZcDbObjectId::kNull;
    }
    // The lines SECTIONSALONG added since are taken in too.
    ZcDbObjectPointer<TqDbSampleGroup> group(groupId, ZcDb::kForWrite);
    ZcDbObjectPointer<TqDbSections> sections(sectionsId, ZcDb::kForRead);
    ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
    if (group.openStatus() != Zcad::eOk || sections.openStatus() != Zcad::eOk ||
        alignment.openStatus() != Zcad::eOk)
        return ZcDbObjectId::kNull;
    group->updateGroup(sections.object(), alignment.object(), false);
    return groupId;
}

// The shape style a material's areas draw with in the section views: the
// outline and a hatch of diagonal lines in the material's colour, made once
// in the drawing's corridor shape styles ("Материал <name>") and set afresh.
ZcDbObjectId materialStyle(ZcDbDatabase* db, const std::wstring& material, int index) {
    // Colours are handed out by the material's place in the file and repeat after the sixth: index
    // 5 takes the last entry, index 6 takes the first again.
    static constexpr int kColours[] = {1, 3, 5, 6, 30, 4};
    TqCrStyleManager* styles = tqcrStyleManager();
    if (!styles) return ZcDbObjectId::kNull;
    const CString name((L"Материал " + material).c_str());
    ZcDbObjectId id;
    {
        // Opened for writing even when the style may already exist, since a new one is entered in
        // the same node. The block closes the node before the style itself is changed.
        ZcDbObjectPointer<TqDbTreeNode> node(styles->styleRoot(TqCr::kStyleObjectShape, db),
                                             ZcDb::kForWrite);
        if (node.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
        if (!node->at(name, id)) {
            auto* made = new TqDbCorridorShapeStyle();
            made->setName(name);
            made->setTypeString(styles->styleTypeString(TqCr::kStyleObjectShape));
            // Until the database accepts the style it belongs to this function and must be deleted
            // on failure. Once accepted it belongs to the database and may only be closed or
            // erased.
            if (db->addZcDbObject(id, made) != Zcad::eOk) {
                delete made;
                return ZcDbObjectId::kNull;
            }
            made->updateCreated(false);
            made->close();
            // A style that can't be entered under its name would remain in the drawing with no way
            // to find it on the next run, so it is erased. It was closed just above, which is what
            // lets it be opened for writing here.
            if (node->setAt(name, id, true) < 0) {
                ZcDbObjectPointer<ZcDbObject> orphan(id, ZcDb::kForWrite);
                if (orphan.openStatus() == Zcad::eOk) orphan->erase();
                return ZcDbObjectId::kNull;
            }
        }
    }
    // New and existing styles both come through here. Changes made by hand to the colour, the
    // visibility or the first hatch are therefore overwritten each time the command runs; settings
    // not touched below are kept.
    ZcDbObjectPointer<TqDbCorridorShapeStyle> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    ZcCmColor colour;
    colour.setColorIndex(static_cast<std::uint16_t>(kColours[index % std::size(kColours)]));
    for (int i = 0; i < style->displayStyle2dCount(); ++i) {
        style->displayStyle2dAt(i)->setColor(colour);
        style->displayStyle2dAt(i)->setVisible(true);
    }
    if (style->displayHatchStyle2dCount() > 0) {
        TqRsDisplayHatchStyle* hatch = style->displayHatchStyle2dAt(0);
        hatch->setVisible(ZcDbHatch::kPreDefined);
        hatch->setHatchName(L"LINES45");
        hatch->setScale(0.5);
    }
    return id;
}

// The volume computation of the file's materials, not yet in the drawing.
TqDbVolumeComputeMaterials* computation(ZcDbDatabase* db, const std::wstring& name,
                                        const ZcDbObjectId& alignmentId, bool frustum,
                                        const std::vector<VolumeMaterial>& materials) {
    // The set is filled first and handed to the computation object at the end. The caller owns the
    // returned object until the drawing takes it.
    auto* set = new TqDbVolumeMaterialSet();
    set->setName(name.c_str());
    for (const VolumeMaterial& m : materials) {
        TqRsVolumeMaterial* material = set->materialAppend(m.name.c_str());
        // The count is read after the append, so less one it is the index of the material just
        // added: 0 for the first, which gives it the first colour.
        material->setStyleId(materialStyle(db, m.name, set->materialCount() - 1));
        // Each code becomes one data entry of a single criterion, so all the codes of the line
        // count towards the same material. The coefficient isn't set on this path.
        if (!m.shapeCodes.empty()) {
            // The shapes of the sample line's design section by code.
            material->setType(TqVl::kCriteriaShapes);
            TqRsVolumeMaterialCriteria* criterion = material->addCriteria(CString(L"Фигуры"));
            for (const std::wstring& code : m.shapeCodes) {
                TqRsVolumeMaterialCriteria::Data data;
                data.value = code.c_str();
                data.type = TqRsVolumeMaterialCriteria::kDataShapeCode;
                data.upper = 0;
                criterion->addData(data);
            }
            continue;
        }
        material->setType(TqVl::kCriteriaCut);
        material->setCoeffCut(m.coefficient);
        TqRsVolumeMaterialCriteria* criterion = material->addCriteria(CString(L"Границы"));
        // Surfaces by name, whose sections the volumes module asks the
        // corridors module for; sections of the sample line by name.
        const int type = m.surfaces ? TqVl::kDataSurface : TqVl::kDataSection;
        // The two entries differ only in name and in the upper flag, 0 for the lower boundary and
        // 1 for the upper. Swapping the flags would swap the boundaries and ask for the opposite
        // side of the material.
        TqRsVolumeMaterialCriteria::Data lower, upper;
        lower.value = m.lower.c_str();
        lower.type = type;
        lower.upper = 0;
        upper.value = m.upper.c_str();
        upper.type = type;
        upper.upper = 1;
        criterion->addData(lower);
        criterion->addData(upper);
    }
    auto* object = new TqDbVolumeComputeMaterials();
    object->setName(name.c_str());
    object->setAlignmentId(alignmentId);
    object->setCalculationMode(frustum ? TqVl::kFrustum : TqVl::kAverageEndArea);
    object->materialSetAppend(set);
    return object;
}

// One line of a material's table.
struct VolumeRow {
    double station = 0;     // plan length
    bool measured = false;  // both of its sections are on the line
    // Stays 0 when both sections are there but the computation has no area at the line. That is a
    // true zero and takes part in the volumes, unlike a row that isn't measured.
    double area = 0;
    std::wstring missing;  // the sections the line lacks, quoted
};

}  // namespace

// Expects the alignment's name and the materials file as arguments. A third one selects the
// frustum formula by being present; its text isn't looked at.
DOZUV_DEMO_ENTRY(dozuvRoadMaterialVolumes) {
    ZcDbDatabase* db = run.db;
    // The drawing's surfaces stay as they are over the command.
    dozuv::road::SurfaceSectionCache surfaces(db);
    const std::wstring& alignmentName = run.args.at(0);
    const bool frustum = run.args.size() > 2;
    const ZcDbObjectId alignmentId = dozuv::road::findAlignment(db, alignmentName);
    if (alignmentId.isNull())
        return volumeFail(run, L"the drawing has no alignment \"" + alignmentName + L"\"");
    // Checked early, because without the register the finished computation could not be entered,
    // and by then the earlier one would already be erased.
    TqVlObjectManager* manager = tqvlObjectManager();
    if (!manager || manager->root(db).isNull())
        return volumeFail(run,
                          L"the drawing has no register of volume computations: open it "
                          L"with the volumes module loaded");
    ZcDbObjectId sectionsId, oldId;
    // Starts as the name typed by the user and is replaced by the alignment's own, which then
    // names the computation and heads the report.
    std::wstring alignmentTitle = alignmentName;
    {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
        if (alignment.openStatus() != Zcad::eOk)
            return volumeFail(run, L"the alignment \"" + alignmentName + L"\" does not open");
        // Both ids are copied out so that the alignment can be closed before the later steps,
        // which open it again or change objects that belong to it.
        sectionsId = alignment->sectionsId();
        oldId = alignment->materialDataId();
        alignmentTitle = alignment->name().GetString();
    }
    std::vector<std::wstring> sectionNames;
    ZcDbObjectIdArray lineIds;
    {
        ZcDbObjectPointer<TqDbSections> sections(sectionsId, ZcDb::kForRead);
        if (sections.openStatus() == Zcad::eOk) {
            sections->lineGetObjectIdArray(lineIds, true);
            ZcArray<CString> names;
            ZcArray<int> types;
            sections->sourceGetDataArray(names, types, false);
            for (int i = 0; i < names.length(); ++i) sectionNames.push_back(names[i].GetString());
        }
    }
    // Also the outcome when the alignment has no section container or it doesn't open, since the
    // list then stays empty.
    if (lineIds.isEmpty())
        return volumeFail(run, L"the alignment \"" + alignmentName +
                                   L"\" has no sample lines: run SECTIONSALONG first");
    std::vector<VolumeMaterial> materials;
    // readMaterials writes into run.error directly, so there is nothing to add here. Nothing has
    // been made yet either, so no clean-up is needed.
    if (!readMaterials(run, sectionNames, surfaces, materials, run.error)) return -1;
    // The volumes module asks the corridors module for the surfaces'
    // sections, now and whenever it recalculates the materials.
    dozuv::road::installSurfaceSection();

    std::vector<ZcDbObjectId> made;
    // From here on failures go through this function instead of volumeFail, so that objects listed
    // in made don't stay behind. Anything new that a later step adds to the drawing has to be
    // listed there to be covered.
    auto fail = [&](const std::wstring& why) {
        dozuv::road::eraseAll(made);
        return volumeFail(run, why);
    };
    const ZcDbObjectId groupId = allLinesGroup(db, alignmentId, sectionsId, made);
    if (groupId.isNull()) return fail(L"the group of the alignment's sample lines was not made");
    // The computation made before goes with its sections.
    bool replaced = false;
    {
        // An alignment without an earlier computation has a null id, the open fails and replaced
        // stays false. That is the normal first run, not an error.
        ZcDbObjectPointer<TqDbVolumeComputeMaterials> old(oldId, ZcDb::kForWrite);
        if (old.openStatus() == Zcad::eOk) {
            if (old->erase() != Zcad::eOk)
                return fail(L"the alignment's earlier volume computation was not erased");
            replaced = true;
        }
    }
    // Done after the block above has closed the erased object. The register has to forget the old
    // id before the new computation is appended.
    if (replaced) manager->removeObject(TqVl::kComputeMaterials, oldId, db);
    TqDbVolumeComputeMaterials* object =
        computation(db, alignmentTitle, alignmentId, frustum, materials);
    const ZcDbObjectId computeId = manager->tqdbAppendComputeMaterial(object, groupId, db);
    if (computeId.isNull()) {
        // A null id means the drawing didn't take the object, so it still belongs to this function
        // and has to be freed here.
        delete object;
        return fail(L"the drawing refused the volume computation");
    }

    // The areas of each material at each line, the lines by station.
    ZcDbObjectIdArray sectionIds;
    {
        ZcDbObjectPointer<TqDbVolumeComputeMaterials> open(computeId, ZcDb::kForRead);
        if (open.openStatus() == Zcad::eOk) open->getVolumeSections(sectionIds);
    }
    // A copy of what the tables need from a sample line, so that the line is opened once and not
    // again for every material.
    struct Line {
        ZcDbObjectId id;
        double station = 0;
        std::vector<std::wstring> sections;  // the names of its cross sections
        bool design = false;                 // it has a design section of the corridor
        ZcGePoint2d left, right;             // its ends in plan
    };
    std::vector<Line> lines;
    for (int i = 0; i < lineIds.length(); ++i) {
        ZcDbObjectPointer<TqDbSampleLine> line(lineIds[i], ZcDb::kForRead);
        if (line.openStatus() != Zcad::eOk) continue;
        // The ends are offsets from the alignment, left negative and right positive. Taking the
        // absolute value first makes this hold whatever sign a width is stored with: a left width
        // of 20 gives -20, and so does one of -20.
        Line l{lineIds[i],
               line->station(),
               {},
               false,
               line->pointLocation(-std::fabs(line->leftWidth())),
               line->pointLocation(std::fabs(line->rightWidth()))};
        // A design section where the profile gives no elevation holds no
        // points: no design there.
        if (!line->redSectionId().isNull()) {
            // A section that doesn't open leaves the points empty, so it counts as no design, the
            // same as one without points.
            ZcDbObjectPointer<TqDbRedSection> design(line->redSectionId(), ZcDb::kForRead);
            ZcArray<TqRsCorridorPoint*> points;
            if (design.openStatus() == Zcad::eOk) design->appliedAssembly().getPoints(points);
            l.design = !points.isEmpty();
        }
        ZcArray<CString> names;
        line->sectionGetNameArray(names, false, false);
        for (int k = 0; k < names.length(); ++k) l.sections.push_back(names[k].GetString());
        lines.push_back(std::move(l));
    }
    // Volumes are taken between neighbours in this list over the difference of their stations, so
    // it must ascend or the lengths would turn negative. Lines at the same station keep the order
    // in which they were listed.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return a.station < b.station; });

    // Each line's material sections, their areas in the computation's
    // order, read once: looking through all of them at every line took the
    // square of the road's length.
    struct LineArea {
        std::wstring material;
        double area = 0;
    };
    std::unordered_map<ZcDbObjectId, std::vector<LineArea>> lineAreas;
    for (int i = 0; i < sectionIds.length(); ++i) {
        ZcDbObjectPointer<TqDbVolumeMaterialSection> section(sectionIds[i], ZcDb::kForRead);
        if (section.openStatus() != Zcad::eOk) continue;
        double first = 0, second = 0;
        // The two parts of the area are added into one figure, since the tables show a single area
        // for each material and line.
        section->getArea(first, second, true);
        lineAreas[section->sampleLineId()].push_back(
            {section->materialName().GetString(), first + second});
    }

    // Left open for reading to the end of the command, because stationText uses it for every row.
    // If it doesn't open, stations are printed as plain lengths with three decimals.
    ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
    auto stationText = [&](double length) {
        return alignment.openStatus() == Zcad::eOk
                   ? std::wstring(tqdbStationToString(length, alignment.object(), 0).GetString())
                   : fixed(length, 3);
    };
    run.report.push_back(demoLine(
        L"  \"%ls\": %d material(s) over %d sample line(s), volumes by %ls%ls",
        alignmentTitle.c_str(), static_cast<int>(materials.size()), static_cast<int>(lines.size()),
        frustum ? L"the frustum formula" : L"average end areas",
        replaced ? L"; the computation made before replaced" : L""));
    // Crossing sample lines are only warned about; the tables are still printed.
    if (alignment.openStatus() == Zcad::eOk)
        for (const std::wstring& warning : dozuv::road::sampleLineCrossingWarnings(
                 *alignment.object(), dozuv::road::sampleLineCrossings(
                                          *alignment.object(), {lineIds.begin(), lineIds.end()})))
            run.report.push_back(warning);
    // Must be the same choice that computation() stores in the object, or the volumes printed here
    // would follow another formula than the one kept in the drawing.
    const int mode = frustum ? TqVl::kFrustum : TqVl::kAverageEndArea;
    for (const VolumeMaterial& m : materials) {
        std::wstring codes;
        for (const std::wstring& code : m.shapeCodes)
            codes += (codes.empty() ? L"\"" : L", \"") + code + L"\"";
        run.report.push_back(
            !m.shapeCodes.empty() ? demoLine(L"  %ls: the shapes %ls of the design sections",
                                             m.name.c_str(), codes.c_str())
            : m.surfaces
                ? demoLine(L"  %ls: where the surface \"%ls\" lies below the surface \"%ls\", "
                           L"coefficient %ls",
                           m.name.c_str(), m.lower.c_str(), m.upper.c_str(),
                           fixed(m.coefficient, 3).c_str())
                : demoLine(L"  %ls: where \"%ls\" lies below \"%ls\", coefficient %ls",
                           m.name.c_str(), m.lower.c_str(), m.upper.c_str(),
                           fixed(m.coefficient, 3).c_str()));
        run.report.push_back(L"    station           area       volume");
        std::vector<VolumeRow> rows;
        for (const Line& line : lines) {
            VolumeRow row;
            row.station = line.station;
            // Tells whether a boundary exists at this line. A surface is tested by cutting it
            // along the straight line between the line's two ends; a section is looked for by name
            // among those of the line.
            auto has = [&](const std::wstring& name) {
                if (m.surfaces) {
                    // The surface reaches under the line.
                    ZcGePoint2dArray ends;
                    ends.append(line.left);
                    ends.append(line.right);
                    ZcArray<ZcGePoint3d> points;
                    ZcArray<double> along;
                    return dozuv::road::surfaceSection(name, ZcGePolyline2d(ends), points, along);
                }
                return std::any_of(
                    line.sections.begin(), line.sections.end(),
                    [&](const std::wstring& n) { return dozuv::road::sameName(n, name); });
            };
            row.missing.clear();
            if (!m.shapeCodes.empty()) {
                if (!line.design) row.missing = L"design section";
            } else {
                // Collects the boundaries that are absent, ready for the message: with both Ground
                // and Road lacking, the text becomes "Ground" and "Road", quotes included. An
                // empty text afterwards means the row is measured.
                for (const std::wstring* name : {&m.lower, &m.upper})
                    if (!has(*name))
                        row.missing += (row.missing.empty() ? L"\"" : L" and \"") + *name + L"\"";
            }
            row.measured = row.missing.empty();
            // Areas are summed because a line may carry several sections of the same material.
            // They are looked up only for measured rows, so a line that lacks a boundary never
            // contributes one.
            if (const auto areas = lineAreas.find(line.id);
                row.measured && areas != lineAreas.end())
                for (const LineArea& area : areas->second)
                    if (dozuv::road::sameName(area.material, m.name)) row.area += area.area;
            rows.push_back(row);
        }
        double total = 0;
        int gaps = 0;
        // Counts the stretches that get no volume because a line at either end isn't measured.
        // With four rows of which only the second is unmeasured, the first two stretches are gaps
        // and the third is not, so the count is 2. A single row has no stretch and no gap.
        for (std::size_t i = 1; i < rows.size(); ++i)
            gaps += rows[i - 1].measured && rows[i].measured ? 0 : 1;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const VolumeRow& row = rows[i];
            const std::wstring station = stationText(row.station);
            if (!row.measured && !m.shapeCodes.empty()) {
                run.report.push_back(
                    demoLine(L"    %-12ls  no design section here", station.c_str()));
                continue;
            }
            if (!row.measured) {
                run.report.push_back(
                    demoLine(L"    %-12ls  no %ls%ls %ls here", station.c_str(),
                             m.surfaces ? L"surface" : L"section",
                             row.missing.find(L" and ") == std::wstring::npos ? L"" : L"s",
                             row.missing.c_str()));
                continue;
            }
            std::wstring volume = L"-";
            // A volume belongs to the stretch that ends at this row, so the first row has none,
            // and neither has a row that follows an unmeasured one; both show a dash. The stretch
            // isn't bridged from the last measured line further back.
            if (i > 0 && rows[i - 1].measured) {
                // Areas of 10 and 14 at stations 100 and 120 are passed on as 10, 14 and a length
                // of 20. The textbook average end area figure for these is (10 + 14) / 2 * 20 =
                // 240.
                const double v = TqDbVolumeComputeMaterials::calculateVolume(
                    rows[i - 1].area, row.area, row.station - rows[i - 1].station, mode);
                // Adds the unrounded value, so the total can differ in the last decimal from the
                // sum of the printed volumes.
                total += v;
                volume = fixed(v, 3);
            }
            run.report.push_back(demoLine(L"    %-12ls %10ls %12ls", station.c_str(),
                                          fixed(row.area, 3).c_str(), volume.c_str()));
        }
        // The remark appears as soon as one stretch was left out, so that a partial total isn't
        // taken for the whole road.
        run.report.push_back(
            demoLine(L"    total %ls m3%ls", fixed(total, 3).c_str(),
                     gaps > 0 ? m.surfaces ? L" (without the stretches next to "
                                             L"lines that a surface does not "
                                             L"reach)"
                                           : L" (without the stretches next to lines that "
                                             L"lack a section)"
                              : L""));
    }
    // At least 1, since readMaterials refuses a file without materials.
    return static_cast<int>(materials.size());
}
