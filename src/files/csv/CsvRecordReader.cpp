/*
 * Splits CSV text into records in one forward pass, reusing the field strings from record to
 * record. Next calls ReadRecord until a record has content or is malformed, and ReadRecord takes
 * field after field, each well-formed one leaving the position at the separator that ended it.
 * Next returns true for a malformed record too, so a caller has to look at Problem() before
 * Fields().
 */
#include "files/csv/CsvRecordReader.h"

#include <algorithm>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

CsvRecordReader::CsvRecordReader(std::string_view text) : text_(text) {
    if (text_.starts_with(kByteOrderMark)) {
        position_ = kByteOrderMark.size();
    }
}

bool CsvRecordReader::Next() {
    while (position_ < text_.size()) {
        // ReadRecord returns false for blank and malformed records alike; problem_ tells them
        // apart, so only the blank ones are passed over.
        if (ReadRecord() || !problem_.empty()) {
            return true;
        }
    }
    return false;
}

// Reads one record; false when it is blank or malformed.
bool CsvRecordReader::ReadRecord() {
    // Kept before any field is read, because a quoted field with line breaks moves line_ on.
    recordLine_ = line_;
    problem_.clear();
    fieldCount_ = 0;
    for (;;) {
        if (fieldCount_ == fields_.size() && fieldCount_ < kMaxFields) {
            fields_.emplace_back();
        }
        // Fields past the limit share one string, so memory does not grow with their number, yet
        // they are still parsed, so a comma or line break inside quotes does not end them.
        std::string& field = fieldCount_ < kMaxFields ? fields_[fieldCount_] : beyondMax_;
        ++fieldCount_;
        field.clear();
        if (position_ < text_.size() && text_[position_] == '"') {
            if (!ReadQuotedField(field)) {
                fields_.resize(std::min(fieldCount_, kMaxFields));
                return false;
            }
        } else {
            ReadPlainField(field);
        }
        if (position_ >= text_.size()) {
            break;
        }
        // A comma leads to another field even at the end of the text, so "a," gives two fields; a
        // line feed ends the record, so "a" with a line feed gives one.
        const char separator = text_[position_++];
        if (separator == '\n') {
            ++line_;
            break;
        }
    }
    if (fieldCount_ > kMaxFields) {
        fields_.clear();
        problem_ = std::to_string(fieldCount_) + " fields, more than the " +
                   std::to_string(kMaxFields) + " a record may have";
        return false;
    }
    // Drops strings left over from a longer record before this one.
    fields_.resize(fieldCount_);
    return !RecordIsBlank();
}

// At the opening quote. Leaves the position at the separator after the closing quote; false with
// the problem set when the field is malformed (the rest of its line is then skipped).
bool CsvRecordReader::ReadQuotedField(std::string& field) {
    ++position_;
    for (;;) {
        const std::size_t quote = text_.find('"', position_);
        if (quote == std::string_view::npos) {
            problem_ = "a quoted field is not closed before the end of the file";
            position_ = text_.size();
            return false;
        }
        const std::string_view chunk = text_.substr(position_, quote - position_);
        line_ += static_cast<int>(std::count(chunk.begin(), chunk.end(), '\n'));
        field.append(chunk);
        position_ = quote + 1;
        // A quote right after a quote stands for one quote in the field and does not close it:
        // "a""b" reads as a"b.
        if (position_ < text_.size() && text_[position_] == '"') {
            field += '"';
            ++position_;
            continue;
        }
        // A CR is passed over only as part of a line end; anywhere else after the closing quote it
        // counts as text and is refused.
        if (position_ < text_.size() && text_[position_] == '\r' &&
            (position_ + 1 == text_.size() || text_[position_ + 1] == '\n')) {
            ++position_;
        }
        if (position_ >= text_.size() || text_[position_] == ',' || text_[position_] == '\n') {
            return true;
        }
        problem_ = "text follows the closing quote of field " + std::to_string(fieldCount_);
        SkipRestOfLine();
        return false;
    }
}

// Up to the next comma or line end; the CR of a CR LF (or of a last line) is not part of the field.
void CsvRecordReader::ReadPlainField(std::string& field) {
    // With no comma or line feed left, the search gives npos, which the minimum turns into the end
    // of the text.
    const std::size_t end = std::min(text_.find_first_of(",\n", position_), text_.size());
    std::string_view chunk = text_.substr(position_, end - position_);
    if ((end == text_.size() || text_[end] == '\n') && chunk.ends_with('\r')) {
        chunk.remove_suffix(1);
    }
    field.assign(chunk);
    position_ = end;
}

void CsvRecordReader::SkipRestOfLine() {
    const std::size_t end = text_.find('\n', position_);
    if (end == std::string_view::npos) {
        position_ = text_.size();
        return;
    }
    position_ = end + 1;
    ++line_;
}

bool CsvRecordReader::RecordIsBlank() const {
    return std::all_of(fields_.begin(), fields_.end(), [](const std::string& field) {
        return std::all_of(field.begin(), field.end(), IsBlank);
    });
}
