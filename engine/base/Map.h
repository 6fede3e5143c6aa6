/*
 * Wraps an unordered_map of pointers and pairs each stored value with one retain, given back when
 * the entry is replaced, erased or cleared. Values must not be null, because insert calls retain
 * on them. Iteration order is unspecified.
 */
#pragma once

#include <unordered_map>
#include <vector>

namespace ke {

// A keyed collection of reference-counted objects; holds one reference to each value.
template <class K, class V>
class Map {
  public:
    using const_iterator = typename std::unordered_map<K, V>::const_iterator;

    Map() = default;
    Map(const Map& other) : _data(other._data) {
        for (auto& entry : _data) entry.second->retain();
    }
    Map(Map&& other) noexcept : _data(std::move(other._data)) { other._data.clear(); }
    // Taking other by value serves both copy and move assignment; the old entries are released
    // when the parameter dies.
    Map& operator=(Map other) noexcept {
        _data.swap(other._data);
        return *this;
    }
    ~Map() { clear(); }

    void insert(const K& key, V object) {
        // Retained before the old value is released, so inserting the same object again can't
        // destroy it.
        object->retain();
        auto it = _data.find(key);
        if (it != _data.end()) {
            it->second->release();
            it->second = object;
        } else {
            _data.emplace(key, object);
        }
    }
    // Returns nullptr when the key is absent.
    V at(const K& key) const {
        auto it = _data.find(key);
        return it == _data.end() ? nullptr : it->second;
    }
    bool erase(const K& key) {
        auto it = _data.find(key);
        if (it == _data.end()) return false;
        V object = it->second;
        // The entry goes before the release, so a destructor that looks at this map no longer
        // finds it.
        _data.erase(it);
        object->release();
        return true;
    }
    void clear() {
        std::unordered_map<K, V> old;
        old.swap(_data);
        for (auto& entry : old) entry.second->release();
    }
    // A snapshot, so the caller can erase entries while walking it.
    std::vector<K> keys() const {
        std::vector<K> result;
        result.reserve(_data.size());
        for (auto& entry : _data) result.push_back(entry.first);
        return result;
    }
    bool contains(const K& key) const { return _data.count(key) != 0; }
    size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    const_iterator begin() const { return _data.begin(); }
    const_iterator end() const { return _data.end(); }

  private:
    std::unordered_map<K, V> _data;
};

}  // namespace ke
