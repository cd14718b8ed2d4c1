#include "platform/dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace platform
{

namespace
{

QString title()
{
    return QCoreApplication::applicationName().isEmpty() ? QStringLiteral("Skyglass")
                                                         : QCoreApplication::applicationName();
}

} // namespace

void QtDialogs::message(const QString& text)
{
    QMessageBox::information(QApplication::activeWindow(), title(), text);
}

void QtDialogs::error(const QString& text)
{
    QMessageBox::critical(QApplication::activeWindow(), title(), text);
}

bool QtDialogs::askYesNo(const QString& text)
{
    return QMessageBox::question(QApplication::activeWindow(), title(), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtDialogs::beep()
{
    QApplication::beep();
}
void QtDialogs::pause(int ms)
{
    blockingPause(ms);
}

} // namespace platform

namespace
{
int installWindowDialogs()
{
    static platform::QtDialogs qt;
    platform::setWindowDialogs(&qt);
    return 1;
}
} // namespace

// Every program that links the window platform shows its boxes with Qt once it has a
// QApplication. The build makes the linker keep this file for that (see CMakeLists.txt).
extern "C" {
extern const int skyglass_window_dialogs;
}
const int skyglass_window_dialogs = installWindowDialogs();
