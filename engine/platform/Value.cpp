/*
 * Keeps one tagged value: the type tag says whether the scalar union, the string, the vector or
 * the map holds the content. Constructors set tag and content together, and the conversions switch
 * on the tag. Copying clones nested containers, so a copy never shares storage with its source.
 * Reading a container from a value of another kind gives a shared empty one, while the mutable
 * accessors replace such a value with an empty container in place.
 */
#include "engine/platform/Value.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace ke {

namespace {
// The const container accessors return references, so the empty result must outlive the call;
// these two serve every value that has no container.
const ValueVector emptyVector;
const ValueMap emptyMap;

// Numbers past an int's range (a file may say anything) give the nearest int; not-a-number gives 0.
int nearestInt(double v) {
    // NaN has to be caught first: clamp would pass it through, and converting it to int is
    // undefined.
    if (std::isnan(v)) return 0;
    // The clamp comes before the cast because casting an out-of-range double is undefined. For
    // example 3e9 becomes 2147483647.
    return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Seventeen significant digits are enough for any finite double to read back unchanged, at the
// price of longer text: 0.1 is written as 0.10000000000000001.
std::string formatNumber(double v) {
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}
}  // namespace

const Value Value::Null;

Value::Value() = default;
Value::Value(bool v) : _type(Type::BOOLEAN) {
    _scalar.boolean = v;
}
Value::Value(int v) : _type(Type::INTEGER) {
    _scalar.integer = v;
}
Value::Value(float v) : _type(Type::FLOAT) {
    _scalar.number = v;
}
Value::Value(double v) : _type(Type::DOUBLE) {
    _scalar.number = v;
}
// A null pointer gives an empty string, which is still of type STRING, so isNull() is false for
// it.
Value::Value(const char* v) : _type(Type::STRING), _string(v ? v : "") {}
Value::Value(std::string v) : _type(Type::STRING), _string(std::move(v)) {}
Value::Value(ValueVector v) : _type(Type::VECTOR), _vector(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : _type(Type::MAP), _map(std::make_unique<ValueMap>(std::move(v))) {}

// Cloning a container copies its elements through this same constructor, so the whole tree below
// is duplicated.
Value::Value(const Value& other)
    : _type(other._type),
      _scalar(other._scalar),
      _string(other._string),
      _vector(other._vector ? std::make_unique<ValueVector>(*other._vector) : nullptr),
      _map(other._map ? std::make_unique<ValueMap>(*other._map) : nullptr) {}

Value::Value(Value&& other) noexcept
    : _type(other._type),
      _scalar(other._scalar),
      _string(std::move(other._string)),
      _vector(std::move(other._vector)),
      _map(std::move(other._map)) {
    // Without the reset the source could keep the tag VECTOR or MAP with a null pointer, which
    // operator== would dereference.
    other.reset();
}

Value& Value::operator=(const Value& other) {
    // The copy is complete before this value changes, so a failed allocation leaves it as it was,
    // and assigning one of its own elements to it works.
    if (this != &other) *this = Value(other);
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        _type = other._type;
        _scalar = other._scalar;
        _string = std::move(other._string);
        _vector = std::move(other._vector);
        _map = std::move(other._map);
        other.reset();
    }
    return *this;
}

Value::~Value() = default;

void Value::reset() {
    _type = Type::NONE;
    _scalar = {};
    _string.clear();
    _vector.reset();
    _map.reset();
}

bool Value::asBool() const {
    switch (_type) {
        case Type::BOOLEAN:
            return _scalar.boolean;
        case Type::INTEGER:
            return _scalar.integer != 0;
        case Type::FLOAT:
        case Type::DOUBLE:
            return _scalar.number != 0;
        case Type::STRING:
            // The match is exact: "TRUE", "yes" and "2" all read as false.
            return _string == "true" || _string == "1";
        default:
            return false;
    }
}

int Value::asInt() const {
    switch (_type) {
        case Type::BOOLEAN:
            return _scalar.boolean ? 1 : 0;
        case Type::INTEGER:
            return _scalar.integer;
        case Type::FLOAT:
        case Type::DOUBLE:
            return nearestInt(_scalar.number);
        case Type::STRING:
            // Parsing stops at the first character that is not part of a whole number: "12abc"
            // gives 12, "3.9" gives 3 and "abc" gives 0. A long number such as "99999999999" ends
            // at 2147483647.
            return nearestInt(static_cast<double>(std::strtoll(_string.c_str(), nullptr, 10)));
        default:
            return 0;
    }
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (_type) {
        case Type::BOOLEAN:
            return _scalar.boolean ? 1 : 0;
        case Type::INTEGER:
            return _scalar.integer;
        case Type::FLOAT:
        case Type::DOUBLE:
            return _scalar.number;
        case Type::STRING:
            return std::strtod(_string.c_str(), nullptr);
        default:
            return 0;
    }
}

std::string Value::asString() const {
    switch (_type) {
        case Type::BOOLEAN:
            return _scalar.boolean ? "true" : "false";
        case Type::INTEGER:
            return std::to_string(_scalar.integer);
        case Type::FLOAT:
            return formatNumber(static_cast<float>(_scalar.number));
        case Type::DOUBLE:
            return formatNumber(_scalar.number);
        case Type::STRING:
            return _string;
        default:
            return "";
    }
}

const ValueVector& Value::asValueVector() const {
    return _vector ? *_vector : emptyVector;
}
const ValueMap& Value::asValueMap() const {
    return _map ? *_map : emptyMap;
}

ValueVector& Value::asValueVector() {
    // Any former content, such as a string, is discarded here, so calling this on a non-const
    // value just to look can change it.
    if (!_vector) *this = Value(ValueVector{});
    return *_vector;
}

ValueMap& Value::asValueMap() {
    if (!_map) *this = Value(ValueMap{});
    return *_map;
}

bool Value::operator==(const Value& other) const {
    // Kinds are not converted for comparison: an INTEGER 1 differs from a DOUBLE 1, and a FLOAT
    // differs from a DOUBLE of the same number.
    if (_type != other._type) return false;
    switch (_type) {
        case Type::NONE:
            return true;
        case Type::BOOLEAN:
            return _scalar.boolean == other._scalar.boolean;
        case Type::INTEGER:
            return _scalar.integer == other._scalar.integer;
        case Type::FLOAT:
        case Type::DOUBLE:
            return _scalar.number == other._scalar.number;
        case Type::STRING:
            return _string == other._string;
        case Type::VECTOR:
            // The tag VECTOR goes with a non-null pointer, as MAP does below, so neither is
            // tested. Elements are compared by this same operator.
            return *_vector == *other._vector;
        case Type::MAP:
            return *_map == *other._map;
    }
    return false;
}

}  // namespace ke
