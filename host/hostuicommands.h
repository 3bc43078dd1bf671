#pragma once
// Demonstration commands of the host for the base module's controls:
//   PROPGRID <picture.png> [<value columns>]
// A property grid is filled with groups and rows, driven by injected input
// (typing, a stepper, a letter on a list row, a double click) and written as
// a PNG picture of its recorded painting. It needs TqBase23.zrx loaded.
namespace dozuv {
class HostSession;
void registerUiCommands(HostSession& session);
}  // namespace dozuv
