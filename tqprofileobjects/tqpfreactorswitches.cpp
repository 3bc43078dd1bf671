/*
 * Holds two on/off flags shared by the whole module, read and set through plain functions or
 * switched off for a scope by TqPfSwitchOff.
 */
#include "tqprofileobjects/tqpfreactorswitches.h"

namespace {

bool g_profileRactorActive = true;
bool g_viewRactorActive = true;

}  // namespace

void tqpfSetProfileRactorActive(bool active) {
    g_profileRactorActive = active;
}

void tqpfSetViewRactorActive(bool active) {
    g_viewRactorActive = active;
}

bool tqpfProfileRactorActive() {
    return g_profileRactorActive;
}

bool tqpfViewRactorActive() {
    return g_viewRactorActive;
}

// Each guard saves the value it finds, so nested guards of one switch must end in reverse order.
TqPfSwitchOff::TqPfSwitchOff(Which which)
    : m_which(which), m_saved(which == kProfile ? g_profileRactorActive : g_viewRactorActive) {
    (which == kProfile ? g_profileRactorActive : g_viewRactorActive) = false;
}

TqPfSwitchOff::~TqPfSwitchOff() {
    (m_which == kProfile ? g_profileRactorActive : g_viewRactorActive) = m_saved;
}
