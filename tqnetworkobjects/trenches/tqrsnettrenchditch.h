#pragma once
// One pit of a trench: the excavation dug around a well, a prismoid whose
// rectangular bottom surrounds the well's base at the depth of the sand
// bedding and whose sides slope outwards up to the well's top. It keeps the
// well by value (identifier, number, mark, network name, position,
// direction), the excavation parameters and the quantities it calculates.
// Its trench makes it, owns it and files it.
#include <cstdint>

#include "tqnetworkobjects/tqdbnettrench.h"
#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/rx/zcarray.h"

class ZcGiWorldDraw;

class TqRsNetTrenchDitch : public TqRsObject {
    friend class TqDbNetTrench;

public:
    // Version 2 adds the bucket, its volume and the well number, which
    // version 1 did not keep.
    static constexpr std::uint32_t kCurrentVersionNumber = 2;

    enum PropertyType : std::int32_t {
        kNumber = 0,
        kShaftNumber = 1,
        kNetName = 2,
        kShaftMark = 3,
        kShaftDiameter = 4,
        kShaftA = 5,
        kShaftB = 6,
        kGrade = 7,
        kSandBaseHeight = 8,
        kShaftHeight = 9,
        kDensity = 10,
        kShortage = 11,
        kWorkZone = 12,
        kBottomArea = 13,
        kUpArea = 14,
        kDitchVolume = 15,
        kShaftVolume = 16,
        kDeltaVolume = 17,
        kSandVolume = 18,
        kManualDiggingVolume = 19,
        kMechanizedDiggingVolume = 20,
        kFilingUpVolume = 21,
        kExcessVolume = 22,
        kExcessWeight = 23,
        kPerimeter = 24,
        kDescription = 25,
    };

    // Every field and the owner.
    TqRsNetTrenchDitch(const TqRsNetTrenchDitch& other) = default;
    TqRsNetTrenchDitch& operator=(const TqRsNetTrenchDitch& other) = default;
    ~TqRsNetTrenchDitch() override;

    int number() const;
    void setNumber(int number);
    // When not -1, shown instead of the pit's place in its trench. No checks.
    int indexInGroup() const { return m_indexInGroup; }
    void setIndexInGroup(int index) { m_indexInGroup = index; }
    int shaftId() const;
    void setShaftId(int id);
    CString netName() const;
    void setNetName(const CString& name);
    int shaftNumber() const;
    void setShaftNumber(int number);
    // A diameter makes the well round (A and B become 0); a side makes it
    // rectangular (D becomes 0).
    double shaftDiameter() const;
    void setShaftDiameter(double diameter);
    double shaftA() const;
    void setShaftA(double a);
    double shaftB() const;
    void setShaftB(double b);
    double shaftHeight() const;
    void setShaftHeight(double height);
    ZcGePoint3d shaftPosition() const;
    void setShaftPosition(const ZcGePoint3d& position);
    ZcGeVector2d direction() const;
    void setDirection(const ZcGeVector2d& direction);
    CString shaftMark() const;
    void setShaftMark(const CString& mark);
    double workZone() const;
    void setWorkZone(double zone);
    // Depth per unit of widening of one side; never below 1e-10.
    double grade() const;
    void setGrade(double grade);
    double sandBaseHeight() const;
    void setSandBaseHeight(double height);
    double density() const;
    void setDensity(double density);
    // The bucket setters recompute the shortfall from the trench's table.
    TqDbNetTrench::BucketType bucketType() const;
    void setBucketType(TqDbNetTrench::BucketType type);
    TqDbNetTrench::BucketVolumeType bucketVolumeType() const;
    void setBucketVolumeType(TqDbNetTrench::BucketVolumeType type);
    double bucketVolume() const;
    void setBucketVolume(double volume);
    double shortage() const;
    void setShortage(double shortage);
    ZcCmColor color() const;
    virtual Zcad::ErrorStatus setColor(const ZcCmColor& color, bool doSubents = true);
    virtual Zcad::ErrorStatus setColorIndex(unsigned short index, bool doSubents = true);

    double bottomArea() const;
    void setBottomArea(double area);
    double upArea() const;
    void setUpArea(double area);
    double ditchVolume() const;
    void setDitchVolume(double volume);
    double shaftVolume() const;
    void setShaftVolume(double volume);
    double sandVolume() const;
    void setSandVolume(double volume);
    double filingUpVolume() const;
    void setFilingUpVolume(double volume);
    double excessVolume() const;
    void setExcessVolume(double volume);
    double excessWeight() const;
    void setExcessWeight(double weight);
    double manualDiggingVolume() const;
    void setManualDiggingVolume(double volume);
    double mechanizedDiggingVolume() const;
    void setMechanizedDiggingVolume(double volume);
    double perimeter() const;
    void setPerimeter(double perimeter);
    // Excavation volume minus well volume.
    double deltaVolume() const;

    // The numbered values of report tables: 1 for a readable (writable)
    // property of the matching kind, else 0 with nothing changed. Writes
    // store the plain value.
    int getProperty(int type, int& value) const;
    int getProperty(int type, double& value) const;
    int getProperty(int type, CString& value) const;
    int setProperty(int type, const int& value);
    int setProperty(int type, const double& value);
    int setProperty(int type, const CString& value);
    static CString propertyName(PropertyType type);

    void resetInputParams();
    void resetUserParams();
    void resetOutputParams();
    void resetAll();

    // Every output from the inputs, then the trench's update flag.
    void calculate();

    // The pit's top contour, turned by the direction: a new polyline, the
    // caller's; five vertices, the last repeating the first.
    ZcDbPolyline* upContour() const;
    // Draws the top contour.
    virtual bool subWorldDraw(ZcGiWorldDraw* draw);
    // Appends a dimensioned wire sketch of the well and the excavation in
    // the pit's own frame (origin at the centre of the well's base, X along
    // side A, Y along side B, Z up): the well, the bottom and top outlines,
    // the slope edges and the dimensions with their labels. The entities
    // are new and the caller's.
    void getPreviewEntities(ZcArray<void*>& entities) const;

    // A new pit without owner with the source's parameters; the position,
    // the index in group and the outputs are not copied.
    TqRsNetTrenchDitch* getCopy() const;
    void copyUserParams(const TqRsNetTrenchDitch* other);

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // Version 1 and 2; version 0 reads nothing more; a newer one answers
    // eMakeMeProxy. A failed read leaves the pit as it was.
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

protected:
    TqRsNetTrenchDitch();

private:
    // 1 when the point (projected to z = 0) lies in or on the top contour, or
    // within the tolerance of it.
    int isPointInside(const ZcGePoint3d& point, double tolerance) const;
    // Bottom sides along and across the direction.
    double bottomSizeA() const;
    double bottomSizeB() const;
    bool isRoundShaft() const;
    // How much the bottom widens at depth h, both sides together.
    double widening(double depth) const;
    // The field behind a double (text) property; null for other types.
    double* doubleProperty(int type);
    CString* textProperty(int type);
    // The prismoid's volume down to depth h below the top of the bedding.
    double prismoidVolume(double depth) const;

    std::int32_t m_number = -1;
    std::int32_t m_indexInGroup = -1;
    std::int32_t m_shaftId = -1;
    CString m_netName;
    std::int32_t m_shaftNumber = -1;
    double m_shaftDiameter = 0;
    double m_shaftA = 0;
    double m_shaftB = 0;
    double m_shaftHeight = 0;
    ZcGePoint3d m_shaftPosition;
    ZcGeVector2d m_direction;
    CString m_shaftMark;
    double m_workZone = 0;
    double m_grade = 2.0;
    double m_sandBaseHeight = 0;
    double m_density = 0;
    TqDbNetTrench::BucketType m_bucketType = TqDbNetTrench::kBucketNone;
    TqDbNetTrench::BucketVolumeType m_bucketVolumeType = TqDbNetTrench::kBucketVolumeOther;
    double m_bucketVolume = 0;
    double m_shortage = 0;
    CString m_description;
    ZcCmColor m_color;
    double m_bottomArea = 0;
    double m_upArea = 0;
    double m_ditchVolume = 0;
    double m_shaftVolume = 0;
    double m_sandVolume = 0;
    double m_filingUpVolume = 0;
    double m_excessVolume = 0;
    double m_excessWeight = 0;
    double m_manualDiggingVolume = 0;
    double m_mechanizedDiggingVolume = 0;
    double m_perimeter = 0;
};
