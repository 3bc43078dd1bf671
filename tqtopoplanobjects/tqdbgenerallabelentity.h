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

class TqDbGeneralLabelEntity : public TqDbLabel {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeneralLabelEntity, TqBsAppNameCallback);
    // The test programs reach the protected hooks through it.
    friend struct TqDbGeneralLabelEntityProbe;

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

    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    // A segment label takes the tangent style on a straight element and the
    // curve style on an arc; other elements and kinds keep their style.
    void setupCurrentLabelStyle() override;
    Zcad::ErrorStatus subErase(bool erasing) override;

private:
    void copyEntityFields(const TqDbGeneralLabelEntity& other);

    std::uint8_t m_type = kNone;
    ZcDbObjectId m_styleTangentId;
    ZcDbObjectId m_styleCurveId;
    TqTpGeneralLabelElevations m_elevations;
};
