/*
 * Checks one kernel descriptor against the needs of another and records the invalidations that
 * reach a model.
 */
#include "zrx/gs/zgsmodel.h"

#include "zrx/gs/zgsdefs.h"

const std::wstring ZcGsKernelDescriptor::k2DDrawing = L"2D Drawing";
const std::wstring ZcGsKernelDescriptor::k3DDrawing = L"3D Drawing";
const std::wstring ZcGsKernelDescriptor::k3DRendering = L"3D Rendering";

// The test runs one way: extra requirements here do no harm, and empty needs always pass.
bool ZcGsKernelDescriptor::satisfies(const ZcGsKernelDescriptor& needs) const {
    for (const std::wstring& n : needs.m_needs)
        if (!hasRequirement(n)) return false;
    return true;
}

void ZcGsModel::invalidate(InvalidationHint hint) {
    ++m_invalidations;
    m_last = hint;
}
