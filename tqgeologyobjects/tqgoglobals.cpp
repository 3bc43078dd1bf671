/*
 * Defines the one table of the module's class names, as constant text in registration order, that
 * the header declares for the other sources.
 */
#include "tqgeologyobjects/tqgoglobals.h"

namespace TqGo {

// The bound is fixed by kClassCount. A name too many does not compile, but a name too few leaves
// null pointers at the end, so count and list have to change together.
const wchar_t* const g_classOrder[kClassCount] = {
    L"TqDbGeologySite",
    L"TqDbGeologyClassGround",
    L"TqDbGeologyClassGeoindex",
    L"TqDbGeologyElement",
    L"TqDbGeologyElementStyle",
    L"TqDbGeologyAquifer",
    L"TqDbGeologyBorehole",
    L"TqDbGeologyBoreholeStyle",
    L"TqDbGeologyBoreholeView",
    L"TqDbGeologyBoreholeViewStyle",
    L"TqDbGeologyBoreholeViewColumnSet",
    L"TqDbGeologyBoreholeViewColumnStyle",
    L"TqDbGeologyBoreholeViewColumnStyleAquifer",
    L"TqDbGeologyBoreholeViewColumnStyleElement",
    L"TqDbGeologyBoreholeViewColumnStyleConsistency",
    L"TqDbGeologyBoreholeViewColumnStyleProbe",
    L"TqDbGeologyBoreholeViewColumnStyleGraph",
    L"TqDbGeologySampleLine",
    L"TqDbGeologySampleLineStyle",
    L"TqDbGeologySection",
    L"TqDbGeologySectionStyle",
    L"TqDbGeologySectionView",
    L"TqDbGeologyViewLabel",
    L"TqDbGeologySectionViewStyle",
    L"TqDbGeologySectionViewBandSet",
    L"TqDbGeologySectionViewBandStyle",
    L"TqDbGeologySectionViewBandStyleSection",
    L"TqDbSettingsGeology",
    L"TqDbGeologyExtendedData",
};

}  // namespace TqGo
