/*
 * Converts a lock state to and from its cell word and its flag bit; whether a row is empty depends
 * on its frequency, not on the byte.
 */
#include "image/Lock.h"

#include "image/ChannelVocabulary.h"

namespace {

constexpr std::uint8_t kLockBit = 0x08;

}  // namespace

std::string LockText(Lock lock) {
    switch (lock) {
        case Lock::Locked:
            return kLocked;
        case Lock::Unlocked:
            return kUnlocked;
        case Lock::Empty:
            break;
    }
    return {};
}

std::optional<Lock> ParseLock(std::string_view text) {
    for (const Lock lock : {Lock::Empty, Lock::Locked, Lock::Unlocked}) {
        // Comparing with LockText keeps reading and writing on one set of words.
        if (text == LockText(lock)) {
            return lock;
        }
    }
    return std::nullopt;
}

Lock LockOfFlags(std::uint8_t flags, bool hasFrequency) {
    if (!hasFrequency) {
        return Lock::Empty;
    }
    return flags & kLockBit ? Lock::Locked : Lock::Unlocked;
}

// Empty clears the bit just as Unlocked does: 0x38 becomes 0x30.
std::uint8_t WithLock(Lock lock, std::uint8_t flags) {
    return lock == Lock::Locked ? static_cast<std::uint8_t>(flags | kLockBit)
                                : static_cast<std::uint8_t>(flags & ~kLockBit);
}
