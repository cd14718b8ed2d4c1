#pragma once
// Every message box, Yes/No question, beep and fixed blocking pause of the program goes
// through one Dialogs object, so tests and the headless mode can put their own in its place.

#include <QString>
#include <QStringList>

namespace platform
{

class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // A modal box with an OK button, captioned with the application title.
    virtual void message(const QString& text) = 0;
    // The application's general error box: errors that end a command.
    virtual void error(const QString& text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool askYesNo(const QString& text) = 0;
    virtual void beep() = 0;
    // A fixed pause that blocks user input but keeps the windows painting.
    virtual void pause(int ms) = 0;
};

// The Dialogs in use. Defaults to the Qt one when a QApplication exists (in programs that
// link the window platform), else to stderr.
Dialogs& dialogs();
// Installs `d` (not owned; nullptr restores the default). Returns the previous one.
Dialogs* setDialogs(Dialogs* d);
// The default while a QApplication exists; the window platform installs its QtDialogs here.
void setWindowDialogs(Dialogs* d);

// Qt message boxes and QApplication::beep() (in the window platform library).
class QtDialogs : public Dialogs
{
public:
    void message(const QString& text) override;
    void error(const QString& text) override;
    bool askYesNo(const QString& text) override;
    void beep() override;
    void pause(int ms) override;
};

// For the terminal: every text goes to standard error, one per line; questions answer No.
class StderrDialogs : public Dialogs
{
public:
    void message(const QString& text) override;
    void error(const QString& text) override;
    bool askYesNo(const QString& text) override;
    void beep() override {}
    void pause(int ms) override;
};

// Keeps every text in order and answers questions from a script (Yes when the script runs
// out). Entries are prefixed: "message: ", "error: ", "ask: ", "beep", "pause: N".
class RecordingDialogs : public Dialogs
{
public:
    QStringList log;
    QList<bool> answers;
    bool realPauses = false;

    void message(const QString& text) override { log << "message: " + text; }
    void error(const QString& text) override { log << "error: " + text; }
    bool askYesNo(const QString& text) override;
    void beep() override { log << "beep"; }
    void pause(int ms) override;
    // The texts of the message boxes only, in order.
    QStringList messages() const;
    int beeps() const { return static_cast<int>(log.count("beep")); }
};

// Installs a Dialogs for the lifetime of the guard.
class ScopedDialogs
{
public:
    explicit ScopedDialogs(Dialogs* d) : m_previous(setDialogs(d)) {}
    ~ScopedDialogs() { setDialogs(m_previous); }
    ScopedDialogs(const ScopedDialogs&) = delete;
    ScopedDialogs& operator=(const ScopedDialogs&) = delete;

private:
    Dialogs* m_previous;
};

// Runs a nested event loop for `ms` milliseconds that paints but ignores user input.
void blockingPause(int ms);

} // namespace platform
