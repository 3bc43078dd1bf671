/*
 * Hands out one lazily created automation application object, gated by a process-wide switch that
 * is tested before creation.
 */
#include "zrx/ax/zaxwinapp.h"

#include "zrx/ax/zaxobjects.h"

namespace {
bool& automationAvailable() {
    static bool available = true;
    return available;
}
}  // namespace

LPDISPATCH ZcAxWinApp::GetIDispatch(BOOL bAddRef) {
    if (!automationAvailable()) return nullptr;
    // One application object for the process, as the host has.
    static IZcadApplication* application = zaxi::newApplication();
    // The static keeps the creation reference, so a caller passing false only borrows the pointer.
    if (bAddRef) application->AddRef();
    return application;
}

ZcAxWinApp* zcedGetZcadWinApp() {
    static ZcAxWinApp app;
    return &app;
}

void zcaxSetAutomationAvailable(bool available) {
    automationAvailable() = available;
}
