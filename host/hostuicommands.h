#pragma once
// Demonstration commands of the host that open the base module's dialogs
// without a person, drive them with scripted input and write pictures of
// them:
//   CONTROLS <file.png>  numeric edits and bitmap buttons in a dialog
// They need TqBase23.zrx loaded.
namespace dozuv {
class HostSession;
void registerUiCommands(HostSession& session);
}  // namespace dozuv
