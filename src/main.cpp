#include "MainWindow.h"
#include "Product.h"
#include "ProgramArgs.h"
#include "Zast.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    TProgramArgs args(argc, argv); // the program takes no arguments, nor Qt's options
    QApplication app(args.Count(), args.Values());
    auto splash = std::make_unique<TZast>();
    QApplication::setApplicationName(Product::Name());
    splash->ShowNow(); // visible while the main window is built

    TFMain window;
    splash.reset();
    window.show();
    return QApplication::exec();
}
