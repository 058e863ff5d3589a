#include "MainWindow.h"
#include "Product.h"
#include "ProgramArgs.h"
#include "Zast.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

namespace {

int Print(std::FILE* stream, const QString& text, int exitCode) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    return std::fflush(stream) == 0 || stream == stderr ? exitCode : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    const TParsedArgs parsed = ParseProgramArgs(argc, argv);
    switch (parsed.Action) {
    case TArgsAction::Help:
        return Print(stdout, HelpText(), 0);
    case TArgsAction::Version:
        return Print(stdout, VersionText(), 0);
    case TArgsAction::Usage:
        return Print(stderr, QStringLiteral("quorvane: %1\n").arg(parsed.Problem) + UsageText(), 2);
    case TArgsAction::Run:
        break;
    }
    // Taken before anything can change the working folder.
    const TStartRequest request = ResolveStartNames(parsed.Names, WorkingFolder());

    TProgramArgs args(argc, argv); // Qt's own options must not act
    QApplication app(args.Count(), args.Values());
    auto splash = std::make_unique<TZast>();
    QApplication::setApplicationName(Product::Name());
    splash->ShowNow(); // visible while the main window is built

    TFMain window;
    splash.reset();
    window.show();
    if (request.Kind != TStartRequest::TKind::Nothing)
        // Once the window is on the screen, so that what is loaded and
        // compared, and any error, is seen in it.
        QTimer::singleShot(0, &window, [&window, request] { window.OpenStartRequest(request); });
    return QApplication::exec();
}
