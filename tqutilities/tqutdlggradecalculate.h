#pragma once
// The grade calculator: a straight grade between two elevations, solved for
// the design elevation, the grade or the projection length, in degrees,
// percent, per mille or as a 1:x ratio. `tqutGradeCalculator` solves the same
// without the dialog.
#include "afx/ccombobox.h"
#include "tqbase/ctquidialog.h"
#include "tqbase/ctquinumericdbledit.h"

class TqUtDlgGradeCalculate : public CTqUiDialog {
    DECLARE_DYNAMIC(TqUtDlgGradeCalculate)
public:
    enum Unit { kDegrees = 0, kPercent = 1, kPerMille = 2, kRatio = 3 };

    explicit TqUtDlgGradeCalculate(CWnd* pParent = nullptr);
    ~TqUtDlgGradeCalculate() override;

    // The grade as an angle in degrees: every other field follows from it.
    double m_dAngle = 0.0;
    int m_bAllowCondition = 1;
    double m_dBaseElevation = 0.0;
    double m_dProjection = 0.0;
    double m_dSlopeLength = 0.0;
    double m_dGrade = 0.0;  // in the unit of the list
    double m_dDesignElevation = 0.0;
    int m_nUnit = kDegrees;
    int m_nCondition = 0;

    CTqUiNumericDblEdit m_editBase, m_editProjection, m_editSlope, m_editGrade, m_editDesign;
    CComboBox m_comboUnit;

    // The grade as a tangent, from a value in a unit and back.
    static double tangentOf(double value, int unit);
    static double valueOf(double tangent, int unit);
    // The unit chosen at the last OK, for the life of the module.
    static int s_nLastUnit;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void AfterChangeValue(CTqUiNumericEdit* edit) override;
    void OnCondition(UINT id);
    void OnUnitChange();

private:
    void EnableConditionEdits();
    void Recalculate();
    void SetUpGradeEdit();
    DECLARE_MESSAGE_MAP()
};

// Solves one quantity of a grade: condition 0 the design elevation, 1 the
// grade (a tangent: (base - design) / projection), 2 the projection length.
// Without the dialog a zero divisor sets the sought value to 0 and answers
// false; with it, Cancel answers false and writes nothing.
bool tqutGradeCalculator(int nCondition, double* pdBaseElevation, double* pdProjection,
                         double* pdGrade, double* pdDesignElevation, int bAllowCondition = 1,
                         int bSecond = 0, int bShowDialog = 1, CWnd* pParent = nullptr);
