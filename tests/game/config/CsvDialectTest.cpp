// The table text format: line breaks, the free second line, no quoting, first header wins and
// short lines, each as a table of cases.
#include "ConfigTestSupport.h"

#include "game/config/CSVLoader.h"
#include "game/config/CsvLoadError.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Runs table texts through CSVLoader and compares headers, record texts and file line numbers with
// hand-written expectations. The parameterised cases hold texts that load and texts that must
// throw CsvLoadError. A second, slower splitter, LiteralLines, is compared with
// CSVLoader::SplitLines on random input, so the line rules are checked beyond the listed cases.
// The remaining tests cover CSVRecord's duplicate and unknown names and loading by resource path.
struct DialectCase {
    const char* name;
    std::string text;
    std::vector<std::string> headers;
    std::vector<std::string> records;  // CSVRecord::ToString of each record
    std::vector<int> lines;            // file line of each record
};

std::vector<DialectCase> DialectCases() {
    return {
        {"LineFeedEnds", "id,name\ndesc\n1,a\n2,b\n", {"id", "name"}, {"id=1, name=a", "id=2, name=b"}, {3, 4}},
        {"CarriageReturnLineFeedEnds", "id,name\r\ndesc\r\n1,a\r\n2,b\r\n", {"id", "name"}, {"id=1, name=a", "id=2, name=b"}, {3, 4}},
        {"LoneCarriageReturnEnds", "id\rdesc\r1\r2", {"id"}, {"id=1", "id=2"}, {3, 4}},
        {"BlankLinesAtBothEndsDropped", "\n\nid,name\ndesc\n1,a\n\n\n", {"id", "name"}, {"id=1, name=a"}, {5}},
        {"OneBlankLineFeedLineVanishes", "id\ndesc\n1\n\n2", {"id"}, {"id=1", "id=2"}, {3, 5}},
        {"BlankCrLfLineIsAnEmptyRecord", "id\r\ndesc\r\n1\r\n\r\n2", {"id"}, {"id=1", "id=", "id=2"}, {3, 4, 5}},
        {"FourCarriageReturnsBecomeTwo", "id\ndesc\n1\r\r\r\r2", {"id"}, {"id=1", "id=", "id=2"}, {3, 5, 7}},
        {"SecondLineNeverRead", "id,name\n\"quoted, with\",commas,,,and,more\n1,a", {"id", "name"}, {"id=1, name=a"}, {3}},
        {"HeaderAndSecondLineOnly", "id,name\ndesc\n", {"id", "name"}, {}, {}},
        {"QuotesAreText", "id,name\nd\n\"x,y\"", {"id", "name"}, {"id=\"x, name=y\""}, {3}},
        {"CellsAndHeadersNotTrimmed", "id, name\nd\n 1 , a ", {"id", " name"}, {"id= 1 ,  name= a "}, {3}},
        {"CellsPastHeadersIgnored", "a,b\nd\n1,2,3,4", {"a", "b"}, {"a=1, b=2"}, {3}},
        {"FirstOfRepeatedHeaderWins", "x,y,x\nd\n1,2,3", {"x", "y", "x"}, {"x=1, y=2"}, {3}},
        {"EmptyCellsKept", "a,b,c\nd\n,,", {"a", "b", "c"}, {"a=, b=, c="}, {3}},
    };
}

class CsvDialectCases : public ::testing::TestWithParam<DialectCase> {};

// An empty expected list is a real check: HeaderAndSecondLineOnly must load with its headers and
// no records instead of throwing.
TEST_P(CsvDialectCases, ParsesAsTheDialectSays) {
    const DialectCase& c = GetParam();
    const CSVTable table = CSVLoader::LoadCSV(CSVTextResource{"inline", c.text});
    EXPECT_EQ(table.Headers(), c.headers);
    std::vector<std::string> records;
    std::vector<int> lines;
    for (std::size_t i = 0; i < table.Records().size(); ++i) {
        records.push_back(table.Records()[i].ToString());
        // RecordLine takes the same index as Records(), so both lists are built in one pass and a
        // line number that drifts from its record shows up as a mismatch.
        lines.push_back(table.RecordLine(static_cast<int>(i)));
    }
    EXPECT_EQ(records, c.records);
    EXPECT_EQ(lines, c.lines);
}

// The case name becomes the suffix of the test name. GoogleTest requires these to be unique and
// made of letters, digits and underscores, so a new case needs such a name.
INSTANTIATE_TEST_SUITE_P(Dialect, CsvDialectCases, ::testing::ValuesIn(DialectCases()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(CsvDialect, CrLfAndLfFilesGiveTheSameTable) {
    const std::string lf = "id,name,level\nthe id,the name,the level\n1,Toast,3\n2,Soup,4\n";
    std::string crlf;
    // Both branches of the conditional must be std::string, hence the one-character string for
    // ordinary characters. The line feeds are the sole difference between the two texts.
    for (char ch : lf) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    const CSVTable a = CSVLoader::LoadCSV(CSVTextResource{"lf", lf});
    const CSVTable b = CSVLoader::LoadCSV(CSVTextResource{"crlf", crlf});
    // A fatal assertion, because the loop below indexes b with a's record count.
    ASSERT_EQ(a.Records().size(), b.Records().size());
    EXPECT_EQ(a.Headers(), b.Headers());
    for (std::size_t i = 0; i < a.Records().size(); ++i) EXPECT_EQ(a.Records()[i].ToString(), b.Records()[i].ToString());
}

// The rules written out literally, one string operation per step, to hold the one-pass
// splitter to.
std::vector<std::string> LiteralLines(std::string text) {
    // This has to come before the pairing below: it turns CR LF into two equal characters, which
    // then collapse into one break. Left as it was, a CR LF pair would not be recognised there.
    for (char& ch : text) {
        if (ch == '\n') ch = '\r';
    }
    const std::size_t first = text.find_first_not_of('\r');
    // Cuts the breaks off both ends. For "\ra\r\r" first is 1 and the last other character is also
    // at 1, so the length is 1 - 1 + 1 = 1 and "a" remains. A text that is empty or holds nothing
    // but breaks becomes the empty string.
    text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of('\r') - first + 1);
    std::string collapsed;
    for (std::size_t i = 0; i < text.size(); ++i) {
        collapsed += text[i];
        // Skips the second break of a pair, working from left to right without overlap. A run of
        // two gives one break, three give two and four give two, so an odd run keeps its unpaired
        // break.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\r') ++i;
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The piece after the last break is pushed before returning, so the result has at least one
    // element: an empty text gives one empty line, and SplitLines must do the same.
    for (;;) {
        const std::size_t cr = collapsed.find('\r', start);
        lines.push_back(collapsed.substr(start, cr == std::string::npos ? std::string::npos : cr - start));
        if (cr == std::string::npos) return lines;
        start = cr + 1;
    }
}

TEST(CsvDialect, SplitterMatchesTheLiteralRulesOnRandomTexts) {
    // The seed is fixed and the numbers are reduced with % instead of a library distribution, so a
    // failing text comes up again on the next run and on other platforms.
    std::mt19937 random(20240611);
    // A plain character array without a terminating zero, so sizeof is 5 and the index below runs
    // from 0 to 4. Writing it as a string literal would add a zero character to the texts. Two of
    // the five are breaks, which makes runs and mixed endings frequent.
    const char alphabet[] = {'a', 'b', ',', '\r', '\n'};
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        // Lengths run from 0 to 13, so the empty text is covered as well.
        const int length = static_cast<int>(random() % 14);
        for (int i = 0; i < length; ++i) text += alphabet[random() % sizeof(alphabet)];
        const std::vector<CSVLine> lines = CSVLoader::SplitLines(text);
        std::vector<std::string> got;
        int previousLine = 1;
        for (const CSVLine& line : lines) {
            got.emplace_back(line.text);
            // The literal splitter knows nothing of file lines, so here they are held to a weaker
            // rule: starting from 1 they may not decrease.
            EXPECT_GE(line.fileLine, previousLine) << "lines go backwards for " << ::testing::PrintToString(text);
            previousLine = line.fileLine;
        }
        ASSERT_EQ(got, LiteralLines(text)) << "text " << ::testing::PrintToString(text);
    }
}

// One text that must be refused, with the place the error has to report. An empty column means
// that the fault belongs to the table as a whole and not to a cell.
struct BrokenCase {
    const char* name;
    std::string text;
    int line;
    std::string column;
    std::string offending;
};

class CsvBrokenTables : public ::testing::TestWithParam<BrokenCase> {};

// FAIL records the failure and returns, so reaching it is not mistaken for the expected exception.
// An exception of another type passes the catch and fails the test too.
TEST_P(CsvBrokenTables, FailWithTableLineColumnAndText) {
    const BrokenCase& c = GetParam();
    try {
        CSVLoader::LoadCSV(CSVTextResource{"CSVChart/Sample", c.text});
        FAIL() << "the table loaded";
    } catch (const CsvLoadError& error) {
        EXPECT_EQ(error.table(), "CSVChart/Sample");
        EXPECT_EQ(error.line(), c.line);
        EXPECT_EQ(error.column(), c.column);
        EXPECT_EQ(error.text(), c.offending);
        const std::string message = error.what();
        EXPECT_NE(message.find("CSVChart/Sample"), std::string::npos) << message;
        if (c.line > 0) {
            EXPECT_NE(message.find("line " + std::to_string(c.line)), std::string::npos) << message;
        }
        // The three cases without a usable second line have no column to name, so the message is
        // not searched for one.
        if (!c.column.empty()) {
            EXPECT_NE(message.find("\"" + c.column + "\""), std::string::npos) << message;
        }
        // With an empty offending text this looks for two quotes in a row, so the message must
        // show the empty text and not drop it.
        EXPECT_NE(message.find("\"" + c.offending + "\""), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dialect, CsvBrokenTables,
    ::testing::Values(BrokenCase{"ShortLine", "id,name,level\nd\n1,a,3\n2,b\n", 4, "level", "2,b"},
                      BrokenCase{"ShortLineAfterBlankLines", "\n\nid,name\nd\n1,a\n1\n", 6, "name", "1"},
                      BrokenCase{"BlankCrLfLineInTwoColumns", "id,name\r\nd\r\n1,a\r\n\r\n2,b", 4, "name", ""},
                      BrokenCase{"SingleLine", "id,name", 1, "", "id,name"},
                      BrokenCase{"EmptyText", "", 1, "", ""},
                      BrokenCase{"OnlyLineBreaks", "\r\n\r\n", 3, "", ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CsvRecordTest, AddFieldKeepsTheFirstValueAndGetFieldMissesUnknownNames) {
    CSVRecord record;
    record.AddField("a", "1");
    record.AddField("a", "2");
    ASSERT_NE(record.GetField("a"), nullptr);
    EXPECT_EQ(*record.GetField("a"), "1");
    EXPECT_EQ(record.GetField("b"), nullptr);
    EXPECT_EQ(record.FieldCount(), 1u);
}

// The one cell goes to "id", which leaves both "name" and "level" without a cell; the error must
// name the earlier of the two.
TEST(CsvRecordTest, CreateRecordNamesTheFirstColumnWithoutACell) {
    const std::vector<std::string> headers = {"id", "name", "level"};
    try {
        CSVLoader::CreateRecord(headers, {"1"});
        FAIL() << "a short line made a record";
    } catch (const CsvLoadError& error) {
        EXPECT_EQ(error.column(), "name");
    }
}

class CsvResourceTest : public TempResourcesTest {};

TEST_F(CsvResourceTest, MissingResourceNamesThePath) {
    try {
        CSVLoader::LoadCSV("CSVChart/Nothing");
        FAIL() << "a missing table loaded";
    } catch (const CsvLoadError& error) {
        EXPECT_EQ(error.table(), "CSVChart/Nothing");
        EXPECT_NE(std::string(error.what()).find("does not exist"), std::string::npos) << error.what();
    }
}

// The name given to WriteTable is loaded back under "CSVChart/". The text has a header, the
// ignored second line and one row, hence a single record.
TEST_F(CsvResourceTest, LoadsByPathWithoutExtension) {
    WriteTable("Small", "id\nd\n7\n");
    const CSVTable table = CSVLoader::LoadCSV("CSVChart/Small");
    ASSERT_EQ(table.Records().size(), 1u);
    EXPECT_EQ(*table.GetRecord(0).GetField("id"), "7");
}

}  // namespace
