#pragma once
#include <cstdint>
// A graphics kernel of the graphics system: it makes views and models.
#include "zrx/gs/zgsdefs.h"
#include "zrx/gs/zgsmodel.h"

class ZcGsView;

class ZcGsGraphicsKernel {
public:
    explicit ZcGsGraphicsKernel(const ZcGsKernelDescriptor& descriptor)
        : m_descriptor(descriptor) {}
    virtual ~ZcGsGraphicsKernel() = default;
    ZcGsGraphicsKernel(const ZcGsGraphicsKernel&) = delete;
    ZcGsGraphicsKernel& operator=(const ZcGsGraphicsKernel&) = delete;

    const ZcGsKernelDescriptor& descriptor() const { return m_descriptor; }
    // A model of a render type; the caller deletes it through deleteModel.
    virtual ZcGsModel* createModel(ZcGsModel::RenderType type = ZcGsModel::kMain,
                                   std::intptr_t databaseId = 0, void* scale = nullptr,
                                   void* extra = nullptr);
    virtual void deleteModel(ZcGsModel* model);
    virtual ZcGsView* createView(const void* clientViewInfo = nullptr,
                                 bool enableLayerVisibility = false);
    virtual void deleteView(ZcGsView* view);
    int liveViews() const { return m_views; }
    int liveModels() const { return m_models; }

private:
    ZcGsKernelDescriptor m_descriptor;
    int m_views = 0;
    int m_models = 0;
};
