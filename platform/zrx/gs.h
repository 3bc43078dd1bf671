#pragma once
// The host's graphics system: manager, kernels, devices, views and models.
#include "zrx/gs/zgsdefs.h"
#include "zrx/gs/zgsdevice.h"
#include "zrx/gs/zgsgraphicskernel.h"
#include "zrx/gs/zgsmanager.h"
#include "zrx/gs/zgsmodel.h"
#include "zrx/gs/zgsview.h"
