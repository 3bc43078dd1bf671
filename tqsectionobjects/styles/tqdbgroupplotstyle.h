#pragma once
// TqDbGroupPlotStyle ("Стиль вычерчивания окон сечения"): how the section
// views of a group are laid out in the drawing: in rows or columns, in the
// given order or one row or column per kilometre, from which corner, with
// which gaps, in cells of equal or fitted size, and how views of different
// widths line up in a column.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/ge/zcgepoint2d.h"

class TqDbAlignment;

class TqDbGroupPlotStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGroupPlotStyle, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 3;

    enum PlotRule : std::uint8_t {
        kRowsInOrder = 0,
        kColumnsInOrder = 1,
        kRowPerKilometre = 2,
        kColumnPerKilometre = 3,
    };
    enum StartCorner : std::uint8_t {
        kLowerLeft = 0,
        kUpperLeft = 1,
        kLowerRight = 2,
        kUpperRight = 3,
    };
    enum AlignView : std::uint8_t {
        kAlignLeft = 0,
        kAlignAxis = 1,
        kAlignRight = 2,
    };
    enum CellSize : std::uint8_t {
        kCellLargest = 0,
        kCellFitted = 1,
    };

    TqDbGroupPlotStyle();
    TqDbGroupPlotStyle(const TqDbGroupPlotStyle& other);
    TqDbGroupPlotStyle& operator=(const TqDbGroupPlotStyle& other);
    ~TqDbGroupPlotStyle() override;
    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    // Measures the views (with their dynamic ranges brought up to date),
    // puts them in a grid by the rule and moves each to its cell. Views
    // whose view, sample line or alignment does not open stay where they
    // are; the alignment given serves every view, else each its line's.
    // Counts and a ratio below 1 count as 1, values outside the enumerations
    // as the defaults.
    virtual void plotViews(const ZcDbObjectIdArray& views, const ZcGePoint2d& base,
                           TqDbAlignment* alignment);

    PlotRule plotRule() const;
    void setPlotRule(PlotRule rule);
    std::int32_t inRowCount() const;
    void setInRowCount(std::int32_t count);
    std::int32_t inColumnCount() const;
    void setInColumnCount(std::int32_t count);
    StartCorner startCorner() const;
    void setStartCorner(StartCorner corner);
    AlignView alignView() const;
    void setAlignView(AlignView align);
    CellSize cellSize() const;
    void setCellSize(CellSize size);
    double rowSpace() const;
    void setRowSpace(double space);
    double columnSpace() const;
    void setColumnSpace(double space);
    bool useBandBound() const;
    void setUseBandBound(bool use);
    std::int32_t kilometreRatio() const;
    void setKilometreRatio(std::int32_t ratio);

    // Version 3: rule, the two counts, corner, line-up, cell size, the two
    // gaps, the band bound (from 2) and the ratio (from 3). A newer version
    // answers eMakeMeProxy (301).
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

private:
    std::uint8_t m_plotRule = kRowsInOrder;
    std::int32_t m_inRowCount = 3;
    std::int32_t m_inColumnCount = 3;
    std::uint8_t m_startCorner = kLowerLeft;
    std::uint8_t m_alignView = kAlignAxis;
    std::uint8_t m_cellSize = kCellFitted;
    double m_rowSpace = 5.0;
    double m_columnSpace = 5.0;
    bool m_useBandBound = true;
    std::int32_t m_kilometreRatio = 10;
};
