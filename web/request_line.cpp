// The request line "NUMBER CONVERSION...", answered by the naming library as
// the command line answers it.
#include "naming/naming.h"
#include "web/interface.h"

namespace {

Answer answer;

}  // namespace

int mx_answer(int digits)
{
    AnswerRequest(mx_text(), digits, &answer);
    return answer.kind;
}

const char *mx_answer_result(void) { return answer.result; }

const char *mx_answer_note(void) { return answer.note; }

const char *mx_answer_message(void) { return answer.message; }
