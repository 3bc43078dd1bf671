#pragma once
// A model of the graphics system: the drawables of one render type, which
// views cache until the model is invalidated.
#include <cstdint>

class ZcGsModel {
public:
    enum RenderType { kMain, kSprite, kDirect, kHighlight, kHighlightSelection, kDirectTopmost };
    enum InvalidationHint {
        kInvalidateNone,
        kInvalidateIsolines,
        kInvalidateViewportCache,
        kInvalidateAll,
        kInvalidateAllStatic,
        kInvalidateFacets,
        kInvalidateFills,
        kInvalidateLinetypes,
        kInvalidateMaterials,
        kInvalidateLayers,
        kInvalidateXrefs,
        kInvalidateRasterImages,
        kInvalidateAttributes
    };

    explicit ZcGsModel(RenderType type = kMain, bool drawingModel = false)
        : m_type(type), m_drawing(drawingModel) {}
    virtual ~ZcGsModel() = default;
    ZcGsModel(const ZcGsModel&) = delete;
    ZcGsModel& operator=(const ZcGsModel&) = delete;

    RenderType renderType() const { return m_type; }
    // The model of the host's drawing objects (made by the manager).
    bool isDrawingModel() const { return m_drawing; }
    virtual void invalidate(InvalidationHint hint);
    // What invalidations reached the model, for the ones who look.
    int invalidationCount() const { return m_invalidations; }
    InvalidationHint lastHint() const { return m_last; }

private:
    RenderType m_type;
    bool m_drawing;
    int m_invalidations = 0;
    InvalidationHint m_last = kInvalidateNone;
};
