#include "QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>

TQtTranslation::TQtTranslation(const QString& folder)
    : FFolder(folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder) {}

TQtTranslation::~TQtTranslation() {
    if (FTranslator)
        QCoreApplication::removeTranslator(FTranslator.get());
}

bool TQtTranslation::Apply(const QString& language) {
    const bool english = language.isEmpty() || language == QLatin1String("en");
    if ((english && FLanguage.isEmpty()) || (!english && language == FLanguage))
        return true;
    if (FTranslator) {
        QCoreApplication::removeTranslator(FTranslator.get());
        FTranslator.reset();
    }
    FLanguage.clear();
    if (english)
        return true;
    // The name comes from a language file: a language code, never a path.
    static const QRegularExpression kCode(QStringLiteral("^[A-Za-z]{2,3}(_[A-Za-z0-9]{2,8})?$"));
    if (!kCode.match(language).hasMatch())
        return false;
    auto translator = std::make_unique<QTranslator>();
    // qtbase holds the dialogs and buttons; qt_ is the older catalogue that
    // names the module files, for a Qt that ships only that.
    if (!translator->load(QStringLiteral("qtbase_") + language, FFolder) &&
        !translator->load(QStringLiteral("qt_") + language, FFolder))
        return false;
    if (!QCoreApplication::installTranslator(translator.get()))
        return false;
    FTranslator = std::move(translator);
    FLanguage = language;
    return true;
}
