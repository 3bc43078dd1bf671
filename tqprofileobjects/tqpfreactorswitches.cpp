#include "tqprofileobjects/tqpfreactorswitches.h"

namespace {

int g_profileRactorActive = 1;
int g_viewRactorActive = 1;

}  // namespace

void tqpfSetProfileRactorActive(int active) {
    g_profileRactorActive = active;
}

void tqpfSetViewRactorActive(int active) {
    g_viewRactorActive = active;
}

int tqpfProfileRactorActive() {
    return g_profileRactorActive;
}

int tqpfViewRactorActive() {
    return g_viewRactorActive;
}
