#include "dozuvuidemo.h"

namespace dozuv::uidemo {
namespace {
const Api kApi{&controls,     &toolDialog,         &progress,    &tabs,
               &propertyGrid, &standaloneControls, &listControl, &hatches,
               &pickers,      &colorDialog,        &layers};
}  // namespace
}  // namespace dozuv::uidemo

extern "C" __attribute__((visibility("default"))) const dozuv::uidemo::Api* dozuvUiDemoApi() {
    return &dozuv::uidemo::kApi;
}
