/*
 * Reports a drawing's geology settings line by line, after changing the precision of one value
 * format when two arguments ask for it. The entry opens the settings object for write, makes that
 * change, then drops to read access so that its loops can open the same object again. The helpers
 * before it turn a kind number into a sample text or a new format string, and a style id into
 * readable words. The kind number ties the name table, both switches and the format loop together.
 * A failed run returns -1.
 */
#include <string>

#include "dozuvgeologydemo.h"
#include "host/demokit/dozuvdemotext.h"
#include "tqgeologyobjects/tqdbsettingsgeology.h"
#include "tqgeologyobjects/tqgofunctions.h"
#include "tqgeologyobjects/tqgoobjectsapp.h"
#include "tqstyles/tqdbstyleobject.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Indexed by the number that is cast to TqSt::ValueType, 0 to 12, so the order must agree with the
// cases of both switches below: entry 3 is "distance" and case 3 uses the distance value.
constexpr const wchar_t* kSettingsDemoKinds[] = {
    L"integer",   L"text", L"number", L"distance", L"coordinate", L"elevation", L"angle",
    L"direction", L"area", L"volume", L"grade",    L"station",    L"paper"};

// The kinds the settings keep a default style for, in their filing order.
constexpr int kSettingsDemoStyles[] = {12, 14, 21, 31, 41, 51, 61, 65, 66, 64, 63, 71,
                                       33, 53, 73, 44, 45, 46, 47, 48, 76, 43, 75};

// The names are only wording for the report; the settings find the layer by the type.
constexpr struct {
    TqGo::ObjectType type;
    const wchar_t* name;
} kSettingsDemoLayers[] = {{TqGo::kObjectElement, L"elements"},
                           {TqGo::kObjectBorehole, L"boreholes"},
                           {TqGo::kObjectBoreholeView, L"column views"},
                           {TqGo::kObjectSampleLine, L"sample lines"},
                           {TqGo::kObjectSection, L"sections"},
                           {TqGo::kObjectSectionView, L"section views"},
                           {TqGo::kObjectSectionViewLabel, L"section view labels"}};

// 1234.5678 as the drawing's format of the kind shows it for editing.
CString settingsDemoSample(int kind, ZcDbDatabase* db) {
    constexpr double kSample = 1234.5678;
    switch (kind) {
        // The integer kind formats a whole number through valueString, while the other kinds go
        // through valueToPrompt.
        case 0:
            return tqgoSettingsValueInteger(db).valueString(1234);
        case 2:
            return tqgoSettingsValueDouble(db).valueToPrompt(kSample);
        case 3:
            return tqgoSettingsValueDistance(db).valueToPrompt(kSample);
        case 4:
            return tqgoSettingsValueCoordinate(db).valueToPrompt(kSample);
        case 5:
            return tqgoSettingsValueElevation(db).valueToPrompt(kSample);
        case 6:
            // Angle and direction take 0.5 and grade takes 0.025 in place of the shared sample.
            return tqgoSettingsValueAngle(db).valueToPrompt(0.5);
        case 7:
            return tqgoSettingsValueDirection(db).valueToPrompt(0.5);
        case 8:
            return tqgoSettingsValueArea(db).valueToPrompt(kSample);
        case 9:
            return tqgoSettingsValueVolume(db).valueToPrompt(kSample);
        case 10:
            return tqgoSettingsValueGrade(db).valueToPrompt(0.025);
        case 11:
            return tqgoSettingsValueStation(db).valueToPrompt(kSample);
        case 12:
            return tqgoSettingsValuePaper(db).valueToPrompt(kSample);
        // Kind 1, text, has no number to show and ends here; the entry skips the sample for it.
        default:
            return CString();
    }
}

// The format of a number kind with another precision; empty for kinds
// without digits after the decimal character.
CString settingsDemoPrecision(int kind, const CString& format, int precision) {
    // Takes the value object by copy, changes its precision and reads the format back as a string.
    // Nothing in the drawing changes until the entry passes that string to setValueFormat.
    const auto with = [&](auto value) {
        value.setPrecision(static_cast<TqSt::PrecisionType>(precision));
        return value.formatString();
    };
    switch (kind) {
        // Kinds that share a value class share a case: paper is handled as a plain number,
        // elevation as a distance.
        case 2:
        case 12:
            return with(TqStValueDouble(format));
        case 3:
        case 5:
            return with(TqStValueDistance(format));
        case 4:
            return with(TqStValueCoordinate(format));
        case 8:
            return with(TqStValueArea(format));
        case 9:
            return with(TqStValueVolume(format));
        case 10:
            return with(TqStValueGrade(format));
        case 11:
            return with(TqStValueStation(format));
        // The empty string doubles as the refusal: kinds 0, 1, 6 and 7 land here and the entry
        // reports an error for them.
        default:
            return CString();
    }
}

// Gives words for each outcome, so a missing style or one that fails to open still yields a report
// line and does not stop the listing.
std::wstring settingsDemoStyleName(const ZcDbObjectId& id) {
    if (id.isNull()) return L"none";
    ZcDbObjectPointer<TqDbStyleObject> style(id, ZcDb::kForRead);
    if (style.openStatus() != Zcad::eOk) return L"(cannot be opened)";
    return L"\"" + std::wstring(style->name().GetString()) + L"\"";
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvGeologySettingsDemo) {
    TqGoObjectsApp* app = tqgoGetApplication();
    if (!run.db || !app) return -1;
    // Opened for write even for a plain listing, because the precision change below may need it.
    ZcDbObjectPointer<TqDbSettingsGeology> settings(app->styleManager()->settings(run.db),
                                                    ZcDb::kForWrite);
    if (settings.openStatus() != Zcad::eOk) {
        run.error = L"the drawing has no geology settings";
        return -1;
    }
    // With any other number of arguments the settings are listed unchanged.
    if (run.args.size() == 2) {
        const int kind = static_cast<int>(run.numbers[0]);
        const int precision = static_cast<int>(run.numbers[1]);
        // Both ranges are tested before the kind is cast or used as an index. Arguments 3 and 2
        // give the distance format with precision 2; 6 and 2 give an empty format and so the
        // error.
        const CString format =
            kind >= 0 && kind <= 12 && precision >= 0 && precision <= 8
                ? settingsDemoPrecision(
                      kind, settings->valueFormat(static_cast<TqSt::ValueType>(kind)), precision)
                : CString();
        if (format.IsEmpty()) {
            run.error = L"a precision 0-8 is set for the number kinds 2-5 and 8-12";
            return -1;
        }
        settings->setValueFormat(static_cast<TqSt::ValueType>(kind), format);
        run.report.push_back(
            dozuv::demoLine(L"  %ls: precision %d", kSettingsDemoKinds[kind], precision));
    }
    // An object open for write refuses further opens, so without this step the read opens of the
    // same settings below would fail.
    settings->downgradeOpen();
    run.report.push_back(dozuv::demoLine(
        L"tooltips: boreholes %d, sample lines %d, sections %d, section views %d; new sample "
        L"lines %d, sections %d, section views %d",
        settings->showTooltip(TqGo::kObjectBorehole),
        settings->showTooltip(TqGo::kObjectSampleLine), settings->showTooltip(TqGo::kObjectSection),
        settings->showTooltip(TqGo::kObjectSectionView),
        settings->newObjectTooltip(TqGo::kObjectSampleLine),
        settings->newObjectTooltip(TqGo::kObjectSection),
        settings->newObjectTooltip(TqGo::kObjectSectionView)));
    // Counts formats, styles and layers but not the tooltip or precision lines: 13 + 23 + 7 gives
    // 43 for a full run.
    int listed = 0;
    for (int kind = 0; kind <= 12; ++kind, ++listed) {
        const CString format = settings->valueFormat(static_cast<TqSt::ValueType>(kind));
        std::wstring line = L"  format " + std::wstring(kSettingsDemoKinds[kind]) + L": \"" +
                            format.GetString() + L"\"";
        if (kind != 1) line += L" -> " + std::wstring(settingsDemoSample(kind, run.db).GetString());
        run.report.push_back(line);
    }
    const ZcDbObjectId settingsId = settings->objectId();
    for (int type : kSettingsDemoStyles) {
        ZcDbObjectPointer<TqDbSettingsGeology> open(settingsId, ZcDb::kForRead);
        const ZcDbObjectId id = open->styleId(static_cast<TqGo::StyleType>(type));
        open.close();
        run.report.push_back(L"  style " + std::to_wstring(type) + L" " +
                             app->styleManager()->styleTypeString(type).GetString() + L": " +
                             settingsDemoStyleName(id));
        ++listed;
    }
    ZcDbObjectPointer<TqDbSettingsGeology> open(settingsId, ZcDb::kForRead);
    for (const auto& layer : kSettingsDemoLayers) {
        run.report.push_back(L"  layer of " + std::wstring(layer.name) + L": " +
                             open->layerName(layer.type).GetString());
        ++listed;
    }
    return listed;
}
