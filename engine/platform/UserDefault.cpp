/*
 * Keeps settings as text under string keys, in a database file behind one shared instance. A
 * setter puts its change into _unsaved and tries at once to write all that is waiting there; what
 * cannot be written stays in memory and goes along with the next attempt. Getters look at the
 * waiting changes before the database, so they see the latest value either way. A damaged file is
 * moved aside and a new one started, and problems go to a listener or wait until there is one.
 */
#include "engine/platform/UserDefault.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueDatabase.h"

namespace ke {

namespace {

// The database file itself and the two files SQLite puts beside it in WAL mode.
const char* const kSidecars[] = {"", "-wal", "-shm"};

std::unique_ptr<UserDefault>& instance() {
    static std::unique_ptr<UserDefault> userDefault;
    return userDefault;
}

struct ProblemDesk {
    UserDefault::ProblemListener listener;
    std::vector<std::pair<UserDefault::Problem, std::string>> untold;
};

// Looked at each time the store is opened, so it has to be set before the first getInstance() to
// count for that opening.
bool& scratchStore() {
    static bool scratch = false;
    return scratch;
}

ProblemDesk& problems() {
    static ProblemDesk desk;
    return desk;
}

void tell(UserDefault::Problem problem, const std::string& detail) {
    ProblemDesk& desk = problems();
    if (desk.listener) {
        desk.listener(problem, detail);
    } else {
        desk.untold.emplace_back(problem, detail);
    }
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The whole text as a decimal integer, saturated at the 64-bit limits; nullopt for anything else.
std::optional<long long> parseInteger(const std::string& text) {
    long long number = 0;
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, number);
    // Trailing characters rule the text out: "12x" stops at the x. Empty text needs its own test,
    // since there the stop and the end are the same.
    if (rest != end || text.empty()) return std::nullopt;
    // from_chars passes over all the digits even when the number does not fit, so
    // 99999999999999999999 gets here and gives LLONG_MAX.
    if (error == std::errc::result_out_of_range) return text[0] == '-' ? LLONG_MIN : LLONG_MAX;
    if (error != std::errc()) return std::nullopt;
    return number;
}

}  // namespace

void UserDefault::setProblemListener(ProblemListener listener) {
    ProblemDesk& desk = problems();
    desk.listener = std::move(listener);
    if (!desk.listener) return;
    // Moved out first, so that a listener that causes another report does not change the list
    // being walked.
    auto untold = std::move(desk.untold);
    desk.untold.clear();
    for (const auto& [problem, detail] : untold) desk.listener(problem, detail);
}

void UserDefault::setScratchStore(bool scratch) {
    scratchStore() = scratch;
}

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
    reopen();
}

UserDefault::~UserDefault() {
    if (!flush()) log("UserDefault: %zu unsaved changes are lost", _unsaved.size());
}

void UserDefault::reopen() {
    // The old connection is closed before the path is opened again or its file is renamed.
    _db.reset();
    KeyValueDatabase::Opened how;
    const auto durability =
        scratchStore() ? KeyValueDatabase::Durability::Scratch : KeyValueDatabase::Durability::Synced;
    _db = KeyValueDatabase::open(_path, how, durability);
    if (how == KeyValueDatabase::Opened::Damaged) {
        const std::string aside = moveDamagedFileAside();
        if (aside.empty()) {
            // flush() comes back here with every change while the store is unusable, so the log
            // stays quiet once the trouble has been told.
            if (!_toldCannotSave) log("UserDefault: %s is damaged and cannot be moved aside", _path.c_str());
            return;
        }
        log("UserDefault: %s was damaged; moved to %s, starting a new save", _path.c_str(), aside.c_str());
        tell(Problem::DamagedSaveMovedAside, aside);
        // The path is free now, so this opening creates a new, empty store.
        _db = KeyValueDatabase::open(_path, how, durability);
    }
    if (!_db && !_toldCannotSave)
        log("UserDefault: cannot open %s; changes are kept in memory", _path.c_str());
}

// The damaged file and its WAL files go together under one dated name beside it; "" when they
// cannot be moved.
std::string UserDefault::moveDamagedFileAside() {
    const std::filesystem::path original(_path);
    const std::string stem = (original.parent_path() / original.stem()).string();
    const std::string extension = original.extension().string();
    std::string aside = stem + ".damaged-" + timestamp() + extension;
    std::error_code error;
    // Two moves within one second would get the same name; the second one gets "-2" before the
    // extension.
    for (int n = 2; std::filesystem::exists(aside, error); ++n)
        aside = stem + ".damaged-" + timestamp() + "-" + std::to_string(n) + extension;
    // The main file goes first: if it cannot be moved, its WAL files stay with it.
    if (std::rename(_path.c_str(), aside.c_str()) != 0) return "";
    // SQLite looks for the WAL under the database's full name plus "-wal", so these must follow
    // the new name. Either may be absent, hence the ignored results.
    for (const char* suffix : {"-wal", "-shm"})
        std::rename((_path + suffix).c_str(), (aside + suffix).c_str());
    return aside;
}

std::optional<std::string> UserDefault::read(const std::string& key) {
    // A waiting deletion is found here as nullopt and hides the value still in the database.
    if (auto it = _unsaved.find(key); it != _unsaved.end()) return it->second;
    return _db ? _db->read(key) : std::nullopt;
}

// Returns whether the change reached the database. On false it is still remembered, and a later
// change to the same key replaces it.
bool UserDefault::change(const std::string& key, std::optional<std::string> value) {
    _unsaved[key] = std::move(value);
    return flush();
}

bool UserDefault::flush() {
    if (_unsaved.empty()) return true;
    // A store that could not be opened for writing may be writable now.
    if (!_db || _db->isReadOnly()) reopen();
    // All waiting changes go in one transaction; when it fails none is stored, so the whole map is
    // kept for the next try.
    if (_db && _db->apply(_unsaved)) {
        _unsaved.clear();
        // Lets a later failure be reported again; until a save succeeds, one report is enough.
        _toldCannotSave = false;
        return true;
    }
    if (!_toldCannotSave) {
        const std::string reason = _db ? _db->lastError() : "the save cannot be opened";
        log("UserDefault: cannot save to %s (%s); keeping changes in memory", _path.c_str(), reason.c_str());
        tell(Problem::CannotSave, reason);
        _toldCannotSave = true;
    }
    return false;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    auto value = read(key);
    // Text other than "true" reads as false, "1" included; the default is just for a missing key.
    return value ? *value == "true" : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const long long value = getInteger64ForKey(key, defaultValue);
    // Values stored as 64-bit are clamped, not wrapped: 3000000000 reads as 2147483647.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

long long UserDefault::getInteger64ForKey(const std::string& key, long long defaultValue) {
    auto value = read(key);
    if (!value) return defaultValue;
    // Text that is no whole number gives the default: a double stored as "2.5" does, while 2.0 is
    // stored as "2" and reads as 2.
    return parseInteger(*value).value_or(defaultValue);
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    auto value = read(key);
    // Unlike the integer getters, text that is no number gives 0 here and not the default.
    return value ? std::strtod(value->c_str(), nullptr) : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    return read(key).value_or(defaultValue);
}

bool UserDefault::hasKey(const std::string& key) {
    return read(key).has_value();
}

bool UserDefault::setBoolForKey(const std::string& key, bool value) {
    return change(key, value ? "true" : "false");
}

bool UserDefault::setIntegerForKey(const std::string& key, int value) {
    return change(key, std::to_string(value));
}

bool UserDefault::setInteger64ForKey(const std::string& key, long long value) {
    return change(key, std::to_string(value));
}

bool UserDefault::setDoubleForKey(const std::string& key, double value) {
    char text[32];
    // 17 significant digits bring back the same double: 0.1 is stored as 0.10000000000000001. The
    // longest result, with sign, point and exponent, has 24 characters and fits.
    std::snprintf(text, sizeof text, "%.17g", value);
    return change(key, std::string(text));
}

bool UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    return change(key, value);
}

bool UserDefault::deleteValueForKey(const std::string& key) {
    return change(key, std::nullopt);
}

bool UserDefault::deleteBackingStore() {
    _db.reset();
    // Waiting changes are dropped too, or the next flush would write them into the new store.
    _unsaved.clear();
    bool removed = true;
    for (const char* suffix : kSidecars) {
        // A file that was not there counts as removed, as the WAL files often are not after a
        // clean close.
        if (std::remove((_path + suffix).c_str()) != 0 && errno != ENOENT) removed = false;
    }
    if (!removed) log("UserDefault: cannot remove %s", _path.c_str());
    reopen();
    return removed;
}

std::string UserDefault::getBackupPath() const {
    return std::filesystem::path(_path).replace_filename(kBackupFileName).string();
}

bool UserDefault::writeBackup() {
    // Waiting changes go in first, because the copy is made from the database and not from memory.
    flush();
    if (!_db) return false;
    // An empty store counts as success but leaves an earlier backup in place, for instance after a
    // damaged save was replaced by a new one.
    if (!_db->hasEntries()) return true;
    if (_db->copyTo(getBackupPath())) return true;
    log("UserDefault: cannot write the backup %s: %s", getBackupPath().c_str(), _db->lastError().c_str());
    return false;
}

}  // namespace ke
