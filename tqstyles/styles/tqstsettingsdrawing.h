#pragma once
// The drawing-wide presentation settings of one drawing, kept in the
// drawing's settings section "\VELMORA\Common": a template value of each of
// the thirteen value kinds, whose formats say how numbers of that kind are
// shown, and switches for object snaps,
// isolation, rounding of profile values, the text of an empty value and
// regeneration. One object per open document, kept by
// TqBsDataManager<TqStSettingsDrawing>.
#include "tqbase/tqbsdatamanager.h"
#include "tqstyles/tqstvalueangle.h"
#include "tqstyles/tqstvaluearea.h"
#include "tqstyles/tqstvaluecoordinate.h"
#include "tqstyles/tqstvaluedirection.h"
#include "tqstyles/tqstvaluedistance.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqstyles/tqstvalueelevation.h"
#include "tqstyles/tqstvaluegrade.h"
#include "tqstyles/tqstvalueinteger.h"
#include "tqstyles/tqstvaluepaper.h"
#include "tqstyles/tqstvaluestation.h"
#include "tqstyles/tqstvaluestring.h"
#include "tqstyles/tqstvaluetypes.h"
#include "tqstyles/tqstvaluevolume.h"
#include "wincore/cstring.h"

class ZcDbDatabase;

class TqStSettingsDrawing {
public:
    // The working database when none is given; the drawing's values are loaded.
    explicit TqStSettingsDrawing(ZcDbDatabase* database = nullptr);

    // A missing section or key keeps the defaults; a switch stored as "."
    // reads as the unset integer, one that is not a whole number is ignored.
    void loadSettings();
    // Creates the section when missing; switches are written as decimal
    // texts, "." for the unset integer.
    void saveSettings();
    void setDefaults() {}
    ZcDbDatabase* database() const { return m_pDatabase; }

    // The template value of a kind (codes 0-12), named first when a name is
    // given; any other code answers null and names nothing. Callers clone
    // the answer before changing it.
    TqStValue* settingsValue(TqSt::ValueType type, const wchar_t* name = nullptr);

    // The drawing's output scale, kept by the objects module's drawing settings.
    double outputScale() const;
    void setOutputScale(double scale);

    int visibleOsnapByLayer() const { return m_nVisibleOsnapByLayer; }
    void setVisibleOsnapByLayer(int value) { m_nVisibleOsnapByLayer = value; }
    int visibleIsolationObject() const { return m_nVisibleIsolationObject; }
    void setVisibleIsolationObject(int value) { m_nVisibleIsolationObject = value; }
    int useRoundProfileElevation() const { return m_nUseRoundProfileElevation; }
    void setUseRoundProfileElevation(int value) { m_nUseRoundProfileElevation = value; }
    int useRoundProfileGrade() const { return m_nUseRoundProfileGrade; }
    void setUseRoundProfileGrade(int value) { m_nUseRoundProfileGrade = value; }
    int roundProfilePrecision() const { return m_nRoundProfileElevationPrecision; }
    void setRoundProfileElevationPrecision(int value) { m_nRoundProfileElevationPrecision = value; }
    CString emptyValueString() const { return m_strEmptyValueString; }
    void setEmptyValueString(const CString& value) { m_strEmptyValueString = value; }
    int showBrokenPropertyName() const { return m_nShowBrokenPropertyName; }
    void setShowBrokenPropertyName(const int& value) { m_nShowBrokenPropertyName = value; }
    int updateDrawingOnRegenAll() const { return m_nUpdateDrawingOnRegenAll; }
    void setUpdateDrawingOnRegenAll(int value) { m_nUpdateDrawingOnRegenAll = value; }

private:
    template <class Settings, class Visit>
    friend void visitSwitches(Settings& s, Visit visit);
    template <class Settings, class Visit>
    friend void visitTemplates(Settings& s, Visit visit);

    TqStValueInteger m_valueInteger;
    TqStValueString m_valueString;
    TqStValueDouble m_valueDouble;
    TqStValueDistance m_valueDistance;
    TqStValueCoordinate m_valueCoordinate;
    TqStValueElevation m_valueElevation;
    TqStValueAngle m_valueAngle;
    TqStValueDirection m_valueDirection;
    TqStValueArea m_valueArea;
    TqStValueVolume m_valueVolume;
    TqStValueGrade m_valueGrade;
    TqStValueStation m_valueStation;
    TqStValuePaper m_valuePaper;
    ZcDbDatabase* m_pDatabase;
    int m_nVisibleOsnapByLayer = 0;
    int m_nVisibleIsolationObject = 0;
    int m_nUseRoundProfileElevation = 1;
    int m_nUseRoundProfileGrade = 1;
    int m_nRoundProfileElevationPrecision = 2;
    CString m_strEmptyValueString = L"????";
    int m_nShowBrokenPropertyName = 1;
    int m_nUpdateDrawingOnRegenAll = 0;
};

// The style module's per-document settings manager.
using TqStSettingsDrawingManager = TqBsDataManager<TqStSettingsDrawing>;
