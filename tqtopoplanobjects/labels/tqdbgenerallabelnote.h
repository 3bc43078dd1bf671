#pragma once
// The free note of the general labels: a label at a 3D point of the drawing,
// attached to no object, showing the point's coordinates, its design,
// existing and work elevations and its design and existing grades. The
// elevations, grades, surface names and their update flags are stored as the
// command layer sets them; the label's text angle includes the grade angle.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdblabel.h"
#include "tqtopoplanobjects/tqtpgenerallabelelevations.h"
#include "wincore/cstring.h"
#include "wincore/wintypes.h"
#include "zrx/ge/zcgepoint3d.h"

class COleVariant;
class TqRsLabelEntity;
class TqStFeatureData;
class TqStValue;

class TqDbGeneralLabelNote : public TqDbLabel {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeneralLabelNote, TqBsAppNameCallback);
    // The test programs reach the drawing hooks through it.
    friend struct TqDbGeneralLabelNoteProbe;

    static constexpr std::uint32_t kCurrentVersionNumber = 2;

    TqDbGeneralLabelNote();
    // A point placement at the 3D point.
    TqDbGeneralLabelNote(const ZcDbObjectId& labelStyle, const ZcDbObjectId& markerStyle,
                         const ZcGePoint3d& point);
    TqDbGeneralLabelNote(const TqDbGeneralLabelNote& other);
    TqDbGeneralLabelNote& operator=(const TqDbGeneralLabelNote& other);
    ~TqDbGeneralLabelNote() override;

    // The general note label style type (31).
    int type() const;
    // The plan point with the placement's elevation; the setter makes a
    // point placement.
    ZcGePoint3d position() const;
    void setPosition(const ZcGePoint3d& point);
    // The plan point; the setter makes a coordinate placement and keeps the
    // elevation.
    ZcGePoint2d coordinate() const;
    void setCoordinate(const ZcGePoint2d& point);
    double elevation() const;
    void setElevation(double value);

    double elevationRed() const;
    void setElevationRed(const double& value);
    double elevationBlack() const;
    void setElevationBlack(const double& value);
    // Design minus existing; the setter moves the design elevation.
    double elevationWork() const;
    void setElevationWork(const double& value);
    CString surfaceNameRed() const;
    void setSurfaceNameRed(const CString& name);
    CString surfaceNameBlack() const;
    void setSurfaceNameBlack(const CString& name);
    bool isAutoUpdateElevationRed() const;
    void setAutoUpdateElevationRed(const bool& flag);
    bool isAutoUpdateElevationBlack() const;
    void setAutoUpdateElevationBlack(const bool& flag);
    double gradeRed() const;
    void setGradeRed(const double& value);
    double gradeBlack() const;
    void setGradeBlack(const double& value);
    bool isAutoUpdateGradeRed() const;
    void setAutoUpdateGradeRed(const bool& flag);
    bool isAutoUpdateGradeBlack() const;
    void setAutoUpdateGradeBlack(const bool& flag);
    // Setting the rotation type takes the grade angle out of the text
    // angle and sets it to 0.
    int typeRotateByGrade() const;
    void setTypeRotateByGrade(const int& type);
    // Setting the grade angle replaces the old one within the text angle.
    double gradeAngle() const;
    void setGradeAngle(const double& angle);

    CString labelTypeString() const override;
    CString labeledObjectString() const override;
    ZcGePoint3d markerPosition() const override;

    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    static void connectToLabelStyleDataNote(TqStFeatureData& data);
    // The callbacks; 1 when the value, point or direction is given.
    static int layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                         const TqRsLabelEntity* component);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetDataObjectInfo(ZcDbObjectId& id);
    static int layout_FeatureGetDirection(ZcGeVector2d& direction);

protected:
    Zcad::ErrorStatus subErase(bool erasing) override;
    void connectToLabelStyle(TqDbLabelStyle* style) override;
    void initLabelDraw(TqDbLabelStyle* style, ZcDbEntity* labelled) override;
    void endLabelDraw(TqDbLabelStyle* style, ZcDbEntity* labelled) override;

private:
    void copyNoteFields(const TqDbGeneralLabelNote& other);

    TqTpGeneralLabelElevations m_elevations;
    double m_gradeRed = 0.0;
    double m_gradeBlack = 0.0;
    std::int8_t m_typeRotateByGrade = 0;
    double m_gradeAngle = 0.0;
    bool m_autoUpdateGradeRed = true;
    bool m_autoUpdateGradeBlack = true;
};
