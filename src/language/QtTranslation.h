#pragma once

#include <QString>
#include <memory>

class QTranslator;

// Qt's own texts (the file and font dialogs, the standard buttons of message
// boxes) in the interface language, from Qt's translation files. Installing
// or removing the translation sends every window a language change, so open
// Qt dialogs follow at once.
class TQtTranslation {
public:
    // `folder` holds Qt's files (qtbase_de.qm ...); empty means Qt's own
    // translations folder.
    explicit TQtTranslation(const QString& folder = QString());
    ~TQtTranslation();
    TQtTranslation(const TQtTranslation&) = delete;
    TQtTranslation& operator=(const TQtTranslation&) = delete;

    // Switches Qt's texts to `language` as Qt's files name it ("de", "ru",
    // "pt_BR"); empty or "en" gives Qt's built-in English. False when no
    // translation for it is found: Qt's texts are then English.
    bool Apply(const QString& language);
    // The language installed now; empty while Qt speaks English.
    QString Language() const { return FLanguage; }

private:
    QString FFolder;
    QString FLanguage;
    std::unique_ptr<QTranslator> FTranslator; // installed while not null
};
