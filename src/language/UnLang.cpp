/*
 * Reads interface texts from language files and puts them into the message table and the find
 * dialog. Each lookup for a message or a control passes the text shown now as the default, so a
 * key the file lacks leaves that text standing, even if it came from another language applied
 * before. Listing a folder opens its *.ini files one by one and keeps those whose header gives a
 * display name.
 */
#include "UnLang.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>

TLanguageFile::TLanguageFile(const QString& path) : FIni(path) {}

QString TLanguageFile::Read(const QString& section, const QString& key,
                            const QString& current) const {
    return FIni.ReadString(section, key, current);
}

QString TLanguageFile::DisplayName() const {
    return FIni.ReadString(QString::fromLatin1(Language::kHeaderSection),
                           QString::fromLatin1(Language::kNameKey), QString());
}

QString TLanguageFile::QtTranslation() const {
    return FIni.ReadString(QString::fromLatin1(Language::kQtSection),
                           QString::fromLatin1(Language::kQtTranslationKey), QString());
}

std::vector<TLanguageEntry> ListLanguageFiles(const QString& folder) {
    QDir dir(folder);
    // Hidden files count as on the desktop the files came from; the pattern
    // matches "*.INI" too.
    const QFileInfoList found = dir.entryInfoList(
        {QStringLiteral("*.ini")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    std::vector<TLanguageEntry> entries;
    for (const QFileInfo& info : found) {
        const QString name = TLanguageFile(info.filePath()).DisplayName();
        // An .ini file without a display name in its header is not offered as a language.
        if (!name.isEmpty())
            entries.push_back({info.fileName(), name});
    }
    // The listing above comes unsorted, so the order is made here. QString compares by character
    // code, which puts "Z.ini" before "a.ini".
    std::sort(entries.begin(), entries.end(), [](const TLanguageEntry& a, const TLanguageEntry& b) {
        return a.FileName < b.FileName;
    });
    return entries;
}

void TranslateMessages(const TLanguageFile& file, TMessages& messages) {
    for (const TMessageDef& def : MessageTable())
        messages.SetText(def.Id, file.Read(QString::fromLatin1(def.Section),
                                           QString::fromLatin1(def.Key), messages.Text(def.Id)));
}

namespace {

struct TSearchText {
    const char* Key;
    const char* Control; // empty for the dialog's own caption
};

// The control names are the object names set in the find dialog. A control renamed there must be
// renamed here too, or its row is passed over and its caption stays as it was.
constexpr TSearchText kSearchTexts[] = {
    {"0001", ""},        {"0002", "Label1"},      {"0003", "GroupBox4"}, {"0004", "GroupBox3"},
    {"0005", "cbSize"},  {"0006", "cbWholeWord"}, {"0007", "rbForward"}, {"0008", "rbBack"},
    {"0009", "Button2"}, {"0010", "Button3"},
};

QString CaptionOf(const QWidget* w, bool isDialog) {
    if (isDialog)
        return w->windowTitle();
    if (auto* box = qobject_cast<const QGroupBox*>(w))
        return box->title();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    return w->windowTitle();
}

// A caption of another length gets the width it needs, as far as the room
// it has: up to its buddy on the right (a label) or its parent's edge.
void FitToText(QWidget* w) {
    // In a parent 200 wide, a control at x = 150 has 200 - 150 - 4 = 46 of room: a text that wants
    // 60 gets 46, one that wants 30 gets 30.
    const int wanted = w->sizeHint().width();
    int room = w->parentWidget() ? w->parentWidget()->width() - w->x() - 4 : wanted;
    if (auto* label = qobject_cast<QLabel*>(w);
        label && label->buddy() && label->buddy()->parentWidget() == label->parentWidget() &&
        label->buddy()->x() > label->x())
        room = label->buddy()->x() - label->x() - 4;
    // The room is negative when the control starts beyond its parent's edge; the lower bound of 1
    // keeps the width positive.
    w->resize(std::max(1, std::min(wanted, room)), w->height());
}

void SetCaptionOf(QWidget* w, bool isDialog, const QString& text) {
    if (isDialog)
        w->setWindowTitle(text); // NOLINT(bugprone-branch-clone): whatever kind the dialog is
    else if (auto* box = qobject_cast<QGroupBox*>(w))
        box->setTitle(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(text);
        // Other buttons, such as push buttons, keep the size they have.
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
            FitToText(w);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setTextFormat(Qt::PlainText); // a language file holds texts, never markup
        label->setText(text);
        FitToText(w);
    } else
        w->setWindowTitle(text);
}

} // namespace

void TranslateSearchForm(const TLanguageFile& file, QWidget* dialog) {
    if (!dialog)
        return;
    const QString section = QStringLiteral("DialogSearch");
    for (const TSearchText& row : kSearchTexts) {
        const bool isDialog = *row.Control == '\0';
        QWidget* w =
            isDialog ? dialog : dialog->findChild<QWidget*>(QString::fromLatin1(row.Control));
        if (!w)
            continue;
        // The caption is read back before it is set, so it can serve as the default.
        SetCaptionOf(w, isDialog,
                     file.Read(section, QString::fromLatin1(row.Key), CaptionOf(w, isDialog)));
    }
}
