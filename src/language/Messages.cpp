/*
 * Holds the default texts, the current texts and the code that fills in their arguments. The
 * constructor copies the defaults into FTexts, where SetText may replace them one by one. Format
 * checks a current text against the argument kinds in kTable with PlaceholderKinds, and only then
 * lets FormatMessage fill it. Both functions read "%" in pairs from left to right, so they agree
 * on what a placeholder is.
 */
#include "Messages.h"

namespace {

// Rows must stand in the order of TMsg, because MessageDef uses the id as the row number.
constexpr TMessageDef kTable[] = {
    {TMsg::MsgSearchNotFound, "Messages", "0001", "Search string \"%s\" not found", "s"},
    {TMsg::MsgInformation, "Messages", "0002", "Information", ""},
    {TMsg::MsgQuestion, "Messages", "0003", "Question", ""},
    {TMsg::MsgError, "Messages", "0004", "Error", ""},
    {TMsg::MsgDeleteFile, "Messages", "0005", "Delete file \"%s\"?", "s"},
    {TMsg::MsgDeleteFiles, "Messages", "0006", "Delete %d files?", "d"},
    {TMsg::MsgCannotDelete, "Messages", "0007", "Cannot delete the file \"%s\"", "s"},
    {TMsg::MsgNoFolderDelete, "Messages", "0008", "Sorry, program is not able to delete folders",
     ""},
    {TMsg::MsgSaveChanges, "Messages", "0009", "Save changes to \"%s\"?", "s"},
    {TMsg::MsgReplaceFile, "Messages", "0010", "The file \"%s\" already exists. Replace it?", "s"},
    {TMsg::MsgReloadChanged, "ChangedFiles", "0001",
     "The file \"%s\" has changed on disk. Reload it?", "s"},
    {TMsg::MsgOverwriteChanged, "ChangedFiles", "0002",
     "The file \"%s\" has changed on disk since it was read or saved. Write over it?", "s"},
    {TMsg::MsgLoadProgress, "Loading", "0001", "Process: Reading File", ""},
    {TMsg::MsgDeleteForGood, "Trash", "0001",
     "The file \"%s\" cannot be moved to the trash. Delete it permanently?", "s"},
    {TMsg::MsgCompareProgress, "Other", "0001", "Process: Comparison of Files", ""},
    {TMsg::MsgStop, "Other", "0002", "Stop", ""},
    {TMsg::MsgFolderProgress, "FolderCompare", "0003", "Process: Comparison of Folders", ""},
    {TMsg::MsgOnlyHere, "FolderCompare", "0004", "Only in this folder", ""},
    {TMsg::MsgDiffersThere, "FolderCompare", "0005", "Different in the other folder", ""},
    {TMsg::MsgDiffBlocks, "Changes", "0010", "%d differing blocks", "d"},
    {TMsg::MsgOneDiffBlock, "Changes", "0011", "1 differing block", ""},
    {TMsg::MsgTextsEqual, "Changes", "0012", "The texts are equal", ""},
    {TMsg::MsgEqualButBreaks, "Changes", "0013", "The texts are equal except for line breaks", ""},
    {TMsg::MsgSideFormat, "Changes", "0014", "Line breaks: %s, encoding: %s", "ss"},
    {TMsg::MsgCodePage, "Changes", "0015", "code page %d", "d"},
    {TMsg::MsgUtf8AndCodePage, "Changes", "0016", "UTF-8 and code page %d", "d"},
    {TMsg::MsgDiffWhiteSpace, "Changes", "0020", "Only white space differs", ""},
    {TMsg::MsgDiffTrailingBlanks, "Changes", "0021", "Blanks at the end of the line differ", ""},
    {TMsg::MsgDiffTabsAndBlanks, "Changes", "0022", "A tab on one side, blanks on the other", ""},
    {TMsg::MsgDiffEncoding, "Changes", "0023", "The same text in another encoding", ""},
    {TMsg::MsgDiffBytes, "Changes", "0024", "The same text shown from other bytes", ""},
};

// Catches a missing or surplus row, but not two rows that changed places.
static_assert(std::size(kTable) == kMessageCount);

} // namespace

std::span<const TMessageDef> MessageTable() {
    return kTable;
}

const TMessageDef& MessageDef(TMsg id) {
    return kTable[std::size_t(id)];
}

TMessages::TMessages() {
    for (const TMessageDef& def : kTable)
        FTexts[std::size_t(def.Id)] = QString::fromUtf8(def.English);
}

const QString& TMessages::Text(TMsg id) const {
    return FTexts[std::size_t(id)];
}

void TMessages::SetText(TMsg id, const QString& text) {
    FTexts[std::size_t(id)] = text;
}

std::optional<QString> TMessages::Format(TMsg id, const QVariantList& args, QString* error) const {
    // The kinds come from the table and not from the current text, so a replaced text cannot
    // change which arguments are expected.
    const TMessageDef& def = MessageDef(id);
    const QString& text = Text(id);
    const QString expected = QString::fromLatin1(def.Args);
    if (expected.isEmpty() && args.isEmpty())
        return text; // not a pattern: shown as written
    // Args has one letter per argument, so "ss" needs two. A text with a stray "%" yields nullopt,
    // which equals no string, not even an empty one. Arguments given to an entry that takes none
    // also end in the refusal below.
    if (PlaceholderKinds(text) == expected && args.size() == expected.size())
        return FormatMessage(text, args);
    // The four values go in with one arg call, so a "%1" inside the text is shown and not
    // replaced.
    if (error) {
        QStringList wanted;
        for (QChar kind : expected)
            wanted << (kind == 'd' ? QStringLiteral("%d") : QStringLiteral("%s"));
        *error = QStringLiteral("The text of message %1 %2 does not fit its arguments (%3): "
                                "\"%4\"")
                     .arg(QString::fromLatin1(def.Section), QString::fromLatin1(def.Key),
                          wanted.isEmpty() ? QStringLiteral("none") : wanted.join(", "), text);
    }
    return std::nullopt;
}

std::optional<QString> PlaceholderKinds(const QString& text) {
    QString kinds;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        // A "%" at the very end gets a null character here, which matches no kind, so the text is
        // refused.
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (next == 's' || next == 'd')
            kinds += next;
        else if (next != '%')
            return std::nullopt;
        // Steps over the second character, so "%%s" is an escaped "%" followed by a plain "s" and
        // gives no kind.
        ++i;
    }
    return kinds;
}

// Works in one pass over `text` and never rereads `out`: "%s: 5%%" with the argument "a%d" gives
// "a%d: 5%". Arguments left over are ignored.
QString FormatMessage(const QString& text, const QVariantList& args) {
    QString out;
    out.reserve(text.size() + 32);
    qsizetype next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const QChar kind = i + 1 < text.size() ? text[i + 1] : QChar();
        // An unknown pair loses nothing: its "%" is copied here and the next character gets its
        // own turn.
        if (c != '%' || (kind != '%' && kind != 's' && kind != 'd')) {
            out += c;
            continue;
        }
        if (kind == '%') {
            out += '%';
        } else if (next < args.size()) {
            const QVariant& arg = args[next++];
            // QString::number writes plain digits without the locale's group separators.
            out += kind == 'd' ? QString::number(arg.toLongLong()) : arg.toString();
        } else {
            out += c;
            out += kind;
        }
        ++i;
    }
    return out;
}
