#pragma once
// TQ_ADDRESS_SANITIZER is defined in AddressSanitizer builds: gcc names the
// sanitizer with a macro, clang as a feature.
#if defined(__SANITIZE_ADDRESS__)
#define TQ_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TQ_ADDRESS_SANITIZER 1
#endif
#endif
