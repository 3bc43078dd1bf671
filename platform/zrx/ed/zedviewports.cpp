/*
 * Lists the viewports of the working drawing's current layout as a result-buffer chain. The
 * viewports are first gathered as numbered groups with corners scaled to the sheet, and only then
 * turned into buffers, so a failure while reading the drawing has no partial chain to release.
 */
#include "zrx/ed/zedviewports.h"

#include <cmath>
#include <vector>

#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbviewport.h"

namespace {
struct Group {
    short number;
    double lo[2], hi[2];
};

resbuf* listOf(const std::vector<Group>& groups) {
    // The tail is the address of the link to fill next: head at first, then the last buffer's
    // rbnext. This keeps the order without a special case for the first buffer.
    resbuf* head = nullptr;
    resbuf** tail = &head;
    auto add = [&](int type) {
        *tail = zcutNewRb(type);
        resbuf* rb = *tail;
        tail = &rb->rbnext;
        return rb;
    };
    for (const Group& g : groups) {
        add(RTLB);
        add(RTSHORT)->resval.rint = g.number;
        resbuf* lo = add(RTPOINT);
        lo->resval.rpoint[0] = g.lo[0];
        lo->resval.rpoint[1] = g.lo[1];
        resbuf* hi = add(RTPOINT);
        hi->resval.rpoint[0] = g.hi[0];
        hi->resval.rpoint[1] = g.hi[1];
        add(RTLE);
    }
    return head;
}
}  // namespace

int zcedVports(resbuf** vlist) {
    if (!vlist) return RTERROR;
    *vlist = nullptr;
    ZcDbDatabase* db =
        zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase() : nullptr;
    if (!db) return RTERROR;
    std::vector<Group> groups;
    if (db->tilemode()) {
        groups.push_back({2, {0.0, 0.0}, {1.0, 1.0}});
    } else {
        ZcDbBlockTableRecord* space = nullptr;
        if (zcdbOpenObject(space, db->paperSpaceId(), ZcDb::kForRead) != Zcad::eOk) return RTERROR;
        // The ids are held locally, so the block record can be closed before the viewports are
        // opened.
        const std::vector<ZcDbObjectId> ids = space->entityIds();
        space->close();
        // Corners relative to the sheet, which is the first viewport.
        double sx = 0, sy = 0, sw = 1, sh = 1;
        for (const ZcDbObjectId& id : ids) {
            if (id.objectClass() != ZcDbViewport::desc()) continue;
            ZcDbViewport* vp = nullptr;
            // A viewport that won't open is passed over without using up a number, so the
            // numbering stays consecutive.
            if (zcdbOpenObject(vp, id, ZcDb::kForRead) != Zcad::eOk) continue;
            const ZcGePoint3d c = vp->centerPoint();
            const double w = vp->width(), h = vp->height();
            const short number = static_cast<short>(groups.size() + 1);
            vp->close();
            // The first viewport sets the frame and therefore maps itself to 0..1. With a 300 by
            // 200 sheet centred at (150,100), a 150 by 100 viewport centred at (75,50) gets
            // corners (0,0) and (0.5,0.5).
            if (groups.empty()) {
                sx = c.x - w / 2;
                sy = c.y - h / 2;
                sw = w;
                sh = h;
            }
            groups.push_back({number,
                              {(c.x - w / 2 - sx) / sw, (c.y - h / 2 - sy) / sh},
                              {(c.x + w / 2 - sx) / sw, (c.y + h / 2 - sy) / sh}});
        }
        if (groups.empty()) groups.push_back({1, {0.0, 0.0}, {1.0, 1.0}});
    }
    *vlist = listOf(groups);
    return RTNORM;
}
