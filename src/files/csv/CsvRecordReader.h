#pragma once

#include <string>
#include <string_view>
#include <vector>

// Reads the records of a CSV text as RFC 4180 has them: fields separated by commas; a field in
// double quotes may hold commas, line breaks and doubled quotes; records end in LF or CR LF. A
// UTF-8 byte-order mark before the first record is skipped, and so are blank records (nothing but
// commas and blanks). A record of more than kMaxFields fields is malformed; the fields past that
// are counted, not kept. Time is linear in the text and memory in the largest field; the text must
// outlive the reader.
class CsvRecordReader {
public:
    static constexpr std::size_t kMaxFields = 256;

    explicit CsvRecordReader(std::string_view text);

    // Moves to the next record; false at the end of the text.
    bool Next();

    // The current record's fields; not to be used when Problem() is set.
    const std::vector<std::string>& Fields() const { return fields_; }
    // The line on which the current record starts, counting from 1.
    int Line() const { return recordLine_; }
    // Why the current record is malformed (a quote not closed, text after a closing quote), or
    // empty.
    const std::string& Problem() const { return problem_; }

private:
    bool ReadRecord();
    bool ReadQuotedField(std::string& field);
    void ReadPlainField(std::string& field);
    void SkipRestOfLine();
    bool RecordIsBlank() const;

    std::string_view text_;
    std::size_t position_ = 0;
    int line_ = 1;
    int recordLine_ = 0;
    std::vector<std::string> fields_;
    std::size_t fieldCount_ = 0;
    std::string beyondMax_;  // each field past kMaxFields, read only to find the record's end
    std::string problem_;
};
