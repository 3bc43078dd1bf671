/*
 * Keeps one last-error code per thread, zero until first set.
 */
#include "wincore/winerror.h"

namespace wc {
namespace {
thread_local DWORD tLastError = 0;
}

DWORD lastError() {
    return tLastError;
}
void setLastError(DWORD code) {
    tLastError = code;
}

}  // namespace wc
