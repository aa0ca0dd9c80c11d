#pragma once
// KALVITONE_ADDRESS_SANITIZER is defined when this program is built with AddressSanitizer, for
// the tests that cannot run under it or must ask its runtime instead of the C library. GCC says
// so with __SANITIZE_ADDRESS__, clang through __has_feature(address_sanitizer).

#if defined(__SANITIZE_ADDRESS__)
#define KALVITONE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KALVITONE_ADDRESS_SANITIZER 1
#endif
#endif
