// A language file of any bytes read into the message table, and the filling
// of every message: a text is filled only when its placeholders are exactly
// the entry's argument kinds, the result is what a plain fill gives, and an
// argument is never expanded again.

#include "FuzzInput.h"
#include "Messages.h"
#include "UnLang.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// "%s" and "%d" take the next argument, "%%" is "%"; anything else is text.
QString FillPlainly(const QString& text, const QVariantList& args) {
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const QChar after = i + 1 < text.size() ? text[i + 1] : QChar();
        if (c == u'%' && after == u'%') {
            out += u'%';
            ++i;
        } else if (c == u'%' && (after == u's' || after == u'd') && next < args.size()) {
            out += args[next++].toString();
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

const QString& ScratchFile() {
    static const QTemporaryDir kFolder;
    static const QString kPath = kFolder.filePath(QStringLiteral("Fuzz.ini"));
    return kPath;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput input(data, size);
    // Arguments that look like placeholders themselves.
    const QString text = QString::fromUtf8(QByteArray::fromStdString(input.Text(16)));
    const int number = input.Int(-100000, 100000);
    {
        QFile file(ScratchFile());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            FuzzFail("cannot write the temporary file");
        file.write(QByteArray::fromStdString(input.Rest()));
    }
    const TLanguageFile language(ScratchFile());
    (void)language.DisplayName();
    TMessages messages;
    TranslateMessages(language, messages);

    for (const TMessageDef& def : MessageTable()) {
        QVariantList args;
        for (const char* kind = def.Args; *kind; ++kind)
            args << (*kind == 's' ? QVariant(text) : QVariant(number));
        QString error;
        const std::optional<QString> filled = messages.Format(def.Id, args, &error);
        const QString& current = messages.Text(def.Id);
        if (!*def.Args) {
            if (filled != current)
                FuzzFail("a message without arguments is not shown as written");
            continue;
        }
        const std::optional<QString> kinds = PlaceholderKinds(current);
        const bool fits = kinds && *kinds == QString::fromLatin1(def.Args);
        if (fits != filled.has_value())
            FuzzFail("a message is filled although its placeholders do not fit, or refused "
                     "although they do");
        if (filled && *filled != FillPlainly(current, args))
            FuzzFail("a filled message is not the plain fill");
        if (!filled && error.isEmpty())
            FuzzFail("a refused message gives no reason");
    }
    return 0;
}
