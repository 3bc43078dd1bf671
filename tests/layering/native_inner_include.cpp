// A user of the numeric library that includes one of the triangulation's
// inner headers (TQ_INNER_HEADER, each a target of its own): must not
// compile, since those headers are not handed to the library's users
// (the control names a public one instead, and compiles).
#include TQ_INNER_HEADER

int layeringNativeInnerInclude() {
    return 0;
}
