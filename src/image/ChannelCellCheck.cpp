/*
 * Decides whether a single typed cell can be stored and in which spelling. The column selects the
 * check, and each path ends in one of two helpers that fill either the text or the refusal.
 * Frequencies and tones come back in normalized form, while the other columns return the text as
 * typed. Nothing is written to a row here, and rules that span several cells are not applied.
 */
#include "image/ChannelCellCheck.h"

#include <initializer_list>

#include "image/FieldCodecs.h"
#include "image/FrequencyValidation.h"
#include "image/QuotedText.h"
#include "image/ToneNameTable.h"

namespace {

constexpr std::size_t kMaxNameLength = 6;  // what the name editor lets a user type

// The comparison is exact, so "high" does not match "High". The empty text passes only because
// callers list it.
bool OneOf(std::string_view text, std::initializer_list<std::string_view> allowed) {
    for (const std::string_view entry : allowed) {
        if (text == entry) {
            return true;
        }
    }
    return false;
}

CheckedCell Accepted(std::string_view text) {
    return {std::string(text), ""};
}

// The reason must not be empty, since an empty refusal is what marks a cell as accepted.
CheckedCell Refused(std::string reason) {
    return {"", std::move(reason)};
}

}  // namespace

CheckedCell CheckChannelCell(ChannelColumn column, std::string_view text,
                             const ToneNameTable& tones) {
    switch (column) {
        case ColumnRx:
        case ColumnTx: {
            const FrequencyValidation checked = ValidateFrequencyText(text);
            if (checked.message != nullptr) {
                return Refused(checked.message);
            }
            return Accepted(checked.text);
        }
        case ColumnDecodeTone:
        case ColumnEncodeTone: {
            if (text.empty()) {
                return Accepted("");
            }
            const int index = tones.FindIgnoringCase(text);
            if (index < 0) {
                return Refused(QuoteForMessage(text) +
                               " is not a tone of the list (e.g. OFF, 67.0, D023N)");
            }
            // Stores the list's spelling, not the typed one: d023n becomes D023N if the list
            // writes it so.
            return Accepted(tones[index]);
        }
        case ColumnPower:
            if (!OneOf(text, {"High", "Middle", "Low", ""})) {
                return Refused(QuoteForMessage(text) +
                               " is not a power (High, Middle, Low or empty)");
            }
            return Accepted(text);
        case ColumnLock:
            if (!OneOf(text, {"Lock", "UnLock", ""})) {
                return Refused(QuoteForMessage(text) +
                               " is not a lock state (Lock, UnLock or empty)");
            }
            return Accepted(text);
        case ColumnName:
            // The length is tested first, so a text that is both too long and badly spelled gets
            // the length message.
            if (text.size() > kMaxNameLength) {
                return Refused(QuoteForMessage(text) + " is longer than 6 characters");
            }
            for (const char c : text) {
                // 0xFF is the code that marks a character as having no place in a name.
                if (NameCharToCode(c) == 0xFF) {
                    return Refused(QuoteForMessage(text) + " holds '" +
                                   EscapeForMessage(std::string_view(&c, 1)) +
                                   "'; a name takes 0-9, A-Z, - and _");
                }
            }
            return Accepted(text);
        default:
            return Accepted(text);
    }
}
