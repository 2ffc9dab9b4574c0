#pragma once

// What identify and find say after a radio answered: it waits for a confirmation that never
// comes and gives the exchange up after 2 s without a byte.
inline constexpr const char* kWaitAdvice =
    "The radio now waits for a confirmation: wait 2 s before the next transfer.";
