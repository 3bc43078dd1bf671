/*
 * Creates and deletes views and models on the heap while counting the live ones, so whatever is
 * created here must be deleted here, once, for both counts to hold.
 */
#include "zrx/gs/zgsgraphicskernel.h"

#include "zrx/gs/zgsview.h"

ZcGsModel* ZcGsGraphicsKernel::createModel(ZcGsModel::RenderType type, std::intptr_t, void*,
                                           void*) {
    ++m_models;
    return new ZcGsModel(type);
}

void ZcGsGraphicsKernel::deleteModel(ZcGsModel* model) {
    if (!model) return;
    --m_models;
    delete model;
}

ZcGsView* ZcGsGraphicsKernel::createView(const void*, bool) {
    ++m_views;
    return new ZcGsView(this);
}

void ZcGsGraphicsKernel::deleteView(ZcGsView* view) {
    if (!view) return;
    --m_views;
    delete view;
}
