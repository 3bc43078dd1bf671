#pragma once
// The unexpected-error frame shared by every class of the module: the one
// guarded statement is the numeric routine's call; an exception leaving it is
// reported through the host's abort with the source stem and line, and the
// member then returns its own failure value.
#include "zrx/rx/zrxabort.h"

namespace tqmath {

inline constexpr const wchar_t* kUnexpectedErrorFormat =
    L"Произошла непредвиденная ошибка! Обратитесь, пожалуйста, к разработчикам!\nФайл - %s, строка "
    L"- %d";

inline void reportUnexpected(const wchar_t* sourceStem, int line) {
    zcrx_abort(kUnexpectedErrorFormat, sourceStem, line);
}

// Runs `call`; true when it returned, false (after the report) when it threw.
// `code` receives the routine's int result.
template <class Call>
bool guardedCall(const wchar_t* sourceStem, int line, int& code, Call&& call) {
    try {
        code = call();
        return true;
    } catch (...) {
        try {
            reportUnexpected(sourceStem, line);
        } catch (...) {
            // A test may make aborts throw; the member still returns its failure value.
        }
        return false;
    }
}

}  // namespace tqmath

// The stem and line of the call site, as the report shows them.
#define TQ_GUARDED(stem, code, ...) \
    ::tqmath::guardedCall(stem, __LINE__, code, [&]() -> int { return __VA_ARGS__; })
