#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The fuzz input read front to back as a script of decisions; past its end every byte reads 0, so
// a short input means "the rest goes as it should".
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
    bool Exhausted() const { return at_ >= size_; }
    // What is left, as text; nothing is left afterwards.
    std::string_view TakeRest() {
        const std::string_view rest(reinterpret_cast<const char*>(data_ + at_), size_ - at_);
        at_ = size_;
        return rest;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};
