// Everyday requests as people type them at a shell, each run as a request
// of its own: right on the first try, refused where the table refuses, and
// never a number for another question.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/run_program.h"

namespace {

struct Request {
    std::string text, expected;  // expected: the result, "refused" or "absent"
};

std::vector<Request> ReadTable()
{
    std::ifstream in(MX_EVERYDAY_TABLE, std::ios::binary);
    std::vector<Request> table;
    for (std::string line; std::getline(in, line);) {
        size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos)
            continue;
        table.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return table;
}

// The words of a request as a shell splits them.
std::vector<std::string> Words(const std::string &text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

TEST(Everyday, RequestsAreRightOnTheFirstTryAndNeverWrong)
{
    std::vector<Request> table = ReadTable();
    ASSERT_GE(table.size(), 150u) << MX_EVERYDAY_TABLE;
    size_t right = 0;
    std::string wrong, missed;
    for (const Request &r : table) {
        ProgramRun run = RunProgram(ProgramBeside("mensurix"), Words(r.text), "");
        bool refused = r.expected == "refused" || r.expected == "absent";
        bool answered = run.status == 0 && !run.out.empty();
        if (refused ? !answered && run.status == 1 : run.out == r.expected + "\n" && run.status == 0)
            ++right;
        else if (answered)
            wrong += "\n  " + r.text + ": " + run.out;
        else
            missed += "\n  " + r.text + ": " + run.err;
    }
    EXPECT_EQ(wrong, "") << "answers to other questions";
    EXPECT_GE(right * 100, table.size() * 95) << right << " of " << table.size() << missed;
}

}  // namespace
