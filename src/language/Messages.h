#pragma once

#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <span>

// The interface texts that a language file may replace. Every entry keeps its
// English default; the program reads the current text each time it shows one.
enum class TMsg {
    MsgSearchNotFound,
    MsgInformation,
    MsgQuestion,
    MsgError,
    MsgDeleteFile,
    MsgDeleteFiles,
    MsgCannotDelete,
    MsgNoFolderDelete,
    MsgSaveChanges,
    MsgReplaceFile,
    MsgReloadChanged,
    MsgOverwriteChanged,
    MsgLoadProgress,
    MsgDeleteForGood,
    MsgCompareProgress,
    MsgStop,
    // Compare Folders when it reads the disk.
    MsgFolderProgress,
    MsgOnlyHere,
    MsgDiffersThere,
    MsgDiffBlocks,
    MsgOneDiffBlock,
    MsgTextsEqual,
    MsgEqualButBreaks,
    MsgSideFormat,
    MsgCodePage,
    MsgUtf8AndCodePage,
    MsgDiffWhiteSpace,
    MsgDiffTrailingBlanks,
    MsgDiffTabsAndBlanks,
    MsgDiffEncoding,
    MsgDiffBytes,
};
inline constexpr std::size_t kMessageCount = std::size_t(TMsg::MsgDiffBytes) + 1;

struct TMessageDef {
    TMsg Id;
    const char* Section;
    const char* Key;
    const char* English;
    // The kinds of the arguments the text is filled with, in order: 's' for a
    // text, 'd' for a whole number.
    const char* Args;
};

// All entries in table order.
std::span<const TMessageDef> MessageTable();
const TMessageDef& MessageDef(TMsg id);

// The message table: the current text of every entry, English at first. The
// main window owns one and hands it to whoever shows a message.
class TMessages {
public:
    TMessages();

    const QString& Text(TMsg id) const;
    // Any text is taken as it is; whether it fits its arguments is only
    // decided when it is shown (Format).
    void SetText(TMsg id, const QString& text);

    // The entry's text with its placeholders filled from `args`. Nothing, and
    // the reason in `error`, when the text's placeholders are not exactly the
    // entry's argument kinds in order: only "%s", "%d" and "%%" are
    // placeholders, so a width ("%99999s"), "%n", a lone "%" or one placeholder
    // too many or too few is refused instead of being guessed at. An entry
    // that takes no arguments is no pattern and comes back as written.
    std::optional<QString> Format(TMsg id, const QVariantList& args = {},
                                  QString* error = nullptr) const;

private:
    std::array<QString, kMessageCount> FTexts;
};

// The placeholder kinds of a text in order ("sd" for "%s ... %d"); nothing
// when it holds a "%" that is neither "%s", "%d" nor "%%".
std::optional<QString> PlaceholderKinds(const QString& text);

// Fills "%s" and "%d" in order with the arguments; "%%" gives "%". The text is
// never handed to printf and an argument is never expanded again; a
// placeholder without an argument stays as it is. TMessages::Format checks
// the placeholders before it fills them.
QString FormatMessage(const QString& text, const QVariantList& args);
