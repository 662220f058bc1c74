#include "platform/Sanitizers.h"
#include "platform/TableReaderProcess.h"

// A sanitized reader cannot take an address-space limit (the sanitizer maps its
// shadow memory at start), so a request beyond these bounds fails instead.
#if defined(LC_ADDRESS_SANITIZER)
extern "C" const char *__asan_default_options()
{
    return "max_allocation_size_mb=512:hard_rss_limit_mb=2048:allocator_may_return_null=1";
}
#elif defined(LC_THREAD_SANITIZER)
extern "C" const char *__tsan_default_options()
{
    return "max_allocation_size_mb=512:allocator_may_return_null=1";
}
#endif

int main(int argc, char **argv)
{
    tables::readers::serveReaderRequest(argc, argv);
}
