#pragma once
// Demonstration commands of the host (not of a module) that run the
// mathematics module's public services on real input and put the results
// into the current drawing as host entities, layer by layer:
//   SURFACE <points file> <step> [<major step>]
//   BICLOTHOID x1,y1 xv,yv x3,y3 <radius>
//   FILLET x1,y1 xv,yv x3,y3 <clothoid length> <radius> <clothoid length>
//   RECORDER (needs TqObjects23.zrx: a survey mark exploded through the
//   objects module's recording drawing context, whole and clipped)
// The first three need TqMathematics23.zrx loaded. Nothing is added unless the whole
// result was built.
namespace dozuv {
class HostSession;
void registerDemoCommands(HostSession& session);
}  // namespace dozuv
