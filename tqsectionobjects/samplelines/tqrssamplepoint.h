#pragma once
// A point that fixes the shape of a sample line built through its sample
// points: given by its offset from the alignment along the line, or by a plan
// point, with a name, codes and an elevation. The owning sample line numbers
// its points, computes what each point lacks (the plan point of one given by
// offset, the offset of one given by plan point), marks them valid and keeps
// them in ascending offset.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "tqsectionobjects/tqscglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/rx/zcarray.h"

class TqDbSampleLine;
class ZcGiWorldDraw;

class TqRsSamplePoint : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsSamplePoint(ZcDbObject* owner = nullptr);
    TqRsSamplePoint(const TqRsSamplePoint& other);
    TqRsSamplePoint& operator=(const TqRsSamplePoint& other);
    ~TqRsSamplePoint() override;

    std::int32_t number() const;
    void setNumber(std::int32_t number);
    bool isValid() const;
    void setIsValid(bool valid);
    TqSc::SamplePointType type() const;
    void setType(TqSc::SamplePointType type);
    CString name() const;
    // False, the name kept, when a point of the owning line with the same
    // station name (letter case aside) bears the name already, this point
    // included.
    [[nodiscard]] bool setName(const CString& name);
    CString stationName() const;
    [[nodiscard]] bool setStationName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    CString code() const;
    // True, nothing changed, for the main code in any letter case; false for
    // one of the additional codes; else the new main code.
    [[nodiscard]] bool setCode(const CString& code);
    // The main code or an additional one, letter case aside.
    bool isCodeExist(const CString& code) const;
    const ZcArray<CString>& additionalCodes() const;
    void getAdditionalCodes(ZcArray<CString>& codes) const;
    void setAdditionalCodes(const ZcArray<CString>& codes);
    ZcGePoint2d coordinate() const;
    // A point given by plan point has its owner line rebuilt.
    void setCoordinate(const ZcGePoint2d& point);
    double offset() const;
    // A point given by offset has its owner line rebuilt.
    void setOffset(double offset);
    double elevation() const;
    void setElevation(double elevation);
    // (coordinate, elevation).
    ZcGePoint3d position() const;
    // The owner as a sample line; null for another owner.
    TqDbSampleLine* ownerSampleLine() const;
    // A circle of radius 1 about the position, not filled.
    void draw(ZcGiWorldDraw* draw) const;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // A version above 1 answers 301 and reads nothing further; another
    // version than 1 reads nothing further.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    friend class TqDbSampleLine;
    // The line's own rebuild sets what it computed without a rebuild.
    void storeComputed(const ZcGePoint2d& point, double offset);
    void rebuildOwner();

    std::int32_t m_number = -1;
    bool m_valid = false;
    TqSc::SamplePointType m_type = TqSc::kSamplePointOffset;
    CString m_name;
    CString m_stationName;
    CString m_description;
    // Filed and read back; nothing reads or sets it.
    bool m_reserved = false;
    CString m_code;
    ZcArray<CString> m_additionalCodes;
    ZcGePoint2d m_coordinate;
    double m_offset = 0.0;
    double m_elevation = 0.0;
};
