#pragma once
// The host's user-interface library. Its start-up call is kept so that every
// module's load routine reads as the host expects; there is nothing to set up.
void InitZcUiDLL();
