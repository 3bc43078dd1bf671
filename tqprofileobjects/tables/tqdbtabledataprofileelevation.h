#pragma once
// The statement of a profile's elevations ("Ведомость отметок профиля"): a
// row per station of an alignment, gathered from the stationing, a fixed
// step, the plan's geometry points, points of two profiles and a manual
// list, with the existing ground from the black profile, the design
// elevation, grades and radius from the red one and the work elevation
// split into fill and cut.
#include <cstdint>

#include "tqalignmentobjects/tqagstatementrows.h"
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbtabledata.h"
#include "zrx/ge/zcgearrays.h"

class COleVariant;
class TqDbAlignment;
class TqStFeatureData;
class TqStValue;

class TqDbTableDataProfileElevation : public TqDbTableData {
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
    TqDbTableDataProfileElevation(const TqDbTableDataProfileElevation& other);
    TqDbTableDataProfileElevation& operator=(const TqDbTableDataProfileElevation& other);
    ~TqDbTableDataProfileElevation() override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    TqSt::DocumentType documentType() const override;
    // The stations a build would list now; 0 when the alignment does not open.
    int approximateItemCount() const override;
    bool isDataUsingRange() const override;
    // The stored end while the automatic end is off, else the end station of
    // the alignment's plan; -1e20 when the alignment does not open.
    double rangeEndValue() const override;

    // Each the object when it opens as its class, else the null id.
    ZcDbObjectId alignmentId() const;
    ZcDbObjectId profileBlackId() const;
    ZcDbObjectId profileRedId() const;
    // A change marks the table for update.
    void setAlignmentId(const ZcDbObjectId& id);
    void setProfileBlackId(const ZcDbObjectId& id);
    void setProfileRedId(const ZcDbObjectId& id);

    bool useMajorStation() const;
    void setUseMajorStation(const bool& use);
    bool useAdditionalStation() const;
    void setUseAdditionalStation(const bool& use);
    double additionalStationStep() const;
    // A step that is not positive would never reach the end: refused (false).
    bool setAdditionalStationStep(double step);
    bool useHorizontalGeometry() const;
    void setUseHorizontalGeometry(const bool& use);
    bool useBlackGeometry() const;
    void setUseBlackGeometry(const bool& use);
    bool useBlackExtremum() const;
    void setUseBlackExtremum(const bool& use);
    bool useBlackPVI() const;
    void setUseBlackPVI(const bool& use);
    bool useRedGeometry() const;
    void setUseRedGeometry(const bool& use);
    bool useRedExtremum() const;
    void setUseRedExtremum(const bool& use);
    bool useRedPVI() const;
    void setUseRedPVI(const bool& use);
    bool useManualStation() const;
    void setUseManualStation(const bool& use);
    const ZcGeDoubleArray& arrayManualStation() const;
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
    int itemCount() const override;
    void connectToTableStyle(TqDbTableStyle* style) const override;
    bool startCreateTable(TqDbTableStyle* style) const override;
    void finishCreateTable(TqDbTableStyle* style) const override;
    // The sorted stations of the switched-on sources inside the range, each once.
    void makeStationList(TqDbAlignment* alignment, ZcGeDoubleArray& stations) const;
    static int layout_FeatureGetValue(const CString& key, COleVariant& value,
                                      const TqStValue* format);

private:
    void setFlag(bool& field, bool value);

    ZcDbObjectId m_alignmentId;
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
