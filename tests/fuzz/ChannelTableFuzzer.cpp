// The `apply` table text on any input, over the new image of 160 and of 200 rows: a refused table
// leaves the image untouched and says why in one line naming the table; an accepted one leaves a
// table that shows the same once its own text is applied again.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "files/ChannelTableText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view table(reinterpret_cast<const char*>(data), size);
    for (const int channelCount : {160, 200}) {
        const MemoryImage before = MemoryImage::NewImage();
        MemoryImage image = before;
        const Status applied = ApplyChannelTable(image, channelCount, table, "t.tsv");
        if (!applied) {
            const std::string& refusal = applied.error();
            FuzzCheck(image == before, "a refused table leaves the image untouched");
            FuzzCheck(refusal.rfind("t.tsv: ", 0) == 0, "a refusal names the table");
            FuzzCheck(refusal.find('\n') == std::string::npos, "a refusal is one line");
            continue;
        }
        const std::string shown = FormatChannelTable(image, channelCount);
        MemoryImage again = image;
        FuzzCheck(ApplyChannelTable(again, channelCount, shown, "shown.tsv").ok(),
                  "what the table shows applies");
        FuzzCheck(FormatChannelTable(again, channelCount) == shown,
                  "applying what the table shows changes nothing it shows");
    }
    return 0;
}
