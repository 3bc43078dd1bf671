#pragma once
// The table of points on a linear object ("Ведомость точек на объекте"):
// one row per station along one curve of the drawing, the stations gathered
// from its vertices, equal steps, steps along its straight segments, samples
// of its curved stretches and a manual list, sorted, bounded by the table's
// range, freed of duplicates and thinned by a minimum distance.
#include <cstdint>
#include <vector>

#include "tqbase/tqbsrxclass.h"
#include "tqtopoplanobjects/tqtpcurvestatement.h"
#include "zrx/ge/zcgearrays.h"

class COleVariant;
class ZcDbCurve;
class TqStFeatureData;
class TqStValue;

class TqDbTableDataCurveEntityPointOn : public TqTpCurveStatement<TqDbTableDataCurveEntityPointOn> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbTableDataCurveEntityPointOn, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr TqSt::DocumentType kDocumentType = 123;

    // One row: its number and the curve's parameter at its station.
    struct TableItem {
        std::int32_t number = -1;
        double param = -1e20;
    };

    TqDbTableDataCurveEntityPointOn();

    // The stations the curve gives now; 0 when it does not open.
    int approximateItemCount() const override;

    // Each setter marks the table for update only when the value changes (a
    // NaN always differs); the manual list always marks it.
    bool useVertexStation() const;
    void setUseVertexStation(bool value);
    bool useAdditionalStation() const;
    void setUseAdditionalStation(bool value);
    double additionalStationStep() const;
    void setAdditionalStationStep(double value);
    bool additionalStationFromRange() const;
    void setAdditionalStationFromRange(bool value);
    bool useTangentStation() const;
    void setUseTangentStation(bool value);
    double tangentPointStep() const;
    void setTangentPointStep(double value);
    bool useCurveStation() const;
    void setUseCurveStation(bool value);
    double curveChordHeight() const;
    void setCurveChordHeight(double value);
    bool useManualStation() const;
    void setUseManualStation(bool value);
    ZcGeDoubleArray arrayManualStation() const;
    void setArrayManualStation(const ZcGeDoubleArray& stations);
    bool useMinDistance() const;
    void setUseMinDistance(bool value);
    double minDistanceBetweenPoint() const;
    void setMinDistanceBetweenPoint(double value);

    // The curve's parameters at the listed stations, in station order; the
    // array is left as it was when the curve does not open.
    void getParamArray(ZcGeDoubleArray& params) const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    static void makeDefaultTableStyle(TqDbTableStyle* style);
    static void connectToTableStyleData(TqStFeatureData& data);
    static int layout_FeatureGetValue(const CString& caption, COleVariant& value,
                                      const TqStValue* format);
    // Closes the curve a creation left held (the module's unload calls it).
    static void releaseCurrentCurve();

    static std::vector<TableItem> feature_table_data;
    static ZcDbCurve* feature_current_curve_entity;

protected:
    // The station list on the open curve.
    void makeParamList(ZcDbCurve* curve, ZcGeDoubleArray& params) const;
    bool startCreateTable(TqDbTableStyle* style) const override;

private:
    bool m_useVertexStation = true;
    bool m_useAdditionalStation = true;
    double m_additionalStationStep = 20.0;
    bool m_additionalStationFromRange = false;
    bool m_useTangentStation = false;
    double m_tangentPointStep = 20.0;
    bool m_useCurveStation = false;
    double m_curveChordHeight = 0.5;
    bool m_useManualStation = false;
    ZcGeDoubleArray m_manualStations;
    bool m_useMinDistance = true;
    double m_minDistanceBetweenPoint = 0.05;
};
