#pragma once
// Lengths on paper, in millimetres: the floating-point kind whose prompts
// carry "мм"; it has no unit item.
#include "tqstyles/tqstvaluedouble.h"

class TqStValuePaper : public TqStValueDouble {
public:
    TqStValuePaper();
    explicit TqStValuePaper(const CString& formatString);
    TqStValuePaper(const TqStValuePaper& other);
    TqStValuePaper& operator=(const TqStValuePaper& other);
    ~TqStValuePaper() override;

    TqSt::ValueType valueType() const override { return TqSt::kValuePaper; }
    TqStValue* clone() const override;
    CString valueToPrompt(double value) const override;
    int promptToValue(const CString& text, double& value) const override;
};
