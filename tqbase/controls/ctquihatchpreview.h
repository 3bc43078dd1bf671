#pragma once
// A static control that draws one hatch pattern: the pattern's families are
// read from a pattern file, rescaled so that the largest length is 1, written
// as a temporary pattern file the host reads back, and the host's hatch of a
// 5 × 5 square is painted scaled to the control. "SOLID" is a black area.
#include "afx/cstatic.h"
#include "wincore/cstring.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbHatch;

class CTqUiHatchPreview : public CStatic {
public:
    // The side of the square the host hatches.
    static constexpr double kSquare = 5.0;

    CTqUiHatchPreview();
    ~CTqUiHatchPreview() override;

    // Shows the pattern named by the file-name part of `path` at `angle`
    // degrees. The file is `path` itself when it has an extension, else
    // "zwcadiso.pat" in its folder, else the one the host finds. 76 for a
    // missing file, 72 for an unreadable one, 3 for a family of fewer than
    // five numbers (the control keeps what it showed); otherwise the host's
    // status. Repaints in every case.
    Zcad::ErrorStatus SetHatch(const wchar_t* path, double angle);

    const CString& GetHatchName() const { return m_strName; }
    double GetHatchAngle() const { return m_dAngle; }
    const ZcDbHatch* GetHatch() const { return m_pHatch; }
    // The number of the last temporary pattern file of the module.
    static unsigned TemporaryCounter();

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    Zcad::ErrorStatus loadHatchData(const wchar_t* file, const wchar_t* name);
    Zcad::ErrorStatus setHatch();
    CString pathForTempHatch() const;

    CString m_strName;
    ZcDbHatch* m_pHatch = nullptr;
    double m_dAngle = 0.0;
    // The temporary file between loadHatchData and setHatch.
    std::wstring m_strTempFile;
    unsigned m_nTempNumber = 0;
};
