#pragma once
// An entity's grips as the host draws them while the cursor rests on some
// of them, with the dimensions those grips show, recorded into model space
// as entities: for the demonstrations that show grips. Header-only, for the
// libraries that link the objects module (its recording drawing context).
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "host/demokit/dozuvdemotext.h"
#include "tqobjects/tqgiworlddraw.h"
#include "wincore/format.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ed/zdbdimension.h"

namespace dozuv {

// The grips named in `hovered` are drawn hovered and show their
// dimensions (in colour 8), each listed in the report; those also named in
// `listedOnly` are listed but not drawn (a radius grip's dimension runs to
// the circle's centre, in a profile view far below its grid). The count of
// entities added.
inline int demoShowGrips(ZcDbDatabase* db, const ZcDbObjectId& id,
                         std::initializer_list<int> hovered, std::vector<std::wstring>* report,
                         std::initializer_list<int> listedOnly = {}) {
    ZcDbGripDataPtrArray grips;
    {
        ZcDbObjectPointer<ZcDbEntity> e(id, ZcDb::kForRead);
        if (e.openStatus() != Zcad::eOk) return 0;
        e->getGripPoints(grips, 1.0, 5, ZcGeVector3d::kZAxis, 0);
    }
    TqGiWorldDraw recorder;
    for (int i = 0; i < grips.length(); ++i) {
        ZcDbGripData* g = grips[i];
        const bool hover = std::find(hovered.begin(), hovered.end(), i) != hovered.end();
        const auto type = hover ? ZcDbGripOperations::kHoverGrip : ZcDbGripOperations::kWarmGrip;
        if (g->worldDraw()) g->worldDraw()(g, &recorder, id, type, nullptr, 1.5);
        if (!hover || !g->hoverDimensionFunc()) continue;
        ZcArray<ZcDbDimData*> dims;
        g->hoverDimensionFunc()(g, id, 1.0, dims);
        for (ZcDbDimData* d : dims) {
            ZcDbDimension* dim = d->dimension();
            double value = 0.0;
            dim->measurement(value);
            if (report)
                report->push_back(wc::format(L"  grip %d (%s): %s %s", i,
                                             g->toolTipFunc() ? g->toolTipFunc()(g) : L"",
                                             dim->isA()->name(), dim->formattedMeasurement()));
            if (std::find(listedOnly.begin(), listedOnly.end(), i) != listedOnly.end()) continue;
            dim->setColorIndex(8);
            dim->worldDraw(&recorder);
        }
    }
    {
        ZcDbObjectPointer<ZcDbEntity> e(id, ZcDb::kForWrite);
        if (e.openStatus() == Zcad::eOk) {
            e->gripStatus(ZcDb::kDimDataToBeDeleted);
            e->gripStatus(ZcDb::kGripsToBeDeleted);
        }
    }
    for (ZcDbGripData* g : grips) delete g;
    ZcDbVoidPtrArray captured;
    recorder.entityArray(captured);
    int added = 0;
    for (void* p : captured)
        added += demoAddToModelSpace(db, static_cast<ZcDbEntity*>(p)).isNull() ? 0 : 1;
    return added;
}

}  // namespace dozuv
