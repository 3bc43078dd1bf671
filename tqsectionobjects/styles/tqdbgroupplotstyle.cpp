/*
 * Lays out section views in a grid by setting each view's position, and stores the settings that
 * govern this. The layout first measures the views, then deals them into grid cells by the plot
 * rule, in the given order or grouped by kilometre along the alignment. From the filled grid it
 * derives column widths and row heights, then each view's X and Y. Only the last step opens the
 * views for writing, once all positions are known. Field values are filed and returned unchecked,
 * so the layout brings them into range for itself.
 */
#include "tqsectionobjects/tqdbgroupplotstyle.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include "../internal/tqscfieldaccessors.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqscglobals.h"
#include "tqstyles/tqststationequations.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgeboundblock2d.h"
#include "zrx/ge/zcgecontext.h"

TQBS_DEFINE_RX_CLASS(TqDbGroupPlotStyle, L"TqDbObjectStyle", 0, L"TQDBGROUPPLOTSTYLE",
                     {TqSc::kModuleName, L"Стиль вычерчивания окон сечения",
                      TqSc::kFillerTabsBlank})

namespace {

constexpr double kGpsNoValue = -1e20;
// Marks a view whose station gave no kilometre; views with this mark count as equal when grouped,
// so neighbours among them share a group.
constexpr std::int32_t kGpsNoKilometre = INT_MIN;

// What a placed view needs of itself; a record without view is an empty
// cell of the grid.
struct GpsMeasure {
    // Width and height come from the view's bound, left and right from its scaled offsets, so
    // width need not equal left plus right. The anchor is the distance from the left edge of the
    // cell to the view's position.
    double width = 0.0, height = 0.0;
    double x = kGpsNoValue, y = kGpsNoValue;
    ZcDbObjectId view;
    double left = 0.0, right = 0.0;
    double anchor = kGpsNoValue;
    double station = 0.0;
    std::int32_t kilometre = kGpsNoKilometre;
};

// The view measured; false, nothing measured, when the view, its sample
// line or the alignment cannot be had.
bool gpsMeasure(const ZcDbObjectId& id, TqDbAlignment* given, bool withBands, std::int32_t ratio,
                GpsMeasure& measure) {
    // The view and the sample line are closed when these pointers go out of scope, so plotViews
    // can later open the same view for writing.
    ZcDbObjectPointer<TqDbSectionView> view(id, ZcDb::kForRead);
    if (view.openStatus() != Zcad::eOk) return false;
    ZcDbObjectPointer<TqDbSampleLine> line(view->sampleLineId(), ZcDb::kForRead);
    if (line.openStatus() != Zcad::eOk) return false;
    // Without a given alignment the sample line's own is opened here, and must then be closed
    // before returning.
    TqDbAlignment* alignment = given ? given : line->alignment(ZcDb::kForRead);
    if (!alignment) return false;

    // The ranges are brought up to date before the bound and the offsets are read, or the grid
    // would be sized from old values.
    if (view->isElevationDynamic()) view->updateElevationDynamic();
    if (view->isOffsetDynamic()) view->updateOffsetDynamic();
    const ZcGeBoundBlock2d bound = withBands ? view->acadBoundFull() : view->acadBound();
    measure.view = id;
    measure.width = std::fabs(bound.maxPoint().x - bound.minPoint().x);
    measure.height = std::fabs(bound.maxPoint().y - bound.minPoint().y);
    // Offsets may be negative to the left, and only the distance counts: -20 at a scale of 2 gives
    // 40.
    measure.left = std::fabs(view->scaleHorizontal() * view->leftOffset());
    measure.right = std::fabs(view->scaleHorizontal() * view->rightOffset());
    measure.station = line->station();
    if (const TqStStationEquations* equations = alignment->workEquations()) {
        int whole = 0;
        double plus = 0.0;
        const auto hundreds = static_cast<TqSt::StationDelimiterDigitType>(1);
        // If the alignment has no equations or the station cannot be converted, the kilometre
        // keeps its no-value mark. Otherwise integer division forms the groups: with a ratio of
        // 10, wholes 20 to 29 all give 2. The ratio must not be 0, which plotViews ensures.
        if (const_cast<TqStStationEquations*>(equations)->at(hundreds).externalStation(
                measure.station, whole, plus, ZcGeContext::gTol))
            measure.kilometre = whole / ratio;
    }
    // Only an alignment opened here is closed; one passed in stays open for its caller.
    if (alignment != given) alignment->close();
    return true;
}

// The grid of rows by columns, row by row.
struct GpsGrid {
    int rows = 0, columns = 0;
    std::vector<GpsMeasure> cells;

    // Replaces all cells by default records, whose null view marks them as empty until a view is
    // dealt in.
    void make(int r, int c) {
        rows = r;
        columns = c;
        cells.assign(static_cast<std::size_t>(r) * static_cast<std::size_t>(c), GpsMeasure());
    }
    // Cells lie row after row: with 3 columns, row 1 and column 2 give index 5. The indices are
    // not checked.
    GpsMeasure& at(int r, int c) {
        return cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) +
                     static_cast<std::size_t>(c)];
    }
};

// Division rounded up, for n of 0 or more and a divisor of at least 1: 7 by 3 gives 3, 6 by 3
// gives 2.
int gpsCeilDiv(int n, int by) {
    return (n + by - 1) / by;
}

}  // namespace

TqDbGroupPlotStyle::TqDbGroupPlotStyle() = default;

// The base starts from its defaults here; the assignment then copies the base fields along with
// those of this class.
TqDbGroupPlotStyle::TqDbGroupPlotStyle(const TqDbGroupPlotStyle& other) : TqDbObjectStyle() {
    *this = other;
}

TqDbGroupPlotStyle& TqDbGroupPlotStyle::operator=(const TqDbGroupPlotStyle& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    TqDbObjectStyle::operator=(other);
    m_plotRule = other.m_plotRule;
    m_inRowCount = other.m_inRowCount;
    m_inColumnCount = other.m_inColumnCount;
    m_startCorner = other.m_startCorner;
    m_alignView = other.m_alignView;
    m_cellSize = other.m_cellSize;
    m_rowSpace = other.m_rowSpace;
    m_columnSpace = other.m_columnSpace;
    m_useBandBound = other.m_useBandBound;
    m_kilometreRatio = other.m_kilometreRatio;
    return *this;
}

TqDbGroupPlotStyle::~TqDbGroupPlotStyle() = default;

ZcRxObject* TqDbGroupPlotStyle::clone() const {
    assertReadEnabled();
    return new TqDbGroupPlotStyle(*this);
}

// An object of another class is refused before anything is changed.
Zcad::ErrorStatus TqDbGroupPlotStyle::copyFrom(const ZcRxObject* other) {
    const TqDbGroupPlotStyle* style = TqDbGroupPlotStyle::cast(other);
    if (!style) return Zcad::eWrongObjectType;
    *this = *style;
    return Zcad::eOk;
}

// ---- Fields

TqDbGroupPlotStyle::PlotRule TqDbGroupPlotStyle::plotRule() const {
    assertReadEnabled();
    // The stored byte is cast unchecked, and dwgInFields accepts what the drawing holds, so the
    // result may be no listed rule. The same goes for the other enumeration getters.
    return static_cast<PlotRule>(m_plotRule);
}

void TqDbGroupPlotStyle::setPlotRule(PlotRule rule) {
    assertWriteEnabled();
    m_plotRule = rule;
}

TqDbGroupPlotStyle::StartCorner TqDbGroupPlotStyle::startCorner() const {
    assertReadEnabled();
    return static_cast<StartCorner>(m_startCorner);
}

void TqDbGroupPlotStyle::setStartCorner(StartCorner corner) {
    assertWriteEnabled();
    m_startCorner = corner;
}

TqDbGroupPlotStyle::AlignView TqDbGroupPlotStyle::alignView() const {
    assertReadEnabled();
    return static_cast<AlignView>(m_alignView);
}

void TqDbGroupPlotStyle::setAlignView(AlignView align) {
    assertWriteEnabled();
    m_alignView = align;
}

TqDbGroupPlotStyle::CellSize TqDbGroupPlotStyle::cellSize() const {
    assertReadEnabled();
    return static_cast<CellSize>(m_cellSize);
}

void TqDbGroupPlotStyle::setCellSize(CellSize size) {
    assertWriteEnabled();
    m_cellSize = size;
}

TQSC_FIELD_ACCESSORS(TqDbGroupPlotStyle, std::int32_t, std::int32_t, inRowCount, setInRowCount,
                     m_inRowCount)
TQSC_FIELD_ACCESSORS(TqDbGroupPlotStyle, std::int32_t, std::int32_t, inColumnCount,
                     setInColumnCount, m_inColumnCount)
TQSC_FIELD_ACCESSORS(TqDbGroupPlotStyle, double, double, rowSpace, setRowSpace, m_rowSpace)
TQSC_FIELD_ACCESSORS(TqDbGroupPlotStyle, double, double, columnSpace, setColumnSpace, m_columnSpace)
TQSC_FIELD_ACCESSORS(TqDbGroupPlotStyle, bool, bool, useBandBound, setUseBandBound, m_useBandBound)
TQSC_FIELD_ACCESSORS(TqDbGroupPlotStyle, std::int32_t, std::int32_t, kilometreRatio,
                     setKilometreRatio, m_kilometreRatio)

// ---- Filing

Zcad::ErrorStatus TqDbGroupPlotStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // This class has its own version number behind the base class's data, so the two can change
    // independently.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeUInt8(m_plotRule);
    filer->writeInt32(m_inRowCount);
    filer->writeInt32(m_inColumnCount);
    filer->writeUInt8(m_startCorner);
    filer->writeUInt8(m_alignView);
    filer->writeUInt8(m_cellSize);
    filer->writeDouble(m_rowSpace);
    filer->writeDouble(m_columnSpace);
    filer->writeBool(m_useBandBound);
    filer->writeInt32(m_kilometreRatio);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGroupPlotStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Version 1 has these eight fields, version 2 adds the band flag and version 3 the kilometre
    // ratio; what a record lacks keeps its present value. Single reads are not tested, and the
    // filer's status at the end is the answer.
    if (version >= 1) {
        filer->readUInt8(&m_plotRule);
        filer->readInt32(&m_inRowCount);
        filer->readInt32(&m_inColumnCount);
        filer->readUInt8(&m_startCorner);
        filer->readUInt8(&m_alignView);
        filer->readUInt8(&m_cellSize);
        filer->readDouble(&m_rowSpace);
        filer->readDouble(&m_columnSpace);
    }
    if (version >= 2) filer->readBool(&m_useBandBound);
    if (version >= 3) filer->readInt32(&m_kilometreRatio);
    return filer->filerStatus();
}

// ---- Layout

void TqDbGroupPlotStyle::plotViews(const ZcDbObjectIdArray& views, const ZcGePoint2d& base,
                                   TqDbAlignment* alignment) {
    // The style is only read here; what changes is the position of the views. With a null
    // alignment, each view uses that of its own sample line.
    assertReadEnabled();
    // Values outside the data model would divide by zero or index out of
    // the grid: counts and the ratio take at least 1, enumerations their
    // defaults.
    const int inRow = std::max<std::int32_t>(m_inRowCount, 1);
    const int inColumn = std::max<std::int32_t>(m_inColumnCount, 1);
    const std::int32_t ratio = std::max<std::int32_t>(m_kilometreRatio, 1);
    const int rule = m_plotRule <= kColumnPerKilometre ? m_plotRule : kRowsInOrder;
    const int corner = m_startCorner <= kUpperRight ? m_startCorner : kLowerLeft;
    const int align = m_alignView <= kAlignRight ? m_alignView : kAlignAxis;
    // A size value out of range counts as fitted, where each column and row takes its own size;
    // otherwise all cells share one.
    const bool fitted = m_cellSize <= kCellFitted ? m_cellSize == kCellFitted : true;

    // 1. Measure.
    std::vector<GpsMeasure> measures;
    // A view that cannot be measured is dropped without leaving a gap: the next one takes its
    // cell.
    for (int i = 0; i < views.length(); ++i) {
        GpsMeasure measure;
        if (gpsMeasure(views[i], alignment, m_useBandBound, ratio, measure))
            measures.push_back(measure);
    }
    // From here there is at least one view, so the grid has at least one row and one column, and
    // widths[0] and heights[0] exist.
    if (measures.empty()) return;
    const int n = static_cast<int>(measures.size());

    // 3. The grid.
    GpsGrid grid;
    if (rule == kRowsInOrder) {
        // Seven views at 3 in a row make 3 rows; view 5 goes to row 1, column 2, and the last two
        // cells stay empty.
        grid.make(gpsCeilDiv(n, inRow), inRow);
        for (int i = 0; i < n; ++i) grid.at(i / inRow, i % inRow) = measures[i];
    } else if (rule == kColumnsInOrder) {
        // Here the row count is fixed: seven views at 3 in a column make 3 columns, and view 5
        // goes to row 2, column 1.
        grid.make(inColumn, gpsCeilDiv(n, inColumn));
        for (int i = 0; i < n; ++i) grid.at(i % inColumn, i / inColumn) = measures[i];
    } else {
        // Ascending station puts views of one kilometre next to each other, which the grouping
        // below needs as it compares neighbours only. Views at equal stations may change their
        // order.
        for (int j = 0; j + 1 < n; ++j)
            for (int k = j + 1; k < n; ++k)
                if (measures[k].station < measures[j].station) std::swap(measures[j], measures[k]);
        std::vector<std::pair<int, int>> runs;  // first record, length
        for (int i = 0; i < n; ++i) {
            // A run already exists only from the second record on, so i - 1 is valid whenever it
            // is read. Kilometres 0, 0, 1, 1, 1 give the runs (0, 2) and (2, 3).
            if (!runs.empty() && measures[i].kilometre == measures[i - 1].kilometre)
                ++runs.back().second;
            else
                runs.emplace_back(i, 1);
        }
        // The longest run sets the other dimension, and shorter runs leave empty cells at their
        // end. Runs of 2 and 3 make 2 rows by 3 columns, or 3 by 2 under the column rule. The
        // counts per row and column play no part.
        int longest = 0;
        for (const auto& run : runs) longest = std::max(longest, run.second);
        const int groups = static_cast<int>(runs.size());
        if (rule == kRowPerKilometre)
            grid.make(groups, longest);
        else
            grid.make(longest, groups);
        for (int g = 0; g < groups; ++g)
            for (int k = 0; k < runs[g].second; ++k) {
                const GpsMeasure& m = measures[runs[g].first + k];
                if (rule == kRowPerKilometre)
                    grid.at(g, k) = m;
                else
                    grid.at(k, g) = m;
            }
    }

    // 4. Column widths, row heights and the one cell size.
    std::vector<double> widths(grid.columns, 0.0), heights(grid.rows, 0.0);
    std::vector<double> largestLeft(grid.columns, 0.0), largestWidth(grid.columns, 0.0);
    double cellHeight = 0.0, allWidth = 0.0;
    for (int c = 0; c < grid.columns; ++c) {
        double largestRight = 0.0;
        for (int r = 0; r < grid.rows; ++r) {
            const GpsMeasure& m = grid.at(r, c);
            if (m.view.isNull()) continue;
            largestLeft[c] = std::max(largestLeft[c], m.left);
            largestRight = std::max(largestRight, m.right);
            largestWidth[c] = std::max(largestWidth[c], m.width);
            heights[r] = std::max(heights[r], m.height);
            cellHeight = std::max(cellHeight, m.height);
            allWidth = std::max(allWidth, m.width);
        }
        // On a common axis the largest left and right parts may come from different views: lefts
        // 20 and 30 with rights 25 and 10 need 55, more than either view's 45 or 40.
        widths[c] = align == kAlignAxis ? largestLeft[c] + largestRight : largestWidth[c];
    }
    double cellWidth = 0.0;
    // Fixed cells take the largest size in the whole grid. Fitted ones step by widths and heights
    // instead, so the shared sizes stay 0.
    if (!fitted)
        cellWidth =
            align == kAlignAxis ? *std::max_element(widths.begin(), widths.end()) : allWidth;
    else
        cellHeight = 0.0;

    // 5. Anchors.
    for (int c = 0; c < grid.columns; ++c)
        for (int r = 0; r < grid.rows; ++r) {
            GpsMeasure& m = grid.at(r, c);
            if (m.view.isNull()) continue;
            // Aligned on the axis, the views of a column share one anchor and their positions line
            // up. Aligned right, the right part ends at the cell's edge: a width of 50 and a right
            // part of 20 give 30.
            if (align == kAlignLeft)
                m.anchor = m.left;
            else if (align == kAlignAxis)
                m.anchor = largestLeft[c];
            else
                m.anchor = (fitted ? largestWidth[c] : cellWidth) - m.right;
        }

    // 6. Columns.
    const bool leftward = corner == kLowerRight || corner == kUpperRight;
    // x is the left edge of the current column, so a right-hand corner starts the first column its
    // own width to the left of the base point.
    double x = base.x - (leftward ? widths[0] : 0.0);
    for (int c = 0; c < grid.columns; ++c) {
        for (int r = 0; r < grid.rows; ++r) {
            GpsMeasure& m = grid.at(r, c);
            if (!m.view.isNull()) m.x = x + m.anchor;
        }
        // The last column needs no step, and widths[c + 1] would lie past the end.
        if (c + 1 == grid.columns) break;
        // Going left, the step must clear the next column, going right the current one. With
        // widths 40 and 60, a space of 10 and base x 100, the edges are 100 and 150 rightward, 60
        // and -10 leftward.
        const double step =
            m_columnSpace + (fitted ? (leftward ? widths[c + 1] : widths[c]) : cellWidth);
        x += leftward ? -step : step;
    }

    // 7. Rows.
    const bool downward = corner == kUpperLeft || corner == kUpperRight;
    // Rows work like columns, y being the lower edge. Downward, with heights 30 and 20, a space of
    // 5 and base y 0, the rows start at -30 and -55. There is no vertical anchor: y is used as the
    // position.
    double y = base.y - (downward ? heights[0] : 0.0);
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            GpsMeasure& m = grid.at(r, c);
            if (!m.view.isNull()) m.y = y;
        }
        if (r + 1 == grid.rows) break;
        const double step =
            m_rowSpace + (fitted ? (downward ? heights[r + 1] : heights[r]) : cellHeight);
        y += downward ? -step : step;
    }

    // 8. Place.
    for (const GpsMeasure& m : grid.cells) {
        // Empty cells are passed over, and a view that cannot be opened for writing stays where it
        // was while the others are still placed.
        if (m.view.isNull()) continue;
        ZcDbObjectPointer<TqDbSectionView> view(m.view, ZcDb::kForWrite);
        if (view.openStatus() == Zcad::eOk) view->setPosition(ZcGePoint3d(m.x, m.y, 0.0));
    }
}
