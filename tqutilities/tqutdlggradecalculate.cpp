/*
 * Relates base elevation, horizontal projection, grade and design elevation, and computes the one
 * the condition leaves unknown: 0 the design elevation, 1 the grade, 2 the projection.
 * tqutGradeCalculator does this directly or through a modal dialog. In the dialog,
 * AfterChangeValue stores the edited number and Recalculate derives the unknown and then the slope
 * length. m_dAngle, in degrees, carries the grade through the calculations, while m_dGrade is the
 * same grade in the displayed unit. A positive grade falls from the base to the design elevation.
 */
#include "tqutilities/tqutdlggradecalculate.h"

#include <cmath>

#include "afx/afxresource.h"
#include "afx/afxmessagebox.h"
#include "afx/cdataexchange.h"
#include "internal/tqutresources.h"
#include "zrx/ed.h"

namespace {

constexpr double kDegree = M_PI / 180.0;

// The three condition buttons must keep consecutive ids in condition order, because the message
// range and the subtraction in OnCondition depend on it.
enum : int {
    kBase = 300,
    kProjection = 301,
    kGrade = 302,
    kDesign = 303,
    kUnitList = 304,
    kSlope = 305,
    kByElevation = 306,
    kByGrade = 307,
    kByLength = 308
};

// Follows the drawing's linear precision, with two decimals when LUPREC cannot be read as a short.
int linearDecimals() {
    resbuf rb{};
    if (zcedGetVar(L"LUPREC", &rb) == RTNORM && rb.restype == RTSHORT) return rb.resval.rint;
    return 2;
}

}  // namespace

// Shared by all instances: OnOK writes it and tqutGradeCalculator reads it, so the next dialog
// opens in the unit last accepted.
int TqUtDlgGradeCalculate::s_nLastUnit = TqUtDlgGradeCalculate::kDegrees;

IMPLEMENT_DYNAMIC(TqUtDlgGradeCalculate, CTqUiDialog)

BEGIN_MESSAGE_MAP(TqUtDlgGradeCalculate, CTqUiDialog)
ON_COMMAND_RANGE(kByElevation, kByLength, &TqUtDlgGradeCalculate::OnCondition)
ON_CBN_SELCHANGE(kUnitList, &TqUtDlgGradeCalculate::OnUnitChange)
END_MESSAGE_MAP()

TqUtDlgGradeCalculate::TqUtDlgGradeCalculate(CWnd* pParent)
    : CTqUiDialog(tqutilities::res::kGradeDialog, pParent, tqutilities::res::moduleHandle()) {
    SetDialogName(L"TqUtilities-TqUtDlgGradeCalculate");
}

TqUtDlgGradeCalculate::~TqUtDlgGradeCalculate() = default;

// The tangent is the common form between units: 5 percent, 50 per mille and 1:20 all give 0.05. A
// ratio of 0 stands for level ground, which avoids dividing by zero.
double TqUtDlgGradeCalculate::tangentOf(double value, int unit) {
    switch (unit) {
        case kPercent:
            return value / 100.0;
        case kPerMille:
            return value / 1000.0;
        case kRatio:
            return value == 0.0 ? 0.0 : 1.0 / value;
        default:
            return std::tan(value * kDegree);
    }
}

// Inverse of tangentOf, with the same zero rule for ratios: 0.05 gives 5 percent, 50 per mille, 20
// as a ratio or about 2.862 degrees.
double TqUtDlgGradeCalculate::valueOf(double tangent, int unit) {
    switch (unit) {
        case kPercent:
            return tangent * 100.0;
        case kPerMille:
            return tangent * 1000.0;
        case kRatio:
            return tangent == 0.0 ? 0.0 : 1.0 / tangent;
        default:
            return std::atan(tangent) / kDegree;
    }
}

void TqUtDlgGradeCalculate::DoDataExchange(CDataExchange* pDX) {
    CTqUiDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kBase, m_editBase);
    DDX_Control(pDX, kProjection, m_editProjection);
    DDX_Control(pDX, kSlope, m_editSlope);
    DDX_Control(pDX, kGrade, m_editGrade);
    DDX_Control(pDX, kDesign, m_editDesign);
    DDX_Control(pDX, kUnitList, m_comboUnit);
    // The index of the checked button in the group is the condition number itself.
    DDX_Radio(pDX, kByElevation, m_nCondition);
}

BOOL TqUtDlgGradeCalculate::OnInitDialog() {
    CTqUiDialog::OnInitDialog();
    CenterWindow(GetParent());
    EnableConditionEdits();
    const int decimals = linearDecimals();
    m_editBase.Set(m_dBaseElevation, L"Базовая отметка", decimals);
    // Both lengths are limited to 1e-10 through 1e10, while the elevations are given no explicit
    // limits.
    m_editProjection.Set(m_dProjection, L"Длина проекции", decimals, 1e-10, 1e10);
    m_editSlope.Set(m_dSlopeLength, L"Длина по уклону", decimals, 1e-10, 1e10);
    m_editDesign.Set(m_dDesignElevation, L"Расчетная отметка", decimals);
    // The displayed grade is derived from the angle, so the caller sets only angle and unit; this
    // must precede SetUpGradeEdit, which displays it.
    m_dGrade = valueOf(std::tan(m_dAngle * kDegree), m_nUnit);
    SetUpGradeEdit();
    for (CWnd* edit : {static_cast<CWnd*>(&m_editBase), static_cast<CWnd*>(&m_editProjection),
                       static_cast<CWnd*>(&m_editSlope), static_cast<CWnd*>(&m_editGrade),
                       static_cast<CWnd*>(&m_editDesign)})
        AddEditControl(edit);
    m_comboUnit.ResetContent();
    // The list position is used directly as the unit code, so the order of these texts must match
    // the unit constants.
    for (const wchar_t* unit : {L"Градусы", L"Проценты", L"Промилле", L"Отношение (1:x)"})
        m_comboUnit.AddString(unit);
    m_comboUnit.SetCurSel(m_nUnit);
    // Runs after the edits have been set up, because it writes computed values into them.
    Recalculate();
    const BOOL allow = m_bAllowCondition ? TRUE : FALSE;
    // Without permission to change the condition, the base elevation is locked too.
    // EnableConditionEdits does not touch that edit, so the lock lasts.
    for (int id : {kByElevation, kByGrade, kByLength, kBase})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(allow);
    return TRUE;
}

// Sets the range and decimals for the current unit, so it must run again after each unit change.
// The 89.99 degree limit keeps the tangent finite.
void TqUtDlgGradeCalculate::SetUpGradeEdit() {
    int decimals = 2;
    double limit = 89.99;
    switch (m_nUnit) {
        case kPercent:
            limit = 10000;
            break;
        case kPerMille:
            limit = 100000;
            break;
        case kRatio:
            decimals = 4;
            limit = 1000000;
            break;
        default:
            break;
    }
    m_editGrade.Set(m_dGrade, L"Значение уклона", decimals, -limit, limit);
}

void TqUtDlgGradeCalculate::EnableConditionEdits() {
    // Per condition: design, projection, slope length, grade.
    static const bool kOn[3][4] = {
        {false, true, true, true}, {true, true, true, false}, {true, false, false, true}};
    // A condition outside 0 to 2 is treated as 0 here, which keeps the table index in range.
    const int c = m_nCondition >= 0 && m_nCondition <= 2 ? m_nCondition : 0;
    const int ids[4] = {kDesign, kProjection, kSlope, kGrade};
    for (int i = 0; i < 4; ++i)
        if (CWnd* w = GetDlgItem(ids[i])) w->EnableWindow(kOn[c][i] ? TRUE : FALSE);
}

void TqUtDlgGradeCalculate::Recalculate() {
    const double a = m_dAngle * kDegree;
    switch (m_nCondition) {
        case 0:
            m_dDesignElevation = m_dBaseElevation - std::tan(a) * m_dProjection;
            m_editDesign.SetValue(m_dDesignElevation);
            break;
        case 1:
            // A zero projection leaves no grade to compute: the grade stays 0
            // rather than a vertical one.
            m_dAngle =
                m_dProjection == 0.0
                    ? 0.0
                    : std::atan((m_dBaseElevation - m_dDesignElevation) / m_dProjection) / kDegree;
            m_dGrade = valueOf(std::tan(m_dAngle * kDegree), m_nUnit);
            m_editGrade.SetValue(m_dGrade);
            break;
        case 2: {
            const double t = std::tan(a);
            // The projection is a length, so the sign is dropped when grade and height difference
            // disagree; a level grade yields 0 instead of a division by zero.
            m_dProjection = t == 0.0 ? 0.0 : std::fabs((m_dBaseElevation - m_dDesignElevation) / t);
            m_editProjection.SetValue(m_dProjection);
            break;
        }
        default:
            break;
    }
    // Must follow the switch, and reads m_dAngle again instead of using a, since condition 1 has
    // just changed the angle and condition 2 the projection.
    m_dSlopeLength = m_dProjection / std::cos(m_dAngle * kDegree);
    m_editSlope.SetValue(m_dSlopeLength);
}

void TqUtDlgGradeCalculate::AfterChangeValue(CTqUiNumericEdit* edit) {
    if (edit == &m_editBase) {
        m_dBaseElevation = m_editBase.GetValue();
    } else if (edit == &m_editProjection) {
        m_dProjection = m_editProjection.GetValue();
    } else if (edit == &m_editDesign) {
        m_dDesignElevation = m_editDesign.GetValue();
    } else if (edit == &m_editGrade) {
        const double v = m_editGrade.GetValue();
        // A ratio close to 1:0 would be nearly vertical, so the entry is refused and the previous
        // grade is shown again; the angle stays unchanged.
        if (m_nUnit == kRatio && v > -0.0001 && v < 0.0001) {
            m_editGrade.SetValue(m_dGrade);
        } else {
            m_dGrade = v;
            m_dAngle = std::atan(tangentOf(v, m_nUnit)) / kDegree;
        }
    }
    Recalculate();
}

// Id 307 gives condition 1. Only the enabled edits change here; the numbers stay until the next
// recalculation.
void TqUtDlgGradeCalculate::OnCondition(UINT id) {
    m_nCondition = static_cast<int>(id) - kByElevation;
    EnableConditionEdits();
}

void TqUtDlgGradeCalculate::OnUnitChange() {
    const int unit = m_comboUnit.GetCurSel();
    // A negative index means no selection, and choosing the current unit again needs no
    // conversion.
    if (unit < 0 || unit > 3 || unit == m_nUnit) return;
    // The old unit must still be in m_nUnit here to read the old number: 5 percent becomes 0.05
    // and then 20 as a ratio. The angle is unaffected, so nothing is recalculated.
    m_dGrade = valueOf(tangentOf(m_dGrade, m_nUnit), unit);
    m_nUnit = unit;
    SetUpGradeEdit();
}

// Takes the condition and the three inputs from the controls once more; the grade is not read,
// since m_dAngle already holds it. The unit is remembered only on acceptance, so cancelling keeps
// the earlier choice.
void TqUtDlgGradeCalculate::OnOK() {
    UpdateData(TRUE);
    m_dBaseElevation = m_editBase.GetValue();
    m_dProjection = m_editProjection.GetValue();
    m_dDesignElevation = m_editDesign.GetValue();
    const int unit = m_comboUnit.GetCurSel();
    if (unit >= 0 && unit <= 3) m_nUnit = unit;
    s_nLastUnit = m_nUnit;
    EndDialog(IDOK);
}

// The grade goes in and out as a tangent, so 0.05 means 5 percent. All four pointers are required,
// even for the value being computed.
bool tqutGradeCalculator(int nCondition, double* pdBaseElevation, double* pdProjection,
                         double* pdGrade, double* pdDesignElevation, int bAllowCondition,
                         int /*bSecond*/, int bShowDialog, CWnd* pParent) {
    if (!pdBaseElevation || !pdProjection || !pdGrade || !pdDesignElevation) return false;
    if (!bShowDialog) {
        // Same formulas as Recalculate, but a zero divisor sets the unknown to 0 and returns
        // false. An unknown condition changes nothing and returns true.
        switch (nCondition) {
            case 0:
                *pdDesignElevation = *pdBaseElevation - *pdProjection * *pdGrade;
                return true;
            case 1:
                if (*pdProjection == 0.0) {
                    *pdGrade = 0.0;
                    return false;
                }
                *pdGrade = (*pdBaseElevation - *pdDesignElevation) / *pdProjection;
                return true;
            case 2:
                if (*pdGrade == 0.0) {
                    *pdProjection = 0.0;
                    return false;
                }
                *pdProjection = std::fabs((*pdBaseElevation - *pdDesignElevation) / *pdGrade);
                return true;
            default:
                return true;
        }
    }
    // Declared before the dialog so that it is destroyed after it and the module's resources stay
    // selected throughout.
    CAfxResourceScope resources(tqutilities::res::moduleHandle());
    TqUtDlgGradeCalculate dialog(pParent);
    dialog.m_dBaseElevation = *pdBaseElevation;
    dialog.m_dProjection = *pdProjection;
    dialog.m_dDesignElevation = *pdDesignElevation;
    dialog.m_nCondition = nCondition;
    dialog.m_bAllowCondition = bAllowCondition;
    dialog.m_nUnit = TqUtDlgGradeCalculate::s_nLastUnit;
    dialog.m_dAngle = std::atan(*pdGrade) / kDegree;
    // Cancelling returns before any output is written, so the caller's values survive.
    if (dialog.DoModal() != IDOK) return false;
    // Tests the dialog's condition, not nCondition, because the user may have switched it. The
    // elevations and projection are not copied back on this path.
    if (dialog.m_nCondition == 1 && dialog.m_dProjection == 0.0) {
        // No grade over a zero projection: the failure of the plain computation.
        *pdGrade = 0.0;
        return false;
    }
    *pdBaseElevation = dialog.m_dBaseElevation;
    *pdProjection = dialog.m_dProjection;
    *pdDesignElevation = dialog.m_dDesignElevation;
    // The grade goes back as the tangent it came in as, whatever the unit shown.
    *pdGrade = std::tan(dialog.m_dAngle * kDegree);
    return true;
}
