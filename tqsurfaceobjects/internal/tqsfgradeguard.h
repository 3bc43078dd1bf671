#pragma once
// The grading's unexpected-error guard: a numeric step that throws is
// reported through the host's abort with the grading's source and the
// guard's line, and the step counts as failed, so the calculation stops with
// what it has.
#include <utility>

#include "zrx/rx/zrxabort.h"

namespace tqsfgrade {

inline constexpr const wchar_t* kGradeSource = L"tqsurfaceobjects/tqdbgradenew";

// Runs `step`; its answer, or `failed` after the report when it threw.
template <class Result, class Step>
Result guarded(int line, Result failed, Step&& step) {
    try {
        return step();
    } catch (...) {
        try {
            zcrx_abort(
                L"Произошла непредвиденная ошибка! Обратитесь, пожалуйста, к "
                L"разработчикам!\nФайл - %s, строка - %d",
                kGradeSource, line);
        } catch (...) {
            // Aborts may throw under test; the step still counts as failed.
        }
        return failed;
    }
}

}  // namespace tqsfgrade

// The guarded expression's value, or `failed`; the line is the guard's.
#define TQ_GRADE_GUARDED(failed, ...) \
    ::tqsfgrade::guarded(__LINE__, failed, [&]() { return __VA_ARGS__; })
