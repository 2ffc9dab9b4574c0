/*
 * Checks a reader that hands out CSV text record by record: each Next() moves on, after which
 * Line(), Fields() and Problem() describe the record, and false means the text has run out.
 * ReadAll drives that loop and collects the outcome as Record values, so a case is a text and the
 * records expected from it. A malformed record is reported through Problem() and does not by
 * itself end the loop.
 */
#include "files/csv/CsvRecordReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Record {
    // The line the record starts on, counted from 1, not the one it ends on.
    int line;
    std::vector<std::string> fields;  // empty when the record is malformed
    // The default lets a case leave the problem out when a record is well formed.
    std::string problem = {};
    bool operator==(const Record&) const = default;
};

std::vector<Record> ReadAll(std::string_view text) {
    std::vector<Record> records;
    CsvRecordReader reader(text);
    while (reader.Next()) {
        if (reader.Problem().empty()) {
            records.push_back({reader.Line(), reader.Fields(), ""});
        } else {
            // Whatever fields the reader holds for a malformed record are not collected, so no
            // case depends on them.
            records.push_back({reader.Line(), {}, reader.Problem()});
        }
    }
    return records;
}

TEST(CsvRecordReader, ReadsFieldsAsRfc4180HasThem) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<Record> records;
    };
    const std::vector<Case> cases = {
        {"plain fields, LF", "a,b,c\n1,2,3\n", {{1, {"a", "b", "c"}}, {2, {"1", "2", "3"}}}},
        {"CR LF, no line end at the end", "a,b\r\n1,2", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"empty fields", "a,,c,\n", {{1, {"a", "", "c", ""}}}},
        {"quoted comma and doubled quotes",
         "\"Club, North\",\"say \"\"hi\"\"\",\"\"\n",
         {{1, {"Club, North", "say \"hi\"", ""}}}},
        {"line breaks inside quotes count as lines",
         "\"two\nlines\",x\r\n\"and\r\nthree\nhere\",y\nz\n",
         {{1, {"two\nlines", "x"}}, {3, {"and\r\nthree\nhere", "y"}}, {6, {"z"}}}},
        {"byte-order mark before the header",
         "\xEF\xBB\xBFName,Location\n",
         {{1, {"Name", "Location"}}}},
        {"blank lines and lines of commas skipped",
         "a\n\n,,\n \t, \r\n\"\",\"\"\nb\n",
         {{1, {"a"}}, {6, {"b"}}}},
        {"blanks kept inside fields", " a , b \n", {{1, {" a ", " b "}}}},
        {"a quote inside an unquoted field is text", "ab\"c,d\n", {{1, {"ab\"c", "d"}}}},
        {"a quote not closed swallows the rest",
         "a\n\"open,b\nc,d\n",
         {{1, {"a"}}, {2, {}, "a quoted field is not closed before the end of the file"}}},
        {"text after a closing quote refuses the line only",
         "\"a\"b,c\nd\n",
         {{1, {}, "text follows the closing quote of field 1"}, {2, {"d"}}}},
        {"a lone CR inside a plain field stays", "a\rb,c\n", {{1, {"a\rb", "c"}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadAll(c.text), c.records) << c.what;
    }
}

TEST(CsvRecordReader, ReadsAVeryLongQuotedFieldWhole) {
    // 4 MiB in a single field, to show that length alone neither cuts a field short nor gets it
    // refused.
    const std::string name(4 * 1024 * 1024, 'x');
    const std::vector<Record> records = ReadAll("\"" + name + "\",1\n2\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].fields[0].size(), name.size());
    EXPECT_EQ(records[1], (Record{2, {"2"}}));
}

// Fields past the 256th are counted, not kept; the record is refused and the next one read, also
// when a quoted field of the long record spans lines.
TEST(CsvRecordReader, ARecordOfMoreThan256FieldsIsRefused) {
    const std::vector<std::string> fields256(256, "x");
    std::string line256 = "x";
    for (int i = 1; i < 256; ++i) {
        line256 += ",x";
    }
    EXPECT_EQ(ReadAll(line256 + "\n" + line256 + ",\"a\nb\"\nlast\n"),
              (std::vector<Record>{
                  {1, fields256},
                  {2, {}, "257 fields, more than the 256 a record may have"},
                  {4, {"last"}},
              }));
}

}  // namespace
