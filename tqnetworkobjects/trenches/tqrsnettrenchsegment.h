#pragma once
// One run of a trench: a stretch of excavation along one or more pipes that
// lie side by side in it. It keeps a record per pipe (where the pipe runs,
// its diameter, the ground at both ends and the user's bedding, backfill,
// joint and clearance), the user's parameters of the whole stretch and the
// results of its calculation, and the plan entities its trench draws it by.
// Its trench makes it, numbers it, owns it and files it.
#include <cstdint>
#include <vector>

#include "afx/cstringarray.h"
#include "tqnetworkobjects/tqdbnettrench.h"
#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/rx/zcarray.h"

class ZcGiWorldDraw;

class TqRsNetTrenchSegment : public TqRsObject {
    friend class TqDbNetTrench;

public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // How the pipes are laid; each of 0 to 4 has its rule of minimum bottom
    // width, 5 has none.
    enum PipePillingType : std::int32_t {
        kPilling0 = 0,
        kPilling1 = 1,
        kPilling2 = 2,
        kPilling3 = 3,
        kPilling4 = 4,
        kPillingNone = 5,
    };
    // The pipes' joints; 3 is none.
    enum JointConnectionType : std::int32_t {
        kJoint0 = 0,
        kJoint1 = 1,
        kJoint2 = 2,
        kJointNone = 3,
    };

    enum PropertyType : std::int32_t {
        kNumber = 0,
        kNetNames = 1,
        kPipeInscriptions = 2,
        kStartStations = 3,
        kEndStations = 4,
        kLength = 5,
        kStartHeight = 6,
        kStartElevation = 7,
        kEndHeight = 8,
        kEndElevation = 9,
        kMiddleHeight = 10,
        kStartSectionArea = 11,
        kEndSectionArea = 12,
        kMiddleSectionArea = 13,
        kGrade = 14,
        kWorkZones = 15,
        kShortage = 16,
        kPipesVolume = 17,
        kTrenchVolume = 18,
        kPouringHeights = 19,
        kFilingUpHeights = 20,
        kSandVolume = 21,
        kFilingUpVolume = 22,
        kManualDiggingVolume = 23,
        kMechanizedDiggingVolume = 24,
        kExcessVolume = 25,
        kExcessWeight = 26,
        kDensity = 27,
        kDescription = 28,
    };

    // One pipe of the run.
    class TqRsNetTrenchSegmentParams : public TqRsObject {
        friend class TqRsNetTrenchSegment;

    public:
        static constexpr std::uint32_t kCurrentVersionNumber = 1;

        TqRsNetTrenchSegmentParams(const TqRsNetTrenchSegmentParams& other) = default;
        TqRsNetTrenchSegmentParams& operator=(const TqRsNetTrenchSegmentParams& other) = default;
        ~TqRsNetTrenchSegmentParams() override;

        CString netName() const;
        void setNetName(const CString& name);
        int ownerSegmentId() const;
        void setOwnerSegmentId(int id);
        int startVertexId() const;
        void setStartVertexId(int id);
        int endVertexId() const;
        void setEndVertexId(int id);
        double startStation() const;
        void setStartStation(double station);
        double endStation() const;
        void setEndStation(double station);
        double startParam() const;
        void setStartParam(double param);
        double endParam() const;
        void setEndParam(double param);
        // Plan position with z at the pipe's lowest point.
        ZcGePoint3d startPipeCoordinate() const;
        void setStartPipeCoordinate(const ZcGePoint3d& point);
        ZcGePoint3d endPipeCoordinate() const;
        void setEndPipeCoordinate(const ZcGePoint3d& point);
        double pipeDiameter() const;
        void setPipeDiameter(double diameter);
        double pipeWallWidth() const;
        void setPipeWallWidth(double width);
        CString pipeInscription() const;
        void setPipeInscription(const CString& text);
        double startElevation() const;
        void setStartElevation(double elevation);
        double endElevation() const;
        void setEndElevation(double elevation);
        double pouringHeight() const;
        void setPouringHeight(double height);
        double filingUpHeight() const;
        void setFilingUpHeight(double height);
        JointConnectionType jointConnection() const;
        void setJointConnection(JointConnectionType joint);
        double workZone() const;
        void setWorkZone(double zone);

        void resetInputParams();
        void resetUserParams();
        void resetAll();
        TqRsNetTrenchSegmentParams* getCopy() const;
        void copyUserParams(const TqRsNetTrenchSegmentParams* other);
        // Exchanges the pipe's start and end.
        void revert();

        virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
        // A failed read leaves the record as it was.
        virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

    protected:
        TqRsNetTrenchSegmentParams();

    private:
        CString m_netName;
        std::int32_t m_ownerSegmentId = -1;
        std::int32_t m_startVertexId = -1;
        std::int32_t m_endVertexId = -1;
        double m_startStation = 0;
        double m_endStation = 0;
        double m_startParam = 0;
        double m_endParam = 1.0;
        ZcGePoint3d m_startPipeCoordinate;
        ZcGePoint3d m_endPipeCoordinate;
        double m_pipeDiameter = 0;
        double m_pipeWallWidth = 0;
        CString m_pipeInscription;
        double m_startElevation = 0;
        double m_endElevation = 0;
        double m_pouringHeight = 0;
        double m_filingUpHeight = 0;
        JointConnectionType m_jointConnection = kJointNone;
        double m_workZone = 0;
    };

    ~TqRsNetTrenchSegment() override;
    TqRsNetTrenchSegment(const TqRsNetTrenchSegment&) = delete;
    TqRsNetTrenchSegment& operator=(const TqRsNetTrenchSegment&) = delete;

    // ---- Pipes
    int numberPipes() const;
    TqRsNetTrenchSegmentParams* params(int index) const;
    // A pipe with its defaults and the run's owner, appended.
    TqRsNetTrenchSegmentParams* addParams();
    // Appends the record; the run owns it from now on.
    void addParams(TqRsNetTrenchSegmentParams* params);
    void removeParam(int index);
    void removeAllParams();

    // ---- Plan entities (the run's own; the caller must not delete them)
    // Empties the array (without deleting what it held: those are not the
    // caller's to lose here) and appends the run's entities.
    void getDrawingEntities(ZcArray<void*>& entities) const;
    // The run takes over the given entities and deletes its old ones.
    void setDrawingEntities(const ZcArray<void*>& entities);
    // Deletes the caller's entities the array holds and appends a clone of
    // the section outline, the caller's.
    void getStartSectionContours(ZcArray<void*>& entities) const;
    void getEndSectionContours(ZcArray<void*>& entities) const;

    // ---- Values
    int number() const;
    void setNumber(int number);
    int indexInGroup() const { return m_indexInGroup; }
    void setIndexInGroup(int index) { m_indexInGroup = index; }
    double startElevation() const;
    void setStartElevation(double value);
    double endElevation() const;
    void setEndElevation(double value);
    double length() const;
    void setLength(double value);
    double startHeight() const;
    void setStartHeight(double value);
    double endHeight() const;
    void setEndHeight(double value);
    double bottomWidth() const;
    void setBottomWidth(double value);
    double grade() const;
    // Never below 1e-10.
    void setGrade(double grade);
    double density() const;
    void setDensity(double value);
    double shortage() const;
    void setShortage(double value);
    double bottomArea() const;
    void setBottomArea(double value);
    double sandVolume() const;
    void setSandVolume(double value);
    double filingUpVolume() const;
    void setFilingUpVolume(double value);
    double pipesVolume() const;
    void setPipesVolume(double value);
    double trenchVolume() const;
    void setTrenchVolume(double value);
    double startSectionArea() const;
    void setStartSectionArea(double value);
    double endSectionArea() const;
    void setEndSectionArea(double value);
    double manualDiggingVolume() const;
    void setManualDiggingVolume(double value);
    double mechanizedDiggingVolume() const;
    void setMechanizedDiggingVolume(double value);
    double excessVolume() const;
    void setExcessVolume(double value);
    double excessWeight() const;
    void setExcessWeight(double value);
    double middleHeight() const;
    double middleSectionArea() const;

    // The laying kind and a pipe's joint set the pipes' clearances by the
    // minimum bottom width.
    PipePillingType pipePilling() const;
    void setPipePilling(PipePillingType kind);
    JointConnectionType jointConnection(int index) const;
    void setJointConnection(int index, JointConnectionType joint);
    double workZone(int index) const;
    void setWorkZone(int index, double value);
    double pouringHeight(int index) const;
    void setPouringHeight(int index, double value);
    double filingUpHeight(int index) const;
    void setFilingUpHeight(int index, double value);
    CString netName(int index) const;
    void setNetName(int index, const CString& name);

    // The bucket setters recompute the shortage from the trench's table.
    TqDbNetTrench::BucketType bucketType() const;
    void setBucketType(TqDbNetTrench::BucketType kind);
    TqDbNetTrench::BucketVolumeType bucketVolumeType() const;
    void setBucketVolumeType(TqDbNetTrench::BucketVolumeType kind);
    double bucketVolume() const;
    void setBucketVolume(double volume);

    ZcCmColor color() const;
    virtual Zcad::ErrorStatus setColor(const ZcCmColor& color, bool doSubents = true);
    virtual Zcad::ErrorStatus setColorIndex(unsigned short index, bool doSubents = true);

    // ---- Report values (the property table)
    int getProperty(int type, int& value) const;
    int getProperty(int type, double& value) const;
    int getProperty(int type, CString& text) const;
    // 1 with the value written for the integer, number and text types; 0,
    // with the text untouched, for the others.
    int getPropertyAsString(int type, CString& text) const;
    int setProperty(int type, const int& value);
    int setProperty(int type, const double& value);
    int setProperty(int type, const CString& text);
    int getPropertyArray(int type, ZcArray<int>& values) const;
    int getPropertyArray(int type, ZcArray<double>& values) const;
    int getPropertyArray(int type, CStringArray& texts) const;
    static CString propertyName(PropertyType type);

    // The minimum trench bottom width for one pipe.
    static double minBottomWidthByParams(double diameter, PipePillingType laying,
                                         JointConnectionType joint);

    // ---- Sections and volumes
    // Recomputes the sections at both ends, the areas, depths and volumes. A
    // run without pipes gets zero outputs and depths.
    void calculate();
    // Only both section areas and the trench volume.
    void calculateSegmentVolume();
    // The outline of the trench over pipes given by ground level, (section x,
    // bottom level), diameter and clearance at the bottom, one entry each, in
    // the run's slope: the union of the pipes' trapezoids under one ground
    // line. The caller owns it.
    ZcDbPolyline* calculateSections(const ZcArray<double>& ground,
                                    const ZcArray<ZcGePoint2d>& points,
                                    const ZcArray<double>& diameters,
                                    const ZcArray<double>& clearances) const;
    // Appends the outline (the caller's) at the distance along the run from
    // its start (`fromStart` non-zero) or its end. Each pipe that crosses the
    // cut takes its own place in it; when none does the outline is empty.
    void getOffsetSection(ZcArray<void*>& entities, double distance, int fromStart) const;
    // p.z between a and b by plan distance from a.
    static void calculateZInPoint(const ZcGePoint3d& a, const ZcGePoint3d& b, ZcGePoint3d& p);
    static int compareByX(const void* a, const void* b);
    static int compareByY(const void* a, const void* b);
    static void sortPointsByX(ZcArray<ZcGePoint2d>& points);
    static void sortPointsByY(ZcArray<ZcGePoint2d>& points);
    // 1 strictly inside the closed polygon of the vertices, else 0.
    static int isPointInsidePolyline(const ZcDbPolyline* polyline, const ZcGePoint3d& point);

    // ---- Plan contour
    // The outline of the trench's top edges in plan (the caller's), or null
    // for a run whose sections are not computed.
    ZcDbPolyline* upContour() const;
    // The line along the middle of the contour (the caller's), or null.
    ZcDbPolyline* upAx() const;
    virtual bool subWorldDraw(ZcGiWorldDraw* draw);
    // 1 when the plan contours of both runs meet.
    int isCanJoinTo(const TqRsNetTrenchSegment* other) const;
    // A coarse pre-test: 1 when lines through an edge of each lie within
    // 1e-10 of each other.
    static int isProbablyIntersects(const ZcDbPolyline* a, const ZcDbPolyline* b);
    // The parts of the polyline outside the closed contour, as new polylines
    // appended to `parts` (the caller's).
    static void getPolylinesPartsOutsidePolyline(const ZcDbPolyline* contour,
                                                 const ZcDbPolyline* polyline,
                                                 ZcArray<void*>& parts);
    // 1 when the counterclockwise angle from w to v is at least pi (w points
    // to the left of v), else -1.
    static int signByVectors(ZcGeVector2d v, ZcGeVector2d w);
    // Appends a small 3D sketch of the trench near the run's start
    // (`fromStart` non-zero) or end: the edge lines, the end outline, the
    // outline 2 inside (half the length on a run shorter than 2), the pipes
    // as cylinders between them (the one numbered `highlighted` in the
    // highlight colour) and the dimensions of the pipes' working clearances,
    // beddings and backfills. X runs along the trench from the end, Y across
    // it, Z is the elevation. The entities are new and the caller's; a run
    // never calculated adds nothing.
    void getPreviewEntities(ZcArray<void*>& entities, int fromStart, int highlighted) const;

    // ---- Splitting, separating, joining (a run of a trench only)
    // Cuts the run across its axis at the axis point nearest `point`; the
    // new run, holding the part beyond the cut, stands right after this one
    // in the trench. Null when nothing was cut (a point at an end).
    TqRsNetTrenchSegment* splitByPoint(const ZcGePoint3d& point);
    // Every pipe but the first gets a run of its own at the end of the
    // trench; this run and the new ones are appended to `runs` (the
    // trench's). Nothing for fewer than two pipes.
    void separate(ZcArray<void*>& runs);
    // Cuts both runs where their ends face each other and moves the pipes
    // of the matching piece of `other` into the matching piece of this run,
    // removing that piece from the trench. The run that received the pipes,
    // or null: for no join, a null `other` or one of another trench.
    TqRsNetTrenchSegment* joinTo(TqRsNetTrenchSegment* other);
    // The curve's parameters at the points (repeated points once, values
    // near an integer rounded to it, sorted on request, near repeats once).
    void convertPointsToParam(ZcArray<ZcGePoint3d>& points, const ZcDbCurve* curve,
                              ZcArray<double>& params, int sort);
    // Sorts values[first..last] ascending.
    static void sortDoubleArray(ZcArray<double>& values, int first, int last);

    void resetInputParams();
    void resetUserParams();
    void resetOutputParams();
    void resetAll();
    // A new run without owner with the source's parameters and pipes.
    TqRsNetTrenchSegment* getCopy() const;
    void copyUserParams(const TqRsNetTrenchSegment* other);

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // A damaged record (an error, a count the bytes left cannot hold) leaves
    // the run as it was.
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

protected:
    TqRsNetTrenchSegment();

private:
    // 1 when the point lies in the plan contour, on it, or within the
    // tolerance (above 1e-10) of it.
    int isPointInside(const ZcGePoint3d& point, double tolerance) const;
    double slope() const;
    void calculatePipesVolume();
    void calculateLength();
    void calculateStartSectionArea();
    void calculateEndSectionArea();
    void calculateSandVolume();
    void calculateHeights();
    void calculateManualDiggingVolume();
    // The section outline at the start (end) of every pipe, with its area.
    double calculateEndsSection(bool atStart, ZcDbPolyline& outline) const;

    TqRsNetTrenchSegmentParams* pipe(int index) const;
    double* doubleProperty(int type);
    void markTrenchForUpdate();
    void deleteDrawingEntities();

    std::int32_t m_number = -1;
    std::int32_t m_indexInGroup = -1;
    double m_startElevation = 0;
    double m_endElevation = 0;
    double m_length = 0;
    double m_startHeight = 0;
    double m_endHeight = 0;
    double m_bottomWidth = 0;
    std::vector<TqRsNetTrenchSegmentParams*> m_pipes;
    double m_grade = 2.0;
    double m_density = 0;
    PipePillingType m_pipePilling = kPillingNone;
    TqDbNetTrench::BucketType m_bucketType = TqDbNetTrench::kBucketNone;
    TqDbNetTrench::BucketVolumeType m_bucketVolumeType = TqDbNetTrench::kBucketVolumeOther;
    double m_bucketVolume = 0;
    double m_shortage = 0;
    CString m_description;
    ZcCmColor m_color;
    double m_bottomArea = 0;
    double m_sandVolume = 0;
    double m_filingUpVolume = 0;
    double m_pipesVolume = 0;
    double m_trenchVolume = 0;
    double m_startSectionArea = 0;
    double m_endSectionArea = 0;
    double m_manualDiggingVolume = 0;
    double m_mechanizedDiggingVolume = 0;
    double m_excessVolume = 0;
    double m_excessWeight = 0;
    ZcDbPolyline m_startSection;
    ZcDbPolyline m_endSection;
    ZcCmColor m_highlightColor;
    std::vector<ZcDbEntity*> m_drawingEntities;
};
