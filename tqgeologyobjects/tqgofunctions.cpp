/*
 * Turns geology type codes, numbers and colour choices into what the user sees, and reads numbers
 * back from text. Number conversions run through one chain: geologyFormat fetches the format of a
 * value kind from the drawing's settings object, geologyValue builds a value object from it, and
 * geologyNumberText or geologyTextNumber applies that object to a number or a text. Nothing is
 * cached, so each of these calls opens the settings again and sees their present state. The type
 * texts come from constant tables indexed by code. The rest forwards to the module's application
 * object, when there is one, and picks element colours through the element's style.
 */
#include "tqgeologyobjects/tqgofunctions.h"

#include <limits>
#include <memory>

#include "tqgeologyobjects/tqdbgeologyclassgeoindex.h"
#include "tqgeologyobjects/tqdbgeologyclassground.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqdbgeologyelementstyle.h"
#include "tqgeologyobjects/tqdbsettingsgeology.h"
#include "tqgeologyobjects/tqgostylemanager.h"
#include "tqstyles/tqstcolors.h"
#include "tqstyles/tqstconversions.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx/zrxabort.h"

#include "tqstyles/tqstvaluecoordinate.h"
#include "tqstyles/tqstvaluedistance.h"
#include "tqstyles/tqstvalueelevation.h"
#include "tqutilities/tqutselection.h"
#include "zrx/ed.h"

// Builds a one-condition filter on the entity type, lets the host select over the whole drawing,
// and converts the resulting selection set to object ids. A failed filter and an empty selection
// both come back as an empty array, so a caller cannot tell them apart.
ZcDbObjectIdArray selectGeologyByDxf(const wchar_t* dxfName) {
    ZcDbObjectIdArray ids;
    // The closing 0 ends the variable argument list. The deleter hands the chain back to zcutRelRb
    // on every return path, since the host allocated it.
    std::unique_ptr<resbuf, int (*)(resbuf*)> filter(zcutBuildList(RTDXF0, dxfName, 0), zcutRelRb);
    if (!filter) return ids;
    ads_name selection = {0, 0};
    // With the "_X" mode the host searches the drawing database instead of asking the user, so
    // entities in other layouts and on frozen layers are found too.
    const int status = zcedSSGet(L"_X", nullptr, nullptr, filter.get(), selection);
    // The whole-drawing selection must not leave a pick-first set behind.
    zcedSSSetFirst(nullptr, nullptr);
    // Without RTNORM no selection set was made, so there is nothing to convert or free.
    if (status != RTNORM) return ids;
    tqdbAdsNameToObjectId(selection, ids);
    // The host keeps only a limited number of selection sets open at once. The set is therefore
    // freed as soon as its ids are copied out.
    zcedSSFree(selection);
    return ids;
}

namespace {

// Serves for every code outside a table, such as -1, or 255 for a working of no kind.
constexpr const wchar_t* kGeologyUnknownType = L"Неизвестно";

// The position is the code: L"Дудка" is 0, L"Шурф" is 13 and the last entry is 37. Drawings store
// these codes, so inserting or moving an entry would rename existing workings. A new entry belongs
// at the end, and the upper bound in tqgoGetBoreholeTypeNameSorted has to grow with it.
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

// Indexed by consistency code, reading each row from left to right: L"Пластичная (влажная)" is 3
// and L"Текучая (насыщенная водой)" is 6.
const wchar_t* const kConsistencyTypeTexts[] = {
    L"Твердая (маловлажная)",      L"Полутвердая",     L"Тугопластичная",
    L"Пластичная (влажная)",       L"Мягкопластичная", L"Текучепластичная",
    L"Текучая (насыщенная водой)",
};

// The order matches the ProbeType values 0, 1 and 2.
const wchar_t* const kProbeTypeTexts[] = {
    L"Пробы грунта с нарушенной структурой",
    L"Пробы грунта с ненарушенной структурой",
    L"Пробы воды",
};

// The table's length N is deduced from the array argument, so the range check follows the table by
// itself when entries are added.
template <std::size_t N>
CString geologyTypeText(const wchar_t* const (&texts)[N], int type) {
    // The test for a negative code comes first, so the table is read only for 0 to N - 1. For the
    // probe table N is 3: code 2 gives L"Пробы воды", while 3 and -1 give the unknown text.
    return CString(type >= 0 && type < static_cast<int>(N) ? texts[type] : kGeologyUnknownType);
}

// The abort texts name the module's source as the host's messages do.
constexpr const wchar_t* kGeologyFunctionsSource = L"tqgeologyobjects/tqgeologyobjects";

// Null when the host services are not set up; otherwise the host's current working database, which
// may differ from the database a caller has at hand.
ZcDbDatabase* geologyWorkingDatabase() {
    return zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase()
                                         : nullptr;
}

// The format of the kind in the drawing's geology settings. A drawing without
// them is reported as the host would stop on it, and the kind's default
// format serves so that the caller still gets a sensible text.
CString geologyFormat(ZcDbDatabase* database, TqSt::ValueType type, int abortLine) {
    TqGoObjectsApp* app = tqgoGetApplication();
    // While the module's application object is absent, a temporary style manager looks up the
    // settings. It lives only to the end of this statement, which is enough because just the id is
    // kept.
    const ZcDbObjectId id =
        app ? app->styleManager()->settings(database) : TqGoStyleManager().settings(database);
    ZcDbObjectPointer<TqDbSettingsGeology> settings(id, ZcDb::kForRead);
    if (settings.openStatus() != Zcad::eOk) {
        zcrx_abort(L"!%s@%d: %s", kGeologyFunctionsSource, abortLine,
                   zcadErrorStatusText(settings.openStatus()));
        return tqgoDefaultValueFormat(type);
    }
    // The format is returned by value, so it stays valid after the pointer closes the settings
    // object on leaving.
    return settings->valueFormat(type);
}

// Value and type have to name the same kind. The compiler does not check the pair, and a mismatch
// would build, say, an angle object with a distance format.
template <class Value>
Value geologyValue(ZcDbDatabase* database, TqSt::ValueType type, int abortLine) {
    return Value(geologyFormat(database, type, abortLine));
}

// A nonzero prompt picks valueToPrompt, the text offered for editing, and 0 picks valueString, the
// text for display.
template <class Value>
CString geologyNumberText(double value, int prompt, TqSt::ValueType type, int abortLine) {
    const Value format = geologyValue<Value>(geologyWorkingDatabase(), type, abortLine);
    return prompt ? format.valueToPrompt(value) : format.valueString(value);
}

// The return value is promptToValue's own, nonzero when the text was understood. It reads with the
// same format that geologyNumberText writes with, so both directions follow the same settings.
template <class Value>
int geologyTextNumber(const CString& text, double& value, TqSt::ValueType type, int abortLine) {
    const Value format = geologyValue<Value>(geologyWorkingDatabase(), type, abortLine);
    return format.promptToValue(text, value);
}

// Fills the two arrays with the codes first..last and their texts, then
// orders both by the texts, case folded.
void geologySortedNames(ZcArray<CString>& names, ZcArray<int>& codes, int first, int last,
                        CString (*text)(int)) {
    // Both arrays start empty, so that every name keeps its own code.
    names.setLogicalLength(0);
    codes.setLogicalLength(0);
    // Both bounds are included: -1 to 37 gives 39 pairs, the first being the unknown text with
    // code -1.
    for (int code = first; code <= last; ++code) {
        names.append(text(code));
        codes.append(code);
    }
    const int n = names.length();
    // An exchange sort: position k is compared with every later one and swapped whenever the later
    // text is smaller, so after each outer pass position k is final. For the three sample kinds
    // the codes go from 0, 1, 2 to 2, 1, 0, as L"Пробы воды" sorts before L"Пробы грунта", and
    // then to 2, 0, 1. The quadratic cost does not matter for at most 39 entries.
    for (int k = 0; k + 1 < n; ++k) {
        for (int l = k + 1; l < n; ++l) {
            // Equal texts are left alone, which avoids needless swaps.
            if (names[k].CompareNoCase(names[l]) <= 0) continue;
            const CString name = names[k];
            names[k] = names[l];
            names[l] = name;
            // The code moves together with its name. Callers use the same index in both arrays, so
            // swapping only the names would attach them to wrong codes.
            const int code = codes[k];
            codes[k] = codes[l];
            codes[l] = code;
        }
    }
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

void tqgoGetBoreholeTypeNameSorted(ZcArray<CString>& names, ZcArray<int>& codes) {
    // The range starts at -1 so that the list also offers the unknown entry; 37 is the last index
    // of the table.
    geologySortedNames(names, codes, -1, 37, tqgoBoreholeTypeString);
}

void tqgoGetConsistencyTypeNameSorted(ZcArray<CString>& names, ZcArray<int>& codes) {
    geologySortedNames(names, codes, -1, 6, tqgoConsistencyTypeString);
}

void tqgoGetProbeTypeNameSorted(ZcArray<CString>& names, ZcArray<int>& codes) {
    // Starts at 0, unlike the other two lists, so no unknown entry is offered for samples.
    geologySortedNames(names, codes, 0, 2, tqgoProbeTypeString);
}

// The pointer is borrowed from the application object. Callers have to test for null and must not
// delete it.
TqGoStyleManager* tqgoStyleManager() {
    TqGoObjectsApp* app = tqgoGetApplication();
    return app ? app->styleManager() : nullptr;
}

TqGoObjectManager* tqgoObjectManager() {
    TqGoObjectsApp* app = tqgoGetApplication();
    return app ? app->objectManager() : nullptr;
}

CString tqgoIntegerToString(int value) {
    // The no-value integer needs no settings.
    if (value == std::numeric_limits<int>::min()) return CString(L".");
    // Built directly, not through geologyNumberText, because the value is an int and there is no
    // prompt form to choose here.
    const TqStValueInteger format =
        geologyValue<TqStValueInteger>(geologyWorkingDatabase(), TqSt::kValueInteger, 68);
    return format.valueString(value);
}

CString tqgoDoubleToString(double value) {
    // The fixed 1 means that plain numbers always take the prompt form; there is no display
    // variant as for the other kinds.
    return geologyNumberText<TqStValueDouble>(value, 1, TqSt::kValueDouble, 77);
}

CString tqgoDistanceToString(double value, int prompt) {
    return geologyNumberText<TqStValueDistance>(value, prompt, TqSt::kValueDistance, 86);
}

CString tqgoCoordinateToString(double value, int prompt) {
    return geologyNumberText<TqStValueCoordinate>(value, prompt, TqSt::kValueCoordinate, 99);
}

CString tqgoElevationToString(double value, int prompt) {
    return geologyNumberText<TqStValueElevation>(value, prompt, TqSt::kValueElevation, 112);
}

CString tqgoAngleToString(double value, int prompt) {
    return geologyNumberText<TqStValueAngle>(value, prompt, TqSt::kValueAngle, 125);
}

CString tqgoDirectionToString(double value, int prompt) {
    return geologyNumberText<TqStValueDirection>(value, prompt, TqSt::kValueDirection, 138);
}

CString tqgoAreaToString(double value, int prompt) {
    return geologyNumberText<TqStValueArea>(value, prompt, TqSt::kValueArea, 151);
}

CString tqgoVolumeToString(double value, int prompt) {
    return geologyNumberText<TqStValueVolume>(value, prompt, TqSt::kValueVolume, 164);
}

CString tqgoGradeToString(double value, int prompt) {
    return geologyNumberText<TqStValueGrade>(value, prompt, TqSt::kValueGrade, 177);
}

CString tqgoPaperToString(double value, int prompt) {
    return geologyNumberText<TqStValuePaper>(value, prompt, TqSt::kValuePaper, 190);
}

CString tqgoStationToString(double value, int prompt, const TqStValue*) {
    return geologyNumberText<TqStValueStation>(value, prompt, TqSt::kValueStation, 203);
}

int tqgoStringToInteger(const CString& text, int& value) {
    // Unlike the readers below, this one passes the text on without fetching the integer format
    // from the drawing's settings.
    return tqstStringToInteger(text, value);
}

int tqgoStringToDouble(const CString& text, double& value) {
    return geologyTextNumber<TqStValueDouble>(text, value, TqSt::kValueDouble, 216);
}

int tqgoStringToDistance(const CString& text, double& value) {
    return geologyTextNumber<TqStValueDistance>(text, value, TqSt::kValueDistance, 230);
}

int tqgoStringToCoordinate(const CString& text, double& value) {
    return geologyTextNumber<TqStValueCoordinate>(text, value, TqSt::kValueCoordinate, 239);
}

int tqgoStringToElevation(const CString& text, double& value) {
    return geologyTextNumber<TqStValueElevation>(text, value, TqSt::kValueElevation, 248);
}

int tqgoStringToAngle(const CString& text, double& value) {
    return geologyTextNumber<TqStValueAngle>(text, value, TqSt::kValueAngle, 257);
}

int tqgoStringToDirection(const CString& text, double& value) {
    return geologyTextNumber<TqStValueDirection>(text, value, TqSt::kValueDirection, 266);
}

int tqgoStringToArea(const CString& text, double& value) {
    return geologyTextNumber<TqStValueArea>(text, value, TqSt::kValueArea, 275);
}

int tqgoStringToVolume(const CString& text, double& value) {
    return geologyTextNumber<TqStValueVolume>(text, value, TqSt::kValueVolume, 284);
}

int tqgoStringToGrade(const CString& text, double& value) {
    return geologyTextNumber<TqStValueGrade>(text, value, TqSt::kValueGrade, 293);
}

int tqgoStringToPaper(const CString& text, double& value) {
    return geologyTextNumber<TqStValuePaper>(text, value, TqSt::kValuePaper, 302);
}

int tqgoStringToStation(const CString& text, double& value) {
    return geologyTextNumber<TqStValueStation>(text, value, TqSt::kValueStation, 311);
}

// Each use defines one function that returns a value object by value. The database comes from the
// caller, so these also serve a drawing that is not the working one.
#define TQGO_SETTINGS_VALUE(NAME, CLASS, KIND, LINE)      \
    CLASS NAME(ZcDbDatabase* database) {                  \
        return geologyValue<CLASS>(database, KIND, LINE); \
    }
// Name, class, kind and message number have to agree within each row, since the macro passes them
// on unchecked.
TQGO_SETTINGS_VALUE(tqgoSettingsValueInteger, TqStValueInteger, TqSt::kValueInteger, 320)
TQGO_SETTINGS_VALUE(tqgoSettingsValueDouble, TqStValueDouble, TqSt::kValueDouble, 329)
TQGO_SETTINGS_VALUE(tqgoSettingsValueDistance, TqStValueDistance, TqSt::kValueDistance, 338)
TQGO_SETTINGS_VALUE(tqgoSettingsValueCoordinate, TqStValueCoordinate, TqSt::kValueCoordinate, 347)
TQGO_SETTINGS_VALUE(tqgoSettingsValueElevation, TqStValueElevation, TqSt::kValueElevation, 356)
TQGO_SETTINGS_VALUE(tqgoSettingsValueAngle, TqStValueAngle, TqSt::kValueAngle, 365)
TQGO_SETTINGS_VALUE(tqgoSettingsValueDirection, TqStValueDirection, TqSt::kValueDirection, 374)
TQGO_SETTINGS_VALUE(tqgoSettingsValueArea, TqStValueArea, TqSt::kValueArea, 383)
TQGO_SETTINGS_VALUE(tqgoSettingsValueVolume, TqStValueVolume, TqSt::kValueVolume, 392)
TQGO_SETTINGS_VALUE(tqgoSettingsValueGrade, TqStValueGrade, TqSt::kValueGrade, 401)
TQGO_SETTINGS_VALUE(tqgoSettingsValuePaper, TqStValuePaper, TqSt::kValuePaper, 410)
TQGO_SETTINGS_VALUE(tqgoSettingsValueStation, TqStValueStation, TqSt::kValueStation, 419)
#undef TQGO_SETTINGS_VALUE

void tqgoSetGeologyGetSampleLineProfileBySurfaceFunc(
    TqGoObjectsApp::SampleLineProfileBySurfaceFunc func) {
    // While there is no application object the callback is dropped, not stored for later, so a
    // command module has to register after this module has loaded.
    if (TqGoObjectsApp* app = tqgoGetApplication()) app->setGetSampleLineProfileBySurfaceFunc(func);
}

void tqgoSetGeologyUpdateBoreholeFormFunc(TqGoObjectsApp::ObjectChangedFunc func) {
    if (TqGoObjectsApp* app = tqgoGetApplication()) app->setUpdateBoreholeFormFunc(func);
}

void tqgoSetGeologyUpdateProfileListSampleLineForm(TqGoObjectsApp::ObjectChangedFunc func) {
    if (TqGoObjectsApp* app = tqgoGetApplication())
        app->setUpdateProfileListSampleLineFormFunc(func);
}

void tqgoSetRactorActive(bool active) {
    // The header's spelling of the name is kept for callers; the switch itself is
    // tqgoSetReactorActive.
    tqgoSetReactorActive(active);
}

void tqgoSetSectionRactorActive(bool active) {
    tqgoSetSectionReactorActive(active);
}

namespace {

// The colour of a soil class, or nothing when it does not open.
template <class Class, class Get>
void geologyClassColor(const ZcDbObjectId& id, ZcCmColor* color, Get get) {
    // A null target means that the caller does not want this colour, and the class is then not
    // opened at all.
    if (!color) return;
    ZcDbObjectPointer<Class> found(id, ZcDb::kForRead);
    // A class that does not open, such as one with a null id, leaves the caller's colour as it
    // was.
    if (found.openStatus() == Zcad::eOk) *color = get(*found.object());
}

}  // namespace

int tqgoGetElementColors(const TqDbGeologyElement* element, ZcCmColor* hatchMain,
                         ZcCmColor* hatchInclude, ZcCmColor* background, ZcGiWorldDraw* context) {
    // Background and hatch are decided separately by two settings of the style, so one may change
    // while the other keeps the caller's colours. Any of the three colour pointers may be null.
    if (!element) return 0;
    ZcDbObjectPointer<TqDbGeologyElementStyle> style(element->styleId(), ZcDb::kForRead);
    if (style.openStatus() != Zcad::eOk) return 0;
    using Source = TqDbGeologyElementStyle;
    // Main and inclusion colours come from the same class type, so the getter passed to
    // geologyClassColor decides which of the two is read.
    const auto groundMain = [](const TqDbGeologyClassGround& c) { return c.colorMain(); };
    const auto groundInclude = [](const TqDbGeologyClassGround& c) { return c.colorInclude(); };
    const auto geoindex = [](const TqDbGeologyClassGeoindex& c) { return c.color(); };
    // A source that matches no branch changes nothing, and the caller's background remains.
    const int backgroundSource = style->color2dBackground();
    if (backgroundSource == Source::kColorElement) {
        if (background) *background = element->color();
    } else if (backgroundSource == Source::kColorGroundMain) {
        geologyClassColor<TqDbGeologyClassGround>(element->groundMain(), background, groundMain);
    } else if (backgroundSource == Source::kColorGroundInclude) {
        geologyClassColor<TqDbGeologyClassGround>(element->groundInclude(), background,
                                                  groundInclude);
    } else if (backgroundSource == Source::kColorGeoindex) {
        geologyClassColor<TqDbGeologyClassGeoindex>(element->geoindex(), background, geoindex);
    } else if (backgroundSource == Source::kColorBackground) {
        if (background) *background = tqstBackgroundColor(context);
    }
    const int hatchSource = style->color2dHatch();
    if (hatchSource == Source::kColorElement) {
        if (hatchMain) *hatchMain = element->color();
        if (hatchInclude) *hatchInclude = element->color();
    } else if (hatchSource == Source::kColorGeoindex) {
        // Both hatches take the same geoindex colour, so the class is opened once here instead of
        // twice through geologyClassColor.
        ZcDbObjectPointer<TqDbGeologyClassGeoindex> index(element->geoindex(), ZcDb::kForRead);
        if (index.openStatus() == Zcad::eOk) {
            if (hatchMain) *hatchMain = index->color();
            if (hatchInclude) *hatchInclude = index->color();
        }
    } else if (hatchSource == Source::kColorGround) {
        // The two hatches depend on two soil classes. If only one of them opens, only its hatch
        // gets a new colour.
        geologyClassColor<TqDbGeologyClassGround>(element->groundMain(), hatchMain, groundMain);
        geologyClassColor<TqDbGeologyClassGround>(element->groundInclude(), hatchInclude,
                                                  groundInclude);
    } else if (hatchSource == Source::kColorWhite) {
        // Index 7 is the palette's white, which the host draws as black on a light background.
        if (hatchMain) hatchMain->setColorIndex(7);
        if (hatchInclude) hatchInclude->setColorIndex(7);
    }
    // Reached whenever the style opened, even if a soil class or geoindex did not and some colours
    // kept their old values.
    return 1;
}
