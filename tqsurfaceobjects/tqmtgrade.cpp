/*
 * The base grading answers 0 to both calls and changes nothing.
 */
#include "tqsurfaceobjects/tqmtgrade.h"

TqMtGrade::~TqMtGrade() = default;

std::int32_t TqMtGrade::getSurfaceByName(const CString&, TqGeSurface&) {
    return 0;
}

std::int32_t TqMtGrade::calculate() {
    return 0;
}
