/*
 * Tests the file grid through its viewport: simulated clicks and keys go in, and the model's
 * state, the emitted signals or the pixels of a grabbed picture are checked. The tests build a
 * TGridWindow of fixed size, list a folder through the model, choose a sort mode and then act,
 * because row numbers mean something only once the order is known. Row 0 is the title and entries
 * start at row 1, each row 16 pixels high, so an unscrolled row n begins at y = 16 * n. The colour
 * rules alone are tested without a window.
 */
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include "FileListGrid.h"
#include "FileListKeys.h"
#include "Fixture.h"

using namespace fixture;

// Lets the sort mode travel in a QVariant, which the data tables need for their columns and
// QFETCH.
Q_DECLARE_METATYPE(TSortFile)

namespace {

// The middle of the 16-pixel title row, since a click on its top edge does not sort.
constexpr int kTitleY = 8;

// A window holding one grid whose viewport is exactly 300 pixels wide when
// nothing needs scrolling: a name column of 300 - 1 - 64 - 80 - 1 = 154.
struct TGridWindow {
    QWidget Window;
    // Owned by Window as its child, so it is not deleted here.
    TFileListGrid* Grid;

    TGridWindow() {
        auto* layout = new QVBoxLayout(&Window);
        // Without margins, and without the frame removed below, the viewport is as wide as the
        // window; the fixed x positions in the tests depend on that.
        layout->setContentsMargins(0, 0, 0, 0);
        Grid = new TFileListGrid(&Window);
        Grid->Model().SetVolumes(AllDrivesReady());
        Grid->setFrameShape(QFrame::NoFrame);
        QFont font = Grid->font();
        font.setStyleStrategy(QFont::NoAntialias); // glyph pixels in their exact colour
        Grid->setFont(font);
        layout->addWidget(Grid);
        Window.resize(300, 240);
        Window.show();
        // Tests click and grab right after construction, so the window has to be on screen and
        // laid out by then.
        QVERIFY(QTest::qWaitForWindowExposed(&Window));
    }
    TFileListModel& Model() { return Grid->Model(); }
    QWidget* View() { return Grid->viewport(); }
    // Grabs the viewport rather than the grid, so picture coordinates are the same as those of
    // CellRect and of the mouse clicks.
    QImage Picture() { return View()->grab().toImage(); }
};

// Counts exact matches only, so a blended shade is not counted. The loops include bottom and right
// because QRect gives the last pixel inside the area. The area has to lie within the image.
int CountColor(const QImage& image, const QRect& area, const QColor& color) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == color;
    return count;
}

} // namespace

class TestFileListGrid : public QObject {
    Q_OBJECT

    QTemporaryDir FTemp;
    // Ends with a slash, as names are appended to it directly. It is filled once and shared, so a
    // test that needs other contents makes its own folder beside it and leaves this one unchanged.
    QString FRoot;

private slots:
    void initTestCase();

    void layoutOfColumns();
    void titleClick_data();
    void titleClick();
    void titleClicksToggle();
    void sortKeys_data();
    void sortKeys();
    void actionKeys();
    void navigationKeys();
    void upOneLevelScrollsOnlyWhenNeeded();
    void doubleClick();
    void entryColors_data();
    void entryColors();
    void drawsMarksFocusAndIcons();
    void drawsOnlyHereApart();
    void drawsSortArrow_data();
    void drawsSortArrow();
    void repaintSuspensionNests();
    void enterAndExitFollowTheFocusWidget();
    void titlesAndSelColorAreProperties();
};

void TestFileListGrid::initTestCase() {
    QVERIFY(FTemp.isValid());
    FRoot = FTemp.path() + "/T/";
    // The folder T need not exist beforehand: creating its first subfolder also creates missing
    // parents.
    MakeExampleFolder(FRoot);
}

void TestFileListGrid::layoutOfColumns() {
    TGridWindow w;
    QCOMPARE(w.View()->width(), 300);
    QCOMPARE(w.Grid->ColWidth(0), 1);
    QCOMPARE(w.Grid->ColWidth(1), 154);
    QCOMPARE(w.Grid->ColWidth(2), 64);
    QCOMPARE(w.Grid->ColWidth(3), 80);
    w.Window.resize(400, 240);
    // The 100 extra pixels all go to the name column, 154 + 100 = 254. The new size may arrive
    // through events, hence the wait.
    QTRY_COMPARE(w.Grid->ColWidth(1), 254);
    QCOMPARE(w.Grid->horizontalScrollBar()->isVisible(), false);
    // The name column starts after the 1-pixel spacer, and row 1 starts below the 16-pixel title.
    QCOMPARE(w.Grid->CellRect(1, 1), QRect(1, 16, 254, 16));
}

// Each row gives a sort mode, one click and the mode expected after it. The left half of the name
// title sorts by name and the right half by extension; a click for the mode already in force
// reverses it, and one for a reversed mode restores the forward order. Rows whose mode stays the
// same are clicks that must not sort.
void TestFileListGrid::titleClick_data() {
    QTest::addColumn<TSortFile>("before");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("button");
    QTest::addColumn<TSortFile>("after");
    // Columns: 0 at 0 (1 wide), name at 1 (154), size at 155 (64), date at 219 (80).
    const auto row = [](const char* tag, TSortFile before, QPoint pos, TSortFile after,
                        Qt::MouseButton button = Qt::LeftButton) {
        // The button is stored as an int and cast back in titleClick.
        QTest::newRow(tag) << before << pos << int(button) << after;
    };
    row("left half of name", TSortFile::smExt, {20, kTitleY}, TSortFile::smName);
    row("right half of name", TSortFile::smRevName, {120, kTitleY}, TSortFile::smExt);
    row("right half while ext", TSortFile::smExt, {120, kTitleY}, TSortFile::smRevExt);
    row("size while rev size", TSortFile::smRevSize, {180, kTitleY}, TSortFile::smSize);
    row("date while date", TSortFile::smDate, {260, kTitleY}, TSortFile::smRevDate);
    // Column borders have a dead zone of 4 pixels on either side. The border at 155 therefore
    // swallows clicks from 151 to 159, and 160 is the first position that sorts by size.
    row("just inside a border", TSortFile::smExt, {160, kTitleY}, TSortFile::smSize);
    row("on a border", TSortFile::smExt, {155, kTitleY}, TSortFile::smExt);
    row("4 px right of a border", TSortFile::smExt, {159, kTitleY}, TSortFile::smExt);
    row("4 px left of a border", TSortFile::smExt, {151, kTitleY}, TSortFile::smExt);
    row("spacer column", TSortFile::smExt, {0, kTitleY}, TSortFile::smExt);
    // The last column ends at 219 + 80 = 299, so this pixel belongs to no column.
    row("right of the last column", TSortFile::smExt, {299, kTitleY}, TSortFile::smExt);
    row("top edge", TSortFile::smExt, {20, 0}, TSortFile::smExt);
    row("entry row", TSortFile::smExt, {20, 16}, TSortFile::smExt);
    row("right button", TSortFile::smExt, {20, kTitleY}, TSortFile::smExt, Qt::RightButton);
}

void TestFileListGrid::titleClick() {
    QFETCH(TSortFile, before);
    QFETCH(QPoint, pos);
    QFETCH(int, button);
    QFETCH(TSortFile, after);
    TGridWindow w;
    w.Model().SetDirectory(FRoot);
    w.Model().SetSortFile(before);
    w.Model().SetRow(4);
    // Remembered by name, because sorting may give the same entry another row number.
    const QString current = w.Model().CurrentItem()->Name;
    QTest::mouseClick(w.View(), Qt::MouseButton(button), {}, pos);
    QCOMPARE(w.Model().SortFile(), after);
    if (pos.y() < 16) // the title row never moves the current entry
        QCOMPARE(w.Model().CurrentItem()->Name, current);
}

void TestFileListGrid::titleClicksToggle() {
    TGridWindow w;
    w.Model().SetDirectory(FRoot);
    w.Model().SetSortFile(TSortFile::smExt);
    QList<TSortFile> seen;
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(w.View(), Qt::LeftButton, {}, {20, kTitleY});
        seen << w.Model().SortFile();
    }
    // The first click switches from extension to name, and the next two flip the direction back
    // and forth.
    QCOMPARE(seen, (QList<TSortFile>{TSortFile::smName, TSortFile::smRevName, TSortFile::smName}));
    // An empty list keeps its mode: nothing to sort.
    w.Model().SetDirectory(FTemp.path() + "/NoSuchFolder/");
    // x = 180 is in the size title, where a click would change the mode if there were entries.
    QTest::mouseClick(w.View(), Qt::LeftButton, {}, {180, kTitleY});
    QCOMPARE(w.Model().SortFile(), TSortFile::smName);
}

// Ctrl with F3 to F7 picks name, extension, date, size or no sorting, with the same reversal rule
// as the title clicks. The keypad flag is ignored, but an added Shift or Alt, or a missing Ctrl,
// leaves the mode alone.
void TestFileListGrid::sortKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<TSortFile>("before");
    QTest::addColumn<TSortFile>("after");
    // Kept as an int so that it can be combined with other modifiers and stored in the int column.
    const int ctrl = Qt::ControlModifier;
    const auto row = [](const char* tag, int key, int mods, TSortFile before, TSortFile after) {
        QTest::newRow(tag) << key << mods << before << after;
    };
    row("Ctrl+F3", Qt::Key_F3, ctrl, TSortFile::smExt, TSortFile::smName);
    row("Ctrl+F3 again", Qt::Key_F3, ctrl, TSortFile::smName, TSortFile::smRevName);
    row("Ctrl+F3 from rev", Qt::Key_F3, ctrl, TSortFile::smRevName, TSortFile::smName);
    row("Ctrl+F4", Qt::Key_F4, ctrl, TSortFile::smExt, TSortFile::smRevExt);
    row("Ctrl+F5", Qt::Key_F5, ctrl, TSortFile::smExt, TSortFile::smDate);
    row("Ctrl+F5 again", Qt::Key_F5, ctrl, TSortFile::smDate, TSortFile::smRevDate);
    row("Ctrl+F6", Qt::Key_F6, ctrl, TSortFile::smRevSize, TSortFile::smSize);
    row("Ctrl+F7", Qt::Key_F7, ctrl, TSortFile::smRevDate, TSortFile::smNone);
    row("Ctrl+keypad F3", Qt::Key_F3, ctrl | Qt::KeypadModifier, TSortFile::smExt,
        TSortFile::smName);
    row("Shift+Ctrl+F3", Qt::Key_F3, ctrl | Qt::ShiftModifier, TSortFile::smExt, TSortFile::smExt);
    row("Alt+Ctrl+F4", Qt::Key_F4, ctrl | Qt::AltModifier, TSortFile::smExt, TSortFile::smExt);
    row("F3 alone", Qt::Key_F3, 0, TSortFile::smExt, TSortFile::smExt);
    row("F7 alone", Qt::Key_F7, 0, TSortFile::smExt, TSortFile::smExt);
}

void TestFileListGrid::sortKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(TSortFile, before);
    QFETCH(TSortFile, after);
    TGridWindow w;
    w.Model().SetDirectory(FRoot);
    w.Model().SetSortFile(before);
    // The current entry is chosen after the first sort; the last check then shows that it stays
    // current when the key reorders the list, wherever its row ends up.
    w.Model().SelectItemByName("Makefile");
    QTest::keyClick(w.Grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w.Model().SortFile(), after);
    QCOMPARE(w.Model().CurrentItem()->Name, QStringLiteral("Makefile"));
}

// Follows one grid through the keys that delete, select, mark, enter and leave. The steps build on
// each other: the current row left by one is where the next begins, so their order matters.
void TestFileListGrid::actionKeys() {
    TGridWindow w;
    QSignalSpy deletes(w.Grid, &TFileListGrid::OnFileDelete);
    QSignalSpy selects(w.Grid, &TFileListGrid::OnFileSelect);
    QSignalSpy changes(w.Grid, &TFileListGrid::OnDirectoryChanged);
    w.Model().SetDirectory(FRoot);
    w.Model().SetSortFile(TSortFile::smName); // .., Docs, src, a.c, B.txt, Makefile, readme.TXT
    w.Model().SetRow(4);

    for (const auto mods : {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier})
        QTest::keyClick(w.Grid, Qt::Key_Delete, mods);
    QTest::keyClick(w.Grid, Qt::Key_F8);
    // Three Delete presses, each with a different modifier, and one F8. The grid only announces
    // the request, so a.c is still there for the steps below.
    QCOMPARE(deletes.count(), 4);
    QCOMPARE(deletes.at(1).at(0).value<TFileListGrid*>(), w.Grid);
    QCOMPARE(deletes.at(1).at(1).toString(), QStringLiteral("a.c"));

    QTest::keyClick(w.Grid, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(w.Grid, Qt::Key_Enter, Qt::KeypadModifier);
    // Both Return and the keypad's Enter select the file, and Shift makes no difference.
    QCOMPARE(selects.count(), 2);
    QCOMPARE(selects.at(0).at(1).toString(), QStringLiteral("a.c"));

    QTest::keyClick(w.Grid, Qt::Key_Insert);
    // Items are counted from 0 and rows from 1, so row 4 is item 3. Insert marks the entry and
    // then moves down one row.
    QVERIFY(w.Model().Items()[3].Marked);
    QCOMPARE(w.Model().Row(), 5);

    w.Model().SetRow(3); // src
    // Drops the signals from the setup, so that only the moves into src and back are counted.
    changes.clear();
    QTest::keyClick(w.Grid, Qt::Key_Return);
    QCOMPARE(w.Model().Directory(), FRoot + "src/");
    QTest::keyClick(w.Grid, Qt::Key_PageUp, Qt::ControlModifier | Qt::ShiftModifier);
    // Shift together with Ctrl+PageUp is not the go-up key, so the directory stays.
    QCOMPARE(w.Model().Directory(), FRoot + "src/");
    QTest::keyClick(w.Grid, Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(w.Model().Directory(), FRoot);
    QCOMPARE(w.Model().CurrentItem()->Name, QStringLiteral("src"));
    // One change for entering src and one for leaving it; the ignored key press adds none.
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(0).at(0).value<TFileListGrid*>(), w.Grid);

    // Nothing to act on in an empty list.
    w.Model().SetDirectory(FTemp.path() + "/NoSuchFolder/");
    deletes.clear();
    QTest::keyClick(w.Grid, Qt::Key_Delete);
    QTest::keyClick(w.Grid, Qt::Key_Insert);
    QCOMPARE(deletes.count(), 0);
    // The current row stays at 1 even when there is no entry to stand on.
    QCOMPARE(w.Model().Row(), 1);
}

// Uses a list longer than the view, so that moving the current row and scrolling can be told
// apart. Each key starts from the state the one before it left.
void TestFileListGrid::navigationKeys() {
    const QString dir = FTemp.path() + "/many/";
    MakeFolder(dir, At(2020, 1, 1, 0, 0));
    // Names run from f00 to f39; the leading zero makes name order and number order agree.
    for (int i = 0; i < 40; ++i)
        MakeFile(dir + QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0')), i,
                 At(2020, 1, 1, 0, 0));
    TGridWindow w; // 240 high: 14 whole rows below the title
    w.Model().SetDirectory(dir);
    const int page = w.Grid->VisibleRowCount();
    QCOMPARE(page, 14);
    const int last = w.Model().RowCount() - 1;
    // Forty files and ".." make 41 entries, and RowCount includes the title row, so the last row
    // is 41.
    QCOMPARE(last, 41);

    QTest::keyClick(w.Grid, Qt::Key_Down);
    QCOMPARE(w.Model().Row(), 2);
    QTest::keyClick(w.Grid, Qt::Key_Up);
    QTest::keyClick(w.Grid, Qt::Key_Up);
    // The second Up has nowhere to go: the title row can never become current.
    QCOMPARE(w.Model().Row(), 1);
    QTest::keyClick(w.Grid, Qt::Key_PageDown);
    QCOMPARE(w.Model().Row(), 1 + page);
    QTest::keyClick(w.Grid, Qt::Key_End);
    QCOMPARE(w.Model().Row(), last);
    // 41 - 14 + 1 = 28, which puts the last entry on the lowest whole row.
    QCOMPARE(w.Grid->TopRow(), last - page + 1); // the current row stays in view
    QTest::keyClick(w.Grid, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(w.Model().Row(), 1);
    QCOMPARE(w.Grid->TopRow(), 1);
    QTest::keyClick(w.Grid, Qt::Key_Down, Qt::ControlModifier); // scrolls only
    QCOMPARE(w.Model().Row(), 1);
    QCOMPARE(w.Grid->TopRow(), 2);
    QTest::keyClick(w.Grid, Qt::Key_PageDown, Qt::ControlModifier);
    // Ctrl+PageDown goes to the last row in view without scrolling: with the top at 2 that is 2 +
    // 14 - 1 = 15.
    QCOMPARE(w.Model().Row(), 2 + page - 1);
    QTest::keyClick(w.Grid, Qt::Key_Right);
    QCOMPARE(w.Model().Row(), 2 + page - 1);
    w.Model().SelectItemByName("f39");
    // Selecting by name from code also scrolls the entry into view, without a key press.
    QCOMPARE(w.Grid->TopRow() + page - 1 >= w.Model().Row(), true);
    // A click on an entry row makes it current.
    w.Grid->SetTopRow(1);
    // y = 53 is inside row 3, given that the view was just put back to its top.
    QTest::mouseClick(w.View(), Qt::LeftButton, {}, {40, 16 * 3 + 5});
    QCOMPARE(w.Model().Row(), 3);
}

// Going up lands on the folder just left; the new listing is seen from its
// top, scrolled only as far as that entry needs, however far down the
// folder just left was scrolled.
void TestFileListGrid::upOneLevelScrollsOnlyWhenNeeded() {
    const QString dir = FTemp.path() + "/up/";
    MakeFolder(dir + "aa", At(2020, 1, 1, 0, 0));
    // Fills aa with forty files and also puts forty folders beside it, so both the inner and the
    // outer listing are longer than the view.
    for (int i = 0; i < 40; ++i) {
        const QString number = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        MakeFile(dir + "aa/f" + number, i, At(2020, 1, 1, 0, 0));
        MakeFolder(dir + "d" + number, At(2020, 1, 1, 0, 0));
    }
    TGridWindow w;
    w.Model().SetDirectory(dir);
    w.Model().SetSortFile(TSortFile::smName);
    const int page = w.Grid->VisibleRowCount();

    w.Model().SetDirectory(dir + "aa/");
    QTest::keyClick(w.Grid, Qt::Key_End);
    // Scrolls the inner list to its end, at top row 28, so that a scroll position carried over to
    // the parent would be noticed below.
    QCOMPARE(w.Grid->TopRow(), 41 - page + 1);
    w.Model().GoUpOneLevel();
    // By name the parent lists "..", aa, d00 and so on, so aa is row 2. It fits in the view from
    // the top, and no scrolling is needed.
    QCOMPARE(w.Model().Row(), 2);
    QCOMPARE(w.Grid->TopRow(), 1);

    w.Model().SetDirectory(dir + "d35/");
    w.Model().GoUpOneLevel();
    // Folder dNN stands at row NN + 3, so d35 is row 38. The view moves just far enough to show it
    // at the bottom, with top row 38 - 14 + 1 = 25.
    QCOMPARE(w.Model().Row(), 38);
    QCOMPARE(w.Grid->TopRow(), 38 - page + 1);
}

void TestFileListGrid::doubleClick() {
    TGridWindow w;
    QSignalSpy selects(w.Grid, &TFileListGrid::OnFileSelect);
    w.Model().SetDirectory(FRoot);
    w.Model().SetSortFile(TSortFile::smName);
    QTest::mouseDClick(w.View(), Qt::LeftButton, {}, {40, kTitleY});
    // A double click on the title neither opens a folder nor selects a file.
    QCOMPARE(w.Model().Directory(), FRoot);
    QCOMPARE(selects.count(), 0);

    QTest::mouseDClick(w.View(), Qt::LeftButton, {}, {40, 16 * 4 + 4}); // a.c
    QCOMPARE(selects.count(), 1);
    QCOMPARE(selects.at(0).at(1).toString(), QStringLiteral("a.c"));

    QTest::mouseDClick(w.View(), Qt::LeftButton, {}, {40, 16 * 3 + 4}); // src
    QCOMPARE(w.Model().Directory(), FRoot + "src/");
    // src is empty, so ".." is its sole entry, and a double click in the blank area at row 9 still
    // goes up.
    QTest::mouseDClick(w.View(), Qt::LeftButton, {}, {40, 16 * 9}); // below the entries: ".."
    QCOMPARE(w.Model().Directory(), FRoot);
}

// Lists how focus, current row and mark combine. A marked current row has yellow text with focus
// and the selection colour without it. For rows that are not current, focus plays no part, so it
// is varied between the last two cases instead of doubling them.
void TestFileListGrid::entryColors_data() {
    QTest::addColumn<bool>("current");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<int>("background"); // palette role
    QTest::addColumn<QColor>("text");    // invalid: the palette's role in `textRole`
    QTest::addColumn<int>("textRole");
    // An unusual colour, unlikely to equal a palette entry by chance. entryColors passes the same
    // value and has to be kept in step with it.
    const QColor sel(1, 2, 3);
    QTest::newRow("focused current") << true << true << false << int(QPalette::Highlight)
                                     << QColor() << int(QPalette::HighlightedText);
    QTest::newRow("focused current marked")
        << true << true << true << int(QPalette::Highlight) << QColor(255, 255, 0) << 0;
    QTest::newRow("unfocused current")
        << true << false << false << int(QPalette::Button) << QColor() << int(QPalette::Text);
    QTest::newRow("unfocused current marked")
        << true << false << true << int(QPalette::Button) << sel << 0;
    QTest::newRow("other") << false << true << false << int(QPalette::Base) << QColor()
                           << int(QPalette::Text);
    QTest::newRow("other marked") << false << false << true << int(QPalette::Base) << sel << 0;
}

void TestFileListGrid::entryColors() {
    QFETCH(bool, current);
    QFETCH(bool, focused);
    QFETCH(bool, marked);
    QFETCH(int, background);
    QFETCH(QColor, text);
    QFETCH(int, textRole);
    QPalette palette;
    const TEntryColors colors = EntryColors(palette, QColor(1, 2, 3), current, focused, marked);
    QCOMPARE(colors.Background, palette.color(QPalette::ColorRole(background)));
    // A valid colour in the table wins; only the rows with an invalid one look up textRole, which
    // is why the others can hold 0 there.
    QCOMPARE(colors.Text, text.isValid() ? text : palette.color(QPalette::ColorRole(textRole)));
}

void TestFileListGrid::drawsMarksFocusAndIcons() {
    TGridWindow w;
    w.Model().SetDirectory(FRoot);
    w.Model().SetSortFile(TSortFile::smName); // .., Docs, src, a.c, B.txt, Makefile, readme.TXT
    w.Model().SetRow(4);
    w.Model().ToggleMark();       // a.c marked, B.txt (row 5) current
    // ToggleMark moved the current row on to 5, so it is set back before drawing.
    w.Model().SetRow(4);          // the marked a.c current
    w.Model().SetMarked(5, true); // Makefile, row 6: marked, not current
    const QPalette& pal = w.Grid->palette();
    // Skips the 20 pixels at the left that hold the icon, and the row's top line, so that mainly
    // text colours are counted.
    const auto nameText = [&](int row) { return w.Grid->CellRect(1, row).adjusted(20, 1, 0, 0); };

    w.Grid->setFocus();
    QTRY_VERIFY(w.Grid->HasFocus());
    QImage image = w.Picture();
    // y = 79 is the lowest pixel line of row 4, where the short name a.c leaves the plain
    // background at x = 100.
    QCOMPARE(image.pixelColor(100, 16 * 4 + 15), pal.color(QPalette::Highlight));
    QVERIFY(CountColor(image, nameText(4), QColor(255, 255, 0)) > 0);
    QVERIFY(CountColor(image, nameText(6), QColor(128, 0, 0)) > 0);
    // The unmarked row is the control: the mark colour must not appear there.
    QCOMPARE(CountColor(image, nameText(5), QColor(128, 0, 0)), 0);
    // Icons: transparent corners show the row's background, never lime.
    QCOMPARE(image.pixelColor(1, 16 * 4), pal.color(QPalette::Highlight));
    QCOMPARE(image.pixelColor(1, 16 * 5), pal.color(QPalette::Base));
    // Covers the icon strip of all seven entries at once.
    QCOMPARE(CountColor(image, QRect(0, 16, 20, 16 * 7), QColor(0, 255, 0)), 0);
    const QColor folderYellow(255, 210, 60);
    QVERIFY(CountColor(image, QRect(1, 16 * 1, 18, 16), folderYellow) > 0); // ".."
    QVERIFY(CountColor(image, QRect(1, 16 * 2, 18, 16), folderYellow) > 0); // Docs
    QCOMPARE(CountColor(image, QRect(1, 16 * 5, 18, 16), folderYellow), 0); // B.txt

    // Without the focus the current row turns to the button face, its text to SelColor.
    QLineEdit* other = new QLineEdit(&w.Window);
    // The grid gives up some height at the bottom to the new field, while row 4 stays where it was
    // and can be compared at the same pixels.
    w.Window.layout()->addWidget(other);
    other->setFocus();
    QTRY_VERIFY(!w.Grid->HasFocus());
    image = w.Picture();
    QCOMPARE(image.pixelColor(100, 16 * 4 + 15), pal.color(QPalette::Button));
    QVERIFY(CountColor(image, nameText(4), QColor(128, 0, 0)) > 0);
    QCOMPARE(CountColor(image, nameText(4), QColor(255, 255, 0)), 0);
}

// An entry a comparison of contents found on this side only is drawn in a
// colour of its own and says why it is marked; a hand mark says nothing.
void TestFileListGrid::drawsOnlyHereApart() {
    TGridWindow w;
    w.Model().SetDirectory(FRoot);
    w.Model().SetSortFile(TSortFile::smName); // .., Docs, src, a.c, B.txt, Makefile, readme.TXT
    w.Grid->SetMarkReasonHints("only here", "differs");
    w.Model().SetMarked(3, true); // a.c, row 4: only here
    // The reason is attached after the mark itself. Makefile below gets a mark without a reason
    // and so stands for one made by hand.
    w.Model().SetMarkReason(3, TMarkReason::mrOnlyHere);
    w.Model().SetMarked(4, true); // B.txt, row 5: differs
    w.Model().SetMarkReason(4, TMarkReason::mrDiffers);
    w.Model().SetMarked(5, true); // Makefile, row 6: by hand
    // Keeps the current row away from the three marked ones, so that they are drawn in their
    // ordinary colours first.
    w.Model().SetRow(7);
    w.Grid->setFocus();
    QTRY_VERIFY(w.Grid->HasFocus());
    const auto nameText = [&](int row) { return w.Grid->CellRect(1, row).adjusted(20, 1, 0, 0); };
    const QColor maroon(128, 0, 0), blue(0, 0, 255), aqua(0, 255, 255);
    QImage image = w.Picture();
    QVERIFY(CountColor(image, nameText(4), blue) > 0);
    QCOMPARE(CountColor(image, nameText(4), maroon), 0);
    QVERIFY(CountColor(image, nameText(5), maroon) > 0);
    QVERIFY(CountColor(image, nameText(6), maroon) > 0);
    // Counts cannot be negative, so a sum of zero proves that neither row has any blue.
    QCOMPARE(CountColor(image, nameText(5), blue) + CountColor(image, nameText(6), blue), 0);
    w.Model().SetRow(4);
    image = w.Picture();
    // On the focused current row the entry's text turns aqua, where other marked entries turn
    // yellow.
    QVERIFY(CountColor(image, nameText(4), aqua) > 0);
    QCOMPARE(CountColor(image, nameText(4), QColor(255, 255, 0)), 0);

    const auto hint = [&](int row) { return w.Grid->HintAt(w.Grid->CellRect(1, row).center()); };
    QCOMPARE(hint(4), QString("only here"));
    QCOMPARE(hint(5), QString("differs"));
    QCOMPARE(hint(6), QString());
    QCOMPARE(hint(3), QString());
    QCOMPARE(hint(0), QString()); // the title row
    // Sends the tooltip event by hand instead of waiting for the mouse to rest, so the whole way
    // from the viewport to the shown tip is tested, not just HintAt.
    QHelpEvent help(QEvent::ToolTip, w.Grid->CellRect(1, 4).center(),
                    w.View()->mapToGlobal(w.Grid->CellRect(1, 4).center()));
    QApplication::sendEvent(w.View(), &help);
    QTRY_COMPARE(QToolTip::text(), QString("only here"));
    // A mark toggled by hand keeps no reason.
    w.Model().ToggleMark();
    // The first toggle removed the mark and moved on to row 5. Back on row 4, the second sets a
    // new mark, and the old reason must not return with it.
    w.Model().SetRow(4);
    w.Model().ToggleMark();
    QCOMPARE(hint(4), QString());
}

// Ascending and descending name order put the arrow after the title text, and the other sorted
// modes put it at the right end of their column. Extension order has no column of its own and uses
// the right end of the name column.
void TestFileListGrid::drawsSortArrow_data() {
    QTest::addColumn<TSortFile>("mode");
    QTest::addColumn<int>("column"); // -1: no arrow anywhere
    QTest::addColumn<bool>("afterText");
    QTest::newRow("smName") << TSortFile::smName << 1 << true;
    QTest::newRow("smRevName") << TSortFile::smRevName << 1 << true;
    QTest::newRow("smExt") << TSortFile::smExt << 1 << false;
    QTest::newRow("smRevSize") << TSortFile::smRevSize << 2 << false;
    QTest::newRow("smDate") << TSortFile::smDate << 3 << false;
    QTest::newRow("smNone") << TSortFile::smNone << -1 << false;
    QTest::newRow("smFolder") << TSortFile::smFolder << -1 << false;
}

void TestFileListGrid::drawsSortArrow() {
    QFETCH(TSortFile, mode);
    QFETCH(int, column);
    QFETCH(bool, afterText);
    TGridWindow w;
    w.Grid->SetTitleName(QString()); // keep glyphs out of the arrow's way
    w.Grid->SetTitleSize(QString());
    w.Grid->SetTitleDate(QString());
    w.Model().SetDirectory(FRoot);
    w.Model().SetSortFile(mode);
    const QImage image = w.Picture();
    // The arrow sits 2 px below the top, 13 px square: in the column's
    // expected spot and nowhere else in the title row.
    QRect expected;
    if (column >= 0) {
        const QRect cell = w.Grid->CellRect(column, 0);
        // With an empty title the arrow after the text starts at 8. Otherwise it ends 4 pixels
        // before the column's right edge: for size, 155 + 64 - 4 - 13 = 202.
        const int left = afterText ? 8 : cell.left() + cell.width() - 4 - 13;
        expected = QRect(left, 2, 13, 13);
    }
    const int inside = column >= 0 ? CountColor(image, expected, Qt::black) : 0;
    const int all = CountColor(image, QRect(0, 0, 300, 16), Qt::black);
    if (column >= 0)
        QVERIFY(inside > 10);
    // Equal counts mean no black outside the expected square. In the modes without an arrow both
    // are zero, so the whole title row has to be free of black.
    QCOMPARE(all, inside);
    const QColor silver(192, 192, 192); // transparent: the title's face shows through
    // Where the title's face is itself silver, the check could not tell a transparent pixel from a
    // painted one, so it is skipped.
    if (column >= 0 && w.Grid->palette().color(QPalette::Button) != silver)
        QCOMPARE(CountColor(image, expected, silver), 0);
}

// Each guard holds repainting off for as long as it lives, and updates return only when the last
// one is gone. Changing the directory under the outer guard must not switch them back on early.
void TestFileListGrid::repaintSuspensionNests() {
    TGridWindow w;
    {
        auto outer = w.Grid->SuspendRepaint();
        {
            auto inner = w.Grid->SuspendRepaint();
            QVERIFY(!w.View()->updatesEnabled());
        }
        // The inner guard has ended here, but the outer one still counts.
        QVERIFY(!w.View()->updatesEnabled());
        w.Model().SetDirectory(FRoot);
    }
    QVERIFY(w.View()->updatesEnabled());
}

void TestFileListGrid::enterAndExitFollowTheFocusWidget() {
    TGridWindow w;
    auto* other = new QLineEdit(&w.Window);
    w.Window.layout()->addWidget(other);
    w.Window.activateWindow();
    // Widgets get the keyboard focus only in an active window, so the focus checks below would be
    // unreliable without this wait.
    QVERIFY(QTest::qWaitForWindowActive(&w.Window));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    // The spies are attached once the other field has the focus, so focus changes during setup are
    // not counted.
    QSignalSpy enters(w.Grid, &TFileListGrid::OnEnter);
    QSignalSpy exits(w.Grid, &TFileListGrid::OnExit);
    w.Grid->setFocus();
    QTRY_COMPARE(enters.count(), 1);
    QCOMPARE(enters.at(0).at(0).value<TFileListGrid*>(), w.Grid);
    // A context menu opening takes the keyboard focus but not the focus widget.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    // Imitates a menu opening and closing by sending both focus events directly. The window's
    // focus widget stays the grid all the while, so neither signal may be emitted.
    QApplication::sendEvent(w.Grid, &popup);
    QFocusEvent back(QEvent::FocusIn, Qt::PopupFocusReason);
    QApplication::sendEvent(w.Grid, &back);
    QCOMPARE(exits.count(), 0);
    QCOMPARE(enters.count(), 1);
    other->setFocus();
    QTRY_COMPARE(exits.count(), 1);
    w.Grid->setFocus();
    // After a real exit, coming back counts as a new entry.
    QTRY_COMPARE(enters.count(), 2);
}

// Reaches the settings by name through Qt's property system, then reads them back with the
// ordinary accessors to show that both work on the same values.
void TestFileListGrid::titlesAndSelColorAreProperties() {
    TGridWindow w;
    QCOMPARE(w.Grid->property("TitleName").toString(), QStringLiteral("Name"));
    QCOMPARE(w.Grid->property("TitleSize").toString(), QStringLiteral("Size"));
    QCOMPARE(w.Grid->property("TitleDate").toString(), QStringLiteral("Date"));
    QCOMPARE(w.Grid->property("SelColor").value<QColor>(), QColor(128, 0, 0));
    // setProperty returns true only for a declared property that accepts the value, so a misspelt
    // or undeclared name fails here.
    QVERIFY(w.Grid->setProperty("TitleName", "Nom"));
    QVERIFY(w.Grid->setProperty("SelColor", QColor(0, 0, 200)));
    QCOMPARE(w.Grid->TitleName(), QStringLiteral("Nom"));
    QCOMPARE(w.Grid->SelColor(), QColor(0, 0, 200));
}

QTEST_MAIN(TestFileListGrid)
#include "test_filelist_grid.moc"
