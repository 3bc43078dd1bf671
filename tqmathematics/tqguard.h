#pragma once
// The unexpected-error frame shared by every class of the module: the one
// guarded statement is the numeric routine's call; an exception leaving it is
// reported through the host's abort with the source stem and line, and the
// member then returns its own failure value.
//
// A class whose members are spread over several sources reports the source
// that holds the guard (TQ_GUARD_SITE), so that stem and line name one guard.
#include <cstddef>

#include "zrx/rx/zrxabort.h"

namespace tqmath {

inline constexpr const wchar_t* kUnexpectedErrorFormat =
    L"Произошла непредвиденная ошибка! Обратитесь, пожалуйста, к разработчикам!\nФайл - %s, строка "
    L"- %d";

inline void reportUnexpected(const wchar_t* sourceStem, int line) {
    zcrx_abort(kUnexpectedErrorFormat, sourceStem, line);
}

// The stem of a source path as the report names it: its folder and file name
// without the extension ("tqmathematics/tqgefilletcircles" for
// ".../tqmathematics/tqgefilletcircles.cpp"), made when compiling.
template <std::size_t N>
struct SourceStem {
    wchar_t text[N] = {};
    constexpr explicit SourceStem(const char (&path)[N]) {
        std::size_t end = N - 1, last = N, before = N;
        for (std::size_t i = 0; i + 1 < N; ++i)
            if (path[i] == '/' || path[i] == '\\') {
                before = last;
                last = i;
            }
        const std::size_t begin = before == N ? (last == N ? 0 : last + 1) : before + 1;
        for (std::size_t i = N - 1; i-- > (last == N ? 0 : last + 1);)
            if (path[i] == '.') {
                end = i;
                break;
            }
        std::size_t k = 0;
        for (std::size_t i = begin; i < end; ++i) text[k++] = path[i] == '\\' ? L'/' : path[i];
    }
};

// Where a guard stands: the stem of its source and its line.
struct GuardSite {
    const wchar_t* stem;
    int line;
};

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

template <class Call>
bool guardedCall(GuardSite site, int& code, Call&& call) {
    return guardedCall(site.stem, site.line, code, static_cast<Call&&>(call));
}

}  // namespace tqmath

// The stem of the source being compiled.
#define TQ_SOURCE_STEM                                               \
    ([]() -> const wchar_t* {                                        \
        static constexpr ::tqmath::SourceStem kSourceStem(__FILE__); \
        return kSourceStem.text;                                     \
    }())

// The guard standing here: this source's stem and this line.
#define TQ_GUARD_SITE (::tqmath::GuardSite{TQ_SOURCE_STEM, __LINE__})

namespace tqmath {
// The line of a guarded call, taken where its macro name stands.
struct GuardLine {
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
#define TQ_GUARDED ::tqmath::GuardLine{__LINE__} TQ_GUARDED_ARGS
#define TQ_GUARDED_ARGS(stem, code, ...) (stem, code, [&]() -> int { return __VA_ARGS__; })
