// Reference program for start-up measurements: one empty QMainWindow, quitting at its first
// paint when SKYGLASS_EXIT_AT_FIRST_PAINT is set (otherwise it stays up, for idle figures).

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

class Window : public QMainWindow
{
protected:
    void paintEvent(QPaintEvent* e) override
    {
        QMainWindow::paintEvent(e);
        if (!m_painted && qEnvironmentVariableIsSet("SKYGLASS_EXIT_AT_FIRST_PAINT")) {
            m_painted = true;
            QTimer::singleShot(0, qApp, &QApplication::quit);
        }
    }

private:
    bool m_painted = false;
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Window w;
    w.resize(325, 355);
    // --with-label: the same window with one line of text, which is what makes Qt load the
    // font configuration; it separates that fixed cost from the program's own.
    if (app.arguments().contains("--with-label")) w.setCentralWidget(new QLabel("Skyglass"));
    w.show();
    return QApplication::exec();
}
