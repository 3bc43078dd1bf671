#pragma once
// The superelevation of one alignment: one curve record per superelevated
// circular curve of its plan, in the order of their first stations. It is
// embedded in the alignment, which files it and tells it whose plan it
// serves.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDwgFiler;
class TqDbAlignment;
class TqRsSuperElevationCurve;

class TqRsSuperElevation : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // The alignment is the owner and the alignment served.
    explicit TqRsSuperElevation(TqDbAlignment* alignment = nullptr);
    TqRsSuperElevation(const TqRsSuperElevation& other);
    // The alignment pointer, the next number and deep copies of the records.
    TqRsSuperElevation& operator=(const TqRsSuperElevation& other);
    ~TqRsSuperElevation() override;

    void setOwnerDbObject(ZcDbObject* owner) override;
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

    TqDbAlignment* alignment() const { return m_alignment; }
    void setAlignment(TqDbAlignment* alignment) { m_alignment = alignment; }
    int nextNumber() const;

    int count() const;
    TqRsSuperElevationCurve* atIndex(int index) const;
    TqRsSuperElevationCurve* first() const;
    TqRsSuperElevationCurve* last() const;
    // The first record whose plan curve number is `number`; null when none.
    TqRsSuperElevationCurve* atNumber(int number) const;
    // -1.0 without records.
    double stationStart() const;
    double stationEnd() const;

    // Takes the record, numbers it and puts it after the last record that
    // starts before it; always 1.
    int append(TqRsSuperElevationCurve* record);
    void removeAtIndex(int index);
    // With a write check.
    void removeAll();
    // The same without one (destruction, reading).
    void clearAll();

private:
    ZcArray<TqRsSuperElevationCurve*> m_curves;
    TqDbAlignment* m_alignment = nullptr;
    std::int32_t m_nextNumber = 0;
};
