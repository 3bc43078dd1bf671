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

namespace tqmath {
// The line of a guarded call, taken where its macro name stands.
struct GuardSite {
    int line;
    template <class Call>
    bool operator()(const wchar_t* sourceStem, int& code, Call&& call) const {
        return guardedCall(sourceStem, line, code, static_cast<Call&&>(call));
    }
};
}  // namespace tqmath

// The stem and line of the call site, as the report shows them: the line of
// the name TQ_GUARDED itself. The name is an object-like macro, so __LINE__
// is read before the arguments that may follow on later lines (compilers
// differ on the line of a function-like macro call spanning several lines).
#define TQ_GUARDED ::tqmath::GuardSite{__LINE__} TQ_GUARDED_ARGS
#define TQ_GUARDED_ARGS(stem, code, ...) (stem, code, [&]() -> int { return __VA_ARGS__; })
