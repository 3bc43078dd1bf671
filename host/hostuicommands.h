#pragma once
// Demonstration commands of the host that open the base module's dialogs
// without a person, drive them with scripted input and write pictures of
// them:
//   CONTROLS <file.png>  numeric edits and bitmap buttons in a dialog
//   PROPGRID <file.png> [<value columns>]  a property grid filled and driven
//                                          by injected input
// They need TqBase23.zrx loaded.
namespace dozuv {
class HostSession;
void registerUiCommands(HostSession& session);
}  // namespace dozuv
