/*
 * Runs the control library's demonstrations for the host and turns each Result into report lines,
 * pictures and a return code of 0 or -1. All entries but the last pass through finishUiDemo, which
 * hands over one or two pictures held in memory. The property grid goes its own way, because its
 * demonstration gets a file path and a column count.
 */
#include "dozuvuidemo.h"

#include "internal/dozuvuidemos.h"

namespace dozuv::uidemo {
namespace {

// The demonstration's lines, and its pictures for the host to write.
int finishUiDemo(DemoRun& run, const Result& r, int pictures) {
    // The lines are added before the check, so a failed demonstration still shows how far it came.
    run.report.insert(run.report.end(), r.report.begin(), r.report.end());
    if (!r.ok) {
        run.error = r.error;
        return -1;
    }
    run.pictures.push_back(r.png);
    // The count has to match the file names the command takes: HATCHES, for one, passes 2 and
    // names two files.
    if (pictures == 2) run.pictures.push_back(r.secondPng);
    return 0;
}

// Value columns of the property grid when the command names none.
constexpr int kDefaultGridColumns = 3;

}  // namespace
}  // namespace dozuv::uidemo

DOZUV_DEMO_ENTRY(dozuvControlsDemo) {
    return dozuv::uidemo::finishUiDemo(run, dozuv::uidemo::controls(), 1);
}

DOZUV_DEMO_ENTRY(dozuvHatchesDemo) {
    return dozuv::uidemo::finishUiDemo(run, dozuv::uidemo::hatches(), 2);
}

DOZUV_DEMO_ENTRY(dozuvPickersDemo) {
    return dozuv::uidemo::finishUiDemo(run, dozuv::uidemo::pickers(), 2);
}

DOZUV_DEMO_ENTRY(dozuvLayerDialogDemo) {
    return dozuv::uidemo::finishUiDemo(run, dozuv::uidemo::layers(), 2);
}

DOZUV_DEMO_ENTRY(dozuvColorDialogDemo) {
    return dozuv::uidemo::finishUiDemo(run, dozuv::uidemo::colorDialog(), 1);
}

DOZUV_DEMO_ENTRY(dozuvTabsDemo) {
    return dozuv::uidemo::finishUiDemo(run, dozuv::uidemo::tabs(), 1);
}

DOZUV_DEMO_ENTRY(dozuvToolDialogDemo) {
    return dozuv::uidemo::finishUiDemo(run, dozuv::uidemo::toolDialog(), 2);
}

DOZUV_DEMO_ENTRY(dozuvMenuControlsDemo) {
    return dozuv::uidemo::finishUiDemo(run, dozuv::uidemo::standaloneControls(), 1);
}

DOZUV_DEMO_ENTRY(dozuvListCtrlDemo) {
    return dozuv::uidemo::finishUiDemo(run, dozuv::uidemo::listControl(), 1);
}

DOZUV_DEMO_ENTRY(dozuvProgressDemo) {
    return dozuv::uidemo::finishUiDemo(run, dozuv::uidemo::progress(), 1);
}

// The grid's picture is written by the demonstration itself.
DOZUV_DEMO_ENTRY(dozuvPropertyGridDemo) {
    // "PROPGRID grid.png" without a number leaves run.numbers empty and gives 3 columns.
    const int columns =
        run.numbers.empty() ? dozuv::uidemo::kDefaultGridColumns : static_cast<int>(run.numbers[0]);
    const dozuv::uidemo::Result r = dozuv::uidemo::propertyGrid(run.files.at(0), columns);
    if (!r.ok) {
        run.error = r.error;
        return -1;
    }
    // Here the lines are added on success only, with this summary ahead of the demonstration's
    // own.
    run.report.push_back(L"Property grid with " + std::to_wstring(columns) +
                         L" value column(s) drawn to " + run.args.at(0));
    run.report.insert(run.report.end(), r.report.begin(), r.report.end());
    return 0;
}
