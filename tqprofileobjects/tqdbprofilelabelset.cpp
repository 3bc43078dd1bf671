/*
 * Registers the label set class and leaves copying and assignment to TqPfEmbeddedSet, since it has
 * no data of its own.
 */
#include "tqprofileobjects/tqdbprofilelabelset.h"

#include "tqprofileobjects/tqpfglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbProfileLabelSet, L"TqDbLabelSet", 0, L"TQDBPROFILELABELSET",
                     {TqPf::kModuleName, L"Набор подписей профиля", TqPf::kFillerTabs})

TqDbProfileLabelSet::TqDbProfileLabelSet() = default;

TqDbProfileLabelSet::TqDbProfileLabelSet(const TqDbProfileLabelSet& other)
    : TqPfEmbeddedSet(other) {}

TqDbProfileLabelSet& TqDbProfileLabelSet::operator=(const TqDbProfileLabelSet& other) {
    // A field added to this class must be copied here too.
    TqPfEmbeddedSet::operator=(other);
    return *this;
}

TqDbProfileLabelSet::~TqDbProfileLabelSet() = default;
