/*
 * Runs the real main window for tests, with its dialogs answered from queues instead of by a user.
 * Restart builds the window and hands it a TScriptedDialogs; a test queues answers, triggers an
 * action and then looks at the recorded calls, the panes or the files. The remaining helpers write
 * and read fixture files, by text path or by raw bytes, and bring panels and panes into a known
 * state.
 */
#include "WindowFixture.h"

#include "FileListGrid.h"
#include "FileListModel.h"
#include "TextPane.h"
#include "UnSearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTest>
#include <fcntl.h>
#include <unistd.h>

// With no answer queued the result is an empty string, which is also how a Qt file dialog reports
// a cancel.
QString TScriptedDialogs::OpenFileName(QWidget*, const QString& folder, const QString&) {
    OpenFolders << folder;
    return OpenAnswers.isEmpty() ? QString() : OpenAnswers.takeFirst();
}

QString TScriptedDialogs::SaveFileName(QWidget*, const QString& preset) {
    SavePresets << preset;
    return SaveAnswers.isEmpty() ? QString() : SaveAnswers.takeFirst();
}

int TScriptedDialogs::RunSearch(TSearch& dialog) {
    ++Searches;
    if (SearchAnswers.isEmpty())
        return QDialog::Rejected;
    const TSearchAnswer answer = SearchAnswers.takeFirst();
    dialog.cbFindText->setEditText(answer.Text);
    dialog.cbSize->setChecked(answer.CaseSensitive);
    dialog.cbWholeWord->setChecked(answer.WholeWords);
    // The fields are already filled at this point, so an unconfirmed answer acts like typing and
    // then cancelling.
    if (!answer.Confirm)
        return QDialog::Rejected;
    // The dialog is never executed; its own button handler is called directly before acceptance is
    // reported.
    dialog.Button1Click();
    return QDialog::Accepted;
}

bool TScriptedDialogs::ChooseFont(QWidget*, QFont& font) {
    ++FontDialogs;
    // Recorded before the answer overwrites it, so tests see the font the dialog was opened with.
    FontPresets << font;
    if (FontConfirm)
        font = FontAnswer;
    return FontConfirm;
}

QMessageBox::StandardButton TScriptedDialogs::Ask(QWidget*, QMessageBox::Icon icon,
                                                  const QString& caption, const QString& text,
                                                  QMessageBox::StandardButtons buttons) {
    Asked << TQuestion{icon, caption, text, buttons};
    // The question is recorded first, so the hook can inspect it, and an answer queued by the hook
    // still counts for this very question.
    if (OnAsk)
        OnAsk(Asked.last());
    if (!Answers.isEmpty())
        return Answers.takeFirst();
    // Without a queued answer the offered button with the lowest bit is pressed: Yes for Yes and
    // No, Ok for Ok and Cancel.
    for (int bit = 0; bit < 32; ++bit)
        if (buttons & (1u << bit))
            return static_cast<QMessageBox::StandardButton>(1u << bit);
    return QMessageBox::NoButton;
}

namespace {

// The trash (GIO) reads the data folder and the home folder once per
// process (and fails while that home is gone), so every fixture of a test
// program shares them, made for the program and removed after it.
QByteArray ProcessDataHome() {
    // The static folder is made on the first call and stays until the program ends, so each call
    // returns the same path.
    static const QTemporaryDir data;
    return QFile::encodeName(data.path());
}

QByteArray ProcessHome() {
    static const QTemporaryDir home;
    return QFile::encodeName(home.path());
}

} // namespace

TWindowFixture::TWindowFixture() {
    qputenv("HOME", ProcessHome());
    // The settings folder lies under FHome, not in the shared home. All variables are set before
    // Restart, so the window's constructor already sees them.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(FHome.path()) + "/config");
    qputenv("XDG_DATA_HOME", ProcessDataHome());
    Restart();
}

TWindowFixture::~TWindowFixture() = default;

void TWindowFixture::Restart() {
    if (FWindow)
        FWindow->close();
    // Assigning alone would build the new window while the old one still exists; the reset makes
    // sure the old one is gone first.
    FWindow.reset();
    FWindow = std::make_unique<TFMain>(FProgramDir.path());
    auto dialogs = std::make_unique<TScriptedDialogs>();
    // The pointer is taken before the move empties dialogs. Each restart brings a new object, so
    // queued answers and records do not carry over.
    FDialogs = dialogs.get();
    FWindow->SetDialogs(std::move(dialogs));
    FWindow->show();
    FWindow->activateWindow();
    if (!QTest::qWaitForWindowActive(FWindow.get()))
        qWarning("the main window did not become active");
}

QString TWindowFixture::Write(const QString& name, const QByteArray& bytes) const {
    const QString path = Files() + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}

QByteArray TWindowFixture::Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Takes the name as raw bytes and goes straight to the system call, so names that are not valid
// UTF-8 can be created.
void TWindowFixture::WriteBytes(const QByteArray& path, const QByteArray& bytes) {
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
        qFatal("cannot write fixture %s", path.constData());
    ::close(fd);
}

bool TWindowFixture::ExistsBytes(const QByteArray& path) {
    return ::access(path.constData(), F_OK) == 0;
}

QByteArray TWindowFixture::ReadBytes(const QByteArray& path) {
    QFile file;
    const int fd = ::open(path.constData(), O_RDONLY);
    // QFile takes over the descriptor and closes it, so the name never passes through a QString.
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return {};
    return file.readAll();
}

void TWindowFixture::AddByteNameRows() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("lookAlike");
    // The byte e9 alone is not valid UTF-8. The look-alike holds the replacement character ef bf
    // bd that decoding would put there, so a test can tell whether the real bytes were kept.
    QTest::newRow("latin-1") << QByteArray("caf\xe9.txt") << QByteArray("caf\xef\xbf\xbd.txt");
    QTest::newRow("lone continuation byte")
        << QByteArray("\x80z.txt") << QByteArray("\xef\xbf\xbdz.txt");
}

TFileListGrid* TWindowFixture::PickInPanel(int side, const QByteArray& folder,
                                           const QByteArray& name, Qt::Key key) {
    TFileListGrid* panel = FWindow->Panel(side);
    panel->Model().SetDirectory(folder);
    panel->Model().SelectItemByName(name);
    Focus(panel);
    // Key_unknown means that no key is sent; the item is then only selected and the panel focused.
    if (key != Qt::Key_unknown)
        QTest::keyClick(panel, key);
    return panel;
}

void TWindowFixture::LoadBoth(const QString& left, const QString& right) {
    FWindow->SetFileName(TSide::Left, QFile::encodeName(left));
    FWindow->LoadSide(1);
    FWindow->SetFileName(TSide::Right, QFile::encodeName(right));
    FWindow->LoadSide(2);
}

QStringList TWindowFixture::PaneLines(int side) const {
    TTextPane* pane = FWindow->Pane(side);
    // Splitting an empty text would give one empty line instead of none.
    if (pane->LineCount() == 0)
        return {};
    return pane->text().split('\n');
}

QList<int> TWindowFixture::PaneMarks(int side) const {
    TTextPane* pane = FWindow->Pane(side);
    QList<int> marks;
    for (int line = 1; line <= pane->LineCount(); ++line)
        marks << pane->MarkAt(line);
    return marks;
}

void TWindowFixture::Focus(QWidget* widget) {
    widget->setFocus(Qt::MouseFocusReason);
    // Pending events are handled here so that the effects of the focus change are in place before
    // the caller goes on.
    QApplication::processEvents();
}

QStringList MarkedNames(const TFileListModel& model) {
    QStringList names;
    for (const TFileItem& item : model.Items())
        if (item.Marked)
            names << QString::fromUtf8(item.Name);
    // Sorting makes the result independent of the order in which the panel shows its items.
    names.sort();
    return names;
}
