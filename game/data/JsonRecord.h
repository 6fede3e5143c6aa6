#pragma once

#include <initializer_list>
#include <string>

#include <rapidjson/document.h>

// One element of a data file, read with the data files' typing rules: int keys must hold JSON
// integers that fit 32 bits, decimal keys any number, bool keys count only the literal true.
// A key of the wrong kind counts as missing, so the element is skipped rather than misread.
class JsonRecord {
  public:
    explicit JsonRecord(const rapidjson::Value& element) : m_element(element) {}

    bool isObject() const { return m_element.IsObject(); }
    bool hasInts(std::initializer_list<const char*> keys) const;
    bool hasNumbers(std::initializer_list<const char*> keys) const;
    bool hasKeys(std::initializer_list<const char*> keys) const;
    bool hasString(const char* key) const;

    int getInt(const char* key) const;
    double getNumber(const char* key) const;
    bool isTrue(const char* key) const;
    std::string getString(const char* key) const;

  private:
    const rapidjson::Value* find(const char* key) const;

    const rapidjson::Value& m_element;
};
