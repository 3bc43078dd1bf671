#pragma once
// What the networks module's demonstrations share: networks built from
// plain points, and the pictures of a drawing in plan and in 3D.
#include <initializer_list>
#include <string>
#include <vector>

#include "host/demokit/dozuvdemoview.h"
#include "tqnetworkobjects/tqdbnet.h"

// Plain nodes at the points, their ids counted from the first; false when
// the network refuses one.
inline bool networkDemoAddVertices(TqDbNet& net, std::initializer_list<ZcGePoint2d> points,
                                   int firstId) {
    int id = firstId;
    for (const ZcGePoint2d& p : points)
        if (!net.addVertexAt(net.numVerts(), p, TqDbVertex::kVertex, id++)) return false;
    return true;
}

// The direction the 3D pictures look from: the south-east above.
inline const ZcGeVector3d kNetworkDemoViewDir = ZcGeVector3d(1, -1, 1).normal();

// The drawing's model space from above and from the south-east above (what
// is drawn thick extruded): SVG and PNG of each appended to the pictures,
// and what the view recorded (before the turn) in `solid`. False with the
// error when one cannot be drawn.
inline bool networkDemoPictures(ZcDbDatabase* db, std::vector<std::string>& pictures,
                                std::vector<tqheadless::RecordedPrimitive>& solid,
                                std::wstring& error) {
    auto add = [&](const std::vector<tqheadless::RecordedPrimitive>& seen) {
        return dozuv::demoAddPicture(pictures, seen, 1200, error);
    };
    if (!dozuv::demoSetViewDir(ZcGeVector3d::kZAxis)) {
        error = L"the view direction cannot be set";
        return false;
    }
    if (!add(tqheadless::recordModelSpace(db))) return false;
    dozuv::demoSetViewDir(kNetworkDemoViewDir);
    solid = tqheadless::recordModelSpace(db);
    dozuv::demoSetViewDir(ZcGeVector3d::kZAxis);
    return add(dozuv::demoSeenFrom(dozuv::demoExtruded(solid), kNetworkDemoViewDir));
}
