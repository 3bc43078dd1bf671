/*
 * Shows how the style module's typed values write and read texts, and how stations run along an
 * alignment with station equations. VALUE and VALUEREAD share showValuesDemo, which makes a value
 * from its kind, sets the format string and then handles one argument after another. The stations
 * entry checks its numbers first, fills a stationing with the user's equations, reports them with
 * the gaps closed on a copy, and last turns each length into a station and back. Results go into
 * the run's report; -1 stops at the first argument that cannot be used.
 */
#include "dozuvvaluesdemo.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "tqstyles/tqstconversions.h"
#include "tqstyles/tqstvalueangle.h"
#include "tqstyles/tqstvaluearea.h"
#include "tqstyles/tqstvaluecoordinate.h"
#include "tqstyles/tqstvaluedirection.h"
#include "tqstyles/tqstvaluedistance.h"
#include "tqstyles/tqstvalueelevation.h"
#include "tqstyles/tqstvaluegrade.h"
#include "tqstyles/tqstvalueinteger.h"
#include "tqstyles/tqstvaluemass.h"
#include "tqstyles/tqstvaluepaper.h"
#include "tqstyles/tqstvaluestation.h"
#include "tqstyles/tqstvaluestring.h"
#include "tqstyles/tqstvaluetime.h"
#include "tqstyles/tqstvaluevolume.h"

namespace {

// Copies the characters, so the result may outlive the CString, which is often a temporary here.
std::wstring str(const CString& text) {
    return static_cast<const wchar_t*>(text);
}

std::unique_ptr<TqStValue> makeValue(const std::wstring& kind) {
    // The table is built once, on the first call; each lookup that succeeds makes a new object,
    // which the returned pointer owns.
    static const std::map<std::wstring, std::function<TqStValue*()>> kinds = {
        {L"integer", [] { return new TqStValueInteger; }},
        {L"text", [] { return new TqStValueString; }},
        {L"number", [] { return new TqStValueDouble; }},
        {L"distance", [] { return new TqStValueDistance; }},
        {L"elevation", [] { return new TqStValueElevation; }},
        {L"area", [] { return new TqStValueArea; }},
        {L"volume", [] { return new TqStValueVolume; }},
        {L"mass", [] { return new TqStValueMass; }},
        {L"time", [] { return new TqStValueTime; }},
        {L"paper", [] { return new TqStValuePaper; }},
        {L"grade", [] { return new TqStValueGrade; }},
        {L"angle", [] { return new TqStValueAngle; }},
        {L"direction", [] { return new TqStValueDirection; }},
        {L"coordinate", [] { return new TqStValueCoordinate; }},
        {L"station", [] { return new TqStValueStation; }},
    };
    const auto found = kinds.find(kind);
    // An unknown kind gives a null pointer, which the caller reports.
    return std::unique_ptr<TqStValue>(found == kinds.end() ? nullptr : found->second());
}

std::wstring number(double value) {
    // Exactly -1e20 is the mark for "no value" and is shown as a point; other numbers are written
    // as they are.
    return value == -1e20 ? L"." : str(tqstDoubleToString(value, 9));
}

int showValuesDemo(const std::vector<std::wstring>* args, std::vector<std::wstring>* report,
                   bool read) {
    // Kind and format string are required. With nothing after them the loop does not run and only
    // the canonical format string is reported.
    if (!args || !report || args->size() < 2) return -1;
    std::unique_ptr<TqStValue> value = makeValue((*args)[0]);
    if (!value) {
        report->push_back(L"  unknown kind \"" + (*args)[0] + L"\"");
        return -1;
    }
    if (!value->setFormatString((*args)[1].c_str())) {
        report->push_back(L"  format string \"" + (*args)[1] + L"\" rejected by a " + (*args)[0] +
                          L" value");
        return -1;
    }
    report->push_back(L"  " + (*args)[0] + L" " + str(value->formatString()));
    // Used only in the branches left after text and integer have been handled, where the value is
    // a floating one.
    const TqStValueDouble* floating = value->asDouble();
    for (std::size_t i = 2; i < args->size(); ++i) {
        const CString text = (*args)[i].c_str();
        std::wstring line = L"  \"" + (*args)[i] + L"\": ";
        if (value->valueType() == TqSt::kValueString) {
            line += read ? str(text) : str(value->valueString(text));
        } else if (value->valueType() == TqSt::kValueInteger) {
            // Integers are parsed and shown the same way for both commands, as this branch comes
            // before the test of read.
            int n = 0;
            if (!tqstStringToInteger(text, n)) {
                line += L"not a whole number";
            } else {
                line += str(value->valueString(n));
            }
        } else if (read) {
            double x = 0;
            // x counts only when promptToValue reports success.
            line += floating->promptToValue(text, x) ? L"reads " + number(x) : L"not read";
        } else {
            double x = 0;
            if (!tqstStringToDouble(text, x)) {
                line += L"not a number";
            } else {
                line += str(value->valueString(x)) + L", prompt " + str(floating->valueToPrompt(x));
            }
        }
        // A text that does not parse still gets its line and the loop goes on, so one bad value
        // does not hide the rest.
        report->push_back(line);
    }
    return 0;
}

// A finite number as the style module reads it; its "." (no value) is none.
bool stationsNumber(const std::wstring& text, double& value) {
    return text != L"." && tqstStringToDouble(text.c_str(), value) && std::isfinite(value);
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvValuesDemo) {
    return showValuesDemo(&run.args, &run.report, false);
}

DOZUV_DEMO_ENTRY(dozuvValueReadDemo) {
    return showValuesDemo(&run.args, &run.report, true);
}

DOZUV_DEMO_ENTRY(dozuvStationsDemo) {
    // Four arguments are fixed: start, length, direction and equations. The lengths to show begin
    // at index 4.
    if (run.args.size() < 4) return -1;
    double start = 0, length = 0;
    const std::wstring& order = run.args[2];
    if (!stationsNumber(run.args[0], start) || !stationsNumber(run.args[1], length) ||
        (order != L"up" && order != L"down")) {
        run.report.push_back(L"  a start station, a length and \"up\" or \"down\" are needed");
        return -1;
    }
    if (!(length > 0)) {
        run.error = L"the alignment's length " + run.args[1] + L" is not above 0";
        return -1;
    }
    TqStStationEquations stationing;
    stationing.set(start, order == L"up" ? TqSt::kStationIncreasing : TqSt::kStationDecreasing,
                   length, 1);
    // A reference into stationing, so equations appended through it take part when the lengths are
    // converted below.
    TqStStationEquation& set = stationing[TqSt::kStationDigits2];
    // Stations are numbered within a billion units either way.
    if (!set.canNumber(0) || !set.canNumber(length)) {
        run.error = L"the stations from " + run.args[0] + L" over " + run.args[1] +
                    L" have numbers beyond a billion";
        return -1;
    }
    if (run.args[3] != L"-") {
        CString list = run.args[3].c_str();
        int at = 0;
        // Tokenize skips empty pieces, so a doubled or trailing ";" adds no equation, and an empty
        // token means the list is done.
        for (CString one = list.Tokenize(L";", at); !one.IsEmpty(); one = list.Tokenize(L";", at)) {
            int from = 0;
            CString field[4];
            // "12,1200,15,1800" gives number 12 at length 1200 and number 15 at length 1800.
            for (CString& f : field) f = one.Tokenize(L",", from);
            TqStStationEquation::Value v;
            double n1 = 0, n2 = 0;
            if (!stationsNumber(str(field[0]), n1) ||
                !stationsNumber(str(field[1]), v.startLength) ||
                !stationsNumber(str(field[2]), n2) || !stationsNumber(str(field[3]), v.endLength)) {
                run.report.push_back(L"  equation \"" + str(one) + L"\": not N1,L1,N2,L2");
                return -1;
            }
            // Numbers are whole and of 32 bits before they are taken as such.
            for (double n : {n1, n2}) {
                // The cast to int below is undefined outside its range, so 3000000000 is refused
                // here; 12.5 is refused because it differs from its whole part, 12.
                if (!(std::fabs(n) <= 2147483647.0) || n != std::trunc(n)) {
                    run.error = L"equation \"" + str(one) +
                                L"\": station numbers are whole numbers "
                                L"within 2147483647 either way";
                    return -1;
                }
            }
            v.startNumber = static_cast<int>(n1);
            v.endNumber = static_cast<int>(n2);
            // Equations are added one at a time in the order given, and the first that does not
            // fit ends the command.
            if (!set.append(v)) {
                run.report.push_back(L"  equation \"" + str(one) + L"\" does not fit");
                return -1;
            }
        }
    }
    // A copy of the whole stationing, whose sets know their start and length.
    TqStStationEquations copy(stationing);
    TqStStationEquation& shown = copy[TqSt::kStationDigits2];
    // Old implicit equations are removed first, so that the closing starts from the user's own.
    shown.removeImplicitlyEquations();
    const bool closed = shown.appendImplicitlyEquations();
    for (int i = 0; i < shown.count(); ++i) {
        const TqStStationEquation::Value v = shown.at(i);
        CString line;
        line.Format(L"  %d+00 at %s to %d+00 at %s%s", v.startNumber,
                    static_cast<const wchar_t*>(tqstDoubleToString(v.startLength, 2)), v.endNumber,
                    static_cast<const wchar_t*>(tqstDoubleToString(v.endLength, 2)),
                    v.isImplicit ? L" (implicit)" : L"");
        run.report.push_back(str(line));
    }
    // Gaps that stay open are reported but do not stop the command.
    if (!closed) run.report.push_back(L"  the gaps cannot be closed");
    const TqStValueStation value;
    for (std::size_t i = 4; i < run.args.size(); ++i) {
        double at = 0;
        if (!stationsNumber(run.args[i], at)) {
            run.error = L"length " + run.args[i] + L" is not a number";
            return -1;
        }
        // Checked before any text is made, because an equation can shift the numbers even of a
        // length within the alignment.
        if (!set.canNumber(at)) {
            run.error = L"length " + run.args[i] + L": its station has a number beyond a billion";
            return -1;
        }
        // Before the start the stations would lose their sign.
        if (at < 0) {
            run.error = L"length " + run.args[i] + L" lies before the alignment's start";
            return -1;
        }
        // Writing and reading use the same stationing and the same "-", so the length read back
        // can be compared with the one given.
        const CString prompt = value.valueToPrompt(at, stationing, L"-");
        double back = 0;
        const bool read = value.promptToValue(prompt, back, stationing, L"-") != 0;
        run.report.push_back(L"  length " + run.args[i] + L": " +
                             str(value.valueString(at, stationing, L"-")) + L", prompt " +
                             str(prompt) + L", reads back " +
                             (read ? number(back) : std::wstring(L"nothing")));
    }
    return 0;
}
