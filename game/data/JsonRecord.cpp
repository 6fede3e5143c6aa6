/*
 * Looks keys up in one JSON element and checks their kind. The has methods let a caller reject an
 * incomplete element first; the get methods then read it, falling back to 0, 0.0, false or ""
 * instead of failing.
 */
#include "game/data/JsonRecord.h"

// The result points into the parsed document and is valid only as long as that document lives. The
// object check must come first because FindMember may only be called on an object.
const rapidjson::Value* JsonRecord::find(const char* key) const {
    if (!m_element.IsObject()) return nullptr;
    auto member = m_element.FindMember(key);
    return member == m_element.MemberEnd() ? nullptr : &member->value;
}

bool JsonRecord::hasInts(std::initializer_list<const char*> keys) const {
    for (const char* key : keys) {
        const rapidjson::Value* value = find(key);
        if (!value || !value->IsInt()) return false;
    }
    return true;
}

bool JsonRecord::hasNumbers(std::initializer_list<const char*> keys) const {
    for (const char* key : keys) {
        const rapidjson::Value* value = find(key);
        if (!value || !value->IsNumber()) return false;
    }
    return true;
}

// Tests presence alone: a key holding null or 0 passes too.
bool JsonRecord::hasKeys(std::initializer_list<const char*> keys) const {
    for (const char* key : keys) {
        if (!find(key)) return false;
    }
    return true;
}

bool JsonRecord::hasString(const char* key) const {
    const rapidjson::Value* value = find(key);
    return value && value->IsString();
}

// A missing key and a stored 0 both give 0, so call hasInts() first where the difference matters.
int JsonRecord::getInt(const char* key) const {
    const rapidjson::Value* value = find(key);
    return value && value->IsInt() ? value->GetInt() : 0;
}

// Integers count as numbers as well: 2 is read as 2.0.
double JsonRecord::getNumber(const char* key) const {
    const rapidjson::Value* value = find(key);
    return value && value->IsNumber() ? value->GetDouble() : 0.0;
}

bool JsonRecord::isTrue(const char* key) const {
    const rapidjson::Value* value = find(key);
    return value && value->IsTrue();
}

std::string JsonRecord::getString(const char* key) const {
    const rapidjson::Value* value = find(key);
    if (!value || !value->IsString()) return std::string();
    // Passing the length keeps text that contains a zero character whole.
    return std::string(value->GetString(), value->GetStringLength());
}
