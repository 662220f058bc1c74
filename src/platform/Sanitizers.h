#pragma once

// Which sanitizer the build runs under, as GCC and Clang each tell it.
#if defined(__SANITIZE_ADDRESS__)
#define LC_ADDRESS_SANITIZER 1
#endif
#if defined(__SANITIZE_THREAD__)
#define LC_THREAD_SANITIZER 1
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LC_ADDRESS_SANITIZER 1
#endif
#if __has_feature(thread_sanitizer)
#define LC_THREAD_SANITIZER 1
#endif
#endif
