#pragma once
// Demonstration commands of the host that open the base module's dialogs
// without a person, drive them with scripted input and write pictures of
// them:
//   CONTROLS <file.png>  numeric edits and bitmap buttons in a dialog
//   PROPGRID <file.png> [<value columns>]  a property grid filled and driven
//                                          by injected input
//   TABS <file.png>  a tabbed dialog with a numeric edit on its page
//   TOOLDIALOG <pin-up.png> <pin-down.png>  a tool window's caption and pin
//   PROGRESS <file.png>  the progress dialog over a long operation
// They need TqBase23.zrx loaded.
namespace dozuv {
class HostSession;
void registerUiCommands(HostSession& session);
}  // namespace dozuv
