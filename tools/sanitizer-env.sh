# Sourced by the scripts that run sanitizer builds: every report ends the
# program with a failure, and leaks count only in our own code.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# The allocator keeps the memory freed, never handing it back to the system:
# it would otherwise do so as each thread ends, page range by range, which
# on a busy machine made a quit take minutes.
export ASAN_OPTIONS="detect_leaks=1:exitcode=86:strict_string_checks=1:detect_stack_use_after_return=1:allocator_release_to_os_interval_ms=-1"
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0:exitcode=86"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=86"
# The GL driver is unloaded before the leak check at exit, and its leaks then
# have no library name to be suppressed by; preloaded, it stays. Only the
# programs under test get it (test.sh, fuzz/run.sh), not the build.
SANITIZER_PRELOAD=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1)
export SANITIZER_PRELOAD
