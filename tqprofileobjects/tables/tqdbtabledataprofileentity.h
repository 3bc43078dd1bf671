#pragma once
// The statement of a profile's elements ("Ведомость элементов профиля"): a
// row for each tangent and each vertical curve inside the statement's
// station range, in the profile's order, its values those the profile's
// tangent and curve labels show.
#include <cstdint>

#include "tqalignmentobjects/tqagstatement.h"
#include "tqalignmentobjects/tqagstatementrows.h"
#include "tqbase/tqbsrxclass.h"
#include "wincore/cstring.h"

class COleVariant;
class TqDbProfile;
class TqDbSettingsProfile;
class TqRsProfilePVI;
class TqStFeatureData;
class TqStValue;

class TqDbTableDataProfileEntity : public TqAgStatement<TqDbTableDataProfileEntity> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbTableDataProfileEntity, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr TqSt::DocumentType kDocumentType = 523;

    // One row: the PVI whose incoming tangent or whose curve it describes.
    struct TableItem {
        std::int32_t number = -1;
        CString caption;
        const TqRsProfilePVI* pvi = nullptr;
        bool isCurve = false;
    };

    TqDbTableDataProfileEntity();

    // The rows a build would make now; 0 when the profile does not open.
    int approximateItemCount() const override;

    // The profile when it opens as one, else the null id.
    ZcDbObjectId profileId() const;
    // A change marks the table for update.
    void setProfileId(const ZcDbObjectId& id) { setField(m_profileId, id); }

    // The six default columns with a tangent and a curve content each.
    static void makeDefaultTableStyle(TqDbTableStyle* style);
    // The statement's two values and a content type each for tangents and
    // curves, with the profile labels' values.
    static void connectToTableStyleData(TqStFeatureData& data);

    // The profile held open while a table is built, and the rows.
    static TqDbProfile* feature_current_object;
    static TqAgStatementRows<TableItem> feature_table_data;

protected:
    // False, with nothing left open, without the profile, its alignment or
    // the drawing's profile settings.
    bool startCreateTable(TqDbTableStyle* style) const override;
    void finishCreateTable(TqDbTableStyle* style) const override;
    static int layout_FeatureGetValue(const CString& key, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetMultiTypeFeatureIndex(int& index);

private:
    void writeStatement(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus readStatement(ZcDbDwgFiler* filer) override;
    // The rows of the profile's elements inside the range; with `captions`
    // their captions from it.
    void collectRows(const TqDbProfile* profile, const TqDbSettingsProfile* captions,
                     TqAgStatementRows<TableItem>* rows, int& count) const;

    ZcDbObjectId m_profileId;
};
