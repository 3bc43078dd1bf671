#pragma once
// The general label of a linear object (a host line, arc or polyline, or one
// of the system's own curves): a segment of it, a point by station and
// offset, or a point at a curve parameter. A segment label carries a style
// for straight elements and one for arcs and draws with the one of the
// element under it. The label keeps design and existing elevations with
// their surfaces and update flags as the command layer sets them; the work
// elevation is their difference. The labelled object knows its labels by a
// connection record, which a label erased on its own takes away.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdblabel.h"
#include "tqtopoplanobjects/tqtpgenerallabelelevations.h"
#include "wincore/cstring.h"
#include "wincore/wintypes.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgelineseg2d.h"

class COleVariant;
class ZcDbCurve;
class TqRsLabelEntity;
class TqStFeatureData;
class TqStValue;

class TqDbGeneralLabelEntity : public TqDbLabel {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeneralLabelEntity, TqBsAppNameCallback);
    // The test programs reach the protected hooks through it.
    friend struct TqDbGeneralLabelEntityProbe;
    // The tables of one linear object fill the drawing context per row.
    friend class TqDbTableDataCurveEntityPointOn;
    friend class TqDbTableDataCurveEntitySegment;
    // The reactor on the labelled object brings the label up to date.
    friend class TqTcGeneralLabelReactor;

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    // The registered application of the connection records.
    static constexpr const wchar_t* kConnectionApp = L"GENERAL_LABEL";

    enum LabelEntityType : std::uint8_t {
        kSegment = 0,
        kStationOffset = 1,
        kPointOn = 2,
        kNone = 255,
    };

    TqDbGeneralLabelEntity();
    // A label at a curve parameter. kSegment: the two styles are those of
    // straight elements and arcs, and the active one follows the element
    // there; kPointOn (or any other kind): a label style and a marker style.
    // (Both kinds take the same arguments, so the kind tells them apart.)
    TqDbGeneralLabelEntity(LabelEntityType kind, const ZcDbObjectId& firstStyle,
                           const ZcDbObjectId& secondStyle, double param,
                           const ZcDbObjectId& labelled);
    // A station-and-offset label fixed at a plan point.
    TqDbGeneralLabelEntity(const ZcDbObjectId& labelStyle, const ZcDbObjectId& markerStyle,
                           const ZcGePoint2d& point, const ZcDbObjectId& labelled);
    // A station-and-offset label that follows the object.
    TqDbGeneralLabelEntity(const ZcDbObjectId& labelStyle, const ZcDbObjectId& markerStyle,
                           double station, double offset, const ZcGePoint2d& point,
                           const ZcDbObjectId& labelled);
    TqDbGeneralLabelEntity(const TqDbGeneralLabelEntity& other);
    TqDbGeneralLabelEntity& operator=(const TqDbGeneralLabelEntity& other);
    ~TqDbGeneralLabelEntity() override;

    LabelEntityType type() const;
    // True while the placement is a fixed plan point.
    bool fixCoordinateXY() const;
    // Fixing makes the placement the plan point; releasing turns the point
    // into station and offset on the labelled object. Releasing answers the
    // open status, the placement kept, when the object does not open, and
    // keeps the placement when the point has no station on it.
    Zcad::ErrorStatus setFixCoordinateXY(bool fixed);

    // Replacing the style in use switches the active style too.
    ZcDbObjectId styleTangentId() const;
    void setStyleTangentId(const ZcDbObjectId& id);
    ZcDbObjectId styleCurveId() const;
    void setStyleCurveId(const ZcDbObjectId& id);

    double elevationRed() const;
    void setElevationRed(const double& value);
    double elevationBlack() const;
    void setElevationBlack(const double& value);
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

    CString labelTypeString() const override;
    CString labeledObjectString() const override;
    // Station-and-offset and point-on labels: the labelled point (outside a
    // draw, the placement's point on the object), at elevation 0.
    ZcGePoint3d markerPosition() const override;

    // Fill a style's feature data with the values (and, unless appending
    // only, the callbacks and locations) of a straight element, an arc, a
    // station-and-offset point and a point on the object.
    static void connectToLabelStyleDataTangent(TqStFeatureData& data, bool appendOnly);
    static void connectToLabelStyleDataCurve(TqStFeatureData& data, bool appendOnly);
    static void connectToLabelStyleDataSO(TqStFeatureData& data);
    static void connectToLabelStyleDataPointOn(TqStFeatureData& data, bool appendOnly);

    // The callbacks of the label being drawn; 1 when the value, point or
    // direction is given.
    static int layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                         const TqRsLabelEntity* component);
    static int layout_FeatureGetDirection(ZcGeVector2d& direction);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetDataObjectInfo(ZcDbObjectId& id);

    // The values of one element: its plan line or arc, the distances along
    // the object at its ends and its elevations there. 0 for a name they do
    // not know, and for a grade over no plan distance.
    static int layout_FeatureGetValueTangent(const CString& name, COleVariant& value,
                                             const ZcGeLineSeg2d& line, double startDistance,
                                             double endDistance, double startElevation,
                                             double endElevation);
    static int layout_FeatureGetValueCurve(const CString& name, COleVariant& value,
                                           const ZcGeCircArc2d& arc, double startDistance,
                                           double endDistance, double startElevation,
                                           double endElevation);
    // The values of the drawing context; a name they do not know is there
    // without a value.
    static int layout_FeatureGetValueSO(const CString& name, COleVariant& value,
                                        const TqStValue* format);
    static int layout_FeatureGetValuePointOn(const CString& name, COleVariant& value,
                                             const TqStValue* format);

    // Drops the drawing context's curve decorator (the module's unload).
    static void releaseDrawContext();

    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    // A segment label takes the tangent style on a straight element and the
    // curve style on an arc; other elements and kinds keep their style.
    void setupCurrentLabelStyle() override;
    Zcad::ErrorStatus subErase(bool erasing) override;
    void connectToLabelStyle(TqDbLabelStyle* style) override;
    void initLabelDraw(TqDbLabelStyle* style, ZcDbEntity* labelled) override;
    void endLabelDraw(TqDbLabelStyle* style, ZcDbEntity* labelled) override;

    // The point of the curve at a parameter (decorator counting) into the
    // drawing context, for the label (null for a table row); 1.
    static int layout_MakeFeatureDataPointOn(ZcDbCurve* curve, double param,
                                             TqDbGeneralLabelEntity* label);
    // Every item of the drawing context back to its initial value; the
    // decorator lets go of its curve too when asked.
    static void resetDrawContext(bool releaseCurve);

private:
    void copyEntityFields(const TqDbGeneralLabelEntity& other);
    // The style of the element of the curve under a segment label (the
    // general label reactor hands over the curve that is telling it changed).
    void takeStyleOfElement(const ZcDbCurve* curve);

    std::uint8_t m_type = kNone;
    ZcDbObjectId m_styleTangentId;
    ZcDbObjectId m_styleCurveId;
    TqTpGeneralLabelElevations m_elevations;
};
