// A tiny shared library for the library-loading tests.

extern "C" __attribute__((visibility("default"))) int KxTestLibAnswer()
{
    return 42;
}

extern "C" {
__attribute__((visibility("default"))) int gKxTestLibValue = 7;
}
