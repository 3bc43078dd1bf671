#pragma once
// The host's drawing commands: NEW, OPEN, SAVE, CLOSE, LIST, LINE, CIRCLE,
// LAYER, LAYERS and UNDO, working on the document manager's current document. Drawing
// files are named by plain file names in the session's output folder.
namespace dozuv {
class HostSession;
void registerDrawingCommands(HostSession& session);
}  // namespace dozuv
