#pragma once

#include <QString>
#include <QVariant>
#include <vector>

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
    MsgCompareProgress,
    MsgStop,
};

struct TMessageDef {
    TMsg Id;
    const char* Section;
    const char* Key;
    const char* English;
};

// All entries in table order.
const std::vector<TMessageDef>& MessageTable();

// Current text of an entry.
QString Msg(TMsg id);

// Replaces an entry's text when `text` has the same placeholders ("%s", "%d")
// in the same order as the English default; returns false and keeps the old
// text otherwise, so a translation can never break the formatting.
bool SetMessage(const QString& section, const QString& key, const QString& text);

// Restores every English default.
void ResetMessages();

// Fills "%s" and "%d" in order with the arguments; "%%" gives "%". The text is
// never handed to printf, so a stray placeholder cannot read past the
// arguments: a placeholder without an argument stays as it is.
QString FormatMessage(const QString& text, const QVariantList& args);

// Placeholder kinds of a text in order, e.g. "sd" for "%s ... %d".
QString PlaceholderKinds(const QString& text);

inline QString Msg(TMsg id, const QVariant& arg) {
    return FormatMessage(Msg(id), {arg});
}
