/*
 * Registers ZcGiGeometry as a runtime class and builds two helpers on the virtual polyline, so a
 * context that implements polyline has them too.
 */
#include "zrx/gi/zgigeometry.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcGiGeometry, L"AcGiGeometry", L"AcRxObject", 0, 0, 0, nullptr, nullptr,
                         nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcGiGeometry);

bool ZcGiGeometry::worldLine(const ZcGePoint3d points[2]) {
    ZcGeMatrix3d toModel;
    // The context's polyline applies the model transform again, so the points pass through its
    // inverse first and end where they began.
    getWorldToModelTransform(toModel);
    ZcGePoint3d model[2] = {toModel * points[0], toModel * points[1]};
    return polyline(2, model);
}

bool ZcGiGeometry::polypoint(std::uint32_t nbPoints, const ZcGePoint3d* vertexList,
                             const ZcGeVector3d* normals, const ZcGsMarker* subEntMarkers) const {
    for (std::uint32_t i = 0; i < nbPoints; ++i) {
        ZcGePoint3d pair[2] = {vertexList[i], vertexList[i]};
        if (polyline(2, pair, normals ? &normals[i] : nullptr,
                     subEntMarkers ? subEntMarkers[i] : -1))
            return true;
    }
    return false;
}
