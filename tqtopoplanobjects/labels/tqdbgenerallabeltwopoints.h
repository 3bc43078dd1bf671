#pragma once
// The general label of the straight connection between two 3D points: its
// plan and 3D length, direction, grade and the stations, coordinates and
// elevations of its ends. It is attached to no object; both points and
// their elevations live in its placement, and the label stands at the
// middle of the connection unless it is dragged away.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdblabel.h"
#include "wincore/wintypes.h"
#include "zrx/ge/zcgepoint3d.h"

class COleVariant;
class TqRsLabelEntity;
class TqStFeatureData;
class TqStValue;

class TqDbGeneralLabelTwoPoints : public TqDbLabel {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeneralLabelTwoPoints, TqBsAppNameCallback);
    // The test programs reach the drawing hooks through it.
    friend struct TqDbGeneralLabelTwoPointsProbe;

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbGeneralLabelTwoPoints();
    // A two-point placement from start to end, the label at the middle.
    TqDbGeneralLabelTwoPoints(const ZcDbObjectId& labelStyle, const ZcGePoint3d& start,
                              const ZcGePoint3d& end);
    TqDbGeneralLabelTwoPoints(const TqDbGeneralLabelTwoPoints& other);
    TqDbGeneralLabelTwoPoints& operator=(const TqDbGeneralLabelTwoPoints& other);
    ~TqDbGeneralLabelTwoPoints() override;

    // The general two-point label style type (32).
    int type() const;
    // The plan point with its elevation as Z; the setters take both.
    ZcGePoint3d startPoint() const;
    void setStartPoint(const ZcGePoint3d& point);
    ZcGePoint3d endPoint() const;
    void setEndPoint(const ZcGePoint3d& point);
    // Where the label stands on the connection.
    ZcGePoint2d coordinate() const;

    CString labelTypeString() const override;
    CString labeledObjectString() const override;

    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    // Clears the feature data, installs this class's callbacks and appends
    // its values and locations, with the expression storage of its type.
    static void connectToLabelStyleDataTwoPoints(TqStFeatureData& data);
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
};
