#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

// Why an operation failed: one line its caller shows as it is or after context of its own.
struct Failure {
    std::string reason;
};

// What an operation that can fail gives back: its value, or the reason it failed. The type is
// [[nodiscard]], so no caller drops a result unread.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; only when ok().
    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    // The reason; empty when ok().
    const std::string& error() const {
        static const std::string none;
        const Failure* failure = std::get_if<1>(&state_);
        return failure != nullptr ? failure->reason : none;
    }

private:
    std::variant<T, Failure> state_;
};

// Success with nothing to give, or the reason of the failure.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failure_(std::move(failure)) {}

    bool ok() const { return !failure_; }
    explicit operator bool() const { return ok(); }

    // The reason; empty when ok().
    const std::string& error() const {
        static const std::string none;
        return failure_ ? failure_->reason : none;
    }

private:
    std::optional<Failure> failure_;
};

using Status = Result<void>;
