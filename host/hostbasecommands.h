#pragma once
// Demonstration commands of the host that show the base module's controls:
//   RICHTEXT <png file> "<MText contents>" - the contents read into the rich
//       text editor, shown as a picture, and written back as MText contents.
//   PREVIEW <png file> <block name> [ORBIT] - a block of the current drawing
//       in the drawing preview viewer, drawn as a picture.
// They need TqBase23.zrx loaded.
namespace dozuv {
class HostSession;
void registerBaseCommands(HostSession& session);
}  // namespace dozuv
