#pragma once
// The statement of one station-data table of a profile ("Ведомость
// пикетажных данных"): a row per shown row of the table inside the
// statement's station range, with its station or its range's ends, its
// elevations, the elevations of the profile and of another profile there
// and the cells of its data columns.
#include <cstdint>

#include "tqalignmentobjects/tqagstatement.h"
#include "tqalignmentobjects/tqagstatementrows.h"
#include "tqbase/tqbsrxclass.h"
#include "wincore/cstring.h"

class COleVariant;
class TqDbAlignment;
class TqDbProfile;
class TqRsProfileStationData;
class TqStFeatureData;
class TqStValue;

class TqDbTableDataProfileStationData : public TqAgStatement<TqDbTableDataProfileStationData> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbTableDataProfileStationData, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr TqSt::DocumentType kDocumentType = 524;

    // One row: its number from 1 and the index of the station-data row.
    struct TableItem {
        std::int32_t number = -1;
        std::int32_t index = -1;
    };

    TqDbTableDataProfileStationData();

    // Every row of the named table, shown or not, wherever it lies; 0 when
    // the profile does not open or has no table of the name.
    int approximateItemCount() const override;

    // Each the profile when it opens as one, else the null id.
    ZcDbObjectId profileId() const;
    ZcDbObjectId profileOtherId() const;
    // A change marks the table for update.
    void setProfileId(const ZcDbObjectId& id) { setField(m_profileId, id); }
    void setProfileOtherId(const ZcDbObjectId& id) { setField(m_profileOtherId, id); }
    CString stationDataName() const { return field(m_stationDataName); }
    void setStationDataName(const CString& name) { setField(m_stationDataName, name); }
    bool showAllData() const { return field(m_showAllData); }
    void setShowAllData(bool show) { setField(m_showAllData, show); }

    // The twelve default columns of the statement's table style.
    static void makeDefaultTableStyle(TqDbTableStyle* style);
    // The statement's features with its value callback and the expression
    // storage of its style kind.
    static void connectToTableStyleData(TqStFeatureData& data);

    // What a build holds open, and the rows.
    static TqDbAlignment* feature_current_alignment;
    static TqDbProfile* feature_current_profile;
    static TqDbProfile* feature_current_profileOther;
    static TqRsProfileStationData* feature_current_station_data;
    static TqAgStatementRows<TableItem> feature_table_data;

protected:
    // False, with nothing left open, without the alignment, the profile or
    // its table of the name.
    bool startCreateTable(TqDbTableStyle* style) const override;
    void finishCreateTable(TqDbTableStyle* style) const override;
    static int layout_FeatureGetValue(const CString& key, COleVariant& value,
                                      const TqStValue* format);

private:
    void writeStatement(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus readStatement(ZcDbDwgFiler* filer) override;

    ZcDbObjectId m_profileId;
    ZcDbObjectId m_profileOtherId;
    CString m_stationDataName;
    bool m_showAllData = false;
};
