#pragma once
// One slope of a corridor: a named record of the corridor data of one
// alignment listing the corridor's intervals it runs along (each with a
// switch adding the interval's implicit stations) and, for each of its two
// boundary lines (the Min and the Max edge), the point codes, the side, the
// counting direction and the position of the point taken in every design
// section; with its slope style, side, link priority and update switch.
// Held by value in the corridor data and filed inside its record.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqDbCorridorData;
class TqDbRedSection;
class TqRsCorridorPoint;
class ZcGeMatrix3d;
class ZcDbDwgFiler;
class ZcDbObject;

class TqRsCorridorSlopeDescription : public TqRsObject {
public:
    // 0 both sides, 1 the left side, 2 the right side.
    using DirectionType = std::int32_t;
    // How the points of one side are counted: 0 from the axis outward,
    // 1 from the outer end inward, 2 from left to right, 3 from right to
    // left.
    using SlopeCalculateDirection = std::int32_t;
    using LinkPriority = std::int32_t;

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsCorridorSlopeDescription(TqDbCorridorData* corridorData = nullptr);
    TqRsCorridorSlopeDescription(const TqRsCorridorSlopeDescription& other);
    TqRsCorridorSlopeDescription& operator=(const TqRsCorridorSlopeDescription& other);
    ~TqRsCorridorSlopeDescription() override;

    // A corridor data owner becomes the record's corridor data.
    void setOwnerDbObject(ZcDbObject* owner) override;

    CString name() const;
    // Unique among the corridor data's slope descriptions (this one
    // included) by " (n)" after the name given; the current name again
    // changes nothing.
    void setName(const CString& name);
    CString description() const;
    void setDescription(const CString& text);
    ZcDbObjectId styleId() const;
    void setStyleId(const ZcDbObjectId& id);
    DirectionType directionType() const;
    void setDirectionType(DirectionType type);
    LinkPriority priorityLink() const;
    void setPriorityLink(LinkPriority priority);
    bool autoUpdate() const;
    void setAutoUpdate(bool update);
    DirectionType slopeDirectionTypeMin() const;
    void setSlopeDirectionTypeMin(DirectionType type);
    DirectionType slopeDirectionTypeMax() const;
    void setSlopeDirectionTypeMax(DirectionType type);
    SlopeCalculateDirection slopeCalculateDirectionMin() const;
    void setSlopeCalculateDirectionMin(SlopeCalculateDirection direction);
    SlopeCalculateDirection slopeCalculateDirectionMax() const;
    void setSlopeCalculateDirectionMax(SlopeCalculateDirection direction);
    int slopeLineNumberMin() const;
    void setSlopeLineNumberMin(int number);
    int slopeLineNumberMax() const;
    void setSlopeLineNumberMax(int number);
    TqDbCorridorData* corridorData() const { return m_corridorData; }

    // ---- Codes of the two edges. An index outside a list gives "", and
    // is ignored by insertion (0..count accepted) and removal.
    int numSlopeCodesMin() const;
    CString slopeCodeMinAt(int index) const;
    void setSlopeCodeMinAt(int index, const CString& code);
    void appendSlopeCodeMin(const CString& code);
    void appendSlopeCodeMin(const ZcArray<CString>& codes);
    void removeSlopeCodeMinAt(int index);
    void removeAllSlopeCodesMin();
    int numSlopeCodesMax() const;
    CString slopeCodeMaxAt(int index) const;
    void setSlopeCodeMaxAt(int index, const CString& code);
    void appendSlopeCodeMax(const CString& code);
    void appendSlopeCodeMax(const ZcArray<CString>& codes);
    void removeSlopeCodeMaxAt(int index);
    void removeAllSlopeCodesMax();

    // ---- Intervals, by the corridor data's interval numbers
    int intervalCount() const;
    // The index must be valid.
    int intervalNumberAt(int index) const;
    // In station order before the first listed interval it does not end
    // after; a listed number, or one the corridor data does not know,
    // changes nothing.
    void addInterval(int number, bool useImplicitStations);
    // Indexes and numbers not listed are ignored.
    void removeIntervalAt(int index);
    void removeIntervalAtNumber(int number);
    bool isIntervalExists(int number) const;
    // Drops the numbers the corridor data no longer has, with their switches.
    void updateIntervals();
    void setUseImplicitStationsAtNumber(int number, bool use);
    // The index must be valid.
    bool useImplicitStationsAt(int index) const;
    // False for a number not listed.
    bool useImplicitStationsAtNumber(int number) const;
    // The sample lines of the listed intervals the corridor data knows.
    ZcArray<ZcDbObjectId> getSampleLines() const;

    // ---- Drawing. The boundaries (one 3D polyline per run of sections of
    // each edge) and the hachure strokes between them, long and short in
    // turn, into model space on the layer named by the name and the style's
    // prefix (made, or emptied first when the style says so). Without the
    // alignment or a slope style (its own or the standard one) nothing is
    // drawn; a drawing output scale that is not positive draws no strokes.
    void drawSlope() const;

    // ---- Filing. A newer version answers eMakeMeProxy, interval arrays of
    // unequal length or counts the stream cannot hold eInvalidInput; the
    // record changes only when all of it was read.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

protected:
    // The polylines of the Min edge (isMin not 0) or of the Max edge, one per
    // run of sections giving a point, through the point each gives; the
    // caller owns what is appended. maxAbsOffset, when given, receives the
    // greatest absolute offset of the points taken.
    void createCharacteristicLinesForSlope(ZcArray<ZcArray<ZcGePoint3d>*>& lines, int isMin,
                                           double* maxAbsOffset) const;
    // The edge point of one section by the edge's side, counting direction
    // and position; both lists run from the outermost point inward. Null
    // when the combination or the position gives none.
    TqRsCorridorPoint* getPointForSlopeFromOneSection(const ZcArray<TqRsCorridorPoint*>& left,
                                                      const ZcArray<TqRsCorridorPoint*>& right,
                                                      int isMin) const;
    // 1 when one of the corridor's first intervals (as many as this record
    // lists) interpolates its sections and holds the station, ends included.
    int isInterpolated(double station) const;

private:
    int indexOfNumber(int number) const;
    // The edge point one section gives, mapped into the drawing: appended to
    // the open polyline or starting a new one; without a point the open one
    // ends.
    void takeSlopeEdgePoint(const TqDbRedSection& section, const ZcGeMatrix3d& matrix,
                            const ZcArray<CString>& codes, int isMin,
                            ZcArray<ZcArray<ZcGePoint3d>*>& lines, bool& lineOpen,
                            double* maxAbsOffset) const;

    CString m_name;
    CString m_description;
    TqDbCorridorData* m_corridorData = nullptr;
    // Not braces: those would make a list of the numbers 0 and 8.
    ZcArray<std::int32_t> m_intervalNumbers = ZcArray<std::int32_t>(0, 8);
    ZcArray<std::int32_t> m_useImplicitStations = ZcArray<std::int32_t>(0, 8);
    DirectionType m_directionType = 0;
    LinkPriority m_priorityLink = 0;
    ZcDbObjectId m_styleId;
    bool m_autoUpdate = true;
    ZcArray<CString> m_slopeCodesMin = ZcArray<CString>(0, 8);
    DirectionType m_slopeDirectionTypeMin = 0;
    SlopeCalculateDirection m_slopeCalculateDirectionMin = 2;
    int m_slopeLineNumberMin = 0;
    ZcArray<CString> m_slopeCodesMax = ZcArray<CString>(0, 8);
    DirectionType m_slopeDirectionTypeMax = 0;
    SlopeCalculateDirection m_slopeCalculateDirectionMax = 2;
    int m_slopeLineNumberMax = 0;
};
