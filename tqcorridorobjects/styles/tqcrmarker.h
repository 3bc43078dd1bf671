#pragma once
// TqCrMarker: the marker the corridor point style and the assembly style
// share: its fields with their filing, its size rule and the drawing of its
// base figure, its frame and its point and block forms. The styles keep the
// dispatch by form, whose base and frame drawing they may override.
#include <cstdint>

#include "tqcorridorobjects/tqcrglobals.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgescale3d.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDwgFiler;
class ZcGiWorldDraw;

struct TqCrMarker {
    TqCr::MarkerType type = TqCr::kMarkerDot;
    unsigned char additional = TqCr::kMarkerFrameCircle;
    TqCr::MarkerRotationType rotationType = TqCr::kMarkerRotationWorld;
    double rotation = 0.0;
    bool useIndividualRotation = false;
    TqCr::MarkerSizeType sizeType = TqCr::kMarkerSizeOutputScale;
    double size = 0.02;
    ZcGeScale3d scale{1.0, 1.0, 1.0};
    TqCr::MarkerFormType form = TqCr::kMarkerFormSymbol;
    ZcDbObjectId block;

    // Half height and half width; false (both 0) when the view height does not
    // read or the size type is none of the four.
    bool halfSize(double& halfHeight, double& halfWidth) const;
    // The angle as the marker measures it: from the user's system when asked.
    double worldRotation(double rotation) const;
    // The base figure and the frame at the point, turned by the rotation;
    // false when a size fails or the host asks to stop drawing.
    bool drawBase(const ZcGePoint3d& point, double rotation, ZcGiWorldDraw* draw) const;
    bool drawFrame(const ZcGePoint3d& point, double rotation, ZcGiWorldDraw* draw) const;
    // The host point entity, and the block (nothing without one): exploded into
    // the system's recording context, drawn as a block elsewhere.
    static void drawPoint(const ZcGePoint3d& point, double rotation, ZcGiWorldDraw* draw);
    void drawBlock(const ZcGePoint3d& point, double rotation, ZcGiWorldDraw* draw) const;
    // Whether the block table of the working drawing holds the block.
    static bool isBlockKnown(const ZcDbObjectId& block);

    // The fields in filing order; the reader changes the marker only when all
    // of them read.
    void write(ZcDbDwgFiler* filer) const;
    Zcad::ErrorStatus read(ZcDbDwgFiler* filer);
};
