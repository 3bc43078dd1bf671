#pragma once
// A property row holding a 3D point: its value is "x, y, z" (two coordinates
// without Z), its box shows or hides the X, Y and Z rows below it, and its
// button asks the grid's owner to pick a point (WM_USER + 108), whose
// coordinates come back through SetPoint. The point owns its coordinate rows
// while they are hidden; shown ones belong to its parent's sub-items.
#include "tqbase/ctquiprop.h"

class CTqUiPropPoint : public CTqUiProp {
    DECLARE_DYNAMIC(CTqUiPropPoint)
public:
    explicit CTqUiPropPoint(double x = 0, double y = 0, double z = 0,
                            const CString& name = L"Point1", const wchar_t* description = nullptr,
                            const CString& xName = L"X", const CString& yName = L"Y",
                            const CString& zName = L"Z", DWORD data = 0,
                            const CString& xDescription = L"", const CString& yDescription = L"",
                            const CString& zDescription = L"");
    ~CTqUiPropPoint() override;

    void SetPoint(double x, double y, double z);
    void GetPoint(double& x, double& y, double& z);
    CTqUiProp* GetSubPoint(int i);
    BOOL GetThird() const { return m_bThird; }
    void SetThird(BOOL third);
    void EnableAutomation(BOOL automatic) { m_bAutomation = automatic ? 1 : 0; }
    BOOL AreCoordinatesShown() const { return m_bShown; }

    void OnDrawName(CDC* pDC, CRect rect) override;
    CString FormatProperty() override;
    // Reads "x, y[, z]" in the "C" number form; stores only when every
    // coordinate the row shows reads.
    BOOL OnUpdateValue() override;
    void OnClickButton(CPoint point) override;
    // Shows or hides the coordinate rows; a point without value cells
    // throws the invalid-argument exception.
    void OnClickPointEx() override;
    TqUiPropType GetType() const override { return kPoint; }
    CTqUiProp* GetCopy() override;

protected:
    CTqUiPropPoint* MasterPoint() const;
    CTqUiProp* m_pRows[3] = {nullptr, nullptr, nullptr};
    BOOL m_bShown = FALSE;
    BOOL m_bThird = TRUE;
    double m_x = 0, m_y = 0, m_z = 0;

private:
    CString m_strNames[3];
    CString m_strDescriptions[3];
    CString m_strPointDescription;
    bool IsRowShown(int i) const { return m_bShown && (i < 2 || m_bThird); }
    void ShowRows(bool show);
};
