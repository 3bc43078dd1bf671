/*
 * Keeps the process-wide abort record and the throw switch in function-local statics, which are
 * ready even for calls made during static initialisation.
 */
#include "zrx/rx/zrxabort.h"

#include <cstdio>
#include <mutex>

#include "wincore/codepage.h"
#include "wincore/format.h"

namespace zrx {
namespace {
std::vector<std::wstring>& log() {
    static std::vector<std::wstring> entries;
    return entries;
}
bool& throwing() {
    static bool value = false;
    return value;
}
}  // namespace

// The base is initialised before the member, so text is converted before it is moved from.
AbortError::AbortError(std::wstring text)
    : std::runtime_error(wc::toUtf8(text)), message(std::move(text)) {}

void recordAbort(const std::wstring& text) {
    log().push_back(text);
    std::fprintf(stderr, "zcrx_abort: %s\n", wc::toUtf8(text).c_str());
    // Comes last so that the message is recorded and printed even when the abort throws.
    if (throwing()) throw AbortError(text);
}

const std::vector<std::wstring>& abortLog() {
    return log();
}
void clearAbortLog() {
    log().clear();
}
void setAbortThrows(bool throws) {
    throwing() = throws;
}
bool abortThrows() {
    return throwing();
}

}  // namespace zrx
