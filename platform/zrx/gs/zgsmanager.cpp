/*
 * Hands out graphics kernels that the manager owns and reuses, and makes devices and drawing
 * models that the caller owns until the matching destroy call. A replaceable process-wide pointer
 * decides which manager callers get.
 */
#include "zrx/gs/zgsmanager.h"

#include <algorithm>

#include "zrx/gs/zgsdevice.h"
#include "zrx/gs/zgsgraphicskernel.h"
#include "zrx/gs/zgsmodel.h"

namespace {
ZcGsManager*& installed() {
    static ZcGsManager* manager = nullptr;
    return manager;
}
}  // namespace

ZcGsManager::ZcGsManager() = default;
ZcGsManager::~ZcGsManager() = default;

ZcGsGraphicsKernel* ZcGsManager::acquireGraphicsKernel(const ZcGsKernelDescriptor& descriptor) {
    // The first kernel that satisfies the descriptor wins, so an earlier kernel with more
    // requirements can serve a simpler request.
    for (const auto& k : m_kernels)
        if (k->descriptor().satisfies(descriptor)) return k.get();
    m_kernels.push_back(std::make_unique<ZcGsGraphicsKernel>(descriptor));
    return m_kernels.back().get();
}

// The kernel stays in the list for reuse, and its pointer stays valid until the manager is
// destroyed.
void ZcGsManager::releaseGraphicsKernel(ZcGsGraphicsKernel*) {}

ZcGsDevice* ZcGsManager::createZcadDevice(ZcGsGraphicsKernel& kernel, HWND window) {
    return new ZcGsDevice(&kernel, window);
}

void ZcGsManager::destroyZcadDevice(ZcGsDevice* device) {
    delete device;
}

ZcGsModel* ZcGsManager::createZcadModel(ZcGsGraphicsKernel&) {
    return new ZcGsModel(ZcGsModel::kMain, true);
}

void ZcGsManager::destroyZcadModel(ZcGsModel* model) {
    delete model;
}

// The built-in manager is constructed on the first call that finds none installed.
ZcGsManager* zcgsGetGsManager(void*) {
    if (installed()) return installed();
    static ZcGsManager manager;
    return &manager;
}

void zcgsSetGsManager(ZcGsManager* manager) {
    installed() = manager;
}
