#pragma once

#include <chrono>

// A radio that answered a probe waits for a confirmation that never comes and gives that
// exchange up after this long; a transfer that greets it sooner finds it still in the old one.
inline constexpr std::chrono::milliseconds kRadioRest{2000};

// Notes that a probe has just left one or more radios waiting. Any thread may call it.
void NoteRadiosLeftWaiting();

// Milliseconds until the radios left waiting last have given up; 0 when none waits.
int RadioRestLeft();
