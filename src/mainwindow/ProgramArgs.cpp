/*
 * Turns the command line into a request for what to show at start. ParseProgramArgs works on the
 * text alone: it separates options from at most two names and hands back a problem as data rather
 * than printing it. ResolveStartNames takes such names, makes them absolute against a working
 * folder and asks the file system which are folders, which decides between comparing files and
 * listing folders. An empty result from WorkingFolder is accepted there and leaves relative names
 * as they are.
 */
#include "ProgramArgs.h"

#include "Paths.h"
#include "Product.h"

#include <cerrno>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Without a usable argv[0] a fixed name stands in, so there is always a first argument.
TProgramArgs::TProgramArgs(int argc, char** argv)
    : FName(argc > 0 && argv && argv[0] ? argv[0] : "quorvane") {
    // The first pointer leads into FName's own buffer, so it holds only as long as FName is not
    // changed or moved; the null ends the list as in argv.
    FValues = {FName.data(), nullptr};
}

namespace {

struct TQtOption {
    std::string_view Name; // without its leading dashes
    bool TakesValue;       // the next argument, unless given as "name=value"
};

// Qt reads these from the command line of every application, with one dash
// or two.
constexpr TQtOption kQtOptions[] = {
    {"style", true},
    {"stylesheet", true},
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"name", true},
    {"title", true},
    {"visual", true},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
    {"qmljsdebugger", false},
    {"dialogs", false},
    {"fontengine", false},
    {"testability", false},
};

// The Qt option `arg` names, if it is one.
const TQtOption* QtOption(std::string_view arg) {
    // The caller passes only arguments of two or more characters that start with a dash, so the
    // prefix can be cut unchecked. "--style=x" becomes "style=x" and is looked up as "style".
    arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
    const std::string_view name = arg.substr(0, arg.find('='));
    for (const TQtOption& option : kQtOptions)
        if (option.Name == name)
            return &option;
    return nullptr;
}

// stat follows symbolic links, so a link to a folder counts as one. A name that is missing or
// can't be examined counts as no folder.
bool IsFolder(const QByteArray& path) {
    struct stat status {};
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The name from `workingDir` when relative, with "." and empty parts left
// out. ".." stays: past a symbolic link it is not the folder above.
QByteArray Absolute(const QByteArray& name, const QByteArray& workingDir) {
    if (workingDir.isEmpty() && !name.startsWith('/'))
        return name; // no working folder to be named: the system resolves it
    const QByteArray joined = name.startsWith('/') ? name : workingDir + '/' + name;
    QByteArray path;
    // From "/home/a", the name "./b//c" becomes "/home/a/b/c".
    for (const QByteArray& part : joined.split('/'))
        if (!part.isEmpty() && part != ".")
            path += '/' + part;
    // A closing slash or "/." demands a folder, so the slash is kept: "b/" must not turn into a
    // plain "b" that could name a file. The root alone leaves no parts and gets its slash here
    // too.
    if (path.isEmpty() || joined.endsWith('/') || joined.endsWith("/."))
        path += '/';
    return path;
}

} // namespace

TParsedArgs ParseProgramArgs(int argc, const char* const* argv) {
    TParsedArgs parsed;
    // Names gathered before the problem are dropped, so a usage result never carries half a
    // command line.
    const auto usage = [&parsed](const QString& problem) {
        parsed.Action = TArgsAction::Usage;
        parsed.Problem = problem;
        parsed.Names.clear();
        return parsed;
    };
    bool options = true;
    for (int i = 1; i < argc && argv[i]; ++i) {
        const std::string_view arg = argv[i];
        // A lone "-" is too short to be an option and is taken as a name, as is everything after
        // "--".
        if (options && arg.size() > 1 && arg[0] == '-') {
            if (arg == "--") {
                options = false;
                continue;
            }
            // Acts at once: names already read are dropped and later arguments are not looked at,
            // though a mistake before this one has already ended the parse.
            if (arg == "--help" || arg == "-h" || arg == "--version") {
                parsed.Action = arg == "--version" ? TArgsAction::Version : TArgsAction::Help;
                parsed.Names.clear();
                return parsed;
            }
            if (const TQtOption* qt = QtOption(arg)) {
                // "-style x" skips two arguments, "-style=x" one. When the value is missing, the
                // index passes argc and the loop simply ends.
                if (qt->TakesValue && arg.find('=') == std::string_view::npos)
                    ++i;
                continue;
            }
            return usage(QStringLiteral("unknown option: %1")
                             .arg(QString::fromLocal8Bit(arg.data(), qsizetype(arg.size()))));
        }
        if (parsed.Names.size() == 2)
            return usage(QStringLiteral("at most two names are taken"));
        // Read from the working folder it would name that folder.
        if (arg.empty())
            return usage(QStringLiteral("an empty name names no file"));
        parsed.Names.append(QByteArray(arg.data(), qsizetype(arg.size())));
    }
    return parsed;
}

QString UsageText() {
    return QStringLiteral("Usage: quorvane [OPTIONS] [LEFT [RIGHT]]\n"
                          "Try 'quorvane --help' for more information.\n");
}

QString HelpText() {
    return QStringLiteral(
        "Usage: quorvane [OPTIONS] [LEFT [RIGHT]]\n"
        "Compares two text files side by side, or two folders.\n"
        "\n"
        "  FILE1 FILE2     load the files into the left and right side and compare them\n"
        "  FOLDER1 FOLDER2 list the folders in the file panels and compare them\n"
        "  FILE FOLDER     compare FILE with the file of the same name in FOLDER\n"
        "  FILE            load FILE into the left side\n"
        "  FOLDER          list FOLDER in the left file panel\n"
        "\n"
        "  -h, --help      show this help and exit\n"
        "      --version   show the version and exit\n"
        "      --          take every argument after it as a name\n");
}

QString VersionText() {
    // Keeps just the last space-separated word of the product's version text.
    return QStringLiteral("quorvane %1\n").arg(Product::VersionText().section(' ', -1));
}

TStartRequest ResolveStartNames(const QByteArrayList& names, const QByteArray& workingDir) {
    TStartRequest request;
    if (names.isEmpty())
        return request;
    QByteArray left = Absolute(names[0], workingDir);
    QByteArray right = names.size() > 1 ? Absolute(names[1], workingDir) : QByteArray();
    const bool leftFolder = IsFolder(left);
    const bool rightFolder = !right.isEmpty() && IsFolder(right);
    // A single folder is enough for a folder request; the right side then stays empty.
    if (leftFolder && (right.isEmpty() || rightFolder)) {
        request.Kind = TStartRequest::TKind::Folders;
        request.Left = IncludeTrailingSlash(left);
        request.Right = right.isEmpty() ? QByteArray() : IncludeTrailingSlash(right);
        return request;
    }
    // One folder beside one file: "docs" and "src/x.txt" compare docs/x.txt with src/x.txt.
    // Whether the joined name exists is not checked here.
    if (leftFolder)
        left = JoinPath(left, ExtractFileName(right));
    else if (rightFolder)
        right = JoinPath(right, ExtractFileName(left));
    request.Kind = TStartRequest::TKind::Files;
    request.Left = left;
    request.Right = right;
    return request;
}

QByteArray WorkingFolder() {
    // The path's length isn't known beforehand, so the buffer doubles, 4096 to 8192 and on, for as
    // long as getcwd reports it too small.
    std::vector<char> buffer(4096);
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return {}; // removed, or above it unreadable
        buffer.resize(buffer.size() * 2);
    }
    return QByteArray(buffer.data());
}
