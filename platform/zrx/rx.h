#pragma once
// Runtime classes, services, the dynamic linker and the host's abort.
#include "zrx/rx/zcadappinfo.h"
#include "zrx/rx/zrxabort.h"
#include "zrx/rx/zrxdictionary.h"
#include "zrx/rx/zrxdynamiclinker.h"
#include "zrx/rx/zrxentrypoint.h"
#include "zrx/rx/zrxerrorstatus.h"
#include "zrx/rx/zrxobject.h"
