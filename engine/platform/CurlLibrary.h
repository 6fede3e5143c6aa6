#pragma once

#include <curl/curl.h>

#include <string>

namespace ke {

// libcurl, loaded by the first request instead of with the program. With the TLS, Kerberos, LDAP,
// SSH and IDN libraries it brings, it is a fifth of what the dynamic loader maps and links at start,
// and most runs never go online. The functions the game calls, in curl's own names.
class CurlLibrary {
  public:
    // The library, loaded and set up (curl_global_init) on the first call from any thread; nullptr when it
    // cannot be, with the reason in loadError().
    static const CurlLibrary* get();
    static std::string loadError();

    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_strerror) multi_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;

  private:
    CurlLibrary() = default;
    bool load(std::string& error);
};

}  // namespace ke
