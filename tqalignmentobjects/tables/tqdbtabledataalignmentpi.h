#pragma once
// The statement of an alignment's turning angles ("Ведомость углов
// поворота"): a row at the start, one per point of intersection of its plan
// in the table's station range, and one at the end; each with the PI's
// station, coordinates, turning angle, the elements of its curve and the
// straight that follows. A compound curve is one row, or, by the break mode,
// a row per circular curve (its spirals with it) or per curve and spiral.
#include <cstdint>

#include "tqalignmentobjects/tqagstatement.h"
#include "tqalignmentobjects/tqagstatementrows.h"
#include "tqbase/tqbsrxclass.h"

class COleVariant;
class TqDbAlignment;
class TqDbSettingsAlignment;
class TqStFeatureData;
class TqStValue;

namespace TqAg {
// How the rows of a compound curve are made.
enum BreakMultiCurveType : std::uint8_t {
    kBreakMultiCurveNone = 0,
    kBreakMultiCurveByCurve = 1,
    kBreakMultiCurveByElement = 2,
};
}  // namespace TqAg

class TqDbTableDataAlignmentPI : public TqAgStatement<TqDbTableDataAlignmentPI> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbTableDataAlignmentPI, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr TqSt::DocumentType kDocumentType = 513;

    // One row; a number without a value is -1e20.
    struct TableItem {
        std::int32_t number = -1;
        CString alignmentName;
        std::int32_t piNumber = -1;
        CString piType;
        CString piDescription;
        double station = -1e20;
        double easting = -1e20;
        double northing = -1e20;
        double distanceToNext = -1e20;
        double leftTurn = -1e20;
        double rightTurn = -1e20;
        double curveAngle = -1e20;
        double radius = -1e20;
        double tangentIn = -1e20;
        double tangentOut = -1e20;
        double curveLength = -1e20;
        double bisector = -1e20;
        double domer = -1e20;
        double spiralInLength = -1e20;
        double spiralOutLength = -1e20;
        double curveStartStation = -1e20;
        double curveEndStation = -1e20;
        double spiralInStartStation = -1e20;
        double circularStartStation = -1e20;
        double circularEndStation = -1e20;
        double spiralOutEndStation = -1e20;
        double straightLength = -1e20;
        double straightDirection = -1e20;
    };

    TqDbTableDataAlignmentPI();

    // The rows a build would list now; 0 when the alignment does not open,
    // its plan has no length or gives no points of intersection.
    int approximateItemCount() const override;
    // A change marks the table for update.
    TqAg::BreakMultiCurveType breakMultiCurveType() const {
        return static_cast<TqAg::BreakMultiCurveType>(field(m_breakMultiCurveType));
    }
    void setBreakMultiCurveType(TqAg::BreakMultiCurveType type) {
        setField(m_breakMultiCurveType, static_cast<std::uint8_t>(type));
    }

    // The default columns of the statement's table style.
    static void makeDefaultTableStyle(TqDbTableStyle* style);
    // The statement's features with its value callback and the expression
    // storage of its style type.
    static void connectToTableStyleData(TqStFeatureData& data);

    // The alignment held open while a table is built, and the rows.
    static TqDbAlignment* feature_current_alignment;
    static TqAgStatementRows<TableItem> feature_table_data;

protected:
    bool startCreateTable(TqDbTableStyle* style) const override;
    void finishCreateTable(TqDbTableStyle* style) const override;
    static int layout_FeatureGetValue(const CString& key, COleVariant& value,
                                      const TqStValue* format);

private:
    void writeStatement(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus readStatement(ZcDbDwgFiler* filer) override;
    // The rows of the alignment's PIs appended to `rows` (with the
    // settings' captions), or only counted when `rows` is null; -1 when the
    // plan has no length or gives no PIs.
    int walkRecords(const TqDbAlignment& alignment, const TqDbSettingsAlignment* settings,
                    TqAgStatementRows<TableItem>* rows) const;

    std::uint8_t m_breakMultiCurveType = TqAg::kBreakMultiCurveNone;
};
