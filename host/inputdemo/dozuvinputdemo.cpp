/*
 * Runs the utility module's input demonstrations on behalf of the host's commands. An entry at the
 * end of the file passes the drawing or arguments it needs to a demonstration, which answers with
 * a Result; finishInputDemo then moves that into the DemoRun and turns it into a return code, 0 or
 * -1. The two polyline jigs are driven here, and the dialogs, selection and tree list elsewhere.
 * One jig leaves its own polyline in the drawing, while for the other the entity is built here
 * from the entered vertices.
 */
#include "dozuvinputdemo.h"

#include "internal/dozuvinputdemos.h"

#include "tqutilities/tqutjig2dpolyline.h"
#include "tqutilities/tqutjigpolyex.h"
#include "wincore/format.h"
#include "zrx/db.h"

namespace dozuv::inputdemo {

namespace {

// An unlisted code is printed as a number, so an unexpected end of input still shows in the
// report.
std::wstring resultName(int code) {
    switch (code) {
        case 5100:
            return L"normal";
        case 5000:
            return L"no input";
        case -5002:
            return L"cancelled";
        default:
            return L"code " + std::to_wstring(code);
    }
}

void reportVertices(Result& r, const ZcGePoint3dArray& points, const ZcArray<double>& bulges) {
    for (int i = 0; i < points.length(); ++i) {
        // There may be fewer bulges than points, as an open polyline has one segment less than it
        // has vertices. A missing one counts as 0, a straight segment; a bulge of 1 would be a
        // half circle.
        const double bulge = i < bulges.length() ? bulges[i] : 0.0;
        r.report.push_back(
            wc::format(L"  vertex %d: %.4f,%.4f  bulge %.4f", i, points[i].x, points[i].y, bulge));
    }
}

Result polyline(ZcDbDatabase* db) {
    Result r;
    if (!db) {
        r.error = L"no drawing";
        return r;
    }
    TqUtJig2dPolyline jig;
    jig.doIt();
    r.report.push_back(L"  input ended: " + resultName(jig.result()));
    reportVertices(r, jig.points(), jig.bulges());
    ZcDbPolyline* pl = nullptr;
    // The jig has already put its polyline into the drawing; it is opened just to be described.
    // The null test comes first so that no open is tried when the jig made nothing.
    if (!jig.polylineId().isNull() &&
        zcdbOpenObject(pl, jig.polylineId(), ZcDb::kForRead) == Zcad::eOk) {
        r.report.push_back(wc::format(L"  polyline of %d vertices on layer \"%s\"%s",
                                      static_cast<int>(pl->numVerts()), pl->layer(),
                                      pl->isClosed() ? L", closed" : L""));
        pl->close();
    } else {
        r.report.push_back(L"  no polyline was left in the drawing");
    }
    // Cancelled or empty input also ends here as a success; the report tells how it ended.
    r.ok = true;
    return r;
}

// Keeps what the user entered and how the input ended.
class PolyExDemo : public TqUtJigPolyEx {
public:
    int status = 0;
    bool closed = false;
    double closingBulge = 0.0;

protected:
    // The way the input ended arrives through this hook, so it is stored for reading after doIt
    // returns. If the hook were not called, status would stay 0 and be reported as "code 0".
    void onExit(int s, bool c, double b) override {
        status = s;
        closed = c;
        closingBulge = b;
    }
};

Result polylineEx(ZcDbDatabase* db) {
    Result r;
    if (!db) {
        r.error = L"no drawing";
        return r;
    }
    PolyExDemo jig;
    jig.doIt();
    r.report.push_back(L"  input ended: " + resultName(jig.status) +
                       (jig.closed ? L", closed" : L""));
    reportVertices(r, jig.points(), jig.bulges());
    // One point makes no segment, so nothing is added for it.
    if (jig.points().length() >= 2) {
        auto* pl = new ZcDbPolyline();
        pl->setDatabaseDefaults(db);
        for (int i = 0; i < jig.points().length(); ++i) {
            // The closing segment starts at the last vertex and has its bulge kept apart. With 4
            // points, 3 bulges and a closed outline, vertices 0 to 2 take their own bulges and
            // vertex 3 takes closingBulge, which shapes the segment back to vertex 0.
            const double bulge =
                i < jig.bulges().length() ? jig.bulges()[i] : (jig.closed ? jig.closingBulge : 0.0);
            pl->addVertexAt(static_cast<unsigned>(i),
                            ZcGePoint2d(jig.points()[i].x, jig.points()[i].y), bulge);
        }
        pl->setClosed(jig.closed);
        ZcDbBlockTableRecord* ms = nullptr;
        // Once appended, the polyline belongs to the database and must be closed, not deleted. If
        // either step fails it still belongs to this function and is deleted. The block record is
        // closed on both paths, provided it was opened.
        if (zcdbOpenObject(ms, db->modelSpaceId(), ZcDb::kForWrite) == Zcad::eOk &&
            ms->appendZcDbEntity(pl) == Zcad::eOk) {
            pl->close();
            r.report.push_back(L"  a polyline was added");
        } else {
            delete pl;
            r.report.push_back(L"  the polyline could not be added");
        }
        if (ms) ms->close();
    }
    r.ok = true;
    return r;
}

// The demonstration's lines, and its picture for the host to write.
int finishInputDemo(DemoRun& run, const Result& r) {
    // The lines are copied before the result is judged, so a failed demonstration still shows how
    // far it got.
    run.report.insert(run.report.end(), r.report.begin(), r.report.end());
    if (!r.ok) {
        run.error = r.error;
        return -1;
    }
    run.pictures.push_back(r.png);
    return 0;
}

}  // namespace

}  // namespace dozuv::inputdemo

DOZUV_DEMO_ENTRY(dozuvJigPolylineDemo) {
    return dozuv::inputdemo::finishInputDemo(run, dozuv::inputdemo::polyline(run.db));
}

DOZUV_DEMO_ENTRY(dozuvJigPolylineExDemo) {
    return dozuv::inputdemo::finishInputDemo(run, dozuv::inputdemo::polylineEx(run.db));
}

DOZUV_DEMO_ENTRY(dozuvSelectLayersDemo) {
    return dozuv::inputdemo::finishInputDemo(run, dozuv::inputdemo::selectDemo(run.db));
}

DOZUV_DEMO_ENTRY(dozuvGradeCalculatorDemo) {
    return dozuv::inputdemo::finishInputDemo(run, dozuv::inputdemo::gradeCalculatorDemo());
}

DOZUV_DEMO_ENTRY(dozuvPickLayersDemo) {
    // The second argument is the prefix, the first being the picture's file name. The command's
    // table entry demands both; at() would throw if one were absent.
    return dozuv::inputdemo::finishInputDemo(
        run, dozuv::inputdemo::pickLayersDemo(run.db, run.args.at(1)));
}

DOZUV_DEMO_ENTRY(dozuvTreeListDemo) {
    return dozuv::inputdemo::finishInputDemo(run, dozuv::inputdemo::treeListDemo());
}
