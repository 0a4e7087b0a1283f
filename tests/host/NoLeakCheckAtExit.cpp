// The host tests' program ends with the threads of several JUCE copies (its own and each
// loaded bundle's) still winding down, and LeakSanitizer's tracer now and then crashes
// stopping them ("Tracer caught signal 11"), failing a test that passed. The leak check is
// off for this program only; AddressSanitizer still checks every access, and the plug-ins'
// code runs under the leak check in the in-process tests.
// The sanitizer runtime finds this hook through the program's dynamic symbols: it must be
// visible there, whatever visibility the rest of the program is built with.
extern "C" __attribute__ ((visibility ("default"), used)) int __lsan_is_turned_off()
{
    return 1;
}
