#pragma once
// A world drawing context that records instead of drawing: every primitive
// an entity draws is kept with its world points, traits, selection marker
// and text, for tests to query and for pictures (svg.h). Built-in entities
// draw through the same primitives (drawEntity).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "headless/recordedprimitive.h"
#include "headless/recordinggeometry.h"
#include "headless/recordingtraits.h"
#include "zrx/gi/zgiworlddraw.h"

class ZcDbEntity;

namespace tqheadless {

class RecordingContext : public ZcGiContext {
public:
    bool isPsOut() const override { return false; }
    bool isPlotGeneration() const override { return m_plot; }
    ZcDbDatabase* database() const override;
    bool isBoundaryClipping() const override { return false; }
    void setPlotGeneration(bool on) { m_plot = on; }
    void setDatabase(ZcDbDatabase* db) { m_db = db; }

private:
    bool m_plot = false;
    ZcDbDatabase* m_db = nullptr;
};

class RecordingWorldDraw : public ZcGiWorldDraw {
public:
    RecordingWorldDraw();
    ~RecordingWorldDraw() override;
    RecordingWorldDraw(const RecordingWorldDraw&) = delete;
    RecordingWorldDraw& operator=(const RecordingWorldDraw&) = delete;

    ZcGiRegenType regenType() const override { return m_regenType; }
    bool regenAbort() const override { return false; }
    ZcGiSubEntityTraits& subEntityTraits() const override { return *m_traits; }
    ZcGiGeometry* rawGeometry() const override { return m_geometry.get(); }
    ZcGiWorldGeometry& geometry() const override { return *m_geometry; }
    bool isDragging() const override { return m_dragging; }
    ZcGiContext* context() override { return &m_context; }
    std::uint32_t numberOfIsolines() const override { return m_isolines; }
    double deviation(const ZcGiDeviationType, const ZcGePoint3d&) const override {
        return m_deviation;
    }

    void setRegenType(ZcGiRegenType type) { m_regenType = type; }
    void setDragging(bool on) { m_dragging = on; }
    void setNumberOfIsolines(std::uint32_t n) { m_isolines = n; }
    void setDeviation(double d) { m_deviation = d; }
    RecordingContext& recordingContext() { return m_context; }
    RecordingTraits& traits() { return *m_traits; }

    // Draws an entity as the host does: traits from the entity, then its
    // drawing (built-in entities through the primitives).
    bool drawEntity(const ZcDbEntity* entity);

    // What was recorded.
    const std::vector<RecordedPrimitive>& primitives() const { return m_primitives; }
    // What was recorded, taken out and the recorder left empty: a picture
    // of a long drawing holds its primitives once, not once more as a copy.
    std::vector<RecordedPrimitive> takePrimitives() { return std::exchange(m_primitives, {}); }
    std::vector<RecordedPrimitive> ofKind(RecordedPrimitive::Kind kind) const;
    std::vector<RecordedPrimitive> withMarker(std::int64_t marker) const;
    std::vector<std::wstring> texts() const;
    std::size_t count(RecordedPrimitive::Kind kind) const { return ofKind(kind).size(); }
    void clear() { m_primitives.clear(); }
    // One line per primitive, numbers rounded to 6 significant digits, so
    // that tests can compare whole drawings.
    std::wstring dump() const;

    void record(RecordedPrimitive&& primitive) { m_primitives.push_back(std::move(primitive)); }

private:
    std::unique_ptr<RecordingTraits> m_traits;
    std::unique_ptr<RecordingGeometry> m_geometry;
    RecordingContext m_context;
    ZcGiRegenType m_regenType = kZcGiStandardDisplay;
    bool m_dragging = false;
    std::uint32_t m_isolines = 4;
    double m_deviation = 0.5;
    std::vector<RecordedPrimitive> m_primitives;
};

std::wstring dumpPrimitive(const RecordedPrimitive& p);

}  // namespace tqheadless
