#pragma once
// The host's graphics system manager: the graphics kernels, the devices bound
// to windows and the model of the host's drawing objects.
#include <memory>
#include <vector>

#include "wincore/wintypes.h"
#include "zrx/gs/zgsdefs.h"

class ZcGsDevice;
class ZcGsGraphicsKernel;
class ZcGsModel;

class ZcGsManager {
public:
    ZcGsManager();
    virtual ~ZcGsManager();
    ZcGsManager(const ZcGsManager&) = delete;
    ZcGsManager& operator=(const ZcGsManager&) = delete;

    // A kernel that satisfies the descriptor, shared while acquired.
    virtual ZcGsGraphicsKernel* acquireGraphicsKernel(const ZcGsKernelDescriptor& descriptor);
    virtual void releaseGraphicsKernel(ZcGsGraphicsKernel* kernel);
    virtual ZcGsDevice* createZcadDevice(ZcGsGraphicsKernel& kernel, HWND window);
    virtual void destroyZcadDevice(ZcGsDevice* device);
    // The model of the host's drawing objects.
    virtual ZcGsModel* createZcadModel(ZcGsGraphicsKernel& kernel);
    virtual void destroyZcadModel(ZcGsModel* model);

private:
    std::vector<std::unique_ptr<ZcGsGraphicsKernel>> m_kernels;
};

// The manager of the current document's view (a window handle, or null, for
// the active one); the stand-in has one manager for the process.
ZcGsManager* zcgsGetGsManager(void* window = nullptr);
// Puts another manager in the host's place (tests); null brings the host's back.
void zcgsSetGsManager(ZcGsManager* manager);
