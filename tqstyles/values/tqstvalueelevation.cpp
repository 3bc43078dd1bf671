/*
 * Builds and copies elevation formats; parsing, unit conversion and display all run in the
 * inherited distance kind. The object that clone returns belongs to the caller.
 */
#include "tqstyles/tqstvalueelevation.h"

TqStValueElevation::TqStValueElevation() = default;
TqStValueElevation::TqStValueElevation(const CString& formatString) {
    setFormatString(formatString);
}
TqStValueElevation::TqStValueElevation(const TqStValueElevation& other) = default;
TqStValueElevation& TqStValueElevation::operator=(const TqStValueElevation& other) = default;
TqStValueElevation::~TqStValueElevation() = default;

TqStValue* TqStValueElevation::clone() const {
    return new TqStValueElevation(*this);
}
