#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

#include "app/AppCommandLine.h"
#include "app/CLumaretApp.h"
#include "app/HandOverOpener.h"
#include "app/SingleInstance.h"

int main(int argc, char* argv[]) {
    // Answered before QApplication, which needs a display.
    if (const auto answer = AnswerWithoutWindow(std::vector<std::string>(argv + 1, argv + argc))) {
        return std::fputs(answer->c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
    }
    QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();

    // A plain start with a file while the program runs: the running one opens it.
    const QString name = SingleInstance::DefaultName();
    const bool opensFile = arguments.size() == 1 && !arguments[0].startsWith(QLatin1Char('-'));
    if (opensFile && !name.isEmpty() && SingleInstance::HandOver(name, arguments)) {
        return 0;
    }

    CLumaretApp app;
    if (!app.InitInstance(arguments)) {
        return app.ExitCode();
    }
    SingleInstance instance;
    const HandOverOpener opener(app, instance);
    if (!name.isEmpty()) {
        instance.Listen(name);
    }
    return QApplication::exec();
}
