/*
 * Registers the profile's station data set class and hands copying and assignment to
 * TqPfEmbeddedSet, as it holds nothing beyond that base.
 */
#include "tqprofileobjects/tqdbprofilestationdataset.h"

#include "tqprofileobjects/tqpfglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbProfileStationDataSet, L"TqDbStyleObject", 0, L"TQDBPROFILESTATIONDATASET",
                     {TqPf::kModuleName, L"Набор пикетажных данных для профиля", TqPf::kFillerTabs})

TqDbProfileStationDataSet::TqDbProfileStationDataSet() = default;

TqDbProfileStationDataSet::TqDbProfileStationDataSet(const TqDbProfileStationDataSet& other)
    : TqPfEmbeddedSet(other) {}

TqDbProfileStationDataSet& TqDbProfileStationDataSet::operator=(
    const TqDbProfileStationDataSet& other) {
    // Only the base part is assigned; a new field would need its own line here and in the copy
    // constructor.
    TqPfEmbeddedSet::operator=(other);
    return *this;
}

TqDbProfileStationDataSet::~TqDbProfileStationDataSet() = default;
