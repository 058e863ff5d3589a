// The command line: Qt never sees it, the program's own reading of it takes
// names as bytes, and the names are turned into what the window opens.
#include "ProgramArgs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The data tables below use this enum as a column type, and such a type has to be known to Qt's
// meta-object system.
Q_DECLARE_METATYPE(TArgsAction)
Q_DECLARE_METATYPE(TStartRequest::TKind)

namespace {

// Builds an argument vector like the one main receives. The pointers are borrowed from args, which
// outlives the call.
TParsedArgs Parse(const QByteArrayList& args) {
    std::vector<const char*> argv{"quorvane"};
    for (const QByteArray& arg : args)
        argv.push_back(arg.constData());
    // The closing null is part of the array but not of the count: one argument makes three entries
    // and a count of 2.
    argv.push_back(nullptr);
    return ParseProgramArgs(int(argv.size() - 1), argv.data());
}

// Goes through the system call so that the name's bytes reach the file system unconverted;
// "caf\xe9" is not valid UTF-8.
void MakeFile(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT, 0600);
    QVERIFY(fd >= 0);
    ::close(fd);
}

} // namespace

class TestProgramArgs : public QObject {
    Q_OBJECT
private slots:
    // Gives Qt's own options on the command line and checks that QApplication acts on none of
    // them, while ParseProgramArgs still finds the file name among them.
    void qtOptionsHaveNoEffect() {
        char name[] = "/opt/quorvane/quorvane";
        char reverse[] = "-reverse";
        char style[] = "-style";
        char windows[] = "Windows";
        char platform[] = "-platform";
        char minimal[] = "minimal";
        char title[] = "-qwindowtitle";
        char other[] = "Other";
        char file[] = "a.txt";
        char* argv[] = {name,    reverse, style, windows, platform,
                        minimal, title,   other, file,    nullptr};
        // Read before QApplication exists. If the environment itself asks for a style, the style
        // check below proves nothing and is left out.
        const QString styleBefore = qEnvironmentVariable("QT_STYLE_OVERRIDE");

        // Must be declared before app: QApplication keeps a reference to the count and uses the
        // values as long as it lives, so args has to be destroyed after it.
        TProgramArgs args(9, argv);
        QApplication app(args.Count(), args.Values());
        QCOMPARE(QApplication::arguments(), QStringList{"/opt/quorvane/quorvane"});
        // Had "-reverse" reached Qt, the direction would be right to left.
        QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
        // The command line asks for "minimal", so "offscreen" has to be chosen from outside it,
        // and the test must be run that way.
        QCOMPARE(QGuiApplication::platformName(), QString("offscreen"));
        if (styleBefore.isEmpty())
            QVERIFY(QApplication::style()->name().compare("windows", Qt::CaseInsensitive) != 0);
        // The command line itself is left as it was.
        QCOMPARE(QByteArray(argv[1]), QByteArray("-reverse"));
        // The program's own reading passes over them to the one name.
        QCOMPARE(ParseProgramArgs(9, argv).Names, QByteArrayList{"a.txt"});
    }

    // A count of zero with a null array must not be read from. TProgramArgs then supplies the
    // program name and the closing null itself.
    void noArgumentsAtAll() {
        TProgramArgs args(0, nullptr);
        QCOMPARE(args.Count(), 1);
        QCOMPARE(QByteArray(args.Values()[0]), QByteArray("quorvane"));
        QCOMPARE(args.Values()[1], nullptr);
        QCOMPARE(ParseProgramArgs(0, nullptr).Action, TArgsAction::Run);
        QVERIFY(ParseProgramArgs(0, nullptr).Names.isEmpty());
    }

    void parse_data() {
        QTest::addColumn<QByteArrayList>("args");
        QTest::addColumn<TArgsAction>("action");
        QTest::addColumn<QByteArrayList>("names");
        using A = TArgsAction;
        QTest::newRow("none") << QByteArrayList{} << A::Run << QByteArrayList{};
        QTest::newRow("one file") << QByteArrayList{"a.txt"} << A::Run << QByteArrayList{"a.txt"};
        QTest::newRow("two files")
            << QByteArrayList{"a", "/b/c"} << A::Run << QByteArrayList{"a", "/b/c"};
        // These bytes are not valid UTF-8 and must come out exactly as they went in.
        QTest::newRow("not UTF-8") << QByteArrayList{"caf\xe9.txt", "\xff\xfe"} << A::Run
                                   << QByteArrayList{"caf\xe9.txt", "\xff\xfe"};
        QTest::newRow("dash alone is a name")
            << QByteArrayList{"-", "b"} << A::Run << QByteArrayList{"-", "b"};
        // The "--" itself is dropped, and what follows is a name even if it looks like an option.
        QTest::newRow("-- ends options")
            << QByteArrayList{"--", "-x", "--help"} << A::Run << QByteArrayList{"-x", "--help"};
        QTest::newRow("-- between names")
            << QByteArrayList{"a", "--", "-b"} << A::Run << QByteArrayList{"a", "-b"};
        // Only the first "--" ends the options; the next one is already an ordinary name.
        QTest::newRow("second -- is a name")
            << QByteArrayList{"--", "--"} << A::Run << QByteArrayList{"--"};
        QTest::newRow("help") << QByteArrayList{"--help"} << A::Help << QByteArrayList{};
        // The names read before the option are not handed on: Names is empty for every action but
        // Run.
        QTest::newRow("-h after names")
            << QByteArrayList{"a", "b", "-h"} << A::Help << QByteArrayList{};
        QTest::newRow("version") << QByteArrayList{"a", "--version"} << A::Version
                                 << QByteArrayList{};
        // "-style" takes the next argument as its value, so "a" is swallowed and only "b" is a
        // name.
        QTest::newRow("Qt option with value")
            << QByteArrayList{"-style", "a", "b"} << A::Run << QByteArrayList{"b"};
        // A value given with "=" uses up no further argument, so "a" stays a name. "-reverse"
        // takes no value, so "b" stays one too.
        QTest::newRow("Qt option, two dashes, =value")
            << QByteArrayList{"--platform=xcb", "a", "-reverse", "b"} << A::Run
            << QByteArrayList{"a", "b"};
        QTest::newRow("Qt option after --")
            << QByteArrayList{"--", "-reverse"} << A::Run << QByteArrayList{"-reverse"};
        // A Qt option at the very end is passed over even without its value; it is no usage error.
        QTest::newRow("Qt option missing its value")
            << QByteArrayList{"a", "-style"} << A::Run << QByteArrayList{"a"};
        QTest::newRow("unknown short") << QByteArrayList{"-x", "a"} << A::Usage << QByteArrayList{};
        QTest::newRow("unknown long")
            << QByteArrayList{"a", "--unified", "b"} << A::Usage << QByteArrayList{};
        // Options must be written in full; a beginning such as "--hel" is not completed.
        QTest::newRow("prefix of an option")
            << QByteArrayList{"--hel"} << A::Usage << QByteArrayList{};
        // The unknown option comes first and decides the result, so the later "--help" is not
        // honoured.
        QTest::newRow("unknown before help")
            << QByteArrayList{"-q", "--help"} << A::Usage << QByteArrayList{};
        QTest::newRow("three names")
            << QByteArrayList{"a", "b", "c"} << A::Usage << QByteArrayList{};
        // Taken from the working folder, an empty name would stand for that
        // folder and compare a file with itself.
        QTest::newRow("empty name") << QByteArrayList{"", "a"} << A::Usage << QByteArrayList{};
        QTest::newRow("empty name after --")
            << QByteArrayList{"a", "--", ""} << A::Usage << QByteArrayList{};
    }

    void parse() {
        QFETCH(QByteArrayList, args);
        QFETCH(TArgsAction, action);
        QFETCH(QByteArrayList, names);
        const TParsedArgs parsed = Parse(args);
        QCOMPARE(parsed.Action, action);
        QCOMPARE(parsed.Names, names);
        // Problem holds a text exactly when the action is Usage.
        QCOMPARE(parsed.Problem.isEmpty(), action != TArgsAction::Usage);
    }

    void texts() {
        QVERIFY(HelpText().startsWith("Usage: quorvane [OPTIONS] [LEFT [RIGHT]]\n"));
        QVERIFY(HelpText().contains("--version"));
        QVERIFY(UsageText().startsWith("Usage: quorvane"));
        // The version is spelled out here, so this line has to change with it.
        QCOMPARE(VersionText(), QString("quorvane 1.0\n"));
    }

    // "W/" is a placeholder in both the names and the expected paths; resolve() replaces it with
    // the temporary folder.
    void resolve_data() {
        QTest::addColumn<QByteArrayList>("names");
        QTest::addColumn<TStartRequest::TKind>("kind");
        QTest::addColumn<QByteArray>("left");
        QTest::addColumn<QByteArray>("right");
        using K = TStartRequest::TKind;
        // Names below the working folder W, which holds the files a.txt,
        // caf\xe9 and sub/a.txt and the folders sub and other.
        QTest::newRow("nothing") << QByteArrayList{} << K::Nothing << QByteArray() << QByteArray();
        QTest::newRow("one file") << QByteArrayList{"a.txt"} << K::Files << QByteArray("W/a.txt")
                                  << QByteArray();
        QTest::newRow("two files") << QByteArrayList{"./a.txt", "W/sub/a.txt"} << K::Files
                                   << QByteArray("W/a.txt") << QByteArray("W/sub/a.txt");
        QTest::newRow("not UTF-8") << QByteArrayList{"caf\xe9", "sub//./a.txt"} << K::Files
                                   << QByteArray("W/caf\xe9") << QByteArray("W/sub/a.txt");
        // A file paired with a folder is compared with the file of the same name inside that
        // folder.
        QTest::newRow("file and folder") << QByteArrayList{"a.txt", "sub"} << K::Files
                                         << QByteArray("W/a.txt") << QByteArray("W/sub/a.txt");
        QTest::newRow("folder and file") << QByteArrayList{"sub/", "a.txt"} << K::Files
                                         << QByteArray("W/sub/a.txt") << QByteArray("W/a.txt");
        // Only the last part of the name is carried over: "sub/a.txt" with "other" gives
        // "other/a.txt", not "other/sub/a.txt". That file need not exist, and here it does not.
        QTest::newRow("file in another folder and folder")
            << QByteArrayList{"sub/a.txt", "other"} << K::Files << QByteArray("W/sub/a.txt")
            << QByteArray("W/other/a.txt");
        // Folders come out with exactly one closing slash, however they were written.
        QTest::newRow("two folders") << QByteArrayList{"sub", "W/other/."} << K::Folders
                                     << QByteArray("W/sub/") << QByteArray("W/other/");
        QTest::newRow("one folder")
            << QByteArrayList{"."} << K::Folders << QByteArray("W/") << QByteArray();
        // "sub/.." is not shortened: if sub were a symbolic link, its parent would be another
        // folder than W.
        QTest::newRow("parent kept as named") << QByteArrayList{"sub/../a.txt"} << K::Files
                                              << QByteArray("W/sub/../a.txt") << QByteArray();
        // A name that does not exist is treated as a file, so it too is looked for inside the
        // folder on the other side.
        QTest::newRow("missing names are files")
            << QByteArrayList{"missing", "sub"} << K::Files << QByteArray("W/missing")
            << QByteArray("W/sub/missing");
        QTest::newRow("folder and missing") << QByteArrayList{"sub", "gone"} << K::Files
                                            << QByteArray("W/sub/gone") << QByteArray("W/gone");
    }

    void resolve() {
        QFETCH(QByteArrayList, names);
        QFETCH(TStartRequest::TKind, kind);
        QFETCH(QByteArray, left);
        QFETCH(QByteArray, right);
        QTemporaryDir dir;
        const QByteArray w = QFile::encodeName(QDir(dir.path()).canonicalPath());
        QVERIFY(QDir(dir.path()).mkpath("sub") && QDir(dir.path()).mkpath("other"));
        MakeFile(w + "/a.txt");
        MakeFile(w + "/caf\xe9");
        MakeFile(w + "/sub/a.txt");
        // Removes the oddly named file by its raw bytes, since QTemporaryDir works with QString
        // names and may not reach it. Being declared after dir, it is destroyed first, before the
        // folder is cleared.
        const struct TRemoveOdd {
            QByteArray Path;
            ~TRemoveOdd() { ::unlink(Path.constData()); }
        } removeOdd{w + "/caf\xe9"};
        for (QByteArray& name : names)
            name.replace("W/", w + '/');

        // The working folder is passed in, so relative names can be tested without changing the
        // process's own folder.
        const TStartRequest request = ResolveStartNames(names, w);
        QCOMPARE(request.Kind, kind);
        QCOMPARE(request.Left, left.replace("W/", w + '/'));
        QCOMPARE(request.Right, right.replace("W/", w + '/'));
    }

    void workingFolderIsTheSystemsBytes() {
        QTemporaryDir dir;
        // The name ends in bytes that are not UTF-8. Some file systems refuse such a name, and the
        // test is then skipped.
        const QByteArray odd = QFile::encodeName(dir.path()) + "/f\xe9\xff";
        const QString before = QDir::currentPath();
        if (::mkdir(odd.constData(), 0700) != 0 && errno != EEXIST)
            QSKIP("the file system takes no such name");
        QVERIFY(::chdir(odd.constData()) == 0);
        const QByteArray got = WorkingFolder();
        // Going back and removing the folder come before the result is checked, because a failed
        // check returns at once and would leave the process inside the odd folder.
        QVERIFY(::chdir(QFile::encodeName(before).constData()) == 0);
        QCOMPARE(::rmdir(odd.constData()), 0);
        QVERIFY(got.endsWith("/f\xe9\xff"));
    }
};

// No application object is made here, since qtOptionsHaveNoEffect creates its own QApplication and
// there may be only one at a time.
QTEST_APPLESS_MAIN(TestProgramArgs)
#include "test_program_args.moc"
