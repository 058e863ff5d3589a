#pragma once

#include <array>
#include <string>

// The arguments the application object is built from: the program's name
// alone. Qt takes options such as -reverse, -style or -platform from what it
// is given, and the program takes no arguments, so none of them may act.
// Lives as long as the application object, which keeps referring to it.
class TProgramArgs {
public:
    TProgramArgs(int argc, char** argv);
    TProgramArgs(const TProgramArgs&) = delete;
    TProgramArgs& operator=(const TProgramArgs&) = delete;

    int& Count() { return FCount; }
    char** Values() { return FValues.data(); }

private:
    std::string FName;
    int FCount = 1;
    std::array<char*, 2> FValues{};
};
