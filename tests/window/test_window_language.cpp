// The interface language as a user meets it: the language menu, switching,
// texts that accumulate, restarts, and messages whose translation does not fit.
#include "Commands.h"
#include "FileListGrid.h"
#include "FileListModel.h"
#include "UnSearch.h"
#include "WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Creates missing folders first, so a test can write into the language folder before anything else
// has made it. An existing file is replaced.
void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Builds a language file: the header section with the name shown in the menu, then the given
// sections as they are. LanguageText("X", "[Menu]\n0001=&Xfile\n") yields a file that renames one
// menu. Without sections it is a language that translates nothing.
QByteArray LanguageText(const QByteArray& name, const QByteArray& sections = {}) {
    return "[Teskar Language File]\nLanguage=" + name + "\n" + sections;
}

// Puts language files into the program folder and starts the window again,
// as a user who has just installed them.
void Install(TWindowFixture& f, const QList<std::pair<QString, QByteArray>>& files) {
    for (const auto& [name, bytes] : files)
        Write(f.ProgramDir() + "language/" + name, bytes);
    // The files take effect through a new start. Tests fetch the window from the fixture again
    // afterwards and don't keep a reference from before.
    f.Restart();
}

// Copies the language files that come with the program and restarts. QFile::copy doesn't
// overwrite, so no file of the same name may be there yet. Files with other names can be written
// first and are picked up by the same restart.
void InstallShipped(TWindowFixture& f) {
    const QString shipped = QStringLiteral(QUORVANE_SOURCE_DIR "/resources/language/");
    QDir().mkpath(f.ProgramDir() + "language");
    for (const QString& name : QDir(shipped).entryList({"*.ini"}, QDir::Files))
        QVERIFY(QFile::copy(shipped + name, f.ProgramDir() + "language/" + name));
    f.Restart();
}

// The items in menu order, which the helpers below and the tests rely on. Empty when no language
// file is installed.
QList<QAction*> LanguageItems(TFMain& w) {
    return w.Commands().Menu("nLang")->actions();
}

// Uses Caption() and not the action's text, because the text of a menu item can also carry its
// shortcut after a tab.
QStringList LanguageNames(TFMain& w) {
    QStringList names;
    for (QAction* item : LanguageItems(w))
        names << w.Commands().Caption(item);
    return names;
}

// The first item with that name, or null. When two files share a language name, the second can be
// reached only by its position.
QAction* LanguageItem(TFMain& w, const QString& name) {
    for (QAction* item : LanguageItems(w))
        if (w.Commands().Caption(item) == name)
            return item;
    return nullptr;
}

// Returns a list and not one name, so a comparison also catches a second check mark, or none at
// all.
QStringList Checked(TFMain& w) {
    QStringList names;
    for (QAction* item : LanguageItems(w))
        if (item->isChecked())
            names << w.Commands().Caption(item);
    return names;
}

// Triggers the menu item as a click would. The QVERIFY2 keeps a missing name from being
// dereferenced, but it returns from this helper only and the test goes on with the old language.
void Choose(TFMain& w, const QString& name) {
    QAction* item = LanguageItem(w, name);
    QVERIFY2(item, qPrintable(name));
    item->trigger();
}

QString Caption(TFMain& w, const char* item) {
    return w.Commands().Caption(w.Commands().Item(item));
}

// The tooltip of a toolbar button, which is translated separately from the caption of the matching
// menu item.
QString Hint(TFMain& w, const char* button) {
    return w.Commands().Button(button)->toolTip();
}

} // namespace

// Most tests follow one pattern: write small language files, restart so the menu lists them,
// choose a language through its menu item and read the texts back from the window. The files hold
// just the keys a test is about, so whatever isn't in them shows what the window does with a
// missing key.
class TestWindowLanguage : public QObject {
    Q_OBJECT
private slots:
    // Starts without a language folder, then gets two files and must come up in English with the
    // matching item checked.
    void firstStartAppliesEnglish() {
        TWindowFixture f;
        QVERIFY(LanguageItems(f.Window()).isEmpty()); // no language folder yet
        // A first start: no settings anywhere.
        f.Window().SetLanguage("English");
        // Russian is written first, yet the menu must list English first. The "(en)" in the
        // caption is not in the built-in text, so it proves that the file was really applied.
        Install(f, {{"Russian.ini", LanguageText("Russian", "[Menu]\n0001=&Файл\n")},
                    {"English.ini", LanguageText("English", "[Menu]\n0001=&File (en)\n")}});
        TFMain& w = f.Window();
        QCOMPARE(LanguageNames(w), QStringList({"English", "Russian"}));
        QCOMPARE(Checked(w), QStringList{"English"});
        QCOMPARE(w.LanguageFile(), QString("English.ini"));
        QCOMPARE(w.LanguageFiles(), QStringList({"English.ini", "Russian.ini"}));
        QCOMPARE(Caption(w, "nFile"), QString("&File (en)"));
        // The checked language must stay enabled as well.
        for (QAction* item : LanguageItems(w))
            QVERIFY(item->isEnabled());
    }

    // Samples each kind of text that gets translated: menu captions, toolbar hints, panel titles
    // and messages. The choice has to survive a restart, and going back to English must restore
    // them.
    void russianAndBackSurvivesRestart() {
        TWindowFixture f;
        InstallShipped(f);
        QCOMPARE(LanguageNames(f.Window()), QStringList({"English", "German", "Russian"}));
        Choose(f.Window(), "Russian");
        {
            TFMain& w = f.Window();
            QCOMPARE(Checked(w), QStringList{"Russian"});
            QCOMPARE(w.Language(), QString("Russian"));
            QCOMPARE(Caption(w, "nFile"), QString("&Файл"));
            QCOMPARE(Caption(w, "nOpenL"), QString("Открыть файл &слева"));
            // The shortcut is added behind the translated caption, after a tab, and must not be
            // lost in the switch.
            QCOMPARE(w.Commands().Item("nOpenL")->text(), QString("Открыть файл &слева\tCtrl+L"));
            QCOMPARE(Caption(w, "mtCopy"), QString("&Копировать"));
            QCOMPARE(Hint(w, "tbbOpenLeft"), QString("Открыть файл слева"));
            QCOMPARE(Hint(w, "tbbPrev"), QString("Предыдущее различие"));
            QCOMPARE(w.Commands().TypeFileCombo()->toolTip(), QString("Тип файлов"));
            for (int side : {1, 2}) {
                QCOMPARE(w.Panel(side)->TitleName(), QString("Имя"));
                QCOMPARE(w.Panel(side)->TitleDate(), QString("Дата"));
            }
            QCOMPARE(w.Messages().Text(TMsg::MsgCompareProgress), QString("Идёт сравнение файлов"));
            QCOMPARE(w.Messages().Text(TMsg::MsgStop), QString("Стоп"));
            // Captions without a text key stay in every language.
            QCOMPARE(Caption(w, "nLang"), QString("Interface Language"));
            QCOMPARE(Caption(w, "nSaveAs1"), QString("Save &As..."));
        }
        f.Restart();
        // Nothing is chosen after the restart, so the language can only come from the saved
        // settings.
        QCOMPARE(Checked(f.Window()), QStringList{"Russian"});
        QCOMPARE(Caption(f.Window(), "nHelp"), QString("&Справка"));

        Choose(f.Window(), "English");
        TFMain& w = f.Window();
        QCOMPARE(Checked(w), QStringList{"English"});
        QCOMPARE(Caption(w, "nHelp"), QString("&Help"));
        QCOMPARE(Hint(w, "tbbOpenLeft"), QString("Open file left"));
        QCOMPARE(w.Panel(2)->TitleName(), QString("Name"));
        // Messages are kept as formats: the %s stays in place until the message is used.
        QCOMPARE(w.Messages().Text(TMsg::MsgDeleteFile), QString("Delete file \"%s\"?"));
        QCOMPARE(w.Commands().TypeFileCombo()->toolTip(), QString("Type files"));
    }

    // A key the file lacks keeps the text the language before it gave.
    void missingKeyKeepsPreviousText_data() {
        // The language chosen first, and the delete question that must remain once Russian is
        // chosen after it.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("expected");
        QTest::newRow("after English") << "English"
                                       << "Delete file \"%s\"?";
        QTest::newRow("after German") << "German"
                                      << "Datei \"%s\" löschen?";
    }
    // The Russian file has key 0006 but not 0005. After German the question for one file therefore
    // stays "Datei \"%s\" löschen?", while the question for several files becomes Russian.
    void missingKeyKeepsPreviousText() {
        QFETCH(QString, before);
        QFETCH(QString, expected);
        TWindowFixture f;
        Install(f, {{"en.ini", LanguageText("English", "[Messages]\n0005=Delete file \"%s\"?\n")},
                    {"de.ini", LanguageText("German", "[Messages]\n0005=Datei \"%s\" löschen?\n")},
                    {"ru.ini", LanguageText("Russian", "[Messages]\n0006=Удалить файлы (%d)?\n")}});
        Choose(f.Window(), before);
        Choose(f.Window(), "Russian");
        QCOMPARE(f.Window().Messages().Text(TMsg::MsgDeleteFile), expected);
        QCOMPARE(f.Window().Messages().Text(TMsg::MsgDeleteFiles), QString("Удалить файлы (%d)?"));

        // Runs a real delete to show that the kept text is the one the user is asked, with %s
        // replaced by a.txt.
        f.Write("a.txt", "x");
        TFileListGrid* left = f.Window().Panel(1);
        left->Model().SetDirectory(f.Files());
        left->Model().SelectItemByName("a.txt");
        f.Focus(left);
        // Queued before the click, because the question is asked and answered before nDelFileClick
        // returns. With No, the file stays.
        f.Dialogs().Answers << QMessageBox::No;
        f.Window().nDelFileClick();
        QCOMPARE(f.Dialogs().Asked.size(), 1);
        QCOMPARE(f.Dialogs().Asked[0].Text, QString(expected).replace("%s", "a.txt"));
    }

    // Key 0052 feeds three items in different menus, and all must change together. msName has no
    // key in the file and keeps its built-in caption.
    void oneKeyOnThreeSortItems() {
        TWindowFixture f;
        Install(f, {{"x.ini", LanguageText("X", "[Menu]\n0052=Нов&ее\n")}});
        Choose(f.Window(), "X");
        for (const char* item : {"msDate", "srtDate", "N33"})
            QCOMPARE(Caption(f.Window(), item), QString("Нов&ее"));
        QCOMPARE(Caption(f.Window(), "msName"), QString("Name"));
    }

    // The saved name is "english" and the file says "English", so nothing matches: no item is
    // checked, no file is in use and the captions stay built in.
    void nameMatchesCaseSensitively() {
        TWindowFixture f;
        f.Window().SetLanguage("english");
        Install(f, {{"English.ini", LanguageText("English", "[Menu]\n0001=&File (en)\n")}});
        TFMain& w = f.Window();
        QCOMPARE(LanguageNames(w), QStringList{"English"});
        QVERIFY(Checked(w).isEmpty());
        QCOMPARE(w.LanguageFile(), QString());
        QCOMPARE(Caption(w, "nFile"), QString("&File"));
        f.Restart(); // the saved name is kept as it was
        QCOMPARE(f.Window().Language(), QString("english"));
    }

    // Both files are called English and are applied one after the other, a.ini first. Key 0001 is
    // in both, so b.ini wins with "&B file"; key 0002 is only in a.ini and stays as "&A go". The
    // check mark and LanguageFile() go to the last one applied. Install gets b.ini first to show
    // that the order of writing doesn't matter.
    void twoFilesOfTheSameNameApplyInOrder() {
        TWindowFixture f;
        Install(f, {{"b.ini", LanguageText("English", "[Menu]\n0001=&B file\n")},
                    {"a.ini", LanguageText("English", "[Menu]\n0001=&A file\n0002=&A go\n")}});
        TFMain& w = f.Window();
        QCOMPARE(LanguageNames(w), QStringList({"English", "English"}));
        QCOMPARE(LanguageItems(w)[1]->isChecked(), true);
        QCOMPARE(LanguageItems(w)[0]->isChecked(), false);
        QCOMPARE(w.LanguageFile(), QString("b.ini"));
        QCOMPARE(Caption(w, "nFile"), QString("&B file"));
        QCOMPARE(Caption(w, "nNavig"), QString("&A go"));
    }

    // An empty value differs from a missing key. "0001=" clears the name title, 0002 sets the size
    // title, and the date title, which has no key in the file, keeps its text.
    void emptyTitleLeavesColumnUntitled() {
        TWindowFixture f;
        Install(f, {{"x.ini", LanguageText("X", "[FilePanel]\n0001=\n0002=Größe\n")}});
        Choose(f.Window(), "X");
        for (int side : {1, 2}) {
            QCOMPARE(f.Window().Panel(side)->TitleName(), QString());
            QCOMPARE(f.Window().Panel(side)->TitleSize(), QString("Größe"));
            QCOMPARE(f.Window().Panel(side)->TitleDate(), QString("Date"));
        }
    }

    // The file is deleted after the window has listed it, so the menu item is still there to
    // choose. The check mark and the file name move to X, but the captions stay as they were.
    void unreadableFileChangesOnlyTheChoice() {
        TWindowFixture f;
        Install(f, {{"x.ini", LanguageText("X", "[Menu]\n0001=&Xfile\n")}});
        QFile::remove(f.ProgramDir() + "language/x.ini");
        Choose(f.Window(), "X");
        QCOMPARE(Checked(f.Window()), QStringList{"X"});
        QCOMPARE(f.Window().LanguageFile(), QString("x.ini"));
        QCOMPARE(Caption(f.Window(), "nFile"), QString("&File"));
    }

    // A translated message that does not fit its argument is reported and
    // the operation that wanted it ends: here nothing is deleted.
    void unfitMessageEndsTheOperation_data() {
        // The faulty line for the [Messages] section, and whether files are marked. Marked files
        // lead to the question with a count, key 0006; otherwise the one for a single name, key
        // 0005, is used.
        QTest::addColumn<QByteArray>("messages");
        QTest::addColumn<bool>("marked");
        QTest::newRow("%d for the file name") << QByteArray("0005=Delete %d?") << false;
        QTest::newRow("%99999s") << QByteArray("0005=Delete %99999s?") << false;
        QTest::newRow("%s for the count") << QByteArray("0006=Delete %s files?") << true;
        QTest::newRow("%n") << QByteArray("0006=Delete %d files?%n") << true;
    }
    void unfitMessageEndsTheOperation() {
        QFETCH(QByteArray, messages);
        QFETCH(bool, marked);
        TWindowFixture f;
        Install(f, {{"x.ini", LanguageText("X", "[Messages]\n" + messages + "\n")}});
        Choose(f.Window(), "X");
        f.Write("a.txt", "x");
        f.Write("b.txt", "x");
        TFileListModel& model = f.Window().Panel(1)->Model();
        model.SetDirectory(f.Files());
        model.SelectItemByName("a.txt");
        // Marks everything except "..", the parent folder entry, so the delete covers both files
        // and needs the message with the count.
        if (marked)
            for (int i = 0; i < model.Count(); ++i)
                model.SetMarked(i, model.Items()[size_t(i)].Name != "..");
        f.Focus(f.Window().Panel(1));
        f.Window().nDelFileClick();
        // One box only, and it is the error: the delete question must not follow it. No answer is
        // queued, since none should be needed.
        QCOMPARE(f.Dialogs().Asked.size(), 1);
        QCOMPARE(f.Dialogs().Asked[0].Icon, QMessageBox::Critical);
        QCOMPARE(f.Dialogs().Asked[0].Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // The error must quote the faulty translation. mid(5) cuts the key and the equals sign, so
        // "0005=Delete %d?" leaves "Delete %d?".
        QVERIFY(f.Dialogs().Asked[0].Text.contains(messages.mid(5)));
        QVERIFY(QFile::exists(f.Files() + "a.txt"));
        QVERIFY(QFile::exists(f.Files() + "b.txt"));
    }

    // What a message box shows is text: a file name or translation that
    // looks like markup shows as written.
    void messageBoxesShowPlainText() {
        TWindowFixture f;
        QString shown;
        // Not a value of Qt::TextFormat, so the check below fails if the box never appeared.
        int format = -1;
        // Set up before Ask(), which blocks until the box is closed. The timer fires in the box's
        // event loop, reads it and closes it.
        QTimer::singleShot(0, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                format = box->textFormat();
                box->close();
            }
        });
        // The program's real dialogs, not the recording ones of the fixture, because the text
        // format belongs to the actual QMessageBox. By default that class guesses the format and
        // would show the name in bold.
        TUserDialogs real;
        real.Ask(&f.Window(), QMessageBox::Question, "Question", "Delete file \"<b>a</b>.txt\"?",
                 QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(shown, QString("Delete file \"<b>a</b>.txt\"?"));
        QCOMPARE(format, int(Qt::PlainText));
        // The same rule for a label in the Find dialog, whose text comes from the language file.
        Install(f, {{"x.ini", LanguageText("X", "[DialogSearch]\n0002=<i>&Find</i>\n")}});
        Choose(f.Window(), "X");
        QCOMPARE(f.Window().Search().Label1->textFormat(), Qt::PlainText);
    }

    void findDialogTranslatedAtStartAndOnChange() {
        TWindowFixture f;
        // The quotes around " Richtung " keep the spaces at both ends. They aren't part of the
        // title, as the check below shows.
        Install(f, {{"de.ini", LanguageText("German", "[DialogSearch]\n0001=Text suchen\n"
                                                      "0004=\" Richtung \"\n0010=&Hilfe\n")},
                    {"ru.ini", LanguageText("Russian", "[DialogSearch]\n0001=Поиск текста\n")}});
        Choose(f.Window(), "German");
        // After the restart the dialog must be German from the beginning, without another choice
        // in the menu.
        f.Restart();
        // The reference is used across the later switch to Russian, so it is this same dialog that
        // gets its texts replaced.
        TSearch& dialog = f.Window().Search();
        QCOMPARE(dialog.windowTitle(), QString("Text suchen"));
        QCOMPARE(dialog.GroupBox3->title(), QString(" Richtung "));
        QCOMPARE(dialog.Button3->text(), QString("&Hilfe"));
        QCOMPARE(dialog.Label1->text(), QString("&Text to find"));
        // The Russian file has only the title, so the help button keeps "&Hilfe" from German.
        // Button1 is in neither file and stays "OK".
        Choose(f.Window(), "Russian");
        QCOMPARE(dialog.windowTitle(), QString("Поиск текста"));
        QCOMPARE(dialog.Button3->text(), QString("&Hilfe"));
        QCOMPARE(dialog.Button1->text(), QString("OK"));
    }

    // The note above the panes is already shown when the user switches.
    void comparisonNoteFollowsTheLanguage() {
        TWindowFixture f;
        InstallShipped(f);
        TFMain& w = f.Window();
        // Only the middle line differs, q against x, which makes one block. Each language words
        // the note for this count in its own way.
        f.LoadBoth(f.Write("l.txt", "p\nq\nr\n"), f.Write("r.txt", "p\nx\nr\n"));
        f.Compare();
        const auto* note = w.findChild<QLabel*>("lbNote");
        QCOMPARE(note->text(), QString("1 differing block"));
        Choose(w, "German");
        QCOMPARE(note->text(), QString("1 abweichender Block"));
        Choose(w, "Russian");
        QCOMPARE(note->text(), QString("Один различающийся блок"));
        // Loading side 2 again ends the comparison. The switch that follows rewrites texts and
        // must not bring the hidden note back.
        w.LoadSide(2);
        Choose(w, "English");
        QVERIFY(note->isHidden());
    }

    // The tooltip of a file-name panel names a code page in the language too.
    void fileFormatTipInTheLanguage() {
        TWindowFixture f;
        InstallShipped(f);
        TFMain& w = f.Window();
        // The byte \xe9 alone is not valid UTF-8, so the left file counts as code page text. The
        // right file also has \xc3\xa9, the UTF-8 form of é, and must be reported as both.
        f.LoadBoth(f.Write("l.txt", "caf\xe9\n"), f.Write("r.txt", "caf\xc3\xa9 caf\xe9\n"));
        Choose(w, "German");
        // The expected text stops right before the code page itself, so the test doesn't depend on
        // which one is reported.
        QVERIFY2(
            w.SideFormatTip(TSide::Left).startsWith("Zeilenumbrüche: LF, Kodierung: Codepage "),
            qPrintable(w.SideFormatTip(TSide::Left)));
        QVERIFY2(w.SideFormatTip(TSide::Right).contains("Kodierung: UTF-8 und Codepage "),
                 qPrintable(w.SideFormatTip(TSide::Right)));
        Choose(w, "Russian");
        QVERIFY2(w.SideFormatTip(TSide::Left).contains("кодировка: кодовая страница "),
                 qPrintable(w.SideFormatTip(TSide::Left)));
    }

    // Qt's own dialogs speak the language file's Qt language: a message box
    // opened then, one open while the language changes, the file dialog's
    // labels, also after a restart. A file that names no Qt language gives
    // Qt's English back.
    void qtDialogsFollowTheLanguage() {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm"))
            QSKIP("Qt's translations are not installed (qt6-translations-l10n, scripts/setup.sh)");
        // Builds a new box on each call, because a button takes its text from the translation
        // installed at that moment.
        const auto yesText = [] {
            QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No);
            return box.button(QMessageBox::Yes)->text();
        };
        TWindowFixture f;
        // Names no Qt language. It is written before InstallShipped so that the restart there
        // lists it along with the others.
        Write(f.ProgramDir() + "language/Old.ini", LanguageText("Old", "[Menu]\n0001=&Alt\n"));
        InstallShipped(f);
        {
            // Exists before the switch and is never shown, yet its button must change as well.
            QMessageBox open(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No);
            Choose(f.Window(), "German");
            QCOMPARE(yesText(), QString("&Ja"));
            QApplication::processEvents(); // the language change is posted to every window
            QCOMPARE(open.button(QMessageBox::Yes)->text(), QString("&Ja"));
            QFileDialog files;
            // Only Qt's own dialog has the child label looked up below. A native one would leave
            // nothing to read.
            files.setOption(QFileDialog::DontUseNativeDialog);
            const QString lookIn = files.findChild<QLabel*>("lookInLabel")->text();
            // This comparison alone would also pass with no translation loaded, since translate()
            // then returns the English text. The next check excludes that.
            QCOMPARE(lookIn, QCoreApplication::translate("QFileDialog", "Look in:"));
            QVERIFY(lookIn != "Look in:");
            QFontDialog fonts;
            QStringList labels;
            for (const QLabel* label : fonts.findChildren<QLabel*>())
                labels << label->text();
            // The font dialog's labels are searched as a list, again in both directions: the
            // translated text is there and the English one is gone.
            QVERIFY(labels.contains(QCoreApplication::translate("QFontDialog", "&Font")));
            QVERIFY(!labels.contains("&Font"));
            Choose(f.Window(), "English");
            QCOMPARE(yesText(), QString("&Yes"));
            QApplication::processEvents();
            QCOMPARE(open.button(QMessageBox::Yes)->text(), QString("&Yes"));
        }
        // Russian is checked against Qt's own translation and not a fixed word, and must differ
        // from the English text.
        Choose(f.Window(), "Russian");
        QCOMPARE(yesText(), QCoreApplication::translate("QPlatformTheme", "&Yes"));
        QVERIFY(yesText() != "&Yes");
        f.Restart();
        QVERIFY(yesText() != "&Yes");
        // The file of before the Qt language keeps its own texts and English Qt.
        Choose(f.Window(), "Old");
        QCOMPARE(f.Window().Commands().Caption(f.Window().Commands().Item("nFile")),
                 QString("&Alt"));
        QCOMPARE(yesText(), QString("&Yes"));
        Choose(f.Window(), "German");
        QCOMPARE(yesText(), QString("&Ja"));
        // The window takes its translation with it.
        f.Window().close();
    }
};

// Creates the QApplication that the windows and dialogs need. The .moc include below belongs to
// it, because the test class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestWindowLanguage)
#include "test_window_language.moc"
