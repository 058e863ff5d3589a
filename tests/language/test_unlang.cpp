/*
 * Checks how language files are found, read and applied. ListLanguageFiles picks the usable files
 * of a folder, TLanguageFile reads one value by section and key with the current text as fallback,
 * and TranslateMessages and TranslateSearchForm use that fallback to change only what a file
 * contains. The tests write small files into a temporary folder, mostly with Header in front,
 * because a file without that header section is not listed as a language.
 */
#include "UnLang.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

// The file is closed by QFile's destructor, so the bytes are on disk when this returns. A failing
// QVERIFY in here leaves only this helper; the test is marked as failed but its function runs on.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Ends with a line break, so that a test can append further sections directly.
QByteArray Header(const QByteArray& name) {
    return "[Teskar Language File]\r\nLanguage=" + name + "\r\n";
}

} // namespace

class TestUnLang : public QObject {
    Q_OBJECT
private slots:
    // The order is by the bytes of the file name, capitals before small letters: "Zulu.INI" comes
    // before "b.ini". The name shown plays no part, or "Beta" would come before "Zulu". The
    // extension matches in either case.
    void listsFilesWithANameInFileNameOrder() {
        QTemporaryDir dir;
        const QString d = dir.path() + '/';
        Write(d + "russian.ini", Header("Russian"));
        Write(d + "English.ini", Header("English"));
        Write(d + "Zulu.INI", Header("Zulu"));
        Write(d + "b.ini", Header("Beta"));
        // Complete except for the header: not a language file.
        Write(d + "NoHeader.ini", "[Menu]\r\n0001=&Datei\r\n[Messages]\r\n0002=Info\r\n");
        Write(d + "Empty.ini", Header(""));
        Write(d + "Blank.ini", Header("   "));
        Write(d + "notes.txt", Header("Notes"));
        // A folder whose name ends in .ini has to be passed over like the files without a usable
        // name.
        QVERIFY(QDir().mkdir(d + "Folder.ini"));

        QStringList files, names;
        for (const TLanguageEntry& e : ListLanguageFiles(d)) {
            files << e.FileName;
            names << e.Name;
        }
        QCOMPARE(files, QStringList({"English.ini", "Zulu.INI", "b.ini", "russian.ini"}));
        QCOMPARE(names, QStringList({"English", "Zulu", "Beta", "Russian"}));
    }

    // None of them may hang or exhaust the memory; none is a language.
    void oddFilesAreNoLanguages() {
        QTemporaryDir dir;
        const QString d = dir.path() + '/';
        Write(d + "English.ini", Header("English"));
        // Opening a FIFO for reading waits for a writer, and none comes here, so the listing must
        // look at the kind of file before it opens it.
        QCOMPARE(mkfifo(QFile::encodeName(d + "pipe.ini").constData(), 0600), 0);
        if (QFile::exists("/dev/zero"))
            QVERIFY(QFile::link("/dev/zero", d + "zero.ini"));
        // The header is valid, so only the size of a little over 5 MiB can keep this file out of
        // the list.
        Write(d + "large.ini", Header("Large") + QByteArray(5 * 1024 * 1024, ';'));
        QStringList files;
        for (const TLanguageEntry& e : ListLanguageFiles(d))
            files << e.FileName;
        QCOMPARE(files, QStringList{"English.ini"});
    }

    void missingFolderListsNothing() {
        QTemporaryDir dir;
        QVERIFY(ListLanguageFiles(dir.path() + "/nothing/").empty());
    }

    void readKeepsCurrentTextForMissingKey() {
        QTemporaryDir dir;
        Write(dir.path() + "/a.ini", Header("A") + "[Menu]\r\n0001=&Datei\r\n0002=\r\n");
        const TLanguageFile file(dir.path() + "/a.ini");
        QCOMPARE(file.Read("Menu", "0001", "&File"), QString("&Datei"));
        QCOMPARE(file.Read("menu", "0001", "&File"), QString("&Datei")); // sections ignore case
        QCOMPARE(file.Read("Menu", "0003", "&View"), QString("&View"));
        // An empty value counts as a translation and replaces the text; the fallback is for keys
        // that are absent. QCOMPARE takes QString() and "" as equal, so this does not tell null
        // from empty.
        QCOMPARE(file.Read("Menu", "0002", "&Go"), QString()); // present but empty
        // A file that does not exist reads like one without entries: each key gives its fallback,
        // and there is no display name.
        const TLanguageFile missing(dir.path() + "/none.ini");
        QCOMPARE(missing.Read("Menu", "0001", "&File"), QString("&File"));
        QCOMPARE(missing.DisplayName(), QString());
    }

    void valueForms_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quoted blanks kept") << QByteArray("0003=\" Options \"") << " Options ";
        QTest::newRow("unquoted blanks dropped") << QByteArray("0003=  Options  ") << "Options";
        QTest::newRow("single quotes") << QByteArray("0003=' Richtung '") << " Richtung ";
        // Quotes are removed only as a pair around the whole value, so those within the sentence
        // survive.
        QTest::newRow("inner quotes stay") << QByteArray("0003=Search string \"%s\" not found")
                                           << "Search string \"%s\" not found";
        QTest::newRow("UTF-8") << QByteArray("0003=\" Параметры \"") << " Параметры ";
        // The three length rows stand on both sides of the limit: 1023 characters stay whole,
        // while 1024 and 5000 both come out as 1023, without an error.
        QTest::newRow("1023 kept") << "0003=" + QByteArray(1023, 'x') << QString(1023, 'x');
        QTest::newRow("1024 cut to 1023") << "0003=" + QByteArray(1024, 'y') << QString(1023, 'y');
        QTest::newRow("much longer cut to 1023")
            << "0003=" + QByteArray(5000, 'z') << QString(1023, 'z');
    }
    void valueForms() {
        QFETCH(QByteArray, line);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        Write(dir.path() + "/a.ini", Header("A") + "[DialogSearch]\r\n" + line + "\r\n");
        // The fallback "-" is expected by none of the rows, so a key that was not found cannot
        // pass for a value that was read.
        QCOMPARE(TLanguageFile(dir.path() + "/a.ini").Read("DialogSearch", "0003", "-"), expected);
    }

    void legacyCodePageFileIsDecoded() {
        // Not UTF-8: read in the locale's legacy code page (1252 here).
        QTemporaryDir dir;
        // The bytes F6 and DF do not form valid UTF-8, which is what sends the reader to the code
        // page. The literal is split after \xDF because a hex escape takes in all hex digits that
        // follow, and the "e" would become part of it.
        Write(dir.path() + "/g.ini", Header("German") + "[FilePanel]\r\n0002=Gr\xF6\xDF"
                                                        "e\r\n");
        QCOMPARE(TLanguageFile(dir.path() + "/g.ini").Read("FilePanel", "0002", "Size"),
                 QString("Größe"));
    }

    void messagesAccumulate() {
        QTemporaryDir dir;
        const QString d = dir.path() + '/';
        Write(d + "de.ini", Header("German") +
                                "[Messages]\r\n0005=Datei \"%s\" löschen?\r\n"
                                "0006=%d Dateien löschen?\r\n[Other]\r\n0002=Stopp\r\n");
        Write(d + "ru.ini", Header("Russian") + "[Messages]\r\n0006=Удалить файлы (%d)?\r\n");
        TMessages messages;
        // First over the built-in texts: key 0005 is absent, so the English question stays and
        // only 0006 changes. The second round below starts from German instead, and the same gap
        // then leaves German.
        TranslateMessages(TLanguageFile(d + "ru.ini"), messages);
        QCOMPARE(messages.Text(TMsg::MsgDeleteFile), QString("Delete file \"%s\"?"));
        QCOMPARE(messages.Text(TMsg::MsgDeleteFiles), QString("Удалить файлы (%d)?"));
        TranslateMessages(TLanguageFile(d + "de.ini"), messages);
        TranslateMessages(TLanguageFile(d + "ru.ini"), messages);
        // The Russian file has no 0005: the German text stays.
        QCOMPARE(messages.Text(TMsg::MsgDeleteFile), QString("Datei \"%s\" löschen?"));
        QCOMPARE(messages.Text(TMsg::MsgDeleteFiles), QString("Удалить файлы (%d)?"));
        // MsgStop is read from the section [Other], not from [Messages], where 0002 would be a
        // different entry.
        QCOMPARE(messages.Text(TMsg::MsgStop), QString("Stopp"));
    }

    // The form is translated through the object names of its controls, so renaming a control in
    // the dialog without changing TranslateSearchForm leaves it untranslated. The keys used here
    // are 0001 for the window title, 0002 Label1, 0003 GroupBox4, 0005 cbSize, 0008 rbBack and
    // 0010 Button3.
    void searchFormByControlNames() {
        QDialog dialog;
        dialog.setWindowTitle("Find Text");
        auto* label = new QLabel("&Text to find", &dialog);
        label->setObjectName("Label1");
        auto* options = new QGroupBox(" Options ", &dialog);
        options->setObjectName("GroupBox4");
        auto* direction = new QGroupBox(" Direction ", &dialog);
        direction->setObjectName("GroupBox3");
        auto* size = new QCheckBox("&Case sensitive", options);
        size->setObjectName("cbSize");
        auto* back = new QRadioButton("&Backward", direction);
        back->setObjectName("rbBack");
        auto* help = new QPushButton("&Help", &dialog);
        help->setObjectName("Button3");
        auto* ok = new QPushButton("OK", &dialog);
        ok->setObjectName("Button1");

        QTemporaryDir dir;
        // The quotes around 0003 keep the blanks that the group title has on both sides. Key 0011
        // is there as bait for the OK button.
        Write(dir.path() + "/ru.ini",
              Header("Russian") +
                  "[DialogSearch]\r\n0001=Поиск текста\r\n0002=&Текст для поиска\r\n"
                  "0003=\" Параметры \"\r\n0005=&С учётом регистра\r\n0008=&Назад\r\n"
                  "0010=Сп&равка\r\n0011=OK?\r\n");
        TranslateSearchForm(TLanguageFile(dir.path() + "/ru.ini"), &dialog);
        QCOMPARE(dialog.windowTitle(), QString("Поиск текста"));
        QCOMPARE(label->text(), QString("&Текст для поиска"));
        QCOMPARE(options->title(), QString(" Параметры "));
        QCOMPARE(direction->title(), QString(" Direction ")); // no 0004 in the file
        QCOMPARE(size->text(), QString("&С учётом регистра"));
        QCOMPARE(back->text(), QString("&Назад"));
        QCOMPARE(help->text(), QString("Сп&равка"));
        QCOMPARE(ok->text(), QString("OK")); // OK is never translated
    }

    // A longer caption gets its width, but never more than the room it has.
    void searchFormCaptionsFitTheirRoom() {
        QDialog dialog;
        dialog.resize(360, 160);
        auto* label = new QLabel("&Find", &dialog);
        label->setObjectName("Label1");
        label->move(8, 16);
        label->adjustSize();
        auto* box = new QLineEdit(&dialog);
        // The edit box starts at x 108 and the label at x 8, which leaves the label less than 100
        // pixels to grow into.
        box->setGeometry(108, 12, 240, 20);
        label->setBuddy(box);
        auto* options = new QGroupBox(" Options ", &dialog);
        options->setObjectName("GroupBox4");
        options->setGeometry(4, 44, 170, 65);
        auto* size = new QCheckBox("&Case", options);
        size->setObjectName("cbSize");
        size->move(12, 20);
        size->adjustSize();

        QTemporaryDir dir;
        Write(dir.path() + "/x.ini", Header("X") +
                                         "[DialogSearch]\r\n0002=&Suchen nach:\r\n"
                                         "0005=&Groß-/Kleinschreibung beachten, immer\r\n");
        TranslateSearchForm(TLanguageFile(dir.path() + "/x.ini"), &dialog);
        // This caption fits, so the label gets the full width it asks for and still ends before
        // the edit box.
        QCOMPARE(label->width(), label->sizeHint().width());
        QVERIFY(label->geometry().right() < box->x());
        // The check box starts at x 12 in a group 170 wide, and its caption is too long for that.
        // QRect::right() is x + width - 1, so the right edge is expected at 170 - 4 - 1 = 165,
        // which makes the box 154 pixels wide.
        QCOMPARE(size->geometry().right(), options->width() - 4 - 1); // up to the edge, no further
    }
};

QTEST_MAIN(TestUnLang)
#include "test_unlang.moc"
