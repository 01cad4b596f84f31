// A value or an error: errors cross layers as values, never as exceptions.
#pragma once

#include <utility>
#include <variant>

namespace store {

template <class T, class E>
class Result {
public:
    Result(T value) : _v(std::in_place_index<0>, std::move(value)) {}
    Result(E error) : _v(std::in_place_index<1>, std::move(error)) {}

    bool Ok() const { return _v.index() == 0; }
    explicit operator bool() const { return Ok(); }
    T& Value() { return std::get<0>(_v); }
    const T& Value() const { return std::get<0>(_v); }
    const E& Error() const { return std::get<1>(_v); }

private:
    std::variant<T, E> _v;
};

// For operations that return nothing on success.
struct Done {};

}  // namespace store
