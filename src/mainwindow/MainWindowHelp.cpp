// Help pages, the home page and support links, and the About box.
#include "MainWindow.h"

#include "AboutBox.h"
#include "HelpWindow.h"
#include "IniFile.h"
#include "ShellOpen.h"

namespace {

// Settings of the build (CMake cache variables), used when a link file is
// missing or has no address.
constexpr char kHomePageFallback[] = QUORVANE_HOMEPAGE_URL;
constexpr char kSupportMailFallback[] = QUORVANE_SUPPORT_URL;

} // namespace

void TFMain::ShowHelp(int context) {
    if (!FHelp)
        FHelp = std::make_unique<THelpWindow>(FProgramDir + QStringLiteral("help/"), this);
    FHelp->ShowTopic(context);
}

void TFMain::N5Click() {
    OpenHomePage();
}

void TFMain::N6Click() {
    OpenSupportMail();
}

void TFMain::OpenLinkFile(const QString& fileName, const QString& fallback) {
    const TIniFile link(FProgramDir + fileName);
    // The desktop's answer is not checked: without a browser or mail program
    // there is nothing the program could do about it.
    OpenAddress(
        link.ReadString(QStringLiteral("InternetShortcut"), QStringLiteral("URL"), fallback));
}

void TFMain::OpenHomePage() {
    OpenLinkFile(QStringLiteral("Homepage.url"), QString::fromUtf8(kHomePageFallback));
}

void TFMain::OpenSupportMail() {
    OpenLinkFile(QStringLiteral("Support.url"), QString::fromUtf8(kSupportMailFallback));
}

void TFMain::nAboutClick() {
    TAboutBox about({[this] { OpenHomePage(); }, [this] { OpenSupportMail(); },
                     [this](int context) { ShowHelp(context); }},
                    this);
    about.exec();
}
