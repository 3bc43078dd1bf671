#pragma once
// The objects module's settings of one drawing: the output scale, whether
// the curves show dimensions while their grips are dragged, and the text and
// snap settings of the surface module's breaklines, boundaries and grade
// markers. Kept in the drawing's settings dictionary under "\VELMORA\Common"
// and "\VELMORA\Relief"; other modules read the public members directly.
#include "wincore/cstring.h"

class ZcDbDatabase;

class TqObSettingsDrawing {
public:
    // Null: the host's working database. The settings are loaded at once.
    explicit TqObSettingsDrawing(ZcDbDatabase* pDb = nullptr);
    TqObSettingsDrawing(const TqObSettingsDrawing& that) = default;
    TqObSettingsDrawing& operator=(const TqObSettingsDrawing& that) = default;
    ~TqObSettingsDrawing();

    ZcDbDatabase* database() const { return m_pDb; }
    void setDefaults();
    // Defaults, then what the drawing holds; a missing section or a key of
    // another type keeps the default.
    void loadSettings();
    // Writes all twenty-two keys; nothing without a database.
    void saveSettings();

    double outputScale() const { return m_dOutputScale; }
    // Written to the drawing only when the settings are saved.
    void setOutputScale(double dScale) { m_dOutputScale = dScale; }

private:
    ZcDbDatabase* m_pDb = nullptr;

public:
    double m_dOutputScale = 1.0;
    int m_bShowDimension = 1;

    int m_bBrkUsePlanOsnap = 1;
    int m_bBrkShowText = 1;
    CString m_strBrkTextStyle;
    double m_dBrkTextHeight = 0.1;
    CString m_strBrkTextColor;
    double m_dBrkTextSpaceX = 0.0;
    double m_dBrkTextSpaceY = 0.0;
    double m_dBrkFaultOffset = 0.001;
    int m_bBrkFaultShowSide = 1;
    double m_dBrkFaultSideOffset = 0.1;
    CString m_strBrkFaultSideColor;

    int m_bBndUsePlanOsnap = 1;
    int m_bBndShowText = 1;
    CString m_strBndTextStyle;
    double m_dBndTextHeight = 0.1;
    CString m_strBndTextColor;
    double m_dBndTextSpaceX = 0.0;
    double m_dBndTextSpaceY = 0.0;

    int m_nGradePrecision = 0;
    int m_nGradeUntType = 1;
};
