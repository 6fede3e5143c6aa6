/*
 * Wraps a std::vector of pointers so that each slot owns one reference: adding retains, removing
 * releases, and swap or move passes references along without touching their counts. Null elements
 * aren't allowed, as retain is called on them. The same object may appear several times and is
 * then retained once per slot. erase, popBack and clear take the pointer out of the storage before
 * releasing it, because a release can run a destructor that comes back to this sequence.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace ke {

// A sequence of reference-counted objects that holds one reference to each element it contains.
template <class T>
class Vector {
  public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    Vector() = default;
    Vector(std::initializer_list<T> items) {
        for (T item : items) pushBack(item);
    }
    // Copied pointers carry no references of their own until retainAll adds them.
    Vector(const Vector& other) : _data(other._data) { retainAll(); }
    Vector(Vector&& other) noexcept : _data(std::move(other._data)) { other._data.clear(); }
    Vector& operator=(const Vector& other) {
        if (this != &other) {
            // The copy retains the new elements first; the old ones are released as it goes out of
            // scope after the swap.
            Vector copy(other);
            swap(copy);
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
        if (this != &other) {
            // Clearing first means the swap leaves other empty.
            clear();
            _data.swap(other._data);
        }
        return *this;
    }
    ~Vector() { clear(); }

    void pushBack(T object) {
        object->retain();
        _data.push_back(object);
    }
    void insert(size_t index, T object) {
        // index may equal size(), which appends.
        object->retain();
        _data.insert(_data.begin() + static_cast<std::ptrdiff_t>(index), object);
    }
    // Removes the first occurrence; returns whether there was one.
    bool eraseObject(T object) {
        auto it = std::find(_data.begin(), _data.end(), object);
        if (it == _data.end()) return false;
        erase(it);
        return true;
    }
    // Returns the position after the removed element, for erasing inside a loop.
    iterator erase(iterator position) {
        T object = *position;
        auto next = _data.erase(position);
        object->release();
        return next;
    }
    void erase(size_t index) { erase(_data.begin() + static_cast<std::ptrdiff_t>(index)); }
    void erase(T object) { eraseObject(object); }
    void popBack() {
        T object = _data.back();
        _data.pop_back();
        object->release();
    }
    void clear() {
        std::vector<T> old;
        old.swap(_data);
        for (T object : old) object->release();
    }
    void replace(size_t index, T object) {
        // Retain comes first so that replacing an object with itself can't destroy it.
        object->retain();
        _data[index]->release();
        _data[index] = object;
    }
    void swap(Vector& other) noexcept { _data.swap(other._data); }
    void reserve(size_t n) { _data.reserve(n); }

    // Throws std::out_of_range past the end, unlike front and back, which need a non-empty
    // sequence.
    T at(size_t index) const { return _data.at(index); }
    T front() const { return _data.front(); }
    T back() const { return _data.back(); }
    size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    bool contains(T object) const { return std::find(_data.begin(), _data.end(), object) != _data.end(); }
    // Index of the first occurrence, or -1.
    long getIndex(T object) const {
        auto it = std::find(_data.begin(), _data.end(), object);
        return it == _data.end() ? -1 : static_cast<long>(it - _data.begin());
    }

    iterator begin() { return _data.begin(); }
    iterator end() { return _data.end(); }
    const_iterator begin() const { return _data.begin(); }
    const_iterator end() const { return _data.end(); }

  private:
    void retainAll() {
        for (T object : _data) object->retain();
    }

    std::vector<T> _data;
};

}  // namespace ke
