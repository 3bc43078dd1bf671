#pragma once
// The host's abort function. The real host ends the process; ours formats and
// records the message, writes it to the error stream and returns, so callers
// must go on to return their failure value. Tests read the record or make
// aborts throw.
#include <stdexcept>
#include <string>
#include <vector>

#include "wincore/format.h"

namespace zrx {

struct AbortError : std::runtime_error {
    explicit AbortError(std::wstring text);
    std::wstring message;
};

void recordAbort(const std::wstring& text);
// Every abort message of the process so far, oldest first.
const std::vector<std::wstring>& abortLog();
void clearAbortLog();
// When set, every abort throws AbortError after recording the message.
void setAbortThrows(bool throws);
bool abortThrows();

}  // namespace zrx

template <class... A>
void zcrx_abort(const wchar_t* format, const A&... args) {
    zrx::recordAbort(wc::format(format ? format : L"", args...));
}
