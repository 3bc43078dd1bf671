/*
 * Writes a fresh prompt, on a new line, to the command line.
 */
#include "zrx/ui/zcuicommandprompt.h"

#include "zrx/ed/zedcommandline.h"

void zcedPostCommandPrompt() {
    zcedCommandLine().write(L"\nCommand: ");
}
