/*
 * Holds the module's class names in two orders and turns kind and type numbers into display texts.
 * When the classes are unregistered, the application object walks the removal list and matches
 * each name against its own table of classes, so the spellings here and there must agree. The two
 * lookups check their number before they index a name table from the header. All of it is constant
 * data, with no call order to keep.
 */
#include "tqsectionobjects/tqscglobals.h"

namespace TqSc {

// Registration itself runs from the class table in tqscobjectsapp.cpp, which lists the same 23
// classes in the same order, so a change here has to be made there too.
const wchar_t* const g_classOrder[kClassCount] = {L"TqDbSampleLineStyle",
                                                  L"TqDbSampleLine",
                                                  L"TqDbSectionViewGroup",
                                                  L"TqDbSampleGroup",
                                                  L"TqDbCrossSectionSource",
                                                  L"TqDbSections",
                                                  L"TqDbSectionStyleSection",
                                                  L"TqDbSectionStylePoint",
                                                  L"TqDbSectionStyleSurface",
                                                  L"TqDbSectionStyleVolume",
                                                  L"TqDbSectionStyleSet",
                                                  L"TqDbSection",
                                                  L"TqDbCrossSection",
                                                  L"TqDbSectionViewBandStyle",
                                                  L"TqDbSectionViewBandStyleSection",
                                                  L"TqDbSectionViewBandStyleSegment",
                                                  L"TqDbSectionViewBandSet",
                                                  L"TqDbGroupPlotStyle",
                                                  L"TqDbSectionViewStyle",
                                                  L"TqDbSectionView",
                                                  L"TqDbSettingsSection",
                                                  L"TqDbCrossSectionLabelSet",
                                                  L"TqDbSectionViewLabel"};

// This is no plain reversal of g_classOrder: its first 6, next 7 and next 7 names each appear as a
// reversed run, TqDbSectionViewLabel and TqDbSettingsSection go before them, and
// TqDbCrossSectionLabelSet goes last. A list shorter than kClassCount would still compile but end
// in null pointers, which the text comparison at removal cannot take.
const wchar_t* const g_classRemovalOrder[kClassCount] = {L"TqDbSectionViewLabel",
                                                         L"TqDbSettingsSection",
                                                         L"TqDbSections",
                                                         L"TqDbCrossSectionSource",
                                                         L"TqDbSampleGroup",
                                                         L"TqDbSectionViewGroup",
                                                         L"TqDbSampleLine",
                                                         L"TqDbSampleLineStyle",
                                                         L"TqDbCrossSection",
                                                         L"TqDbSection",
                                                         L"TqDbSectionStyleSet",
                                                         L"TqDbSectionStyleVolume",
                                                         L"TqDbSectionStyleSurface",
                                                         L"TqDbSectionStylePoint",
                                                         L"TqDbSectionStyleSection",
                                                         L"TqDbSectionView",
                                                         L"TqDbSectionViewStyle",
                                                         L"TqDbGroupPlotStyle",
                                                         L"TqDbSectionViewBandSet",
                                                         L"TqDbSectionViewBandStyleSegment",
                                                         L"TqDbSectionViewBandStyleSection",
                                                         L"TqDbSectionViewBandStyle",
                                                         L"TqDbCrossSectionLabelSet"};

}  // namespace TqSc

namespace TqSc {

// The result points to constant text that the caller must not free, and it is never null.
const wchar_t* generatorName(int kind) {
    // The kind is signed, so both ends are tested: 3 gives the last name, while -1 and 4 get the
    // fallback text instead of reading outside the table.
    return kind >= 0 && kind < kGeneratorKindCount ? kGeneratorNames[kind] : L"";
}

}  // namespace TqSc

namespace TqSc {

// Works like generatorName, on the 14 object type names: 13 is the last type with a name, and 14
// already gets the fallback.
const wchar_t* projectedObjectName(int type) {
    return type >= 0 && type < kProjectedObjectTypeCount ? kProjectedObjectNames[type] : L"";
}

}  // namespace TqSc
