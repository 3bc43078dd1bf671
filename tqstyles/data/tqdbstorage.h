#pragma once
// Value storages and station data sets. A storage holds, for many drawing
// objects at once, the values a definition object (a property set, the
// quantity registry) declares; the definition owns it and hands itself to
// updateStorage when it changes, and the derived storages bring their values
// in line. A station data set is a style object the profile module derives
// its data sets from. A storage map keeps one object id per number; a
// drawing that holds one loads and saves it unchanged.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>
#include <unordered_map>

#include "tqstyles/tqdbstyleobject.h"

class TqDbDataPropertySet;

class TqDbStorage : public TqDbStyleObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbStorage, TqBsAppNameCallback);

    TqDbStorage();
    TqDbStorage(const TqDbStorage& other);
    TqDbStorage& operator=(const TqDbStorage& other);
    ~TqDbStorage() override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    // The set hands itself to updateStorage when its properties change.
    friend class TqDbDataPropertySet;

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // Brings the stored values in line with the definition; nothing here.
    virtual void updateStorage(TqDbDataPropertySet* set);
    // While the host undoes, nothing but success.
    Zcad::ErrorStatus subErase(bool erasing) override;
};

class TqDbStationDataSet : public TqDbStyleObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbStationDataSet, TqBsAppNameCallback);

    TqDbStationDataSet();
    TqDbStationDataSet(const TqDbStationDataSet& other);
    TqDbStationDataSet& operator=(const TqDbStationDataSet& other);
    ~TqDbStationDataSet() override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
};

class TqDbStorageMap : public ZcDbObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbStorageMap, TqBsAppNameCallback);

    TqDbStorageMap();
    ~TqDbStorageMap() override;

    // Written as the style layer's data version 43; version 1 and versions
    // above 43 are refused with 301 and change nothing; entries are read
    // pair by pair, stopping at the filer's error.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    // The entries as read (for listing and tests; nothing else asks).
    int count() const { return static_cast<int>(m_map.size()); }
    bool lookup(int key, ZcDbObjectId& id) const;

private:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    std::unordered_map<std::int32_t, ZcDbObjectId> m_map;
};
