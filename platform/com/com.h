#pragma once
// COM as the modules include it: HRESULTs, BSTR, VARIANT and SAFEARRAY, the
// compiler's support classes (_bstr_t, _variant_t, _com_error), MFC's
// COleVariant, and the runtime with its class registry.
#include "com/bstr.h"
#include "com/bstrt.h"
#include "com/coleexception.h"
#include "com/colevariant.h"
#include "com/comerror.h"
#include "com/comruntime.h"
#include "com/hresult.h"
#include "com/iunknown.h"
#include "com/safearray.h"
#include "com/variant.h"
#include "com/variantt.h"
