#pragma once
// The area of one material at one sample line: closed polygons in the cross
// section's coordinates (x the offset from the alignment, y the elevation).
// A volume computation object makes one for each material and sample line,
// names it after the material and gives it the material's shape style; the
// module's reactor keeps it in step with the line's sections and views.
#include <cstdint>

#include "tqbase/tqbskeptfields.h"
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqvolumeobjects/tqvlglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/rx/zcarray.h"

class TqRsVolumeMaterial;
class TqRsVolumeMaterialCriteria;
class ZcDbPolyline;
class ZcGePolyline2d;

class TqDbVolumeMaterialSection : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbVolumeMaterialSection, TqBsAppNameChange);

    // A polygon's last point repeats its first; a boundary line runs by
    // increasing offset.
    using PointList = ZcGePoint2dArray;
    using PointLists = ZcArray<ZcGePoint2dArray>;

    // Version 1 does not file the material's coefficients: the section
    // keeps them in its extended data under kCoefficientsApplication
    // (TqBsKeptFields), where a reader of version 1 does not look. Some builds
    // wrote version 2, which files them after the criteria type; it still
    // reads, and where the drawing knows no kCoefficientsApplication they
    // wait for the drawing's load.
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr const wchar_t* kCoefficientsApplication = L"TQVL_MATERIAL_COEFFICIENTS";

    TqDbVolumeMaterialSection();
    // Both copy the base, the ids, the names, the type and the areas, not
    // the coefficients: a copy has 1.0 for each, an assigned section keeps
    // its own.
    TqDbVolumeMaterialSection(const TqDbVolumeMaterialSection& other);
    TqDbVolumeMaterialSection& operator=(const TqDbVolumeMaterialSection& other);
    ~TqDbVolumeMaterialSection() override;

    ZcDbObjectId sampleLineId() const;
    ZcDbObjectId materialDataId() const;
    void setMaterialDataId(const ZcDbObjectId& id);
    CString materialName() const;
    CString materialSetName() const;
    TqVl::CriteriaType typeCriteria() const;
    // The coefficients of the material at the last calculation.
    double coeffCut() const;
    double coeffSlope() const;
    double coeffAdditionalSlope() const;
    const PointLists& firstArea() const;
    const PointLists& secondArea() const;

    // Recomputes the areas from the material (open for write).
    void calculate(const TqRsVolumeMaterial* material);
    // Finds the material again through the computation object and
    // recalculates; nothing when the set or the material is gone.
    void update();
    // The two areas, each the sum of its polygons' areas, with the
    // material's coefficients when asked.
    void getArea(double& first, double& second, bool applyCoefficients) const;

    // The coefficients come from the extended data (1.0 each where it has
    // none) or from a version 2 stream, and in every filer but a file's
    // after the criteria type; a newer version answers eMakeMeProxy and
    // keeps what the section holds.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    // A missing elevation in the area computation.
    static constexpr double kNoElevation = 1e20;

protected:
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    void subViewportDraw(ZcGiViewportDraw* draw) override;
    Zcad::ErrorStatus subErase(bool erasing) override;
    // Coefficients that wait for their application are kept as the section
    // is closed in a drawing.
    Zcad::ErrorStatus subClose() override;

    // The computation object places the sections it makes.
    friend class TqDbVolumeComputeMaterials;
    void setSampleLineId(const ZcDbObjectId& id);

    // The boundary lines of the criterion's items along the plan line
    // (offset = distance along it − |leftWidth|), their envelopes and the
    // polygons between them, appended to the two areas.
    void calculateSurfaces(const TqRsVolumeMaterialCriteria* criterion, ZcGePolyline2d* planLine,
                           double leftWidth, double rightWidth);
    // The shapes of the line's design section whose codes the criterion's
    // shape-code items name, raised by its origin's elevation, into the
    // first area.
    void calculateRedSectionShapes(const TqRsVolumeMaterialCriteria* criterion);
    // `lines` merged into their upper (highest) or lower envelope.
    static void createSurfacePolyline(const PointLists& lines, PointLists& out, bool upper);
    // True when a and b were merged into one line appended to `out`; the
    // polygons between them, where given, go to the first area where a is
    // below b and to the second where it is above.
    static bool joinSurfacePolyline(const PointList& a, const PointList& b, PointLists& out,
                                    bool upper, PointLists* firstArea, PointLists* secondArea);
    // The polyline cut by the vertical at x into two new polylines (each
    // may be empty), owned by the caller.
    static void trimPolyAt(const ZcDbPolyline* polyline, double x, ZcDbPolyline*& left,
                           ZcDbPolyline*& right);
    // Where the vertical at x meets the polyline first, else kNoElevation.
    static double elevationAt(const ZcDbPolyline* polyline, double x);

private:
    // The three coefficients as the section keeps them beside version 1.
    struct KeptCoefficients {
        struct Values {
            double cut = 1.0;
            double slope = 1.0;
            double additionalSlope = 1.0;
        };
        static constexpr const wchar_t* kApplication = kCoefficientsApplication;
        static TqBsKeptXData::Items items(const TqDbVolumeMaterialSection& section,
                                          const Values& values);
        // Coefficients of 1.0 are what a section without the extended data reads.
        static bool areDefaults(const TqDbVolumeMaterialSection& section, const Values& values);
        // 1.0 where the items have none.
        static Values take(const TqDbVolumeMaterialSection& section, const resbuf* items);
        static void write(const Values& values, ZcDbDwgFiler* filer);
        static Zcad::ErrorStatus read(Values& values, ZcDbDwgFiler* filer);
    };

    ZcDbObjectId m_sampleLineId;
    ZcDbObjectId m_materialDataId;
    PointLists m_firstArea;
    PointLists m_secondArea;
    CString m_materialName;
    CString m_materialSetName;
    TqVl::CriteriaType m_criteriaType{};
    // Last: copied after the fields above, which its items may read.
    TqBsKeptFields<TqDbVolumeMaterialSection, KeptCoefficients> m_keptCoefficients;
};
