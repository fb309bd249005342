#include "SanitizerHooks.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#include <sanitizer/common_interface_defs.h>

#include <cstring>
#endif

namespace soak {

#if defined(__SANITIZE_ADDRESS__)

namespace {

void (*lastCall)() = nullptr;

// GCC loads AddressSanitizer and UndefinedBehaviorSanitizer as two shared
// runtimes, each with its own death callback: each gets `lastCall`.
int hookRuntime(dl_phdr_info* info, std::size_t, void*) {
    const char* name = info->dlpi_name;
    if (name == nullptr || std::strstr(name, "san.so") == nullptr) return 0;
    void* runtime = dlopen(name, RTLD_NOW | RTLD_NOLOAD);
    if (runtime == nullptr) return 0;
    using SetCallback = void (*)(void (*)());
    if (auto set = reinterpret_cast<SetCallback>(dlsym(runtime, "__sanitizer_set_death_callback"))) set(lastCall);
    dlclose(runtime);
    return 0;
}

}  // namespace

void callOnSanitizerDeath(void (*last)()) {
    lastCall = last;
    __sanitizer_set_death_callback(last);
    dl_iterate_phdr(hookRuntime, nullptr);
}

#else

void callOnSanitizerDeath(void (*)()) {}

#endif

}  // namespace soak
