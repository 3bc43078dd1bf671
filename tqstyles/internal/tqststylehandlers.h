#pragma once
// The style module's own handlers of its database reactor.

namespace tqstyles {

// Registers them in their order (`add`), or removes them.
void registerStyleObjectHandlers(bool add);

}  // namespace tqstyles
