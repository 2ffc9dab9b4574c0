/*
 * Collects the addresses of the verb objects, which are defined in their own files, into one array
 * and publishes it as a span. Storing addresses instead of copies means the table does not depend
 * on which file's objects are initialised first.
 */
#include "cli/CliVerbTable.h"

#include "cli/ApplyVerb.h"
#include "cli/BackupsVerb.h"
#include "cli/ChannelsVerb.h"
#include "cli/CheckVerb.h"
#include "cli/ClearVerb.h"
#include "cli/ConvertVerb.h"
#include "cli/DiffVerb.h"
#include "cli/DumpVerb.h"
#include "cli/ExportVerb.h"
#include "cli/FindVerb.h"
#include "cli/IdentifyVerb.h"
#include "cli/ImportVerb.h"
#include "cli/InfoVerb.h"
#include "cli/MoveVerb.h"
#include "cli/NewVerb.h"
#include "cli/PortsVerb.h"
#include "cli/ReadVerb.h"
#include "cli/SortVerb.h"
#include "cli/WriteVerb.h"

namespace {

// One line per verb; a verb lives in its own file.
const CliVerb* const kVerbs[] = {
    &kNewVerb,      &kChannelsVerb, &kDumpVerb,    &kInfoVerb,    &kCheckVerb,
    &kApplyVerb,    &kMoveVerb,     &kSortVerb,    &kClearVerb,   &kExportVerb,
    &kImportVerb,   &kDiffVerb,     &kConvertVerb, &kReadVerb,    &kWriteVerb,
    &kIdentifyVerb, &kPortsVerb,    &kFindVerb,    &kBackupsVerb,
};

}  // namespace

// The span only views kVerbs, whose static storage lasts for the whole run.
const std::span<const CliVerb* const> kCliVerbs = kVerbs;
