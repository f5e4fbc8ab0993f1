// Linked into the client and every test program: allocations the leak checker of sanitizer
// builds must not blame on the game. Mesa's software GL driver keeps a few hundred bytes of its
// own for sampled draws until it is unloaded at exit; only allocations made inside it match.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n";
}
