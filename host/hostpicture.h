#pragma once
// PNG <file.png> [width]: the current drawing's model space as a PNG picture,
// drawn by cairo from the same recorded primitives as the SVG picture.
namespace dozuv {
class HostSession;
void registerPngCommand(HostSession& session);
}  // namespace dozuv
