#pragma once
// The demonstration commands of the host's libraries: every table that a
// library's header declares (host/demokit/dozuvdemotable.h) registered as
// host commands. A command checks its arguments, the module its library
// links and the open drawing, then opens the library, runs its entry and
// writes what the entry made to the transcript and the output folder.
namespace dozuv {
class HostSession;
void registerDemoCommands(HostSession& session);
}  // namespace dozuv
