/*
 * Holds the outlines of one material on one sample line as two lists of polygons, and measures,
 * files and draws them. calculate() fills the lists from a material, either from surfaces or from
 * the corridor shapes of the line's red section, and copies the names, criteria type and
 * coefficients it used. update() uses those names to find the material again through the
 * computation object and calculates anew. The sample line id must be set before either, as the
 * line gives the widths, the red section and the section views to draw in. Erasing and un-erasing
 * keep the lists of the computation and the sample line in step.
 */
#include "tqvolumeobjects/tqdbvolumematerialsection.h"

#include "internal/tqvllinereactoroff.h"

#include <cmath>
#include <string>

#include "tqbase/tqbsfiling.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqdbcorridorshapestyle.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqdbsettingscorridor.h"
#include "tqcorridorobjects/tqrscorridorshape.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "tqvolumeobjects/tqdbvolumecomputematerials.h"
#include "tqvolumeobjects/tqdbvolumematerialset.h"
#include "tqvolumeobjects/tqrsvolumematerial.h"
#include "tqvolumeobjects/tqrsvolumematerialcriteria.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/ge/zcgepolyline2d.h"

TQBS_DEFINE_RX_CLASS(TqDbVolumeMaterialSection, L"TqDbStyleEntity", 3071, L"TQDBMATERIALSECTION",
                     {TqVl::kAppTextModule, L"Object of TqDbMaterialSection", TqVl::kAppTextFiller})

TqDbVolumeMaterialSection::TqDbVolumeMaterialSection() : m_keptCoefficients(*this) {}

// A copy asked for its areas with coefficients before it is calculated again gets them unweighted,
// as its factors are 1.0.
TqDbVolumeMaterialSection::TqDbVolumeMaterialSection(const TqDbVolumeMaterialSection& other)
    : TqDbStyleEntity(other),
      m_sampleLineId(other.m_sampleLineId),
      m_materialDataId(other.m_materialDataId),
      m_firstArea(other.m_firstArea),
      m_secondArea(other.m_secondArea),
      m_materialName(other.m_materialName),
      m_materialSetName(other.m_materialSetName),
      m_criteriaType(other.m_criteriaType),
      // The coefficients are those of the next calculation: 1.0 until then.
      m_keptCoefficients(*this) {}

TqDbVolumeMaterialSection& TqDbVolumeMaterialSection::operator=(
    const TqDbVolumeMaterialSection& other) {
    if (this == &other) return *this;
    TqDbStyleEntity::operator=(other);
    m_sampleLineId = other.m_sampleLineId;
    m_materialDataId = other.m_materialDataId;
    m_firstArea = other.m_firstArea;
    m_secondArea = other.m_secondArea;
    m_materialName = other.m_materialName;
    m_materialSetName = other.m_materialSetName;
    m_criteriaType = other.m_criteriaType;
    // The coefficients stay this section's own, as its last calculation left them.
    return *this;
}

TqDbVolumeMaterialSection::~TqDbVolumeMaterialSection() = default;

ZcDbObjectId TqDbVolumeMaterialSection::sampleLineId() const {
    assertReadEnabled();
    return m_sampleLineId;
}

void TqDbVolumeMaterialSection::setSampleLineId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_sampleLineId = id;
}

ZcDbObjectId TqDbVolumeMaterialSection::materialDataId() const {
    assertReadEnabled();
    return m_materialDataId;
}

void TqDbVolumeMaterialSection::setMaterialDataId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_materialDataId = id;
}

CString TqDbVolumeMaterialSection::materialName() const {
    assertReadEnabled();
    return m_materialName;
}

CString TqDbVolumeMaterialSection::materialSetName() const {
    assertReadEnabled();
    return m_materialSetName;
}

TqVl::CriteriaType TqDbVolumeMaterialSection::typeCriteria() const {
    assertReadEnabled();
    return m_criteriaType;
}

double TqDbVolumeMaterialSection::coeffCut() const {
    assertReadEnabled();
    return m_keptCoefficients->cut;
}

double TqDbVolumeMaterialSection::coeffSlope() const {
    assertReadEnabled();
    return m_keptCoefficients->slope;
}

double TqDbVolumeMaterialSection::coeffAdditionalSlope() const {
    assertReadEnabled();
    return m_keptCoefficients->additionalSlope;
}

// Gives a reference to the held list, not a copy: calculate() empties and refills it.
const TqDbVolumeMaterialSection::PointLists& TqDbVolumeMaterialSection::firstArea() const {
    assertReadEnabled();
    return m_firstArea;
}

const TqDbVolumeMaterialSection::PointLists& TqDbVolumeMaterialSection::secondArea() const {
    assertReadEnabled();
    return m_secondArea;
}

// ---- Calculation

namespace {

// A material that belongs to no set gives an empty name.
CString setNameOf(const TqRsVolumeMaterial* material) {
    const TqDbVolumeMaterialSet* set = material->volumeMaterialSet();
    return set ? set->name() : CString();
}

}  // namespace

// Starts from empty lists on each call, so results do not pile up over repeated calculations. A
// null material changes nothing at all.
void TqDbVolumeMaterialSection::calculate(const TqRsVolumeMaterial* material) {
    assertWriteEnabled();
    if (!material) return;
    // The names are set and the old outlines dropped before the line is tried: if it does not
    // open, the section is left without outlines but under the new material's names.
    m_materialName = material->name();
    m_materialSetName = setNameOf(material);
    m_firstArea.setLogicalLength(0);
    m_secondArea.setLogicalLength(0);

    double leftWidth = 0.0, rightWidth = 0.0;
    ZcGePolyline2d planLine;
    {
        // The scope closes the line once its widths and end points are taken;
        // calculateRedSectionShapes() opens it again for itself.
        ZcDbObjectPointer<TqDbSampleLine> line(m_sampleLineId, ZcDb::kForRead);
        if (line.openStatus() != Zcad::eOk) return;
        leftWidth = line->leftWidth();
        rightWidth = line->rightWidth();
        // The left end lies at the negative offset, whatever sign is stored.
        const ZcGePoint2d left = line->pointLocation(-std::fabs(leftWidth));
        // A stored width of 15 or -15 gives the offset 15 here, just as 20 or -20 gives -20 on the
        // left. The widths passed on to calculateSurfaces() keep their stored sign.
        const ZcGePoint2d right = line->pointLocation(std::fabs(rightWidth));
        // The line in plan as one straight segment, from its left end to its right.
        planLine = ZcGePolyline2d(ZcGePoint2dArray({left, right}));
    }

    const TqVl::CriteriaType type = material->type();
    for (int i = 0; i < material->crieriaCount(); ++i) {
        const TqRsVolumeMaterialCriteria* criterion = material->criteriaAt(i);
        // The type belongs to the material, so its criteria all take the same branch.
        switch (type) {
            case TqVl::kCriteriaCut:
            case TqVl::kCriteriaSlope:
            case TqVl::kCriteriaAdditionalSlope:
            case TqVl::kCriteriaCutAndSlope:
                calculateSurfaces(criterion, &planLine, leftWidth, rightWidth);
                break;
            case TqVl::kCriteriaShapes:
                calculateRedSectionShapes(criterion);
                break;
            // Other types add no outlines, yet the type is still recorded below.
            default:
                break;
        }
    }
    m_criteriaType = type;
    // Only the cut-and-slope type keeps the part where the boundaries cross over.
    if (type == TqVl::kCriteriaCut || type == TqVl::kCriteriaSlope ||
        type == TqVl::kCriteriaAdditionalSlope)
        m_secondArea.setLogicalLength(0);
    m_materialName = material->name();
    m_materialSetName = setNameOf(material);
    // Copied into the section so that getArea() needs no material. A later change of the
    // material's coefficients shows only after another calculation.
    m_keptCoefficients.change([&](KeptCoefficients::Values& coefficients) {
        coefficients.cut = material->coeffCut();
        coefficients.slope = material->coeffSlope();
        coefficients.additionalSlope = material->coeffAdditionalSlope();
    });
}

// Three reals under group code 1040, in the order cut, slope, additional slope; the closing 0 ends
// the argument list. The items carry no names, so take() depends on this order.
TqBsKeptXData::Items TqDbVolumeMaterialSection::KeptCoefficients::items(
    const TqDbVolumeMaterialSection&, const Values& values) {
    return TqBsKeptXData::Items(
        zcutBuildList(1040, values.cut, 1040, values.slope, 1040, values.additionalSlope, 0));
}

// Must agree with the values take() falls back on: if one changed alone, coefficients counted as
// defaults here would come back as something else when no items are found.
bool TqDbVolumeMaterialSection::KeptCoefficients::areDefaults(const TqDbVolumeMaterialSection&,
                                                              const Values& values) {
    return values.cut == 1.0 && values.slope == 1.0 && values.additionalSlope == 1.0;
}

// Turns the extended data back into values. Items that are not reals are passed over, reals beyond
// the third are ignored, and missing ones stay 1.0: the reals 1.2 and 0.8 alone give 1.2, 0.8,
// 1.0, and a null list gives three times 1.0.
TqDbVolumeMaterialSection::KeptCoefficients::Values
TqDbVolumeMaterialSection::KeptCoefficients::take(const TqDbVolumeMaterialSection&,
                                                  const resbuf* items) {
    double values[3] = {1.0, 1.0, 1.0};
    int k = 0;
    for (const resbuf* rb = items; rb && k < 3; rb = rb->rbnext)
        if (rb->restype == 1040) values[k++] = rb->resval.rreal;
    return {values[0], values[1], values[2]};
}

// The order is the one read() expects; nothing in the record marks which value is which.
void TqDbVolumeMaterialSection::KeptCoefficients::write(const Values& values, ZcDbDwgFiler* filer) {
    filer->writeDouble(values.cut);
    filer->writeDouble(values.slope);
    filer->writeDouble(values.additionalSlope);
}

// The reads are not checked singly, so on a bad status the values may be partly filled and must
// not be used.
Zcad::ErrorStatus TqDbVolumeMaterialSection::KeptCoefficients::read(Values& values,
                                                                    ZcDbDwgFiler* filer) {
    filer->readDouble(&values.cut);
    filer->readDouble(&values.slope);
    filer->readDouble(&values.additionalSlope);
    return filer->filerStatus();
}

// The kept coefficients get their turn before the base class does its closing work.
Zcad::ErrorStatus TqDbVolumeMaterialSection::subClose() {
    m_keptCoefficients.closing();
    return TqDbStyleEntity::subClose();
}

// Adds the corridor shapes whose codes the criterion names to the first list, behind what earlier
// criteria put there. The second list is not used. It leaves quietly when the line or its red
// section does not open.
void TqDbVolumeMaterialSection::calculateRedSectionShapes(
    const TqRsVolumeMaterialCriteria* criterion) {
    assertWriteEnabled();
    if (!criterion) return;
    ZcDbObjectId redSectionId;
    {
        // The line is needed just for the id and is closed again before the red section is opened.
        ZcDbObjectPointer<TqDbSampleLine> line(m_sampleLineId, ZcDb::kForRead);
        if (line.openStatus() != Zcad::eOk) return;
        redSectionId = line->redSectionId();
    }
    if (redSectionId.isNull()) return;
    ZcDbObjectPointer<TqDbRedSection> section(redSectionId, ZcDb::kForRead);
    if (section.openStatus() != Zcad::eOk) return;
    // These pointers are not deleted here, and they are used while the red section is still open.
    ZcArray<TqRsCorridorShape*> shapes;
    section->appliedAssembly().getShapes(shapes);
    // The shapes' heights count from the section's origin, so its elevation is added to every
    // point: a height of 1.5 with the origin at 100 becomes 101.5.
    const double z0 = section->originPoint().z;
    for (int i = 0; i < criterion->dataCount(); ++i) {
        const TqRsVolumeMaterialCriteria::Data data = criterion->dataAt(i);
        // A criterion may hold data of other kinds, whose values are not shape codes.
        if (data.type != TqRsVolumeMaterialCriteria::kDataShapeCode) continue;
        for (const TqRsCorridorShape* shape : shapes) {
            if (!shape || !shape->codeContains(data.value)) continue;
            ZcArray<ZcGePoint2d> outline;
            shape->getPolyline(outline);
            for (ZcGePoint2d& p : outline) p.y += z0;
            m_firstArea.append(outline);
        }
    }
}

// Each step that fails, from a null id to a name not found, leaves the last result standing. The
// set is looked up by its exact name, so after a renaming it is no longer found.
void TqDbVolumeMaterialSection::update() {
    assertWriteEnabled();
    if (m_materialDataId.isNull()) return;
    // Stays open throughout calculate(), because the material lives in a set this object owns.
    ZcDbObjectPointer<TqDbVolumeComputeMaterials> compute(m_materialDataId, ZcDb::kForRead);
    if (compute.openStatus() != Zcad::eOk) return;
    TqDbVolumeMaterialSet* set = compute->materialSetAt(m_materialSetName);
    if (!set) return;
    const TqRsVolumeMaterial* material = set->materialAt(m_materialName);
    if (!material) return;
    calculate(material);
}

namespace {

// Measures through a temporary polyline that never enters the drawing. The bulge of 0.0 makes each
// segment straight, and the widths of -1.0 ask for the polyline's defaults.
double areaOf(const ZcGePoint2dArray& polygon) {
    ZcDbPolyline polyline;
    for (int i = 0; i < polygon.length(); ++i)
        polyline.addVertexAt(static_cast<unsigned int>(i), polygon[i], 0.0, -1.0, -1.0);
    // The absolute value makes the result independent of the direction of the points: a 4 by 3
    // rectangle gives 12 either way round. An outline the polyline cannot measure counts as 0.
    double area = 0.0;
    if (polyline.getArea(area) != Zcad::eOk) return 0.0;
    return std::fabs(area);
}

}  // namespace

// Sums the polygons of each list separately, counting every one in full even where two overlap.
// Without applyCoefficients both factors stay 1.0 and the plain areas come out.
void TqDbVolumeMaterialSection::getArea(double& first, double& second,
                                        bool applyCoefficients) const {
    assertReadEnabled();
    first = second = 0.0;
    double k1 = 1.0, k2 = 1.0;
    if (applyCoefficients) {
        switch (m_criteriaType) {
            case TqVl::kCriteriaCut:
                k1 = m_keptCoefficients->cut;
                break;
            case TqVl::kCriteriaSlope:
                k2 = m_keptCoefficients->slope;
                break;
            case TqVl::kCriteriaAdditionalSlope:
                k1 = m_keptCoefficients->additionalSlope;
                break;
            // Here both lists count, each with its own factor: a first area of 10 with a cut
            // coefficient of 1.2 gives 12, and a second of 5 with a slope coefficient of 0.8 gives
            // 4.
            case TqVl::kCriteriaCutAndSlope:
                k1 = m_keptCoefficients->cut;
                k2 = m_keptCoefficients->slope;
                break;
            // Shapes have no coefficient, so their areas are not weighted.
            default:
                break;
        }
    }
    for (const ZcGePoint2dArray& polygon : m_firstArea) first += areaOf(polygon) * k1;
    for (const ZcGePoint2dArray& polygon : m_secondArea) second += areaOf(polygon) * k2;
}

// ---- Filing

namespace {

// Writes nested counted lists: the number of polygons, then for each its number of points and the
// points. A single triangle is filed as 1, 3 and three points.
void writeArea(ZcDbDwgFiler* filer, const TqDbVolumeMaterialSection::PointLists& area) {
    tqbsWriteList(filer, area.length(), [&](int i) {
        const ZcGePoint2dArray& polygon = area[i];
        tqbsWriteList(filer, polygon.length(), [&](int k) { filer->writePoint2d(polygon[k]); });
    });
}

// Reads what writeArea() wrote. On failure the list may be partly filled, which is why
// dwgInFields() passes locals and not the members.
Zcad::ErrorStatus readArea(ZcDbDwgFiler* filer, TqDbVolumeMaterialSection::PointLists& area) {
    area.setLogicalLength(0);
    std::int32_t polygons = 0;
    // A polygon takes at least its count, a point its two doubles.
    if (Zcad::ErrorStatus es = tqbsReadCount(filer, polygons, sizeof(std::int32_t));
        es != Zcad::eOk)
        return es;
    for (std::int32_t i = 0; i < polygons; ++i) {
        std::int32_t points = 0;
        // With 8-byte doubles a point takes 16 bytes, so a count is measured against what the
        // record can still hold before the loop trusts it.
        if (Zcad::ErrorStatus es = tqbsReadCount(filer, points, 2 * sizeof(double));
            es != Zcad::eOk)
            return es;
        ZcGePoint2dArray polygon;
        for (std::int32_t k = 0; k < points; ++k) {
            ZcGePoint2d p;
            if (Zcad::ErrorStatus es = filer->readPoint2d(&p); es != Zcad::eOk) return es;
            polygon.append(p);
        }
        area.append(polygon);
    }
    return filer->filerStatus();
}

}  // namespace

// Written by some builds: the coefficients after the criteria type.
constexpr std::uint32_t kCoefficientsVersion = 2;

Zcad::ErrorStatus TqDbVolumeMaterialSection::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Zcad::ErrorStatus es = TqDbStyleEntity::dwgOutFields(filer); es != Zcad::eOk) return es;
    filer->writeInt32(static_cast<std::int32_t>(kCurrentVersionNumber));
    filer->writeHardPointerId(m_sampleLineId);
    filer->writeHardPointerId(m_materialDataId);
    writeArea(filer, m_firstArea);
    writeArea(filer, m_secondArea);
    filer->writeString(m_materialName);
    filer->writeString(m_materialSetName);
    filer->writeUInt32(static_cast<std::uint32_t>(m_criteriaType));
    // Has to stay behind the criteria type, where dwgInFields() looks for the coefficients.
    m_keptCoefficients.writeFields(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbVolumeMaterialSection::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Zcad::ErrorStatus es = TqDbStyleEntity::dwgInFields(filer); es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    // The version passed is the one with filed coefficients, not the one written here, because
    // such records must be readable too.
    if (Zcad::ErrorStatus es = tqbsReadVersion<std::uint32_t>(filer, version, kCoefficientsVersion);
        es != Zcad::eOk)
        return es;
    // A version 0 record holds nothing of this class, so the members stay as they are.
    if (version == 0) return filer->filerStatus();
    // Read whole before anything held is replaced.
    ZcDbHardPointerId sampleLineId, materialDataId;
    PointLists firstArea, secondArea;
    std::wstring materialName, materialSetName;
    std::uint32_t type = 0;
    // The single reads here go unchecked until the status test below. The two areas are checked at
    // once, since their counts steer loops.
    filer->readHardPointerId(&sampleLineId);
    filer->readHardPointerId(&materialDataId);
    if (Zcad::ErrorStatus es = readArea(filer, firstArea); es != Zcad::eOk) return es;
    if (Zcad::ErrorStatus es = readArea(filer, secondArea); es != Zcad::eOk) return es;
    filer->readString(materialName);
    filer->readString(materialSetName);
    filer->readUInt32(&type);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    // Version 2 files the coefficients after the type, and so does version 1
    // in every filer but a file's; written again as version 1 they go along
    // in the extended data. Read before anything else is replaced.
    if (Zcad::ErrorStatus es =
            m_keptCoefficients.readFields(filer, version >= kCoefficientsVersion);
        es != Zcad::eOk)
        return es;
    // Nothing can fail from here on, so the members are replaced together or not at all.
    m_sampleLineId = sampleLineId;
    m_materialDataId = materialDataId;
    m_firstArea = firstArea;
    m_secondArea = secondArea;
    m_materialName = materialName.c_str();
    m_materialSetName = materialSetName.c_str();
    m_criteriaType = static_cast<TqVl::CriteriaType>(type);
    return filer->filerStatus();
}

// ---- Drawing

bool TqDbVolumeMaterialSection::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    ZcDbObjectIdArray viewIds;
    {
        ZcDbObjectPointer<TqDbSampleLine> line(m_sampleLineId, ZcDb::kForRead);
        // False asks for drawing by viewport instead, which ends in subViewportDraw().
        if (line.openStatus() != Zcad::eOk) return false;
        line->viewGetObjectIdArray(viewIds, false);
    }
    // True without drawing anything: outside a plan view the section stays invisible, and no
    // viewport drawing is asked for.
    if (!tqutIsPlanView(draw)) return true;
    // The section is drawn once in every section view of its line that opens; a view that does not
    // is passed over.
    for (const ZcDbObjectId& viewId : viewIds) {
        ZcDbObjectPointer<TqDbSectionView> view(viewId, ZcDb::kForRead);
        if (view.openStatus() != Zcad::eOk) continue;
        // Built anew for each view, as the view itself turns the stored points into its place in
        // the drawing.
        ZcArray<ZcGePoint3dArray> outlines;
        for (const PointLists* area : {&m_firstArea, &m_secondArea}) {
            for (const ZcGePoint2dArray& polygon : *area) {
                ZcGePoint3dArray points;
                for (const ZcGePoint2d& p : polygon)
                    points.append(view->transToAcad(p.x, p.y, false));
                outlines.append(points);
            }
        }
        // A plain pointer that no guard closes: a return or continue added between here and the
        // close at the end of the loop would leave the settings open. It may be null, and is then
        // passed on as such.
        TqDbSettingsCorridor* settings = tqcrOpenCorridorSettings(ZcDb::kForRead);
        const ZcDbObjectId shapeStyleId = styleId();
        // Drawn with when the section has no style or its style does not open, so the outlines
        // still appear.
        TqDbCorridorShapeStyle fallback;
        // Declared outside the test below, because it must hold the style open until the last
        // outline is drawn.
        ZcDbObjectPointer<TqDbCorridorShapeStyle> style;
        const TqDbCorridorShapeStyle* shapeStyle = &fallback;
        if (!shapeStyleId.isNull() && style.open(shapeStyleId, ZcDb::kForRead) == Zcad::eOk)
            shapeStyle = style.object();
        for (const ZcGePoint3dArray& points : outlines)
            shapeStyle->drawShape(draw, this, points, view.object(), settings);
        if (settings) settings->close();
    }
    return true;
}

void TqDbVolumeMaterialSection::subViewportDraw(ZcGiViewportDraw* draw) {
    assertReadEnabled();
    TqDbStyleEntity::subViewportDraw(draw);
}

// ---- Erasing

Zcad::ErrorStatus TqDbVolumeMaterialSection::subErase(bool erasing) {
    // Undo deals with the computation object and the sample line through their own records, so
    // their lists are not touched here.
    if (isUndoing()) return Zcad::eOk;
    // The base goes first: if it refuses, the lists keep naming a section whose state has not
    // changed.
    if (Zcad::ErrorStatus es = TqDbStyleEntity::subErase(erasing); es != Zcad::eOk) return es;
    // The object erasing this section keeps its own lists.
    const bool byParent = isParentForErase();
    const ZcDbObjectId parentId = idParenForErase();
    // The computation object erasing its sections walks its own list by index and needs it again
    // for un-erasing, so this returns before either list is touched.
    if (byParent && m_materialDataId == parentId) return Zcad::eOk;
    // Erasing takes the section off its computation object and sample line;
    // un-erasing puts it back on both.
    if (!m_materialDataId.isNull()) {
        // If the computation object does not open, its list is left alone and the sample line
        // still gets its turn.
        ZcDbObjectPointer<TqDbVolumeComputeMaterials> compute(m_materialDataId, ZcDb::kForWrite);
        if (compute.openStatus() == Zcad::eOk) {
            if (erasing)
                compute->volumeSectionRemove(objectId());
            else
                compute->volumeSectionAppend(objectId());
        }
    }
    // Reached with the sample line as parent: the computation's list has been updated above, and
    // the line looks after its own.
    if (byParent && m_sampleLineId == parentId) return Zcad::eOk;
    if (!m_sampleLineId.isNull()) {
        const TqVlLineReactorOff quiet;
        // Declared after the guard, so the line closes before the reactor is given back its former
        // state.
        ZcDbObjectPointer<TqDbSampleLine> line(m_sampleLineId, ZcDb::kForWrite);
        if (line.openStatus() == Zcad::eOk) {
            if (erasing) {
                line->volumeSectionRemove(objectId());
            } else {
                // The computation's volumeSectionAppend() checks for an id already listed; for the
                // line that search is made here, so un-erasing does not enter the section twice.
                bool listed = false;
                for (int i = 0; i < line->volumeSectionCount() && !listed; ++i)
                    listed = line->volumeSectionAt(i) == objectId();
                if (!listed) line->volumeSectionAppend(objectId());
            }
        }
    }
    // The erasure stands even when an owner could not be opened to update its list.
    return Zcad::eOk;
}
