#pragma once
// The table of the segments of a linear object ("Ведомость сегментов
// объекта"): one row per straight or arc segment of one curve of the
// drawing, in the curve's order, within the table's range and of the kinds
// switched on. A row shows the values of the general label of its kind of
// element; the style holds one content for straight rows and one for arcs.
#include <cstdint>
#include <vector>

#include "tqbase/tqbsrxclass.h"
#include "tqtopoplanobjects/tqtpcurvestatement.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgelineseg2d.h"

class COleVariant;
class ZcDbCurve;
class TqStFeatureData;
class TqStValue;

class TqDbTableDataCurveEntitySegment : public TqTpCurveStatement<TqDbTableDataCurveEntitySegment> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbTableDataCurveEntitySegment, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr TqSt::DocumentType kDocumentType = 122;

    // One row: its number, its kind (text and number), its plan geometry,
    // the distances along the object and the elevations at its ends.
    struct TableItem {
        std::int32_t number = -1;
        CString typeText;
        std::int32_t segmentType = 4;
        ZcGeLineSeg2d line;
        ZcGeCircArc2d arc;
        double startDistance = -1e20;
        double endDistance = -1e20;
        double startElevation = -1e20;
        double endElevation = -1e20;
    };

    TqDbTableDataCurveEntitySegment();
    // The rows the curve gives now; 0 when it does not open.
    int approximateItemCount() const override;

    // The setters mark the table for update only when the value changes.
    bool useTangent() const;
    void setUseTangent(bool value);
    bool useCurve() const;
    void setUseCurve(bool value);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    static void makeDefaultTableStyle(TqDbTableStyle* style);
    static void connectToTableStyleData(TqStFeatureData& data);
    static int layout_FeatureGetValue(const CString& caption, COleVariant& value,
                                      const TqStValue* format);
    // The current row's segment kind: 0 straight, 1 arc; 1.
    static int layout_FeatureGetMultiTypeFeatureIndex(int& index);
    // Closes the curve a creation left held (the module's unload calls it).
    static void releaseCurrentCurve();

    static std::vector<TableItem> feature_table_data;
    static ZcDbCurve* feature_current_curve_entity;

protected:
    // The rows of the open curve by the range and kind filters.
    void makeRows(ZcDbCurve* curve, std::vector<TableItem>& rows) const;
    bool startCreateTable(TqDbTableStyle* style) const override;

private:
    bool m_useTangent = true;
    bool m_useCurve = true;
};
