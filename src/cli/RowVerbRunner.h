#pragma once

#include <functional>

#include "cli/CliVerb.h"
#include "core/Result.h"
#include "image/ChannelRows.h"
#include "image/ChannelRowsSnapshot.h"

// The steps move, sort and clear share: FILE.m35 and -o OUT.m35 taken from the line, the image
// loaded and its table rows decoded, `command` run on them, the rows whose cells it changed
// encoded as a commit encodes them (every other byte stays, moved rows keep their bytes exactly),
// and OUT.m35 written atomically. A failure of `command` is reported on standard error with exit
// status 1, and nothing is written.
int RunRowVerb(const CliVerb& verb, const ParsedOptions& args,
               const std::function<Status(ChannelRows&)>& command);

// A row command's outcome as the command line needs it: done, or why not.
Status Carried(const Result<ChannelRowsSnapshot>& outcome);
