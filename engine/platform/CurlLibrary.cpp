/*
 * Opens libcurl at run time and fills a table of function pointers that callers use in place of
 * linked functions. The first get() does the work for all threads; later calls return the same
 * outcome, success or failure, without another try.
 */
#include "engine/platform/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace ke {

namespace {

// The name of the library's ABI, as the runtime package installs it.
const char* const kLibrary = "libcurl.so.4";

std::once_flag loaded;
const CurlLibrary* library = nullptr;
std::string failure;

// Casts the symbol to the pointer type of the member it fills. Only the first missing name is kept
// as the error.
template <typename Function>
bool resolve(void* handle, const char* name, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (!function && error.empty()) error = std::string(kLibrary) + " has no " + name;
    return function != nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::get() {
    std::call_once(loaded, [] {
        static CurlLibrary curl;
        // Published only after a complete load, so callers never see a partly filled table.
        if (curl.load(failure)) library = &curl;
    });
    return library;
}

// Calls get() first, so the reason is there even if nobody has asked for the library yet; it is
// empty after a success.
std::string CurlLibrary::loadError() {
    get();
    return failure;
}

// Loaded for the life of the process and set up once: curl_global_cleanup is not safe while another
// thread may still use the library, and the process's end frees it all.
bool CurlLibrary::load(std::string& error) {
    // RTLD_NOW makes unresolved symbols fail here, where it can be reported, and not in the middle
    // of a transfer.
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        error = std::string("cannot load ") + kLibrary + ": " + (reason ? reason : "unknown error");
        return false;
    }
    using GlobalInit = decltype(&curl_global_init);
    GlobalInit globalInit = nullptr;
    bool ok = resolve(handle, "curl_global_init", globalInit, error);
    // &= does not short-circuit, so the remaining names are still looked up after a miss, and one
    // miss is enough to fail the load.
    ok &= resolve(handle, "curl_easy_init", easy_init, error);
    ok &= resolve(handle, "curl_easy_cleanup", easy_cleanup, error);
    ok &= resolve(handle, "curl_easy_setopt", easy_setopt, error);
    ok &= resolve(handle, "curl_easy_getinfo", easy_getinfo, error);
    ok &= resolve(handle, "curl_easy_strerror", easy_strerror, error);
    ok &= resolve(handle, "curl_multi_init", multi_init, error);
    ok &= resolve(handle, "curl_multi_cleanup", multi_cleanup, error);
    ok &= resolve(handle, "curl_multi_add_handle", multi_add_handle, error);
    ok &= resolve(handle, "curl_multi_remove_handle", multi_remove_handle, error);
    ok &= resolve(handle, "curl_multi_perform", multi_perform, error);
    ok &= resolve(handle, "curl_multi_poll", multi_poll, error);
    ok &= resolve(handle, "curl_multi_wakeup", multi_wakeup, error);
    ok &= resolve(handle, "curl_multi_info_read", multi_info_read, error);
    ok &= resolve(handle, "curl_multi_strerror", multi_strerror, error);
    ok &= resolve(handle, "curl_slist_append", slist_append, error);
    ok &= resolve(handle, "curl_slist_free_all", slist_free_all, error);
    // The && keeps globalInit from being called through a null pointer when a lookup failed.
    if (ok && globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = std::string(kLibrary) + " could not set itself up";
        ok = false;
    }
    return ok;
}

}  // namespace ke
