#pragma once
// The base module's own command group: it adds no commands.
#include "tqbase/tqbscmd.h"

class TqBsBaseCmd : public TqBsCmd {
public:
    using TqBsCmd::TqBsCmd;
    void RegisterCommands() override {}
};
