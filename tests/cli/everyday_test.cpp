// Everyday requests as people type them at a shell: right on the first
// try, refused where the table refuses, and never a number for another
// question. Natively each is a run of its own, its words as a shell splits
// them; under Wine, where starting a program costs a tenth of a second,
// the table is one batch of the same requests (the arguments' own path,
// wide characters and all, is tried by the process tests).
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

// What mensurix printed for each request and whether it succeeded.
struct Outcome {
    std::string out, err;
    bool converted;
};

std::vector<Outcome> Ask(const std::vector<Request> &table)
{
    std::vector<Outcome> outcomes;
#ifdef _WIN32
    std::string lines;
    for (const Request &r : table)
        lines += r.text + "\n";
    ProgramRun run = RunProgram(ProgramBeside("mensurix"), {"--batch", "--quiet"}, lines);
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);)
        outcomes.push_back({line.empty() ? "" : line + "\n", run.err, !line.empty()});
#else
    for (const Request &r : table) {
        ProgramRun run = RunProgram(ProgramBeside("mensurix"), Words(r.text), "");
        outcomes.push_back({run.out, run.err, run.status == 0});
    }
#endif
    return outcomes;
}

TEST(Everyday, RequestsAreRightOnTheFirstTryAndNeverWrong)
{
    std::vector<Request> table = ReadTable();
    ASSERT_GE(table.size(), 150u) << MX_EVERYDAY_TABLE;
    std::vector<Outcome> outcomes = Ask(table);
    ASSERT_EQ(outcomes.size(), table.size());
    size_t right = 0;
    std::string wrong, missed;
    for (size_t i = 0; i < table.size(); ++i) {
        const Request &r = table[i];
        const Outcome &o = outcomes[i];
        bool refused = r.expected == "refused" || r.expected == "absent";
        bool answered = o.converted && !o.out.empty();
        if (refused ? !answered : answered && o.out == r.expected + "\n")
            ++right;
        else if (answered)
            wrong += "\n  " + r.text + ": " + o.out;
        else
            missed += "\n  " + r.text + ": " + o.err;
    }
    EXPECT_EQ(wrong, "") << "answers to other questions";
    EXPECT_GE(right * 100, table.size() * 95) << right << " of " << table.size() << missed;
}

}  // namespace
