/*
 * Translates format-string items to numeric codes and back, and converts measured values between a
 * base unit and the display units. An item is one letter followed by a token; the code found for
 * the token is also the index of the unit in the matching unit array, so both arrays of a kind
 * must keep the same order. The base units are the metre, square metre, cubic metre, kilogram and
 * hour, the entries whose conversions return their argument unchanged.
 */
#include "tqstitemtables.h"

#include "tqstyles/tqstvaluetypes.h"

namespace tqstitems {

// Gives 1 and sets `code` when the letter and the whole token match, else 0 with `code` untouched.
// With the distance table "Uds_ft" gives code 6, while "Uds_f" gives 0.
int readItem(const CString& item, const TqStItemTable& table, int& code) {
    if (item.GetLength() < 1 || item[0] != table.letter) return 0;
    const CString token = item.Mid(1);
    for (int i = 0; i < table.count; ++i) {
        if (token == table.tokens[i].token) {
            code = table.tokens[i].code;
            return 1;
        }
    }
    return 0;
}

// The reverse of readItem. A code the table lacks gives the letter alone, such as "U" for distance
// code 12, and readItem does not accept that back from the tables below.
CString writeItem(const TqStItemTable& table, int code) {
    CString text(table.letter);
    for (int i = 0; i < table.count; ++i) {
        if (table.tokens[i].code == code) return text + table.tokens[i].token;
    }
    return text;
}

namespace {

// The unit kinds share the letter U, so the caller has to pick the table of the right kind: "Um"
// is an item of the time table only, and the metre is "Uds_m".
const TqStItemToken kDistanceTokens[] = {{0, L"ds_mm"}, {1, L"ds_cm"}, {2, L"ds_dm"},
                                         {3, L"ds_m"},  {4, L"ds_km"}, {5, L"ds_in"},
                                         {6, L"ds_ft"}, {7, L"ds_yd"}, {8, L"ds_mile"}};
const TqStItemTable kDistanceItems{L'U', kDistanceTokens, 9};
// Each second function undoes the first with the opposite steps in reverse order: 0.0254 m becomes
// 2.54 cm and then 1 inch, and the way back divides by the factor first and by 100 after it.
const TqStUnit kDistance[] = {
    {L"ds_mm", L"мм", [](double x) { return x * 1000; }, [](double u) { return u / 1000; }},
    {L"ds_cm", L"см", [](double x) { return x * 100; }, [](double u) { return u / 100; }},
    {L"ds_dm", L"дм", [](double x) { return x * 10; }, [](double u) { return u / 10; }},
    {L"ds_m", L"м", [](double x) { return x; }, [](double u) { return u; }},
    {L"ds_km", L"км", [](double x) { return x / 1000; }, [](double u) { return u * 1000; }},
    {L"ds_in", L"дюйм", [](double x) { return x * 100 * 0.3937007874015748; },
     [](double u) { return u / 0.3937007874015748 / 100; }},
    {L"ds_ft", L"фут", [](double x) { return x * 3.2808398950131235; },
     [](double u) { return u / 3.2808398950131235; }},
    {L"ds_yd", L"ярд", [](double x) { return x * 1.0936132983377078; },
     [](double u) { return u / 1.0936132983377078; }},
    // A mile of 1609 m.
    {L"ds_mile", L"миля", [](double x) { return x / 1000 * 0.6215040397762586; },
     [](double u) { return u / 0.6215040397762586 * 1000; }},
};

const TqStItemToken kAreaTokens[] = {{0, L"sq_m"},  {1, L"sq_acre"}, {2, L"sq_hect"}, {3, L"sq_km"},
                                     {4, L"sq_ft"}, {5, L"sq_yd"},   {6, L"sq_mile"}};
const TqStItemTable kAreaItems{L'U', kAreaTokens, 7};
// Going through hectares or square kilometres first: 40000 square metres give 4 hectares, and 4
// hectares times 10000 give 40000 again.
const TqStUnit kArea[] = {
    {L"sq_m", L"кв. м", [](double x) { return x; }, [](double u) { return u; }},
    // The acre and the square mile follow from the 1609 m mile.
    {L"sq_acre", L"акр", [](double x) { return x / 10000 * 2.4721105373325387; },
     [](double u) { return u / 2.4721105373325387 * 10000; }},
    {L"sq_hect", L"га", [](double x) { return x / 10000; }, [](double u) { return u * 10000; }},
    {L"sq_km", L"кв. км", [](double x) { return x / 1000000; },
     [](double u) { return u * 1000000; }},
    {L"sq_ft", L"кв. фут", [](double x) { return x * 10.763910416709722; },
     [](double u) { return u / 10.763910416709722; }},
    {L"sq_yd", L"кв. ярд", [](double x) { return x * 1.1959900463010802; },
     [](double u) { return u / 1.1959900463010802; }},
    {L"sq_mile", L"кв. миля", [](double x) { return x / 1000000 * 0.38626727145820916; },
     [](double u) { return u / 0.38626727145820916 * 1000000; }},
};

const TqStItemToken kVolumeTokens[] = {{0, L"cb_m"}, {1, L"cb_in"}, {2, L"cb_ft"}, {3, L"cb_yd"}};
const TqStItemTable kVolumeItems{L'U', kVolumeTokens, 4};
const TqStUnit kVolume[] = {
    {L"cb_m", L"куб. м", [](double x) { return x; }, [](double u) { return u; }},
    {L"cb_in", L"куб. дюйм", [](double x) { return x * 1000000 * 0.06102374409473228; },
     [](double u) { return u / 0.06102374409473228 / 1000000; }},
    {L"cb_ft", L"куб. фут", [](double x) { return x * 35.31466672148859; },
     [](double u) { return u / 35.31466672148859; }},
    {L"cb_yd", L"куб. ярд", [](double x) { return x * 1.3079506193143922; },
     [](double u) { return u / 1.3079506193143922; }},
};

const TqStItemToken kMassTokens[] = {{0, L"g"}, {1, L"kg"}, {2, L"hw"}, {3, L"t"}};
const TqStItemTable kMassItems{L'U', kMassTokens, 4};
const TqStUnit kMass[] = {
    {L"g", L"г", [](double x) { return x * 1000; }, [](double u) { return u / 1000; }},
    {L"kg", L"кг", [](double x) { return x; }, [](double u) { return u; }},
    // The centner of 100 kg.
    {L"hw", L"ц", [](double x) { return x / 100; }, [](double u) { return u * 100; }},
    {L"t", L"т", [](double x) { return x / 1000; }, [](double u) { return u * 1000; }},
};

const TqStItemToken kTimeTokens[] = {{0, L"s"}, {1, L"m"}, {2, L"h"}, {3, L"d"}, {4, L"y"}};
const TqStItemTable kTimeItems{L'U', kTimeTokens, 5};
// Hours are the base here, not seconds: 1.5 is shown as 5400 s or 90 minutes, and 48 as 2 days.
const TqStUnit kTime[] = {
    {L"s", L"с", [](double x) { return x * 3600; }, [](double u) { return u / 3600; }},
    {L"m", L"м", [](double x) { return x * 60; }, [](double u) { return u / 60; }},
    {L"h", L"ч", [](double x) { return x; }, [](double u) { return u; }},
    {L"d", L"д", [](double x) { return x / 24; }, [](double u) { return u * 24; }},
    // A year of 365 days.
    {L"y", L"г", [](double x) { return x / 24 / 365; }, [](double u) { return u * 24 * 365; }},
};

}  // namespace

// The counts are written by hand and bound the index in TqStUnitTable::find, so a unit added to a
// kind needs a new token, a new unit entry at the same position and both counts raised.
const TqStUnitTable kDistanceUnits{&kDistanceItems, kDistance, 9};
const TqStUnitTable kAreaUnits{&kAreaItems, kArea, 7};
const TqStUnitTable kVolumeUnits{&kVolumeItems, kVolume, 4};
const TqStUnitTable kMassUnits{&kMassItems, kMass, 4};
const TqStUnitTable kTimeUnits{&kTimeItems, kTime, 5};

}  // namespace tqstitems
