#pragma once
// One column of a borehole column view: its kind, its column style, its gap,
// whether its content shows, a description, and its neighbours in its set.
// It computes its box in the drawing from the view's position and scale and
// the boxes of the columns to its left, and draws itself through its style.
// It lives in a column set and passes its read and write checks on to the
// set's owner (the view), or to the set while the set has none.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgeboundblock2d.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqDbGeologyBoreholeView;
class TqDbGeologyBoreholeViewColumnSet;
class ZcDbDwgFiler;
class ZcGiWorldDraw;

class TqRsGeologyBoreholeViewColumn : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    enum ColumnType : std::uint8_t {
        kElement = 0,
        kConsistency = 1,
        kProbe = 2,
        kAquifer = 3,
        kGraph = 4,
    };

    explicit TqRsGeologyBoreholeViewColumn(ColumnType type);
    // The fields and both links; no owner.
    TqRsGeologyBoreholeViewColumn(const TqRsGeologyBoreholeViewColumn& other);
    TqRsGeologyBoreholeViewColumn& operator=(const TqRsGeologyBoreholeViewColumn& other);
    // The set unlinks its columns; a column does not.
    ~TqRsGeologyBoreholeViewColumn() override;

    ColumnType type() const;
    ZcDbObjectId style() const;
    void setStyle(const ZcDbObjectId& id);
    double gap() const;
    void setGap(double gap);
    // The column style's width; 0 when the style does not open.
    double width() const;
    bool visibility() const;
    void setVisibility(bool visible);
    CString description() const;
    void setDescription(const CString& description);
    // "ИГЭ", "Консистенция", "Пробы", "Водоносный горизонт", "Графики
    // зондирования"; empty for any other type.
    CString typeString() const;

    TqRsGeologyBoreholeViewColumn* prevColumn() const { return m_prev; }
    TqRsGeologyBoreholeViewColumn* nextColumn() const { return m_next; }

    // The owning object when it is exactly a column view; null otherwise.
    TqDbGeologyBoreholeView* ownerBoreholeView() const;
    // The owning set, or the owning view's set; null otherwise.
    TqDbGeologyBoreholeViewColumnSet* ownerColumnSet() const;

    // The strip from the borehole's bottom up to the view's position: the
    // first column from the view's x over its gap and width, each further
    // one from its left neighbour. (0,0)-(0,0) for a first column whose view
    // or borehole is not at hand.
    ZcGeBoundBlock2d acadBound() const;
    // The strip with the style's title box above it.
    ZcGeBoundBlock2d acadBoundFull() const;
    double top() const;
    double bottom() const;

    // The frame and title through the column style; the content, when the
    // column shows, through the style of its kind. A column whose view or
    // style is not at hand draws nothing and takes no marker.
    virtual void worldDraw(ZcGiWorldDraw* draw, int& marker, ZcGePoint2dArray& starts,
                           ZcGePoint2dArray& ends);

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    friend class TqDbGeologyBoreholeViewColumnSet;

    // The content through the style opened as the class of the column's kind.
    template <class Style>
    void drawContent(ZcGiWorldDraw* draw, TqDbGeologyBoreholeView* view, int& marker,
                     ZcGePoint2dArray& starts, ZcGePoint2dArray& ends);

    ColumnType m_type;
    bool m_visibility = true;
    ZcDbObjectId m_style;
    CString m_description;
    double m_gap = 0.0;
    TqRsGeologyBoreholeViewColumn* m_prev = nullptr;
    TqRsGeologyBoreholeViewColumn* m_next = nullptr;
};
