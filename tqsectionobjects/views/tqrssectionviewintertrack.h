#pragma once
// TqRsSectionViewIntertrack: an intertrack dimension of a section view: the
// distances between the marks of neighbouring alignments (by their numbers
// in the view's alignment set), drawn at an elevation found by its type.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "tqsectionobjects/tqscglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgearrays.h"

class TqDbSectionView;
class TqRsSectionViewAlignment;
class TqRsSectionViewIntertrackSet;

class TqRsSectionViewIntertrack : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsSectionViewIntertrack(ZcDbObject* owner = nullptr);
    // Every field, the number included; the copy belongs to no set.
    TqRsSectionViewIntertrack(const TqRsSectionViewIntertrack& other);
    TqRsSectionViewIntertrack& operator=(const TqRsSectionViewIntertrack& other);
    ~TqRsSectionViewIntertrack() override;

    int number() const;
    CString name() const;
    // False, nothing changed, for an empty name, the current one in any
    // letter case, or one another dimension of its set holds.
    bool setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    bool visibility() const;
    void setVisibility(bool visible);
    ZcDbObjectId labelStyleId() const;
    void setLabelStyleId(const ZcDbObjectId& id);
    TqSc::DimensionType dimensionType() const;
    void setDimensionType(TqSc::DimensionType type);
    double dimensionValue() const;
    void setDimensionValue(double value);

    // The numbers of the marks it spans; valid with two or more.
    bool isValid() const;
    int count() const;
    // -1 outside the list.
    int numberAt(int index) const;
    bool contains(int number) const;
    // With `sort`, the list is then ordered by the marks' offsets.
    void append(int number, bool sort = false);
    // Nothing outside the list.
    void removeAt(int index);
    // False when the number is not in the list.
    bool removeAtNumbet(int number);
    void removeAll();

    // The mark of the owner view named by the number at the index; null
    // when no mark has it (or there is no owner view).
    TqRsSectionViewAlignment* at(int index) const;
    // Orders the numbers by their marks' offsets, ascending, by the
    // exchange sort; numbers whose mark is missing or has no offset go
    // after the others.
    void sortAlignment();
    // The highest and the lowest elevation of the marks, from the lowest
    // and the highest double; missing marks and unknown elevations count
    // for nothing.
    double dimensionValueAbove() const;
    double dimensionValueBelow() const;
    // The elevation the dimension is drawn at: the value over the base of
    // its type (0, the highest or lowest mark, the window's top or
    // bottom); 0 for a type it does not know or without its view.
    double dimensionElevation() const;
    // Stores the value that puts the dimension at the elevation; nothing
    // for a type it does not know or without its view.
    void setDimensionElevation(double elevation);
    // (offset, dimension elevation) of every mark with a known offset, in
    // list order; and the middles between neighbouring ones.
    ZcGePoint2dArray dimensionPointEndArray() const;
    ZcGePoint2dArray dimensionPointMidArray() const;
    // The owner object as a section view; null for another owner.
    TqDbSectionView* ownerSectionView() const;

    // Version 1: number, name, description, visibility, label style,
    // dimension type and value, the mark numbers. A newer version answers
    // eMakeMeProxy; version 0 reads nothing more.
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    friend class TqRsSectionViewIntertrackSet;

    // The base of the dimension type; false for a type without one here.
    bool dimensionBase(double& base) const;

    std::int32_t m_number = -1;
    CString m_name;
    CString m_description;
    bool m_visibility = true;
    ZcDbObjectId m_labelStyleId;
    TqSc::DimensionType m_dimensionType = TqSc::kDimensionAbove;
    double m_dimensionValue = 2.0;
    ZcGeIntArray m_numbers;
    // The set it belongs to, for the uniqueness of names; not filed.
    const TqRsSectionViewIntertrackSet* m_set = nullptr;
};
