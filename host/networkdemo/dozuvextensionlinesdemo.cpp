// Extension lines as a user meets them: shelves along the UCS axes from a
// base point on either side, a vertical one, one whose shelf was turned by
// dragging its end, and texts with the diameter and degree marks; each
// line's shelf end listed.
#include <memory>
#include <string>
#include <vector>

#include "dozuvnetworkdemo.h"
#include "host/demokit/dozuvdemotext.h"
#include "internal/dozuvnetworkdemobuild.h"
#include "tqnetworkobjects/tqdbextensionline.h"
#include "zrx/db.h"

DOZUV_DEMO_ENTRY(dozuvNetworkExtensionLinesDemo) {
    struct Spec {
        ZcGePoint3d base, cross;
        const wchar_t *first, *second;
        bool vertical, autoInclination;
    };
    const Spec specs[] = {
        {{0, 0, 0}, {10, 8, 0}, L"ПК1+20.00", L"К1", false, true},
        {{60, 0, 0}, {50, 8, 0}, L"ПК1+80.00", L"", false, true},
        {{80, 0, 0}, {88, 10, 0}, L"ПК2+00.00", L"В1", true, true},
        {{0, -30, 0}, {10, -22, 0}, L"$200", L"i=0.005 45@", false, false},
    };
    int added = 0;
    for (std::size_t i = 0; i < std::size(specs); ++i) {
        const Spec& s = specs[i];
        auto line =
            std::make_unique<TqDbExtensionLine>(s.base, s.cross, s.first, s.second, s.vertical,
                                                L"Standard", s.autoInclination, 2.5, 0.5);
        line->setColorIndex(static_cast<std::uint16_t>(1 + i));
        if (!s.autoInclination) {
            // The user drags the shelf's end up by a third of its length.
            ZcGePoint3d end;
            if (line->getSecondPoint(end)) {
                ZcDbIntArray grip;
                grip.append(2);
                line->moveGripPointsAt(grip, ZcGeVector3d(0, (end.x - s.cross.x) / 3, 0));
            }
        }
        ZcGePoint3d end;
        line->getSecondPoint(end);
        run.report.push_back(dozuv::demoLine(L"  %ls / %ls: shelf end (%.2f, %.2f)", s.first,
                                             s.second, end.x, end.y));
        if (dozuv::demoAddToModelSpace(run.db, line.release()).isNull()) {
            run.error = L"a line could not be added to the drawing";
            return -1;
        }
        ++added;
    }
    if (!dozuv::demoAddPicture(run.pictures, tqheadless::recordModelSpace(run.db), 1200, run.error))
        return -1;
    return added;
}
