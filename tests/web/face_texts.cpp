// The native build's texts of the page's Convert, for the Node tests to
// compare with the WebAssembly module's: each request line "ROW<tab>DIGITS
// <tab>NUMBER" gives "FLAGS<tab>WARNING<tab>INPUT<tab>OUTPUT".
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "web/interface.h"

int main()
{
    static char line[MX_TEXT_BYTES + 64];
    while (fgets(line, sizeof line, stdin)) {
        line[strcspn(line, "\n")] = '\0';
        char *digits = strchr(line, '\t');
        char *number = digits ? strchr(digits + 1, '\t') : nullptr;
        if (!number)
            return 2;
        strcpy(mx_text(), number + 1);
        int flags = mx_convert(atoi(line), atoi(digits + 1));
        printf("%d\t%s\t%s\t%s\n", flags, flags & MX_WARNED ? mx_warning() : "",
               flags & MX_INPUT_SET ? mx_input() : "", flags & MX_OUTPUT_SET ? mx_output() : "");
    }
    return 0;
}
