#include "MainWindow.h"
#include "Zast.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv); // arguments are not used
    auto splash = std::make_unique<TZast>();
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quorvane 1.0"));
    splash->ShowNow(); // visible while the main window is built

    TFMain window;
    // The find dialog is created here once it exists.
    splash.reset();
    window.show();
    return QApplication::exec();
}
