#pragma once
// TqDbCorridorSurfaceDescStyle: how a corridor surface is built from a
// surface description and shown: what follows the building (drawing,
// zooming, saving), the surface's colour and kind of drawing, the layers of
// its view, boundaries, breaklines, borders and contours, the contour steps
// and colours, the smoothing and generalization of contour polylines and the
// breaklines' colour, weight and layer clearing. Only the outside commands
// that build surfaces read it; the style has no components and draws
// nothing. The accessor spellings ("countour", "Buid") are the exported
// interface's.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "wincore/cstring.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbenums.h"

class TqDbCorridorSurfaceDescStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbCorridorSurfaceDescStyle, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 3;

    TqDbCorridorSurfaceDescStyle();
    TqDbCorridorSurfaceDescStyle(const TqDbCorridorSurfaceDescStyle& other);
    TqDbCorridorSurfaceDescStyle& operator=(const TqDbCorridorSurfaceDescStyle& other);
    ~TqDbCorridorSurfaceDescStyle() override;

    ZcRxObject* clone() const override;
    // eNullObjectPointer for null, nothing for itself, 46 for another class.
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    // ---- After building; the switches answer 0 or 1 and store whether the
    // value is not 0.
    int zoomAfterBuild() const;
    void setZoomAfterBuid(int zoom);
    int drawAfterBuild() const;
    void setDrawAfterBuid(int draw);
    int saveAfterBuild() const;
    void setSaveAfterBuid(int save);
    int buildSurface() const;
    void setBuildSurface(int build);
    int drawType() const;
    void setDrawType(int type);
    // The colour index kept (256 by layer, 0 by block).
    ZcCmColor surfaceColor() const;
    void setSurfaceColor(const ZcCmColor& color);
    void setSurfaceColorIndex(int index);

    // ---- Layers
    CString layerPrefix() const;
    void setLayerPrefix(const CString& name);
    CString layerView() const;
    void setLayerView(const CString& name);
    CString layerBoundaries() const;
    void setLayerBoundaries(const CString& name);
    CString layerBreaklines() const;
    void setLayerBreaklines(const CString& name);
    CString layerBorders() const;
    void setLayerBorders(const CString& name);
    CString layerRedPrefix() const;
    void setLayerRedPrefix(const CString& name);
    CString layerRedContours() const;
    void setLayerRedContours(const CString& name);
    CString layerRedContoursMinor() const;
    void setLayerRedContoursMinor(const CString& name);
    CString layerRedContoursMajor() const;
    void setLayerRedContoursMajor(const CString& name);

    // ---- Contours
    int drawContours() const;
    void setDrawContours(int draw);
    double countourStepMin() const;
    void setCountourStepMin(double step);
    double countourStepMaj() const;
    void setCountourStepMaj(double step);
    ZcCmColor countourColorMin() const;
    void setCountourColorMin(const ZcCmColor& color);
    void setCountourColorMinIndex(int index);
    ZcCmColor countourColorMaj() const;
    void setCountourColorMaj(const ZcCmColor& color);
    void setCountourColorMajIndex(int index);
    // Kept in 8 bits.
    int countourType() const;
    void setCountourType(int type);
    int countourPolySmoothingType() const;
    void setCountourPolySmoothingType(int type);
    int countourPolyDesegmentation() const;
    void setCountourPolyDesegmentation(int on);
    double countourPolyDesegmentationAngle() const;
    void setCountourPolyDesegmentationAngle(double angle);
    int countourPolyFix() const;
    void setCountourPolyFix(int on);
    int countourPolyGeneralization() const;
    void setCountourPolyGeneralization(int on);
    double countourPolySmoothSegLen() const;
    void setCountourPolySmoothSegLen(double length);
    double countourPolyGeneralizationDiam() const;
    void setCountourPolyGeneralizationDiam(double diameter);
    int countourPolySplineFactor() const;
    void setCountourPolySplineFactor(int factor);
    double countourPolyWidthMin() const;
    void setCountourPolyWidthMin(double width);
    double countourPolyWidthMaj() const;
    void setCountourPolyWidthMaj(double width);

    // ---- Breaklines
    int clearBreaklinesLayer() const;
    void setClearBreaklinesLayer(int clear);
    unsigned int breaklinesColor() const;
    void setBreaklinesColor(unsigned int color);
    ZcDb::LineWeight breaklinesWidth() const;
    void setBreaklinesWidth(ZcDb::LineWeight width);

    // Version 3; versions 1 and 2 keep the contour type as a Boolean, and
    // version 1 lacks the last four values, which keep theirs. A newer
    // version answers eMakeMeProxy.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    struct Fields {
        bool zoomAfterBuild = true;
        bool drawAfterBuild = true;
        bool saveAfterBuild = true;
        std::int32_t drawType = 1;
        std::uint16_t surfaceColor = 1;
        CString layers[9];
        bool drawContours = true;
        double countourStepMin = 0.5;
        double countourStepMaj = 2.0;
        std::uint16_t countourColorMin = 44;
        std::uint16_t countourColorMaj = 42;
        std::uint8_t countourType = 0;
        std::int32_t countourPolySmoothingType = 0;
        bool countourPolyDesegmentation = false;
        double countourPolyDesegmentationAngle = 0.0;
        bool countourPolyFix = false;
        bool countourPolyGeneralization = false;
        double countourPolySmoothSegLen = 1.0;
        double countourPolyGeneralizationDiam = 3.0;
        std::int32_t countourPolySplineFactor = 2;
        double countourPolyWidthMin = 0.0;
        double countourPolyWidthMaj = 0.3;
        bool buildSurface = true;
        bool clearBreaklinesLayer = true;
        std::uint32_t breaklinesColor = 0;
        std::int32_t breaklinesWidth = 0;
    };
    CString layer(int index) const;
    void setLayer(int index, const CString& name);

    Fields m_f;
};
