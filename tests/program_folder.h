// Where the running test program lies: the build puts every program of the
// project into that one folder.
#ifndef MX_PROGRAM_FOLDER_H
#define MX_PROGRAM_FOLDER_H

#include <string>

// The folder of this program, its separator included, on Linux and on
// Windows alike.
std::string ProgramFolder();

#endif
