#pragma once
// The host's hatch: loops of 2D vertices with bulges in the plane through
// the elevation with the normal, filled by a pattern. "SOLID" is a fill;
// predefined patterns are looked up in the support file "zwcadiso.pat" and
// custom-defined ones in "<name>.pat", both through the host's file search.
// `evaluateHatch` turns each line family into segments clipped to the loops
// (even-odd rule); a predefined pattern that no file defines draws its loops.
#include <string>
#include <vector>

#include "zrx/db/zdbentity.h"
#include "zrx/ge/zcgearrays.h"

class ZcDbHatch : public ZcDbEntity {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbHatch);
    enum HatchPatternType { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
    enum HatchStyle { kNormal = 0, kOuter = 1, kIgnore = 2 };
    enum HatchLoopType {
        kDefault = 0,
        kExternal = 1,
        kPolyline = 2,
        kDerived = 4,
        kTextbox = 8,
        kOutermost = 0x10,
    };

    ZcDbHatch();
    ~ZcDbHatch() override;

    bool associative() const;
    Zcad::ErrorStatus setAssociative(bool associative);
    HatchPatternType patternType() const;
    const ZCHAR* patternName() const;
    // A custom-defined pattern must be found: its file "<name>.pat" missing
    // answers eKeyNotFound, a name the file does not define eKeyNotFound, a
    // family of fewer than five numbers eInvalidInput; the hatch keeps its
    // old pattern then. A predefined name other than "SOLID" takes its
    // families from "zwcadiso.pat" when that file defines it.
    Zcad::ErrorStatus setPattern(HatchPatternType type, const ZCHAR* name);
    // Pattern angle in radians and scale (> 0), applied at evaluation.
    double patternAngle() const;
    Zcad::ErrorStatus setPatternAngle(double angle);
    double patternScale() const;
    Zcad::ErrorStatus setPatternScale(double scale);
    HatchStyle hatchStyle() const;
    Zcad::ErrorStatus setHatchStyle(HatchStyle style);
    // The pattern's line families: angle (degrees), origin x/y, offset x/y
    // in the family's own direction, then dash lengths.
    int numPatternDefinitions() const;
    // The predefined pattern "SOLID" (in any case).
    bool isSolidFill() const;
    double elevation() const;
    Zcad::ErrorStatus setElevation(double elevation);
    ZcGeVector3d normal() const;
    Zcad::ErrorStatus setNormal(const ZcGeVector3d& normal);

    int numLoops() const;
    // A polyline loop: at least two vertices, one bulge per vertex or none
    // (all straight); a closing vertex equal to the first is dropped.
    Zcad::ErrorStatus appendLoop(std::int32_t loopType, const ZcGePoint2dArray& vertices,
                                 const ZcGeDoubleArray& bulges);
    Zcad::ErrorStatus getLoopAt(int index, std::int32_t& loopType, ZcGePoint2dArray& vertices,
                                ZcGeDoubleArray& bulges) const;
    Zcad::ErrorStatus removeLoopAt(int index);
    // The filled area in the hatch plane, loops nested by the even-odd rule
    // the evaluation fills by (a loop inside one other loop is a hole, inside
    // two is filled again); arcs exact. eInvalidInput without loops, the
    // area left alone then.
    Zcad::ErrorStatus getArea(double& area) const;
    // Rebuilds the drawn outlines and pattern lines from the loops;
    // eInvalidInput without loops, eOutOfMemory (nothing kept) when a
    // family would give more lines than a drawing can show. A family line
    // running along a boundary edge belongs to the side below it: the bottom
    // edge of a square is hatched, the top one is not.
    Zcad::ErrorStatus evaluateHatch(bool underEstimateNumLines = false);
    // The evaluated outlines in world coordinates (arcs sampled), one per loop.
    const std::vector<ZcGePoint3dArray>& evaluatedLoops() const;
    // The evaluated pattern lines in the hatch plane; a dot has equal ends.
    int numHatchLines() const;
    Zcad::ErrorStatus getHatchLineData(ZcGePoint2dArray& startPoints,
                                       ZcGePoint2dArray& endPoints) const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    bool subWorldDraw(ZcGiWorldDraw* mode) override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;

private:
    struct Loop {
        std::int32_t type = kPolyline;
        ZcGePoint2dArray vertices;
        ZcGeDoubleArray bulges;
    };
    ZcGeMatrix3d planeToWorld() const;
    // The loops' outlines in world coordinates and the pattern's lines, as
    // `evaluateHatch` keeps them; changes nothing, so that drawing a hatch
    // not evaluated yet (one just read) draws it without writing to it.
    Zcad::ErrorStatus evaluate(std::vector<ZcGePoint3dArray>& outlines, ZcGePoint2dArray& starts,
                               ZcGePoint2dArray& ends) const;
    std::vector<std::vector<double>> m_families;
    double m_patternAngle = 0.0;
    double m_patternScale = 1.0;
    HatchStyle m_style = kNormal;
    ZcGePoint2dArray m_lineStarts;
    ZcGePoint2dArray m_lineEnds;

    bool m_associative = false;
    HatchPatternType m_patternType = kPreDefined;
    std::wstring m_patternName = L"SOLID";
    double m_elevation = 0.0;
    ZcGeVector3d m_normal = ZcGeVector3d::kZAxis;
    std::vector<Loop> m_loops;
    std::vector<ZcGePoint3dArray> m_evaluated;
};
