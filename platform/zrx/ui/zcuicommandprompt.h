#pragma once
// Puts the host's command prompt back on the command line after a dialog
// handed the drawing to the user and took it back.
void zcedPostCommandPrompt();
