#pragma once
// The statement of a profile's elevations ("Ведомость отметок профиля"): a
// row per station of an alignment, gathered from the stationing, a fixed
// step, the plan's geometry points, points of two profiles and a manual
// list, with the existing ground from the black profile, the design
// elevation, grades and radius from the red one and the work elevation
// split into fill and cut.
#include <cstdint>

#include "tqalignmentobjects/tqagstatement.h"
#include "tqalignmentobjects/tqagstatementrows.h"
#include "tqbase/tqbsrxclass.h"
#include "zrx/ge/zcgearrays.h"

class COleVariant;
class TqDbAlignment;
class TqStFeatureData;
class TqStValue;

class TqDbTableDataProfileElevation : public TqAgStatement<TqDbTableDataProfileElevation> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbTableDataProfileElevation, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr TqSt::DocumentType kDocumentType = 522;

    // One row; a value without a value is -1e20.
    struct TableItem {
        std::int32_t number = -1;
        double station = -1e20;
        double distance = -1e20;
        double existingElevation = -1e20;
        double designElevation = -1e20;
        double workElevation = -1e20;
        double fill = -1e20;
        double cut = -1e20;
        double existingGrade = -1e20;
        double designGrade = -1e20;
        double designGradeIn = -1e20;
        double designGradeOut = -1e20;
        double designCurveRadius = -1e20;
    };

    TqDbTableDataProfileElevation();

    // The stations a build would list now; 0 when the alignment does not open.
    int approximateItemCount() const override;

    // Each the profile when it opens as one, else the null id.
    ZcDbObjectId profileBlackId() const;
    ZcDbObjectId profileRedId() const;
    // A change marks the table for update.
    void setProfileBlackId(const ZcDbObjectId& id) { setField(m_profileBlackId, id); }
    void setProfileRedId(const ZcDbObjectId& id) { setField(m_profileRedId, id); }

    bool useMajorStation() const { return field(m_useMajorStation); }
    void setUseMajorStation(const bool& use) { setField(m_useMajorStation, use); }
    bool useAdditionalStation() const { return field(m_useAdditionalStation); }
    void setUseAdditionalStation(const bool& use) { setField(m_useAdditionalStation, use); }
    double additionalStationStep() const { return field(m_additionalStationStep); }
    // A step that is not positive would never reach the end: refused (false).
    [[nodiscard]] bool setAdditionalStationStep(double step);
    bool useHorizontalGeometry() const { return field(m_useHorizontalGeometry); }
    void setUseHorizontalGeometry(const bool& use) { setField(m_useHorizontalGeometry, use); }
    bool useBlackGeometry() const { return field(m_useBlackGeometry); }
    void setUseBlackGeometry(const bool& use) { setField(m_useBlackGeometry, use); }
    bool useBlackExtremum() const { return field(m_useBlackExtremum); }
    void setUseBlackExtremum(const bool& use) { setField(m_useBlackExtremum, use); }
    bool useBlackPVI() const { return field(m_useBlackPVI); }
    void setUseBlackPVI(const bool& use) { setField(m_useBlackPVI, use); }
    bool useRedGeometry() const { return field(m_useRedGeometry); }
    void setUseRedGeometry(const bool& use) { setField(m_useRedGeometry, use); }
    bool useRedExtremum() const { return field(m_useRedExtremum); }
    void setUseRedExtremum(const bool& use) { setField(m_useRedExtremum, use); }
    bool useRedPVI() const { return field(m_useRedPVI); }
    void setUseRedPVI(const bool& use) { setField(m_useRedPVI, use); }
    bool useManualStation() const { return field(m_useManualStation); }
    void setUseManualStation(const bool& use) { setField(m_useManualStation, use); }
    const ZcGeDoubleArray& arrayManualStation() const { return field(m_arrayManualStation); }
    // Always marks the table for update.
    void setArrayManualStation(const ZcGeDoubleArray& stations);

    // The default columns of the statement's table style.
    static void makeDefaultTableStyle(TqDbTableStyle* style);
    // The statement's features with its value callback and the expression
    // storage of its style kind.
    static void connectToTableStyleData(TqStFeatureData& data);

    // The alignment held open while a table is built, and the rows.
    static TqDbAlignment* feature_current_alignment;
    static TqAgStatementRows<TableItem> feature_table_data;

protected:
    bool startCreateTable(TqDbTableStyle* style) const override;
    void finishCreateTable(TqDbTableStyle* style) const override;
    // The sorted stations of the switched-on sources inside the range, each once.
    void makeStationList(TqDbAlignment* alignment, ZcGeDoubleArray& stations) const;
    static int layout_FeatureGetValue(const CString& key, COleVariant& value,
                                      const TqStValue* format);

private:
    void writeStatement(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus readStatement(ZcDbDwgFiler* filer) override;

    ZcDbObjectId m_profileBlackId;
    ZcDbObjectId m_profileRedId;
    bool m_useMajorStation = true;
    bool m_useAdditionalStation = true;
    double m_additionalStationStep = 20.0;
    bool m_useHorizontalGeometry = false;
    bool m_useBlackGeometry = true;
    bool m_useBlackExtremum = false;
    bool m_useBlackPVI = false;
    bool m_useRedGeometry = true;
    bool m_useRedExtremum = false;
    bool m_useRedPVI = false;
    bool m_useManualStation = false;
    ZcGeDoubleArray m_arrayManualStation;
};
