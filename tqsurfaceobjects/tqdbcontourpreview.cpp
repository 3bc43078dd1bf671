/*
 * Draws segments it does not own: each world draw fetches the shared list and colour and sends one
 * two-point polyline per non-null entry.
 */
#include "tqsurfaceobjects/tqdbcontourpreview.h"

#include "tqobjects/tqobfunctions.h"
#include "tqsurfaceobjects/tqsfglobals.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

TQBS_DEFINE_RX_CLASS(TqDbContourPreview, L"TqDbEntity", 3071, L"TQDBCONTOURPREVIEW",
                     {TqSf::kModuleName, L"Object of TqDbContourPreview", TqSf::kFiller})

TqDbContourPreview::TqDbContourPreview() = default;

TqDbContourPreview::~TqDbContourPreview() = default;

bool TqDbContourPreview::isPlanar() const {
    return false;
}

Zcad::ErrorStatus TqDbContourPreview::getPlane(ZcGePlane&, ZcDb::Planarity&) const {
    return Zcad::eNotApplicable;
}

bool TqDbContourPreview::subWorldDraw(ZcGiWorldDraw* wd) {
    assertReadEnabled();
    const CPtrArray* segments = tqobGetPreviewIsolinesArray();
    const int regen = wd->regenType();
    // Both ends of the regen range count. True also goes back when nothing is drawn, so no
    // viewport-dependent pass is asked for.
    if (!segments || regen < kZcGiStandardDisplay || regen > kZcGiSaveWorldDrawForProxy)
        return true;
    // Traits apply to geometry sent afterwards, so the colour comes first.
    wd->subEntityTraits().setTrueColor(tqobGetPreviewIsolinesColor());
    // Each element points at the two ends of one segment.
    const INT_PTR count = segments->GetSize();
    for (INT_PTR i = 0; i < count; ++i) {
        // The untyped pointer must address two consecutive points.
        const auto* ends = static_cast<const ZcGePoint3d*>(segments->GetAt(i));
        if (ends) wd->geometry().polyline(2, ends, nullptr, -1);
    }
    return true;
}
