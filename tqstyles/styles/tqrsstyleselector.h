#pragma once
// Chooses a style by a number: an ordered list of value ranges, each with a
// style, and a switch saying whether the owner uses the selection. Bands of
// profile and section views keep one and draw each stretch with the style
// of the range its station or offset falls in.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbobject.h"

class TqRsStyleSelector : public TqRsObject {
public:
    struct Range {
        Range() = default;
        Range(double from, double to, const ZcDbObjectId& styleId)
            : from(from), to(to), styleId(styleId) {}
        double from = 0.0;
        double to = 0.0;
        ZcDbObjectId styleId;
    };

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsStyleSelector(ZcDbObject* owner = nullptr);
    TqRsStyleSelector(const TqRsStyleSelector& other);
    TqRsStyleSelector& operator=(const TqRsStyleSelector& other);
    ~TqRsStyleSelector() override;

    bool useSelector() const;
    void setUseSelector(bool use);
    int count() const { return m_ranges.length(); }
    bool append(double from, double to, const ZcDbObjectId& styleId);
    Range at(int index) const;
    bool setAt(int index, const Range& range);
    // An index outside the list is ignored.
    void removeAt(int index);
    // The first range holding the value (both bounds inclusive) gives the
    // style; without one the answer is false and the id is left alone.
    bool getStyleId(double value, ZcDbObjectId& styleId) const;

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    bool m_bUseSelector = false;
    ZcArray<Range> m_ranges;
};
