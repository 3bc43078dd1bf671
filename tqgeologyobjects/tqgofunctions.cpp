#include "tqgeologyobjects/tqgofunctions.h"

#include <memory>

#include "tqstyles/tqstvaluecoordinate.h"
#include "tqstyles/tqstvaluedistance.h"
#include "tqstyles/tqstvalueelevation.h"
#include "tqutilities/tqutselection.h"
#include "zrx/ed.h"

ZcDbObjectIdArray selectGeologyByDxf(const wchar_t* dxfName) {
    ZcDbObjectIdArray ids;
    std::unique_ptr<resbuf, int (*)(resbuf*)> filter(zcutBuildList(RTDXF0, dxfName, 0), zcutRelRb);
    if (!filter) return ids;
    ads_name selection = {0, 0};
    const int status = zcedSSGet(L"_X", nullptr, nullptr, filter.get(), selection);
    // The whole-drawing selection must not leave a pick-first set behind.
    zcedSSSetFirst(nullptr, nullptr);
    if (status != RTNORM) return ids;
    tqdbAdsNameToObjectId(selection, ids);
    zcedSSFree(selection);
    return ids;
}

namespace {

constexpr const wchar_t* kGeologyUnknownType = L"Неизвестно";

const wchar_t* const kBoreholeTypeTexts[] = {
    L"Дудка",
    L"Закопушка",
    L"Колодец",
    L"Расчистка",
    L"Скважина безводная",
    L"Скважина без опробования водоносного горизонта",
    L"Скважина водопоглощающая",
    L"Скважина гидрогеологическая",
    L"Скважина карротажная",
    L"Скважина разведочная",
    L"Скважина техническая",
    L"Шахта",
    L"Штольня",
    L"Шурф",
    L"Пикет закрепленный магнитного профиля",
    L"Пикет закрепленный сейсмического профиля",
    L"Пикет закрепленный электропрофиля",
    L"Точка динамического зондирования",
    L"Точка статического зондирования",
    L"Точка вертикального электрического зондирования",
    L"Точка кругового вертикального электрического зондирования",
    L"Точка испытания грунтов вращательным срезом",
    L"Точка испытания грунтов на срез",
    L"Точка испытания грунтов прессиометром",
    L"Точка испытания грунтов статическими нагрузками",
    L"Точка наблюдения за режимом подземных вод в скважине",
    L"Точка наблюдения за режимом подземных вод в шурфе",
    L"Точка расходометрических исследований в скважине",
    L"Точка нагнетания на опытном участке",
    L"Точка опытного нагнетания в одиночную горную выработку",
    L"Точка откачки на опытном участке",
    L"Точка опытной откачки из одиночной горной выработки",
    L"Точка отбора образцов грунтов с нарушенной структурой",
    L"Точка отбора образцов грунтов с ненарушенной структурой",
    L"Точка отбора пробы воды",
    L"Пост водомерный",
    L"Точка забивания опытной сваи",
    L"Точка опытной цементации",
};

const wchar_t* const kConsistencyTypeTexts[] = {
    L"Твердая (маловлажная)",      L"Полутвердая",     L"Тугопластичная",
    L"Пластичная (влажная)",       L"Мягкопластичная", L"Текучепластичная",
    L"Текучая (насыщенная водой)",
};

const wchar_t* const kProbeTypeTexts[] = {
    L"Пробы грунта с нарушенной структурой",
    L"Пробы грунта с ненарушенной структурой",
    L"Пробы воды",
};

template <std::size_t N>
CString geologyTypeText(const wchar_t* const (&texts)[N], int type) {
    return CString(type >= 0 && type < static_cast<int>(N) ? texts[type] : kGeologyUnknownType);
}

template <class Value>
CString geologyNumberText(double value, int prompt) {
    const Value format;
    return prompt ? format.valueToPrompt(value) : format.valueString(value);
}

}  // namespace

CString tqgoBoreholeTypeString(int type) {
    return geologyTypeText(kBoreholeTypeTexts, type);
}

CString tqgoConsistencyTypeString(int type) {
    return geologyTypeText(kConsistencyTypeTexts, type);
}

CString tqgoProbeTypeString(int type) {
    return geologyTypeText(kProbeTypeTexts, type);
}

CString tqgoDistanceToString(double value, int prompt) {
    return geologyNumberText<TqStValueDistance>(value, prompt);
}

CString tqgoCoordinateToString(double value, int prompt) {
    return geologyNumberText<TqStValueCoordinate>(value, prompt);
}

CString tqgoElevationToString(double value, int prompt) {
    return geologyNumberText<TqStValueElevation>(value, prompt);
}
