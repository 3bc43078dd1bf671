// A module above the mathematics module that calls the numeric library
// directly. Built against the mathematics module alone it must not link: the
// numeric library is reached from above only through the redirect class.
// Built against the numeric library as well (the control) it links.
extern "C" int TQ_JCL_F3(double* base, double* dist, double* px, double* py);

int layeringNativeCall() {
    double block[8] = {}, dist = 0, x = 0, y = 0;
    return TQ_JCL_F3(block, &dist, &x, &y);
}
