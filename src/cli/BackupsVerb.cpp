/*
 * Walks the backups in the order the store lists them, loads each one and builds a tab-separated
 * line from its name and its image description. The text is gathered whole and printed once at the
 * end, so the exit status tells of the printing, not of backups that failed to load.
 */
#include "cli/BackupsVerb.h"

#include "cli/CliSupport.h"
#include "files/BackupStore.h"
#include "files/ImageInfo.h"
#include "image/ModelSettings.h"

namespace {

// The entry `info` prints under `label`.
std::string InfoEntry(const std::vector<InfoLine>& lines, const char* label) {
    // The first line with this label wins. When none matches, the empty result leaves its column
    // blank, so the columns after it keep their places.
    for (const InfoLine& line : lines) {
        if (line.label == label) {
            return line.entry;
        }
    }
    return {};
}

int RunBackups(const ParsedOptions& args) {
    if (const Status none = args.ExpectPositionals(0); !none) {
        return UsageError(kBackupsVerb, none.error());
    }
    const BackupStore store(BackupStore::DefaultFolder());
    std::string text;
    for (const BackupName& name : store.List()) {
        text += name.fileName + "\t" +
                (name.direction == BackupDirection::Read ? "read" : "written") + "\t";
        // One backup that does not load must not hide the others: the reason takes the place of
        // model, band and count, so its line has three fields instead of five, and the loop goes
        // on.
        const Result<M35Contents> loaded = LoadM35File(store.Folder() + "/" + name.fileName);
        if (!loaded) {
            text += "(cannot be read: " + loaded.error() + ")\n";
            continue;
        }
        const M35Contents& backup = loaded.value();
        const std::vector<InfoLine> info = DescribeImage(backup.image, backup.channelCount);
        text += InfoEntry(info, kModelTypeLabel) + "\t" + InfoEntry(info, kBandLabel) + "\t" +
                std::to_string(backup.channelCount) + "\n";
    }
    return PrintToStdout(text);
}

}  // namespace

const CliVerb kBackupsVerb = {
    "backups",
    "",
    "list the automatic backups, newest first",
    "Every successful read and write stores the image read or written in the backup folder:\n"
    "RK350_BACKUP_DIR when set, else $XDG_DATA_HOME/rk350/backups, else\n"
    "~/.local/share/rk350/backups; the newest 200 are kept. Prints one line per backup, newest\n"
    "first, tab-separated: file name, direction (read or written), model, band, channel count.\n"
    "A backup opens as any .m35 file does.\n",
    {},
    RunBackups};
