#pragma once
// TqRsSectionViewAlignment: the mark of another alignment where it crosses a
// section view's sample line: its offset there, the elevation of its
// profile (and of a second profile), the label style that shows it, and
// whether its label sits at an intertrack dimension. The view's alignment
// set numbers its marks; intertrack dimensions refer to them by number.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "tqsectionobjects/tqscglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"

class TqDbSampleLine;
class TqDbSectionView;
class TqRsSectionViewIntertrack;

class TqRsSectionViewAlignment : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsSectionViewAlignment(double offset = -1e20, double elevation = 0.0,
                                      ZcDbObject* owner = nullptr);
    // A copy has no owner until its set gives it one.
    TqRsSectionViewAlignment(const TqRsSectionViewAlignment& other);
    TqRsSectionViewAlignment& operator=(const TqRsSectionViewAlignment& other);
    ~TqRsSectionViewAlignment() override;

    int number() const;
    CString name() const;
    CString description() const;
    CString profileName() const;
    CString profileOtherName() const;
    // False, nothing changed, for an empty text or the current one in any
    // letter case.
    bool setName(const CString& name);
    bool setProfileName(const CString& name);
    bool setProfileOtherName(const CString& name);
    void setDescription(const CString& description);

    // Offset and elevation both known.
    bool isValid() const;
    ZcGePoint2d position() const;
    void setPosition(const ZcGePoint2d& position);
    double offset() const;
    void setOffset(double offset);
    double elevation() const;
    void setElevation(double elevation);
    double profileOtherElevation() const;
    void setProfileOtherElevation(double elevation);
    // The elevation less the second profile's; -1e20 without elevation.
    double elevationDifference() const;

    bool visibility() const;
    void setVisibility(bool visible);
    ZcDbObjectId labelStyleId() const;
    void setLabelStyleId(const ZcDbObjectId& id);
    TqSc::AlignmentType alignmentType() const;
    void setAlignmentType(TqSc::AlignmentType type);
    ZcDbObjectId alignmentEntityId() const;
    void setAlignmentEntityId(const ZcDbObjectId& id);
    ZcDbObjectId profileEntityId() const;
    void setProfileEntityId(const ZcDbObjectId& id);
    ZcDbObjectId profileOtherEntityId() const;
    void setProfileOtherEntityId(const ZcDbObjectId& id);
    bool useIntertrack() const;
    // Also forgets the intertrack's number: set it afterwards.
    void setUseIntertrack(bool use);
    int intertrackNumber() const;
    void setIntertrackNumber(int number);
    // The first dimension of the owner view's intertrack set with the
    // mark's intertrack number; null when none (or no owner view).
    TqRsSectionViewIntertrack* intertrack() const;

    // Recomputes the mark from its alignment and profiles where the
    // alignment crosses the line: offset, names, elevations. False, with
    // the steps already done kept, when the alignment or the profile does
    // not open, the line is not crossed exactly once, or the station or the
    // elevation is unknown. A missing second profile is no failure: its
    // name becomes "<НЕТ ЗНАЧЕНИЯ>" and its elevation 0.
    bool updateAlignment(const TqDbSampleLine* line);

    // The owner object as a section view; null for another owner.
    TqDbSectionView* ownerSectionView() const;

    // Version 1: the seventeen fields. A newer version answers eMakeMeProxy;
    // version 0 reads nothing more.
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    friend class TqRsSectionViewAlignmentSet;

    std::int32_t m_number = -1;
    CString m_name;
    CString m_description;
    CString m_profileName;
    CString m_profileOtherName;
    double m_offset;
    double m_elevation;
    double m_profileOtherElevation = 0.0;
    bool m_visibility = true;
    ZcDbObjectId m_labelStyleId;
    TqSc::AlignmentType m_alignmentType = TqSc::kAlignmentOther;
    ZcDbObjectId m_alignmentEntityId;
    ZcDbObjectId m_profileEntityId;
    ZcDbObjectId m_profileOtherEntityId;
    bool m_useIntertrack = false;
    std::int32_t m_intertrackNumber = -1;
};
