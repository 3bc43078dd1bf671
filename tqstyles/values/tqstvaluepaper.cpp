/*
 * Adds the millimetre text to the prompts of the floating-point kind and takes it off again when
 * reading. Values are not converted, and digits and format strings come from the base unchanged.
 */
#include "tqstyles/tqstvaluepaper.h"

#include "../internal/tqstitemtables.h"

namespace {
// The paper kind always uses the first distance unit text.
CString millimetres() {
    return tqstitems::kDistanceUnits.text(TqSt::kDistanceMillimetre);
}
}  // namespace

TqStValuePaper::TqStValuePaper() = default;
TqStValuePaper::TqStValuePaper(const CString& formatString) {
    setFormatString(formatString);
}
TqStValuePaper::TqStValuePaper(const TqStValuePaper& other) = default;
TqStValuePaper& TqStValuePaper::operator=(const TqStValuePaper& other) = default;
TqStValuePaper::~TqStValuePaper() = default;

// Needed although no setting is added: the inherited clone would not give a paper object.
TqStValue* TqStValuePaper::clone() const {
    return new TqStValuePaper(*this);
}

CString TqStValuePaper::valueToPrompt(double value) const {
    return promptWithUnit(value, millimetres());
}

int TqStValuePaper::promptToValue(const CString& text, double& value) const {
    return promptToValueWithUnit(text, value, millimetres());
}
