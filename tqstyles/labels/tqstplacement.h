#pragma once
// Where a label sits on the object it labels, in that object's own terms: a
// distance or parameter along a curve, a station and offset, a station and
// elevation in a view, a fixed point, a position between two points. The
// drawing point and direction are computed anew from the labelled entity
// whenever they are asked for, so labels follow their objects. Kinds that
// need a particular object's knowledge are converted by functions that the
// object modules register per kind; the style layer converts plain curves
// and fixed points itself.
#include <cstdint>
#include <map>

#include "tqobjects/tqrsobject.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqDbLabel;
class ZcDbDwgFiler;
class ZcDbEntity;
class ZcDbObject;

namespace TqSt {
enum PlacementType : std::int16_t {
    kPlacementNone = -1,
    kPlacementDistance = 0,
    kPlacementParam = 1,
    kPlacementVertexIndex = 2,
    kPlacementElement = 3,
    kPlacementCoordinate = 4,
    kPlacementStationOffset = 5,
    kPlacementStationElevation = 6,
    kPlacementOffsetElevation = 7,
    kPlacementPIIndex = 8,
    kPlacementGradeSE = 9,
    kPlacementGradeOE = 10,
    kPlacementGeologySE = 11,
    kPlacementPoint = 12,
    kPlacementTwoPoints = 13,
    kPlacementCurveSO = 14,
    kPlacementNetworkCase = 15,
};
}  // namespace TqSt

class TqStPlacement : public TqRsObject {
    friend class TqDbLabel;

public:
    // toLocation nonzero: the drawing point of the placement (a copy the
    // function may read freely) on the entity into point, which arrives
    // unset. Zero: the placement's parameters from the drawing point; false
    // when the point cannot be expressed.
    using PlacementConvertLocationFunc = bool (*)(ZcDbEntity* entity, TqStPlacement& placement,
                                                  ZcGePoint2d& point, int toLocation);

    // Which point of a two-point placement a grip moves.
    enum LocationPoint {
        kLocationPointLabel = 0,
        kLocationPointStart = 1,
        kLocationPointEnd = 2,
        kLocationPointMiddle = 3,
    };

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqStPlacement(ZcDbObject* owner = nullptr);
    TqStPlacement(const TqStPlacement& other);
    TqStPlacement& operator=(const TqStPlacement& other);
    ~TqStPlacement() override;

    // ---- Factories: a new placement of the kind (the caller's) ------------
    static TqStPlacement* newDistance(double distance, ZcDbObject* owner = nullptr);
    static TqStPlacement* newParam(double param, ZcDbObject* owner = nullptr);
    static TqStPlacement* newVertexIndex(int index, ZcDbObject* owner = nullptr);
    static TqStPlacement* newPIIndex(int index, ZcDbObject* owner = nullptr);
    static TqStPlacement* newElement(int elementIndex, double elementParam,
                                     ZcDbObject* owner = nullptr);
    static TqStPlacement* newCoordinate(const ZcGePoint2d& point, ZcDbObject* owner = nullptr);
    static TqStPlacement* newStationOffset(double station, double offset,
                                           ZcDbObject* owner = nullptr);
    static TqStPlacement* newStationElevation(double station, double elevation,
                                              ZcDbObject* owner = nullptr);
    static TqStPlacement* newOffsetElevation(double offset, double elevation,
                                             ZcDbObject* owner = nullptr);
    static TqStPlacement* newGradeSE(const ZcGePoint2d& start, const ZcGePoint2d& end, double param,
                                     ZcDbObject* owner = nullptr);
    static TqStPlacement* newGradeOE(const ZcGePoint2d& start, const ZcGePoint2d& end, double param,
                                     ZcDbObject* owner = nullptr);
    static TqStPlacement* newGeologySE(double station, double elevation,
                                       ZcDbObject* owner = nullptr);
    static TqStPlacement* newPoint(const ZcGePoint3d& point, ZcDbObject* owner = nullptr);
    static TqStPlacement* newTwoPoints(const ZcGePoint3d& start, const ZcGePoint3d& end,
                                       double param, ZcDbObject* owner = nullptr);
    static TqStPlacement* newCurveSO(double station, double offset, const ZcGePoint2d& point,
                                     ZcDbObject* owner = nullptr);
    static TqStPlacement* newNetworkCase(int index, double param, ZcDbObject* owner = nullptr);

    // ---- The same in place; fields of other kinds keep their values -------
    void initDistance(double distance);
    void initParam(double param);
    void initVertexIndex(int index);
    void initPIIndex(int index);
    void initElement(int elementIndex, double elementParam);
    void initCoordinate(const ZcGePoint2d& point);
    void initStationOffset(double station, double offset);
    void initStationElevation(double station, double elevation);
    void initOffsetElevation(double offset, double elevation);
    void initGradeSE(const ZcGePoint2d& start, const ZcGePoint2d& end, double param);
    void initGradeOE(const ZcGePoint2d& start, const ZcGePoint2d& end, double param);
    void initGeologySE(double station, double elevation);
    void initPoint(const ZcGePoint3d& point);
    void initTwoPoints(const ZcGePoint3d& start, const ZcGePoint3d& end, double param);
    void initCurveSO(double station, double offset, const ZcGePoint2d& point);
    void initNetworkCase(int index, double param);
    // Type -1 and every field zero (no write check).
    void reset();

    // ---- Accessors; setters never change the type --------------------------
    TqSt::PlacementType placementType() const;
    double distance() const;
    void setDistance(double value);
    double param() const;
    void setParam(double value);
    // Also the PI index.
    int vertexIndex() const;
    void setVertexIndex(int value);
    ZcGePoint2d coordinate() const;
    void setCoordinate(const ZcGePoint2d& value);
    double station() const;
    void setStation(double value);
    double offset() const;
    void setOffset(double value);
    double elevation() const;
    void setElevation(double value);
    int elementIndex() const;
    void setElementIndex(int value);
    double elementParam() const;
    void setElementParam(double value);
    ZcGePoint2d startPoint() const;
    void setStartPoint(const ZcGePoint2d& value);
    ZcGePoint2d endPoint() const;
    void setEndPoint(const ZcGePoint2d& value);
    double startElevation() const;
    void setStartElevation(double value);
    double endElevation() const;
    void setEndElevation(double value);

    // Kinds 0, 1, 3 and 15.
    bool isPlacementOnEntity() const;
    // Kinds 4 and 12.
    bool isPlacementOnCoordinate() const;
    // Kinds 9, 10 and 13.
    bool isPlacementBetweenPoints() const;

    // Never equal while either type is -1.
    bool operator==(const TqStPlacement& other) const;
    bool operator!=(const TqStPlacement& other) const { return !(*this == other); }

    // ---- Conversions -------------------------------------------------------
    // (-1e20, -1e20) wherever no point can be computed. The identifier forms
    // answer that too, with the open status in `status`, when the entity
    // cannot be opened (an erased one, say).
    ZcGePoint2d locationFromPlacement(ZcDbEntity* entity) const;
    ZcGePoint2d locationFromPlacement(const ZcDbObjectId& entityId,
                                      Zcad::ErrorStatus* status = nullptr) const;
    // A unit vector; the X axis where none can be computed.
    ZcGeVector2d directionFromPlacement(ZcDbEntity* entity) const;
    ZcGeVector2d directionFromPlacement(const ZcDbObjectId& entityId) const;
    ZcGePoint2d startLocationFromPlacement(ZcDbEntity* entity) const;
    ZcGePoint2d startLocationFromPlacement(const ZcDbObjectId& entityId) const;
    ZcGePoint2d endLocationFromPlacement(ZcDbEntity* entity) const;
    ZcGePoint2d endLocationFromPlacement(const ZcDbObjectId& entityId) const;
    // With elevation; the unset 3D point when the entity cannot be opened.
    ZcGePoint3d locationFromPlacement3d(const ZcDbObjectId& entityId,
                                        Zcad::ErrorStatus* status = nullptr) const;
    // Moves the placement to the drawing point (a grip's drag); false and
    // nothing changed when the point cannot be expressed.
    bool updatePlacementFromLocation(const ZcGePoint3d& point, const ZcDbObjectId& entityId,
                                     LocationPoint which);

    // ---- Converter registry -------------------------------------------------
    // False, and the first one kept, when the kind has a converter already.
    static bool appendPlacementConvertLocationFunc(TqSt::PlacementType kind,
                                                   PlacementConvertLocationFunc func);
    // Removes the kind's converter when it is `func` (a module unloading
    // takes back what it registered, and only that); true when removed.
    static bool removePlacementConvertLocationFunc(TqSt::PlacementType kind,
                                                   PlacementConvertLocationFunc func);
    static PlacementConvertLocationFunc placementConvertLocationFunc(TqSt::PlacementType kind);

    // ---- Filing (called by the owner inside its own) -------------------------
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

protected:
    static std::map<int, PlacementConvertLocationFunc> m_mapPlacementConvertLocationFunc;
    // While set, location (and identifier direction) requests answer the
    // cached values: the label entity computes them once per drawing. The
    // "с" is the Cyrillic letter, as every caller spells it.
    static bool isCaсhed;
    static ZcGePoint2d location;
    static ZcGeVector2d direction;

private:
    ZcGePoint2d convertedLocation(ZcDbEntity* entity) const;
    ZcGePoint2d convertedEndLocation(ZcDbEntity* entity, bool start) const;
    void moveTwoPoints(const ZcGePoint2d& q, LocationPoint which);

    TqSt::PlacementType m_placementType = TqSt::kPlacementNone;
    double m_distance = 0.0;
    double m_param = 0.0;
    std::int32_t m_vertexIndex = 0;
    ZcGePoint2d m_coordinate;
    double m_station = 0.0;
    double m_offset = 0.0;
    double m_elevation = 0.0;
    std::int32_t m_elementIndex = 0;
    double m_elementParam = 0.0;
    ZcGePoint2d m_startPoint;
    ZcGePoint2d m_endPoint;
    double m_startElevation = 0.0;
    double m_endElevation = 0.0;
};

// The style layer's own converter of kind 14 (station and offset along any
// host curve); registered at the module's initialisation.
bool tqstPlacementConvertCurveSO(ZcDbEntity* entity, TqStPlacement& placement, ZcGePoint2d& point,
                                 int toLocation);
