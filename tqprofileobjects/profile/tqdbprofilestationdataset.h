#pragma once
// TqDbProfileStationDataSet: the named station-data tables a profile
// carries, or a named set of the style tree. Embedded, its checks go to its
// owner and its tables belong to the owner. Tables are found by their exact
// name.
#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqpfembeddedset.h"
#include "tqprofileobjects/tqrsprofilestationdata.h"
#include "tqstyles/tqdbstorage.h"
#include "wincore/cstring.h"
#include "zrx/rx/zcarray.h"

class TqDbProfileStationDataSet : public TqPfEmbeddedSet<TqDbStationDataSet> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileStationDataSet, TqBsAppNameChange);

    TqDbProfileStationDataSet();
    TqDbProfileStationDataSet(const TqDbProfileStationDataSet& other);
    // Copies of the source's tables in its order.
    TqDbProfileStationDataSet& operator=(const TqDbProfileStationDataSet& other);
    ~TqDbProfileStationDataSet() override;

    // The owner of the set and of every table.
    void setOwnerDbObject(ZcDbObject* owner) override;

    int count() const;
    // No bounds check: 0 <= index < count().
    TqRsProfileStationData* at(int index) const;
    // The first table of exactly that name (case counts), or null.
    TqRsProfileStationData* at(const CString& name) const;
    bool isExist(const CString& name) const;
    // Deletes the table at `index`; an index outside the list does nothing.
    void removeAt(int index);
    // Checked for writing, so that undo can bring the tables back.
    void removeAll();
    // Ascending by name, compared ordinally.
    void sort();

    // Takes `record` (its name is not checked).
    void append(TqRsProfileStationData* record);
    // Merges `other`: a table this set lacks is copied whole; one it has
    // gains the columns it lacks (no values).
    void append(const TqDbProfileStationDataSet* other);
    // Every table loses its rows and keeps its columns.
    void clearData();
    // The default set is empty.
    void createDefault();

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // A count that is negative or beyond the data fails with the filer's
    // error; the read stops at a table that fails, keeping those before it.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

private:
    // Deletes every table, unchecked (the callers have checked or the set is
    // going away).
    void deleteRecords();

    ZcArray<TqRsProfileStationData*> m_records;
};
