#pragma once
// The utility module's interactive input as host commands. The answers to
// their prompts are the script lines that follow the command:
//   JIGPLINE    the ready-made polyline jig: a polyline grows in model space
//   JIGPLINEEX  the extended polyline jig: its vertices become a polyline
//   SELECTLAYERS  selection by entities or by whole layers
// and the module's dialogs and controls, each drawn to a PNG picture:
//   GRADECALC <png>, PICKLAYERS <png> <prefix>, TREELIST <png>
// All need TqUtilities23.zrx loaded; those working on a drawing need one open.
namespace dozuv {
class HostSession;
void registerInputCommands(HostSession& session);
}  // namespace dozuv
