#pragma once

#include <string>

#include "image/MemoryImage.h"

// The images behind the plan texts kept in fixtures/, built here from the codecs so a test can
// hold the writer and the reader to the files byte for byte.

// A plan as the window saves it: every row committed, the options through the dialog's OK, four
// channels; no other bytes.
MemoryImage SmallPlanImage();

// Every row a channel, every entry of the tone list, every power and lock, and bytes no view
// shows: record bytes 13-15, hidden bits of byte 12, name bytes after the end, tone and frequency
// bytes that decode to texts which encode otherwise, record 200, the unused area, settings bytes
// without an editor and option bits the dialog does not keep.
MemoryImage FullPlanImage();

// A 160-row model (ModelType 4) with channels in rows 160 to 199, which the table does not show.
MemoryImage Plan160Image();

// The fixture file's path and content.
std::string FixturePath(const std::string& name);
std::string ReadFixture(const std::string& name);
