// Every language file shipped with the program: complete, its messages fit
// their arguments, and no two items of one menu share an access key.
#include "CommandTable.h"
#include "Commands.h"
#include "UnLang.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QStringConverter>
#include <QTest>

namespace {

// The tests read the files in the source tree, not an installed copy. The closing slash is needed,
// because bare file names are appended to this string.
const QString kFolder = QStringLiteral(QUORVANE_SOURCE_DIR "/resources/language/");

QString Str(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The access key of a caption, lower-cased; "&&" is a plain ampersand.
QString AccessKey(const QString& caption) {
    // Stopping one short of the end keeps caption[i + 1] in range, so an ampersand that ends the
    // caption gives no key.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] != '&')
            return caption[i + 1].toLower();
        // Steps over the second half of "&&". Without it "A&&B" would look at that second
        // ampersand next and report "b" as its key.
        ++i;
    }
    return {};
}

// The section of the language file that holds a row's caption.
QString SectionOf(const TMenuRow& row) {
    return Str(row.Section.empty() ? CommandTable::kMenuSection : row.Section);
}

// Collects from the program's own tables the keys a section has to hold. completeAndUtf8 uses the
// list in both directions: each key here must be in the file, and each key in the file must be
// here.
QStringList Keys(const char* section) {
    QStringList keys;
    const QString s = QString::fromLatin1(section);
    // Several menu rows may share one key, so a key already in the list is not added again.
    for (const TMenuRow& row : CommandTable::MenuRows())
        if (!row.Key.empty() && SectionOf(row) == s && !keys.contains(Str(row.Key)))
            keys << Str(row.Key);
    if (s == "ToolbarButton") {
        for (const TButtonRow& row : CommandTable::ButtonRows())
            if (row.Tag > 0)
                keys << TCommands::TagKey(row.Tag);
    } else if (s == "FilePanel") {
        // These keys, like the ten of DialogSearch below, are written out here and come from no
        // table. One added to the language files must be added here too, or completeAndUtf8
        // reports it as unused.
        keys << "0001"
             << "0002"
             << "0003";
    } else if (s == "DialogSearch") {
        for (int i = 1; i <= 10; ++i)
            keys << TCommands::TagKey(i);
    }
    // Runs for every section, not as another branch of the chain above, because messages may share
    // a section with menu or button texts.
    for (const TMessageDef& def : MessageTable())
        if (s == QLatin1String(def.Section))
            keys << QString::fromLatin1(def.Key);
    if (s == "Other")
        keys << Str(CommandTable::kTypeFileHintKey);
    return keys;
}

// completeAndUtf8 looks only at the sections named here, so a new section goes unchecked until it
// is added.
constexpr const char* kSections[] = {"Menu",          "ToolbarButton", "Messages",     "Other",
                                     "FilePanel",     "DialogSearch",  "ChangedFiles", "Loading",
                                     "FolderCompare", "Patch",         "Trash",        "Changes"};

} // namespace

class TestLanguageFiles : public QObject {
    Q_OBJECT
private slots:
    void shipped() {
        // Both lists are exact: adding a language means extending the file names here and the
        // display names below.
        QCOMPARE(QDir(kFolder).entryList({"*.ini"}, QDir::Files),
                 QStringList({"English.ini", "German.ini", "Russian.ini"}));
        QStringList names;
        for (const TLanguageEntry& e : ListLanguageFiles(kFolder))
            names << e.Name;
        QCOMPARE(names, QStringList({"English", "German", "Russian"}));
    }

    // Gives one row for each language file and serves the other data functions. Qt Test does not
    // run it as a test, since its name ends in _data.
    void file_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : QDir(kFolder).entryList({"*.ini"}, QDir::Files))
            QTest::newRow(qPrintable(name)) << name;
    }

    void completeAndUtf8() {
        QFETCH(QString, name);
        QFile raw(kFolder + name);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        auto decode = QStringDecoder(QStringDecoder::Utf8);
        decode(raw.readAll());
        QVERIFY(!decode.hasError());

        const TIniFile ini(kFolder + name);
        for (const char* section : kSections) {
            const QStringList keys = Keys(section);
            // With an empty list the loop below would pass without having looked at anything.
            QVERIFY(!keys.isEmpty());
            for (const QString& key : keys) {
                const auto value = ini.Value(QString::fromLatin1(section), key);
                // A value made only of blanks counts as missing.
                QVERIFY2(value && !value->trimmed().isEmpty(),
                         qPrintable(QString("%1 [%2] %3").arg(name, section, key)));
            }
            // Nothing the program would not read.
            for (const QString& key : ini.ReadSection(QString::fromLatin1(section)))
                QVERIFY2(keys.contains(key),
                         qPrintable(QString("%1 [%2] %3 unused").arg(name, section, key)));
        }
    }
    void completeAndUtf8_data() { file_data(); }

    void messagesFitTheirArguments() {
        QFETCH(QString, name);
        TMessages messages;
        TranslateMessages(TLanguageFile(kFolder + name), messages);
        for (const TMessageDef& def : MessageTable()) {
            QVariantList args;
            // Args holds one letter for each argument: "d" stands for a number, any other letter
            // for a text. An Args of "sd" thus gives the list "x", 3.
            for (const char* kind = def.Args; *kind; ++kind)
                args << (*kind == 'd' ? QVariant(3) : QVariant("x"));
            QString error;
            QVERIFY2(messages.Format(def.Id, args, &error), qPrintable(name + ": " + error));
        }
    }
    void messagesFitTheirArguments_data() { file_data(); }

    void accessKeysDistinctPerMenu() {
        QFETCH(QString, name);
        const TLanguageFile file(kFolder + name);
        // Menu name -> access key -> the captions using it.
        QMap<QString, QMap<QString, QStringList>> menus;
        for (const TMenuRow& row : CommandTable::MenuRows()) {
            if (row.Kind == TItemKind::Separator)
                continue;
            // A row without a key has the same caption in every language, but it still takes part,
            // since it can clash with a translated neighbour.
            const QString caption = row.Key.empty()
                                        ? Str(row.Caption)
                                        : file.Read(SectionOf(row), Str(row.Key), Str(row.Caption));
            const QString key = AccessKey(caption);
            // A menu caption without an access key is left out, so several of them in one menu are
            // no clash.
            if (!key.isEmpty())
                menus[Str(row.Menu)][key] << caption;
        }
        QMap<QString, QStringList> dialog;
        // Unlike the menu rows, these captions are stored even when they have no access key. Such
        // a caption lands under the empty key, which the final check rejects.
        for (const char* key : {"0002", "0005", "0006", "0007", "0008", "0010"}) {
            const QString caption = file.Read("DialogSearch", key, {});
            dialog[AccessKey(caption)] << caption;
        }
        menus["DialogSearch"] = dialog;
        // Keys are compared within one menu only. "&Save" and "&Search" in the same menu both land
        // under "s", giving a list of two and a failure, while in different menus they may
        // coexist.
        for (auto menu = menus.cbegin(); menu != menus.cend(); ++menu)
            for (auto key = menu->cbegin(); key != menu->cend(); ++key)
                QVERIFY2(key->size() == 1 && !key.key().isEmpty(),
                         qPrintable(QString("%1, %2: \"%3\" on %4")
                                        .arg(name, menu.key(), key.key(), key->join(" | "))));
    }
    void accessKeysDistinctPerMenu_data() { file_data(); }

    // Applying English after another language gives the built-in texts back.
    void englishRestoresBuiltInTexts() {
        // The reads below hand over an empty text in place of the built-in one, so the built-in
        // text cannot stand in for an entry and hide a difference.
        const TLanguageFile file(kFolder + "English.ini");
        for (const TButtonRow& row : CommandTable::ButtonRows())
            if (row.Tag > 0)
                QCOMPARE(file.Read("ToolbarButton", TCommands::TagKey(row.Tag), {}), Str(row.Hint));
        for (const TMessageDef& def : MessageTable())
            QCOMPARE(file.Read(def.Section, def.Key, {}), QString::fromUtf8(def.English));
        // A key shared by items of different captions ("&Sort Modes" and
        // "&Sort modes") can only give one of them back.
        QMap<std::pair<QString, QString>, QSet<QString>> captions;
        for (const TMenuRow& row : CommandTable::MenuRows())
            if (!row.Key.empty())
                captions[{SectionOf(row), Str(row.Key)}] << Str(row.Caption);
        // The captions are kept as a set, so the same caption on several rows counts once and is
        // still checked. Only keys with two or more different captions are passed over.
        for (auto it = captions.cbegin(); it != captions.cend(); ++it)
            if (it->size() == 1)
                QCOMPARE(file.Read(it.key().first, it.key().second, {}), *it->cbegin());
    }
};

QTEST_MAIN(TestLanguageFiles)
#include "test_language_files.moc"
