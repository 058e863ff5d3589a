#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <array>
#include <string>

// The arguments the application object is built from: the program's name
// alone. Qt takes options such as -reverse, -style or -platform from what it
// is given, and none of them may act, so it never sees them; the program's
// own arguments are read by ParseProgramArgs. Lives as long as the
// application object, which keeps referring to it.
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

// `quorvane [OPTIONS] [LEFT [RIGHT]]`.
enum class TArgsAction {
    Run,     // open the window on Names (none, one or two)
    Help,    // print HelpText to standard output, exit 0
    Version, // print VersionText to standard output, exit 0
    Usage,   // print Problem and UsageText to standard error, exit 2
};

struct TParsedArgs {
    TArgsAction Action = TArgsAction::Run;
    // The names as the bytes given, in order; at most two.
    QByteArrayList Names;
    // What was wrong, for Usage.
    QString Problem;
};

// Reads argv[1..argc-1]. "--" ends the options; "-" alone is a name. Qt's
// own options (with their values) are passed over without effect, so a
// launcher that adds them still works. Any other argument that starts with
// "-" is an unknown option.
TParsedArgs ParseProgramArgs(int argc, const char* const* argv);

QString HelpText();
QString UsageText();
QString VersionText();

// What the names given ask of the window.
struct TStartRequest {
    enum class TKind {
        Nothing, // no names: start as without arguments
        Files,   // Left (and Right when not empty) into the text sides
        Folders, // Left (and Right when not empty) into the file panels
    };
    TKind Kind = TKind::Nothing;
    // Absolute; a folder ends in "/".
    QByteArray Left;
    QByteArray Right;
};

// Relative names are taken from `workingDir` (absolute). Two folders list
// both panels; a file and a folder stand for that file and the file of the
// same name in the folder, as diff takes them; one folder lists the left
// panel; anything else is a file, also a name that does not exist, so that
// loading it reports why it cannot be read.
TStartRequest ResolveStartNames(const QByteArrayList& names, const QByteArray& workingDir);

// The process's working folder as the system names it.
QByteArray WorkingFolder();
