#include "engine/platform/UserDefault.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace ke {

namespace {

std::unique_ptr<UserDefault>& instance() {
    static std::unique_ptr<UserDefault> userDefault;
    return userDefault;
}

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    auto& userDefault = instance();
    if (!userDefault)
        userDefault.reset(new UserDefault(FileUtils::getInstance()->getWritablePath() + kFileName));
    return userDefault.get();
}

void UserDefault::destroyInstance() {
    instance().reset();
}

UserDefault::UserDefault(std::string path) : _path(std::move(path)) {
    open();
}

UserDefault::~UserDefault() {
    close();
}

bool UserDefault::open() {
    if (sqlite3_open(_path.c_str(), &_db) != SQLITE_OK) {
        log("UserDefault: cannot open %s: %s", _path.c_str(), sqlite3_errmsg(_db));
        close();
        return false;
    }
    sqlite3_busy_timeout(_db, 2000);
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";
    char* error = nullptr;
    if (sqlite3_exec(_db, setup, nullptr, nullptr, &error) != SQLITE_OK ||
        sqlite3_prepare_v2(_db, "SELECT value FROM entries WHERE key=?1", -1, &_select, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v2(
            _db, "INSERT INTO entries(key,value) VALUES(?1,?2) ON CONFLICT(key) DO UPDATE SET value=?2", -1,
            &_upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(_db, "DELETE FROM entries WHERE key=?1", -1, &_delete, nullptr) != SQLITE_OK) {
        log("UserDefault: cannot prepare %s: %s", _path.c_str(), error ? error : sqlite3_errmsg(_db));
        sqlite3_free(error);
        close();
        return false;
    }
    return true;
}

void UserDefault::close() {
    for (sqlite3_stmt** statement : {&_select, &_upsert, &_delete}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(_db);
    _db = nullptr;
}

std::optional<std::string> UserDefault::read(const std::string& key) {
    if (!_select) return std::nullopt;
    bindText(_select, 1, key);
    std::optional<std::string> value;
    if (sqlite3_step(_select) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(_select, 0);
        value.emplace(reinterpret_cast<const char*>(text),
                      static_cast<size_t>(sqlite3_column_bytes(_select, 0)));
    }
    sqlite3_reset(_select);
    return value;
}

void UserDefault::write(const std::string& key, const std::string& value) {
    if (!_upsert) return;
    bindText(_upsert, 1, key);
    bindText(_upsert, 2, value);
    if (sqlite3_step(_upsert) != SQLITE_DONE)
        log("UserDefault: cannot write %s: %s", key.c_str(), sqlite3_errmsg(_db));
    sqlite3_reset(_upsert);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    auto value = read(key);
    return value ? *value == "true" : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    auto value = read(key);
    return value ? static_cast<int>(std::strtol(value->c_str(), nullptr, 10)) : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    auto value = read(key);
    return value ? std::strtod(value->c_str(), nullptr) : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    return read(key).value_or(defaultValue);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    write(key, value ? "true" : "false");
}
void UserDefault::setIntegerForKey(const std::string& key, int value) {
    write(key, std::to_string(value));
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    write(key, text);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    write(key, value);
}

bool UserDefault::hasKey(const std::string& key) {
    return read(key).has_value();
}

void UserDefault::deleteValueForKey(const std::string& key) {
    if (!_delete) return;
    bindText(_delete, 1, key);
    if (sqlite3_step(_delete) != SQLITE_DONE)
        log("UserDefault: cannot delete %s: %s", key.c_str(), sqlite3_errmsg(_db));
    sqlite3_reset(_delete);
}

void UserDefault::deleteBackingStore() {
    close();
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((_path + suffix).c_str());
    open();
}

}  // namespace ke
