#include "tqgeologyobjects/tqdbsettingsgeology.h"

#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbSettingsGeology, L"TqDbSettings", 0, L"TQDBSETTINGSGEOLOGY",
                     {TqGo::kModuleName, L"Установки геологии ", TqGo::kFillerTabs})

TqDbSettingsGeology::TqDbSettingsGeology() = default;

TqDbSettingsGeology::~TqDbSettingsGeology() = default;
