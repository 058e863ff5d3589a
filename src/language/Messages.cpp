#include "Messages.h"

#include <map>

const std::vector<TMessageDef>& MessageTable() {
    static const std::vector<TMessageDef> table = {
        {TMsg::MsgSearchNotFound, "Messages", "0001", "Search string \"%s\" not found"},
        {TMsg::MsgInformation, "Messages", "0002", "Information"},
        {TMsg::MsgQuestion, "Messages", "0003", "Question"},
        {TMsg::MsgError, "Messages", "0004", "Error"},
        {TMsg::MsgDeleteFile, "Messages", "0005", "Delete file \"%s\"?"},
        {TMsg::MsgDeleteFiles, "Messages", "0006", "Delete %d files?"},
        {TMsg::MsgCannotDelete, "Messages", "0007", "Cannot delete the file \"%s\""},
        {TMsg::MsgNoFolderDelete, "Messages", "0008",
         "Sorry, program is not able to delete folders"},
        {TMsg::MsgSaveChanges, "Messages", "0009", "Save changes to \"%s\"?"},
        {TMsg::MsgReplaceFile, "Messages", "0010", "The file \"%s\" already exists. Replace it?"},
        {TMsg::MsgCompareProgress, "Other", "0001", "Process: Comparison of Files"},
        {TMsg::MsgStop, "Other", "0002", "Stop"},
    };
    return table;
}

namespace {

std::map<TMsg, QString>& Current() {
    static std::map<TMsg, QString> current;
    return current;
}

} // namespace

QString Msg(TMsg id) {
    auto& current = Current();
    if (auto it = current.find(id); it != current.end())
        return it->second;
    for (const auto& def : MessageTable())
        if (def.Id == id)
            return QString::fromUtf8(def.English);
    return {};
}

QString PlaceholderKinds(const QString& text) {
    QString kinds;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        const QChar next = text[i + 1];
        if (next == 's' || next == 'd')
            kinds += next;
        ++i; // "%%" and "%x" both consume the following character
    }
    return kinds;
}

bool SetMessage(const QString& section, const QString& key, const QString& text) {
    for (const auto& def : MessageTable()) {
        if (section.compare(QLatin1String(def.Section), Qt::CaseInsensitive) != 0 ||
            key != QLatin1String(def.Key))
            continue;
        if (PlaceholderKinds(text) != PlaceholderKinds(QString::fromUtf8(def.English)))
            return false;
        Current()[def.Id] = text;
        return true;
    }
    return false;
}

void ResetMessages() {
    Current().clear();
}

QString FormatMessage(const QString& text, const QVariantList& args) {
    QString out;
    out.reserve(text.size() + 32);
    qsizetype next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != '%' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar kind = text[i + 1];
        if (kind == '%') {
            out += '%';
            ++i;
        } else if ((kind == 's' || kind == 'd') && next < args.size()) {
            const QVariant& arg = args[next++];
            out += kind == 'd' ? QString::number(arg.toLongLong()) : arg.toString();
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}
