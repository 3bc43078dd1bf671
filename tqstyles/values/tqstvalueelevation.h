/*
 * Gives the distance kind a second value type, so that code asking for valueType() can tell
 * elevations from distances while both share one parser and display.
 */
#pragma once
// Elevations: the distance kind under its own value type.
#include "tqstyles/tqstvaluedistance.h"

class TqStValueElevation : public TqStValueDistance {
public:
    TqStValueElevation();
    explicit TqStValueElevation(const CString& formatString);
    TqStValueElevation(const TqStValueElevation& other);
    TqStValueElevation& operator=(const TqStValueElevation& other);
    ~TqStValueElevation() override;

    TqSt::ValueType valueType() const override { return TqSt::kValueElevation; }
    TqStValue* clone() const override;
};
