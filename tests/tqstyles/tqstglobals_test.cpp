/*
 * Compares the shared style texts, unit names, format option letters and document tree keys with
 * literal copies written out here. The flow is the same in the three tests: a local table puts a
 * constant next to its expected wide literal, and a loop compares the two as CString values. The
 * constants are reached through pointers, so the tests read the live objects and change nothing.
 * They share only the small pairing type, no state, and can run in any order. Changing a constant
 * on purpose means changing its literal here too.
 */
#include "tqstyles/tqstglobals.h"

#include <gtest/gtest.h>

#include "tqstyles/tqstdocumentmanager.h"

namespace {

// One row of a comparison table. The constant is held by address, so the row refers to the shared
// object itself and makes no copy of it.
struct Text {
    const CString* text;
    // The expected literal, which also serves as the failure message, so a mismatch names the row
    // that broke.
    const wchar_t* value;
};

// Every shared text with the value the other modules and stored drawings rely on.
TEST(GlobalTexts, EverySharedTextHasItsValue) {
    // Several rows differ only in letter case, such as General_Object_Data and
    // GENERAL_OBJECT_DATA. They are separate constants, and the CString comparison is case
    // sensitive, so one cannot stand in for the other.
    const Text texts[] = {
        {&TqSt::g_strRootKey, L"VELMORA"},
        {&TqSt::g_strObjectsKey, L"Objects"},
        {&TqSt::g_strStylesKey, L"Styles"},
        {&TqSt::g_strDocumentsKey, L"Documents"},
        {&TqSt::g_strGeneralKey, L"General"},
        {&TqSt::g_strObjectDataKey, L"General_Object_Data"},
        {&TqSt::g_strQuantityDataKey, L"General_Quantity_Data"},
        {&TqSt::g_strQuantityRegistryKey, L"General_Quantity_Data_Registry"},
        {&TqSt::g_strQuantityGroupKey, L"General_Quantity_Data_Group"},
        {&TqSt::g_strSemanticDataKey, L"General_Semantic_Data"},
        {&TqSt::g_strSemanticRegistryKey, L"General_Semantic_Data_Registry"},
        {&TqSt::g_strSemanticGroupKey, L"General_Semantic_Data_Group"},
        {&TqSt::g_strAppObjectData, L"GENERAL_OBJECT_DATA"},
        {&TqSt::g_strAppQuantityData, L"GENERAL_QUANTITY_DATA"},
        {&TqSt::g_strAppSemanticData, L"GENERAL_SEMANTIC_DATA"},
        {&TqSt::g_strAppLabel, L"GENERAL_LABEL"},
        {&TqSt::g_strAppTable, L"GENERAL_TABLE"},
        {&TqSt::g_strCaptionGeneral, L"ОБЩЕЕ"},
        {&TqSt::g_strCaptionTopoPlan, L"ТОПОПЛАН"},
        {&TqSt::g_strCaptionSitePlan, L"ГЕНПЛАН"},
        {&TqSt::g_strCaptionNetworks, L"СЕТИ"},
        {&TqSt::g_strCaptionAlignments, L"ТРАССЫ"},
        {&TqSt::g_strCaptionSections, L"СЕЧЕНИЯ"},
        {&TqSt::g_strCaptionCorridors, L"КОРИДОРЫ"},
        {&TqSt::g_strUnset, L"."},
        {&TqSt::g_strNoStation, L"?????"},
        {&TqSt::g_strNoValue, L"<НЕТ ЗНАЧЕНИЯ>"},
        {&TqSt::g_strObjectAnchor, L"<ОБЪЕКТ>"},
        {&TqSt::g_strByBlock, L"<ПоБлоку>"},
        {&TqSt::g_strDefaultEntry, L"<ПО УМОЛЧАНИЮ>"},
        {&TqSt::g_strNoCode, L"<БЕЗ КОДА>"},
        {&TqSt::g_strVarious, L"**РАЗЛИЧНЫЕ**"},
        {&TqSt::g_strStandard, L"Стандартный"},
        {&TqSt::g_strGradeVertical, L"Вертикальный"},
        {&TqSt::g_strGradeHorizontal, L"Горизонтальный"},
        {&TqSt::g_strFieldOpen, L"<["},
        {&TqSt::g_strFieldClose, L"]>"},
        {&TqSt::g_strDiameterSign, L"$"},
        {&TqSt::g_strFormatOpen, L"("},
        {&TqSt::g_strFormatSeparator, L"|"},
        {&TqSt::g_strFormatClose, L")"},
        {&TqSt::g_strSemanticPrefix, L"SD:"},
        {&TqSt::g_strObjectPrefix, L"OD:"},
        {&TqSt::g_strPerMille, L"‰"},
        {&TqSt::g_strFeatureTableName, L"Название ведомости"},
        {&TqSt::g_strFeatureTableDescription, L"Описание ведомости"},
        {&TqSt::g_strFeatureStyleName, L"Название стиля"},
        {&TqSt::g_strFeatureStyleDescription, L"Описание стиля"},
        {&TqSt::g_strFeatureConsumption, L"Расход"},
        {&TqSt::g_strFeatureLength, L"Длина"},
        {&TqSt::g_strFeatureLength3d, L"Длина 3D"},
        {&TqSt::g_strFeatureArea, L"Площадь"},
        {&TqSt::g_strFeatureExpression, L"_Выражение"},
    };
    // EXPECT rather than ASSERT keeps the loop going after a mismatch, so one run reports all the
    // wrong texts.
    for (const Text& t : texts) EXPECT_EQ(*t.text, CString(t.value)) << t.value;
}

// The position of a name in its array is part of the contract: code that holds an index gets the
// name by plain subscripting. Inserting or reordering entries therefore breaks this test even when
// the set of names stays the same.
TEST(GlobalTexts, UnitAndOptionNamesFollowTheirIndex) {
    struct Row {
        // Points at the first element of a constant array. The array length is lost in this
        // conversion, which is why the expected counts are listed separately below.
        const CString* names;
        std::vector<const wchar_t*> values;
    };
    // The same short text may occur in two tables: "м" is distance entry 3 and also time entry 1.
    // Rows are compared by position within their own array, so such repeats do not collide.
    const Row rows[] = {
        {TqSt::g_strDistanceUnits,
         {L"мм", L"см", L"дм", L"м", L"км", L"дюйм", L"фут", L"ярд", L"миля"}},
        {TqSt::g_strAngleUnits, {L"(г)", L"(р)", L"(грд)"}},
        {TqSt::g_strAreaUnits,
         {L"кв. м", L"акр", L"га", L"кв. км", L"кв. фут", L"кв. ярд", L"кв. миля"}},
        {TqSt::g_strVolumeUnits, {L"куб. м", L"куб. дюйм", L"куб. фут", L"куб. ярд"}},
        {TqSt::g_strMassUnits, {L"г", L"кг", L"ц", L"т"}},
        {TqSt::g_strTimeUnits, {L"с", L"м", L"ч", L"д", L"г"}},
        {TqSt::g_strFormatOptions,
         {L"U", L"F", L"M", L"R", L"P", L"S", L"C", L"A", L"E", L"O", L"T", L"B", L"D", L"W"}},
    };
    // Runs parallel to rows: entry r here belongs to entry r there. A new row needs its count at
    // the same place. For example, entry 1 is the angle count and must equal the three names
    // listed for angles.
    const std::size_t counts[] = {TqSt::kDistanceUnitCount, TqSt::kAngleUnitCount,
                                  TqSt::kAreaUnitCount,     TqSt::kVolumeUnitCount,
                                  TqSt::kMassUnitCount,     TqSt::kTimeUnitCount,
                                  TqSt::kFormatOptionCount};
    // The bound comes from rows, so counts must hold at least as many entries.
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        // Must stop the test on a mismatch, because the inner loop runs up to counts[r] and
        // subscripts values without a bounds check. A count larger than the list would read past
        // its end.
        ASSERT_EQ(rows[r].values.size(), counts[r]) << r;
        // A failure prints row and index: "0 3" means the fourth distance unit, "м".
        for (std::size_t i = 0; i < counts[r]; ++i)
            EXPECT_EQ(rows[r].names[i], CString(rows[r].values[i])) << r << " " << i;
    }
}

// A key is the member name with kNodeKey_ removed. The exception is
// QuantityTakeoff_Table_Detailed, whose value ends in "Detail". Deriving the texts from the member
// names would get that key wrong, so the values are spelled out.
TEST(GlobalTexts, DocumentTreeKeysAreTheirMemberNamesButOne) {
    const Text keys[] = {
        {&TqStDocumentManager::kNodeKey_Module_General_Root, L"Module_General_Root"},
        {&TqStDocumentManager::kNodeKey_Common_Root, L"Common_Root"},
        {&TqStDocumentManager::kNodeKey_Common_Tables, L"Common_Tables"},
        {&TqStDocumentManager::kNodeKey_Common_Table_EntityPoint, L"Common_Table_EntityPoint"},
        {&TqStDocumentManager::kNodeKey_Common_Table_EntityLine, L"Common_Table_EntityLine"},
        {&TqStDocumentManager::kNodeKey_Common_Table_EntityArea, L"Common_Table_EntityArea"},
        {&TqStDocumentManager::kNodeKey_Common_Table_EntitySummary, L"Common_Table_EntitySummary"},
        {&TqStDocumentManager::kNodeKey_Common_Table_LayerSummary, L"Common_Table_LayerSummary"},
        {&TqStDocumentManager::kNodeKey_Common_Table_Complex, L"Common_Table_Complex"},
        {&TqStDocumentManager::kNodeKey_CurveEntity_Root, L"CurveEntity_Root"},
        {&TqStDocumentManager::kNodeKey_CurveEntity_Tables, L"CurveEntity_Tables"},
        {&TqStDocumentManager::kNodeKey_CurveEntity_Table_Segment, L"CurveEntity_Table_Segment"},
        {&TqStDocumentManager::kNodeKey_CurveEntity_Table_PointOn, L"CurveEntity_Table_PointOn"},
        {&TqStDocumentManager::kNodeKey_CurveEntity_Table_Intersection,
         L"CurveEntity_Table_Intersection"},
        {&TqStDocumentManager::kNodeKey_QuantityTakeoff_Root, L"QuantityTakeoff_Root"},
        {&TqStDocumentManager::kNodeKey_QuantityTakeoff_Tables, L"QuantityTakeoff_Tables"},
        {&TqStDocumentManager::kNodeKey_QuantityTakeoff_Table_Summary,
         L"QuantityTakeoff_Table_Summary"},
        {&TqStDocumentManager::kNodeKey_QuantityTakeoff_Table_Detailed,
         L"QuantityTakeoff_Table_Detail"},
        {&TqStDocumentManager::kNodeKey_Module_Civil_Root, L"Module_Civil_Root"},
        {&TqStDocumentManager::kNodeKey_Civil_Common_Root, L"Civil_Common_Root"},
        {&TqStDocumentManager::kNodeKey_Civil_Common_Tables, L"Civil_Common_Tables"},
        {&TqStDocumentManager::kNodeKey_Civil_Common_Table_Pavement,
         L"Civil_Common_Table_Pavement"},
        {&TqStDocumentManager::kNodeKey_Civil_Common_Table_Architectural,
         L"Civil_Common_Table_Architectural"},
        {&TqStDocumentManager::kNodeKey_Civil_Common_Table_Landscape,
         L"Civil_Common_Table_Landscape"},
        {&TqStDocumentManager::kNodeKey_Module_Alignment_Root, L"Module_Alignment_Root"},
        {&TqStDocumentManager::kNodeKey_Alignment_Root, L"Alignment_Root"},
        {&TqStDocumentManager::kNodeKey_Alignment_Tables, L"Alignment_Tables"},
        {&TqStDocumentManager::kNodeKey_Alignment_Table_Entity, L"Alignment_Table_Entity"},
        {&TqStDocumentManager::kNodeKey_Alignment_Table_PI, L"Alignment_Table_PI"},
        {&TqStDocumentManager::kNodeKey_Alignment_Table_Segment, L"Alignment_Table_Segment"},
        {&TqStDocumentManager::kNodeKey_Alignment_Table_AlongPoint, L"Alignment_Table_AlongPoint"},
        {&TqStDocumentManager::kNodeKey_Profile_Root, L"Profile_Root"},
        {&TqStDocumentManager::kNodeKey_Profile_Tables, L"Profile_Tables"},
        {&TqStDocumentManager::kNodeKey_Profile_Table_Elevation, L"Profile_Table_Elevation"},
        {&TqStDocumentManager::kNodeKey_Profile_Table_Entity, L"Profile_Table_Entity"},
        {&TqStDocumentManager::kNodeKey_Profile_Table_StationData, L"Profile_Table_StationData"},
        {&TqStDocumentManager::kNodeKey_Module_Network_Root, L"Module_Network_Root"},
        {&TqStDocumentManager::kNodeKey_Network_Root, L"Network_Root"},
        {&TqStDocumentManager::kNodeKey_Network_Tables, L"Network_Tables"},
        {&TqStDocumentManager::kNodeKey_Network_Table_Entity, L"Network_Table_Entity"},
        {&TqStDocumentManager::kNodeKey_Network_Table_Well, L"Network_Table_Well"},
    };
    // Counts the rows of the table above, so a row dropped by accident fails here. A key added to
    // the table needs this number raised with it.
    EXPECT_EQ(std::size(keys), 41u);
    // States the irregular key a second time, on its own, so that bringing its table row into line
    // with the member name does not go unnoticed.
    EXPECT_EQ(TqStDocumentManager::kNodeKey_QuantityTakeoff_Table_Detailed,
              CString(L"QuantityTakeoff_Table_Detail"));
    for (const Text& k : keys) EXPECT_EQ(*k.text, CString(k.value)) << k.value;
}

}  // namespace
