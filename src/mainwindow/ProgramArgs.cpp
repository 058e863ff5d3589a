#include "ProgramArgs.h"

TProgramArgs::TProgramArgs(int argc, char** argv)
    : FName(argc > 0 && argv && argv[0] ? argv[0] : "quorvane") {
    FValues = {FName.data(), nullptr};
}
