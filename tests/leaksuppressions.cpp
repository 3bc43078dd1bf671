// Linked into every test program and the host program. Outside libraries keep process-wide caches
// that they never free (fontconfig, reached through cairo's text): the leak
// checker of sanitizer builds passes over them. Harmless in other builds.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
