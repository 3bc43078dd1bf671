#pragma once
// Which part of a corridor makes one design surface: a named record of the
// corridor data of one alignment listing the corridor's intervals it covers
// (each with a switch adding the interval's implicit stations), the point
// and link codes whose elements form the surface, its style and the
// switches of boundary, side, link priority and update. Held by value in
// the corridor data and filed inside its record.
#include <cstdint>

#include "tqcorridorobjects/tqcrselectedcode.h"
#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqDbCorridorData;
class ZcDbDwgFiler;
class ZcDbObject;

class TqRsCorridorSurfaceDescription : public TqRsObject {
public:
    // 1: from the elements of the selected codes; else from all points.
    using BoundaryType = std::int32_t;
    // 0 both sides, 1 negative offsets only, 2 positive offsets only.
    using DirectionType = std::int32_t;
    using LinkPriority = std::int32_t;

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsCorridorSurfaceDescription(TqDbCorridorData* corridorData = nullptr);
    TqRsCorridorSurfaceDescription(const TqRsCorridorSurfaceDescription& other);
    TqRsCorridorSurfaceDescription& operator=(const TqRsCorridorSurfaceDescription& other);
    ~TqRsCorridorSurfaceDescription() override;

    // A corridor data owner becomes the record's corridor data.
    void setOwnerDbObject(ZcDbObject* owner) override;

    CString name() const;
    // Unique among the corridor data's descriptions (this one included) by
    // " (n)" after the name given; the current name again changes nothing.
    void setName(const CString& name);
    void setNameNoCheck(const CString& name);
    CString description() const;
    void setDescription(const CString& text);
    ZcDbObjectId styleId() const;
    void setStyleId(const ZcDbObjectId& id);
    bool drawBreaklines() const;
    void setDrawBreaklines(bool draw);
    BoundaryType boundaryType() const;
    void setBoundaryType(BoundaryType type);
    DirectionType directionType() const;
    void setDirectionType(DirectionType type);
    LinkPriority priorityLink() const;
    void setPriorityLink(LinkPriority priority);
    bool autoUpdate() const;
    void setAutoUpdate(bool update);
    int useDifferentTypeLinks() const;
    void setUseDifferentTypeLinks(int use);
    TqDbCorridorData* corridorData() const { return m_corridorData; }

    // ---- Codes (indexes of the getters and setter must be valid)
    int numCodes() const;
    const TqCrSelectedCode& getCodeAt(int index) const;
    TqCrSelectedCode& getCodeAt(int index);
    void getCodes(ZcArray<TqCrSelectedCode>& codes) const;
    void setCodeAt(int index, const TqCrSelectedCode& code);
    void appendCode(const TqCrSelectedCode& code);
    void appendCode(const ZcArray<TqCrSelectedCode>& codes);
    // An index outside the array is ignored.
    void removeCodeAt(int index);
    void removeAllCodes();

    // ---- Intervals, by the corridor data's interval numbers
    int intervalCount() const;
    int intervalNumberAt(int index) const;
    // In station order before the first listed interval it does not end
    // after; a listed number changes nothing; an unknown one is appended.
    void addInterval(int number, bool useImplicitStations);
    // Indexes and numbers not listed are ignored.
    void removeIntervalAt(int index);
    void removeIntervalAtNumber(int number);
    bool isIntervalExists(int number) const;
    // Drops the numbers the corridor data no longer has, with their switches.
    void updateIntervals();
    void setUseImplicitStationsAtNumber(int number, bool use);
    bool useImplicitStationsAt(int index) const;
    // False for a number not listed.
    bool useImplicitStationsAtNumber(int number) const;
    // The sample lines of the listed intervals the corridor data knows.
    ZcArray<ZcDbObjectId> getSampleLines() const;

    // ---- Filing. A newer version answers eMakeMeProxy, interval arrays of
    // unequal length eInvalidInput; the record changes only when all of it
    // was read.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

    // ---- Over the walk of the design sections of the listed intervals and
    // the imaginary sections at their implicit stations. A section that
    // cannot be placed in the drawing, or an imaginary one whose
    // calculation failed, gives nothing.
    // Both arrays emptied, then per section its point of greatest offset
    // (first) and of least offset (second) in the drawing, densified at the
    // implicit stations; addBounds also walks the first interval's start
    // and the last one's end.
    void getCorridorContour(ZcGePoint3dArray& first, ZcGePoint3dArray& second,
                            bool addBounds) const;
    // Appends per section a new line (owned by the caller) through the ends
    // of its links of the selected link codes, empty when it has none.
    void createLinesByLinkCodes(ZcArray<ZcGePoint3dArray*>& lines) const;

protected:
    // 1 when one of the corridor's first intervals (as many as this record
    // lists) interpolates its sections and holds the station, ends included.
    int isInterpolated(double station) const;

private:
    int indexOfNumber(int number) const;

    CString m_name;
    CString m_description;
    TqDbCorridorData* m_corridorData = nullptr;
    // Not braces: those would make a list of the numbers 0 and 8.
    ZcArray<std::int32_t> m_intervalNumbers = ZcArray<std::int32_t>(0, 8);
    ZcArray<std::int32_t> m_useImplicitStations = ZcArray<std::int32_t>(0, 8);
    ZcArray<TqCrSelectedCode> m_codes = ZcArray<TqCrSelectedCode>(0, 8);
    bool m_drawBreaklines = false;
    ZcDbObjectId m_styleId;
    BoundaryType m_boundaryType = 0;
    DirectionType m_directionType = 0;
    LinkPriority m_priorityLink = 0;
    bool m_autoUpdate = true;
    bool m_useDifferentTypeLinks = true;
};
