// The channel CSV reader on any text, for tables of 160 and 200 rows: a text that is no channel
// CSV gives no channels; every channel taken names a row of the table once (when Locations
// place them) and holds only cells the table accepts; and what an import stores exports as a CSV
// that imports and exports again to the same text.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "files/csv/ChannelCsvPlacement.h"
#include "files/csv/ChannelCsvReader.h"
#include "files/csv/ChannelCsvWriter.h"
#include "image/Frequency.h"

namespace {

// The new image with the CSV's channels stored at their Locations.
MemoryImage Imported(std::string_view text, int rowCount) {
    const ChannelCsvReading reading = ReadChannelCsv(text, rowCount, CsvLocations::Read);
    MemoryImage image = MemoryImage::NewImage();
    StorePlacedChannels(image, PlaceChannels(image, rowCount, reading.channels, false));
    return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const int rowCount : {160, 200}) {
        for (const CsvLocations locations : {CsvLocations::Read, CsvLocations::Ignore}) {
            const ChannelCsvReading reading = ReadChannelCsv(text, rowCount, locations);
            FuzzCheck(!reading.fileRefusal || reading.channels.empty(),
                      "a text that is no channel CSV gives no channels");
            std::set<int> rows;
            for (const CsvChannel& channel : reading.channels) {
                if (locations == CsvLocations::Read) {
                    FuzzCheck(channel.location >= 0 && channel.location < rowCount,
                              "a channel's Location is a row of the table");
                    FuzzCheck(rows.insert(channel.location).second, "each row is named once");
                }
                for (const ChannelColumn column : {ColumnRx, ColumnTx}) {
                    const std::string cell = channel.cells.CellText(column);
                    const Result<std::optional<Frequency>> checked = Frequency::Parse(cell);
                    FuzzCheck(cell.empty() || (checked && checked.value()->Text() == cell),
                              "a frequency taken is one the table accepts as it stands");
                }
            }
        }
        const std::string exported = WriteChannelCsv(Imported(text, rowCount), rowCount).text;
        FuzzCheck(WriteChannelCsv(Imported(exported, rowCount), rowCount).text == exported,
                  "an exported CSV imports and exports to the same text");
    }
    return 0;
}
