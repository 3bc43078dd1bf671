#pragma once
// The demonstration commands of the host's libraries: every table that a
// library's header declares (host/demokit/dozuvdemotable.h) registered as
// host commands. A command checks its arguments, the module its library
// links and the open drawing, then opens the library, runs its entry and
// writes what the entry made to the transcript and the output folder.
#include <span>

#include "host/demokit/dozuvdemotable.h"

namespace dozuv {
class HostSession;
void registerDemoCommands(HostSession& session);
// Every demonstration library's table, in the order they are registered.
std::span<const DemoTable* const> demoTables();
}  // namespace dozuv
