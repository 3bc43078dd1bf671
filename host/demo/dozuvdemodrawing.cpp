/*
 * Puts a finished Result into the drawing's model space: layers first, then the single shapes,
 * then the batched polylines, and last the report. The ids of the layers are gathered up front and
 * looked up by name for the entities. Each entity that gets in is closed and its id noted in one
 * shared list, which serves the progress messages, the returned count and the undoing: when an
 * append fails, everything in that list is erased again. The source data is released along the way
 * to keep memory down.
 */
#include <map>
#include <string_view>

#include "dozuvdemoshapes.h"
#include "zrx/db.h"

namespace dozuv::demo {

namespace {

// The caller owns the new entity until the drawing accepts it. A line must have two points, or
// at() throws; a flat polyline drops z and takes a bulge of 0, a straight segment, for vertices
// that have none.
ZcDbEntity* makeDemoEntity(const Shape& shape) {
    using K = Shape::Kind;
    switch (shape.kind) {
        case K::kLine:
            return new ZcDbLine(shape.points.at(0), shape.points.at(1));
        case K::kArc:
            return new ZcDbArc(shape.centre, shape.radius, shape.startAngle, shape.endAngle);
        case K::kPolyline: {
            auto* pl = new ZcDbPolyline();
            for (std::size_t i = 0; i < shape.points.size(); ++i)
                pl->addVertexAt(static_cast<unsigned>(i),
                                ZcGePoint2d(shape.points[i].x, shape.points[i].y),
                                i < shape.bulges.size() ? shape.bulges[i] : 0.0);
            pl->setClosed(shape.closed);
            return pl;
        }
        case K::kPolyline3d: {
            ZcGePoint3dArray pts;
            for (const auto& p : shape.points) pts.append(p);
            return new ZcDb3dPolyline(ZcDb::k3dSimplePoly, pts, shape.closed);
        }
    }
    return nullptr;
}

// Returns the -1 that addDemoResult gives for failure, so storing the error and leaving is one
// statement.
int demoFailure(DemoRun& run, std::wstring error) {
    run.error = std::move(error);
    return -1;
}

}  // namespace

int addDemoResult(DemoRun& run, Result result) {
    if (!result.ok) return demoFailure(run, result.error + L"; nothing was drawn");
    ZcDbDatabase* db = run.db;
    std::map<std::wstring, ZcDbObjectId, std::less<>> layerIds;
    {
        // The surrounding block closes the layer table before model space is opened.
        ZcDbObjectPointer<ZcDbLayerTable> layers(db->layerTableId(), ZcDb::kForWrite);
        if (layers.openStatus() != Zcad::eOk)
            return demoFailure(run, L"the layer table cannot be opened");
        for (const Layer& l : result.layers) {
            ZcDbObjectId id;
            // A layer found by name is used untouched; colour and lineweight are set just on a
            // record made here.
            if (layers->getAt(l.name.c_str(), id) != Zcad::eOk) {
                auto* rec = new ZcDbLayerTableRecord();
                ZcCmColor color;
                color.setColorIndex(static_cast<std::int16_t>(l.color));
                rec->setColor(color);
                rec->setLineWeight(static_cast<ZcDb::LineWeight>(l.lineWeight));
                Zcad::ErrorStatus es = rec->setName(l.name.c_str());
                if (es == Zcad::eOk) es = layers->add(id, rec);
                if (es != Zcad::eOk) {
                    // The table did not take the record, so it is still owned here.
                    delete rec;
                    return demoFailure(run, L"cannot add layer \"" + l.name + L"\"");
                }
                rec->close();
            }
            layerIds[l.name] = id;
        }
    }
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    if (ms.openStatus() != Zcad::eOk) return demoFailure(run, L"model space cannot be opened");
    std::map<std::wstring, int, std::less<>> perLayer;
    auto count = [&](const wchar_t* layer, std::size_t n) {
        // Leaves a layer without objects out of the report instead of listing it with 0.
        if (n == 0) return;
        auto counted = perLayer.find(std::wstring_view(layer));
        if (counted == perLayer.end()) counted = perLayer.emplace(layer, 0).first;
        counted->second += static_cast<int>(n);
    };
    for (const Shape& shape : result.shapes) count(shape.layer, 1);
    std::size_t total = result.shapes.size();
    for (const Polyline3dBatch& batch : result.batches) {
        // Each entry of `ends` closes one polyline, so their number is the number of objects.
        count(batch.layer, batch.ends.size());
        total += batch.ends.size();
    }
    std::vector<ZcDbObjectId> added;
    added.reserve(total);
    const std::wstring adding = L"adding " + std::to_wstring(total) + L" objects to the drawing";
    // The drawing's current properties are looked up once and copied to each
    // entity: looking them up per entity took a good part of a million-point
    // surface's adding.
    ZcDbLine defaults;
    defaults.setDatabaseDefaults(db);
    // Adds the entity on its layer; on a failure takes back all added so far.
    auto add = [&](ZcDbEntity* ent, std::wstring_view layerName) {
        // True at 0, 1000, 2000 and so on, so the first entity already shows progress.
        if (added.size() % 1000 == 0)
            run.say(adding, static_cast<long long>(added.size()), static_cast<long long>(total));
        ent->setPropertiesFrom(&defaults);
        auto layer = layerIds.find(layerName);
        // Has to follow setPropertiesFrom, which copies the layer of `defaults` too and would
        // overwrite this one.
        if (layer != layerIds.end()) ent->setLayer(layer->second);
        ZcDbObjectId id;
        if (ms->appendZcDbEntity(id, ent) != Zcad::eOk) {
            delete ent;
            for (const ZcDbObjectId& done : added) {
                ZcDbObjectPointer<ZcDbEntity> e(done, ZcDb::kForWrite);
                if (e.openStatus() == Zcad::eOk) e->erase();
            }
            return false;
        }
        // Closed at once, so that a later failure can open it again for writing and erase it.
        ent->close();
        added.push_back(id);
        return true;
    };
    while (!result.shapes.empty()) {
        ZcDbEntity* ent = makeDemoEntity(result.shapes.front());
        // Views the layer name constant, not memory of the shape, so it stays valid after
        // pop_front.
        const std::wstring_view layerName = result.shapes.front().layer;
        result.shapes.pop_front();
        if (!add(ent, layerName))
            return demoFailure(run, L"cannot add to model space; nothing was added");
    }
    // The polylines of the batches go to the drawing in runs, each appended
    // at once: the drawing takes room for a run in one step instead of
    // growing entity by entity. One vertex list serves every polyline (the
    // polyline keeps a copy of its own).
    constexpr std::size_t kRun = std::size_t(1) << 16;
    std::vector<ZcDbEntity*> pending;
    std::vector<ZcDbObjectId> appended;
    // Hands the waiting polylines over and always leaves `pending` empty. The ids in `appended`
    // are matched by position to the start of `pending`: if 2 of 3 got in, those two are closed
    // and noted, the third is deleted, and then all noted entities are erased, those of earlier
    // runs included.
    auto appendPending = [&]() {
        if (pending.empty()) return true;
        run.say(adding, static_cast<long long>(added.size()), static_cast<long long>(total));
        const Zcad::ErrorStatus es = ms->appendZcDbEntities(pending, appended);
        for (std::size_t i = 0; i < appended.size(); ++i) {
            pending[i]->close();
            added.push_back(appended[i]);
        }
        if (es != Zcad::eOk) {
            for (std::size_t i = appended.size(); i < pending.size(); ++i) delete pending[i];
            for (const ZcDbObjectId& done : added) {
                ZcDbObjectPointer<ZcDbEntity> e(done, ZcDb::kForWrite);
                if (e.openStatus() == Zcad::eOk) e->erase();
            }
            pending.clear();
            return false;
        }
        pending.clear();
        return true;
    };
    std::size_t polylines = 0;
    for (const Polyline3dBatch& batch : result.batches) polylines += batch.ends.size();
    // Counts the batched polylines alone, since the single shapes are already in.
    db->reserveObjects(polylines);
    ZcGePoint3dArray vertices;
    for (Polyline3dBatch& batch : result.batches) {
        const auto layer = layerIds.find(std::wstring_view(batch.layer));
        std::size_t from = 0;
        for (const std::size_t to : batch.ends) {
            // Empties the list for the next polyline without giving up its storage.
            vertices.setLogicalLength(0);
            // With ends {3, 6} and indexes {0, 1, 2, 2, 1, 3} the first polyline takes points 0,
            // 1, 2 and the second 2, 1, 3. Without indexes they would take points 0 to 2 and 3 to
            // 5.
            for (std::size_t i = from; i < to; ++i)
                vertices.append(
                    batch.points[batch.indexes.empty() ? i : std::size_t(batch.indexes[i])]);
            from = to;
            auto* pl = new ZcDb3dPolyline(ZcDb::k3dSimplePoly, vertices, batch.closed);
            pl->setPropertiesFrom(&defaults);
            if (layer != layerIds.end()) pl->setLayer(layer->second);
            pending.push_back(pl);
            // A run is 65536 polylines: a batch of 70000 goes in as 65536 here and the remaining
            // 4464 after the loop.
            if (pending.size() == kRun && !appendPending())
                return demoFailure(run, L"cannot add to model space; nothing was added");
        }
        if (!appendPending())
            return demoFailure(run, L"cannot add to model space; nothing was added");
        // Assigning an empty batch frees its arrays before the next one is drawn.
        batch = Polyline3dBatch();
    }
    // Reached when everything was added, so a failed run reports no lines as if they had been
    // drawn.
    for (const std::wstring& line : result.report) run.report.push_back(line);
    for (const auto& [name, count] : perLayer)
        run.report.push_back(L"  " + std::to_wstring(count) + L" object(s) on layer \"" + name +
                             L"\"");
    return static_cast<int>(added.size());
}

}  // namespace dozuv::demo
